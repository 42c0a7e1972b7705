// Straight 3D curve implementations: evaluation, parameters, closest points and intersections.
#include "geometry/impl/OdGeLinearEnt3dImpl.h"
#include "geometry/impl/OdGePlanarEntImpl.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGePointOnCurve3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include <cmath>

// Implements straight curves as a base point plus a direction, where parameter t stands for the
// point base + direction * t. The direction keeps its length, so parameters count multiples of the
// direction and not units of distance. The shared base does evaluation, projection and
// intersection; line, ray and segment narrow it through getInterval and the virtual isOn, which
// the base code calls to clamp a result or reject a point outside the range. The segment alone
// stores its interval, and its start, middle and end points follow from it.
OdGeLinearEnt3dImpl::~OdGeLinearEnt3dImpl() = default;
OdGeLine3dImpl::~OdGeLine3dImpl() = default;
OdGeRay3dImpl::~OdGeRay3dImpl() = default;
OdGeLineSeg3dImpl::~OdGeLineSeg3dImpl() = default;

bool OdGeLinearEnt3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kLinearEnt3d || OdGeCurve3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeLinearEnt3dImpl::type() const
{
  return OdGe::kLinearEnt3d;
}

OdGeEntity3dImpl* OdGeLinearEnt3dImpl::copy() const
{
  notImplemented("OdGeLinearEnt3dImpl::copy");
  return nullptr;
}

bool OdGeLinearEnt3dImpl::isEqualTo(const OdGeEntity3dImpl* other, const OdGeTolerance& tol) const
{
  // The exact kind match also makes the cast below valid. Base point and direction are compared as
  // stored, so two descriptions of one carrier line are unequal when they start elsewhere or
  // differ in direction length, such as (1,0,0) and (2,0,0).
  if (!other || other->type() != type()) return false;
  const OdGeLinearEnt3dImpl* line = static_cast<const OdGeLinearEnt3dImpl*>(other);
  return m_point.isEqualTo(line->m_point, tol) && m_direction.isEqualTo(line->m_direction, odGeDefaultTolerance);
}

OdGeEntity3dImpl& OdGeLinearEnt3dImpl::transformBy(const OdGeMatrix3d& m)
{
  m_point.transformBy(m);
  // The direction is transformed with its length and not renormalized, so a parameter still names
  // the image of the same point after scaling.
  m_direction.transformBy(m);
  return *this;
}

bool OdGeLinearEnt3dImpl::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  const double tp = tol.equalPoint();
  if (m_direction.isZeroLength(tol)) return point.isEqualTo(m_point, tol);
  if (point.isEqualTo(m_point, tol)) return true;
  const OdGeVector3d c = (point - m_point).crossProduct(m_direction);
  // The cross product's length is the distance to the line times the direction's length; comparing
  // squares avoids a root and a division. With direction (2,0,0), offset (5,0.1,0) and point
  // tolerance 0.2, the left side is 0.04 and the right side 0.16, so the point is on the line.
  return c.lengthSqrd() <= tp * tp * m_direction.lengthSqrd();
}

// On the entity (the virtual point test) and inside the entity's interval.
bool OdGeLinearEnt3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const
{
  if (!isOn(point, tol)) return false;
  param = paramOf(point, tol);
  return true;
}

OdGePoint3d OdGeLinearEnt3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  if (m_direction.isZeroLength(tol)) return m_point;
  // Parameter of the foot point on the infinite carrier line, before the range is applied.
  double t = (point - m_point).dotProduct(m_direction) / m_direction.lengthSqrd();
  OdGeInterval interval(1e-12);
  getInterval(interval);
  // A parameter outside the interval and not above it must be below, so the else branch takes the
  // lower bound. For a segment from (0,0,0) to (10,0,0) and the point (15,3,0), t is 1.5 and
  // becomes 1, giving (10,0,0).
  if (!interval.contains(t)) {
    if (interval.isBoundedAbove() && t > interval.upperBound())
      t = interval.upperBound();
    else
      t = interval.lowerBound();
  }
  return m_point + m_direction * t;
}

double OdGeLinearEnt3dImpl::paramOf(const OdGePoint3d& point, const OdGeTolerance&) const
{
  // Keeps the division below away from a zero length; a degenerate direction maps every point to
  // 0. The result is not clamped, so it may lie outside the entity's interval.
  if (m_direction.isZeroLength(odGeDefaultTolerance)) return 0.0;
  return (point - m_point).dotProduct(m_direction) / m_direction.lengthSqrd();
}

OdGePoint3d OdGeLinearEnt3dImpl::evalPoint(double param) const
{
  return m_point + m_direction * param;
}

OdGePoint3d OdGeLinearEnt3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  derivatives.resize(numDeriv > 0 ? unsigned(numDeriv) : 0u, OdGeVector3d());
  // The first derivative of a straight line is its stored direction at every parameter. The array
  // is sized to numDeriv, and to zero when that is not positive.
  if (numDeriv > 0) derivatives[0] = m_direction;
  return evalPoint(param);
}

bool OdGeLinearEnt3dImpl::isOn(const OdGePlane&, const OdGeTolerance&) const
{
  notImplemented("OdGeLinearEnt3dImpl::isOn");
  return false;
}

bool OdGeLinearEnt3dImpl::intersectWith(const OdGePlanarEntImpl& plane, OdGePoint3d& point,
                                        const OdGeTolerance& tol) const
{
  return plane.intersectWith(*this, point, tol);
}

bool OdGeLinearEnt3dImpl::intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& point,
                                        const OdGeTolerance& tol) const
{
  const OdGeVector3d d1 = m_direction, d2 = line.m_direction;
  const OdGeVector3d n = d1.crossProduct(d2);
  // Must precede the divisions below: for parallel directions n is zero and so is nn.
  if (d1.isZeroLength(tol) || d2.isZeroLength(tol) || d1.isParallelTo(d2, tol)) return false;
  // Closest points of the two carrier lines.
  const OdGeVector3d w = line.m_point - m_point;
  const double nn = n.lengthSqrd();
  // Crossing with d2 removes the other line's unknown and leaves t. With base (0,0,0), d1 (2,0,0),
  // other base (4,-3,0) and d2 (0,1,0), n is (0,0,2) and nn is 4, so t = 8 / 4 = 2 and s = 12 / 4
  // = 3; both give the point (4,0,0).
  const double t = w.crossProduct(d2).dotProduct(n) / nn;
  const double s = w.crossProduct(d1).dotProduct(n) / nn;
  const OdGePoint3d p1 = m_point + d1 * t;
  const OdGePoint3d p2 = line.m_point + d2 * s;
  // Skew lines have nearest points that lie apart, and they are rejected here.
  if (!p1.isEqualTo(p2, tol)) return false;
  // The virtual isOn applies the limits of rays and segments, which the carrier-line solution
  // ignores. The output point is written only after both tests pass.
  if (!isOn(p1, tol) || !line.isOn(p1, tol)) return false;
  point = p1;
  return true;
}

bool OdGeLinearEnt3dImpl::projIntersectWith(const OdGeLinearEnt3dImpl&, const OdGeVector3d&, OdGePoint3d&,
                                            OdGePoint3d&, const OdGeTolerance&) const
{
  notImplemented("OdGeLinearEnt3dImpl::projIntersectWith");
  return false;
}

bool OdGeLinearEnt3dImpl::overlap(const OdGeLinearEnt3dImpl&, OdGeLinearEnt3dImpl*&, const OdGeTolerance&) const
{
  notImplemented("OdGeLinearEnt3dImpl::overlap");
  return false;
}

bool OdGeLinearEnt3dImpl::isParallelTo(const OdGePlanarEntImpl&, const OdGeTolerance&) const
{
  notImplemented("OdGeLinearEnt3dImpl::isParallelTo");
  return false;
}

bool OdGeLinearEnt3dImpl::isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const
{
  // A degenerate direction counts as parallel to nothing.
  if (m_direction.isZeroLength(tol)) return false;
  return m_direction.isParallelTo(line.m_direction, tol);
}

bool OdGeLinearEnt3dImpl::isPerpendicularTo(const OdGePlanarEntImpl&, const OdGeTolerance&) const
{
  notImplemented("OdGeLinearEnt3dImpl::isPerpendicularTo");
  return false;
}

bool OdGeLinearEnt3dImpl::isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTolerance& tol) const
{
  return m_direction.isPerpendicularTo(line.direction(), tol);
}

bool OdGeLinearEnt3dImpl::isColinearTo(const OdGeLinearEnt3dImpl&, const OdGeTolerance&) const
{
  notImplemented("OdGeLinearEnt3dImpl::isColinearTo");
  return false;
}

void OdGeLinearEnt3dImpl::getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const
{
  plane.set(point, m_direction);
}

OdGeVector3d OdGeLinearEnt3dImpl::direction() const
{
  if (m_direction.length() <= odGeDefaultTolerance.equalVector()) return m_direction;
  return m_direction.normal(odGeDefaultTolerance);
}

void OdGeLinearEnt3dImpl::getLine(OdGeLine3d& line) const
{
  // Passes the normalized direction, whereas isLinear passes the stored one, so parameters on the
  // two resulting lines can differ in scale.
  line.set(m_point, direction());
}

bool OdGeLine3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kLine3d || OdGeLinearEnt3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeLine3dImpl::type() const
{
  return OdGe::kLine3d;
}

OdGeEntity3dImpl* OdGeLine3dImpl::copy() const
{
  return new OdGeLine3dImpl(*this);
}

void OdGeLine3dImpl::getInterval(OdGeInterval& interval) const
{
  interval.set();
}

bool OdGeLine3dImpl::hasStartPoint(OdGePoint3d&) const
{
  return false;
}

bool OdGeLine3dImpl::hasEndPoint(OdGePoint3d&) const
{
  return false;
}

OdGeLine3dImpl& OdGeLine3dImpl::set(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  // Storing the difference unnormalized puts p1 at parameter 0 and p2 at parameter 1.
  return set(p1, p2 - p1);
}

OdGeLine3dImpl& OdGeLine3dImpl::set(const OdGePoint3d& point, const OdGeVector3d& dir)
{
  m_point = point;
  m_direction = dir;
  return *this;
}

bool OdGeRay3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kRay3d || OdGeLinearEnt3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeRay3dImpl::type() const
{
  return OdGe::kRay3d;
}

OdGeEntity3dImpl* OdGeRay3dImpl::copy() const
{
  return new OdGeRay3dImpl(*this);
}

bool OdGeRay3dImpl::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  if (!OdGeLinearEnt3dImpl::isOn(point, tol)) return false;
  // Accepts the base point by distance first, since a point slightly behind it gives a negative
  // dot product and would fail the next test.
  if (point.isEqualTo(m_point, tol)) return true;
  return (point - m_point).dotProduct(m_direction) >= 0.0;
}

void OdGeRay3dImpl::getInterval(OdGeInterval& interval) const
{
  interval.set(true, 0.0);
}

bool OdGeRay3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  point = m_point;
  return true;
}

bool OdGeRay3dImpl::hasEndPoint(OdGePoint3d&) const
{
  return false;
}

OdGeRay3dImpl& OdGeRay3dImpl::set(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  return set(p1, p2 - p1);
}

OdGeRay3dImpl& OdGeRay3dImpl::set(const OdGePoint3d& point, const OdGeVector3d& dir)
{
  m_point = point;
  m_direction = dir;
  return *this;
}

bool OdGeLineSeg3dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kLineSeg3d || OdGeLinearEnt3dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeLineSeg3dImpl::type() const
{
  return OdGe::kLineSeg3d;
}

OdGeEntity3dImpl* OdGeLineSeg3dImpl::copy() const
{
  return new OdGeLineSeg3dImpl(*this);
}

bool OdGeLineSeg3dImpl::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const
{
  // Required by the overload that holds the range test; the value is discarded.
  double param;
  return isOn(point, param, tol);
}

// On the carrier line and, measured along the segment, inside its range within the point value.
bool OdGeLineSeg3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const
{
  // The qualified call is essential: an unqualified one would dispatch to this class's
  // two-argument isOn, which calls back here without end.
  if (!OdGeLinearEnt3dImpl::isOn(point, tol)) return false;
  // End points are matched by distance, so the parameter returned here can lie slightly outside
  // the interval. Other points are held to the exact bounds below, and param stays untouched on
  // failure.
  if (point.isEqualTo(startPoint(), tol) || point.isEqualTo(endPoint(), tol)) {
    param = paramOf(point, tol);
    return true;
  }
  const double t = paramOf(point, tol);
  if (t < m_interval.lowerBound() || t > m_interval.upperBound()) return false;
  param = t;
  return true;
}

void OdGeLineSeg3dImpl::getInterval(OdGeInterval& interval) const
{
  interval = m_interval;
}

void OdGeLineSeg3dImpl::getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const
{
  interval = m_interval;
  start = startPoint();
  end = endPoint();
}

OdGeCurve3dImpl& OdGeLineSeg3dImpl::reverseParam()
{
  // Both ends are computed before any field changes, because they depend on all three. With base
  // (0,0,0), direction (10,0,0) and interval [0.2, 0.5], the result is base (5,0,0), direction
  // (-3,0,0) and interval [0, 1].
  const OdGePoint3d start = startPoint(), end = endPoint();
  m_point = end;
  m_direction = start - end;
  m_interval.set(0.0, 1.0);
  return *this;
}

double OdGeLineSeg3dImpl::paramAtLength(double datum, double length, bool forward, const OdGeTolerance&) const
{
  const double l = m_direction.length();
  // Without a length there is nothing to divide by, so the datum is returned. Otherwise distance
  // is converted to parameter: with direction length 4, datum 0.5 and length 2, forward gives 1
  // and backward 0. The result is not clamped to the interval.
  if (l == 0.0) return datum;
  return forward ? datum + length / l : datum - length / l;
}

OdGeCurve3dImpl& OdGeLineSeg3dImpl::setInterval()
{
  m_interval.set(0.0, 1.0);
  return *this;
}

bool OdGeLineSeg3dImpl::setInterval(const OdGeInterval& interval)
{
  // An unbounded interval is refused and leaves the segment as it was. Base point and direction
  // never change here, so [0.25, 0.75] trims the segment and [0, 2] extends it.
  if (!interval.isBounded()) return false;
  m_interval.set(interval.lowerBound(), interval.upperBound());
  return true;
}

bool OdGeLineSeg3dImpl::hasStartPoint(OdGePoint3d& point) const
{
  point = startPoint();
  return true;
}

bool OdGeLineSeg3dImpl::hasEndPoint(OdGePoint3d& point) const
{
  point = endPoint();
  return true;
}

// A straight piece needs only the points of its two parameters.
static void appendEnds(const OdGeLinearEnt3dImpl& line, double fromParam, double toParam,
                       OdGePoint3dArray& points, OdGeDoubleArray* params)
{
  // Adds to what the arrays already hold, in the same order in both, without clamping to the
  // entity's interval.
  points.append(line.evalPoint(fromParam));
  points.append(line.evalPoint(toParam));
  if (params) {
    params->append(fromParam);
    params->append(toParam);
  }
}

void OdGeLineSeg3dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& points,
                                           OdGeDoubleArray* params) const
{
  appendEnds(*this, fromParam, toParam, points, params);
}

OdGeVector3d OdGeLineSeg3dImpl::direction() const
{
  if (m_direction.length() <= 0.0) return m_direction;
  return m_direction.normal(odGeZeroTolerance);
}

// Collinear segments overlap on the common part of their ranges along this segment.
bool OdGeLineSeg3dImpl::overlap(const OdGeLinearEnt3dImpl& line, OdGeLinearEnt3dImpl*& overlapResult,
                                const OdGeTolerance& tol) const
{
  // Cleared first, so that every false return leaves a null result.
  overlapResult = nullptr;
  if (line.type() != OdGe::kLineSeg3d) return false;
  const OdGeLineSeg3dImpl& other = static_cast<const OdGeLineSeg3dImpl&>(line);
  // The qualified test checks the carrier line alone; the other segment's ends may lie outside
  // this one's range.
  if (!OdGeLinearEnt3dImpl::isOn(other.startPoint(), tol) || !OdGeLinearEnt3dImpl::isOn(other.endPoint(), tol))
    return false;
  double a = paramOf(other.startPoint(), tol), b = paramOf(other.endPoint(), tol);
  // The other segment may run the opposite way. For this one from x = 0 to 10 and the other from
  // 15 to 4, a and b are 1.5 and 0.4; after the swap the common part is 0.4 to 1, from x = 4 to
  // 10.
  if (a > b) std::swap(a, b);
  const double lo = a > m_interval.lowerBound() ? a : m_interval.lowerBound();
  const double hi = b < m_interval.upperBound() ? b : m_interval.upperBound();
  const OdGePoint3d p = evalPoint(lo), q = evalPoint(hi);
  // Disjoint ranges give lo above hi, and segments that merely touch give two coinciding points;
  // neither counts as overlap.
  if (lo > hi || p.isEqualTo(q, tol)) return false;
  // A new object that is not kept here, so it passes to the caller.
  overlapResult = new OdGeLineSeg3dImpl(p, q);
  return true;
}

void OdGeLineSeg3dImpl::getBisector(OdGePlane& plane) const
{
  // The direction serves as the normal, and the middle is that of the current interval.
  plane.set(midPoint(), m_direction);
}

OdGePoint3d OdGeLineSeg3dImpl::pointAtFraction(double fraction) const
{
  return m_point + (endPoint() - m_point) * fraction;
}

OdGePoint3d OdGeLineSeg3dImpl::startPoint() const
{
  // Derived from the interval, so it equals the base point only while the lower bound is 0 or the
  // direction is zero.
  return evalPoint(m_interval.lowerBound());
}

OdGePoint3d OdGeLineSeg3dImpl::midPoint() const
{
  return evalPoint((m_interval.lowerBound() + m_interval.upperBound()) / 2);
}

OdGePoint3d OdGeLineSeg3dImpl::endPoint() const
{
  return evalPoint(m_interval.upperBound());
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::set(const OdGePoint3d& start, const OdGePoint3d& end)
{
  return set(start, end - start);
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::set(const OdGePoint3d& point, const OdGeVector3d& dir)
{
  m_point = point;
  m_direction = dir;
  m_interval.set(0.0, 1.0);
  return *this;
}

OdGeBoundBlock3d OdGeLinearEnt3dImpl::orthoBoundBlock() const
{
  OdGeBoundBlock3d box(m_point, m_point);
  box.extend(m_point + m_direction);
  return box;
}

bool OdGeLinearEnt3dImpl::isPlanar(OdGePlane& plane, const OdGeTolerance&) const
{
  // Any vector perpendicular to the direction is a valid normal, so this is one of many planes
  // containing the line.
  plane.set(m_point, m_direction.perpVector());
  return true;
}

bool OdGeLinearEnt3dImpl::isLinear(OdGeLine3d& line, const OdGeTolerance&) const
{
  line.set(m_point, m_direction);
  return true;
}

void OdGeLine3dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& points,
                                        OdGeDoubleArray* params) const
{
  appendEnds(*this, fromParam, toParam, points, params);
}

void OdGeLine3dImpl::getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                                       const OdGeTolerance&) const
{
  const OdGeVector3d v = point - m_point;
  const double b = v.length(), a = m_direction.length();
  // Near-zero lengths yield 0 and avoid the division. With direction (2,0,0) and v (6,1,0), the
  // parameter is 12 / 4 = 3.
  pointOnCurve.setParameter(
      std::fabs(a) <= 1e-10 || std::fabs(b) <= 1e-10 ? 0.0 : m_direction.dotProduct(v) / (a * a));
}

void OdGeLine3dImpl::getClosestPointTo(const OdGeCurve3d& curve, OdGePointOnCurve3d& pointOnThis,
                                       OdGePointOnCurve3d& pointOnOther, const OdGeTolerance& tol) const
{
  const OdGeEntity3dImpl* otherImpl = OdGeEntity3d::getImpl(&curve);
  // The kind check guards the cast below; other curves go to the base version.
  if (!otherImpl || otherImpl->type() != OdGe::kLine3d) {
    OdGeCurve3dImpl::getClosestPointTo(curve, pointOnThis, pointOnOther, tol);
    return;
  }
  const OdGeLine3dImpl& other = *static_cast<const OdGeLine3dImpl*>(otherImpl);
  // A degenerate other line is treated as its base point, which is projected onto this line.
  if (other.m_direction.length() < tol.equalVector()) {
    pointOnOther.setParameter(0.0);
    getClosestPointTo(other.m_point, pointOnThis, tol);
    return;
  }
  if (m_direction.length() < tol.equalVector() || isParallelTo(other, tol)) {
    pointOnThis.setParameter(0.0);
    curve.getClosestPointTo(m_point, pointOnOther, tol);
    return;
  }
  const OdGeVector3d d1 = (m_point + m_direction) - m_point,
                     d2 = (other.m_point + other.m_direction) - other.m_point;
  const OdGeVector3d between = other.m_point - m_point;
  const double l = d1.dotProduct(d1), d = d2.dotProduct(d2), c = d1.dotProduct(d2);
  // The shortest connection is perpendicular to both directions, which gives two linear equations
  // solved with det. For base (0,0,0), d1 (2,0,0), other base (4,-3,5) and d2 (0,1,0): l = 4, d =
  // 1, c = 0, r = 8, q = -3 and det = -4, so the parameters are 2 and 3, at (4,0,0) and (4,0,5).
  const double r = d1.dotProduct(between), q = d2.dotProduct(between), det = c * c - l * d;
  if (std::fabs(det) >= 1e-16) {
    pointOnThis.setParameter((c * q - d * r) / det);
    pointOnOther.setParameter((l * q - c * r) / det);
    return;
  }
  // Reached when the directions pass the parallel test but det is too small to divide by; the
  // other line's base point is then paired with its foot on this line.
  pointOnOther.setParameter(0.0);
  getClosestPointTo(other.m_point, pointOnThis, tol);
}

double OdGeLineSeg3dImpl::distanceTo(const OdGePoint3d& point, const OdGeTolerance&) const
{
  if (m_direction.lengthSqrd() == 0.0) return point.distanceTo(m_point);  // a point: no parameter to find
  const double t = (point - m_point).dotProduct(m_direction) / m_direction.dotProduct(m_direction);
  if (t < 0) return point.distanceTo(m_point);
  if (t > 1) return point.distanceTo(m_point + m_direction);
  return point.distanceTo(m_point + m_direction * t);
}

double OdGeLineSeg3dImpl::length(const OdGeTolerance&) const { return startPoint().distanceTo(endPoint()); }

double OdGeLineSeg3dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  // Neither parameter is checked against the interval. With direction length 4, going from 0.75 to
  // 0.25 gives -2.
  return m_direction.length() * (toParam - fromParam);
}
