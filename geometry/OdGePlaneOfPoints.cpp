// Planes of point sets and curve loops, and polygon areas.
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError_InvalidIndex.h"
#include <cmath>

// Fits planes to point sets and curve loops, checks curves against a plane and finds which way a
// polygon turns. Point fitting takes the two points farthest apart along the widest coordinate
// axis, adds the point farthest from their line, and then tests all points against the result. For
// curves, the first arc supplies the plane; without an arc, points gathered from the curves are
// fitted and the plane is turned to suit their order. The curves are then checked by
// odGeCurvesOnPlane. Failures come back as status codes, and the sign of odGePolygonArea2 decides
// orientation.
int odGeCalculatePlane(const OdGePoint3d* points, int count, OdGePlane& plane, const OdGeTolerance& tol)
{
  if (count <= 0 || !points) return kOdGeDegenerate;
  // lo and hi hold point indices, not coordinates, per axis. Starting at 0 makes point 0 the first
  // candidate, so the loop can begin at 1.
  int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (int i = 1; i < count; ++i)
    for (unsigned k = 0; k < 3; ++k) {
      if (points[i][k] < points[lo[k]][k]) lo[k] = i;
      if (points[i][k] > points[hi[k]][k]) hi[k] = i;
    }
  double ext[3];
  for (unsigned k = 0; k < 3; ++k) ext[k] = points[hi[k]][k] - points[lo[k]][k];
  unsigned axis;
  // The comparisons are strict, so a tie goes to the later axis: extents 4, 4, 1 choose axis 1.
  if (ext[0] > ext[1])
    axis = ext[0] > ext[2] ? 0 : 2;
  else
    axis = ext[1] > ext[2] ? 1 : 2;
  const OdGePoint3d u = points[lo[axis]], v = points[hi[axis]];
  // The points differ most along this axis, so if its two end points coincide the whole set is in
  // effect one point and gives no direction.
  if (u.isEqualTo(v, odGeDefaultTolerance)) return kOdGeSingularPoint;
  const OdGeVector3d d = v - u;
  OdGeVector3d best;
  // Starting below zero lets the first point set best even when its cross product is zero;
  // otherwise best could stay uninitialized.
  double bestLength = -1.0;
  for (int i = 0; i < count; ++i) {
    // The length of this product is the length of d times the point's distance from the line
    // through u and v. As d is fixed, the longest product marks the farthest point.
    const OdGeVector3d c = d.crossProduct(points[i] - u);
    if (c.lengthSqrd() > bestLength) {
      bestLength = c.lengthSqrd();
      best = c;
    }
  }
  const double p = tol.equalPoint();
  // Both sides carry the squared length of d, so this really compares distance with p. With d of
  // length 10 and a farthest point 0.5 away, 25 is compared with 100 * p * p. Points that lie
  // along one line stop here, with plane unchanged.
  if (bestLength <= d.lengthSqrd() * p * p) return kOdGeDegenerate;
  // The same threshold, unsquared, goes to normal(), so a product that passed the test above is
  // not treated as zero there.
  const double t = std::sqrt(d.lengthSqrd() * p * p);
  plane.set(u + d / 2, best.normal(OdGeTolerance{t, t}));
  // Only three points shaped the plane, so the whole set is tested now. On kOdGeNonCoplanar the
  // plane has already been overwritten.
  for (int i = 0; i < count; ++i)
    if (!plane.isOn(points[i], tol)) return kOdGeNonCoplanar;
  return kOdGePlaneOk;
}

int odGeCalculatePlane(const OdGePoint3dArray& points, OdGePlane& plane, const OdGeTolerance& tol)
{
  return odGeCalculatePlane(points.getPtr(), int(points.length()), plane, tol);
}

int odGeCalculateNormal(const OdGePoint3d* points, int count, OdGeVector3d* normal, const OdGeTolerance& tol)
{
  OdGePlane plane;
  const int status = odGeCalculatePlane(points, count, plane, tol);
  if (status != kOdGePlaneOk) return status;
  OdGeVector3d n = plane.normal();
  // A normal within tolerance of +Z is replaced by the exact axis, which rids callers of tiny x
  // and y parts. One near -Z is kept as computed.
  if (n.isEqualTo(OdGeVector3d::kZAxis, tol)) n = OdGeVector3d::kZAxis;
  // The pointer may be null when only the status is wanted; on failure it is not written.
  if (normal) *normal = n;
  return kOdGePlaneOk;
}

int odGeCalculateNormal(const OdGePoint3dArray& points, OdGeVector3d* normal, const OdGeTolerance& tol)
{
  return odGeCalculateNormal(points.getPtr(), int(points.length()), normal, tol);
}

int odGeCurvesOnPlane(const OdGeCurve3d* const* curves, int count, const OdGePlane& plane, const OdGeTolerance& tol)
{
  for (int i = 0; i < count; ++i) {
    const OdGeCurve3d* curve = curves[i];
    switch (curve->type()) {
      case OdGe::kCircArc3d: {
        OdGePlane own;
        static_cast<const OdGeCircArc3d*>(curve)->getPlane(own);
        if (!plane.isOn(own.pointOnPlane(), odGeDefaultTolerance) || !own.normal().isParallelTo(plane.normal(), tol))
          return kOdGeNonCoplanar;
        break;
      }
      case OdGe::kEllipArc3d: {
        OdGePlane own;
        static_cast<const OdGeEllipArc3d*>(curve)->getPlane(own);
        if (!plane.isOn(own.pointOnPlane(), tol) || !own.normal().isParallelTo(plane.normal(), tol))
          return kOdGeNonCoplanar;
        break;
      }
      case OdGe::kLineSeg3d: {
        const OdGeLineSeg3d* seg = static_cast<const OdGeLineSeg3d*>(curve);
        if (!plane.isOn(seg->startPoint(), tol) || !plane.isOn(seg->endPoint(), tol)) return kOdGeNonCoplanar;
        break;
      }
      case OdGe::kNurbCurve3d: {
        const OdGeNurbCurve3d* nurbs = static_cast<const OdGeNurbCurve3d*>(curve);
        // Points of the curve are weighted averages of its control points, so control points in
        // the plane keep the whole curve there, with no sampling.
        for (int k = 0; k < nurbs->numControlPoints(); ++k)
          if (!plane.isOn(nurbs->controlPointAt(k), tol)) return kOdGeNonCoplanar;
        break;
      }
      default:
        break;
    }
  }
  return kOdGePlaneOk;
}

int odGeCalculatePlaneOfCurves(const OdGeCurve3d* const* curves, int count, OdGePlane& plane, const OdGeTolerance& tol)
{
  if (!curves) return kOdGeDegenerate;
  OdGePoint3dArray points;
  bool fromArc = false;
  // The loop ends at the first arc, whose plane is taken as it is; points gathered before it are
  // no longer used.
  for (int i = 0; i < count && !fromArc; ++i) {
    const OdGeCurve3d* curve = curves[i];
    if (curve->type() == OdGe::kCircArc3d) {
      static_cast<const OdGeCircArc3d*>(curve)->getPlane(plane);
      fromArc = true;
    } else if (curve->type() == OdGe::kEllipArc3d) {
      static_cast<const OdGeEllipArc3d*>(curve)->getPlane(plane);
      fromArc = true;
    } else {
      if (curve->type() == OdGe::kNurbCurve3d) curve->getSamplePoints(10, points);
      OdGePoint3d start;
      if (curve->hasStartPoint(start)) points.append(start);
    }
  }
  // With no arc the points must define the plane. A count of zero leaves the array empty, and the
  // fit answers kOdGeDegenerate.
  if (!fromArc) {
    const int status = odGeCalculatePlane(points, plane, tol);
    if (status != kOdGePlaneOk) return status;
    OdGePoint3d origin;
    OdGeVector3d u, v;
    plane.get(origin, u, v);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
    OdGePoint2dArray flat;
    for (OdUInt32 i = 0; i < points.length(); ++i) flat.append((toPlane * points[i]).convert2d());
    // Seen in plane coordinates, a negative sum means the points run clockwise. Negating v turns
    // the normal over, so that they run counterclockwise about it.
    if (odGePolygonArea2(flat) < 0.0) plane.set(origin, u, -v);
  }
  // The plane may rest on one arc or a few points, so the curves themselves still have to be
  // checked.
  return odGeCurvesOnPlane(curves, count, plane, tol);
}

// Returns twice the signed area, positive for counterclockwise order. The unit square taken as
// (0,0), (0,1), (1,1), (1,0) adds 0 - 1 - 1 + 0 = -2. An empty array throws.
double odGePolygonArea2(const OdGePoint2dArray& points)
{
  if (points.isEmpty()) throw OdError_InvalidIndex();
  const OdUInt32 n = points.length();
  double sum = 0.0;
  for (OdUInt32 i = 0; i < n; ++i) {
    const OdGePoint2d& a = points[i];
    // The modulo joins the last point back to the first, so the caller need not repeat it.
    const OdGePoint2d& b = points[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Measures the outline as seen along Z, because z is dropped; a polygon standing upright gives 0.
double odGePolygonArea2(const OdGePoint3dArray& points)
{
  OdGePoint2dArray flat;
  for (OdUInt32 i = 0; i < points.length(); ++i) flat.append(points[i].convert2d());
  return odGePolygonArea2(flat);
}

int odGeOrientationOfValue(double value)
{
  // Zero counts as 2, so a polygon without area reports the same value as a counterclockwise one.
  return value < 0.0 ? 1 : 2;
}

bool odGePolygonOrientation(const OdGePoint2dArray& points, int& orientation)
{
  orientation = odGeOrientationOfValue(odGePolygonArea2(points));
  // The result is true whenever the call returns; an empty array leaves by the exception from
  // odGePolygonArea2, before orientation is written.
  return true;
}
