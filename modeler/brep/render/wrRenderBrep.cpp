// wrRenderBrep: face meshes over shared edge samples, laid out in the surfaces' parameters.
#include "modeler/brep/render/wrRenderBrep.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeInterval.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "modeler/brep/render/wrRenderCache.h"
#include "modeler/brep/render/wrFaceSurface.h"
#include "modeler/brep/render/wrTriangulation.h"
#include "runtime/OdError.h"


namespace
{
const double kMeshPi = 3.141592653589793;
const double kMeshTwoPi = 2 * kMeshPi;

// The mesh points of the whole B-rep and the samples of its vertices and edges, shared by every
// face that meets them.
struct MeshPoints
{
  std::vector<OdGePoint3d> points;
  std::unordered_map<const void*, int> vertexIds;
  std::unordered_map<const void*, std::vector<int>> edgeSamples;  // along the curve; empty: no curve
  double deviation = 0.0;
  double angleStep = 0.0;   // most turn of one sample step on a circle, radians
  double cosNormal = 0.0;   // cosine of the largest angle of a triangle to its surface
  std::size_t maxPoints = 0;
  bool full() const { return points.size() >= maxPoints; }
  int add(const OdGePoint3d& p)
  {
    points.push_back(p);
    return int(points.size() - 1);
  }
};

// The parameters in [t0, t1] at which f is sampled: first `initial` equal steps, then each step
// halved while its middle lies farther than the deviation from its chord (16 halvings at most,
// none once the points are spent). The ends are included.
std::vector<double> sampleAdaptive(const std::function<OdGePoint3d(double)>& f, double t0, double t1, int initial,
                                   const MeshPoints& mesh)
{
  std::vector<double> ts{t0};
  std::function<void(double, const OdGePoint3d&, double, const OdGePoint3d&, int)> refine =
      [&](double a, const OdGePoint3d& pa, double b, const OdGePoint3d& pb, int depth) {
        const double m = 0.5 * (a + b);
        const OdGePoint3d pm = f(m);
        if (depth < 16 && mesh.points.size() + ts.size() < mesh.maxPoints &&
            pm.distanceTo(pa + (pb - pa) * 0.5) > mesh.deviation) {
          refine(a, pa, m, pm, depth + 1);
          refine(m, pm, b, pb, depth + 1);
        } else {
          ts.push_back(b);
        }
      };
  OdGePoint3d previous = f(t0);
  for (int i = 1; i <= initial; ++i) {
    const double t = t0 + (t1 - t0) * i / initial;
    const OdGePoint3d p = f(t);
    refine(ts.back(), previous, t, p, 0);
    previous = p;
  }
  return ts;
}

int vertexId(const OdBrVertex& vertex, MeshPoints& mesh)
{
  const auto found = mesh.vertexIds.find(vertex.modelEntity());
  if (found != mesh.vertexIds.end()) return found->second;
  OdGePoint3d p;
  if (!vertex.getPoint(p)) return -1;
  const int id = mesh.add(p);
  mesh.vertexIds.emplace(vertex.modelEntity(), id);
  return id;
}

// The edge's samples from the start of its curve to its end; the ends are its vertices.
const std::vector<int>& edgeSamples(const OdBrEdge& edge, MeshPoints& mesh)
{
  const auto found = mesh.edgeSamples.find(edge.modelEntity());
  if (found != mesh.edgeSamples.end()) return found->second;
  // Kept only once complete: an edge the model fails on is tried again (and fails again) for
  // the face on its other side.
  std::vector<int> ids;
  const std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
  OdGeInterval range;
  if (curve) curve->getInterval(range);
  const double t0 = range.lowerBound(), t1 = range.upperBound();
  if (!curve || !std::isfinite(t0) || !std::isfinite(t1)) return mesh.edgeSamples[edge.modelEntity()] = ids;
  std::vector<double> ts{t0, t1};
  if (curve->type() != OdGe::kLineSeg3d) {
    const int initial = curve->type() == OdGe::kEllipArc3d ? std::max(2, int(std::ceil(std::fabs(t1 - t0) / mesh.angleStep))) : 8;
    ts = sampleAdaptive([&](double t) { return curve->evalPoint(t); }, t0, t1, std::min(initial, 4096), mesh);
  }
  OdBrVertex v1, v2;
  const bool along = edge.isSameSenseAsCurve();
  const bool hasStart = along ? edge.getVertex1(v1) : edge.getVertex2(v1);
  const bool hasEnd = along ? edge.getVertex2(v2) : edge.getVertex1(v2);
  const int start = hasStart ? vertexId(v1, mesh) : -1, end = hasEnd ? vertexId(v2, mesh) : -1;
  ids.push_back(start >= 0 ? start : mesh.add(curve->evalPoint(t0)));
  for (std::size_t i = 1; i + 1 < ts.size(); ++i) ids.push_back(mesh.add(curve->evalPoint(ts[i])));
  ids.push_back(end >= 0 ? end : mesh.add(curve->evalPoint(t1)));
  return mesh.edgeSamples[edge.modelEntity()] = std::move(ids);
}

// One loop of a face: its mesh points in loop order (closed: the last joins the first), their
// parameters with the periodic ones unwrapped along the loop, and its turns about each period.
struct UvLoop
{
  std::vector<int> ids;
  std::vector<OdGePoint2d> uv;
  int turnsU = 0, turnsV = 0;
  double area = 0.0;

  void reverse()
  {
    std::reverse(ids.begin(), ids.end());
    std::reverse(uv.begin(), uv.end());
    turnsU = -turnsU;
    turnsV = -turnsV;
    area = -area;
  }
  OdGePoint2d centre() const
  {
    OdGePoint2d c(0, 0);
    for (const OdGePoint2d& p : uv) c += p.asVector();
    return uv.empty() ? c : OdGePoint2d(c.x / double(uv.size()), c.y / double(uv.size()));
  }
};

double unwrapStep(double step)
{
  return step - kMeshTwoPi * std::round(step / kMeshTwoPi);
}

// The face's loops; false when one cannot be meshed (an edge without a curve that is not a
// point, a loop that does not close). Loops of one point (a cone's apex) are left out.
bool collectFaceLoops(const OdBrFace& face, const wrFaceSurface& surface, MeshPoints& mesh, std::vector<UvLoop>& loops)
{
  OdBrFaceLoopTraverser faceLoops;
  if (faceLoops.setFace(face) != odbrOK) return true;
  for (; !faceLoops.done(); faceLoops.next()) {
    OdBrLoopEdgeTraverser coedges;
    const int status = coedges.setLoop(faceLoops.getLoop());
    if (status == odbrDegenerateTopology) continue;
    if (status != odbrOK) return false;
    UvLoop loop;
    for (; !coedges.done(); coedges.next()) {
      const OdBrEdge edge = coedges.getEdge();
      const std::vector<int>& samples = edgeSamples(edge, mesh);
      if (samples.empty()) {
        OdBrVertex v1, v2;
        OdGePoint3d p1, p2;
        if (edge.getCurveType() != ACIS::CurveGeometry::kExternal || !edge.getVertex1(v1) || !edge.getVertex2(v2) ||
            !v1.getPoint(p1) || !v2.getPoint(p2) || !p1.isEqualTo(p2))
          return false;
        continue;
      }
      bool along = edge.isSameSenseAsCurve() == coedges.isEdgeSameSenseAsLoop();
      if (samples.front() != samples.back()) {
        const std::unique_ptr<OdGeCurve3d> oriented(coedges.createOrientedCurve());
        OdGeInterval range;
        if (oriented) {
          oriented->getInterval(range);
          const OdGePoint3d start = oriented->evalPoint(range.lowerBound());
          along = start.distanceTo(mesh.points[std::size_t(samples.front())]) <= start.distanceTo(mesh.points[std::size_t(samples.back())]);
        }
      }
      const std::size_t n = samples.size();
      for (std::size_t i = 0; i < n; ++i) {
        const int id = samples[along ? i : n - 1 - i];
        if (i == 0 && !loop.ids.empty()) {
          if (loop.ids.back() != id) return false;  // the loop breaks off between two edges
          continue;
        }
        loop.ids.push_back(id);
      }
    }
    if (loop.ids.empty()) continue;
    if (loop.ids.size() < 3 || loop.ids.back() != loop.ids.front()) return false;
    loop.ids.pop_back();
    double previousV = 0.0;
    for (std::size_t i = 0; i < loop.ids.size(); ++i) {
      OdGePoint2d p = surface.param(mesh.points[std::size_t(loop.ids[i])], previousV);
      if (i > 0) {
        const OdGePoint2d& q = loop.uv.back();
        if (surface.periodicV()) p.y = q.y + unwrapStep(p.y - q.y);
        if (surface.periodicU()) p.x = q.x + unwrapStep(p.x - q.x);
      }
      previousV = p.y;
      loop.uv.push_back(p);
    }
    const OdGePoint2d &last = loop.uv.back(), &first = loop.uv.front();
    if (surface.periodicV()) loop.turnsV = int(std::lround((last.y + unwrapStep(first.y - last.y) - first.y) / kMeshTwoPi));
    if (surface.periodicU()) loop.turnsU = int(std::lround((last.x + unwrapStep(first.x - last.x) - first.x) / kMeshTwoPi));
    std::vector<int> order(loop.uv.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    loop.area = loop.turnsV == 0 && loop.turnsU == 0 ? 0.5 * wrSignedArea2(loop.uv, order) : 0.0;
    loops.push_back(std::move(loop));
  }
  return true;
}

// The triangles of one face in its surface's parameters, over mesh points.
struct FaceMesh
{
  std::vector<OdGePoint2d> uv;
  std::vector<int> ids;        // mesh point of each parameter point
  std::vector<int> triangles;  // three parameter points each

  int add(const OdGePoint2d& p, int id)
  {
    uv.push_back(p);
    ids.push_back(id);
    return int(uv.size() - 1);
  }
};

// The points of the line from a to b in the parameters (ends excluded), sampled within the
// deviation: each a new mesh point, or `single` for all when it is given (a pole).
std::vector<int> sampleLine(const wrFaceSurface& s, const OdGePoint2d& a, const OdGePoint2d& b, int initial, MeshPoints& mesh,
                            std::vector<double>& ts, int single = -1)
{
  ts = sampleAdaptive([&](double t) { return s.point(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }, 0.0, 1.0, initial, mesh);
  std::vector<int> ids;
  for (std::size_t i = 1; i + 1 < ts.size(); ++i)
    ids.push_back(single >= 0 ? single : mesh.add(s.point(a.x + (b.x - a.x) * ts[i], a.y + (b.y - a.y) * ts[i])));
  return ids;
}

// Appends the points of the line from a to b (ends excluded) to the polygon, with their ids, or
// backwards from b to a: each point keeps the place its sample has on the line.
void appendLine(FaceMesh& face, std::vector<int>& polygon, const OdGePoint2d& a, const OdGePoint2d& b,
                const std::vector<double>& ts, const std::vector<int>& ids, bool backwards)
{
  const std::size_t n = ids.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = backwards ? n - 1 - k : k;
    const double t = ts[i + 1];
    polygon.push_back(face.add(OdGePoint2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t), ids[i]));
  }
}

// The loop from its point `start` once round, v growing by a turn; its closing point again.
void appendTurn(FaceMesh& face, std::vector<int>& polygon, const UvLoop& loop, std::size_t start, double shift)
{
  const std::size_t n = loop.ids.size();
  for (std::size_t k = 0; k <= n; ++k) {
    const std::size_t i = (start + k) % n;
    const double turn = start + k >= n ? kMeshTwoPi * loop.turnsV : 0.0;
    polygon.push_back(face.add(OdGePoint2d(loop.uv[i].x, loop.uv[i].y + turn + shift), loop.ids[i]));
  }
}

// Moves a hole by whole turns next to the point given.
void placeHole(FaceMesh& face, std::vector<int>& polygon, const UvLoop& hole, const wrFaceSurface& s, const OdGePoint2d& near)
{
  const OdGePoint2d c = hole.centre();
  const double du = s.periodicU() ? kMeshTwoPi * std::round((near.x - c.x) / kMeshTwoPi) : 0.0;
  const double dv = s.periodicV() ? kMeshTwoPi * std::round((near.y - c.y) / kMeshTwoPi) : 0.0;
  for (std::size_t i = 0; i < hole.ids.size(); ++i) polygon.push_back(face.add(OdGePoint2d(hole.uv[i].x + du, hole.uv[i].y + dv), hole.ids[i]));
}

// The v range of a hole, reduced to start in [0, 2 pi).
void vRange(const UvLoop& hole, double& low, double& high)
{
  low = 1e300, high = -1e300;
  for (const OdGePoint2d& p : hole.uv) low = std::min(low, p.y), high = std::max(high, p.y);
  const double shift = kMeshTwoPi * std::floor(low / kMeshTwoPi);
  low -= shift;
  high -= shift;
}

// A start on the loop whose angle no hole reaches, so that the seam from it misses the holes.
bool seamStart(const UvLoop& loop, const std::vector<const UvLoop*>& holes, std::size_t& start)
{
  for (start = 0; start < loop.uv.size(); ++start) {
    const double v = loop.uv[start].y;
    bool clear = true;
    for (const UvLoop* hole : holes) {
      double low, high;
      vRange(*hole, low, high);
      const double w = v - kMeshTwoPi * std::floor((v - low) / kMeshTwoPi);  // in [low, low + 2 pi)
      if (w <= high + 1e-9) clear = false;
    }
    if (clear) return true;
  }
  return false;
}

int initialSteps(double angle, const MeshPoints& mesh)
{
  return std::max(1, std::min(4096, int(std::ceil(std::fabs(angle) / mesh.angleStep))));
}

// The u at which a cap bounded by one loop round the axis of a spline closes: the face lies left
// of its loops about its normal, so below a loop running up in v when the normal is u x v. That
// end of the surface must close in a pole; on a spline closed both ways, the u seam on that side.
double splineCapPole(const wrFaceSurface& s, const UvLoop& loop)
{
  const bool below = (loop.turnsV > 0) == s.alongUv;
  return s.splineClosedU ? (below ? -kMeshPi : kMeshPi) : below ? s.openLow : s.openHigh;
}

// Whether the face of one loop round the axis is a cap closed at a pole on its side.
bool capAtPole(const wrFaceSurface& s, const UvLoop& loop)
{
  return s.kind == wrFaceSurface::kSpline && s.splinePoleAt(splineCapPole(s, loop));
}

// Lays the face out as one polygon with holes in its parameters and triangulates it. False for
// a face that cannot be laid out.
bool layOut(const wrFaceSurface& s, std::vector<UvLoop>& loops, MeshPoints& mesh, FaceMesh& face)
{
  std::vector<const UvLoop*> turning, patches;
  for (const UvLoop& loop : loops) {
    if (loop.turnsU != 0) return false;  // round the tube of a torus: not laid out
    (loop.turnsV != 0 ? turning : patches).push_back(&loop);
  }
  // On a surface closed both ways, one loop round the axis leaves the face the whole surface cut
  // open along it (unless the face's side closes in a pole): a band from the loop to itself a
  // turn on round the tube, its two sides sharing the loop's points.
  UvLoop turnOn;
  if (turning.size() == 1 && s.periodicU() && !capAtPole(s, *turning[0])) {
    turnOn = *turning[0];
    for (OdGePoint2d& p : turnOn.uv) p.x += kMeshTwoPi;
    turning.push_back(&turnOn);
  }
  std::vector<int> outer;
  std::vector<std::vector<int>> holes;
  const UvLoop* bounding = nullptr;  // the patch laid out as the outer boundary
  OdGePoint2d near(0, 0);
  if (turning.empty() && loops.empty()) {
    return false;  // a whole closed surface is gridded, an open one needs a boundary
  } else if (turning.empty()) {
    // Patches: the largest loop bounds the face, the others are its holes.
    const UvLoop* largest = patches.front();
    for (const UvLoop* loop : patches)
      if (std::fabs(loop->area) > std::fabs(largest->area)) largest = loop;
    // On a sphere the face lies left of its loops seen from its normal: a largest loop with the
    // face outside it leaves the rest of the sphere, which is not laid out.
    if (s.kind == wrFaceSurface::kSphere && (largest->area > 0) == s.outward) return false;
    bounding = largest;
    near = largest->centre();
    for (std::size_t i = 0; i < largest->ids.size(); ++i) outer.push_back(face.add(largest->uv[i], largest->ids[i]));
  } else if (turning.size() == 1) {
    // A cap: one loop round the axis, closed at the pole or the apex on the face's side.
    double pole = 0.0;
    if (s.kind == wrFaceSurface::kSphere)
      pole = (turning[0]->turnsV > 0) == s.outward ? 0.5 * kMeshPi : -0.5 * kMeshPi;
    else if (s.kind == wrFaceSurface::kRuled && s.slope != 0.0)
      pole = -s.radius / s.slope;
    else if (s.kind == wrFaceSurface::kSpline) {
      pole = splineCapPole(s, *turning[0]);
      if (!s.splinePoleAt(pole)) return false;
    } else
      return false;
    UvLoop loop = *turning[0];
    if (loop.turnsV < 0) loop.reverse();
    if (loop.turnsV != 1) return false;
    std::size_t start = 0;
    if (!seamStart(loop, patches, start)) return false;
    const OdGePoint2d b = loop.uv[start];
    const int poleId = mesh.add(s.point(pole, b.y));
    const OdGePoint2d top(b.x, b.y + kMeshTwoPi), poleTop(pole, b.y + kMeshTwoPi), poleBottom(pole, b.y);
    std::vector<double> seamTs, poleTs;
    const int seamSteps = s.kind == wrFaceSurface::kRuled ? 1 : initialSteps(pole - b.x, mesh);
    const std::vector<int> seam = sampleLine(s, top, poleTop, seamSteps, mesh, seamTs);
    const std::vector<int> poleLine = sampleLine(s, poleTop, poleBottom, initialSteps(kMeshTwoPi, mesh), mesh, poleTs, poleId);
    appendTurn(face, outer, loop, start, 0.0);
    appendLine(face, outer, top, poleTop, seamTs, seam, false);
    outer.push_back(face.add(poleTop, poleId));
    appendLine(face, outer, poleTop, poleBottom, poleTs, poleLine, false);
    outer.push_back(face.add(poleBottom, poleId));
    appendLine(face, outer, b, poleBottom, seamTs, seam, true);
    near = OdGePoint2d(0.5 * (b.x + pole), b.y + kMeshPi);
  } else if (turning.size() == 2) {
    // A band between two loops round the axis, cut open along a seam between them.
    UvLoop low = *turning[0], high = *turning[1];
    if (low.centre().x > high.centre().x) std::swap(low, high);
    // On a torus (or a spline closed both ways) the band may run either way round from the
    // lower loop: the face lies on the side of its loops that its normal gives; a face below
    // the lower loop runs up from the upper one to the lower one a turn on. A band from a loop to
    // itself lies on both sides of it.
    const int side = s.kind == wrFaceSurface::kTorus ? s.torusFaceSide() : s.alongUv ? 1 : -1;
    if (s.periodicU() && turnOn.uv.empty() && (low.turnsV > 0) == (side > 0)) {
      UvLoop next = low;
      for (OdGePoint2d& p : next.uv) p.x += kMeshTwoPi;
      low = high;
      high = next;
    }
    if (low.turnsV < 0) low.reverse();
    if (high.turnsV > 0) high.reverse();
    if (low.turnsV != 1 || high.turnsV != -1) return false;
    std::size_t start = 0;
    if (!seamStart(low, patches, start)) return false;
    const OdGePoint2d b = low.uv[start];
    std::size_t other = 0;
    double best = 1e300;
    for (std::size_t i = 0; i < high.uv.size(); ++i) {
      const double gap = std::fabs(unwrapStep(high.uv[i].y - b.y));
      if (gap < best) best = gap, other = i;
    }
    const double shift = b.y + kMeshTwoPi + unwrapStep(high.uv[other].y - b.y) - high.uv[other].y;
    const OdGePoint2d top(b.x, b.y + kMeshTwoPi), t(high.uv[other].x, high.uv[other].y + shift);
    const OdGePoint2d tBottom(t.x, t.y - kMeshTwoPi);
    std::vector<double> seamTs;
    const double reach = s.kind == wrFaceSurface::kRuled ? std::fabs(t.y - top.y) : std::hypot(t.x - top.x, t.y - top.y);
    const std::vector<int> seam = sampleLine(s, top, t, initialSteps(reach, mesh), mesh, seamTs);
    appendTurn(face, outer, low, start, 0.0);
    appendLine(face, outer, top, t, seamTs, seam, false);
    appendTurn(face, outer, high, other, shift);
    appendLine(face, outer, b, tBottom, seamTs, seam, true);
    near = OdGePoint2d(0.5 * (b.x + t.x), b.y + kMeshPi);
  } else {
    return false;
  }
  for (const UvLoop* hole : patches) {
    if (hole == bounding) continue;
    holes.emplace_back();
    placeHole(face, holes.back(), *hole, s, near);
  }
  return wrTriangulate(face.uv, outer, holes, face.triangles, mesh.maxPoints);
}

// Whether the parameters are those of a pole or an apex, where the surface has no normal.
bool singular(const wrFaceSurface& s, const OdGePoint2d& p)
{
  if (s.kind == wrFaceSurface::kSphere) return std::fabs(p.x) >= 0.5 * kMeshPi - 1e-9;
  if (s.kind == wrFaceSurface::kRuled) return std::fabs(s.radius + s.slope * p.x) <= 1e-9 * s.radius;
  return false;
}

// The sample step on a circle of the radius given: the turn whose chord stays within the part of
// the deviation given, at most the normal angle.
double circleStep(double radius, double deviation, const MeshPoints& mesh)
{
  const double c = 1.0 - deviation / radius;
  const double turn = c > -1.0 ? 2.0 * std::acos(c) : kMeshPi;
  return std::max(1e-6, std::min(mesh.angleStep, turn));
}

// The step in u (alongU) or v of a spline closed both ways that keeps the sags and turns of its
// grid lines within those of circleStep: over a net of samples, the smallest arc a circle of the
// local radius of curvature allows, over the local speed of the parameter.
double splineGridStep(const wrFaceSurface& s, bool alongU, double deviation, const MeshPoints& mesh)
{
  const int n = 32;
  const double h = kMeshTwoPi / n;
  double step = kMeshTwoPi / 3;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double u = -kMeshPi + h * i, v = h * j;
      const OdGePoint3d a = alongU ? s.point(u - h, v) : s.point(u, v - h), b = s.point(u, v),
                        c = alongU ? s.point(u + h, v) : s.point(u, v + h);
      const double ab = a.distanceTo(b), bc = b.distanceTo(c), ca = c.distanceTo(a);
      const double twiceArea = (b - a).crossProduct(c - a).length();
      const double speed = 0.5 * (ab + bc) / h;
      if (!(speed > 0)) continue;
      // The circle through the three points; a straight run counts as a very large one.
      const double size = ab + bc + ca;
      const double radius = twiceArea > 1e-12 * size * size ? ab * bc * ca / (2 * twiceArea) : 1e6 * size;
      step = std::min(step, radius * circleStep(radius, deviation, mesh) / speed);
    }
  return std::max(step, 1e-6);
}

// A whole sphere, torus or spline closed both ways as a grid in its parameters: rows of constant
// u, columns of constant v, the last column the first again (and for the torus and the spline
// the last row the first; for the sphere the first and last rows its poles). The grid is cut to
// the points allowed.
bool gridFace(const wrFaceSurface& s, MeshPoints& mesh, FaceMesh& face)
{
  const bool sphere = s.kind == wrFaceSurface::kSphere;
  const bool spline = s.kind == wrFaceSurface::kSpline && s.splineClosedU;
  if (!sphere && s.kind != wrFaceSurface::kTorus && !spline) return false;
  const double u0 = sphere ? -0.5 * kMeshPi : -kMeshPi, u1 = -u0;
  // A grid triangle's centre sags by about the sums of its sides' sags: a third of the
  // deviation each way keeps it within.
  const double uStep = spline ? splineGridStep(s, true, mesh.deviation / 3, mesh)
                              : circleStep(sphere ? s.radius : s.minorRadius, mesh.deviation / 3, mesh);
  const double vStep = spline ? splineGridStep(s, false, mesh.deviation / 3, mesh)
                              : circleStep(sphere ? s.radius : s.radius + s.minorRadius, mesh.deviation / 3, mesh);
  int nu = std::max(sphere ? 2 : 3, int(std::ceil((u1 - u0) / uStep)));
  int nv = std::max(3, int(std::ceil(kMeshTwoPi / vStep)));
  const double left = double(mesh.maxPoints) - double(mesh.points.size());
  if (!(left > 16)) return false;
  if (double(nu) * double(nv) > left) {
    const double cut = std::sqrt(left / (double(nu) * double(nv)));
    nu = std::max(2, int(nu * cut));
    nv = std::max(3, int(nv * cut));
  }
  std::vector<int> ids(std::size_t((nu + 1) * (nv + 1)));
  auto idAt = [&](int i, int j) -> int& { return ids[std::size_t(i * (nv + 1) + j)]; };
  for (int i = 0; i <= nu; ++i) {
    const double u = u0 + (u1 - u0) * i / nu;
    for (int j = 0; j <= nv; ++j) {
      if (j == nv) idAt(i, j) = idAt(i, 0);
      else if (!sphere && i == nu) idAt(i, j) = idAt(0, j);
      else if (sphere && (i == 0 || i == nu) && j > 0) idAt(i, j) = idAt(i, 0);
      else idAt(i, j) = mesh.add(s.point(u, kMeshTwoPi * j / nv));
    }
  }
  for (int i = 0; i <= nu; ++i)
    for (int j = 0; j <= nv; ++j) face.add(OdGePoint2d(u0 + (u1 - u0) * i / nu, kMeshTwoPi * j / nv), idAt(i, j));
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const int a = i * (nv + 1) + j, b = a + nv + 1;  // (i, j) and (i + 1, j)
      face.triangles.insert(face.triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return true;
}

std::uint64_t edgeKey(int a, int b)
{
  const std::uint32_t lo = std::uint32_t(std::min(a, b)), hi = std::uint32_t(std::max(a, b));
  return (std::uint64_t(hi) << 32) | lo;
}

// A face's triangles with, for each side, the triangle across it (-1 on the face's boundary).
// Side k of triangle t runs from corner k to corner k + 1.
struct FaceTriangles
{
  std::vector<int>& tri;
  std::vector<int> across;

  explicit FaceTriangles(std::vector<int>& triangles) : tri(triangles), across(triangles.size(), -1)
  {
    // Sides sorted by their ends, so that each meets the side that runs it back.
    std::vector<std::pair<std::uint64_t, int>> sides;
    sides.reserve(tri.size());
    for (std::size_t i = 0; i < tri.size(); ++i) sides.emplace_back(edgeKey(tri[i], tri[next(i)]), int(i));
    std::sort(sides.begin(), sides.end());
    for (std::size_t i = 0, j = 0; i < sides.size(); i = j) {
      for (j = i + 1; j < sides.size() && sides[j].first == sides[i].first; ++j) {
      }
      if (j - i != 2) continue;  // a side of one triangle, or of more than two
      const std::size_t p = std::size_t(sides[i].second), q = std::size_t(sides[i + 1].second);
      if (tri[p] != tri[next(q)] || tri[q] != tri[next(p)]) continue;  // both run it one way
      across[p] = int(q / 3);
      across[q] = int(p / 3);
    }
  }
  static std::size_t next(std::size_t i) { return i - i % 3 + (i % 3 + 1) % 3; }
  int count() const { return int(tri.size() / 3); }
  int corner(int t, int k) const { return tri[std::size_t(3 * t + (k % 3))]; }
  int neighbour(int t, int k) const { return across[std::size_t(3 * t + (k % 3))]; }
  // The side of t that faces triangle u.
  int sideTo(int t, int u) const
  {
    for (int k = 0; k < 3; ++k)
      if (neighbour(t, k) == u) return k;
    return -1;
  }
  void set(int t, int a, int b, int c, int na, int nb, int nc)
  {
    const std::size_t i = std::size_t(3 * t);
    tri[i] = a, tri[i + 1] = b, tri[i + 2] = c;
    across[i] = na, across[i + 1] = nb, across[i + 2] = nc;
  }
  int add()
  {
    tri.insert(tri.end(), 3, 0);
    across.insert(across.end(), 3, -1);
    return count() - 1;
  }
  // The triangle n (if any) that had `from` across a side has `to` there now.
  void repoint(int n, int from, int to)
  {
    if (n < 0) return;
    for (int k = 0; k < 3; ++k)
      if (neighbour(n, k) == from) across[std::size_t(3 * n + k)] = to;
  }
};

// Splits triangles of a curved face until every inner side's middle and every triangle's centre
// lie within the deviation of the surface and, on cylinders and cones, no inner side turns
// round the axis by more than the normal angle (boundary sides are the edge samples and stay as
// they are), or the points are spent. Each new point is followed by flips of the sides across
// from it: to the other diagonal of the two triangles where its middle lies closer to the
// surface (on a cylinder, the one along the axis), or, where both lie alike, where the two
// angles facing the side (on the surface) make more than a half turn. Every step keeps the
// triangles turning left in the parameters, so that the face never folds.
void refineMesh(const wrFaceSurface& s, MeshPoints& mesh, FaceMesh& face)
{
  FaceTriangles m(face.triangles);
  const std::vector<OdGePoint2d>& uv = face.uv;
  auto at = [&](int local) { return mesh.points[std::size_t(face.ids[std::size_t(local)])]; };
  auto cross2 = [&](int a, int b, int c) {
    const OdGePoint2d &p = uv[std::size_t(a)], &q = uv[std::size_t(b)], &r = uv[std::size_t(c)];
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  auto left = [&](int a, int b, int c) {
    const OdGePoint2d &p = uv[std::size_t(a)], &q = uv[std::size_t(b)], &r = uv[std::size_t(c)];
    return cross2(a, b, c) > 1e-10 * ((q - p).lengthSqrd() + (r - q).lengthSqrd());
  };
  auto middle = [&](int a, int b) { return uv[std::size_t(a)] + (uv[std::size_t(b)] - uv[std::size_t(a)]) * 0.5; };
  auto middleOff = [&](int a, int b) {
    const OdGePoint2d p = middle(a, b);
    return s.point(p.x, p.y).distanceTo(at(a) + (at(b) - at(a)) * 0.5);
  };
  // On a cylinder or cone the normal turns with the angle round the axis only.
  const bool ruled = s.kind == wrFaceSurface::kRuled;
  auto turnsTooFar = [&](int a, int b) {
    if (!ruled || singular(s, uv[std::size_t(a)]) || singular(s, uv[std::size_t(b)])) return false;
    return std::fabs(uv[std::size_t(a)].y - uv[std::size_t(b)].y) > mesh.angleStep &&
           at(a).distanceTo(at(b)) > 2 * mesh.deviation;
  };
  // Whether the angles facing side k of t, at t's third corner and at the far triangle's, add
  // up to more than a half turn: sin(alpha + beta) < 0, from the sides' dot and cross products.
  auto wantsFlip = [&](int t, int k) {
    const int u = m.neighbour(t, k);
    if (u < 0) return false;
    const int a = m.corner(t, k), b = m.corner(t, k + 1), c = m.corner(t, k + 2);
    const int j = m.sideTo(u, t);
    if (j < 0) return false;
    const int d = m.corner(u, j + 2);
    if (c == d || face.ids[std::size_t(c)] == face.ids[std::size_t(d)]) return false;
    if (!left(c, a, d) || !left(d, b, c)) return false;  // not convex in the parameters
    if (turnsTooFar(c, d) && !turnsTooFar(a, b)) return false;  // the refinement would split it again
    // The diagonal whose middle lies closer to the surface, where one does by more than a
    // hundredth of the deviation (on a cylinder the one along the axis); else the angles.
    const double offAB = middleOff(a, b), offCD = middleOff(c, d);
    if (std::fabs(offAB - offCD) > 0.01 * mesh.deviation) return offCD < offAB;
    const OdGeVector3d ca = at(a) - at(c), cb = at(b) - at(c), da = at(a) - at(d), db = at(b) - at(d);
    const double sinC = ca.crossProduct(cb).length(), cosC = ca.dotProduct(cb);
    const double sinD = da.crossProduct(db).length(), cosD = da.dotProduct(db);
    const double scale = ca.length() * cb.length() * da.length() * db.length();
    return sinC * cosD + cosC * sinD < -1e-9 * scale;
  };
  // Turns side k of t: t = (a, b, c) and u = (b, a, d) become (c, a, d) and (d, b, c).
  auto flip = [&](int t, int k) {
    const int u = m.neighbour(t, k), j = m.sideTo(u, t);
    const int a = m.corner(t, k), b = m.corner(t, k + 1), c = m.corner(t, k + 2), d = m.corner(u, j + 2);
    const int nbc = m.neighbour(t, k + 1), nca = m.neighbour(t, k + 2);
    const int nad = m.neighbour(u, j + 1), ndb = m.neighbour(u, j + 2);
    m.set(t, c, a, d, nca, nad, u);
    m.set(u, d, b, c, ndb, nbc, t);
    m.repoint(nad, u, t);
    m.repoint(nbc, t, u);
  };
  // Flips the sides pending and those around each flip, at most flipBudget flips in all (sixteen
  // for each triangle and each new point): on a curved surface the flips need not settle as a
  // plane's do.
  std::size_t flipBudget = 16 * m.tri.size() + 64;
  std::vector<std::pair<int, int>> pending;
  std::vector<int> touched;  // the triangles changed, to be checked again
  auto legalize = [&]() {
    while (!pending.empty() && flipBudget > 0) {
      const std::pair<int, int> side = pending.back();
      pending.pop_back();
      if (!wantsFlip(side.first, side.second)) continue;
      const int u = m.neighbour(side.first, side.second);
      flip(side.first, side.second);
      --flipBudget;
      touched.push_back(side.first);
      touched.push_back(u);
      // The new triangles' outer sides: t's first two, u's first two.
      pending.emplace_back(side.first, 0), pending.emplace_back(side.first, 1);
      pending.emplace_back(u, 0), pending.emplace_back(u, 1);
    }
    pending.clear();
  };
  for (int t = 0; t < m.count(); ++t)
    for (int k = 0; k < 3; ++k)
      if (m.neighbour(t, k) > t) pending.emplace_back(t, k);
  legalize();
  touched.clear();

  auto newPoint = [&](const OdGePoint2d& p) { return face.add(p, mesh.add(s.point(p.x, p.y))); };
  // Splits the inner side k of t at its middle: t = (x, y, c) and u = (y, x, d) become
  // (x, p, c), (p, y, c), (y, p, d) and (p, x, d). False when a half would have no area.
  auto split = [&](int t, int k) {
    const int u = m.neighbour(t, k), j = u < 0 ? -1 : m.sideTo(u, t);
    if (j < 0) return false;
    const int x = m.corner(t, k), y = m.corner(t, k + 1), c = m.corner(t, k + 2), d = m.corner(u, j + 2);
    const OdGePoint2d mid = middle(x, y);
    const int p = face.add(mid, -1);
    if (!left(x, p, c) || !left(p, y, c) || !left(y, p, d) || !left(p, x, d)) {
      face.uv.pop_back();
      face.ids.pop_back();
      return false;
    }
    face.ids.back() = mesh.add(s.point(mid.x, mid.y));
    flipBudget += 16;
    const int nyc = m.neighbour(t, k + 1), ncx = m.neighbour(t, k + 2);
    const int nxd = m.neighbour(u, j + 1), ndy = m.neighbour(u, j + 2);
    const int t2 = m.add(), u2 = m.add();
    m.set(t, x, p, c, u2, t2, ncx);
    m.set(t2, p, y, c, u, nyc, t);
    m.set(u, y, p, d, t2, u2, ndy);
    m.set(u2, p, x, d, t, nxd, u);
    m.repoint(nyc, t, t2);
    m.repoint(nxd, u, u2);
    pending.emplace_back(t, 2);
    pending.emplace_back(t2, 1);
    pending.emplace_back(u, 2);
    pending.emplace_back(u2, 1);
    for (int q : {t, t2, u, u2}) touched.push_back(q);
    return true;
  };
  // Puts a point at the centre of t = (a, b, c): (a, b, p), (b, c, p), (c, a, p).
  auto centre = [&](int t, const OdGePoint2d& at2) {
    const int a = m.corner(t, 0), b = m.corner(t, 1), c = m.corner(t, 2);
    const int nab = m.neighbour(t, 0), nbc = m.neighbour(t, 1), nca = m.neighbour(t, 2);
    const int p = newPoint(at2);
    flipBudget += 16;
    const int t2 = m.add(), t3 = m.add();
    m.set(t, a, b, p, nab, t2, t3);
    m.set(t2, b, c, p, nbc, t3, t);
    m.set(t3, c, a, p, nca, t, t2);
    m.repoint(nbc, t, t2);
    m.repoint(nca, t, t3);
    for (int q : {t, t2, t3}) pending.emplace_back(q, 0), touched.push_back(q);
  };
  // One face gets at most its share of the points: forty times its boundary, and no fewer than
  // 4,000, so that a face the refinement cannot settle does not spend the whole body's.
  const std::size_t faceLimit = mesh.points.size() + std::max<std::size_t>(4000, 40 * face.uv.size());
  auto spent = [&]() { return mesh.full() || mesh.points.size() >= faceLimit; };
  std::vector<int> queue;
  for (int t = m.count() - 1; t >= 0; --t) queue.push_back(t);
  std::size_t head = 0;
  while (head < queue.size() && !spent()) {
    const int t = queue[head++];
    const int v[3] = {m.corner(t, 0), m.corner(t, 1), m.corner(t, 2)};
    // The longest inner side that is off the surface or turns too far, else the longest inner
    // side if the centre is off.
    int worst = -1, longest = -1;
    double worstLength = -1, longestLength = -1;
    for (int k = 0; k < 3; ++k) {
      if (m.neighbour(t, k) < 0) continue;
      const int a = v[k], b = v[(k + 1) % 3];
      if (face.ids[std::size_t(a)] == face.ids[std::size_t(b)]) continue;
      const double length = at(a).distanceTo(at(b));
      if (length > longestLength) longestLength = length, longest = k;
      if (length > worstLength && (turnsTooFar(a, b) || middleOff(a, b) > mesh.deviation)) worstLength = length, worst = k;
    }
    bool changed = false;
    if (worst >= 0) {
      changed = split(t, worst);
    } else {
      const OdGePoint2d c((uv[std::size_t(v[0])].x + uv[std::size_t(v[1])].x + uv[std::size_t(v[2])].x) / 3,
                          (uv[std::size_t(v[0])].y + uv[std::size_t(v[1])].y + uv[std::size_t(v[2])].y) / 3);
      const OdGePoint3d flat = at(v[0]) + ((at(v[1]) - at(v[0])) + (at(v[2]) - at(v[0]))) / 3.0;
      if (s.point(c.x, c.y).distanceTo(flat) > mesh.deviation) {
        if (longest >= 0)
          changed = split(t, longest);
        else if (left(v[0], v[1], v[2])) {
          centre(t, c);
          changed = true;
        }
      }
    }
    if (!changed) continue;
    legalize();
    queue.insert(queue.end(), touched.begin(), touched.end());
    touched.clear();
  }
}

// Turns faces so that neighbours run their shared mesh edges opposite ways, the faces of a
// closed part (each shared edge met by two faces) enclosing a positive volume; a part that is
// open keeps the direction most of its faces were given. triangles: each face's triangles
// over mesh point ids; true entries of flip are the faces to turn.
std::vector<bool> orientFaces(const std::vector<std::vector<int>>& triangles, const std::vector<OdGePoint3d>& points)
{
  const std::size_t faces = triangles.size();
  // Directed edges of each face that no triangle of the face runs back: its boundary.
  struct Use
  {
    int face;
    bool forward;  // runs the edge from its lower id to its higher
  };
  std::unordered_map<std::uint64_t, std::vector<Use>> shared;
  for (std::size_t f = 0; f < faces; ++f) {
    std::unordered_map<std::uint64_t, int> runs;  // +1 lower to higher, -1 back
    const std::vector<int>& t = triangles[f];
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
      for (int k = 0; k < 3; ++k) {
        const int a = t[i + std::size_t(k)], b = t[i + std::size_t((k + 1) % 3)];
        runs[edgeKey(a, b)] += a < b ? 1 : -1;
      }
    for (const auto& r : runs)
      if (r.second != 0) shared[r.first].push_back(Use{int(f), r.second > 0});
  }
  std::vector<std::vector<std::pair<int, bool>>> next(faces);  // neighbour, same direction
  std::vector<bool> closedPart(faces, true);
  for (const auto& e : shared) {
    if (e.second.size() != 2) {
      for (const Use& u : e.second) closedPart[std::size_t(u.face)] = false;
      continue;
    }
    const Use &a = e.second[0], &b = e.second[1];
    if (a.face == b.face) continue;
    next[std::size_t(a.face)].push_back({b.face, a.forward == b.forward});
    next[std::size_t(b.face)].push_back({a.face, a.forward == b.forward});
  }
  std::vector<bool> flip(faces, false), seen(faces, false);
  for (std::size_t root = 0; root < faces; ++root) {
    if (seen[root]) continue;
    std::vector<int> part{int(root)};
    seen[root] = true;
    bool closed = true;
    for (std::size_t i = 0; i < part.size(); ++i) {
      const int f = part[i];
      closed = closed && closedPart[std::size_t(f)];
      for (const auto& n : next[std::size_t(f)]) {
        if (seen[std::size_t(n.first)]) continue;
        seen[std::size_t(n.first)] = true;
        flip[std::size_t(n.first)] = flip[std::size_t(f)] != n.second;
        part.push_back(n.first);
      }
    }
    bool turn = false;
    if (closed) {
      double volume = 0.0;
      for (int f : part) {
        const std::vector<int>& t = triangles[std::size_t(f)];
        double sum = 0.0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
          sum += points[std::size_t(t[i])].asVector().dotProduct(
              points[std::size_t(t[i + 1])].asVector().crossProduct(points[std::size_t(t[i + 2])].asVector()));
        volume += flip[std::size_t(f)] ? -sum : sum;
      }
      turn = volume < 0;
    } else {
      std::size_t flipped = 0;
      for (int f : part) flipped += flip[std::size_t(f)] ? 1 : 0;
      turn = 2 * flipped > part.size();
    }
    if (turn)
      for (int f : part) flip[std::size_t(f)] = !flip[std::size_t(f)];
  }
  return flip;
}

// Whether every triangle runs counter-clockwise in the parameters.
bool allTurnLeft(const FaceMesh& face)
{
  for (std::size_t i = 0; i + 2 < face.triangles.size(); i += 3) {
    const OdGePoint2d& p = face.uv[std::size_t(face.triangles[i])];
    const OdGePoint2d& q = face.uv[std::size_t(face.triangles[i + 1])];
    const OdGePoint2d& r = face.uv[std::size_t(face.triangles[i + 2])];
    if (!((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) > 0)) return false;
  }
  return true;
}

// Fills the element's triangles from their corners (over its vertices), the triangle across each
// side, the sides' visibility (a side of one triangle is visible, one between two triangles
// whose normals are parallel within 1e-8 invisible, any other may be a silhouette) and the
// normals: one per triangle, or one for all on a plane.
void fillElement(wrRenderCacheElement& element, const std::vector<OdUInt32>& corners, bool planar)
{
  const std::size_t slots = corners.size();
  element.triangles.setSizeForMax(slots, OdUInt32(element.vertices.size()));
  element.triangles.assignFrom(corners);
  element.computeFaceNormals();
  // Sides sorted by their ends, each meeting the side that runs it back.
  std::vector<std::pair<std::uint64_t, std::size_t>> sides;
  sides.reserve(slots);
  auto next = [](std::size_t i) { return i - i % 3 + (i % 3 + 1) % 3; };
  for (std::size_t i = 0; i < slots; ++i) sides.emplace_back(edgeKey(int(corners[i]), int(corners[next(i)])), i);
  std::sort(sides.begin(), sides.end());
  std::vector<OdUInt32> across(slots, 0);
  for (std::size_t i = 0, j = 0; i < sides.size(); i = j) {
    for (j = i + 1; j < sides.size() && sides[j].first == sides[i].first; ++j) {
    }
    if (j - i != 2) continue;
    const std::size_t p = sides[i].second, q = sides[i + 1].second;
    across[p] = OdUInt32(q / 3 + 1);
    across[q] = OdUInt32(p / 3 + 1);
  }
  element.neighbours.setSizeForMax(slots, OdUInt32(slots));
  element.neighbours.assignFrom(across);
  const OdGeTolerance parallel{1e-8, 1e-8};
  std::vector<OdUInt8> visibility(slots, OdUInt8(kOdGiInvisible));
  for (std::size_t i = 0; i < slots; ++i) {
    if (across[i] == 0) {
      visibility[i] = OdUInt8(kOdGiVisible);
      continue;
    }
    const OdGeVector3d &n1 = element.faceNormals[i / 3], &n2 = element.faceNormals[across[i] - 1];
    if (n1.isZeroLength(parallel) || n2.isZeroLength(parallel) || !n1.isParallelTo(n2, parallel)) visibility[i] = kEdgeSilhouette;
  }
  element.edgeVisibility.pack(visibility);
  if (planar) {
    // The normal of the best-shaped triangle (its normal the longest) serves them all.
    std::size_t best = 0;
    for (std::size_t t = 1; t < element.faceNormals.size(); ++t)
      if (element.faceNormals[t].length() > element.faceNormals[best].length()) best = t;
    if (!element.faceNormals.empty()) element.setSingleNormal(element.faceNormals[best].normal());
  }
  element.compactAll();
}

// How a meshed face is drawn: its marker, whether it is planar, its colour (when the model
// gives one), material and mapper, and on a curved face the surface's normal at each of its
// mesh points (not of unit length, either way round).
struct FaceLook
{
  OdGsMarker marker = -1;
  bool planar = false;
  bool colored = false;
  OdCmEntityColor color;
  OdDbStub* material = nullptr;
  std::shared_ptr<const OdGiMapperData> mapper;
  std::unordered_map<int, OdGeVector3d> normals;
};

// The element's vertex normals: the surface's normal at each vertex, of unit length and turned
// to the side about which its triangles run counter-clockwise; where the surface has none (a
// pole, an apex) the mean of those triangles' own normals. corners: the element's triangles
// over its vertices; ids: the mesh point of each vertex.
void setVertexNormals(wrRenderCacheElement& element, const std::vector<OdUInt32>& corners, const std::vector<int>& ids,
                      const std::unordered_map<int, OdGeVector3d>& surfaceNormals)
{
  const std::vector<OdGePoint3d>& p = element.vertices;
  std::vector<OdGeVector3d> around(p.size(), OdGeVector3d(0, 0, 0));
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    const OdGeVector3d n = (p[corners[i + 1]] - p[corners[i]]).crossProduct(p[corners[i + 2]] - p[corners[i]]);
    for (std::size_t k = 0; k < 3; ++k) around[corners[i + k]] += n;
  }
  const OdGeTolerance zero{1e-300, 1e-300};
  element.vertexNormals.assign(p.size(), OdGeVector3d(0, 0, 0));
  for (std::size_t v = 0; v < p.size(); ++v) {
    const auto found = surfaceNormals.find(ids[v]);
    OdGeVector3d n = found != surfaceNormals.end() ? found->second : OdGeVector3d(0, 0, 0);
    // A normal that is nearly zero next to its triangles' (a point by a pole) is not trusted.
    const double scale = around[v].length();
    if (!(n.length() > 1e-9) || !(scale > 0) || std::fabs(n.normal(zero).dotProduct(around[v] / scale)) < 1e-3) n = around[v];
    else if (n.dotProduct(around[v]) < 0) n = -n;
    if (n.length() > 0) element.vertexNormals[v] = n.normal(zero);
  }
}

// The size of the B-rep: the diagonal of its vertices, its edges' samples and its closed
// surfaces.
double brepSize(const OdBrBrep& brep)
{
  OdGeExtents3d box;
  OdBrBrepEdgeTraverser edges;
  if (edges.setBrep(brep) == odbrOK) {
    for (; !edges.done(); edges.next()) {
      const std::unique_ptr<OdGeCurve3d> curve(edges.getEdge().createCurve());
      if (!curve) continue;
      OdGeInterval range;
      curve->getInterval(range);
      if (!std::isfinite(range.lowerBound()) || !std::isfinite(range.upperBound())) continue;
      for (int i = 0; i <= 8; ++i) box.addPoint(curve->evalPoint(range.lowerBound() + range.length() * i / 8));
    }
  }
  OdBrBrepFaceTraverser faces;
  if (faces.setBrep(brep) == odbrOK) {
    for (; !faces.done(); faces.next()) {
      ACIS::SurfaceGeometry g;
      wrFaceSurface s;
      if (!faces.getFace().getSurface(g) || !s.set(g, true)) continue;
      const double r = s.kind == wrFaceSurface::kSphere ? s.radius : s.kind == wrFaceSurface::kTorus ? s.radius + s.minorRadius : 0.0;
      if (r > 0) box.addPoint(s.origin + OdGeVector3d(r, r, r)), box.addPoint(s.origin - OdGeVector3d(r, r, r));
    }
  }
  return box.isValidExtents() ? box.maxPoint().distanceTo(box.minPoint()) : 0.0;
}
}  // namespace

wrRenderBrep::wrRenderBrep(const wrRenderParams& params, wrRenderCache** cacheSlot, double deviation, int maxPoints)
    : m_params(params), m_cacheSlot(cacheSlot), m_deviation(deviation), m_maxPoints(std::max(16, maxPoints))
{
  if (m_cacheSlot && !*m_cacheSlot) *m_cacheSlot = new wrRenderCache;
}

bool wrRenderBrep::drawFromCache(OdGiCommonDraw* context, int* skipped)
{
  if (!m_cacheSlot || !*m_cacheSlot || !(*m_cacheSlot)->replay(m_params, context)) return false;
  if (skipped) *skipped = (*m_cacheSlot)->skippedFaces;
  return true;
}

int wrRenderBrep::render(const OdBrBrep& brep, OdGiCommonDraw* context)
{
  if (brep.isNull()) return 0;
  wrRenderCache* cache = m_cacheSlot ? *m_cacheSlot : nullptr;
  if (cache) cache->elements.clear();
  std::unique_ptr<wrModelTransformGuard> placement;
  if (context) placement.reset(new wrModelTransformGuard(brep, context->geometry()));
  MeshPoints mesh;
  const double size = brepSize(brep);
  mesh.deviation = m_deviation > 0 ? m_deviation : 1e-3 * size;
  if (!std::isfinite(mesh.deviation)) mesh.deviation = 0.0;
  mesh.deviation = std::max(mesh.deviation, 1e-3 * size);
  if (!(mesh.deviation > 0)) mesh.deviation = 1e-9;
  const double angle = m_params.normalAngle > 0 && m_params.normalAngle <= 90 ? m_params.normalAngle : 15.0;
  mesh.angleStep = angle * kMeshPi / 180;
  mesh.cosNormal = std::cos(mesh.angleStep);
  mesh.maxPoints = std::size_t(m_maxPoints);
  int skipped = 0;
  // Each face meshed: its triangles over mesh point ids, and how it is drawn.
  std::vector<std::vector<int>> meshed;
  std::vector<FaceLook> looks;
  // One face meshed into the lists; false when it is skipped. Errors of the model pass out.
  auto meshFace = [&](const OdBrFace& face, OdGsMarker marker) -> bool {
    ACIS::SurfaceGeometry geometry;
    wrFaceSurface surface;
    std::vector<UvLoop> loops;
    FaceMesh uvMesh;
    // A spline face is meshed on the model's NURBS surface, the others on their own forms.
    const bool known = face.getSurface(geometry) && (geometry.kind == ACIS::SurfaceGeometry::kNurbs
                                                         ? surface.setSpline(face.createSurface(), face.isSameSenseAsSurface())
                                                         : surface.set(geometry, face.isSameSenseAsSurface()));
    if (!known || !collectFaceLoops(face, surface, mesh, loops)) return false;
    // A torus face whose loops run round the tube (an elbow) is laid out with u and v
    // exchanged, as a band between them.
    bool roundTube = surface.kind == wrFaceSurface::kTorus && !loops.empty();
    for (const UvLoop& loop : loops) roundTube = roundTube && loop.turnsU != 0 && loop.turnsV == 0;
    if (roundTube) {
      surface.transposed = true;
      loops.clear();
      collectFaceLoops(face, surface, mesh, loops);
    }
    std::vector<OdGePoint3d> boundary;
    for (const UvLoop& loop : loops)
      for (int id : loop.ids) boundary.push_back(mesh.points[std::size_t(id)]);
    const bool whole = loops.empty() && gridFace(surface, mesh, uvMesh);
    // Boundary points off the surface by a tenth of the deviation still mesh within it.
    if (!whole && (!surface.fits(boundary, 0.1 * mesh.deviation) || !layOut(surface, loops, mesh, uvMesh))) return false;
    if (!whole && surface.kind != wrFaceSurface::kPlane) {
      // A refinement that turned a triangle over in the parameters would fold the face onto
      // itself: the face keeps its first triangles instead.
      const FaceMesh first = uvMesh;
      refineMesh(surface, mesh, uvMesh);
      if (!allTurnLeft(uvMesh)) uvMesh = first;
    }
    // Triangles run counter-clockwise in the parameters, about the normal u x v: turned where
    // the face's normal is known to point the other way.
    bool flip = false;
    if (surface.kind == wrFaceSurface::kPlane) flip = !face.isSameSenseAsSurface();
    if (surface.kind == wrFaceSurface::kSpline) flip = !surface.alongUv;
    if (surface.kind == wrFaceSurface::kSphere || surface.kind == wrFaceSurface::kRuled || surface.kind == wrFaceSurface::kTorus)
      flip = surface.kind == wrFaceSurface::kSphere ? surface.outward
             : surface.kind == wrFaceSurface::kTorus ? surface.torusFaceSide() < 0
                                                 : face.isSameSenseAsSurface();
    std::vector<int> faceTriangles;
    for (std::size_t i = 0; i + 2 < uvMesh.triangles.size(); i += 3) {
      int v[3] = {uvMesh.ids[std::size_t(uvMesh.triangles[i])], uvMesh.ids[std::size_t(uvMesh.triangles[i + 1])],
                  uvMesh.ids[std::size_t(uvMesh.triangles[i + 2])]};
      if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) continue;  // closed at a pole or an apex
      if (flip) std::swap(v[1], v[2]);
      faceTriangles.insert(faceTriangles.end(), v, v + 3);
    }
    if (faceTriangles.empty()) return false;
    FaceLook look;
    look.marker = marker;
    look.planar = surface.kind == wrFaceSurface::kPlane;
    look.colored = face.getColor(look.color);
    // The face's material (as the drawing names it) and mapper, else those in force.
    std::uint64_t materialId = 0;
    if (context && context->context() && face.getMaterialId(materialId)) look.material = context->context()->idFromHandle(materialId);
    if (!look.material && context) look.material = context->subEntityTraits().material();
    OdGiMapperData mapper;
    int tiling = 1;
    if (face.getMaterialMapper(mapper.transform, mapper.projection, tiling, mapper.autoTransform)) {
      mapper.uTiling = mapper.vTiling = tiling;
      look.mapper = std::make_shared<const OdGiMapperData>(mapper);
    } else if (context && context->subEntityTraits().mapper()) {
      look.mapper = std::make_shared<const OdGiMapperData>(*context->subEntityTraits().mapper());
    }
    // A curved face's normal at each of its points, from the parameters it was meshed at.
    if (!look.planar)
      for (std::size_t i = 0; i < uvMesh.uv.size(); ++i)
        if (look.normals.find(uvMesh.ids[i]) == look.normals.end())
          look.normals.emplace(uvMesh.ids[i], surface.normal(uvMesh.uv[i].x, uvMesh.uv[i].y));
    meshed.push_back(std::move(faceTriangles));
    looks.push_back(std::move(look));
    return true;
  };
  try {
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != odbrOK) return 0;
    for (OdGsMarker marker = 5; !faces.done(); faces.next(), marker += 4) {
      if (context && context->regenAbort()) break;
      // A face the model fails on is skipped; the others still draw.
      bool done = false;
      try {
        done = meshFace(faces.getFace(), marker);
      } catch (const OdError&) {
      } catch (const std::exception&) {
      }
      if (!done) ++skipped;
    }
  } catch (const OdError&) {
    // The walk over the faces failed: the faces meshed before are drawn.
  }
  // The directions the surfaces gave are made to agree across the faces' shared edges.
  const std::vector<bool> turned = orientFaces(meshed, mesh.points);
  // Mappers follow the B-rep's placement, as they do when the cache is replayed.
  OdGeMatrix3d bodyPlacement;
  const bool placed = brep.getTransformation(bodyPlacement) && !bodyPlacement.isEqualTo(OdGeMatrix3d(), OdGeTolerance{1e-10, 1e-10});
  std::vector<OdInt32> faceList;
  std::vector<OdUInt8> visibility;
  for (std::size_t f = 0; f < meshed.size(); ++f) {
    const FaceLook& look = looks[f];
    wrRenderCacheElement element;
    element.selectionMarker = look.marker;
    element.hasColor = look.colored;
    element.color = look.color;
    element.material = look.material;
    element.mapper = look.mapper;
    std::unordered_map<int, OdUInt32> local;
    std::vector<OdUInt32> corners;
    const std::vector<int>& t = meshed[f];
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
      const int v[3] = {t[i], turned[f] ? t[i + 2] : t[i + 1], turned[f] ? t[i + 1] : t[i + 2]};
      for (int id : v) {
        const auto inserted = local.emplace(id, OdUInt32(element.vertices.size()));
        if (inserted.second) element.vertices.push_back(mesh.points[std::size_t(id)]);
        corners.push_back(inserted.first->second);
      }
    }
    fillElement(element, corners, look.planar);
    if (!look.planar) {
      std::vector<int> ids(element.vertices.size());
      for (const auto& entry : local) ids[entry.second] = entry.first;
      setVertexNormals(element, corners, ids, look.normals);
    }
    if (context) element.draw(*context, faceList, visibility, placed ? &bodyPlacement : nullptr);
    if (cache) cache->elements.push_back(std::move(element));
  }
  if (cache) {
    cache->params = m_params;
    cache->skippedFaces = skipped;
    cache->transform.setToIdentity();
    OdGeMatrix3d placed;
    if (brep.getTransformation(placed)) cache->transform = placed;
  }
  return skipped;
}
