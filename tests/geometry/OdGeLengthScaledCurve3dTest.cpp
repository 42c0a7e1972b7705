// Tests of length-scaled curves.
#include "geometry/OdGeLengthScaledCurve3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "runtime/OdError.h"
#include <gtest/gtest.h>

TEST(OdGeLengthScaledCurve3d, LengthsScaleAndEvaluationIsRefused)
{
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  const OdGeLengthScaledCurve3d twice(seg, 2.0);
  EXPECT_DOUBLE_EQ(8.0, twice.length());
  // One unit here is half a unit of the source, whose direction is 4 long: parameter 0.5 / 4.
  EXPECT_DOUBLE_EQ(0.125, twice.paramAtLength(0, 1.0));
  try {
    twice.evalPoint(0.5);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
  EXPECT_TRUE(twice.isEqualTo(OdGeLengthScaledCurve3d(seg, 2.0)));
  EXPECT_FALSE(twice.isEqualTo(OdGeLengthScaledCurve3d(seg, 3.0)));
}
