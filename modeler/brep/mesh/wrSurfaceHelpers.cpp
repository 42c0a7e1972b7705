/*
 * Builds the wrapper object for a face's surface and answers the parameter questions that arise
 * when the face's edges are laid out on it. The wrapper is chosen by the surface's kind, takes
 * over the surface and carries the face's sense, which the triangle rule reads later. The pcurve
 * check walks from the face through its loops to each edge, finds the period of the edge's 3D
 * curve, shifts the end parameters by whole periods into the pcurve's interval and compares points
 * on the surface. It can leave a pcurve turned round, so a caller must go on with the object it
 * passed in. Results travel through arguments and return values; the functions share no other
 * state.
 */
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrException.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrNurbSurface.h"
#include "runtime/OdError.h"

namespace {

// The geometry classes carry their kind in type(); the object is of the class that names.
template <class W, class T>
wrSurface* wrap(OdGeSurface* surface)
{
  // A failed allocation gives null without running the constructor, so the surface still belongs
  // to the caller then.
  return new (std::nothrow) W(static_cast<T*>(surface));
}

bool outwardNormals(const OdGeSurface& s)
{
  // Each cast relies on type() naming the object's class, so a case and its cast must be changed
  // together. Kinds without a case, kCone among them, count as outward.
  switch (s.type()) {
    case OdGe::kSphere:
      return static_cast<const OdGeSphere&>(s).isOuterNormal();
    case OdGe::kCylinder:
      return static_cast<const OdGeCylinder&>(s).isOuterNormal();
    case OdGe::kTorus:
      return static_cast<const OdGeTorus&>(s).isOuterNormal();
    case OdGe::kEllipCone:
      return static_cast<const OdGeEllipCone&>(s).isOuterNormal();
    case OdGe::kEllipCylinder:
      return static_cast<const OdGeEllipCylinder&>(s).isOuterNormal();
    default:
      return true;
  }
}

// Moves t by whole periods (both ends of a range with it) a bounded number of times.
void addPeriods(double& a, double& b, double period, double count)
{
  a += count * period;
  b += count * period;
}

// The number of whole periods to add to x so that it is no longer below bound (far values at
// once, so that huge parameters do not loop).
double periodsUp(double x, double bound, double period) { return std::ceil((bound - x) / period); }

}  // namespace

// The wrapper of the surface's kind; null when allocation fails.
static wrSurface* wrapByKind(OdGeSurface* surface)
{
  // A kind without a case still gets a wrapper, wrUnkSurface, so null from here means a failed
  // allocation and nothing else.
  switch (surface->type()) {
    case OdGe::kPlane:
      return wrap<wrPlane, OdGePlane>(surface);
    case OdGe::kSphere:
      return wrap<wrSphere, OdGeSphere>(surface);
    case OdGe::kCylinder:
      return wrap<wrCylinder, OdGeCylinder>(surface);
    case OdGe::kTorus:
      return wrap<wrTorus, OdGeTorus>(surface);
    case OdGe::kCone:
      return wrap<wrCone, OdGeCone>(surface);
    case OdGe::kNurbSurface:
      return wrap<wrNurbSurface, OdGeNurbSurface>(surface);
    case OdGe::kEllipCone:
      return wrap<wrEllipCone, OdGeEllipCone>(surface);
    case OdGe::kEllipCylinder:
      return wrap<wrEllipCylinder, OdGeEllipCylinder>(surface);
    default:
      return new (std::nothrow) wrUnkSurface(surface);
  }
}

wrSurface* createSurfaceWrapper(OdGeSurface* surface)
{
  if (!surface) return nullptr;
  wrSurface* wrapper = nullptr;
  try {
    wrapper = wrapByKind(surface);
  } catch (const OdError&) {
    // A surface the geometry library cannot answer for (an empty spline, say) gets no
    // wrapper; the wrapper's base took the surface before that and has deleted it.
    return nullptr;
  }
  // Null here means that no constructor ran and nobody has taken the surface, so it is freed here.
  // In the catch branch it is already gone, and deleting it there would free it twice.
  if (!wrapper) delete surface;
  return wrapper;
}

wrSurface* createSurfaceWrapper(const OdBrFace& face)
{
  wrSurface* wrapper = createSurfaceWrapper(face.createSurface());
  // The field takes the same-sense answer unchanged: true means that face and surface agree,
  // whatever the name suggests. mustReverseTriangles is written for that meaning, so the two must
  // change together.
  if (wrapper) wrapper->reversed = face.isSameSenseAsSurface();
  return wrapper;
}

bool mustReverseTriangles(const wrSurface& wrapper)
{
  const bool f = wrapper.reversed;
  const OdGeSurface& s = *wrapper.geSurface();
  // For the kinds that can point inwards, the face's flag is compared with the surface's own
  // normal side. A sphere with outer normals and the flag true gives true != true, so nothing is
  // turned; with inner normals the same flag gives true. The default branch equals the outward
  // case of that rule, NURBS surfaces use the flag the other way round, and planes ignore it.
  switch (s.type()) {
    case OdGe::kPlane:
      return false;
    case OdGe::kNurbSurface:
      return f;
    case OdGe::kSphere:
    case OdGe::kCylinder:
    case OdGe::kTorus:
    case OdGe::kEllipCone:
    case OdGe::kEllipCylinder:
      return f != outwardNormals(s);
    default:
      return !f;
  }
}

OdGePoint3d& evalSurfacePoint(OdGePoint3d& out, const OdGeSurface& surface, const OdGePoint2d& uv)
{
  out = surface.evalPoint(uv);
  return out;
}

bool isInsideEnvelope(const OdGeSurface& surface, const OdGePoint2d& uv)
{
  OdGeInterval iu, iv;
  surface.getEnvelope(iu, iv);
  auto inside = [](const OdGeInterval& i, double x) {
    return (!i.isBoundedBelow() || x >= i.lowerBound() - 1e-8) &&
           (!i.isBoundedAbove() || x <= i.upperBound() + 1e-8);
  };
  // A closed direction is not tested, because a coordinate outside its envelope is the same place
  // a whole number of periods away. In an open direction an unbounded end accepts every value on
  // its side.
  if (!surface.isClosedInU() && !inside(iu, uv.x)) return false;
  if (!surface.isClosedInV() && !inside(iv, uv.y)) return false;
  return true;
}

bool closedCurvePeriod(const OdGeCurve3d& curve, double& period)
{
  const OdGeTolerance loose{1e-4, 1e-4};
  switch (curve.type()) {
    // An arc bounded to part of its ellipse is reported as closed too, since its parameters repeat
    // every 2 pi either way.
    case OdGe::kEllipArc3d:
      period = kWrTwoPi;
      return true;
    case OdGe::kNurbCurve3d: {
      // The closed test over the whole knot range, whatever the curve is bounded to.
      std::unique_ptr<OdGeNurbCurve3d> whole(static_cast<OdGeNurbCurve3d*>(curve.copy()));
      const OdGeKnotVector& knots = whole->knots();
      if (knots.isEmpty()) return false;
      const double first = knots.startParam(), last = knots.endParam();
      // Only the copy is widened, so the caller's curve keeps its bounds. The period is already
      // written when the closed test fails, so callers must go by the returned value before they
      // use it.
      whole->setInterval(OdGeInterval(first, last, 1e-12));
      period = last - first;
      return whole->isClosed(loose);
    }
    default: {
      // An open curve of these kinds leaves period as it was, which is why callers start it at 0.
      if (!curve.isClosed(loose)) return false;
      OdGeInterval i;
      curve.getInterval(i);
      period = i.length();
      return true;
    }
  }
}

void shiftRangeIntoCurve(const OdGeCurve2d& curve, double period, double& t0, double& t1)
{
  // With a period near zero the divisions below would blow up and the loops would not end. Callers
  // rely on this exit too: they pass 0 for an open curve and get the pair back unchanged.
  if (std::fabs(period) <= 1e-10 || !std::isfinite(t0) || !std::isfinite(t1)) return;
  OdGeInterval range;
  curve.getInterval(range);
  const double lo = range.lowerBound(), hi = range.upperBound();
  // Both ends move together, so t1 - t0 is kept. With lo = 0 and p = 6.283, t0 = -13 needs ceil(13
  // / 6.283) = 3 periods: two are added at once, giving -0.434, and the loop adds the third,
  // giving 5.849. Leaving the last one to the loop keeps rounding in the division from
  // overshooting. An excess of up to 1e-7 counts as inside.
  const double p = std::fabs(period);
  // Whole periods at once, then the steps that are left one at a time.
  if (t0 < lo && lo - t0 > 1e-7) addPeriods(t0, t1, p, std::max(0.0, periodsUp(t0, lo, p) - 1.0));
  while (t0 < lo && std::fabs(lo - t0) > 1e-7) addPeriods(t0, t1, p, 1.0);
  if (t1 < lo && lo - t1 > 1e-7) addPeriods(t0, t1, p, std::max(0.0, periodsUp(t1, lo, p) - 1.0));
  while (t1 < lo && std::fabs(lo - t1) > 1e-7) addPeriods(t0, t1, p, 1.0);
  // Negating both values mirrors the count: it is the number of periods to take off until t0 is no
  // longer above hi.
  if (t0 > hi && t0 - hi > 1e-7) addPeriods(t0, t1, p, -std::max(0.0, periodsUp(-t0, -hi, p) - 1.0));
  while (t0 > hi && std::fabs(hi - t0) > 1e-7) addPeriods(t0, t1, p, -1.0);
  // The upper end is handled last and wins. In [0, 6.283] with period 6.283 the pair 4 and 8
  // becomes -2.283 and 1.717, so the result may still stick out below; pcurveMatchesCurve tests
  // for that afterwards.
  if (t1 > hi && t1 - hi > 1e-7) addPeriods(t0, t1, p, -std::max(0.0, periodsUp(-t1, -hi, p) - 1.0));
  while (t1 > hi && std::fabs(hi - t1) > 1e-7) addPeriods(t0, t1, p, -1.0);
}

double shiftAndReport(const OdGeCurve2d& curve, double period, double t0, double t1)
{
  // The parameters are copies, so the caller's range does not move. The result is positive when
  // the pair went down and must be subtracted from a 3D curve parameter to get the pcurve's.
  const double old = t0;
  shiftRangeIntoCurve(curve, period, t0, t1);
  return old - t0;
}

bool isOnUSeam(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol)
{
  return info.closedU && (std::fabs(uv.x - info.lowU) <= tol || std::fabs(uv.x - info.highU) <= tol);
}

bool isOnVSeam(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol)
{
  return info.closedV && (std::fabs(uv.y - info.lowV) <= tol || std::fabs(uv.y - info.highV) <= tol);
}

bool isOnSeam(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol)
{
  // With U closed the V seam is not looked at: on a surface closed both ways, a point on the V
  // seam alone gives false here.
  if (info.closedU) return isOnUSeam(info, uv, tol);
  return isOnVSeam(info, uv, tol);
}

bool isAtEnvelopeCorner(const OdGeSurface& surface, const OdGePoint2d& uv, double tol)
{
  // A corner counts only where both directions are closed, so that two seams meet there.
  if (!surface.isClosedInV() || !surface.isClosedInU()) return false;
  OdGeInterval iu, iv;
  surface.getEnvelope(iu, iv);
  const bool atV = std::fabs(uv.y - iv.lowerBound()) <= tol || std::fabs(uv.y - iv.upperBound()) <= tol;
  const bool atU = std::fabs(uv.x - iu.lowerBound()) <= tol || std::fabs(uv.x - iu.upperBound()) <= tol;
  return atV && atU;
}

int classifyBoundaryPoint(const wrSurfaceParamInfo& info, const OdGePoint2d& uv, double tol)
{
  // The pole test has its own fixed tolerance of 1e-10; tol applies to the seam test alone.
  const bool onPole = (info.poleLowU && std::fabs(uv.x - info.lowU) <= 1e-10) ||
                      (info.poleHighU && std::fabs(uv.x - info.highU) <= 1e-10) ||
                      (info.poleLowV && std::fabs(uv.y - info.lowV) <= 1e-10) ||
                      (info.poleHighV && std::fabs(uv.y - info.highV) <= 1e-10);
  const bool onSeam = isOnSeam(info, uv, tol);
  if (onSeam) return onPole ? 3 : 1;
  return onPole ? 2 : 4;
}

bool isProperTriangle(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c,
                      const OdGeTolerance& tol)
{
  // This is twice the signed area, and the sign is dropped below, so either winding passes. With a
  // point tolerance of 0.001 the area must exceed 0.000001.
  const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return std::fabs(cross / 2.0) > tol.equalPoint() * tol.equalPoint();
}

// The edge's end points in the curve's direction; false without both vertices (a B-rep error
// while asking counts as none).
static bool curveEndPoints(const OdBrEdge& edge, OdGePoint3d& a, OdGePoint3d& b)
{
  try {
    OdBrVertex v1, v2;
    if (!edge.getVertex1(v1) || !edge.getVertex2(v2) || !v1.getPoint(a) || !v2.getPoint(b)) return false;
    // The vertices follow the edge, so they are exchanged when the edge runs against its curve.
    if (!edge.isSameSenseAsCurve()) std::swap(a, b);
    return true;
  } catch (const OdBrException&) {
    return false;
  }
}

bool pcurveMatchesCurve(const OdBrEdge& edge, const OdGeCurve3d& curve, OdGeCurve2d& pcurve,
                        const OdGeSurface& surface)
{
  double period = 0.0;
  const bool closed = closedCurvePeriod(curve, period);
  if (!closed) period = 0.0;
  OdGePoint3d a, b;
  if (!curveEndPoints(edge, a, b)) {
    OdGeInterval i;
    curve.getInterval(i);
    // Equal points send an edge without vertices into the branch for closed edges below.
    a = b = curve.evalPoint(i.lowerBound());
  }
  const OdGeTolerance loose{1e-3, 1e-3};
  double t0 = 0.0, t1 = 0.0;
  if (a.isEqualTo(b)) {
    const double t = curve.paramOf(a, loose);
    // The ends of a closed edge coincide and could not show a direction, so two points inside the
    // turn stand in for them. From t = 0 with a period of 6.283 they lie at 1.257 and 5.027.
    t0 = t + 0.2 * period;
    t1 = t + period - 0.2 * period;
    a = curve.evalPoint(t0);
    b = curve.evalPoint(t1);
  } else {
    t0 = curve.paramOf(a, loose);
    t1 = curve.paramOf(b, loose);
    // An edge that passes the curve's start has its end before its beginning. With a period of
    // 6.283, t0 = 5 and t1 = 1 become -1.283 and 1, which ascend again.
    if (closed && period > 0.0 && t1 < t0) t0 -= std::ceil((t0 - t1) / period) * period;
  }
  if (!std::isfinite(t0) || !std::isfinite(t1)) return false;
  // First the pcurve as it comes, then turned round. The shift and the interval are taken afresh
  // each time, from the pcurve as it then stands.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 1) pcurve.reverseParam();
    double s0 = t0, s1 = t1;
    shiftRangeIntoCurve(pcurve, period, s0, s1);
    OdGeInterval range;
    pcurve.getInterval(range);
    if (s0 > range.lowerBound() - 1e-7 && s1 < range.upperBound() + 1e-7) {
      const OdGePoint2d p0 = pcurve.evalPoint(s0), p1 = pcurve.evalPoint(s1);
      if (isInsideEnvelope(surface, p0) && isInsideEnvelope(surface, p1)) {
        const OdGePoint3d q0 = surface.evalPoint(p0), q1 = surface.evalPoint(p1);
        // The first sample must lie nearer to a and the second nearer to b, each within 0.5, so
        // place and direction are tested at once. If a and b coincide because the period is 0, the
        // strict comparisons cannot all hold and the pcurve is refused.
        const double a0 = a.distanceTo(q0), a1 = a.distanceTo(q1);
        const double b0 = b.distanceTo(q0), b1 = b.distanceTo(q1);
        // Accepted the second time, the pcurve stays turned round: it now runs with the curve.
        if (a0 < a1 && b1 < b0 && a0 <= 0.5 && b1 <= 0.5) return true;
      }
    }
  }
  // Neither direction fitted; this second turn undoes the first, so the caller's pcurve runs as it
  // did before.
  pcurve.reverseParam();
  return false;
}

bool edgePcurveUsable(const OdBrLoopEdgeTraverser& loopEdges, const OdBrEdge& edge, const OdGeCurve3d* curve,
                      OdGeNurbCurve2d& pcurve, const OdGeSurface* surface, int& status)
{
  if (loopEdges.getParamCurveAsNurbs(pcurve) != 0) return false;
  std::unique_ptr<OdGeCurve3d> own;
  if (!curve) {
    // The created curve lives in own until the function returns, while a curve passed in stays the
    // caller's.
    own.reset(edge.createCurve());
    curve = own.get();
  }
  if (!curve || !surface || !pcurveMatchesCurve(edge, *curve, pcurve, *surface)) {
    status = 5;
    return false;
  }
  status = 0;
  return true;
}

bool facePcurvesUsable(const OdBrFace& face, const OdGeSurface* surface, OdGeNurbCurve2d& scratch)
{
  if (!surface) return false;
  OdBrFaceLoopTraverser loops;
  if (loops.setFace(face) != 0) return false;
  for (; !loops.done(); loops.next()) {
    OdBrLoopEdgeTraverser edges;
    if (edges.setLoop(loops.getLoop()) != 0) return false;
    for (; !edges.done(); edges.next()) {
      int status = 0;
      // The first edge that fails ends the walk, and its status is dropped: a missing pcurve and a
      // mismatch look alike to the caller.
      if (!edgePcurveUsable(edges, edges.getEdge(), nullptr, scratch, surface, status)) return false;
    }
  }
  return true;
}

// Moves t1 up by whole cycles past t0, then both into [lo, hi].
static void unwrapRange(double& t0, double& t1, double cycle, double lo, double hi)
{
  if (!(cycle > 0.0) || !std::isfinite(cycle) || !std::isfinite(t0) || !std::isfinite(t1)) return;
  // Adding one to the floor puts t1 strictly above t0, so equal parameters become a full cycle
  // rather than an empty range.
  if (t1 <= t0) t1 += (std::floor((t0 - t1) / cycle) + 1.0) * cycle;
  if (lo > t0) addPeriods(t0, t1, cycle, periodsUp(t0, lo, cycle));
  // The upper bound is applied last and wins over the lower one. In [0, 6.283], t0 = 5 and t1 = 1
  // first give 5 and 7.283, then -1.283 and 1.
  if (hi < t1) addPeriods(t0, t1, cycle, -periodsUp(-t1, -hi, cycle));
}

bool edgeParameterRange(const OdBrEdge& edge, const OdGeCurve3d& curve, double& t0, double& t1)
{
  OdBrVertex v1, v2;
  OdGePoint3d p1, p2;
  const bool has1 = edge.getVertex1(v1) && v1.getPoint(p1);
  const bool has2 = edge.getVertex2(v2) && v2.getPoint(p2);
  OdGeInterval range;
  curve.getInterval(range);
  if (!has1 && !has2) {
    t0 = range.lowerBound();
    t1 = range.upperBound();
    return true;
  }
  // An edge with a single vertex starts and ends there; on the kinds unwrapped below, the equal
  // parameters then become a full cycle.
  if (!has1) p1 = p2;
  if (!has2) p2 = p1;
  if (!edge.isSameSenseAsCurve()) std::swap(p1, p2);
  const OdGeTolerance tol{1e-8, 1e-8};
  t0 = curve.paramOf(p1, tol);
  t1 = curve.paramOf(p2, tol);
  switch (curve.type()) {
    case OdGe::kEllipArc3d:
      unwrapRange(t0, t1, kWrTwoPi, 0.0, kWrTwoPi);
      break;
    case OdGe::kNurbCurve3d: {
      const OdGeKnotVector& knots = static_cast<const OdGeNurbCurve3d&>(curve).knots();
      // Moved into the knot range itself: a range taken from 0 would leave the curve when the
      // knots do not start there.
      if (!knots.isEmpty())
        unwrapRange(t0, t1, knots.endParam() - knots.startParam(), knots.startParam(), knots.endParam());
      break;
    }
    case OdGe::kExternalCurve3d:
      unwrapRange(t0, t1, range.length(), range.lowerBound(), range.upperBound());
      break;
    // Other kinds, line segments among them, keep the parameters just as paramOf gave them.
    default:
      break;
  }
  return true;
}

bool findSeamParameter(int k, double a, double b, const OdGeCurve3d& curve, const OdGeCurve2d* pcurve,
                       double offset, const wrSurface& wrapper, const OdGeInterval& target, bool forward,
                       OdGePoint2d& uv, double& t, OdGePoint3d& point)
{
  if (k != 0 && k != 1) return false;
  const double length = target.length();
  const double lower = target.lowerBound();
  const double mid = (target.lowerBound() + target.upperBound()) / 2.0;
  double step = std::fabs(a - b) / 2.0;
  // Each round halves the step or moves a toward b; the count bounds a search that does not
  // converge.
  for (int round = 0; round < 400 && std::fabs(step) > 1e-11 && std::fabs(a - b) > 1e-10; ++round) {
    // The cap at b keeps the curve from being evaluated past the end of the edge.
    const double at = std::min(b, a + step);
    const OdGePoint3d p = curve.evalPoint(at);
    const OdGePoint2d q = wrapper.boundaryParam(pcurve, at - offset, p);
    double value = q[unsigned(k)];
    // Values in the upper half are folded to just below the lower bound, so closeness to the seam
    // shows from either side. In [0, 6.283] a value of 6.2 becomes -0.083.
    if (!(value < mid)) value -= length;
    if (std::fabs(value - lower) <= 1e-6) {
      uv = q;
      t = at;
      point = p;
      return true;
    }
    // Forward means that the coordinate climbs over the upper bound and comes back at the lower
    // one. A value in the lower half then lies past the seam, so the step is halved and a stays;
    // otherwise a advances. Backward, the halves change roles.
    if ((!forward && mid <= q[unsigned(k)]) || (forward && mid > q[unsigned(k)]))
      step /= 2.0;
    else
      a = at;
  }
  // The outputs are written only on success, so the caller's values are unchanged here.
  return false;
}
