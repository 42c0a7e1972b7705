// NURBS curves: degree elevation, curves fitted to fit data and the operations not provided.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "runtime/OdError.h"
#include "tests/geometry/GeTestTolerance.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeNurbCurve3dTestFile {

namespace {

// Checks 3D NURBS curves built from exact ellipses and from fit points, and follows how the fit
// data and the derived definition replace each other. expectSameShape first compares the parameter
// ranges and then 65 points at equal parameters; its assertions leave only the helper, so the
// calling test carries on after a mismatch. Shape checks run against a copy taken before the edit
// or against the ellipse equation. Other tests cover derivatives, projection onto the curve and
// the calls that report an error.
void expectSameShape(const OdGeNurbCurve3d& a, const OdGeNurbCurve3d& b)
{
  ASSERT_DOUBLE_EQ(a.startParam(), b.startParam());
  ASSERT_DOUBLE_EQ(a.endParam(), b.endParam());
  for (int i = 0; i <= 64; ++i) {
    const double u = a.startParam() + (a.endParam() - a.startParam()) * i / 64.0;
    EXPECT_TRUE(a.evalPoint(u).isEqualTo(b.evalPoint(u), kTight)) << u;
  }
}

OdGePoint3dArray points(std::initializer_list<OdGePoint3d> list)
{
  OdGePoint3dArray out;
  for (const OdGePoint3d& p : list) out.append(p);
  return out;
}
}  // namespace

TEST(OdGeNurbCurve3d, DegreeElevationKeepsTheRationalShape)
{
  const OdGeNurbCurve3d ellipse(OdGeEllipArc3d(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 2));
  for (int amount : {1, 3}) {
    OdGeNurbCurve3d raised(ellipse);
    // The ellipse starts as a degree 2 rational curve, so the amounts 1 and 3 lead to degrees 3
    // and 5.
    raised.elevateDegree(amount);
    EXPECT_EQ(2 + amount, raised.degree());
    EXPECT_TRUE(raised.isRational());
    EXPECT_EQ(raised.numControlPoints(), raised.numWeights());
    // A valid definition keeps knots = control points + degree + 1; elevation changes all three
    // numbers, so they must stay in step.
    EXPECT_EQ(raised.numKnots(), raised.numControlPoints() + raised.degree() + 1);
    expectSameShape(ellipse, raised);
    // Still on the ellipse (x-1)^2/9 + (y-2)^2/4 = 1.
    const OdGePoint3d p = raised.evalPoint(0.37);
    EXPECT_NEAR(1.0, (p.x - 1) * (p.x - 1) / 9 + (p.y - 2) * (p.y - 2) / 4, 1e-12);
  }
}

TEST(OdGeNurbCurve3d, DegreeElevationLimitsAndFitData)
{
  OdGeNurbCurve3d curve(points({{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {4, 4, 2}}));
  ASSERT_EQ(3, curve.degree());
  const OdGeNurbCurve3d before(curve);
  // Zero is accepted as no change, while the amounts below raise an error.
  curve.elevateDegree(0);
  // A negative amount and a degree past the limit of 25 are refused with code 5.
  for (int amount : {-2, 23}) {
    try {
      curve.elevateDegree(amount);
      ADD_FAILURE() << amount << " was not refused";
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidInput, e.code()) << amount;
    }
  }
  // Refused calls must leave the degree and the fit data untouched.
  EXPECT_EQ(3, curve.degree());
  EXPECT_TRUE(curve.hasFitData());
  // 3 + 22 reaches the limit of 25 and is allowed. A successful elevation drops the fit data,
  // though the shape stays.
  curve.elevateDegree(22);  // exactly 25
  EXPECT_EQ(25, curve.degree());
  EXPECT_FALSE(curve.hasFitData());
  expectSameShape(before, curve);
}

TEST(OdGeNurbCurve3d, FitDataDefinesAnInterpolatingCurve)
{
  const OdGePoint3dArray fit = points({{0, 0, 0}, {2, 1, 0}, {3, 3, 1}, {5, 3, 1}, {6, 0, 0}});
  const OdGeVector3d startTangent(0, 2, 0), endTangent(1, -1, 0);
  OdGeNurbCurve3d curve(fit, startTangent, endTangent);
  EXPECT_EQ(5, curve.numFitPoints());
  EXPECT_EQ(3, curve.degree());
  EXPECT_EQ(7, curve.numControlPoints());  // one more per end tangent
  for (const OdGePoint3d& p : fit) EXPECT_NEAR(0.0, curve.distanceTo(p), 1e-6);
  EXPECT_TRUE(curve.startPoint().isEqualTo(fit.first(), kTight));
  EXPECT_TRUE(curve.endPoint().isEqualTo(fit.last(), kTight));
  OdGeVector3dArray d;
  curve.evalPoint(curve.startParam(), 1, d);
  // Only the direction is compared: the given start tangent has length 2, and the fit is not held
  // to that length.
  EXPECT_TRUE(d[0].isCodirectionalTo(startTangent, {1e-9, 1e-9}));
  curve.evalPoint(curve.endParam(), 1, d);
  EXPECT_TRUE(d[0].isCodirectionalTo(endTangent, {1e-9, 1e-9}));

  // Editing the fit data refits the curve.
  ASSERT_TRUE(curve.addFitPointAt(1, OdGePoint3d(1, -1, 0)));
  EXPECT_EQ(6, curve.numFitPoints());
  // The new point sits between the first two, and the refitted curve must pass through it.
  EXPECT_NEAR(0.0, curve.distanceTo(OdGePoint3d(1, -1, 0)), 1e-6);
  ASSERT_TRUE(curve.setFitPointAt(0, OdGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(curve.startPoint().isEqualTo(OdGePoint3d(-1, 0, 0), kTight));
  // The fitted curve is always a cubic with two more control points than fit points: natural
  // ends without tangents.
  curve.setFitData(2, fit);
  // The 2 passed to setFitData does not become the degree. The five points replace the six edited
  // ones, which gives 5 + 2 = 7 control points.
  EXPECT_EQ(3, curve.degree());
  EXPECT_EQ(7, curve.numControlPoints());
  // Starts as true so that the false expected below must have been written by getFitData.
  bool tangents = true;
  OdGePoint3dArray shared;
  OdGeTolerance tol;
  OdGeVector3d s, e;
  EXPECT_TRUE(curve.getFitData(shared, tol, tangents, s, e));
  EXPECT_FALSE(tangents);
  EXPECT_EQ(5, int(shared.length()));

  // Too few points leave no definition.
  OdGeNurbCurve3d two(points({{0, 0, 0}, {3, 4, 0}}));
  // Two points give a cubic here, while the 2D curve makes a degree 1 curve from them. The length
  // is still the chord of the 3-4-5 triangle.
  EXPECT_EQ(3, two.degree());  // a straight cubic
  EXPECT_NEAR(5.0, two.length(), 1e-12);
  ASSERT_TRUE(two.deleteFitPointAt(0));
  EXPECT_EQ(0, two.numControlPoints());
}

TEST(OdGeNurbCurve3d, DefinitionAndFitDataSetTogether)
{
  const OdGeNurbCurve3d source(points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}));
  int degree;
  bool rational, periodic;
  OdGeKnotVector knots;
  OdGePoint3dArray cps;
  OdGeDoubleArray weights;
  source.getDefinitionData(degree, rational, periodic, knots, cps, weights);
  OdGeNurbCurve3d curve;
  // The single fit point (9, 9, 9) lies far from the curve, so any refit would spoil the shape
  // comparison. The two flags mark the start tangent as given and the end tangent as not given.
  curve.set(degree, knots, cps, weights, false, points({{9, 9, 9}}), OdGeVector3d(1, 0, 0), OdGeVector3d(), true, false,
            OdGeTolerance());
  EXPECT_EQ(1, curve.numFitPoints());  // stored as given, not refitted
  expectSameShape(source, curve);
  OdGeVector3d s, e;
  // Both flags start opposite to the expected values, so a call that leaves them alone fails.
  bool sd = false, ed = true;
  EXPECT_TRUE(curve.getFitTangents(s, e, sd, ed));
  EXPECT_TRUE(sd);
  EXPECT_FALSE(ed);
}

TEST(OdGeNurbCurve3d, OperationsNotProvidedReportCode3)
{
  OdGeNurbCurve3d curve(points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
  OdGeDoubleArray params;
  // The generic lambda accepts callables that capture, so the calls below can use the curve and
  // the array directly. A call that returns normally is recorded as a failure.
  auto expectNotImplemented = [](auto call) {
    try {
      call();
      ADD_FAILURE();
    } catch (const OdError& e) {
      EXPECT_EQ(eNotImplementedYet, e.code());
    }
  };
  expectNotImplemented([&] { curve.evalMode(); });
  expectNotImplemented([&] { curve.setEvalMode(true); });
  // The 2D curve answers these two discontinuity queries; the 3D curve reports them as not
  // implemented.
  expectNotImplemented([&] { curve.getParamsOfC1Discontinuity(params); });
  expectNotImplemented([&] { curve.getParamsOfG1Discontinuity(params); });
  expectNotImplemented([&] { curve.addControlPointAt(0.5, OdGePoint3d(), 1.0); });
}

TEST(OdGeNurbCurve3d, DerivativesAndClosestPointsOfAnExactCircle)
{
  const OdGeNurbCurve3d circle(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 2));
  OdGeVector3dArray d;
  for (double u : {0.1, 0.3, 0.55, 0.9}) {
    // Asking for order 2 fills d with the first derivative in d[0] and the second in d[1]; the
    // point itself is only returned.
    const OdGePoint3d p = circle.evalPoint(u, 2, d);
    ASSERT_EQ(2u, d.length());
    EXPECT_NEAR(0.0, d[0].dotProduct(p.asVector()), 1e-9);  // tangent perpendicular to the radius
    // Curvature |C' x C''| / |C'|^3 of a circle of radius 2.
    EXPECT_NEAR(0.5, d[0].crossProduct(d[1]).length() / std::pow(d[0].length(), 3), 1e-9);
    // Finite difference of the point.
    const double h = 1e-6;
    // A central difference with a step small enough to stay inside the range on both sides of each
    // u. The loose tolerance leaves room for its rounding error.
    const OdGeVector3d fd = (circle.evalPoint(u + h) - circle.evalPoint(u - h)) / (2 * h);
    EXPECT_TRUE(fd.isEqualTo(d[0], {1e-5, 1e-5}));
  }
  // The point projects to (5, 5) in the circle's plane, so the nearest point lies at 45 degrees,
  // where x = y = 2 / sqrt(2) = sqrt(2).
  const OdGePoint3d near = circle.closestPointTo(OdGePoint3d(5, 5, 3));
  EXPECT_TRUE(near.isEqualTo(OdGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0), kTight));
  // The offset is 5 - sqrt(2) in both x and y and 3 in z, about 5.892 in total.
  EXPECT_NEAR(std::sqrt(2 * (5 - std::sqrt(2.0)) * (5 - std::sqrt(2.0)) + 9), circle.distanceTo(OdGePoint3d(5, 5, 3)),
              1e-9);
  double param = -1;
  EXPECT_TRUE(circle.isOn(OdGePoint3d(0, -2, 0), param));
  // The parameter is verified by evaluating it, so the test does not depend on how the circle is
  // parametrised.
  EXPECT_TRUE(circle.evalPoint(param).isEqualTo(OdGePoint3d(0, -2, 0), kTight));
  EXPECT_FALSE(circle.isOn(OdGePoint3d(0, -2.1, 0), param));
  EXPECT_NEAR(circle.paramOf(circle.evalPoint(0.7)), 0.7, 1e-9);
}

TEST(OdGeNurbCurve3d, OneFitPointLeavesAGivenDefinitionAlone)
{
  const OdGeNurbCurve3d ellipse(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 2));
  OdGeNurbCurve3d curve(ellipse);
  // Set before any fitting, so the later check shows that the refit carries this value over to the
  // new knots.
  curve.setKnotTolerance(1e-6);
  // The point is stored and the call succeeds, but the ellipse stays as the definition.
  ASSERT_TRUE(curve.addFitPointAt(0, OdGePoint3d(7, 7, 7)));  // cannot be fitted alone
  EXPECT_EQ(1, curve.numFitPoints());
  expectSameShape(ellipse, curve);
  ASSERT_TRUE(curve.addFitPointAt(1, OdGePoint3d(8, 7, 7)));  // two points: now the fitted line
  EXPECT_EQ(3, curve.degree());
  EXPECT_NEAR(0.0, curve.distanceTo(OdGePoint3d(7.5, 7, 7)), 1e-9);
  EXPECT_DOUBLE_EQ(1e-6, curve.knots().tolerance());  // the curve's knot tolerance is kept
  // One fit point is left, as after the first insertion, but this time the definition came from
  // the fit points and so it is removed.
  ASSERT_TRUE(curve.deleteFitPointAt(1));               // the derived definition goes
  EXPECT_EQ(0, curve.numControlPoints());
}

}  // namespace odGeNurbCurve3dTestFile
}  // namespace
