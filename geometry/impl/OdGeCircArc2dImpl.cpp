// OdGeCircArc2dImpl: evaluation, parameters and the set forms of 2D arcs.
#include "geometry/impl/OdGeCircArc2dImpl.h"
#include "geometry/OdGeAngleTurns.h"
#include "geometry/impl/OdGeCurveSampling.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/impl/OdGeEllipArc2dImpl.h"
#include <cmath>

// Represents a 2D arc by a centre, a unit reference vector, a radius, a start angle and a signed
// sweep. evalPoint and paramOf are inverses and share one convention: parameters grow from the
// start in the direction of travel, and only the sign of m_sweep says which way that is. paramOf
// knows nothing of the arc's end, so closestPointTo, getExtents and the arc intersection compare
// its result with endAng() to decide whether a point lies within the sweep. The set forms reduce
// their different inputs to the same five fields.
static const double kCircArc2dTwoPi = 6.283185307179586;

// fmod keeps the sign of its argument, so a negative remainder is raised by one turn: -1 becomes
// about 5.283.
static double reduce(double a)
{
  a = std::fmod(a, kCircArc2dTwoPi);
  return a < 0 ? a + kCircArc2dTwoPi : a;
}

OdGeCircArc2dImpl::OdGeCircArc2dImpl() : m_refVec(1, 0), m_radius(1), m_startAngle(0), m_sweep(kCircArc2dTwoPi) {}
OdGeCircArc2dImpl::~OdGeCircArc2dImpl() = default;

bool OdGeCircArc2dImpl::isKindOf(OdGeEntityKind kind) const
{
  return kind == OdGe::kCircArc2d || kind == OdGe::kConic2d || OdGeCurve2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeCircArc2dImpl::type() const { return OdGe::kCircArc2d; }
OdGeEntity2dImpl* OdGeCircArc2dImpl::copy() const { return new OdGeCircArc2dImpl(*this); }

// Compares the stored fields, not the shape: the same circle described with another reference
// vector or start angle is unequal. Lengths use equalPoint, angles use equalVector.
bool OdGeCircArc2dImpl::isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeCircArc2dImpl& a = *static_cast<const OdGeCircArc2dImpl*>(other);
  return m_center.isEqualTo(a.m_center, tol) && m_refVec.isEqualTo(a.m_refVec, tol) &&
         std::fabs(m_radius - a.m_radius) <= tol.equalPoint() && std::fabs(m_startAngle - a.m_startAngle) <= tol.equalVector() &&
         std::fabs(m_sweep - a.m_sweep) <= tol.equalVector();
}

OdGeEntity2dImpl& OdGeCircArc2dImpl::transformBy(const OdGeMatrix2d& m)
{
  // The reference is scaled by the radius first, so the length of its image is the new radius.
  OdGeVector2d ref = m * (m_refVec * m_radius);
  // Must be taken before m_refVec is overwritten below.
  const OdGeVector2d side = m * m_refVec.perpVector();
  m_center.transformBy(m);
  m_radius = ref.normalizeGetLength();
  m_refVec = ref;
  // A negative cross product means the matrix mirrors. For x to -x, ref (1, 0) becomes (-1, 0)
  // while side stays (0, 1), which gives -1. The start angle needs no change because it is
  // measured in the direction of travel.
  if (ref.crossProduct(side) < 0) m_sweep = -m_sweep;
  return *this;
}

OdGePoint2d OdGeCircArc2dImpl::evalPoint(double t) const
{
  // With ref (1, 0), parameter pi / 2 is the top of a counter-clockwise circle and the bottom of a
  // clockwise one.
  const double s = m_sweep < 0 ? -std::sin(t) : std::sin(t);
  return m_center + (m_refVec * std::cos(t) + m_refVec.perpVector() * s) * m_radius;
}

void OdGeCircArc2dImpl::getInterval(OdGeInterval& interval) const
{
  interval.set(startAng(), endAng());
}

double OdGeCircArc2dImpl::paramOf(const OdGePoint2d& point, const OdGeTolerance&) const
{
  const OdGeVector2d d = point - m_center;
  double y = d.dotProduct(m_refVec.perpVector());
  if (m_sweep < 0) y = -y;
  double t = std::atan2(y, d.dotProduct(m_refVec));
  // The result lies from the start angle up to one turn past it, so a point outside the sweep gets
  // a parameter above endAng() and not one below the start. The distance from the centre plays no
  // part.
  t = m_startAngle + reduce(t - m_startAngle);
  return t;
}

OdGePoint2d OdGeCircArc2dImpl::closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  const double t = paramOf(point, tol);
  // Within the sweep the radial projection is nearest. The centre has no radial direction, so it
  // goes on to the end points, where a tie takes the start.
  if (t <= endAng() + 1e-12 && !(point - m_center).isZeroLength()) return evalPoint(t);
  const OdGePoint2d a = startPoint(), b = endPoint();
  return a.distanceTo(point) <= b.distanceTo(point) ? a : b;
}

bool OdGeCircArc2dImpl::isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  return closestPointTo(point, tol).isEqualTo(point, tol);
}

bool OdGeCircArc2dImpl::hasStartPoint(OdGePoint2d& point) const
{
  point = startPoint();
  return true;
}

bool OdGeCircArc2dImpl::hasEndPoint(OdGePoint2d& point) const
{
  point = endPoint();
  return true;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& center, double radius)
{
  return set(center, radius, 0.0, kCircArc2dTwoPi, OdGeVector2d(1, 0), false);
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                          const OdGeVector2d& refVec, bool clockwise)
{
  m_center = center;
  m_radius = radius;
  m_refVec = refVec.normal(odGeZeroTolerance);
  m_startAngle = startAngle;
  double sweep = endAngle - startAngle;
  // Adds as many whole turns as a negative sweep needs: start 3 and end 1 give -2, which becomes
  // about 4.283. Equal angles leave a zero sweep, and sweeps above one turn are not cut.
  if (sweep < 0) sweep += kCircArc2dTwoPi * std::ceil(-sweep / kCircArc2dTwoPi);
  m_sweep = clockwise ? -sweep : sweep;
  return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end,
                                          int& status)
{
  const OdGeVector2d a = start - end, b = point - end;
  const double cross = a.crossProduct(b);
  // Relative to the lengths, this limits the sine of the angle at the end point, so the scale of
  // the drawing does not matter. Coinciding points give a zero cross product and end here too.
  if (std::fabs(cross) <= 1e-10 * a.length() * b.length()) {
    status = 8;
    return *this;
  }
  status = 0;
  // Circumcenter relative to the end point.
  const double aa = a.lengthSqrd(), bb = b.lengthSqrd();
  // For start (1, 0), point (0, 1), end (-1, 0): a is (2, 0), b is (1, 1), cross is 2, and
  // toCenter is (1, 0), which puts the centre at the origin.
  const OdGeVector2d toCenter((b.y * aa - a.y * bb) / (2 * cross), (a.x * bb - b.x * aa) / (2 * cross));
  m_center = end + toCenter;
  m_radius = toCenter.length();
  m_refVec = (start - m_center).normal(odGeZeroTolerance);
  m_startAngle = 0.0;
  // The arc runs from start through point to end: clockwise when the three turn right.
  const bool clockwise = (point - start).crossProduct(end - point) < 0;
  // Only the sign counts here: paramOf reads it to know the direction. With the start angle
  // already 0, the parameter of the end point is then the size of the sweep.
  m_sweep = clockwise ? -1.0 : 1.0;
  const double sweep = paramOf(end, odGeDefaultTolerance);
  m_sweep = clockwise ? -sweep : sweep;
  return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag)
{
  if (start.isEqualTo(end, odGeDefaultTolerance)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  // Half the chord, from its midpoint to the start. For start (1, 0), end (0, 1) and bulge 0.41421
  // it is (0.5, -0.5), the bisector factor is 1, toStart is (1, 0) and the centre is the origin.
  // Bulge 1 makes the factor 0, a half circle about the midpoint.
  const OdGeVector2d half = (start - end) * 0.5;
  if (bulgeFlag) bulge /= half.length();  // the height h gives tan(sweep / 4) = h / (c / 2)
  // Tested after the height was turned into a ratio, and before the division by bulge.
  if (std::fabs(bulge) <= odGeDefaultTolerance.equalVector()) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  // From the centre to the start: half the chord plus the bisector's part.
  OdGeVector2d toStart = half + half.perpVector() * ((1.0 / bulge - bulge) / 2);
  m_center = start - toStart;
  m_radius = toStart.normalizeGetLength();
  m_refVec = toStart;
  m_startAngle = 0.0;
  // The sign of the bulge passes into the sweep, so a negative bulge runs clockwise.
  m_sweep = 4.0 * std::atan(bulge);
  return *this;
}

bool OdGeCircArc2dImpl::area(double startParam, double endParam, double& value, const OdGeTolerance&) const
{
  double c = std::fabs(endParam - startParam);
  // A difference of exactly one turn is kept and gives the full disc, pi r^2. One that rounds to
  // just above a turn shrinks to almost nothing and takes the stored sweep below.
  if (c > kCircArc2dTwoPi) c = std::fmod(c, kCircArc2dTwoPi);
  if (c <= 1e-10) c = m_sweep;
  value = m_radius * ((c - std::sin(c)) * m_radius) * 0.5;
  return true;
}

double OdGeCircArc2dImpl::startAngFromXAxis() const
{
  // The stored angle follows the direction of travel, so a clockwise arc subtracts it.
  double a = m_refVec.angle() + (m_sweep < 0 ? -m_startAngle : m_startAngle);
  return reduce(a);
}

double OdGeCircArc2dImpl::endAngFromXAxis() const
{
  return startAngFromXAxis() + std::fabs(m_sweep);
}

void OdGeCircArc2dImpl::getExtents(OdGeExtents2d& extents) const
{
  extents = OdGeExtents2d();
  extents.addPoint(startPoint());
  extents.addPoint(endPoint());
  // The axis-extreme points that the arc passes.
  for (int k = 0; k < 4; ++k) {
    const OdGePoint2d p = m_center + OdGeVector2d(std::cos(k * M_PI / 2), std::sin(k * M_PI / 2)) * m_radius;
    const double t = paramOf(p, odGeDefaultTolerance);
    // For a counter-clockwise half circle from 0 to pi, the top at pi / 2 is added and the bottom
    // at 3 pi / 2 is not.
    if (t <= endAng() + 1e-12) extents.addPoint(p);
  }
}

bool OdGeCircArc2dImpl::intersectWith(const OdGeLinearEnt2dImpl& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                      const OdGeTolerance& tol) const
{
  // The same curve as an elliptic arc (same parameters) does the work.
  OdGeEllipArc2dImpl ellipse;
  ellipse.set(*this);
  return ellipse.intersectWith(line, count, p1, p2, tol);
}

bool OdGeCircArc2dImpl::intersectWith(const OdGeCircArc2dImpl& arc, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                      const OdGeTolerance& tol) const
{
  count = 0;
  const OdGeVector2d between = arc.m_center - m_center;
  const double d = between.length();
  if (d <= tol.equalPoint()) return false;  // concentric: no isolated points
  if (d > m_radius + arc.m_radius + tol.equalPoint() || d < std::fabs(m_radius - arc.m_radius) - tol.equalPoint())
    return false;
  const OdGeVector2d e = between / d, side = e.perpVector();
  // Distance from this centre along e to the common chord; h is half that chord. Two radii of 5
  // with centres 6 apart give a = 3 and h = 4.
  const double a = (d * d + m_radius * m_radius - arc.m_radius * arc.m_radius) / (2 * d);
  const double h2 = m_radius * m_radius - a * a;
  // The tolerance above admits circles that just miss each other, where h2 is negative; they count
  // as touching.
  const double h = h2 > 0 ? std::sqrt(h2) : 0.0;
  const OdGePoint2d points[2] = {m_center + e * a - side * h, m_center + e * a + side * h};
  const int n = h <= tol.equalPoint() ? 1 : 2;
  OdGePoint2d found[2];
  for (int i = 0; i < n; ++i) {
    const OdGePoint2d& p = points[i];
    // The points belong to the full circles, so both arcs must also contain them in their sweeps.
    if (paramOf(p, tol) <= endAng() + 1e-12 && arc.paramOf(p, tol) <= arc.endAng() + 1e-12) found[count++] = p;
  }
  // p1 and p2 are written only as far as count reaches.
  if (count > 0) p1 = found[0];
  if (count > 1) p2 = found[1];
  return count > 0;
}

bool OdGeCircArc2dImpl::tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol, int& status) const
{
  const double d = point.distanceTo(m_center);
  // Tests the full circle; the sweep is not considered, and line is left alone on failure.
  if (std::fabs(d - m_radius) > tol.equalPoint()) {
    status = d < m_radius ? 11 : 9;
    return false;
  }
  line.set(point, (point - m_center).perpVector());
  status = 10;
  return true;
}

bool OdGeCircArc2dImpl::isInside(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  return point.distanceTo(m_center) < m_radius + tol.equalPoint();
}

void OdGeCircArc2dImpl::setAngles(double startAngle, double endAngle)
{
  double sweep = 0.0;
  odGeArcAngles(startAngle, endAngle, sweep);
  m_startAngle = startAngle;
  m_sweep = m_sweep < 0 ? -sweep : sweep;
}

void OdGeCircArc2dImpl::setToComplement()
{
  const double sweep = kCircArc2dTwoPi - std::fabs(m_sweep);
  // Must come before m_sweep changes, since endAng() reads it. Start 0 with sweep pi / 2 becomes
  // start pi / 2 with sweep 3 pi / 2.
  m_startAngle = endAng();
  m_sweep = m_sweep < 0 ? -sweep : sweep;
}

void OdGeCircArc2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                            OdGeDoubleArray* params) const
{
  odGeAppendEvenSamples(*this, fromParam, toParam, odGeArcSampleCount(std::fabs(m_radius), toParam - fromParam, approxEps), points,
                        params);
}

double OdGeCircArc2dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  return std::fabs(m_radius * (toParam - fromParam));
}
