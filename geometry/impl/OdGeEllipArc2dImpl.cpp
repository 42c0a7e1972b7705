// OdGeEllipArc2dImpl: evaluation, parameters, intersections and extents of 2D elliptic arcs.
#include "geometry/impl/OdGeEllipArc2dImpl.h"
#include "geometry/OdGeAngleTurns.h"
#include "geometry/impl/OdGeCurveSampling.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/impl/OdGeCircArc2dImpl.h"
#include <cmath>

// Evaluates an elliptic arc from its center, two unit axes, two radii, start angle and sweep, and
// answers geometric queries on it. evalPoint() maps an angle to a point, while localCoords() goes
// the other way, into a frame where the ellipse is the unit circle. paramOf(), isInside() and
// intersectWith() work in that frame, so they also hold for axes that a transformation has left
// skew. Nearest points are searched numerically on the arc itself, and isOn() builds on that
// search.
static const double kEllipArc2dTwoPi = 6.283185307179586;

// Brings an angle into one turn from 0. fmod keeps the sign of its input, so -pi/2 stays negative
// and gains a turn to become 3 pi/2. A tiny negative such as -1e-17 rounds to the full 2 pi, which
// callers must allow for.
static double reduceEllipAngle(double a)
{
  a = std::fmod(a, kEllipArc2dTwoPi);
  return a < 0 ? a + kEllipArc2dTwoPi : a;
}

OdGeEllipArc2dImpl::OdGeEllipArc2dImpl()
  : m_majorAxis(1, 0), m_minorAxis(0, 1), m_majorRadius(1), m_minorRadius(1), m_startAngle(0), m_sweep(kEllipArc2dTwoPi)
{
}
OdGeEllipArc2dImpl::~OdGeEllipArc2dImpl() = default;

bool OdGeEllipArc2dImpl::isKindOf(OdGeEntityKind kind) const
{
  // An elliptic arc also answers to the general conic kind.
  return kind == OdGe::kEllipArc2d || kind == OdGe::kConic2d || OdGeCurve2dImpl::isKindOf(kind);
}

OdGeEntityKind OdGeEllipArc2dImpl::type() const { return OdGe::kEllipArc2d; }
OdGeEntity2dImpl* OdGeEllipArc2dImpl::copy() const { return new OdGeEllipArc2dImpl(*this); }

// Compares the stored fields, not the traced curves: a full ellipse starting at 0 differs from the
// same one starting at 2 pi. The type test must come before the cast.
bool OdGeEllipArc2dImpl::isEqualTo(const OdGeEntity2dImpl* other, const OdGeTolerance& tol) const
{
  if (!other || other->type() != type()) return false;
  const OdGeEllipArc2dImpl& e = *static_cast<const OdGeEllipArc2dImpl*>(other);
  return m_center.isEqualTo(e.m_center, tol) && m_majorAxis.isEqualTo(e.m_majorAxis, tol) &&
         m_minorAxis.isEqualTo(e.m_minorAxis, tol) && std::fabs(m_majorRadius - e.m_majorRadius) <= tol.equalPoint() &&
         std::fabs(m_minorRadius - e.m_minorRadius) <= tol.equalPoint() &&
         std::fabs(m_startAngle - e.m_startAngle) <= tol.equalVector() && std::fabs(m_sweep - e.m_sweep) <= tol.equalVector();
}

OdGeEntity2dImpl& OdGeEllipArc2dImpl::transformBy(const OdGeMatrix2d& m)
{
  // The images of the two semi-axes are conjugate semi-diameters of the image ellipse.
  OdGeVector2d major = m * (m_majorAxis * m_majorRadius);
  OdGeVector2d minor = m * (m_minorAxis * m_minorRadius);
  m_center.transformBy(m);
  // Each length becomes a radius and leaves a unit axis behind. The angles need no change, because
  // a linear map keeps the weights cos t and sin t. The shear (x + y, y) turns the unit circle's
  // minor axis (0, 1) into (1, 1), stored as radius 1.414 and a unit vector no longer
  // perpendicular to the major one.
  m_majorRadius = major.normalizeGetLength();
  m_minorRadius = minor.normalizeGetLength();
  m_majorAxis = major;
  m_minorAxis = minor;
  return *this;
}

OdGePoint2d OdGeEllipArc2dImpl::evalPoint(double t) const
{
  return m_center + m_majorAxis * (m_majorRadius * std::cos(t)) + m_minorAxis * (m_minorRadius * std::sin(t));
}

OdGePoint2d OdGeEllipArc2dImpl::evalPoint(double t, int numDeriv, OdGeVector2dArray& derivatives) const
{
  derivatives.clear();
  const OdGeVector2d a = m_majorAxis * m_majorRadius, b = m_minorAxis * m_minorRadius;
  const double c = std::cos(t), s = std::sin(t);
  // The k-th derivative of (cos, sin) turns them by k quarter turns.
  const double cs[4][2] = {{c, s}, {-s, c}, {-c, -s}, {s, -c}};
  // The center drops out of the derivatives, and the table repeats after four, so k = 5 uses row 1
  // again. With numDeriv 0 the array stays empty.
  for (int k = 1; k <= numDeriv; ++k) derivatives.append(a * cs[k % 4][0] + b * cs[k % 4][1]);
  return evalPoint(t);
}

void OdGeEllipArc2dImpl::getInterval(OdGeInterval& interval) const { interval.set(startAng(), endAng()); }

// Solves v = x a + y b by cross products: crossing with b removes the b term, crossing with a
// removes the a term. For a = (2, 0), b = (0, 1), v = (2, 1) the determinant is 2 and the result
// is (1, 1). When the scaled axes are parallel or zero it returns false and leaves x and y
// untouched.
bool OdGeEllipArc2dImpl::localCoords(const OdGeVector2d& v, double& x, double& y) const
{
  const OdGeVector2d a = m_majorAxis * m_majorRadius, b = m_minorAxis * m_minorRadius;
  const double det = a.crossProduct(b);
  if (std::fabs(det) <= 1e-300) return false;
  x = v.crossProduct(b) / det;
  y = a.crossProduct(v) / det;
  return true;
}

// Returns the first angle at or after the start angle, without clipping to the sweep, so callers
// must compare it with endAng(). With start pi, a point at local angle pi/2 gives 5 pi/2. A
// degenerate ellipse gives the start angle.
double OdGeEllipArc2dImpl::paramOf(const OdGePoint2d& point, const OdGeTolerance&) const
{
  double x = 0, y = 0;
  if (!localCoords(point - m_center, x, y)) return m_startAngle;
  return m_startAngle + reduceEllipAngle(std::atan2(y, x) - m_startAngle);
}

OdGePoint2d OdGeEllipArc2dImpl::closestPointTo(const OdGePoint2d& point, const OdGeTolerance&) const
{
  // Best of an even sampling, then Newton on (E(t) - p) . E'(t) = 0 kept inside the range.
  const int n = 64;
  double best = m_startAngle, bestDist = evalPoint(best).distanceTo(point);
  // The distance to an ellipse can have several local minima, so Newton needs a start near the
  // right one. The strict comparison keeps the earliest sample on a tie.
  for (int i = 1; i <= n; ++i) {
    const double t = m_startAngle + m_sweep * i / n;
    const double d = evalPoint(t).distanceTo(point);
    if (d < bestDist) { best = t; bestDist = d; }
  }
  const OdGeVector2d a = m_majorAxis * m_majorRadius, b = m_minorAxis * m_minorRadius;
  double t = best;
  for (int it = 0; it < 50; ++it) {
    const double c = std::cos(t), s = std::sin(t);
    const OdGeVector2d e = m_center + a * c + b * s - point;
    const OdGeVector2d d1 = b * c - a * s, d2 = -(a * c + b * s);
    const double f = e.dotProduct(d1), df = d1.dotProduct(d1) + e.dotProduct(d2);
    if (std::fabs(df) <= 1e-300) break;
    double next = t - f / df;
    // Clamping keeps the answer on the arc. When the minimum lies past an end, the next step stays
    // at that end and the loop stops.
    if (next < m_startAngle) next = m_startAngle;
    if (next > endAng()) next = endAng();
    if (std::fabs(next - t) <= 1e-15) { t = next; break; }
    t = next;
  }
  const OdGePoint2d p = evalPoint(t);
  // Newton can also settle on a maximum or a farther minimum, so its point counts only if it is no
  // worse than the best sample.
  return p.distanceTo(point) <= bestDist ? p : evalPoint(best);
}

// A point on the full ellipse but outside the sweep fails, because closestPointTo() never leaves
// the arc.
bool OdGeEllipArc2dImpl::isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  return closestPointTo(point, tol).isEqualTo(point, tol);
}

bool OdGeEllipArc2dImpl::hasStartPoint(OdGePoint2d& point) const
{
  point = startPoint();
  return true;
}

bool OdGeEllipArc2dImpl::hasEndPoint(OdGePoint2d& point) const
{
  point = endPoint();
  return true;
}

bool OdGeEllipArc2dImpl::intersectWith(const OdGeLinearEnt2dImpl& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                       const OdGeTolerance& tol) const
{
  count = 0;
  if (m_majorRadius <= tol.equalPoint() || m_minorRadius <= tol.equalPoint()) return false;
  const OdGeVector2d dir = line.m_direction;
  if (dir.isZeroLength(tol)) return false;
  double x0 = 0, y0 = 0, dx = 0, dy = 0;
  // The mapping is linear, so a line parameter s means the same point in both frames, and the
  // roots found below can be used directly on the original line.
  if (!localCoords(line.m_point - m_center, x0, y0) || !localCoords(dir, dx, dy)) return false;
  // |(x0, y0) + s (dx, dy)|^2 = 1 in the axis frame.
  const double A = dx * dx + dy * dy, B = 2 * (x0 * dx + y0 * dy), C = x0 * x0 + y0 * y0 - 1;
  double disc = B * B - 4 * A * C;
  // A tangent line within the point value counts once.
  const double scale = std::fmin(m_majorRadius, m_minorRadius);
  const double gap = std::fabs(C + 1 - B * B / (4 * A));  // squared local distance of the line from the center
  // The local distance from the center is compared with 1, then scaled by the smaller radius to
  // get a length. For the unit circle and the line through (-3, 1) along (1, 0), A = 1, B = -6, C
  // = 9, so gap is 1 and the single root 3 gives (0, 1).
  const bool tangent = std::fabs(std::sqrt(gap) - 1) * scale <= tol.equalPoint();
  double roots[2];
  int n = 0;
  // Tested before the discriminant, whose sign is unreliable near tangency: a line just outside
  // still touches once, and one just inside does not yield two nearly equal points.
  if (tangent) {
    roots[n++] = -B / (2 * A);
  } else if (disc > 0) {
    disc = std::sqrt(disc);
    // A is positive, so the smaller root comes first and the points follow the line's direction.
    roots[n++] = (-B - disc) / (2 * A);
    roots[n++] = (-B + disc) / (2 * A);
  }
  OdGePoint2d found[2];
  for (int i = 0; i < n; ++i) {
    const OdGePoint2d p = line.m_point + dir * roots[i];
    const double t = paramOf(p, tol);
    // A hit a rounding error before the start gets a parameter almost a full turn later and would
    // fail the end test, so the start point is also compared by position.
    const bool onArc = t <= endAng() + 1e-12 || evalPoint(m_startAngle).isEqualTo(p, tol);
    if (onArc && line.inRange(p, tol)) found[count++] = p;
  }
  // Outputs beyond count keep the caller's values.
  if (count > 0) p1 = found[0];
  if (count > 1) p2 = found[1];
  return count > 0;
}

// Equal radii are not enough: unit radii along (1, 0) and (0.6, 0.8) still describe a true
// ellipse, so the axes must be perpendicular too.
bool OdGeEllipArc2dImpl::isCircular(const OdGeTolerance& tol) const
{
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint() &&
         std::fabs(m_majorAxis.dotProduct(m_minorAxis)) <= tol.equalVector();
}

bool OdGeEllipArc2dImpl::isInside(const OdGePoint2d& point, const OdGeTolerance& tol) const
{
  double x = 0, y = 0;
  if (!localCoords(point - m_center, x, y)) return point.isEqualTo(m_center, tol);
  // r is 1 on the ellipse. With radii 4 and 2, a point 2.5 along the minor axis has r = 1.25, and
  // 0.25 * 2 gives its gap of 0.5.
  const double r = std::sqrt(x * x + y * y);
  return (r - 1) * std::fmin(m_majorRadius, m_minorRadius) <= tol.equalPoint();
}

// Normalizes the axes but does not make them perpendicular.
void OdGeEllipArc2dImpl::setAxes(const OdGeVector2d& major, const OdGeVector2d& minor)
{
  m_majorAxis = major.normal(odGeDefaultTolerance);
  m_minorAxis = minor.normal(odGeDefaultTolerance);
}

void OdGeEllipArc2dImpl::setAngles(double startAngle, double endAngle)
{
  m_startAngle = startAngle;
  odGeArcAngles(m_startAngle, endAngle, m_sweep);
}

OdGeEllipArc2dImpl& OdGeEllipArc2dImpl::set(const OdGeCircArc2dImpl& arc)
{
  m_center = arc.m_center;
  m_majorAxis = arc.m_refVec;
  // A clockwise arc is expressed by flipping the minor axis, which lets the sweep below be stored
  // as a positive amount.
  m_minorAxis = arc.isClockWise() ? -arc.m_refVec.perpVector() : arc.m_refVec.perpVector();
  m_majorRadius = m_minorRadius = arc.m_radius;
  m_startAngle = arc.m_startAngle;
  m_sweep = std::fabs(arc.m_sweep);
  return *this;
}

OdGeEllipArc2dImpl& OdGeEllipArc2dImpl::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                            const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                            double startAngle, double endAngle)
{
  m_center = center;
  setAxes(majorAxis, minorAxis);
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  setAngles(startAngle, endAngle);
  return *this;
}

void OdGeEllipArc2dImpl::appendPoints(double from, double to, int numPoints, OdGePoint2dArray& points) const
{
  // Also keeps the divisor numPoints - 1 from being zero.
  if (numPoints < 2) numPoints = 2;
  for (int i = 0; i < numPoints; ++i) points.append(evalPoint(from + (to - from) * i / (numPoints - 1)));
}

void OdGeEllipArc2dImpl::getExtents(OdGeExtents2d& extents) const
{
  extents = OdGeExtents2d();
  extents.addPoint(startPoint());
  extents.addPoint(endPoint());
  const OdGeVector2d a = m_majorAxis * m_majorRadius, b = m_minorAxis * m_minorRadius;
  // x(t) and y(t) are extreme where a.x sin t = b.x cos t (and the same for y).
  const double base[2] = {std::atan2(b.x, a.x), std::atan2(b.y, a.y)};
  // Each base angle and the one half a turn on give the two extremes of one coordinate; those
  // outside the sweep are dropped. A unit quarter arc from 0 to pi/2 keeps only 0 and pi/2, giving
  // the box (0, 0) to (1, 1).
  for (double t0 : base) {
    for (int k = 0; k < 2; ++k) {
      const double t = m_startAngle + reduceEllipAngle(t0 + k * M_PI - m_startAngle);
      if (t <= endAng() + 1e-12) extents.addPoint(evalPoint(t));
    }
  }
}

void OdGeEllipArc2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                            OdGeDoubleArray* params) const
{
  // The step count is that of a circle with the larger radius. With perpendicular axes the ellipse
  // is that circle squeezed one way, which cannot widen the gap between chord and arc.
  odGeAppendEvenSamples(*this, fromParam, toParam, odGeArcSampleCount(std::max(std::fabs(m_majorRadius), std::fabs(m_minorRadius)), toParam - fromParam, approxEps), points,
                        params);
}

double OdGeEllipArc2dImpl::length(double fromParam, double toParam, const OdGeTolerance&) const
{
  // The dot product of the axes is passed along because skew axes add a mixed term to the speed
  // along the curve.
  return odGeEllipseArcLength(m_majorRadius, m_minorRadius, m_majorAxis.dotProduct(m_minorAxis),
                              fromParam, toParam);
}
