// Tests of the elliptic arc's own operations: angles from the constructor and from setAngles,
// reversal, transformation exchanging the axes, closure, area, parameter of the center, extents,
// the normal of equal axes and circularity of skew axes.
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeTolerance.h"
#include <cmath>
#include <gtest/gtest.h>
#include "tests/geometry/GeTestTolerance.h"

namespace ellip_arc_core_test {

OdGeEllipArc3d ellipse(double major, double minor, double start, double end)
{
  return OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, major, minor, start, end);
}

TEST(OdGeEllipArc3dCore, TheConstructorOrdersTheAnglesAndSetAnglesWrapsTheEnd)
{
  const OdGeEllipArc3d built = ellipse(2, 1, 5, 1);
  EXPECT_DOUBLE_EQ(1.0, built.startAng());
  EXPECT_DOUBLE_EQ(5.0, built.endAng());
  OdGeEllipArc3d set = ellipse(2, 1, 0, 1);
  set.setAngles(5, 1);
  EXPECT_DOUBLE_EQ(5.0, set.startAng());
  EXPECT_NEAR(2 * M_PI - 4, set.endAng() - set.startAng(), 1e-12);
  const OdGeEllipArc3d tiny = ellipse(2, 1, 0, 0.0000005);
  EXPECT_DOUBLE_EQ(tiny.startAng(), tiny.endAng());
}

TEST(OdGeEllipArc3dCore, ReversalNegatesTheMajorAxisAndKeepsThePoints)
{
  OdGeEllipArc3d arc = ellipse(2, 1, 0, M_PI / 2);
  const OdGePoint3d end = arc.endPoint();
  arc.reverseParam();
  EXPECT_NEAR(M_PI / 2, arc.startAng(), 1e-12);
  EXPECT_NEAR(M_PI / 2, arc.endAng() - arc.startAng(), 1e-12);
  EXPECT_TRUE(arc.majorAxis().isEqualTo(-OdGeVector3d::kXAxis));
  EXPECT_TRUE(arc.startPoint().isEqualTo(end, kTight));
}

TEST(OdGeEllipArc3dCore, AScalingThatMakesTheMinorAxisLongerExchangesTheAxes)
{
  OdGeEllipArc3d arc = ellipse(2, 1, 2.0, 3.0);
  const OdGePoint3d start = arc.startPoint(), end = arc.endPoint();
  OdGeMatrix3d scaling;
  scaling.setToIdentity();
  scaling.entry[0][0] = 0.5;
  scaling.entry[1][1] = 2.0;
  arc.transformBy(scaling);
  EXPECT_NEAR(2.0, arc.majorRadius(), 1e-12);
  EXPECT_NEAR(1.0, arc.minorRadius(), 1e-12);
  EXPECT_TRUE(arc.minorAxis().isEqualTo(-OdGeVector3d::kXAxis, kTight));
  EXPECT_NEAR(2.0 - M_PI / 2, arc.startAng(), 1e-12);  // a negative one would gain 2 pi
  EXPECT_TRUE(arc.startPoint().isEqualTo(OdGePoint3d(start.x * 0.5, start.y * 2.0, 0), kTight));
  EXPECT_TRUE(arc.endPoint().isEqualTo(OdGePoint3d(end.x * 0.5, end.y * 2.0, 0), kTight));
}

TEST(OdGeEllipArc3dCore, ClosureAreaAndTheParameterOfTheCenter)
{
  EXPECT_TRUE(ellipse(1, 1, 0, 2 * M_PI - 1e-11).isClosed());
  EXPECT_FALSE(ellipse(1, 1, 0, 2 * M_PI - 1e-9).isClosed());
  double value = 0;
  const OdGeEllipArc3d full(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 1);
  ASSERT_TRUE(full.area(0, M_PI, value));
  EXPECT_NEAR(M_PI, value, 1e-9);
  EXPECT_FALSE(full.area(0, 7, value));
  const OdGeEllipArc3d arc = ellipse(2, 1, 0.75, 2.0);
  EXPECT_DOUBLE_EQ(0.75, arc.paramOf(OdGePoint3d()));
}

TEST(OdGeEllipArc3dCore, ExtentsHoldTheExtremePointsWithinTheArcAndItsEnds)
{
  OdGePoint3d low, high;
  OdGeEllipArc3d(OdGePoint3d(1, 1, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 2).orthoBoundBlock().getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(OdGePoint3d(-2, -1, 0), kTight));
  EXPECT_TRUE(high.isEqualTo(OdGePoint3d(4, 3, 0), kTight));
  const OdGeEllipArc3d q = ellipse(3, 2, 0.25, M_PI / 2 - 0.25);
  OdGePoint3d qLow, qHigh;
  q.orthoBoundBlock().getMinMaxPoints(qLow, qHigh);
  // Within the quarter no extreme point: the box of its two ends.
  EXPECT_NEAR(q.endPoint().x, qLow.x, 1e-12);
  EXPECT_NEAR(q.startPoint().y, qLow.y, 1e-12);
  EXPECT_NEAR(q.startPoint().x, qHigh.x, 1e-12);
  EXPECT_NEAR(q.endPoint().y, qHigh.y, 1e-12);
}

TEST(OdGeEllipArc3dCore, EqualAxesGiveTheMajorAxisPerpendicularAndSkewAxesAreNotCircular)
{
  const OdGeEllipArc3d same(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kXAxis, 1, 1);
  EXPECT_TRUE(same.normal().isEqualTo(OdGeVector3d::kXAxis.perpVector(), kTight));
  const OdGeEllipArc3d skew(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d(1, 1, 0).normal(), 1, 1);
  EXPECT_FALSE(skew.isCircular());
  EXPECT_TRUE(ellipse(1, 1, 0, 1).isCircular());
}

}  // namespace ellip_arc_core_test
