// Tests of the 3D NURBS curve's bound block, straightness, planarity and split halves.
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "../GeTestTolerance.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Tests what a 3D NURBS curve reports about its shape, using quadratic curves small enough to
// solve by hand. The helper below turns three points into a curve over these knots, three equal
// ones at each end, so the curve starts at the first point, ends at the last and runs over [0, 1].
// The tests then ask for its box, its line or plane, or its split halves, and compare the answer
// with the formula or with the curve before the split.
const double kQuadraticKnots[] = {0, 0, 0, 1, 1, 1};

// A middle weight of 0 means no weights, giving a polynomial curve. Any other value builds a
// rational curve whose end weights are 1.
OdGeNurbCurve3d quadratic(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                          double middleWeight = 0)
{
  OdGePoint3dArray points;
  points.append(a);
  points.append(b);
  points.append(c);
  const OdGeKnotVector knots(6, kQuadraticKnots, 1e-9);
  if (middleWeight == 0) return OdGeNurbCurve3d(2, knots, points);
  OdGeDoubleArray weights;
  weights.append(1);
  weights.append(middleWeight);
  weights.append(1);
  return OdGeNurbCurve3d(2, knots, points, weights);
}
}  // namespace

TEST(OdGeNurbCurve3dShape, BoundBlockOfTheCurveNotOfItsControlPolygon)
{
  // P(t) = (2t, 4t(1 - t), 0): its top is y = 1, below the middle control point at y = 2.
  const OdGeNurbCurve3d parabola =
      quadratic(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(2, 0, 0));
  const OdGeBoundBlock3d box = parabola.orthoBoundBlock();
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_EQ(2.0, box.maxPoint().x);
  // At t = 0.5 the height is 4 * 0.5 * 0.5 = 1. The box may stop up to 1e-3 short of that top but
  // must not pass it, while a box around the control points would reach 2.
  EXPECT_NEAR(1.0, box.maxPoint().y, 1e-3);
  EXPECT_LE(box.maxPoint().y, 1.0);
}

TEST(OdGeNurbCurve3dShape, StraightAndPlanarTestsReadTheControlPoints)
{
  OdGeLine3d line;
  // The points are spaced unevenly along the diagonal; only their direction matters.
  const OdGeNurbCurve3d straight =
      quadratic(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(3, 3, 3));
  ASSERT_TRUE(straight.isLinear(line));
  // This point lies before the curve's start, so the result is the endless carrier line.
  EXPECT_TRUE(line.isOn(OdGePoint3d(-2, -2, -2)));
  EXPECT_FALSE(quadratic(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(2, 0, 0)).isLinear(line));
  // Equal ends are never straight.
  EXPECT_FALSE(quadratic(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0)).isLinear(line));
  OdGePlane plane;
  ASSERT_TRUE(quadratic(OdGePoint3d(0, 0, 5), OdGePoint3d(1, 2, 5), OdGePoint3d(2, 0, 5)).isPlanar(plane));
  // Parallel, not equal, because the normal may point either way.
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kZAxis));
  EXPECT_FALSE(straight.isPlanar(plane));  // collinear control points fix no plane
}

TEST(OdGeNurbCurve3dShape, SplitHalvesOfARationalArcReEvaluateToTheSamePoints)
{
  // The middle weight sqrt(0.5) is the cosine of 45 degrees, which makes the curve an exact
  // quarter of the unit circle.
  const OdGeNurbCurve3d arc =
      quadratic(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0), std::sqrt(0.5));
  OdGeCurve3d* first = nullptr;
  OdGeCurve3d* second = nullptr;
  arc.getSplitCurves(0.3, first, second);
  // The two halves come back through raw pointers and belong to the caller.
  std::unique_ptr<OdGeCurve3d> a(first), b(second);
  ASSERT_TRUE(a && b);
  for (int i = 0; i <= 10; ++i) {
    // The halves keep the parameters of the whole curve, [0, 0.3] and [0.3, 1], so they are
    // evaluated without rescaling.
    const double t = 0.3 * i / 10, u = 0.3 + 0.7 * i / 10;
    EXPECT_TRUE(a->evalPoint(t).isEqualTo(arc.evalPoint(t), kTight)) << t;
    EXPECT_TRUE(b->evalPoint(u).isEqualTo(arc.evalPoint(u), kTight)) << u;
    EXPECT_NEAR(1.0, OdGeVector3d(b->evalPoint(u).asVector()).length(), 1e-12);  // still on the circle
  }
  EXPECT_TRUE(a->evalPoint(0.3).isEqualTo(b->evalPoint(0.3), kTight));
}
