// The B-rep query interfaces of a File: the File's own walks over its entity and sub-entity
// lists, and one view object per topology entity that answers that entity's interface.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>
#include "modeler/acis/AcisCurveGeometry.h"
#include "geometry/OdGeCone.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeEllipCone.h"
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisSlots.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/AcisVectorMath.h"
#include "modeler/acis/OdIBrBrep.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrComplex.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/acis/OdIBrVertex.h"

namespace ACIS {

namespace {

}  // namespace

// The File's interface objects and the indexes its walks use, made on first use.
struct File::BrState
{
  std::vector<std::unique_ptr<OdIBrEntity>> views;  // by entity position
  bool indexed = false;
  // Positions of the lumps, shells, vertices and bodies, in list order.
  std::vector<std::int32_t> lumps, shells, vertices, bodies;
  // The edges (loops) at each vertex, in list order: the positions in edgesAt[edgesFrom[v] ..
  // edgesFrom[v + 1]) for the vertex at position v.
  std::vector<std::int32_t> edgesFrom, edgesAt, loopsFrom, loopsAt;
  // The first coedge of each loop (by position), and the coedge whose start vertex a loop's
  // vertex walk reached last.
  std::vector<Entity*> firstCoedge;
  std::vector<Entity*> vertexHint;
  // Each coedge's successor in the ring around its edge (by position): its partner, as long
  // as the ring from the edge's first coedge neither ends nor closes on a coedge other than
  // that first one (a damaged ring is cut there, so that every walk comes round).
  std::vector<Entity*> partnerNext;
};

// The views' way into the File.
struct BrAccess
{
  static File::BrState& state(const File& file) { return file.brState(); }
  static void index(const File& file);
};

namespace {

// The record kind whose view answers each interface.
template <class I>
struct ViewKind;
template <> struct ViewKind<OdIBrBrep> { static constexpr RecordKind value = RecordKind::kBody; };
template <> struct ViewKind<OdIBrComplex> { static constexpr RecordKind value = RecordKind::kLump; };
template <> struct ViewKind<OdIBrShell> { static constexpr RecordKind value = RecordKind::kShell; };
template <> struct ViewKind<OdIBrFace> { static constexpr RecordKind value = RecordKind::kFace; };
template <> struct ViewKind<OdIBrLoop> { static constexpr RecordKind value = RecordKind::kLoop; };
template <> struct ViewKind<OdIBrCoedge> { static constexpr RecordKind value = RecordKind::kCoedge; };
template <> struct ViewKind<OdIBrEdge> { static constexpr RecordKind value = RecordKind::kEdge; };
template <> struct ViewKind<OdIBrVertex> { static constexpr RecordKind value = RecordKind::kVertex; };

// The view of a record of the kind, as its interface. The view brEntity makes for a record is
// the one of the record's kind, so the kind check makes the downcast sound; the walks run
// through here often, and a dynamic cast across the view's two bases costs hundreds of steps.
template <class I>
I* viewAs(const File& file, Entity* e, RecordKind kind)
{
  if (!e || e->kind != kind || kind != ViewKind<I>::value) return nullptr;
  return static_cast<I*>(file.brEntity(e));
}

Entity* entityAs(const File& file, const OdIBrEntity* i, RecordKind kind)
{
  Entity* e = file.entityOf(i);
  return e && e->kind == kind ? e : nullptr;
}

// A coedge's start vertex by its sense; none without an edge.
Entity* coedgeStart(const Entity* coedge)
{
  const Entity* edge = coedge ? coedge->ref[kCoedgeEdge] : nullptr;
  if (!edge) return nullptr;
  return coedge->reversed ? edge->ref[kEdgeEnd] : edge->ref[kEdgeStart];
}

// The walk of a next-chain: the successor of the cursor (of first while the cursor is none),
// the chain's head when there is none.
template <class I>
I* chainNext(const File& file, Entity* head, int nextSlot, RecordKind kind, I* first, I*& cursor)
{
  Entity* from = entityAs(file, cursor ? cursor : first, kind);
  Entity* next = from ? from->ref[nextSlot] : nullptr;
  cursor = viewAs<I>(file, next ? next : head, kind);
  return cursor;
}

// The successor in a sorted list of positions, cyclic; -1 for an empty list.
std::int32_t cyclicAfter(const std::vector<std::int32_t>& list, std::int32_t position)
{
  if (list.empty()) return -1;
  auto it = std::upper_bound(list.begin(), list.end(), position);
  return it == list.end() ? list.front() : *it;
}

template <class I>
I* listNext(const File& file, const std::vector<std::int32_t>& list, RecordKind kind, I* first, I*& cursor)
{
  const Entity* from = entityAs(file, cursor ? cursor : first, kind);
  const std::int32_t next = cyclicAfter(list, from ? from->number : -1);
  cursor = next >= 0 ? viewAs<I>(file, file.entityAt(next), kind) : first;
  return cursor;
}

// The walk around a vertex over the positions of its edges or loops: from after the cursor
// (or first); done, back at first, on reaching first or where it began.
template <class I>
I* aroundVertex(const File& file, const std::int32_t* begin, const std::int32_t* end, RecordKind kind, I* first, I*& cursor)
{
  const Entity* start = entityAs(file, first, kind);
  if (!start) return nullptr;
  const Entity* from = entityAs(file, cursor ? cursor : first, kind);
  const std::int32_t at = from ? from->number : start->number, s = start->number;
  const std::int32_t* it = std::upper_bound(begin, end, at);
  const bool wrapped = it == end;
  if (wrapped) it = begin;
  // Done on coming back to where the walk began, or on passing the start (also when the
  // start is not one of the vertex's own).
  const bool passes = it != end && (wrapped ? (s > at || s <= *it) : (at < s && s <= *it));
  if (it == end || *it == at || passes) {
    cursor = first;
    return cursor;
  }
  cursor = viewAs<I>(file, file.entityAt(*it), kind);
  return cursor;
}

// What every view holds: its File and entity (found again from an interface pointer by
// entityOf). One level between a view and its interface, so that the B-rep layer's casts
// between the interfaces stay cheap. Faces, edges and vertices (Kind 1, 2, 3) answer their
// sub-entity number; the other views (Kind 0) give the base answer.
template <class I, int Kind = 0>
class View : public I
{
public:
  View(const File* f, Entity* e) : file(f), entity(e) {}
  const File* file;
  Entity* entity;

  OdIBrFile* owningBrFile() const override { return const_cast<File*>(file); }
  bool secondFlagQuery() const override { return false; }
  int subentityMarker(int& kind, std::int32_t& number) const override
  {
    if (Kind == 0) return I::subentityMarker(kind, number);
    if (entity->subNumber <= 0) return OdIBrEntity::kMarkerUnnumbered;
    kind = Kind;
    number = entity->subNumber;
    return OdIBrEntity::kMarkerOk;
  }
};

class BodyView final : public View<OdIBrBrep>
{
public:
  using View::View;
  bool transformation(double matrix[16]) const override { return file->transformMatrix(entity->ref[kBodyTransform], matrix); }
};

class LumpView final : public View<OdIBrComplex>
{
public:
  using View::View;
  OdIBrShell* nextShell(OdIBrShell* first, OdIBrShell*& cursor) const override
  {
    return chainNext(*file, entity->ref[kLumpShell], kShellNext, RecordKind::kShell, first, cursor);
  }
};

class ShellView final : public View<OdIBrShell>
{
public:
  using View::View;
  OdIBrComplex* owningLump() const override { return viewAs<OdIBrComplex>(*file, entity->ref[kShellLump], RecordKind::kLump); }
  OdIBrFace* nextFace(OdIBrFace* first, OdIBrFace*& cursor) const override
  {
    return chainNext(*file, entity->ref[kShellFace], kFaceNext, RecordKind::kFace, first, cursor);
  }
};

// The colour and material attributes of a face or an edge.
bool firstNumbers(const File& file, const Entity* owner, const char* key, std::vector<double>& numbers, std::size_t count)
{
  const Entity* a = file.findAttribute(owner, key);
  return a && file.recordNumbers(a, numbers) && numbers.size() >= count;
}

bool trueColourOf(const File& file, const Entity* owner, std::uint32_t& color)
{
  std::vector<double> n;
  if (!firstNumbers(file, owner, "truecolor-adesk-attrib", n, 1)) return false;
  color = std::uint32_t(std::int32_t(n[0]));
  return true;
}

bool colourIndexOf(const File& file, const Entity* owner, std::uint16_t& index)
{
  std::vector<double> n;
  if (!firstNumbers(file, owner, "color-adesk-attrib", n, 1)) return false;
  index = std::uint16_t(std::uint32_t(std::int32_t(n[0])) & 0xFFFF);
  return true;
}

// The geometry-library surface of a surface record as its values give it (a spline's from its
// B-spline surface).
OdGeSurface* newSurfaceOf(const File& file, const Entity& record, const SurfaceGeometry& surface)
{
  if (surface.kind == SurfaceGeometry::kNurbs) return newGeSpline(file, record);
  return newGeSurface(surface);
}

class FaceView final : public View<OdIBrFace, 1>
{
public:
  using View::View;
  bool surfaceKind(int& kind) const override
  {
    kind = SurfaceGeometry::kExternal;
    SurfaceGeometry surface;
    if (!file->surfaceGeometry(entity->ref[kFaceSurface], surface)) return false;
    kind = surface.kind;
    return kind != SurfaceGeometry::kExternal;
  }
  bool surfaceGeometry(SurfaceGeometry& surface) const override { return file->surfaceGeometry(entity->ref[kFaceSurface], surface); }
  bool planeParameterBox(double u[2], double v[2]) const override
  {
    SurfaceGeometry plane;
    if (!file->surfaceGeometry(entity->ref[kFaceSurface], plane) || plane.kind != SurfaceGeometry::kPlane) return false;
    std::vector<std::array<double, 3>> points;
    boxCandidates(points);
    if (points.empty()) return false;
    double v3[3];
    vectormath::cross(plane.normal, plane.uAxis, v3);
    // The winner along each of the directions +u, -u, +v, -v (the first of equals).
    const double* axes[2] = {plane.uAxis, v3};
    double range[2][2] = {{0, 0}, {0, 0}};
    bool first = true;
    for (int axis = 0; axis < 2; ++axis)
      for (double sign : {1.0, -1.0}) {
        const std::array<double, 3>* best = winner(points, axes[axis], sign);
        double uv[2];
        plane.planeParameters(best->data(), uv);
        for (int k = 0; k < 2; ++k) {
          range[k][0] = first ? uv[k] : std::min(range[k][0], uv[k]);
          range[k][1] = first ? uv[k] : std::max(range[k][1], uv[k]);
        }
        first = false;
      }
    for (int k = 0; k < 2; ++k) {
      const double margin = 0.01 * (range[k][1] - range[k][0]);
      double* out = k == 0 ? u : v;
      out[0] = range[k][0] - margin;
      out[1] = range[k][1] + margin;
    }
    return true;
  }
  OdGeSurface* newBoundedSurface() const override
  {
    SurfaceGeometry surface;
    if (!file->surfaceGeometry(entity->ref[kFaceSurface], surface)) return nullptr;
    OdGeSurface* ge = newSurfaceOf(*file, *entity->ref[kFaceSurface], surface);
    const bool cylinder = surface.kind == SurfaceGeometry::kCylinder || surface.kind == SurfaceGeometry::kEllipticalCylinder;
    const bool cone = surface.kind == SurfaceGeometry::kCone || surface.kind == SurfaceGeometry::kEllipticalCone;
    if (!ge || !(cylinder || cone)) return ge;
    // The height range: the first parameters of the points farthest along the axis and
    // against it, widened; a cone's end within the margin of the apex goes to the apex.
    std::vector<std::array<double, 3>> points;
    boxCandidates(points);
    if (points.empty()) return ge;
    double range[2];
    for (int k = 0; k < 2; ++k) {
      const std::array<double, 3>& p = *winner(points, surface.normal, k == 0 ? 1.0 : -1.0);
      range[k] = ge->paramOf(OdGePoint3d(p[0], p[1], p[2])).x;
    }
    if (range[0] > range[1]) std::swap(range[0], range[1]);
    const double margin = 0.01 * (range[1] - range[0]);
    double low = range[0] - margin, high = range[1] + margin;
    OdGeInterval height;
    if (cone) {
      auto* c = static_cast<OdGeCone*>(surface.kind == SurfaceGeometry::kCone ? ge : nullptr);
      auto* e = static_cast<OdGeEllipCone*>(surface.kind == SurfaceGeometry::kEllipticalCone ? ge : nullptr);
      const double apex = ge->paramOf(c ? c->apex() : e->apex()).x;
      if (std::fabs(apex - range[0]) <= margin) low = apex;
      if (std::fabs(apex - range[1]) <= margin) high = apex;
      height = c ? OdGeInterval(c->heightAt(low), c->heightAt(high)) : OdGeInterval(e->heightAt(low), e->heightAt(high));
      if (height.lowerBound() > height.upperBound()) height = OdGeInterval(height.upperBound(), height.lowerBound());
      if (c) c->setHeight(height); else e->setHeight(height);
    } else if (surface.kind == SurfaceGeometry::kCylinder) {
      auto* c = static_cast<OdGeCylinder*>(ge);
      c->setHeight(OdGeInterval(std::min(c->heightAt(low), c->heightAt(high)), std::max(c->heightAt(low), c->heightAt(high))));
    } else {
      auto* c = static_cast<OdGeEllipCylinder*>(ge);
      c->setHeight(OdGeInterval(std::min(c->heightAt(low), c->heightAt(high)), std::max(c->heightAt(low), c->heightAt(high))));
    }
    return ge;
  }
  bool sameSenseAsSurface() const override { return !entity->reversed; }
  OdIBrShell* owningShell() const override { return viewAs<OdIBrShell>(*file, entity->ref[kFaceShell], RecordKind::kShell); }
  OdIBrLoop* nextLoop(OdIBrLoop* first, OdIBrLoop*& cursor) const override
  {
    return chainNext(*file, entity->ref[kFaceLoop], kLoopNext, RecordKind::kLoop, first, cursor);
  }
  bool trueColor(std::uint32_t& color) const override { return trueColourOf(*file, entity, color); }
  bool colorIndex(std::uint16_t& index) const override { return colourIndexOf(*file, entity, index); }
  bool material(std::uint32_t& low, std::uint32_t& high) const override
  {
    std::vector<double> n;
    if (!firstNumbers(*file, entity, "material-adesk-attrib", n, 2)) return false;
    low = std::uint32_t(std::int32_t(n[0]));
    high = std::uint32_t(std::int32_t(n[1]));
    return true;
  }
  bool materialMapping(double matrix[16], std::uint8_t settings[3]) const override
  {
    std::vector<double> n;
    if (!firstNumbers(*file, entity, "materialmapper-adesk-attrib", n, 19)) return false;
    for (int i = 0; i < 3; ++i) settings[i] = std::uint8_t(std::int32_t(n[std::size_t(i)]));
    for (int i = 0; i < 16; ++i) matrix[i] = n[std::size_t(3 + i)];
    return true;
  }
  bool faceQueryFalse(int, int) const override { return false; }

private:
  // The points of every edge of every loop that the parameter box is made of.
  void boxCandidates(std::vector<std::array<double, 3>>& points) const
  {
    const std::size_t limit = file->entityCount();
    std::size_t loops = 0;
    for (const Entity* loop = entity->ref[kFaceLoop]; loop && loops <= limit; loop = loop->ref[kLoopNext], ++loops) {
      const Entity* head = file->loopFirstCoedge(loop);
      std::size_t steps = 0;
      for (const Entity* c = head; c && steps <= limit; ++steps) {
        if (const Entity* edge = c->ref[kCoedgeEdge]) edgeCandidates(edge, points);
        c = c->ref[kCoedgeNext];
        if (c == head) break;
      }
    }
  }
  // The point farthest along the direction times sign (the first of equals); points not empty.
  static const std::array<double, 3>* winner(const std::vector<std::array<double, 3>>& points, const double direction[3], double sign)
  {
    const std::array<double, 3>* best = &points.front();
    double bestValue = -HUGE_VAL;
    for (const auto& p : points) {
      const double value = sign * vectormath::dot(p.data(), direction);
      if (value > bestValue) {
        bestValue = value;
        best = &p;
      }
    }
    return best;
  }
  // An edge's points for the parameter box: the corners of an ellipse's box, a line's two
  // ends, else the start vertex.
  void edgeCandidates(const Entity* edge, std::vector<std::array<double, 3>>& points) const
  {
    CurveGeometry curve;
    file->curveGeometry(edge->ref[kEdgeCurve], curve);
    if (curve.kind == CurveGeometry::kEllipticalArc) {
      double minor[3], extent[3];
      vectormath::cross(curve.normal, curve.majorAxis, minor);
      for (int i = 0; i < 3; ++i)
        extent[i] = std::sqrt(curve.majorAxis[i] * curve.majorAxis[i] + curve.ratio * curve.ratio * minor[i] * minor[i]);
      for (int corner = 0; corner < 8; ++corner)
        points.push_back({curve.origin[0] + (corner & 1 ? extent[0] : -extent[0]), curve.origin[1] + (corner & 2 ? extent[1] : -extent[1]),
                          curve.origin[2] + (corner & 4 ? extent[2] : -extent[2])});
      return;
    }
    std::array<double, 3> p;
    for (const Entity* v : {edge->ref[kEdgeStart], edge->ref[kEdgeEnd]}) {
      if (File::vertexPosition(v, p.data())) points.push_back(p);
      if (curve.kind != CurveGeometry::kLineSegment) return;
    }
  }
};

class LoopView final : public View<OdIBrLoop>
{
public:
  using View::View;
  OdIBrFace* owningFace() const override { return viewAs<OdIBrFace>(*file, entity->ref[kLoopFace], RecordKind::kFace); }
  OdIBrCoedge* nextCoedge(OdIBrCoedge* first, OdIBrCoedge*& cursor) const override
  {
    Entity* head = file->loopFirstCoedge(entity);
    return chainNext(*file, head, kCoedgeNext, RecordKind::kCoedge, first, cursor);
  }
  OdIBrVertex* nextVertex(OdIBrVertex* first, OdIBrVertex*& cursor) const override
  {
    Entity* head = file->loopFirstCoedge(entity);
    if (!first) {
      cursor = viewAs<OdIBrVertex>(*file, coedgeStart(head), RecordKind::kVertex);
      return cursor;
    }
    const Entity* startVertex = entityAs(*file, first, RecordKind::kVertex);
    Entity* ofStart = startVertex ? findInRing([&](const Entity* c) { return coedgeStart(c) == startVertex; }) : nullptr;
    // The coedge that starts at the cursor: the one the walk reached last (a walk goes once
    // round the ring, also past a vertex met twice), else the first from the ring's start.
    Entity*& reached = BrAccess::state(*file).vertexHint[std::size_t(entity->number)];
    Entity* ofCursor = ofStart;
    if (cursor) {
      const Entity* at = entityAs(*file, cursor, RecordKind::kVertex);
      ofCursor = reached && at && coedgeStart(reached) == at ? reached
                                                            : at ? findInRing([&](const Entity* c) { return coedgeStart(c) == at; }) : nullptr;
    }
    Entity* following = ofCursor ? ofCursor->ref[kCoedgeNext] : nullptr;
    if (ofCursor && !following) following = head;
    if (!following || following == ofStart) {
      reached = nullptr;
      cursor = first;
      return cursor;
    }
    reached = following;
    cursor = viewAs<OdIBrVertex>(*file, coedgeStart(following), RecordKind::kVertex);
    if (!cursor) cursor = first;
    return cursor;
  }
  OdIBrCoedge* coedgeOnEdge(const OdIBrEdge* edge) const override
  {
    return viewAs<OdIBrCoedge>(*file, coedgeOn(entityAs(*file, edge, RecordKind::kEdge)), RecordKind::kCoedge);
  }
  bool coedgeCurve(const OdIBrEdge* edge, CurveGeometry& curve) const override
  {
    const Entity* e = entityAs(*file, edge, RecordKind::kEdge);
    const Entity* coedge = coedgeOn(e);
    if (!coedge || !edgeCurve(*file, e, curve)) return false;
    if (coedge->reversed) curve.reversed = !curve.reversed;
    return true;
  }
  OdGeCurve3d* newCoedgeCurve(const OdIBrEdge* edge) const override
  {
    CurveGeometry curve;
    if (!coedgeCurve(edge, curve)) return nullptr;
    return curve.kind == CurveGeometry::kNurbs ? newIntcurve(*file, entityAs(*file, edge, RecordKind::kEdge), curve.reversed)
                                               : newGeCurve(curve);
  }
  OdGeNurbCurve2d* newCoedgePcurve(const OdIBrEdge* edge) const override
  {
    const Entity* coedge = coedgeOn(entityAs(*file, edge, RecordKind::kEdge));
    const Entity* pcurve = coedge ? coedge->ref[kCoedgePcurve] : nullptr;
    return pcurve ? newGePcurve(*file, *pcurve) : nullptr;
  }
  bool coedgeSameSense(const OdIBrCoedge* coedge) const override
  {
    const Entity* c = entityAs(*file, coedge, RecordKind::kCoedge);
    return c && !c->reversed;
  }
  int loopQueryZero() const override { return 0; }

  // An edge's curve over the edge's range, reversed when the edge is: the form the loop and
  // the edge hand out (a closed edge takes the curve's whole range).
  static bool edgeCurve(const File& file, const Entity* edge, CurveGeometry& curve);
  // The NURBS curve of an edge on an intcurve over the edge's range (the edge's parameters
  // from version 500, negated for a reversed edge; else those of its vertices), running from
  // end to start when reversed; null when the intcurve's approximation is not read.
  static OdGeCurve3d* newIntcurve(const File& file, const Entity* edge, bool reversed);

private:
  // The first coedge of the ring from the loop's first coedge, once round, that passes the
  // test; none.
  template <class Test>
  Entity* findInRing(Test test) const
  {
    Entity* head = file->loopFirstCoedge(entity);
    const std::size_t limit = file->entityCount();
    std::size_t steps = 0;
    for (Entity* c = head; c && steps <= limit; ++steps) {
      if (test(c)) return c;
      c = c->ref[kCoedgeNext];
      if (c == head) break;
    }
    return nullptr;
  }
  Entity* coedgeOn(const Entity* edge) const
  {
    if (!edge) return nullptr;
    return findInRing([&](const Entity* c) { return c->ref[kCoedgeEdge] == edge; });
  }
};

class CoedgeView final : public View<OdIBrCoedge>
{
public:
  using View::View;
  OdIBrEdge* edge() const override { return viewAs<OdIBrEdge>(*file, entity->ref[kCoedgeEdge], RecordKind::kEdge); }
  OdIBrLoop* loop() const override { return viewAs<OdIBrLoop>(*file, entity->ref[kCoedgeOwner], RecordKind::kLoop); }
  OdIBrCoedge* nextCoedgeAroundEdge(OdIBrCoedge* first, OdIBrCoedge*& cursor) const override
  {
    if (!first) {
      cursor = const_cast<CoedgeView*>(this);
      return cursor;
    }
    const Entity* from = entityAs(*file, cursor ? cursor : first, RecordKind::kCoedge);
    OdIBrCoedge* partner =
        from ? viewAs<OdIBrCoedge>(*file, BrAccess::state(*file).partnerNext[std::size_t(from->number)], RecordKind::kCoedge) : nullptr;
    cursor = partner ? partner : first;
    return partner;
  }
};

class EdgeView final : public View<OdIBrEdge, 2>
{
public:
  using View::View;
  OdIBrVertex* startVertex() const override { return viewAs<OdIBrVertex>(*file, entity->ref[kEdgeStart], RecordKind::kVertex); }
  OdIBrVertex* endVertex() const override { return viewAs<OdIBrVertex>(*file, entity->ref[kEdgeEnd], RecordKind::kVertex); }
  int curveKind() const override
  {
    const Entity* c = entity->ref[kEdgeCurve];
    if (!c) return CurveGeometry::kExternal;
    if (c->kind == RecordKind::kStraight) return CurveGeometry::kLineSegment;
    if (c->kind == RecordKind::kEllipse) return CurveGeometry::kEllipticalArc;
    if (c->kind == RecordKind::kIntcurve) return CurveGeometry::kNurbs;
    return CurveGeometry::kExternal;
  }
  bool curveGeometry(CurveGeometry& curve) const override
  {
    if (!LoopView::edgeCurve(*file, entity, curve)) return false;
    curve.reversed = false;
    return true;
  }
  OdGeCurve3d* newCurve() const override
  {
    CurveGeometry curve;
    if (!curveGeometry(curve)) return nullptr;
    return curve.kind == CurveGeometry::kNurbs ? LoopView::newIntcurve(*file, entity, false) : newGeCurve(curve);
  }
  bool sameSenseAsCurve() const override { return !entity->reversed; }
  OdIBrCoedge* nextCoedge(OdIBrCoedge* first, OdIBrCoedge*& cursor) const override
  {
    const Entity* from = entityAs(*file, cursor ? cursor : first, RecordKind::kCoedge);
    Entity* next = from ? BrAccess::state(*file).partnerNext[std::size_t(from->number)] : nullptr;
    cursor = viewAs<OdIBrCoedge>(*file, next ? next : entity->ref[kEdgeCoedge], RecordKind::kCoedge);
    return cursor;
  }
  bool hasColor(int kinds) const override
  {
    return ((kinds & 1) && file->findAttribute(entity, "color-adesk-attrib")) ||
           ((kinds & 2) && file->findAttribute(entity, "truecolor-adesk-attrib")) ||
           ((kinds & 4) && file->findAttribute(entity, "rgb_color-st-attrib"));
  }
  bool trueColor(std::uint32_t& color) const override
  {
    if (trueColourOf(*file, entity, color)) return true;
    const Entity* coedge = entity->ref[kEdgeCoedge];
    const Entity* loop = coedge ? coedge->ref[kCoedgeOwner] : nullptr;
    const Entity* face = loop && loop->kind == RecordKind::kLoop ? loop->ref[kLoopFace] : nullptr;
    return face && trueColourOf(*file, face, color);
  }
  bool colorIndex(std::uint16_t& index) const override { return colourIndexOf(*file, entity, index); }
};

class VertexView final : public View<OdIBrVertex, 3>
{
public:
  using View::View;
  bool point(double xyz[3]) const override { return File::vertexPosition(entity, xyz); }
  OdIBrEdge* nextEdge(OdIBrEdge* first, OdIBrEdge*& cursor) const override
  {
    BrAccess::index(*file);
    const auto& s = BrAccess::state(*file);
    const std::size_t v = std::size_t(entity->number);
    const std::int32_t* at = s.edgesAt.data();
    return aroundVertex(*file, at + s.edgesFrom[v], at + s.edgesFrom[v + 1], RecordKind::kEdge, first, cursor);
  }
  OdIBrLoop* nextLoop(OdIBrLoop* first, OdIBrLoop*& cursor) const override
  {
    BrAccess::index(*file);
    const auto& s = BrAccess::state(*file);
    const std::size_t v = std::size_t(entity->number);
    const std::int32_t* at = s.loopsAt.data();
    return aroundVertex(*file, at + s.loopsFrom[v], at + s.loopsFrom[v + 1], RecordKind::kLoop, first, cursor);
  }
  bool surfaceParameters(double uv[2], const OdIBrLoop* loop) const override
  {
    const Entity* l = entityAs(*file, loop, RecordKind::kLoop);
    const Entity* face = l ? l->ref[kLoopFace] : nullptr;
    double xyz[3];
    SurfaceGeometry surface;
    if (!face || !File::vertexPosition(entity, xyz) || !file->surfaceGeometry(face->ref[kFaceSurface], surface)) return false;
    if (surface.kind == SurfaceGeometry::kPlane) return surface.planeParameters(xyz, uv);
    // Other surfaces: the parameters of their geometry-library surfaces.
    const std::unique_ptr<OdGeSurface> ge(newSurfaceOf(*file, *face->ref[kFaceSurface], surface));
    if (!ge) return false;
    const OdGePoint2d p = ge->paramOf(OdGePoint3d(xyz[0], xyz[1], xyz[2]));
    uv[0] = p.x;
    uv[1] = p.y;
    return true;
  }
};

OdGeCurve3d* LoopView::newIntcurve(const File& file, const Entity* edge, bool reversed)
{
  const Entity* record = edge ? edge->ref[kEdgeCurve] : nullptr;
  OdGeNurbCurve3d* curve = record ? newGeIntcurve(file, *record) : nullptr;
  if (!curve) return nullptr;
  double t0 = 0, t1 = 0;
  if (edge->paramsKnown) {
    t0 = edge->reversed ? -edge->param[1] : edge->param[0];
    t1 = edge->reversed ? -edge->param[0] : edge->param[1];
  } else {
    double p0[3], p1[3];
    if (File::vertexPosition(edge->ref[kEdgeStart], p0) && File::vertexPosition(edge->ref[kEdgeEnd], p1)) {
      t0 = curve->paramOf(OdGePoint3d(p0[0], p0[1], p0[2]));
      t1 = curve->paramOf(OdGePoint3d(p1[0], p1[1], p1[2]));
      if (edge->reversed) std::swap(t0, t1);
    }
  }
  if (t0 < t1) curve->setInterval(OdGeInterval(t0, t1));
  if (reversed) curve->reverseParam();
  return curve;
}

bool LoopView::edgeCurve(const File& file, const Entity* edge, CurveGeometry& curve)
{
  if (!edge || !edge->ref[kEdgeCurve] || !file.curveGeometry(edge->ref[kEdgeCurve], curve)) return false;
  double p0[3], p1[3];
  const bool have0 = File::vertexPosition(edge->ref[kEdgeStart], p0), have1 = File::vertexPosition(edge->ref[kEdgeEnd], p1);
  const bool closed = edge->ref[kEdgeStart] == edge->ref[kEdgeEnd] ||
                      (have0 && have1 && std::fabs(p0[0] - p1[0]) + std::fabs(p0[1] - p1[1]) + std::fabs(p0[2] - p1[2]) <= 1e-10);
  if (curve.evaluable()) {
    // The range from the vertices on the curve, along the curve.
    double t0 = have0 ? curve.paramOf(p0) : 0, t1 = have1 ? curve.paramOf(p1) : 1;
    if (edge->reversed) std::swap(t0, t1);
    if (curve.kind == CurveGeometry::kEllipticalArc) {
      if (closed) t1 = t0 + 6.283185307179586;
      while (t1 <= t0) t1 += 6.283185307179586;
    }
    curve.start = t0;
    curve.end = t1;
  }
  curve.reversed = edge->reversed && !closed;
  return true;
}

}  // namespace

File::BrState& File::brState() const
{
  if (!m_br) {
    m_br = std::make_unique<BrState>();
    m_br->views.resize(m_entities.size());
    m_br->firstCoedge.assign(m_entities.size(), nullptr);
    m_br->vertexHint.assign(m_entities.size(), nullptr);
    // The first coedge of every loop: for each coedge, where the walk along next from it
    // closes (each coedge is visited once: the work stays linear however the rings are
    // damaged).
    const std::size_t n = m_entities.size();
    std::vector<Entity*> closing(n, nullptr);
    std::vector<std::uint8_t> state(n, 0);  // 0 new, 1 on the walk, 2 done
    std::vector<Entity*> path;
    for (const auto& start : m_entities) {
      if (start->kind != RecordKind::kCoedge || state[std::size_t(start->number)]) continue;
      path.clear();
      Entity* c = start.get();
      while (c && c->kind == RecordKind::kCoedge && state[std::size_t(c->number)] == 0) {
        state[std::size_t(c->number)] = 1;
        path.push_back(c);
        c = c->ref[kCoedgeNext];
      }
      Entity* tail = nullptr;  // what the coedges of the path before the cycle close on
      std::size_t cycleFrom = path.size();
      if (c && c->kind == RecordKind::kCoedge && state[std::size_t(c->number)] == 1) {
        // The walk closed on itself at c: from c on the coedges form a ring, each its own
        // first coedge.
        cycleFrom = std::size_t(std::find(path.begin(), path.end(), c) - path.begin());
        tail = c;
      } else if (c && c->kind == RecordKind::kCoedge) {
        Entity* reached = closing[std::size_t(c->number)];
        tail = reached == c ? c : reached;
      }
      for (std::size_t i = 0; i < path.size(); ++i) {
        closing[std::size_t(path[i]->number)] = i >= cycleFrom ? path[i] : tail;
        state[std::size_t(path[i]->number)] = 2;
      }
    }
    for (const auto& e : m_entities)
      if (e->kind == RecordKind::kLoop && e->ref[kLoopCoedge])
        m_br->firstCoedge[std::size_t(e->number)] = closing[std::size_t(e->ref[kLoopCoedge]->number)];
    // The rings around the edges, each coedge taken once.
    m_br->partnerNext.assign(n, nullptr);
    std::vector<std::uint8_t> seen(n, 0);
    for (const auto& e : m_entities) {
      Entity* first = e->kind == RecordKind::kEdge ? e->ref[kEdgeCoedge] : nullptr;
      if (!first || seen[std::size_t(first->number)]) continue;
      seen[std::size_t(first->number)] = 1;
      for (Entity* c = first;;) {
        Entity* p = c->ref[kCoedgePartner];
        if (p == first) m_br->partnerNext[std::size_t(c->number)] = first;
        if (!p || p == first || seen[std::size_t(p->number)]) break;
        seen[std::size_t(p->number)] = 1;
        m_br->partnerNext[std::size_t(c->number)] = p;
        c = p;
      }
    }
  }
  return *m_br;
}

void BrAccess::index(const File& file)
{
  File::BrState& s = file.brState();
  if (s.indexed) return;
  const std::size_t n = file.entityCount();
  s.edgesFrom.assign(n + 1, 0);
  s.loopsFrom.assign(n + 1, 0);
  // Each edge counted once at each of its vertices; each loop once at each vertex of its ring
  // (a vertex met twice in a row, or at both ends of one edge, counts once for the loop).
  std::vector<std::int32_t> lastLoop(n, -1);
  std::vector<std::pair<std::int32_t, std::int32_t>> loopPairs;  // (vertex, loop)
  for (std::size_t i = 0; i < n; ++i) {
    const Entity* e = file.entityAt(std::int64_t(i));
    switch (e->kind) {
      case RecordKind::kLump: s.lumps.push_back(std::int32_t(i)); break;
      case RecordKind::kShell: s.shells.push_back(std::int32_t(i)); break;
      case RecordKind::kVertex: s.vertices.push_back(std::int32_t(i)); break;
      case RecordKind::kBody: s.bodies.push_back(std::int32_t(i)); break;
      case RecordKind::kEdge:
        if (e->ref[kEdgeStart]) ++s.edgesFrom[std::size_t(e->ref[kEdgeStart]->number) + 1];
        if (e->ref[kEdgeEnd] && e->ref[kEdgeEnd] != e->ref[kEdgeStart]) ++s.edgesFrom[std::size_t(e->ref[kEdgeEnd]->number) + 1];
        break;
      case RecordKind::kLoop: {
        const Entity* head = s.firstCoedge[i];
        std::size_t steps = 0;
        for (const Entity* c = head; c && steps <= n; ++steps) {
          if (const Entity* edge = c->ref[kCoedgeEdge])
            for (const Entity* v : {edge->ref[kEdgeStart], edge->ref[kEdgeEnd]})
              if (v && lastLoop[std::size_t(v->number)] != std::int32_t(i)) {
                lastLoop[std::size_t(v->number)] = std::int32_t(i);
                loopPairs.emplace_back(v->number, std::int32_t(i));
              }
          c = c->ref[kCoedgeNext];
          if (c == head) break;
        }
        break;
      }
      default: break;
    }
  }
  for (std::size_t v = 0; v < n; ++v) s.edgesFrom[v + 1] += s.edgesFrom[v];
  s.edgesAt.assign(std::size_t(s.edgesFrom[n]), 0);
  std::vector<std::int32_t> fill(s.edgesFrom.begin(), s.edgesFrom.end() - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const Entity* e = file.entityAt(std::int64_t(i));
    if (e->kind != RecordKind::kEdge) continue;
    if (e->ref[kEdgeStart]) s.edgesAt[std::size_t(fill[std::size_t(e->ref[kEdgeStart]->number)]++)] = std::int32_t(i);
    if (e->ref[kEdgeEnd] && e->ref[kEdgeEnd] != e->ref[kEdgeStart])
      s.edgesAt[std::size_t(fill[std::size_t(e->ref[kEdgeEnd]->number)]++)] = std::int32_t(i);
  }
  // The loops by vertex, each vertex's in list order (the pairs come in loop order).
  for (const auto& p : loopPairs) ++s.loopsFrom[std::size_t(p.first) + 1];
  for (std::size_t v = 0; v < n; ++v) s.loopsFrom[v + 1] += s.loopsFrom[v];
  s.loopsAt.assign(loopPairs.size(), 0);
  fill.assign(s.loopsFrom.begin(), s.loopsFrom.end() - 1);
  for (const auto& p : loopPairs) s.loopsAt[std::size_t(fill[std::size_t(p.first)]++)] = p.second;
  s.indexed = true;
}

void File::clearBrep() { m_br.reset(); }

File::~File() = default;

Entity* File::loopFirstCoedge(const Entity* loop) const
{
  if (!loop || loop->kind != RecordKind::kLoop || entityAt(loop->number) != loop) return nullptr;
  return brState().firstCoedge[std::size_t(loop->number)];
}

OdIBrEntity* File::brEntity(const Entity* e) const
{
  if (!e || entityAt(e->number) != e) return nullptr;
  std::unique_ptr<OdIBrEntity>& view = brState().views[std::size_t(e->number)];
  if (view) return view.get();
  Entity* entity = const_cast<Entity*>(e);
  switch (e->kind) {
    case RecordKind::kBody: view = std::make_unique<BodyView>(this, entity); break;
    case RecordKind::kLump: view = std::make_unique<LumpView>(this, entity); break;
    case RecordKind::kShell: view = std::make_unique<ShellView>(this, entity); break;
    case RecordKind::kFace: view = std::make_unique<FaceView>(this, entity); break;
    case RecordKind::kLoop: view = std::make_unique<LoopView>(this, entity); break;
    case RecordKind::kCoedge: view = std::make_unique<CoedgeView>(this, entity); break;
    case RecordKind::kEdge: view = std::make_unique<EdgeView>(this, entity); break;
    case RecordKind::kVertex: view = std::make_unique<VertexView>(this, entity); break;
    default: return nullptr;
  }
  return view.get();
}

namespace {

// The file and entity of an interface pointer that is a view of the class V; false for another.
template <class V>
bool viewParts(const OdIBrEntity* i, const File*& file, Entity*& entity)
{
  if (typeid(*i) != typeid(V)) return false;
  const V* view = static_cast<const V*>(i);
  file = view->file;
  entity = view->entity;
  return true;
}

}  // namespace

Entity* File::entityOf(const OdIBrEntity* i) const
{
  if (!i) return nullptr;
  const File* file = nullptr;
  Entity* entity = nullptr;
  // The most walked kinds first.
  const bool view = viewParts<CoedgeView>(i, file, entity) || viewParts<EdgeView>(i, file, entity) ||
                    viewParts<LoopView>(i, file, entity) || viewParts<VertexView>(i, file, entity) ||
                    viewParts<FaceView>(i, file, entity) || viewParts<ShellView>(i, file, entity) ||
                    viewParts<LumpView>(i, file, entity) || viewParts<BodyView>(i, file, entity);
  return view && file == this ? entity : nullptr;
}

OdIBrFile* File::owningBrFile() const { return const_cast<File*>(this); }

bool File::secondFlagQuery() const { return false; }

int File::subentityMarker(int& kind, std::int32_t& number) const
{
  kind = 0;
  number = 0;
  return kMarkerOk;
}

OdIBrComplex* File::nextComplex(OdIBrComplex* first, OdIBrComplex*& cursor) const
{
  BrAccess::index(*this);
  return listNext(*this, m_br->lumps, RecordKind::kLump, first, cursor);
}

OdIBrShell* File::nextShell(OdIBrShell* first, OdIBrShell*& cursor) const
{
  BrAccess::index(*this);
  return listNext(*this, m_br->shells, RecordKind::kShell, first, cursor);
}

OdIBrVertex* File::nextVertex(OdIBrVertex* first, OdIBrVertex*& cursor) const
{
  BrAccess::index(*this);
  return listNext(*this, m_br->vertices, RecordKind::kVertex, first, cursor);
}

OdIBrBrep* File::nextBrep(OdIBrBrep* first, OdIBrBrep*& cursor) const
{
  BrAccess::index(*this);
  return listNext(*this, m_br->bodies, RecordKind::kBody, first, cursor);
}

namespace {

// The walk over a sub-entity list: the element after the cursor's (the first element for an
// entity outside the list), first when there is none.
template <class I>
void subentityNext(const File& file, const std::vector<std::int32_t>& list, RecordKind kind, I* first, I*& cursor)
{
  const Entity* from = entityAs(file, cursor ? cursor : first, kind);
  std::size_t candidate = 0;
  // A numbered entity's sub-entity number is its place in the list.
  if (from && from->subNumber > 0 && std::size_t(from->subNumber) <= list.size() && list[std::size_t(from->subNumber) - 1] == from->number)
    candidate = std::size_t(from->subNumber);
  I* next = candidate < list.size() ? viewAs<I>(file, file.entityAt(list[candidate]), kind) : nullptr;
  cursor = next ? next : first;
}

}  // namespace

void File::nextEdge(OdIBrEdge* first, OdIBrEdge*& cursor) const
{
  subentityNext(*this, m_edgeNumbers, RecordKind::kEdge, first, cursor);
}

void File::nextFace(OdIBrFace* first, OdIBrFace*& cursor) const
{
  subentityNext(*this, m_faceNumbers, RecordKind::kFace, first, cursor);
}

OdIBrEntity* File::brEntityBySubNumber(int kind, std::int64_t number) const { return brEntity(entityBySubNumber(kind, number)); }

}  // namespace ACIS
