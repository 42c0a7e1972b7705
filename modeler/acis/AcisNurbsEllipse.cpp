// Elliptical arcs as NURBS curves.
#include "modeler/acis/AcisNurbsEllipse.h"
#include <algorithm>
#include <cmath>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeTolerance.h"

namespace ACIS {

namespace {

const double kEllipseTurn = 6.283185307179586;

// The arc's point and unit tangent at an angle.
struct EllipseArc
{
  OdGePoint3d centre;
  OdGeVector3d major, minor;  // scaled by their radii

  OdGePoint3d point(double a) const { return centre + major * std::cos(a) + minor * std::sin(a); }
  OdGeVector3d tangent(double a) const { return (minor * std::cos(a) - major * std::sin(a)).normal(); }
};

// The diagonal of the box of the arc over [start, end]: its end points and the points in
// between where a coordinate is extreme.
double arcBoxDiagonal(const EllipseArc& arc, double start, double end)
{
  OdGePoint3d low = arc.point(start), high = low;
  auto grow = [&](double a) {
    const OdGePoint3d p = arc.point(a);
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  };
  grow(end);
  const double half = kEllipseTurn / 2;
  for (unsigned k = 0; k < 3; ++k) {
    // A coordinate is extreme where its derivative, minor_k cos a - major_k sin a, is zero.
    const double extreme = std::atan2(arc.minor[k], arc.major[k]);
    for (double a = extreme + std::ceil((start - extreme) / half) * half, n = 0; a < end && n < 4; a += half, ++n) grow(a);
  }
  return low.distanceTo(high);
}

// Where the lines through p along u and through q along v meet, within tol; false when they do
// not.
bool tangentsMeet(const OdGePoint3d& p, const OdGeVector3d& u, const OdGePoint3d& q, const OdGeVector3d& v, double tol, OdGePoint3d& out)
{
  const OdGeVector3d w = p - q;
  const double a = u.dotProduct(u), b = u.dotProduct(v), c = v.dotProduct(v), d = u.dotProduct(w), e = v.dotProduct(w);
  const double den = a * c - b * b;
  if (!(std::fabs(den) > 1e-300)) return false;
  const double s = (b * e - c * d) / den, t = (a * e - b * d) / den;
  const OdGePoint3d onFirst = p + u * s, onSecond = q + v * t;
  if (onFirst.distanceTo(onSecond) > tol) return false;
  out = onFirst;
  return true;
}

// The distance from x to the line through p along the unit u.
double distanceFromLine(const OdGePoint3d& x, const OdGePoint3d& p, const OdGeVector3d& u)
{
  const OdGeVector3d w = x - p;
  return (w - u * w.dotProduct(u)).length();
}

}  // namespace

int segmentCountForSweep(double angle)
{
  if (angle <= 1.5707963267948966) return 1;
  if (angle <= 3.141592653589793) return 2;
  if (angle <= 4.71238898038469) return 3;
  return 4;
}

ABc_NURBSEllipse::~ABc_NURBSEllipse() = default;

ABc_NURBSEllipse::ABc_NURBSEllipse(const ABc_EllipseParams& p)
{
  m_startAngle = p.startAngle;
  double e = p.endAngle;
  if (!std::isfinite(p.startAngle) || !std::isfinite(e)) {
    // No arc between angles that are not numbers: an empty curve.
    m_knots.reset(new ABc_KnotVector());
    return;
  }
  if (std::fabs(p.startAngle - e) > 1e-8) {
    // The end raised by whole turns above the start, in one step (a start far above the end
    // takes no more work); where the turns no longer tell at that size, one turn.
    if (e <= m_startAngle) e += (std::floor((m_startAngle - e) / kEllipseTurn) + 1) * kEllipseTurn;
    if (e <= m_startAngle) e = m_startAngle + kEllipseTurn;
    const double sweep = e - m_startAngle;
    m_segmentCount = std::max(segmentCountForSweep(sweep), p.minimumSegments);
    m_segmentAngle = sweep / m_segmentCount;
  } else {
    m_segmentAngle = 0;
    m_segmentCount = p.minimumSegments;
  }
  const int count = 2 * m_segmentCount + 1;
  m_knots.reset(new ABc_KnotVector());
  m_knots->set(count - 1, 3);
  allocate(count);
  if (!p.arc || m_points.empty()) return;

  const EllipseArc arc{p.arc->center(), p.arc->majorAxis() * p.arc->majorRadius(), p.arc->minorAxis() * p.arc->minorRadius()};
  const double tol = std::max(1e-8, 1e-8 * arcBoxDiagonal(arc, m_startAngle, m_startAngle + m_segmentAngle * m_segmentCount));
  const double w = std::cos(m_segmentAngle / 2);
  const OdGeTolerance parallel;
  OdGePoint3d linePoint = arc.point(m_startAngle);
  OdGeVector3d lineDirection = arc.tangent(m_startAngle);
  m_points[0] = AUXpPoint(linePoint, 1);
  double a = m_startAngle + m_segmentAngle;
  for (int i = 0; i < m_segmentCount; ++i) {
    const OdGePoint3d end = arc.point(a);
    const OdGeVector3d endDirection = arc.tangent(a);
    OdGePoint3d middle;
    if (!tangentsMeet(linePoint, lineDirection, end, endDirection, tol, middle)) {
      middle = end;
      if (distanceFromLine(middle, linePoint, lineDirection) > tol) {
        m_points.clear();
        m_basis.clear();
        return;
      }
    }
    if (lineDirection.isParallelTo(endDirection, parallel)) middle = arc.point(m_startAngle + m_segmentAngle * (i + 0.5));
    m_points[std::size_t(2 * i + 1)] = AUXpPoint(middle, w);
    m_points[std::size_t(2 * i + 2)] = AUXpPoint(end, 1);
    linePoint = end;
    lineDirection = endDirection;
    a += m_segmentAngle;
  }
  // 0, 0, 0, 1/s, 1/s, 2/s, 2/s, ..., 1, 1, 1.
  std::vector<double> knots;
  knots.push_back(0);
  for (int i = 0; i <= m_segmentCount; ++i) {
    const double t = double(i) / m_segmentCount;
    knots.push_back(t);
    knots.push_back(t);
  }
  knots.push_back(1);
  m_knots->setKnots(knots.data());
  if (p.mode == 2 && p.paramEnd > p.paramStart)
    m_knots->reparametrize(p.paramStart, p.paramEnd);
  else if (p.mode == 1)
    m_knots->reparametrize(m_startAngle, e);
}

}  // namespace ACIS
