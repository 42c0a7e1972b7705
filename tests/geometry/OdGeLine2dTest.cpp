// Tests of the straight 2D curves.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeRay2d, IntersectionsAndRange)
{
  const OdGeRay2d ray;
  EXPECT_TRUE(ray.pointOnLine().isEqualTo(OdGePoint2d(0, 0)));
  OdGePoint2d p;
  // Starts exactly on the other line: g = 0 is accepted.
  EXPECT_TRUE(ray.intersectWith(OdGeLine2d(OdGePoint2d(0, -1), OdGeVector2d(0, 1)), p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(0, 0)));
  // Lines crossing behind the start.
  EXPECT_FALSE(ray.intersectWith(OdGeLine2d(OdGePoint2d(-1, -1), OdGeVector2d(0, 1)), p));
  EXPECT_FALSE(ray.intersectWith(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(3, 0)), p));
  // A segment that the ray's line meets outside the segment: the point is written, the answer false.
  EXPECT_FALSE(ray.intersectWith(OdGeLineSeg2d(OdGePoint2d(5, 1), OdGePoint2d(5, 2)), p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(5, 0)));
  OdGeInterval range(0.0, 9.0, 1e-12);
  ray.getInterval(range);
  EXPECT_TRUE(range.isBoundedBelow());
  EXPECT_FALSE(range.isBoundedAbove());
  EXPECT_EQ(0.0, range.upperBound());
  OdGePoint2d end(7, 7);
  EXPECT_FALSE(ray.hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(OdGePoint2d(7, 7)));
  EXPECT_FALSE(ray.isClosed());
}

TEST(OdGeLineSeg2d, PointsTransformsAndStatics)
{
  OdGeLineSeg2d seg(OdGePoint2d(1, 1), OdGePoint2d(3, 1));
  EXPECT_TRUE(seg.midPoint().isEqualTo(OdGePoint2d(2, 1)));
  EXPECT_TRUE(seg.baryComb(0.25).isEqualTo(OdGePoint2d(1.5, 1)));
  EXPECT_TRUE(seg.isOn(OdGePoint2d(2.5, 1)));
  EXPECT_FALSE(seg.isOn(OdGePoint2d(3.5, 1)));
  EXPECT_TRUE(seg.closestPointTo(OdGePoint2d(9, 4)).isEqualTo(OdGePoint2d(3, 1)));
  seg.rotateBy(M_PI / 2, OdGePoint2d(1, 1));
  EXPECT_TRUE(seg.endPoint().isEqualTo(OdGePoint2d(1, 3)));
  EXPECT_TRUE(OdGeLine2d::kYAxis.isOn(OdGePoint2d(0, -4)));
  EXPECT_TRUE(OdGeLine2d::kXAxis.isPerpendicularTo(OdGeLine2d::kYAxis));
  OdGeLine2d copy(OdGeLine2d::kXAxis);
  EXPECT_TRUE(copy.isEqualTo(OdGeLine2d::kXAxis));
  EXPECT_FALSE(copy.isEqualTo(OdGeRay2d()));
  OdGePoint2d p;
  EXPECT_TRUE(OdGeLine2d::kXAxis.intersectWith(OdGeLine2d(OdGePoint2d(4, 4), OdGePoint2d(5, 5)), p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_FALSE(OdGeLine2d::kXAxis.intersectWith(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(2, 0)), p));
}
