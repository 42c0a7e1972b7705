// Tests of the straight 3D curves: nearest points, bounds, lengths and planarity.
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePointOnCurve3d.h"
#include "GeNotImplementedReport.h"
#include "GeTestTolerance.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeLine3d, NearestPointsOfSkewAndParallelLines)
{
  // x axis and the line through (0, 1, 2) along y + z... nearest at x = 0 on the first.
  const OdGeLine3d a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0));
  const OdGeLine3d b(OdGePoint3d(3, 5, 1), OdGeVector3d(0, 1, 0));
  OdGePointOnCurve3d onA, onB;
  a.getClosestPointTo(b, onA, onB);
  EXPECT_NEAR(1.5, onA.parameter(), 1e-15);   // (3, 0, 0) at half the direction's length per unit
  EXPECT_NEAR(-5.0, onB.parameter(), 1e-15);  // (3, 0, 1)
  // Parallel lines: parameter 0 here, the foot of this base point on the other.
  const OdGeLine3d c(OdGePoint3d(7, 0, 4), OdGeVector3d(-1, 0, 0));
  a.getClosestPointTo(c, onA, onB);
  EXPECT_EQ(0.0, onA.parameter());
  EXPECT_NEAR(7.0, onB.parameter(), 1e-15);
  EXPECT_TRUE(onB.point().isEqualTo(OdGePoint3d(0, 0, 4)));
  // Nearest point to a point: only the parameter.
  OdGePointOnCurve3d onLine;
  a.getClosestPointTo(OdGePoint3d(4, 9, 9), onLine);
  EXPECT_NEAR(2.0, onLine.parameter(), 1e-15);
  // A line and a segment have no nearest-point pair.
  EXPECT_EQ(geNotImplementedText("OdGeCurve3dImpl::getClosestPointTo", "kLine3d"),
            geNotImplementedTail([&] { a.getClosestPointTo(OdGeLineSeg3d(), onA, onB); }));
}

TEST(OdGeLine3d, SamplesPlanarityAndLinearity)
{
  const OdGeLine3d line(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 2));
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  line.appendSamplePoints(-1.0, 3.0, 0.0, points, &params);
  ASSERT_EQ(2u, points.length());
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(1, 1, -1)));
  EXPECT_TRUE(points[1].isEqualTo(OdGePoint3d(1, 1, 7)));
  EXPECT_EQ(3.0, params[1]);
  OdGePlane plane;
  EXPECT_TRUE(line.isPlanar(plane));
  EXPECT_TRUE(plane.isOn(OdGePoint3d(1, 1, 50)));
  OdGeLine3d carrier;
  EXPECT_TRUE(line.isLinear(carrier));
  EXPECT_TRUE(carrier.isOn(OdGePoint3d(1, 1, -20)));
}

TEST(OdGeLineSeg3d, DistanceLengthAndBoundBlock)
{
  OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  EXPECT_TRUE(seg.closestPointTo(OdGePoint3d(15, 3, 0)).isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(seg.closestPointTo(OdGePoint3d(-2, 1, 0)).isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(seg.closestPointTo(OdGePoint3d(4, 7, 0)).isEqualTo(OdGePoint3d(4, 0, 0)));
  EXPECT_DOUBLE_EQ(5.0, seg.distanceTo(OdGePoint3d(13, 4, 0)));
  EXPECT_DOUBLE_EQ(7.0, seg.distanceTo(OdGePoint3d(4, 7, 0)));
  EXPECT_DOUBLE_EQ(10.0, seg.length());
  EXPECT_DOUBLE_EQ(-5.0, seg.length(0.5, 0.0));  // signed, not clamped
  // The distance keeps to the parameters 0 and 1 whatever the stored range.
  seg.setInterval(OdGeInterval(0.0, 2.0, 1e-12));
  EXPECT_DOUBLE_EQ(5.0, seg.distanceTo(OdGePoint3d(13, 4, 0)));
  EXPECT_DOUBLE_EQ(20.0, seg.length());
  const OdGeBoundBlock3d box = OdGeLineSeg3d(OdGePoint3d(3, -1, 2), OdGePoint3d(1, 4, 2)).orthoBoundBlock();
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(1, -1, 2)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(3, 4, 2)));
  // A zero-length segment is its point.
  const OdGeLineSeg3d dot(OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3));
  EXPECT_DOUBLE_EQ(3.0, dot.distanceTo(OdGePoint3d(1, 2, 6)));
  EXPECT_EQ(0.0, dot.length());
}
