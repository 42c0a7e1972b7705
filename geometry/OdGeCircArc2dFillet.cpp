// The 2D circular arc as a fillet of a given radius between two curves.
#include "geometry/OdGeCircArc2d.h"
#include "geometry/impl/OdGeCircArc2dImpl.h"
#include <cmath>
#include <memory>

namespace
{
const OdGeTolerance& kTol = odGeDefaultTolerance;
// An absolute threshold, not scaled to the model. The side tests below flip a normal only when the
// dot product is under -kEps, so a picked point lying on the line keeps the perpVector() side.
const double kEps = 1e-10;

// Both casts are unchecked, so call these only after isKindOf has confirmed the curve's kind.
const OdGeCircArc2dImpl& arcOf(const OdGeCurve2d& c) { return *static_cast<const OdGeCircArc2dImpl*>(OdGeEntity2d::getImpl(&c)); }
const OdGeLinearEnt2dImpl& lineOf(const OdGeCurve2d& c) { return *static_cast<const OdGeLinearEnt2dImpl*>(OdGeEntity2d::getImpl(&c)); }

// A copy of the linear entity moved by the vector (kept bounded as the original).
std::unique_ptr<OdGeLinearEnt2dImpl> movedCopy(const OdGeLinearEnt2dImpl& line, const OdGeVector2d& v)
{
  std::unique_ptr<OdGeLinearEnt2dImpl> copy(static_cast<OdGeLinearEnt2dImpl*>(line.copy()));
  copy->translateBy(v);
  return copy;
}

// The curve touches a circle of centre c at the signed distance e when the point c - e unit(c - centre) is on it.
OdGePoint2d touchPoint(const OdGePoint2d& c, const OdGePoint2d& centre, double e)
{
  // A negative e steps away from the centre and a positive one back towards it: with the centre at
  // the origin, c = (3, 0) and e = -2, the result is (5, 0).
  return c - (c - centre).normal(kTol) * e;
}

bool touches(const OdGeCurve2d& curve, const OdGePoint2d& c, const OdGePoint2d& centre, double e)
{
  return curve.isOn(touchPoint(c, centre, e), kTol);
}
}  // namespace

// The fillet itself: the shorter arc of the circle (c, r) between the two tangent points,
// counter-clockwise from whichever of them gives a sweep of at most a half turn.
void OdGeCircArc2d::setBetween(const OdGePoint2d& c, double r, const OdGePoint2d& p, const OdGePoint2d& q)
{
  set(c, r, 0.0, 2 * M_PI, (p - c).normal(kTol), false);
  // With the reference vector aimed at p, p has parameter 0 and q's parameter is the
  // counter-clockwise sweep. If p is at 0 and q at 270 degrees, the circle is re-based on q and
  // the arc sweeps the remaining 90.
  const double sweep = paramOf(q, kTol);
  if (sweep <= M_PI) {
    setAngles(0.0, sweep);
    return;
  }
  set(c, r, 0.0, 2 * M_PI, (q - c).normal(kTol), false);
  setAngles(0.0, paramOf(p, kTol));
}

// Each branch offsets both curves by the radius, intersects the offsets to find the fillet's
// centre, and steps back to the tangent points. The arc and parameters are written only after the
// last check, so early returns leave them untouched.
OdGeCircArc2d& OdGeCircArc2d::set(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2, double radius, double& param1,
                                  double& param2, bool& success)
{
  success = false;
  const bool arc1 = curve1.isKindOf(OdGe::kCircArc2d), arc2 = curve2.isKindOf(OdGe::kCircArc2d);
  const bool line1 = curve1.isKindOf(OdGe::kLinearEnt2d), line2 = curve2.isKindOf(OdGe::kLinearEnt2d);
  const double r = std::fabs(radius);

  if (arc1 && arc2) {
    const OdGeCircArc2dImpl &a = arcOf(curve1), &b = arcOf(curve2);
    const double e = radius > kEps ? -radius : radius;
    OdGeCircArc2dImpl ca, cb;
    // For a circle of radius 5 and e = -2, the centre lies on a circle of radius 3, and touchPoint
    // steps 2 outwards to reach 5 again.
    ca.set(a.m_center, a.m_radius + e);
    cb.set(b.m_center, b.m_radius + e);
    int count = 0;
    OdGePoint2d q[2];
    if (!ca.intersectWith(cb, count, q[0], q[1], kTol)) return *this;
    const OdGeVector2d s1 = (curve1.evalPoint(param1) - a.m_center).normal(kTol);
    const OdGeVector2d s2 = (curve2.evalPoint(param2) - b.m_center).normal(kTol);
    int best = -1;
    double bestScore = 0.0;
    for (int i = 0; i < count && i < 2; ++i) {
      if (!touches(curve1, q[i], a.m_center, e) || !touches(curve2, q[i], b.m_center, e)) continue;
      // The sum of two cosines, at most 2, is highest for the centre lying most nearly in the
      // directions of both picked points.
      const double score = (q[i] - a.m_center).normal(kTol).dotProduct(s1) + (q[i] - b.m_center).normal(kTol).dotProduct(s2);
      if (best < 0 || score > bestScore) {
        best = i;
        bestScore = score;
      }
    }
    if (best < 0) return *this;
    const OdGePoint2d c = q[best];
    const OdGePoint2d t1 = touchPoint(c, a.m_center, e), t2 = touchPoint(c, b.m_center, e);
    setBetween(c, std::fabs(e), t1, t2);
    param1 = curve1.paramOf(t1, kTol);
    param2 = curve2.paramOf(t2, kTol);
    success = true;
    return *this;
  }

  if ((arc1 && line2) || (line1 && arc2)) {
    const OdGeCurve2d& arcCurve = arc1 ? curve1 : curve2;
    const OdGeCurve2d& lineCurve = arc1 ? curve2 : curve1;
    // References, so the results reach the caller's parameters in the original order of the
    // curves.
    double& arcParam = arc1 ? param1 : param2;
    double& lineParam = arc1 ? param2 : param1;
    const OdGeCircArc2dImpl& a = arcOf(arcCurve);
    const OdGeLinearEnt2dImpl& l = lineOf(lineCurve);
    OdGeVector2d m = l.direction().perpVector().normal(kTol);
    if (m.dotProduct(arcCurve.evalPoint(arcParam) - l.pointOnLine()) < -kEps) m = -m;
    const OdGePoint2d foot = l.evalPoint(l.paramOf(a.m_center, kTol));
    const double delta = foot.distanceTo(a.m_center);
    OdGeCircArc2dImpl offsetCircle;
    // With a circle of radius 5 and delta 3, radius 2 gives an offset circle of 3 and e = -2 (3 +
    // 2 = 5), while radius 4 gives 9 and e = 4 (9 - 4 = 5). This choice and the sign of e below
    // must change together.
    offsetCircle.set(a.m_center, radius < delta ? a.m_radius - radius : a.m_radius + radius);
    const std::unique_ptr<OdGeLinearEnt2dImpl> offsetLine = movedCopy(l, m * r);
    int count = 0;
    OdGePoint2d q[2];
    if (!offsetCircle.intersectWith(*offsetLine, count, q[0], q[1], kTol)) return *this;
    const double e = radius > delta ? radius : -radius;
    const OdGePoint2d near = lineCurve.evalPoint(lineParam);
    int best = -1;
    for (int i = 0; i < count && i < 2; ++i) {
      if (!touches(arcCurve, q[i], a.m_center, e)) continue;
      // Of two valid centres, the one nearer the picked point on the line wins.
      if (best < 0 || q[i].distanceTo(near) < q[best].distanceTo(near)) best = i;
    }
    if (best < 0) return *this;
    const OdGePoint2d c = q[best];
    const OdGePoint2d g = touchPoint(c, a.m_center, e), h = c - m * r;
    setBetween(c, r, g, h);
    arcParam = arcCurve.paramOf(g, kTol);
    lineParam = lineCurve.paramOf(h, kTol);
    success = true;
    return *this;
  }

  if (line1 && line2) {
    const OdGeLinearEnt2dImpl &l1 = lineOf(curve1), &l2 = lineOf(curve2);
    if (l1.isParallelTo(l2, kTol)) return *this;
    OdGeVector2d mv = l1.direction().perpVector().normal(kTol), kv = l2.direction().perpVector().normal(kTol);
    const OdGePoint2d v = curve1.evalPoint(param1), q = curve2.evalPoint(param2);
    // Each normal is turned towards the point picked on the other line. For the x and y axes
    // picked at (5, 0) and (0, 5) with radius 1, the centre is (1, 1) and the tangent points are
    // (1, 0) and (0, 1).
    if (mv.dotProduct(q - v) < -kEps) mv = -mv;
    if (kv.dotProduct(v - q) < -kEps) kv = -kv;
    const std::unique_ptr<OdGeLinearEnt2dImpl> m1 = movedCopy(l1, mv * r), m2 = movedCopy(l2, kv * r);
    OdGePoint2d centre;
    if (!m1->intersectWith(*m2, centre, kTol)) return *this;
    const OdGePoint2d pa = centre - mv * r, pb = centre - kv * r;
    // Tangent points must lie on the curves themselves, not on their extensions.
    if (!curve1.isOn(pa, kTol) || !curve2.isOn(pb, kTol)) return *this;
    setBetween(centre, r, pa, pb);
    param1 = curve1.paramOf(pa, kTol);
    param2 = curve2.paramOf(pb, kTol);
    success = true;
  }
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGeCurve2d&, const OdGeCurve2d&, const OdGeCurve2d&, double&, double&, double&,
                                  bool& success)
{
  success = false;
  return *this;
}
