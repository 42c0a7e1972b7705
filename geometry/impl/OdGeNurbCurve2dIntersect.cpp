// 2D NURBS curve: straightness and the points where the curve meets a line, ray or segment.
#include "geometry/impl/OdGeNurbCurve2dImpl.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeLine2d.h"
#include <algorithm>
#include <cmath>

bool OdGe_NurbCurve2dImpl::isLinear(OdGeLine2d& line, const OdGeTolerance& tol) const
{
  OdGePoint2d start, end;
  if (!hasStartPoint(start) || !hasEndPoint(end) || start.isEqualTo(end, tol)) return false;
  const OdGeLine2dImpl carrier(start, end - start);
  for (int i = 0, n = numControlPoints(); i < n; ++i)
    if (!carrier.isOn(controlPointAt(i), tol)) return false;
  line.set(start, end - start);
  return true;
}

double OdGe_NurbCurve2dImpl::controlPointSize(double divisor) const
{
  if (std::fabs(divisor) <= 1e-10 || numControlPoints() == 0) return 0.0;
  OdGeExtents2d box;
  for (int i = 0, n = numControlPoints(); i < n; ++i) box.addPoint(controlPointAt(i));
  const OdGeVector2d size = box.maxPoint() - box.minPoint();
  return std::max(size.x, size.y) / divisor;
}

namespace {
// The state shared by every level of the sampling search.
struct NearLineSearch
{
  const OdGe_NurbCurve2dImpl& curve;
  const OdGeLinearEnt2dImpl& line;
  double pointTol;  // a sample this near the line is on it
  double endParam;
  OdGePoint2dArray& points;
  OdGeDoubleArray* params;
  bool inside = false;  // the previous fine sample was on the line: a run gives one point
  static const int kMaxDepth = 60;

  // Adaptive samples strictly inside (a, b): a piece whose midpoint and two inner points lie within
  // e of the chord adds nothing, so a short piece gives only its ends and the search stays linear.
  void subdivide(double a, double b, const OdGePoint2d& pa, const OdGePoint2d& pb, double e, int depth,
                 OdGePoint2dArray& s, OdGeDoubleArray& u) const
  {
    if (depth > 20) return;
    const double mid = (a + b) / 2;
    const OdGePoint2d pm = curve.evalPoint(mid);
    const double k = 0.3102637180713;
    bool flat = pm.distanceTo(pa + (pb - pa) * 0.5) <= e;
    flat = flat && curve.evalPoint(k * a + (1 - k) * b).distanceTo(pa + (pb - pa) * (1 - k)) <= e;
    flat = flat && curve.evalPoint((1 - k) * a + k * b).distanceTo(pa + (pb - pa) * k) <= e;
    if (flat) return;
    subdivide(a, mid, pa, pm, e, depth + 1, s, u);
    s.append(pm);
    u.append(mid);
    subdivide(mid, b, pm, pb, e, depth + 1, s, u);
  }

  // Signed distance from the carrier line (positive on its left).
  double side(const OdGePoint2d& p) const
  {
    const double l = line.m_direction.length();
    return l > 0.0 ? line.m_direction.crossProduct(p - line.m_point) / l : 0.0;
  }

  // A pair on the two sides of the carrier with no sample near it: bisect the parameters until the
  // curve point is within the point tolerance; it counts when the entity itself holds it.
  void takeCrossing(double a, double b, const OdGePoint2d& pa)
  {
    double sa = side(pa);
    for (int k = 0; k < 100; ++k) {
      const double mid = (a + b) / 2;
      const OdGePoint2d pm = curve.evalPoint(mid);
      const double sm = side(pm);
      if (std::fabs(sm) <= pointTol || mid == a || mid == b) {
        if (line.isOn(pm, OdGeTolerance{odGeDefaultTolerance.equalVector(), pointTol})) take(pm, mid);
        inside = false;  // the curve leaves the entity again before the next sample
        return;
      }
      if ((sm < 0.0) == (sa < 0.0)) {
        a = mid;
        sa = sm;
      } else {
        b = mid;
      }
    }
  }

  void take(const OdGePoint2d& p, double t)
  {
    if (inside) return;
    points.append(p);
    if (params) params->append(t);
    inside = true;
  }

  // Samples [t0, t1] within the deviation e; pairs near the line are searched again
  // with half of it until e is within the point tolerance (or, for a zero point tolerance, at a
  // fixed depth).
  void search(double t0, double t1, double e, int depth)
  {
    OdGePoint2dArray s;
    OdGeDoubleArray u;
    const OdGePoint2d p0 = curve.evalPoint(t0), p1 = curve.evalPoint(t1);
    s.append(p0);
    u.append(t0);
    subdivide(t0, t1, p0, p1, e, 0, s, u);
    s.append(p1);
    u.append(t1);
    const bool atEnd = std::fabs(t1 - endParam) <= 1e-10;
    for (OdUInt32 i = 0; i + 1 < s.length(); ++i) {
      const double d0 = line.distanceTo(s[i], odGeDefaultTolerance);
      const double d1 = line.distanceTo(s[i + 1], odGeDefaultTolerance);
      const bool crosses = side(s[i]) * side(s[i + 1]) < 0.0;
      if (e <= pointTol || depth >= kMaxDepth) {
        if (d0 <= pointTol)
          take(s[i], u[i]);
        else if (atEnd && i + 2 == s.length() && d1 <= pointTol)
          take(s[i + 1], u[i + 1]);
        else if (crosses && d1 > pointTol)
          takeCrossing(u[i], u[i + 1], s[i]);
        else
          inside = false;
      } else if (d0 <= e || d1 <= e || crosses) {
        search(u[i], u[i + 1], e * 0.5, depth + 1);
      } else {
        inside = false;
      }
    }
  }
};
}  // namespace

bool OdGe_NurbCurve2dImpl::intersectWith(const OdGeLinearEnt2dImpl& line, OdGePoint2dArray& points,
                                         const OdGeTolerance& tol, OdGeDoubleArray* params) const
{
  const OdUInt32 before = points.length();
  OdGeLine2d straight;
  if (isLinear(straight, tol)) {
    OdGePoint2d crossing;
    const auto* carrier = static_cast<const OdGeLinearEnt2dImpl*>(OdGeEntity2d::getImpl(&straight));
    if (line.intersectWith(*carrier, crossing, tol)) {
      points.append(crossing);
      if (params) params->append(paramOf(crossing, odGeDefaultTolerance));
    }
  } else if (numControlPoints() > 0) {
    NearLineSearch search{*this, line, tol.equalPoint(), endParam(), points, params};
    search.search(startParam(), search.endParam, controlPointSize(20.0), 0);
  }
  return points.length() != before;
}
