// Tests of 2D circular arcs.
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeInterval.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeCircArc2d, BulgeArcs)
{
  // A bulge of 1 is a half circle, counter-clockwise from start to end.
  const OdGeCircArc2d ccw(OdGePoint2d(0, 0), OdGePoint2d(2, 0), 1.0);
  EXPECT_TRUE(ccw.center().isEqualTo(OdGePoint2d(1, 0)));
  EXPECT_NEAR(1.0, ccw.radius(), 1e-12);
  EXPECT_FALSE(ccw.isClockWise());
  EXPECT_TRUE(ccw.startPoint().isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(ccw.endPoint().isEqualTo(OdGePoint2d(2, 0)));
  EXPECT_TRUE(ccw.evalPoint(M_PI / 2).isEqualTo(OdGePoint2d(1, -1)));  // to the right of the chord: ccw
  const OdGeCircArc2d cw(OdGePoint2d(0, 0), OdGePoint2d(2, 0), -1.0);
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(cw.evalPoint(M_PI / 2).isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_TRUE(cw.endPoint().isEqualTo(OdGePoint2d(2, 0)));
  // A quarter arc: bulge tan(pi/8).
  const OdGeCircArc2d quarter(OdGePoint2d(1, 0), OdGePoint2d(0, 1), std::tan(M_PI / 8));
  EXPECT_TRUE(quarter.center().isEqualTo(OdGePoint2d(0, 0), {1e-12, 1e-12}));
  OdGeExtents2d box;
  quarter.getExtents(box);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(0, 0), {1e-12, 1e-12}));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(1, 1), {1e-12, 1e-12}));
}

TEST(OdGeCircArc2d, ThreePointsAndParameters)
{
  const OdGeCircArc2d arc(OdGePoint2d(2, 0), OdGePoint2d(0, 2), OdGePoint2d(-2, 0));
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint2d(0, 0), {1e-12, 1e-12}));
  EXPECT_NEAR(M_PI, arc.endAng() - arc.startAng(), 1e-12);
  EXPECT_TRUE(arc.isOn(OdGePoint2d(0, 2)));
  EXPECT_FALSE(arc.isOn(OdGePoint2d(0, -2)));
  EXPECT_TRUE(arc.closestPointTo(OdGePoint2d(1, -5)).isEqualTo(OdGePoint2d(2, 0)));
  const OdGeCircArc2d cw(OdGePoint2d(-2, 0), OdGePoint2d(0, 2), OdGePoint2d(2, 0));
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(cw.isOn(OdGePoint2d(0, 2)));
  EXPECT_NEAR(M_PI / 2, cw.paramOf(OdGePoint2d(0, 2)), 1e-12);
  int status = 0;
  OdGeCircArc2d line;
  line.set(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2), status);
  EXPECT_EQ(8, status);
  EXPECT_THROW(OdGeCircArc2d(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2)), OdError);
  const OdGeCircArc2d rotated(OdGePoint2d(), 1, 0, M_PI / 2, OdGeVector2d(0, 1), true);
  EXPECT_NEAR(M_PI / 2, rotated.startAngFromXAxis(), 1e-12);
  EXPECT_TRUE(rotated.endPoint().isEqualTo(OdGePoint2d(1, 0)));
}
