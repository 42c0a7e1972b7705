// Fillets of a given radius between two 2D curves.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeLine2d.h"
#include "tests/support/TestMath.h"

namespace {

void expectEnds(const OdGeCircArc2d& arc, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const OdGePoint2d s = arc.startPoint(), e = arc.endPoint();
  EXPECT_TRUE((s.isEqualTo(a) && e.isEqualTo(b)) || (s.isEqualTo(b) && e.isEqualTo(a)))
      << s.x << "," << s.y << " " << e.x << "," << e.y;
}
}  // namespace

TEST(OdGeCircArc2dFillet, BetweenTwoSegments)
{
  const OdGeLineSeg2d bottom(OdGePoint2d(0, 0), OdGePoint2d(10, 0));
  const OdGeLineSeg2d left(OdGePoint2d(0, 0), OdGePoint2d(0, 10));
  OdGeCircArc2d fillet;
  double p1 = 0.5, p2 = 0.5;
  bool ok = false;
  fillet.set(bottom, left, 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(fillet.center().isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_DOUBLE_EQ(1.0, fillet.radius());
  EXPECT_NEAR(0.1, p1, 1e-12);  // (1, 0) on the bottom segment
  EXPECT_NEAR(0.1, p2, 1e-12);  // (0, 1) on the left one
  expectEnds(fillet, OdGePoint2d(1, 0), OdGePoint2d(0, 1));
  EXPECT_NEAR(kPi / 2, fillet.endAng() - fillet.startAng(), 1e-12);  // the corner's quarter, not the rest

  // Parallel lines have no fillet; the arc is left as it was.
  const OdGeLineSeg2d top(OdGePoint2d(0, 5), OdGePoint2d(10, 5));
  const OdGeCircArc2d before = fillet;
  fillet.set(bottom, top, 1.0, p1, p2, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(fillet == before);
}

TEST(OdGeCircArc2dFillet, BetweenAnArcAndALineAndBetweenTwoArcs)
{
  // A circle of radius 2 about (0, 1) crossing the x axis; a fillet of radius 0.5 in the corner
  // inside the circle, above the axis, to the right.
  const OdGeCircArc2d circle(OdGePoint2d(0, 1), 2.0);
  const OdGeLine2d ground(OdGePoint2d(0, 0), OdGeVector2d(1, 0));
  OdGeCircArc2d fillet;
  double pa = kPi / 2, pl = 3.0;
  bool ok = false;
  fillet.set(circle, ground, 0.5, pa, pl, ok);
  ASSERT_TRUE(ok);
  const OdGePoint2d c(std::sqrt(2.0), 0.5);  // 1.5 from the circle's centre, 0.5 above the axis
  EXPECT_TRUE(fillet.center().isEqualTo(c));
  EXPECT_DOUBLE_EQ(0.5, fillet.radius());
  EXPECT_NEAR(std::sqrt(2.0), pl, 1e-9);
  const OdGePoint2d onCircle = circle.evalPoint(pa);
  EXPECT_NEAR(2.0, onCircle.distanceTo(OdGePoint2d(0, 1)), 1e-9);  // the tangent point lies on both
  EXPECT_NEAR(0.5, onCircle.distanceTo(c), 1e-9);
  expectEnds(fillet, onCircle, OdGePoint2d(std::sqrt(2.0), 0));
  EXPECT_LT(fillet.endAng() - fillet.startAng(), kPi);

  // Two crossing circles of radius 2 about (-1, 0) and (1, 0): a fillet of radius 0.5 in the upper
  // corner of their common part.
  const OdGeCircArc2d c1(OdGePoint2d(-1, 0), 2.0), c2(OdGePoint2d(1, 0), 2.0);
  double q1 = kPi / 2, q2 = kPi / 2;
  fillet.set(c1, c2, 0.5, q1, q2, ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(fillet.center().isEqualTo(OdGePoint2d(0, std::sqrt(1.5 * 1.5 - 1.0))));
  EXPECT_NEAR(2.0, c1.evalPoint(q1).distanceTo(OdGePoint2d(-1, 0)), 1e-9);
  EXPECT_NEAR(0.5, c1.evalPoint(q1).distanceTo(fillet.center()), 1e-9);
  EXPECT_NEAR(0.5, c2.evalPoint(q2).distanceTo(fillet.center()), 1e-9);
  expectEnds(fillet, c1.evalPoint(q1), c2.evalPoint(q2));

  double r1 = 0, r2 = 0, r3 = 0;
  fillet.set(c1, c2, ground, r1, r2, r3, ok);
  EXPECT_FALSE(ok);
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(1, 0));
  const OdGeCircArc2d before = fillet;
  fillet.set(seg, OdGeEllipArc2d(), 0.5, r1, r2, ok);  // not a pair of arcs and lines
  EXPECT_FALSE(ok);
  EXPECT_TRUE(fillet == before);
}
