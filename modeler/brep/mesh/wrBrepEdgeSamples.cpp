// wrBrepEdgeSamples: every edge sampled once for the whole B-rep and mapped into each of its
// faces' parameter planes.
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdgeLoopTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoopVertexTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

namespace
{
const double kInf = std::numeric_limits<double>::infinity();
const double kSampleFullTurn = 6.283185307179586;
// How close to a seam the crossing search places a crossing, in the surface's parameter.
const double kSeamSearchTolerance = 1e-6;
// The furthest sample position the walk over one face's samples may reach.
const OdUInt32 kMostSamples = 100000;
// Steps of the walk over one face's samples, advances and insertions together: a pair that
// keeps being replaced by new pairs ends the pass instead of running on.
const OdUInt32 kMostWalkSteps = 8 * kMostSamples;

bool unresolved(const OdGePoint2d& uv) { return uv.x == kInf; }
bool failedInversion(const OdGePoint2d& uv) { return uv.x == -kInf; }
double coord(const OdGePoint2d& uv, int d) { return d == 0 ? uv.x : uv.y; }
void setCoord(OdGePoint2d& uv, int d, double value) { (d == 0 ? uv.x : uv.y) = value; }
bool withinTol(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

OdGePoint2d boundaryParamOf(const wrEdgeFaceUse& use, double t, const OdGePoint3d& point)
{
  return use.faceEntry->surface->boundaryParam(use.pcurve.get(), t - use.shift, point);
}
}  // namespace

// What the walk over one face use's samples works with.
struct wrBrepEdgeSamples::Walk
{
  wrEdgeSamples3d& record;
  wrEdgeFaceUse& use;
  wrSurface& surface;
  const OdGeCurve3d& curve;
  double t0;  // start of the edge's parameter range
  double stepU, stepV;  // shrunk largest steps
  wrSurfaceParamInfo info;
  bool sphere, nurbs;

  double low(int d) const { return d == 0 ? info.lowU : info.lowV; }
  double high(int d) const { return d == 0 ? info.highU : info.highV; }
  double length(int d) const { return d == 0 ? info.lengthU : info.lengthV; }
  bool atUPole(const OdGePoint2d& uv, double tol) const
  {
    return (info.poleLowU && withinTol(uv.x, info.lowU, tol)) ||
           (info.poleHighU && withinTol(uv.x, info.highU, tol));
  }
  bool atVPole(const OdGePoint2d& uv, double tol) const
  {
    return (info.poleLowV && withinTol(uv.y, info.lowV, tol)) ||
           (info.poleHighV && withinTol(uv.y, info.highV, tol));
  }
  // Moves a coordinate within 1e-6 of a pole side onto it.
  void snap(OdGePoint2d& uv) const
  {
    if (!info.anyPole) return;
    if (info.poleLowU && withinTol(uv.x, info.lowU, 1e-6))
      uv.x = info.lowU;
    else if (info.poleHighU && withinTol(uv.x, info.highU, 1e-6))
      uv.x = info.highU;
    if (info.poleLowV && withinTol(uv.y, info.lowV, 1e-6))
      uv.y = info.lowV;
    else if (info.poleHighV && withinTol(uv.y, info.highV, 1e-6))
      uv.y = info.highV;
  }
  OdUInt32 count() const { return record.params.length(); }
  OdGePoint3d point(OdUInt32 k, const OdGePoint3dArray& vertices) const
  {
    return vertices[OdUInt32(record.vertexIndices[k])];
  }
};

wrBrepEdgeSamples::wrBrepEdgeSamples(OdGePoint3dArray& vertices) : m_vertices(vertices) {}

OdInt32 wrBrepEdgeSamples::addVertex(const OdGePoint3d& point)
{
  m_vertices.append(point);
  return OdInt32(m_vertices.length() - 1);
}

wrFaceEntry* wrBrepEdgeSamples::entryOf(const OdBrLoop& loop) const
{
  OdUInt32 index = 0;
  if (!m_faces || !m_faces->findFace(loop.getFace(), index)) return nullptr;
  wrFaceEntry& entry = m_faces->at(index);
  return entry.surface ? &entry : nullptr;
}

bool wrBrepEdgeSamples::findEdge(const OdBrEdge& edge, OdUInt32& index) const
{
  if (edge.isNull()) return false;
  const auto found = m_edgeIndex.find(edge.modelEntity());
  if (found == m_edgeIndex.end() || !m_edges[found->second].edge.isEqualTo(&edge)) return false;
  index = found->second;
  return true;
}

const wrVertexLoopSamples* wrBrepEdgeSamples::findVertexLoop(const OdBrLoop& loop) const
{
  if (loop.isNull()) return nullptr;
  const auto found = m_vertexLoopIndex.find(loop.modelEntity());
  if (found == m_vertexLoopIndex.end() || !m_vertexLoops[found->second].loop.isEqualTo(&loop)) return nullptr;
  return &m_vertexLoops[found->second];
}

bool wrBrepEdgeSamples::collect(const OdBrBrep& brep, wrFaceTable& faces, const wrRenderParams& params,
                                const wrIsolineSettings* settings)
{
  m_faces = &faces;
  OdBrBrepFaceTraverser faceWalk;
  if (faceWalk.setBrep(brep) != odbrOK) return true;
  for (; !faceWalk.done(); faceWalk.next()) {
    OdBrFaceLoopTraverser loops;
    if (loops.setFace(faceWalk.getFace()) != odbrOK) continue;
    for (; !loops.done(); loops.next()) {
      const OdBrLoop loop = loops.getLoop();
      OdBrLoopEdgeTraverser loopEdges;
      const int status = loopEdges.setLoop(loop);
      if (status == odbrDegenerateTopology)
        addVertexLoop(loop, settings);
      else if (status == odbrOK && !processLoopEdges(loopEdges, params, settings))
        return false;
    }
  }
  return true;
}

void wrBrepEdgeSamples::addVertexLoop(const OdBrLoop& loop, const wrIsolineSettings* settings)
{
  wrFaceEntry* entry = entryOf(loop);
  if (!entry) return;
  OdBrLoopVertexTraverser vertexWalk;
  if (vertexWalk.setLoop(loop) != odbrOK) return;
  OdGePoint3d point;
  if (!vertexWalk.getVertex().getPoint(point)) return;
  wrVertexLoopUse use;
  use.faceEntry = entry;
  use.loop = loop;
  entry->surface->addVertexLoop(point, &use.contour, settings);
  wrVertexLoopSamples record;
  record.loop = loop;
  const OdInt32 index = addVertex(point);
  record.vertexIndices.resize(use.contour.length(), index);
  record.uses.push_back(std::move(use));
  m_vertexLoopIndex.emplace(loop.modelEntity(), OdUInt32(m_vertexLoops.size()));
  m_vertexLoops.push_back(std::move(record));
}

bool wrBrepEdgeSamples::allFacesUnlimited(const OdBrEdge& edge, const wrIsolineSettings* settings) const
{
  OdBrEdgeLoopTraverser loops;
  if (loops.setEdge(edge) != odbrOK) return true;
  for (; !loops.done(); loops.next()) {
    const wrFaceEntry* entry = entryOf(loops.getLoop());
    if (!entry) continue;
    if (std::fabs(entry->surface->maxStepU(false, settings)) > 1e-10 ||
        std::fabs(entry->surface->maxStepV(false, settings)) > 1e-10)
      return false;
  }
  return true;
}

void wrBrepEdgeSamples::shareEndVertices(const OdBrEdge& edge, wrEdgeSamples3d& record)
{
  const OdUInt32 n = record.vertexIndices.length();
  if (n < 2) return;
  OdBrVertex ends[2];
  bool has[2] = {edge.getVertex1(ends[0]), edge.getVertex2(ends[1])};
  for (int e = 0; e < 2; ++e) {
    OdGePoint3d at;
    if (!has[e] || !ends[e].getPoint(at)) continue;
    const double tolerance = 1e-9 * (1.0 + std::fabs(at.x) + std::fabs(at.y) + std::fabs(at.z));
    for (OdUInt32 k : {OdUInt32(0), n - 1}) {
      const OdInt32 sample = record.vertexIndices[k];
      if (sample < 0 || OdUInt32(sample) >= m_vertices.length() || m_vertices[OdUInt32(sample)].distanceTo(at) > tolerance)
        continue;
      const auto entry = m_vertexEntries.try_emplace(std::make_tuple(at.x, at.y, at.z), sample);
      record.vertexIndices[k] = entry.first->second;
    }
  }
}

void wrBrepEdgeSamples::sampleEdge3d(const wrRenderParams& params, const OdBrEdge& edge, const OdGeCurve3d& curve,
                                     wrEdgeSamples3d& record, double t0, double t1,
                                     const wrIsolineSettings* settings)
{
  auto add = [&](double t, const OdGePoint3d& point) {
    record.params.append(t);
    record.vertexIndices.append(addVertex(point));
  };
  if (curve.type() == OdGe::kLineSeg3d) {
    add(t0, curve.evalPoint(t0));
    add(t1, curve.evalPoint(t1));
    return;
  }
  OdUInt32 n = 6;
  if (allFacesUnlimited(edge, settings)) {
    const int grid = params.gridOption;
    if (grid == 0) {
      OdGePoint3dArray points;
      OdGeDoubleArray at;
      curve.getSamplePoints(t0, t1, 0.0, points, &at);
      for (OdUInt32 i = 0; i < points.length() && i < at.length(); ++i) add(at[i], points[i]);
      return;
    }
    // A grid option beyond the walk's reach would only make the walk fail.
    n = std::min(OdUInt32(std::max(grid, 6)), kMostSamples);
  }
  const double step = (t1 - t0) / double(n - 1);
  add(t0, curve.evalPoint(t0));
  for (OdUInt32 i = 1; i + 1 < n; ++i) {
    const double t = t0 + step * double(i);
    if (!(t < t1)) break;
    add(t, curve.evalPoint(t));
  }
  add(t1, curve.evalPoint(t1));
}

void wrBrepEdgeSamples::removeSample(wrEdgeSamples3d& record, OdUInt32 k)
{
  record.vertexIndices.removeAt(k);
  record.params.removeAt(k);
  for (wrEdgeFaceUse& use : record.uses) use.uv.removeAt(k);
}

void wrBrepEdgeSamples::insertSample(wrEdgeSamples3d& record, OdInt32 vertexIndex, OdUInt32 k, double t,
                                     const OdGePoint2d& uv, const OdGePoint3d& point, const wrSurface* surface)
{
  record.params.insertAt(k, t);
  record.vertexIndices.insertAt(k, vertexIndex);
  for (wrEdgeFaceUse& use : record.uses)
    use.uv.insertAt(k, use.faceEntry->surface == surface ? uv : boundaryParamOf(use, t, point));
}

bool wrBrepEdgeSamples::resolveSample(Walk& walk, OdUInt32 k, OdUInt32& count)
{
  wrEdgeSamples3d& record = walk.record;
  OdGePoint2d& uv = walk.use.uv[k];
  uv = boundaryParamOf(walk.use, record.params[k], walk.point(k, m_vertices));
  if (failedInversion(uv)) {
    removeSample(record, k);
    return true;
  }
  const wrSurfaceParamInfo& info = walk.info;
  const bool corner = info.closedU && info.closedV &&
                      (withinTol(uv.x, info.lowU, 1e-9) || withinTol(uv.x, info.highU, 1e-9)) &&
                      (withinTol(uv.y, info.lowV, 1e-9) || withinTol(uv.y, info.highV, 1e-9));
  if (!corner) return false;
  // A sample on the corner of a surface closed both ways could continue on any side of it:
  // a sample a little before and one a little after tell where the edge runs.
  auto stepTowards = [&](double from, double to, OdGePoint2d& found, OdGePoint3d& point, double& t) {
    const double tenth = (to - from) / 10.0;
    for (int i = 1; i < 10; ++i) {
      t = from + tenth * double(i);
      point = walk.curve.evalPoint(t);
      found = boundaryParamOf(walk.use, t, point);
      if (!failedInversion(found)) return true;
    }
    return false;
  };
  OdGePoint2d found;
  OdGePoint3d point;
  double t = 0.0;
  if (k > 0 && record.params[k] > record.params[k - 1] &&
      stepTowards(record.params[k], record.params[k - 1], found, point, t)) {
    insertSample(record, addVertex(point), k, t, found, point, &walk.surface);
    ++k;
    ++count;
  }
  if (k + 1 >= walk.count()) return false;
  if (!(record.params[k + 1] > record.params[k]) ||
      !stepTowards(record.params[k], record.params[k + 1], found, point, t))
    return false;
  insertSample(record, addVertex(point), k + 1, t, found, point, &walk.surface);
  ++count;
  return true;
}

bool wrBrepEdgeSamples::crossSeam(Walk& walk, OdUInt32 f, int d, bool& inserted)
{
  inserted = false;
  wrEdgeSamples3d& record = walk.record;
  OdGePoint2d a = walk.use.uv[f], b = walk.use.uv[f + 1];
  const bool secondAbove = coord(b, d) > coord(a, d);
  if (secondAbove)
    setCoord(b, d, coord(b, d) - walk.length(d));
  else
    setCoord(a, d, coord(a, d) - walk.length(d));
  bool e1 = withinTol(coord(a, d), walk.low(d), 1e-9), e2 = withinTol(coord(b, d), walk.low(d), 1e-9);
  if (e1 && e2) return true;
  if (!e1 && !e2 && walk.sphere) {
    e1 = withinTol(a.x, walk.info.lowU, 1e-10) || withinTol(a.x, walk.info.highU, 1e-10);
    e2 = withinTol(b.x, walk.info.lowU, 1e-10) || withinTol(b.x, walk.info.highU, 1e-10);
    if (e1 && e2) return true;
  }
  const double firstSide = secondAbove ? walk.low(d) : walk.high(d);
  const double secondSide = secondAbove ? walk.high(d) : walk.low(d);
  if (!e1 && !e2) {
    // An end that lies on the seam within what the crossing search can tell (an inversion
    // near the seam may be a few 1e-8 off) is the crossing itself: searching would put a
    // crossing point of its own next to it, which only one side of the seam keeps.
    e1 = withinTol(coord(a, d), walk.low(d), kSeamSearchTolerance);
    e2 = withinTol(coord(b, d), walk.low(d), kSeamSearchTolerance);
    if (e1) setCoord(walk.use.uv[f], d, firstSide);
    if (e2) setCoord(walk.use.uv[f + 1], d, secondSide);
    if (e1 && e2) return true;
  }
  const OdGePoint3d pointF = walk.point(f, m_vertices), pointG = walk.point(f + 1, m_vertices);
  const OdUInt32 self = OdUInt32(&walk.use - record.uses.data());
  // The (u,v) of another use for a sample inserted at f + 1 with point and parameter t.
  auto otherUv = [&](wrEdgeFaceUse& use, const OdGePoint3d& point, double t) {
    if (point.isEqualTo(pointF)) return use.uv[f];
    if (pointG.isEqualTo(point)) return use.uv[f + 1];
    return boundaryParamOf(use, t, point);
  };
  if (e1 != e2) {
    // One end lies on the seam: a copy of it on the other side of the seam. The copy keeps
    // the end's vertex: evaluated again it could miss the point the end shares with the
    // neighbouring edges (a model vertex) in the last bits, and the two sides of the seam
    // would not meet.
    const OdUInt32 from = e1 ? f : f + 1;
    const double t = record.params[from];
    const OdInt32 vertex = record.vertexIndices[from];
    const OdGePoint3d point = walk.point(from, m_vertices);
    OdGePoint2d uv = walk.use.uv[from];
    setCoord(uv, d, e1 ? secondSide : firstSide);
    std::vector<OdGePoint2d> others(record.uses.size());
    for (std::size_t u = 0; u < record.uses.size(); ++u)
      if (u != self) others[u] = otherUv(record.uses[u], point, t);
    record.params.insertAt(f + 1, t);
    record.vertexIndices.insertAt(f + 1, vertex);
    for (std::size_t u = 0; u < record.uses.size(); ++u) record.uses[u].uv.insertAt(f + 1, u == self ? uv : others[u]);
    inserted = true;
    return true;
  }
  // Both ends off the seam: the crossing, as two samples of one vertex on the two sides.
  const OdGeInterval range(walk.low(d), walk.high(d));
  OdGePoint2d crossing;
  OdGePoint3d point;
  double t = 0.0;
  if (!findSeamParameter(d, record.params[f], record.params[f + 1], walk.curve, walk.use.pcurve.get(),
                         walk.use.shift, walk.surface, range, !secondAbove, crossing, t, point))
    return true;
  if (walk.curve.type() == OdGe::kEllipArc3d) {
    if (withinTol(t, walk.t0, 1e-10))
      t = walk.t0;
    else
      while (t < walk.t0) t += kSampleFullTurn;
  }
  std::vector<OdGePoint2d> others(record.uses.size());
  for (std::size_t u = 0; u < record.uses.size(); ++u)
    if (u != self) others[u] = otherUv(record.uses[u], point, t);
  const OdInt32 vertex = addVertex(point);
  OdGePoint2d first = crossing, second = crossing;
  setCoord(first, d, firstSide);
  setCoord(second, d, secondSide);
  record.params.insertAt(f + 1, t);
  record.params.insertAt(f + 2, t);
  record.vertexIndices.insertAt(f + 1, vertex);
  record.vertexIndices.insertAt(f + 2, vertex);
  for (std::size_t u = 0; u < record.uses.size(); ++u) {
    OdGePoint2dArray& uv = record.uses[u].uv;
    uv.insertAt(f + 1, u == self ? first : others[u]);
    uv.insertAt(f + 2, u == self ? second : others[u]);
  }
  inserted = true;
  return true;
}

bool wrBrepEdgeSamples::walkUse(Walk& walk)
{
  wrEdgeSamples3d& record = walk.record;
  OdGePoint2dArray& uv = walk.use.uv;
  while (walk.count() > 0 && unresolved(uv[0])) {
    OdUInt32 ignored = 0;
    resolveSample(walk, 0, ignored);
  }
  if (walk.count() > 0) walk.snap(uv[0]);

  const wrSurfaceParamInfo& info = walk.info;
  const double jumpU = walk.surface.seamJumpU(), jumpV = walk.surface.seamJumpV();
  OdUInt32 f = 0, steps = 0;
  while (f + 1 < walk.count()) {
    if (f > kMostSamples || ++steps > kMostWalkSteps) return false;
    bool resolvedNow = false;
    if (unresolved(uv[f + 1])) {
      // Samples added around an ambiguous corner sample leave the walk where it is: the pair
      // from sample f to the first of them is tested like any other (skipping it would leave
      // most of a span unrefined on this face while its neighbour refines its own side).
      OdUInt32 added = 0;
      const bool again = resolveSample(walk, f + 1, added);
      if (again) continue;
      resolvedNow = added == 0;
      if (f + 1 >= walk.count()) break;
    }
    OdGePoint2d& a = uv[f];
    OdGePoint2d& b = uv[f + 1];
    if (resolvedNow && info.anyPole) {
      // A sample at a pole takes the other coordinate of its neighbour: the pole is one point
      // whatever that coordinate is, and the boundary runs straight into it.
      if (walk.atUPole(a, 1e-6)) a.y = b.y;
      if (walk.atVPole(a, 1e-6)) a.x = b.x;
      walk.snap(b);
    }
    const double du = std::fabs(a.x - b.x), dv = std::fabs(a.y - b.y);
    const int d = du > jumpU ? 0 : dv > jumpV ? 1 : -1;
    if (d >= 0) {
      // A jump along a pole side of the other direction is no seam crossing.
      bool alongPole = false;
      if (d == 0 && !(dv > jumpV))
        alongPole =
            (info.poleLowV && (withinTol(a.y, info.lowV, 1e-9) || withinTol(b.y, info.lowV, 1e-9))) ||
            (info.poleHighV && (withinTol(a.y, info.highV, 1e-9) || withinTol(b.y, info.highV, 1e-9)));
      else if (d == 1)
        alongPole =
            (info.poleLowU && (withinTol(a.x, info.lowU, 1e-9) || withinTol(b.x, info.lowU, 1e-9))) ||
            (info.poleHighU && (withinTol(a.x, info.highU, 1e-9) || withinTol(b.x, info.highU, 1e-9)));
      if (!alongPole) {
        bool inserted = false;
        crossSeam(walk, f, d, inserted);
        if (!inserted) ++f;
        continue;
      }
      ++f;
      continue;
    }
    const bool cu = std::fabs(walk.stepU) > 1e-10 && du > walk.stepU;
    const bool cv = std::fabs(walk.stepV) > 1e-10 && dv > walk.stepV;
    if (!cu && !cv) {
      ++f;
      continue;
    }
    if (info.anyPole) {
      // Steps along a pole side (in the pole's own direction) are not subdivided.
      const bool exempt =
          (!cu &&
           ((info.poleLowU && (withinTol(a.x, info.lowU, 1e-6) || withinTol(b.x, info.lowU, 1e-6))) ||
            (info.poleHighU && (withinTol(a.x, info.highU, 1e-6) || withinTol(b.x, info.highU, 1e-6))))) ||
          (!cv &&
           ((info.poleLowV && (withinTol(a.y, info.lowV, 1e-6) || withinTol(b.y, info.lowV, 1e-6))) ||
            (info.poleHighV && (withinTol(a.y, info.highV, 1e-6) || withinTol(b.y, info.highV, 1e-6)))));
      if (exempt) {
        ++f;
        continue;
      }
    }
    const double tf = record.params[f], tg = record.params[f + 1];
    if (std::fabs(tf - tg) > 1e-10) {
      const double m = (tf + tg) / 2.0;
      const OdGePoint3d point = walk.curve.evalPoint(m);
      std::vector<OdGePoint2d> mids(record.uses.size());
      bool inverted = true;
      for (std::size_t u = 0; u < record.uses.size() && inverted; ++u) {
        mids[u] = boundaryParamOf(record.uses[u], m, point);
        inverted = !failedInversion(mids[u]);
      }
      if (!inverted) {
        ++f;
        continue;
      }
      record.params.insertAt(f + 1, m);
      record.vertexIndices.insertAt(f + 1, addVertex(point));
      for (std::size_t u = 0; u < record.uses.size(); ++u) record.uses[u].uv.insertAt(f + 1, mids[u]);
      continue;
    }
    if (!walk.nurbs) return false;
    if (record.uses.size() != 1) {
      ++f;
      continue;
    }
    // Equal parameters, (u,v) apart, on the only face: a degenerate stretch of a NURBS face
    // (its edge runs along a collapsed side), divided evenly in (u,v).
    // A step shrunk below zero (a step under 1.1e-9) gives no count of its own.
    const double k = std::max(0.0, std::floor(std::max(cu ? du / walk.stepU + 0.5 : 0.0, cv ? dv / walk.stepV + 0.5 : 0.0)));
    if (!(k < double(kMostSamples)) || f + OdUInt32(k) + 3 > kMostSamples) return false;
    const OdUInt32 n = OdUInt32(k) + 2;
    const OdGePoint2d from = a, to = b;
    const OdInt32 vertex = record.vertexIndices[f];
    for (OdUInt32 i = 0; i < n; ++i) {
      const double s = double(i) / double(n - 1);
      const OdGePoint2d at(from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s);
      record.params.insertAt(f + 1 + i, tf);
      record.vertexIndices.insertAt(f + 1 + i, vertex);
      uv.insertAt(f + 1 + i, at);
    }
    f += n + 1;
  }
  if (walk.count() == 1 && unresolved(uv[0])) {
    record.params.clear();
    record.vertexIndices.clear();
    for (wrEdgeFaceUse& use : record.uses) use.uv.clear();
  }
  return true;
}

bool wrBrepEdgeSamples::processLoopEdges(OdBrLoopEdgeTraverser& loopEdges, const wrRenderParams& params,
                                         const wrIsolineSettings* settings)
{
  for (; !loopEdges.done(); loopEdges.next()) {
    const OdBrEdge edge = loopEdges.getEdge();
    OdUInt32 known = 0;
    if (edge.isNull() || findEdge(edge, known)) continue;
    std::unique_ptr<OdGeCurve3d> curve(edge.createCurve());
    if (!curve) continue;
    double t0 = 0.0, t1 = 0.0;
    edgeParameterRange(edge, *curve, t0, t1);
    wrEdgeSamples3d record;
    if (!closedCurvePeriod(*curve, record.period)) record.period = 0.0;
    sampleEdge3d(params, edge, *curve, record, t0, t1, settings);
    shareEndVertices(edge, record);

    OdBrEdgeLoopTraverser loops;
    if (loops.setEdge(edge) == odbrOK) {
      record.uses.reserve(2);  // an edge between two faces, the usual case, without a regrowth
      for (; !loops.done() && !record.params.isEmpty(); loops.next()) {
        wrFaceEntry* entry = entryOf(loops.getLoop());
        if (!entry) continue;
        wrSurface& surface = *entry->surface;
        record.uses.emplace_back();
        wrEdgeFaceUse& use = record.uses.back();
        use.faceEntry = entry;
        use.position.setFromEdgeLoopTraverser(loops);
        int status = 0;
        if (entry->pcurvesUsable &&
            edgePcurveUsable(use.position, edge, curve.get(), m_scratchPcurve, surface.geSurface(), status)) {
          use.pcurve.reset(static_cast<OdGeCurve2d*>(m_scratchPcurve.copy()));
          use.shift = shiftAndReport(*use.pcurve, record.period, record.params.first(), record.params.last());
        }
        use.uv.resize(record.params.length(), OdGePoint2d(kInf, kInf));
        Walk walk{record, use, surface, *curve, t0, surface.maxStepU(true, settings), surface.maxStepV(true, settings),
                  wrSurfaceParamInfo(), surface.kind() == OdGe::kSphere, surface.kind() == OdGe::kNurbSurface};
        surface.paramInfo(walk.info);
        if (!walkUse(walk)) return false;
      }
    }
    record.edge = edge;
    m_edgeIndex.emplace(edge.modelEntity(), OdUInt32(m_edges.size()));
    m_edges.push_back(std::move(record));
    if (m_vertices.length() > m_vertexLimit) return false;
  }
  return true;
}
