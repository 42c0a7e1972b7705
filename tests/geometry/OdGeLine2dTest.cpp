// Tests of the straight 2D curves.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix2d.h"
#include "GeNotImplementedReport.h"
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

TEST(OdGeLineSeg2d, IntersectionsOfSegmentsAndParallels)
{
  const OdGeLineSeg2d base(OdGePoint2d(0, 0), OdGePoint2d(2, 0));
  OdGePoint2d p(9, 9);
  // Parallel directions (1, 0) and (2, 0): false and the point is left alone.
  EXPECT_FALSE(OdGeLineSeg2d(OdGePoint2d(0, 1), OdGeVector2d(2, 0)).intersectWith(base, p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(9, 9)));
  EXPECT_TRUE(base.intersectWith(OdGeLineSeg2d(OdGePoint2d(1, -1), OdGePoint2d(1, 1)), p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(1, 0)));
  // The carrier lines cross outside the base: false, with the crossing written.
  EXPECT_FALSE(base.intersectWith(OdGeLineSeg2d(OdGePoint2d(3, -1), OdGePoint2d(3, 1)), p));
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(3, 0)));
  // A line meeting the segment just past its end, within the point tolerance.
  EXPECT_TRUE(base.intersectWith(OdGeLine2d(OdGePoint2d(2 + 5e-11, -1), OdGeVector2d(0, 1)), p));
  EXPECT_TRUE(base.isOn(OdGePoint2d(2, 0)));
  EXPECT_FALSE(base.isOn(OdGePoint2d(3, 0)));
  EXPECT_TRUE(base.isOn(OdGePoint2d(0.5, 1e-11)));
}

TEST(OdGeLineSeg2d, ReversalLengthsPerpendicularsAndBisector)
{
  OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(1, 0));
  seg.reverseParam();
  EXPECT_TRUE(seg.startPoint().isEqualTo(OdGePoint2d(1, 0)));
  EXPECT_TRUE(seg.endPoint().isEqualTo(OdGePoint2d(0, 0)));
  const OdGeLineSeg2d slanted(OdGePoint2d(1, 1), OdGeVector2d(3, 4));
  EXPECT_DOUBLE_EQ(5.0, slanted.length());
  EXPECT_DOUBLE_EQ(2.5, slanted.length(0.25, 0.75));
  OdGeLine2d perp;
  slanted.getPerpLine(OdGePoint2d(1, 1), perp);
  EXPECT_TRUE(perp.pointOnLine().isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_TRUE(perp.isParallelTo(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(4, -3))));
  OdGeLine2d bisector;
  OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(2, 0)).getBisector(bisector);
  EXPECT_TRUE(bisector.pointOnLine().isEqualTo(OdGePoint2d(1, 0)));
  EXPECT_TRUE(bisector.direction().isEqualTo(OdGeVector2d(0, 1)));
  OdGeLine2d carrier;
  slanted.getLine(carrier);
  EXPECT_TRUE(carrier.isOn(OdGePoint2d(7, 9)));
  // Colinear answers the parallel test only: y = 0 and y = 1.
  EXPECT_TRUE(OdGeLine2d::kXAxis.isColinearTo(OdGeLine2d(OdGePoint2d(0, 1), OdGeVector2d(1, 0))));
  OdGePoint2dArray points;
  seg.appendSamplePoints(0.25, 0.75, 1e-6, points);
  EXPECT_EQ(2u, points.length());
  // An unbounded line has no length.
  EXPECT_EQ(geNotImplementedText("OdGeCurve2dImpl::length", "kLine2d"),
            geNotImplementedTail([] { OdGeLine2d::kXAxis.length(); }));
}
