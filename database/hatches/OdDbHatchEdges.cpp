// Hatch loops: their geometry, and the loop record with its edges and polylines in DWG and DXF.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/hatches/OdDbHatchEdges.h"
#include "geometry/OdGeAngleTurns.h"
#include <cmath>
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/hatches/HatchXDataFiler.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGePolyline2d.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdError.h"

namespace
{
const double kEdgeTwoPi = 6.283185307179586;
const double kPi = 3.141592653589793;

// Bits each item takes at the least, for the count checks of a reader.
const unsigned kEdgeBits = 8;   // the edge code
const unsigned kValueBits = 2;  // a double of a bit stream
// A point is two doubles, each of at least kValueBits.
const unsigned kPointBits = 4;
}  // namespace

// ---- the loop's geometry -------------------------------------------------------------------

OdDbHatchImpl::Loop::Loop(const Loop& other)
    : m_boundaryObjectIds(other.m_boundaryObjectIds), m_loopType(other.m_loopType), m_splineFits(other.m_splineFits)
{
  // The copy is deep, as each loop deletes its own geometry. A null edge keeps its slot, because
  // m_splineFits is matched to the edges by index.
  if (other.m_polyline) m_polyline = new OdGePolyline2d(*other.m_polyline);
  for (const OdGeCurve2d* edge : other.m_edges) m_edges.push_back(edge ? static_cast<OdGeCurve2d*>(edge->copy()) : nullptr);
}

OdDbHatchImpl::Loop& OdDbHatchImpl::Loop::operator=(const Loop& other)
{
  if (this == &other) return *this;
  // The copy is complete before anything here is deleted, so an exception while copying leaves
  // this loop as it was.
  Loop copy(other);
  clearGeometry();
  m_boundaryObjectIds = copy.m_boundaryObjectIds;
  m_loopType = copy.m_loopType;
  m_splineFits = copy.m_splineFits;
  m_polyline = copy.m_polyline;
  m_edges = copy.m_edges;
  // The pointers now belong to this loop. They are taken out of the copy, whose destructor would
  // otherwise delete them at the end of the function.
  copy.m_polyline = nullptr;
  copy.m_edges.clear();
  return *this;
}

OdDbHatchImpl::Loop::~Loop() { clearGeometry(); }

// Only the geometry and the fit data that goes with it are dropped; the type word and the boundary
// ids stay. The readers rely on this when they clear a loop whose type is already set.
void OdDbHatchImpl::Loop::clearGeometry()
{
  delete m_polyline;
  m_polyline = nullptr;
  for (OdGeCurve2d* edge : m_edges) delete edge;
  m_edges.clear();
  m_splineFits.clear();
}

void OdDbHatchImpl::Loop::setPolyline(OdGePolyline2d* polyline)
{
  // The loop takes ownership of the polyline. The old geometry is deleted first, so the argument
  // must not be the polyline the loop already holds.
  clearGeometry();
  m_polyline = polyline;
}

void OdDbHatchImpl::Loop::setEdges(const OdArray<OdGeCurve2d*>& edges)
{
  // The curves pass into the loop's ownership, while the array itself is copied. Fit data is
  // cleared along the way, so whoever has some must set it after this call.
  clearGeometry();
  m_edges = edges;
}

// ---- edges and their values ----------------------------------------------------------------

OdDbHatchEdgeValues odDbHatchEdgeValuesOf(const OdGeCurve2d& curve)
{
  // The kind is the edge code of the files: 1 line, 2 circular arc, 3 elliptical arc, 4 spline.
  // Any other curve keeps the default values.
  OdDbHatchEdgeValues v;
  switch (curve.type()) {
    case OdGe::kLineSeg2d: {
      const OdGeLineSeg2d& line = static_cast<const OdGeLineSeg2d&>(curve);
      v.kind = 1;
      v.point = line.startPoint();
      v.endPoint = line.endPoint();
      break;
    }
    case OdGe::kCircArc2d: {
      const OdGeCircArc2d& arc = static_cast<const OdGeCircArc2d&>(curve);
      v.kind = 2;
      v.point = arc.center();
      v.radius = arc.radius();
      v.start = arc.startAng();
      v.end = arc.endAng();
      v.counterClockwise = !arc.isClockWise();
      break;
    }
    case OdGe::kEllipArc2d: {
      const OdGeEllipArc2d& arc = static_cast<const OdGeEllipArc2d&>(curve);
      v.kind = 3;
      v.point = arc.center();
      // For an ellipse the axis carries the major radius as its length and radius holds the ratio
      // of minor to major: radii 4 and 2 give an axis of length 4 and a radius of 0.5. A major
      // radius of zero gives the ratio 0 instead of a division by zero.
      v.majorAxis = arc.majorAxis() * arc.majorRadius();
      v.radius = arc.majorRadius() > 0.0 ? arc.minorRadius() / arc.majorRadius() : 0.0;
      v.start = arc.startAng();
      v.end = arc.endAng();
      v.counterClockwise = !arc.isClockWise();
      break;
    }
    case OdGe::kNurbCurve2d: {
      const OdGeNurbCurve2d& spline = static_cast<const OdGeNurbCurve2d&>(curve);
      v.kind = 4;
      int degree = 0;
      OdGeKnotVector knots;
      OdGePoint2dArray points;
      OdGeDoubleArray weights;
      spline.getDefinitionData(degree, v.rational, v.periodic, knots, points, weights);
      v.degree = degree;
      v.knots = knots.getArray();
      v.controlPoints = points;
      if (v.rational) v.weights = weights;
      if (spline.numFitPoints() > 0) {
        OdGeTolerance tol;
        bool tangents = false;
        OdGePoint2dArray fit;
        // Fit points are taken over only when getFitData succeeds, so an empty list means that the
        // spline has no usable fit data.
        if (spline.getFitData(fit, tol, tangents, v.startTangent, v.endTangent)) v.fitPoints = fit;
      }
      break;
    }
    default: break;
  }
  return v;
}

// The definition of a spline edge can be built: its degree, knots and weights fit its
// control points.
static bool splineFits(const OdDbHatchEdgeValues& v)
{
  const int n = int(v.controlPoints.size()), m = int(v.knots.size()), p = v.degree;
  // A spline needs as many knots as control points plus degree plus 1: a cubic with 4 points needs
  // 8. There must also be at least degree + 1 points.
  if (n == 0 || p < 1 || p > 25 || n < p + 1 || m != n + p + 1) return false;
  for (int i = 1; i < m; ++i)
    if (!(v.knots[i] >= v.knots[i - 1])) return false;
  // Weights matter only for a rational spline, and there each control point needs its own.
  return !v.rational || int(v.weights.size()) == n;
}

OdGeCurve2d* odDbHatchEdgeCurve(const OdDbHatchEdgeValues& v, OdResult& code)
{
  // The caller owns the returned curve. On null the code tells why: values that make no curve
  // leave the switch and end as eDegenerateGeometry, while an unknown kind gives
  // eInvalidGroupCode.
  code = eOk;
  switch (v.kind) {
    case 1: return new OdGeLineSeg2d(v.point, v.endPoint);
    case 2:
      // The negated test refuses zero, negative and NaN radii alike; an infinite one needs the
      // second test.
      if (!(v.radius > 0.0) || !std::isfinite(v.radius)) break;
      return new OdGeCircArc2d(v.point, v.radius, v.start, v.end, OdGeVector2d::kXAxis, !v.counterClockwise);
    case 3: {
      // The length of the axis is the major radius, and the ratio turns it into the minor one:
      // axis (3, 4) with ratio 0.5 gives a major radius of 5, a minor radius of 2.5 and the unit
      // axis (0.6, 0.8). Counterclockwise the minor axis is then (-0.8, 0.6), clockwise (0.8,
      // -0.6).
      const double major = v.majorAxis.length();
      if (!(major > 0.0) || !std::isfinite(major) || !(v.radius > 0.0)) break;
      const OdGeVector2d unit = v.majorAxis / major;
      // The minor direction is the major one turned a quarter towards the arc's sense.
      const OdGeVector2d minor = v.counterClockwise ? OdGeVector2d(-unit.y, unit.x) : OdGeVector2d(unit.y, -unit.x);
      return new OdGeEllipArc2d(v.point, unit, minor, major, major * v.radius, v.start, v.end);
    }
    case 4:
      if (!splineFits(v)) break;
      // Fit data is not given to the curve. The readers keep it next to the edge in m_splineFits,
      // and odDbHatchEdgeValuesAt adds it back.
      return new OdGeNurbCurve2d(v.degree, OdGeKnotVector(v.knots, 1e-9), v.controlPoints,
                                 v.rational ? v.weights : OdGeDoubleArray(), v.periodic);
    default: code = eInvalidGroupCode; return nullptr;
  }
  code = eDegenerateGeometry;
  return nullptr;
}

// ---- polylines -----------------------------------------------------------------------------

OdDbHatchPolylineValues odDbHatchPolylineValuesOf(const OdGePolyline2d& polyline)
{
  OdDbHatchPolylineValues v;
  v.vertices = polyline.vertices();
  v.closed = polyline.isClosed();
  v.hasBulges = polyline.hasBulges();
  if (v.hasBulges) {
    v.bulges = polyline.bulges();
    // The bulges are brought to one per vertex, with 0.0 for a straight piece, because
    // filePolylineDwg indexes both arrays with the same counter.
    v.bulges.resize(v.vertices.size(), 0.0);
  }
  return v;
}

OdGePolyline2d* odDbHatchPolyline(const OdDbHatchPolylineValues& v)
{
  OdGePolyline2d* polyline = new OdGePolyline2d();
  OdGePoint2dArray& vertices = polyline->vertices();
  vertices = v.vertices;
  if (v.hasBulges) polyline->bulges() = v.bulges;
  polyline->setClosed(v.closed);
  // A closed polyline implies the way back to its first point, so a repeated last vertex is
  // removed: a square given with 5 points keeps 4. Left in, it would add a piece of no length. A
  // lone vertex stays, and bulges beyond the remaining vertices go as well.
  if (!vertices.isEmpty() && v.closed && vertices.size() > 1 && vertices.last().isEqualTo(vertices.first())) {
    vertices.removeLast();
    if (polyline->bulges().size() > vertices.size()) polyline->bulges().resize(vertices.size());
  }
  return polyline;
}

// ---- DWG -----------------------------------------------------------------------------------

namespace
{
// One edge's data after its code. Splines carry their fit data in files after 2007; into
// extended data a spline goes with a 16-bit degree and without fit data.
template <class Io, class V>
void fileEdgeDwg(Io& io, V& e)
{
  // One body serves both directions: the same calls read into e or write from it, depending on Io.
  // Their order is the file layout, so moving a line changes reading and writing together and
  // breaks existing files.
  const bool xdata = odDbIsHatchXDataFiler(io.filer());
  switch (e.kind) {
    case 1:
      io.point2d(e.point);
      io.point2d(e.endPoint);
      break;
    // Both arcs share this layout, apart from the major axis of the ellipse. The field radius is a
    // length for the circle and the ratio of the radii for the ellipse.
    case 2:
    case 3:
      io.point2d(e.point);
      if (e.kind == 3) io.vector2d(e.majorAxis);
      io.real(e.radius);
      io.real(e.start);
      io.real(e.end);
      io.boolean(e.counterClockwise);
      break;
    case 4: {
      if (xdata) io.int16(e.degree);
      else io.int32(e.degree);
      io.boolean(e.rational);
      io.boolean(e.periodic);
      OdUInt32 knots = e.knots.size(), points = e.controlPoints.size();
      // Each count is checked against the least number of bits its items need, so that the resize
      // below is not driven by a count the data cannot hold.
      if (!io.count32(knots, kValueBits) || !io.count32(points, kPointBits)) return;
      // The arrays must have their size before the loops index them. The weights depend on the
      // rational flag, which is why it is filed ahead of the counts.
      io.onRead(e, [&](auto& self) {
        self.knots.resize(knots);
        self.controlPoints.resize(points);
        self.weights.resize(self.rational ? points : 0);
      });
      for (OdUInt32 i = 0; i < knots; ++i) io.real(e.knots[i]);
      for (OdUInt32 i = 0; i < points; ++i) {
        // Each weight follows its own control point; they are not stored as a separate run.
        io.point2d(e.controlPoints[i]);
        if (e.rational) io.real(e.weights[i]);
      }
      if (io.version() <= kDbRelease2007 || xdata) return;
      OdUInt32 fit = e.fitPoints.size();
      if (!io.count32(fit, kPointBits)) return;
      // Without fit points the count is the last thing filed, and the tangents are left out. A
      // reader that asked for them here would run into the next edge's data.
      if (fit == 0) return;
      io.onRead(e, [&](auto& self) { self.fitPoints.resize(fit); });
      for (OdUInt32 i = 0; i < fit; ++i) io.point2d(e.fitPoints[i]);
      io.vector2d(e.startTangent);
      io.vector2d(e.endTangent);
      break;
    }
    default: break;  // no data
  }
}

template <class Io, class V>
void filePolylineDwg(Io& io, V& p)
{
  // The flag comes first because it decides whether each vertex below is followed by a bulge, and
  // whether the reader makes room for bulges at all.
  io.boolean(p.hasBulges);
  io.boolean(p.closed);
  OdUInt32 n = p.vertices.size();
  if (!io.count32(n, kPointBits)) return;
  io.onRead(p, [&](auto& self) {
    self.vertices.resize(n);
    self.bulges.resize(self.hasBulges ? n : 0);
  });
  for (OdUInt32 i = 0; i < n; ++i) {
    io.point2d(p.vertices[i]);
    if (p.hasBulges) io.real(p.bulges[i]);
  }
}

// The edges of a loop as a reader makes them, with the fit data of its splines.
class EdgeList
{
public:
  // The list owns its curves until giveTo hands them on, so a read that stops early leaks nothing.
  // Copies are forbidden because two lists would delete the same curves.
  EdgeList() = default;
  EdgeList(const EdgeList&) = delete;
  EdgeList& operator=(const EdgeList&) = delete;
  ~EdgeList()
  {
    for (OdGeCurve2d* edge : m_edges) delete edge;
  }
  // An edge that makes no curve (an unknown code, degenerate data) drops its slot.
  void add(const OdDbHatchEdgeValues& e)
  {
    OdResult code = eOk;
    OdGeCurve2d* curve = odDbHatchEdgeCurve(e, code);
    // The reason for the failure is not kept. Later edges move up: if the second of three edges
    // makes no curve, the third becomes edge 1.
    if (!curve) return;
    m_edges.push_back(curve);
    OdDbHatchImpl::Loop::SplineFit fit;
    fit.points = e.fitPoints;
    fit.startTangent = e.startTangent;
    fit.endTangent = e.endTangent;
    m_anyFit = m_anyFit || !e.fitPoints.isEmpty();
    // Every kept edge gets an entry, empty for those without fit points, so that m_fits[i] still
    // belongs to m_edges[i] after a slot was dropped.
    m_fits.push_back(fit);
  }
  // The loop takes the edges over.
  void giveTo(OdDbHatchImpl::Loop& loop)
  {
    // The order matters: setEdges clears the loop's fit data, so the fits follow it. The list is
    // then emptied without deleting anything, since the loop owns the curves now.
    loop.setEdges(m_edges);
    if (m_anyFit) loop.m_splineFits = m_fits;
    m_edges.clear();
  }

private:
  OdArray<OdGeCurve2d*> m_edges;
  OdArray<OdDbHatchImpl::Loop::SplineFit> m_fits;
  bool m_anyFit = false;
};

// The ids a file keeps: those of objects that are there (not null, loaded and not erased).
OdArray<OdDbObjectId> filedIds(const DwgIoBase& io, const OdArray<OdDbObjectId>& ids)
{
  // A filer that is not a file gets the ids unchanged, null and erased ones included.
  if (!io.isFile()) return ids;
  OdArray<OdDbObjectId> kept;
  for (const OdDbObjectId& id : ids)
    if (!id.isNull() && !id.isErased()) kept.push_back(id);
  return kept;
}

// The boundary ids: the writer files those a file keeps; the reader appends them as they come
// (they are in the handle stream, so a count the stream cannot hold ends at the stream's end).
template <class Io, class L>
void fileLoopIdsDwg(Io& io, L& loop)
{
  OdArray<OdDbObjectId> ids = io.written([&] { return filedIds(io, loop.m_boundaryObjectIds); });
  const OdArray<OdDbObjectId>& kept = ids;
  OdUInt32 n = ids.size();
  if (!io.count32(n, 0)) return;
  // The status is asked on every pass, so a large count ends with the first read that fails
  // instead of running to its end.
  for (OdUInt32 i = 0; i < n && io.status() == eOk; ++i) {
    OdDbObjectId id = io.written([&] { return kept[i]; });
    io.softPointer(id);
    io.onRead([&] {
      // A null id read from a file is dropped. Other filers keep it, so their list comes back with
      // the length it was written with.
      if (!io.isFile() || !id.isNull()) ids.push_back(id);
    });
  }
  io.onRead(loop, [&](auto& self) { self.m_boundaryObjectIds = ids; });
}

// The type word, the polyline or the edges (the reader builds their curves), the boundary ids.
template <class Io, class L>
void fileLoopDwg(Io& io, L& loop)
{
  io.onRead(loop, [](auto& self) { self.clearGeometry(); });
  // The type word has to be filed before isPolyline() is asked, so that a reader takes the branch
  // that the file holds.
  io.int32(loop.m_loopType);
  if (loop.isPolyline()) {
    OdDbHatchPolylineValues p = io.written([&] {
      // A loop of polyline type without a polyline is written as an empty one, which keeps the
      // record complete for the reader.
      return loop.polyline() ? odDbHatchPolylineValuesOf(*loop.polyline()) : OdDbHatchPolylineValues();
    });
    filePolylineDwg(io, p);
    // The polyline is built only from a full read; after an error the loop stays without geometry,
    // as it was cleared above.
    if (io.status() != eOk) return;
    io.onRead(loop, [&](auto& self) { self.setPolyline(odDbHatchPolyline(p)); });
  } else {
    OdUInt32 n = loop.edges().size();
    if (!io.count32(n, kEdgeBits)) return;
    EdgeList edges;
    for (OdUInt32 i = 0; i < n && io.status() == eOk; ++i) {
      OdDbHatchEdgeValues e = io.written([&] { return odDbHatchEdgeValuesAt(loop, i); });
      io.int8(e.kind);
      // A code without data files nothing more than itself, so the next edge follows directly. The
      // reader goes on after it, and EdgeList drops the slot.
      fileEdgeDwg(io, e);
      // The test stands before add, so that an edge read only in part never becomes a curve.
      if (io.status() != eOk) break;
      io.onRead([&] { edges.add(e); });
    }
    // The edges finished before an error still go to the loop. When writing, the list stays empty
    // and this step does not run.
    io.onRead(loop, [&](auto& self) { edges.giveTo(self); });
  }
  fileLoopIdsDwg(io, loop);
}
}  // namespace

// These plain functions give other code access to the templates above. A reader gets a loop it may
// change and a writer a const one, while both share one layout.
void odDbFileHatchEdgeDwg(DwgReader& io, OdDbHatchEdgeValues& edge) { fileEdgeDwg(io, edge); }
void odDbFileHatchEdgeDwg(DwgWriter& io, const OdDbHatchEdgeValues& edge) { fileEdgeDwg(io, edge); }
void odDbFileHatchPolylineDwg(DwgReader& io, OdDbHatchPolylineValues& polyline) { filePolylineDwg(io, polyline); }
void odDbFileHatchPolylineDwg(DwgWriter& io, const OdDbHatchPolylineValues& polyline)
{
  filePolylineDwg(io, polyline);
}
void odDbFileHatchLoopIdsDwg(DwgReader& io, OdDbHatchImpl::Loop& loop) { fileLoopIdsDwg(io, loop); }
void odDbFileHatchLoopIdsDwg(DwgWriter& io, const OdDbHatchImpl::Loop& loop) { fileLoopIdsDwg(io, loop); }
void odDbFileHatchLoopDwg(DwgReader& io, OdDbHatchImpl::Loop& loop) { fileLoopDwg(io, loop); }
void odDbFileHatchLoopDwg(DwgWriter& io, const OdDbHatchImpl::Loop& loop) { fileLoopDwg(io, loop); }

// The values of edge i with the fit data it was read with.
OdDbHatchEdgeValues odDbHatchEdgeValuesAt(const OdDbHatchImpl::Loop& loop, unsigned i)
{
  // The index must be below the number of edges. A null edge gives default values, so a writer
  // that counts the slots still writes one entry for each.
  const OdGeCurve2d* edge = loop.edges()[i];
  OdDbHatchEdgeValues e = edge ? odDbHatchEdgeValuesOf(*edge) : OdDbHatchEdgeValues();
  // The size test is needed because m_splineFits stays empty when no edge of the loop was read
  // with fit points. Where there are some, they replace what the curve itself reports.
  if (e.kind == 4 && i < loop.m_splineFits.size() && !loop.m_splineFits[i].points.isEmpty()) {
    e.fitPoints = loop.m_splineFits[i].points;
    e.startTangent = loop.m_splineFits[i].startTangent;
    e.endTangent = loop.m_splineFits[i].endTangent;
  }
  return e;
}

// ---- DXF -----------------------------------------------------------------------------------

namespace
{
// The groups of a loop in file order, written with precision 16.
class DxfLoopWriter
{
public:
  // The writer and DxfLoopReader offer the same calls, so that one template describes the groups
  // for both. Here ok() is always true and onRead does nothing, which makes the reader's checks
  // and steps vanish when writing.
  explicit DxfLoopWriter(OdDbDxfFiler* filer) : m_filer(filer) {}
  int version() const { return m_filer->fileVersion(); }
  bool ok() const { return true; }
  template <class T> void int16(int code, const T& v) { m_filer->writeInt16(code, OdInt16(v)); }
  template <class T> void int32(int code, const T& v) { m_filer->writeInt32(code, OdInt32(v)); }
  void real(int code, double v) { m_filer->writeDouble(code, v, 16); }
  void angle(int code, double v) { m_filer->writeAngle(code, v, 16); }
  void point2d(int code, const OdGePoint2d& v) { m_filer->writePoint2d(code, v, 16); }
  void vector2d(int code, const OdGeVector2d& v) { m_filer->writeVector2d(code, v, 16); }
  void id(int code, const OdDbObjectId& v) { m_filer->writeObjectId(code, v); }
  bool count(int code, OdUInt32& n) { m_filer->writeInt32(code, OdInt32(n)); return true; }
  template <class Fn> void onRead(Fn) {}
  template <class T, class Fn> void onRead(T&, Fn) {}
  // The value filed, worked out from the loop; the reader starts from readValue.
  template <class Fn, class T> T written(Fn value, T) { return value(); }

private:
  OdDbDxfFiler* m_filer;
};

// The same groups read in order: each value is the next group, which must carry the code the
// order gives it; the first that does not (or the end of the object's data) ends the read.
class DxfLoopReader
{
public:
  // After the first mismatch each further call returns at once and leaves its argument alone. The
  // templates can therefore go on to their end, and the caller asks for the status once.
  explicit DxfLoopReader(OdDbDxfFiler* filer) : m_filer(filer) {}
  int version() const { return m_filer->fileVersion(); }
  bool ok() const { return m_status == eOk; }
  OdResult status() const { return m_status; }
  template <class T> void int16(int code, T& v) { if (next(code)) v = static_cast<T>(m_filer->readInt16()); }
  template <class T> void int32(int code, T& v) { if (next(code)) v = static_cast<T>(m_filer->readInt32()); }
  void real(int code, double& v) { if (next(code)) v = m_filer->readDouble(); }
  void angle(int code, double& v) { if (next(code)) v = m_filer->readAngle(); }
  void point2d(int code, OdGePoint2d& v) { if (next(code)) m_filer->readPoint2d(v); }
  void vector2d(int code, OdGeVector2d& v) { if (next(code)) m_filer->readVector2d(v); }
  void id(int code, OdDbObjectId& v) { if (next(code)) v = m_filer->readObjectId(); }
  // A count of items of the groups that follow: what is left of the object bounds the items
  // read, so a count is taken as it stands but nothing is allocated for it ahead.
  bool count(int code, OdUInt32& n)
  {
    OdInt32 value = 0;
    int32(code, value);
    // A negative count ends the read like a wrong group code would. In each failure n becomes 0,
    // so a loop over it does not start.
    if (ok() && value < 0) m_status = eBadDxfSequence;
    n = ok() ? OdUInt32(value) : 0;
    return ok();
  }
  template <class Fn> void onRead(Fn step) { step(); }
  // The form with the values read passes them to step, so that it may change what is const
  // while writing.
  template <class T, class Fn> void onRead(T& object, Fn step) { step(object); }
  // The function is not called when reading. This matters because it often indexes an array that
  // is still empty at that point.
  template <class Fn, class T> T written(Fn, T readValue) { return readValue; }

private:
  bool next(int code)
  {
    if (m_status != eOk) return false;
    if (m_filer->atEndOfObjectData() || m_filer->nextCode() != code) {
      // The group that does not fit is pushed back, so whoever reads on from the filer gets it
      // again.
      if (!m_filer->atEndOfObjectData()) m_filer->pushBack();
      m_status = eBadDxfSequence;
      return false;
    }
    return true;
  }
  OdDbDxfFiler* m_filer;
  OdResult m_status = eOk;
};

// An elliptical arc's parameter as the angle of its point (ratio: minor to major radius), and
// back; 0 and a full turn stay as they are.
double angleOfParameter(double t, double ratio)
{
  // Values within 1e-10 of 0 or a full turn are returned exactly, so a whole ellipse keeps its
  // range from 0 to 2 pi; atan2 alone would turn both ends into about 0.
  if (std::fabs(t) <= 1e-10) return 0.0;
  if (std::fabs(t - kEdgeTwoPi) <= 1e-10) return kEdgeTwoPi;
  double a = std::atan2(ratio * std::sin(t), std::cos(t));
  // atan2 answers between -pi and pi, so the result is moved by full turns to within half a turn
  // of t. For ratio 1 and t = 3.927 it gives -2.356, which becomes 3.927 again. Without this an
  // arc's end could fall before its start.
  a = odGeLowerByTurns(odGeRaiseByTurns(a, t - kPi), t + kPi);
  return a;
}

double parameterOfAngle(double a, double ratio)
{
  if (std::fabs(a) <= 1e-10) return 0.0;
  if (std::fabs(a - kEdgeTwoPi) <= 1e-10) return kEdgeTwoPi;
  // The ratio moves to the cosine to undo angleOfParameter: with ratio 0.5 the parameter 0.7854 is
  // filed as the angle 0.4636, and this turns 0.4636 back into 0.7854.
  double t = std::atan2(std::sin(a), ratio * std::cos(a));
  t = odGeLowerByTurns(odGeRaiseByTurns(t, a - kPi), a + kPi);
  return t;
}

// One edge's groups after its code (72).
template <class Io, class V>
void fileEdgeDxf(Io& io, V& e)
{
  switch (e.kind) {
    case 1:
      io.point2d(10, e.point);
      io.point2d(11, e.endPoint);
      break;
    case 2: {
      io.point2d(10, e.point);
      io.real(40, e.radius);
      io.angle(50, e.start);
      io.angle(51, e.end);
      // The group holds a 16-bit number and memory a bool, so the flag goes through a local. When
      // reading, any value other than 0 means counterclockwise.
      OdInt16 ccw = e.counterClockwise ? 1 : 0;
      io.int16(73, ccw);
      io.onRead(e, [&](auto& self) { self.counterClockwise = ccw != 0; });
      break;
    }
    case 3: {
      io.point2d(10, e.point);
      io.vector2d(11, e.majorAxis);
      io.real(40, e.radius);
      // The file holds the angles of the end points, memory the parameters.
      double start = io.written([&] { return angleOfParameter(e.start, e.radius); }, 0.0);
      double end = io.written([&] { return angleOfParameter(e.end, e.radius); }, 0.0);
      io.angle(50, start);
      io.angle(51, end);
      OdInt16 ccw = e.counterClockwise ? 1 : 0;
      io.int16(73, ccw);
      // The conversion waits until here because it needs the ratio, which group 40 has brought in
      // by now.
      io.onRead(e, [&](auto& self) {
        self.start = parameterOfAngle(start, self.radius);
        self.end = parameterOfAngle(end, self.radius);
        self.counterClockwise = ccw != 0;
      });
      break;
    }
    case 4: {
      io.int32(94, e.degree);
      OdInt16 rational = e.rational ? 1 : 0, periodic = e.periodic ? 1 : 0;
      io.int16(73, rational);
      io.int16(74, periodic);
      OdUInt32 knots = e.knots.size(), points = e.controlPoints.size();
      if (!io.count(95, knots) || !io.count(96, points)) return;
      // The flags must be stored before the loops, since e.rational decides below whether a weight
      // follows each control point.
      io.onRead(e, [&](auto& self) {
        self.rational = rational != 0;
        self.periodic = periodic != 0;
      });
      for (OdUInt32 i = 0; i < knots && io.ok(); ++i) {
        double k = io.written([&] { return e.knots[i]; }, 0.0);
        io.real(40, k);
        // The list grows by one for each group read and is never sized from the count. A group
        // that fails still appends its default, but the caller then drops the whole edge.
        io.onRead(e, [&](auto& self) { self.knots.push_back(k); });
      }
      for (OdUInt32 i = 0; i < points && io.ok(); ++i) {
        OdGePoint2d p = io.written([&] { return e.controlPoints[i]; }, OdGePoint2d());
        io.point2d(10, p);
        io.onRead(e, [&](auto& self) { self.controlPoints.push_back(p); });
        if (!e.rational) continue;
        // A control point without a weight of its own is written with 1.0, the weight that changes
        // nothing.
        double w = io.written([&] { return i < e.weights.size() ? e.weights[i] : 1.0; }, 1.0);
        io.real(42, w);
        io.onRead(e, [&](auto& self) { self.weights.push_back(w); });
      }
      // Group 97 also opens the list of boundary ids after the edges. Up to this version an edge
      // has no fit count, so asking for one would take the count of the ids for it.
      if (io.version() <= kDbRelease2007) return;
      OdUInt32 fit = e.fitPoints.size();
      // A count of zero is still written, but no tangents follow it, as in the DWG form.
      if (!io.count(97, fit) || fit == 0) return;
      for (OdUInt32 i = 0; i < fit && io.ok(); ++i) {
        OdGePoint2d p = io.written([&] { return e.fitPoints[i]; }, OdGePoint2d());
        io.point2d(11, p);
        io.onRead(e, [&](auto& self) { self.fitPoints.push_back(p); });
      }
      io.vector2d(12, e.startTangent);
      io.vector2d(13, e.endTangent);
      break;
    }
    default: break;
  }
}

template <class Io, class V>
void filePolylineDxf(Io& io, V& p)
{
  OdInt16 bulges = p.hasBulges ? 1 : 0, closed = p.closed ? 1 : 0;
  io.int16(72, bulges);
  io.int16(73, closed);
  // The two flags are read differently: bulges need the value 1 exactly, while any value other
  // than 0 closes the polyline.
  io.onRead(p, [&](auto& self) {
    self.hasBulges = bulges == 1;
    self.closed = closed != 0;
  });
  OdUInt32 n = p.vertices.size();
  if (!io.count(93, n)) return;
  for (OdUInt32 i = 0; i < n && io.ok(); ++i) {
    OdGePoint2d v = io.written([&] { return p.vertices[i]; }, OdGePoint2d());
    io.point2d(10, v);
    io.onRead(p, [&](auto& self) { self.vertices.push_back(v); });
    if (!p.hasBulges) continue;
    // A vertex without a bulge of its own is written with 0.0, a straight piece, so that each
    // vertex has its group 42 once the flag is set.
    double b = io.written([&] { return i < p.bulges.size() ? p.bulges[i] : 0.0; }, 0.0);
    io.real(42, b);
    io.onRead(p, [&](auto& self) { self.bulges.push_back(b); });
  }
}

template <class Io, class Ids>
void fileIdsDxf(Io& io, Ids& ids)
{
  // Ids are appended, so a reader must come with an empty list. Null ids are written too, and the
  // count matches the groups that follow.
  OdUInt32 n = ids.size();
  if (!io.count(97, n)) return;
  for (OdUInt32 i = 0; i < n && io.ok(); ++i) {
    OdDbObjectId id = io.written([&] { return ids[i]; }, OdDbObjectId());
    io.id(330, id);
    io.onRead(ids, [&](auto& self) { self.push_back(id); });
  }
}
}  // namespace

void odDbWriteHatchLoopDxf(OdDbDxfFiler* filer, const OdDbHatchImpl::Loop& loop)
{
  // The type word is written only here; the geometry function leaves it out. On the way back the
  // caller passes it to odDbReadHatchLoopDxf as an argument.
  filer->writeInt32(92, loop.m_loopType);
  odDbWriteHatchLoopGeometryDxf(filer, loop);
  DxfLoopWriter io(filer);
  fileIdsDxf(io, loop.m_boundaryObjectIds);
}

void odDbWriteHatchLoopGeometryDxf(OdDbDxfFiler* filer, const OdDbHatchImpl::Loop& loop)
{
  DxfLoopWriter io(filer);
  if (loop.isPolyline()) {
    const OdDbHatchPolylineValues p = loop.polyline() ? odDbHatchPolylineValuesOf(*loop.polyline()) : OdDbHatchPolylineValues();
    filePolylineDxf(io, p);
  } else {
    OdUInt32 n = loop.edges().size();
    io.count(93, n);
    for (unsigned i = 0; i < n; ++i) {
      // The values come through odDbHatchEdgeValuesAt and not straight from the curve, as
      // otherwise the fit data that a spline was read with would be lost.
      const OdDbHatchEdgeValues e = odDbHatchEdgeValuesAt(loop, i);
      io.int16(72, e.kind);
      fileEdgeDxf(io, e);
    }
  }
}

OdResult odDbReadHatchLoopDxf(OdDbDxfFiler* filer, OdInt32 loopType, OdDbHatchImpl::Loop& loop)
{
  loop.m_boundaryObjectIds.clear();
  // The type has to be in place before the geometry is read, because the groups that follow a
  // polyline type differ from those of an edge loop.
  loop.m_loopType = loopType;
  const OdResult geometry = odDbReadHatchLoopGeometryDxf(filer, loop);
  if (geometry != eOk) return geometry;
  // A new reader starts with a clean status but goes on where the filer stands, right after the
  // geometry's last group.
  DxfLoopReader io(filer);
  fileIdsDxf(io, loop.m_boundaryObjectIds);
  return io.status();
}

OdResult odDbReadHatchLoopGeometryDxf(OdDbDxfFiler* filer, OdDbHatchImpl::Loop& loop)
{
  DxfLoopReader io(filer);
  loop.clearGeometry();
  OdResult result = eOk;
  if (loop.isPolyline()) {
    OdDbHatchPolylineValues p;
    filePolylineDxf(io, p);
    // Nothing is set after a failed read, so a polyline loop ends up empty and not half filled.
    if (!io.ok()) return io.status();
    loop.setPolyline(odDbHatchPolyline(p));
  } else {
    OdUInt32 n = 0;
    if (!io.count(93, n)) return io.status();
    EdgeList edges;
    for (OdUInt32 i = 0; i < n && io.ok(); ++i) {
      OdDbHatchEdgeValues e;
      io.int16(72, e.kind);
      if (!io.ok()) break;
      if (e.kind < 1 || e.kind > 4) {
        // Nothing tells how many groups such an edge has: its slot goes and the read stops.
        result = eInvalidGroupCode;
        break;
      }
      fileEdgeDxf(io, e);
      // An edge cut short is thrown away, while those before it are still handed to the loop
      // below, even though the call reports the error.
      if (!io.ok()) break;
      edges.add(e);
    }
    edges.giveTo(loop);
    // The reader itself has no error when an edge code was unknown, so that result has to be
    // returned ahead of its status.
    if (result != eOk) return result;
  }
  return io.status();
}
