// Tests of composite curves.
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeCompositeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLineSeg3d.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeCompositeCurve3d, DefaultIsTheUnitSegment)
{
  const OdGeCompositeCurve3d c;
  OdGeInterval range(1e-12);
  c.getInterval(range);
  EXPECT_EQ(0.0, range.lowerBound());
  EXPECT_EQ(1.0, range.upperBound());
  EXPECT_TRUE(c.evalPoint(0.25).isEqualTo(OdGePoint3d(0.25, 0, 0)));
  // Both bounds lie past the end at 1, yet the length is the plain difference 5 - 2, not clipped
  // to the curve.
  EXPECT_EQ(3.0, c.length(2, 5));
}

TEST(OdGeCompositeCurve3d, SegmentThenHalfCircle)
{
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // Half circle from (1, 0, 0) to (1, 2, 0) about (1, 1, 0), bulging to +x.
  const OdGeCircArc3d half(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, -1, 0), 1, 0, M_PI);
  const OdGeCurve3d* chain[] = {&seg, &half};
  // Global parameters add up the component lengths: 1 for the segment plus pi for the unit half
  // circle.
  OdGeCompositeCurve3d c(chain, 2);
  OdGeInterval range(1e-12);
  c.getInterval(range);
  EXPECT_NEAR(1 + M_PI, range.upperBound(), 1e-12);
  EXPECT_TRUE(c.evalPoint(1.0).isEqualTo(OdGePoint3d(1, 0, 0)));
  // Of this parameter, 1 is used up by the segment; the remaining pi / 2 is a quarter turn from
  // (1, 0, 0) about (1, 1, 0).
  EXPECT_TRUE(c.evalPoint(1 + M_PI / 2).isEqualTo(OdGePoint3d(2, 1, 0), {1e-12, 1e-12}));
  int index = -1;
  EXPECT_NEAR(M_PI / 2, c.globalToLocalParam(1 + M_PI / 2, index), 1e-12);
  EXPECT_EQ(1, index);
  EXPECT_NEAR(1 + M_PI / 2, c.paramOf(OdGePoint3d(2, 1, 0)), 1e-12);
  // The point is off the curve, so its foot on the segment, (0.5, 0, 0), gives the parameter.
  EXPECT_NEAR(0.5, c.paramOf(OdGePoint3d(0.5, -1, 0)), 1e-12);
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  c.getSamplePoints(0.5, 1 + M_PI, 0.01, points, &params);
  ASSERT_EQ(points.length(), params.length());
  for (OdUInt32 i = 0; i < points.length(); ++i) EXPECT_TRUE(c.evalPoint(params[i]).isEqualTo(points[i], {1e-9, 1e-9}));
  EXPECT_THROW(c.evalPoint(10.0), OdError);
  // Components count from 0, so with two of them index 2 is out of range.
  EXPECT_THROW(c.localToGlobalParam(0, 2), OdError);
  // Reversal changes the curve in place, so it has to follow the forward checks; parameter 0 now
  // means the old end.
  c.reverseParam();
  EXPECT_TRUE(c.evalPoint(0).isEqualTo(OdGePoint3d(1, 2, 0), {1e-12, 1e-12}));
  EXPECT_TRUE(c.evalPoint(1 + M_PI).isEqualTo(OdGePoint3d(0, 0, 0), {1e-9, 1e-9}));
}

TEST(OdGeCompositeCurve3d, ZeroLengthComponentIsSkipped)
{
  const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdGeLineSeg3d dot(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 0));
  const OdGeLineSeg3d b(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0));
  const OdGeCurve3d* chain[] = {&a, &dot, &b};
  const OdGeCompositeCurve3d c(chain, 3);
  int index = -1;
  // At 1.0 all three components meet, and the first one wins. At 1.5 the index is 2, because the
  // zero-length component adds nothing to the range but still keeps its place in the numbering.
  c.globalToLocalParam(1.0, index);
  EXPECT_EQ(0, index);
  c.globalToLocalParam(1.5, index);
  EXPECT_EQ(2, index);
  OdGeCompositeCurve3d copy(c);
  EXPECT_TRUE(copy.isEqualTo(c));
}
