// Tests of the 2D NURBS curve's straightness test and its intersections with straight curves.
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/impl/OdGeNurbCurve2dImpl.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The quadratic Bezier curve through three control points, parameters [0, 1].
OdGeNurbCurve2d quadratic(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  const double knots[] = {0, 0, 0, 1, 1, 1};
  OdGePoint2dArray points;
  points.append(a);
  points.append(b);
  points.append(c);
  return OdGeNurbCurve2d(2, OdGeKnotVector(6, knots, 1e-9), points);
}
const OdGeTolerance kSearchTol{1e-9, 1e-6};
}  // namespace

TEST(OdGeNurbCurve2dImpl, StraightCurveMeetsALinearEntityExactly)
{
  const OdGeNurbCurve2d diagonal = quadratic(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2));
  OdGeLine2d carrier;
  ASSERT_TRUE(diagonal.isLinear(carrier));
  EXPECT_TRUE(carrier.isOn(OdGePoint2d(5, 5)));
  OdGePoint2dArray points;
  OdGeDoubleArray params;
  EXPECT_TRUE(diagonal.intersectWith(OdGeLineSeg2d(OdGePoint2d(0, 2), OdGePoint2d(2, 0)), points, kSearchTol,
                                     &params));
  ASSERT_EQ(1u, points.length());
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_NEAR(0.5, params[0], 1e-9);
  // Parallel: nothing, and both arrays stay as they were.
  EXPECT_FALSE(diagonal.intersectWith(OdGeLineSeg2d(OdGePoint2d(0, 1), OdGePoint2d(2, 3)), points, kSearchTol,
                                      &params));
  EXPECT_EQ(1u, points.length());
  EXPECT_EQ(1u, params.length());
  // Closed ends are never straight.
  EXPECT_FALSE(quadratic(OdGePoint2d(1, 1), OdGePoint2d(1, 1), OdGePoint2d(1, 1)).isLinear(carrier));
}

TEST(OdGeNurbCurve2dImpl, CurvedCurveMeetsALineAtItsTwoCrossings)
{
  // P(t) = (2t, 4t(1 - t)) meets y = 1/2 at t = (1 -+ sqrt(1/2)) / 2.
  const OdGeNurbCurve2d parabola = quadratic(OdGePoint2d(0, 0), OdGePoint2d(1, 2), OdGePoint2d(2, 0));
  ASSERT_NEAR(0.5, parabola.evalPoint(0.5).y * 0.5, 1e-15);
  OdGePoint2dArray points;
  OdGeDoubleArray params;
  EXPECT_TRUE(parabola.intersectWith(OdGeLine2d(OdGePoint2d(0, 0.5), OdGeVector2d(1, 0)), points, kSearchTol,
                                     &params));
  ASSERT_EQ(2u, points.length());
  ASSERT_EQ(2u, params.length());
  const double t[2] = {(1 - std::sqrt(0.5)) / 2, (1 + std::sqrt(0.5)) / 2};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(0.5, points[i].y, 1e-6) << i;
    EXPECT_NEAR(2 * t[i], points[i].x, 1e-5) << i;
    EXPECT_NEAR(t[i], params[i], 1e-5) << i;
  }
  // The line y = 0 meets it only at its two ends: the first sample, then the at-end rule.
  points.clear();
  EXPECT_TRUE(parabola.intersectWith(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0)), points, kSearchTol));
  ASSERT_EQ(2u, points.length());
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(points[1].isEqualTo(OdGePoint2d(2, 0)));
  // A segment holding only the left crossing gives that one.
  points.clear();
  EXPECT_TRUE(
      parabola.intersectWith(OdGeLineSeg2d(OdGePoint2d(0, 0.5), OdGePoint2d(1, 0.5)), points, kSearchTol));
  ASSERT_EQ(1u, points.length());
  EXPECT_NEAR(2 * t[0], points[0].x, 1e-5);
  points.clear();
  points.append(OdGePoint2d(0, 0));
  points.append(OdGePoint2d(2, 0));
  // A line above the top misses it: false, the array unchanged.
  EXPECT_FALSE(
      parabola.intersectWith(OdGeLine2d(OdGePoint2d(0, 1.5), OdGeVector2d(1, 0)), points, kSearchTol));
  EXPECT_EQ(2u, points.length());
}

TEST(OdGeNurbCurve2dImpl, ControlPointSizeIsTheLargerSideOverTheDivisor)
{
  OdGe_NurbCurve2dImpl impl;
  const double knots[] = {0, 0, 1, 1};
  OdGePoint2dArray points;
  points.append(OdGePoint2d(0, 0));
  points.append(OdGePoint2d(100, 40));
  impl.set(1, OdGeKnotVector(4, knots, 1e-9), points, OdGeDoubleArray(), false);
  EXPECT_DOUBLE_EQ(5.0, impl.controlPointSize(20));
  EXPECT_EQ(0.0, impl.controlPointSize(1e-11));
}
