// 2D NURBS curves: fit data, degree elevation, knot insertion, trimming, joining and the
// parameters where the curve is not smooth.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "runtime/OdError.h"
#include "tests/geometry/GeTestTolerance.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeNurbCurve2dEditTestFile {

namespace {

// Checks that edits to a 2D NURBS curve keep its shape, by comparing the edited curve with an
// untouched copy at equal parameters instead of comparing control points. The exact elliptical arc
// from ellipse() is the usual subject, and expectSameShape samples both curves. errorCode turns a
// thrown OdError into a number, so a refused call can be compared with its expected code and the
// curve inspected afterwards. Each test builds its own curves, so the tests can run in any order.
OdGePoint2dArray points2d(std::initializer_list<OdGePoint2d> values)
{
  OdGePoint2dArray a;
  for (const OdGePoint2d& p : values) a.append(p);
  return a;
}

OdGeNurbCurve2d ellipse()
{
  // The centre (1, 1) and the radii 3 and 1 appear again in the implicit ellipse equation of the
  // elevation test, so change them together. The angles 0.3 to 5.0 leave the arc open, which gives
  // it two distinct ends to trim and join.
  return OdGeNurbCurve2d(OdGeEllipArc2d(OdGePoint2d(1, 1), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 3, 1, 0.3, 5.0));
}

void expectSameShape(const OdGeNurbCurve2d& a, const OdGeNurbCurve2d& b, double from, double to)
{
  // Takes 41 samples, both ends included. Points are compared at the same u, so a curve with the
  // same path but another parametrisation fails too.
  for (int i = 0; i <= 40; ++i) {
    const double u = from + (to - from) * i / 40.0;
    EXPECT_TRUE(a.evalPoint(u).isEqualTo(b.evalPoint(u), kTight)) << u;
  }
}

// The plain function pointer accepts only lambdas without captures, which is why the curve is
// handed over as an argument. A call that returns normally gives 0, so a missing error shows up as
// a mismatch.
int errorCode(void (*call)(OdGeNurbCurve2d&), OdGeNurbCurve2d& c)
{
  try {
    call(c);
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}
}  // namespace

TEST(OdGeNurbCurve2dEdit, FitDataDefinesAndRedefinesTheCurve)
{
  const OdGePoint2dArray fit = points2d({{0, 0}, {1, 2}, {3, 2}, {4, 0}});
  OdGeNurbCurve2d curve(fit, OdGeVector2d(0, 1), OdGeVector2d(0, -1));
  EXPECT_TRUE(curve.hasFitData());
  EXPECT_EQ(4, curve.numFitPoints());
  EXPECT_EQ(3, curve.degree());
  // The interior fit points have parameters the test does not know, so closeness is measured by
  // projection and not by evaluation.
  for (const OdGePoint2d& p : fit) EXPECT_NEAR(0.0, curve.closestPointTo(p).distanceTo(p), 1e-7);
  OdGeVector2dArray d;
  curve.evalPoint(curve.startParam(), 1, d);
  EXPECT_TRUE(d[0].isCodirectionalTo(OdGeVector2d(0, 1), kTight));
  EXPECT_NEAR(1.0, d[0].length(), 1e-9);  // chord-length parameters: unit speed at the ends

  // Index 4 equals the count, which means append. The call reports true even though nothing is
  // inserted, so only the count tells the two outcomes apart.
  EXPECT_TRUE(curve.addFitPointAt(4, OdGePoint2d(4, 0)));  // equal to the last: not inserted
  EXPECT_EQ(4, curve.numFitPoints());
  ASSERT_TRUE(curve.addFitPointAt(4, OdGePoint2d(6, 1)));
  EXPECT_TRUE(curve.endPoint().isEqualTo(OdGePoint2d(6, 1), kTight));
  // Five points are held by now, so index 9 lies past the append position and is refused.
  EXPECT_FALSE(curve.addFitPointAt(9, OdGePoint2d()));
  OdGePoint2d p;
  EXPECT_TRUE(curve.getFitPointAt(4, p));
  EXPECT_FALSE(curve.getFitPointAt(5, p));

  curve.setControlPointAt(1, OdGePoint2d(0, 5));  // editing the definition drops the fit data
  EXPECT_FALSE(curve.hasFitData());
  EXPECT_FALSE(curve.setFitTolerance(OdGeTolerance()));
  EXPECT_FALSE(curve.setFitTangents(OdGeVector2d(1, 0), OdGeVector2d(1, 0)));

  OdGeNurbCurve2d line(points2d({{0, 0}, {3, 4}}));
  EXPECT_EQ(1, line.degree());
  // The chord from (0, 0) to (3, 4) is 5 long, so 2.5 is its midpoint (1.5, 2).
  EXPECT_TRUE(line.evalPoint(2.5).isEqualTo(OdGePoint2d(1.5, 2), kTight));  // parameter = chord length
  // A single remaining point cannot define a curve, so the control points go with the deleted one.
  EXPECT_TRUE(line.deleteFitPointAt(1));
  EXPECT_EQ(0, line.numControlPoints());
}

TEST(OdGeNurbCurve2dEdit, ElevationAndInsertionKeepTheArc)
{
  const OdGeNurbCurve2d arc = ellipse();
  OdGeNurbCurve2d raised(arc);
  raised.elevateDegree(2);
  EXPECT_EQ(4, raised.degree());
  EXPECT_TRUE(raised.isRational());
  expectSameShape(arc, raised, arc.startParam(), arc.endParam());
  // The refusal raises nothing here, since an OdError would escape the test; the unchanged degree
  // is its only sign.
  raised.elevateDegree(22);  // 26: refused
  EXPECT_EQ(4, raised.degree());

  OdGeNurbCurve2d refined(arc);
  // One insertion must add exactly one control point and leave the parametrisation as it was.
  refined.insertKnot(0.37);
  EXPECT_EQ(arc.numControlPoints() + 1, refined.numControlPoints());
  expectSameShape(arc, refined, arc.startParam(), arc.endParam());

  // Points of the rational curve lie on the ellipse (x-1)^2/9 + (y-1)^2 = 1.
  for (double u : {0.05, 0.5, 0.95}) {
    const OdGePoint2d q = raised.evalPoint(u);
    EXPECT_NEAR(1.0, (q.x - 1) * (q.x - 1) / 9 + (q.y - 1) * (q.y - 1), 1e-12);
  }
}

TEST(OdGeNurbCurve2dEdit, TrimmedPiecesJoinBackIntoTheCurve)
{
  const OdGeNurbCurve2d arc = ellipse();
  const double a = arc.startParam(), b = arc.endParam(), m = a + 0.4 * (b - a);
  OdGeNurbCurve2d first(arc), second(arc);
  // Trimming keeps the original parameters and does not rescale them: the pieces cover [a, m] and
  // [m, b], so each can be compared with the arc directly.
  first.hardTrimByParams(a, m);
  second.hardTrimByParams(m, b);
  EXPECT_DOUBLE_EQ(m, first.endParam());
  EXPECT_DOUBLE_EQ(m, second.startParam());
  EXPECT_TRUE(first.endPoint().isEqualTo(arc.evalPoint(m), kTight));
  expectSameShape(arc, second, m, b);
  // The end of the first piece meets the start of the second in both position and parameter, so
  // the joined curve covers [a, b] again.
  first.joinWith(second);
  EXPECT_DOUBLE_EQ(b, first.endParam());
  expectSameShape(arc, first, a, b);

  OdGeNurbCurve2d apart(points2d({{10, 10}, {11, 10}}));
  const int before = first.numControlPoints();
  // This segment starts at (10, 10), out of reach of an ellipse whose x ends at 4, so the ends
  // cannot meet.
  EXPECT_EQ(int(eInvalidInput), errorCode([](OdGeNurbCurve2d& c) {
              c.joinWith(OdGeNurbCurve2d(points2d({{10, 10}, {11, 10}})));
            }, first));
  EXPECT_EQ(before, first.numControlPoints());
  first.hardTrimByParams(0.5, 0.5);  // empty range: unchanged
  EXPECT_EQ(before, first.numControlPoints());
}

TEST(OdGeNurbCurve2dEdit, DiscontinuitiesAndOperationsNotProvided)
{
  // Through a corner: degree 1 fitted curve of three points has a G1 break at the middle.
  OdGeNurbCurve2d corner(points2d({{0, 0}, {1, 0}, {1, 1}}));
  corner.setFitData(1, points2d({{0, 0}, {1, 0}, {1, 1}}));
  // The expected break counts hold only for a polyline, so the test stops here if the degree is
  // different.
  ASSERT_EQ(1, corner.degree());
  OdGeDoubleArray c1, g1;
  corner.getParamsOfC1Discontinuity(c1);
  corner.getParamsOfG1Discontinuity(g1);
  ASSERT_EQ(1u, g1.length());
  // The parameter is chord length: the first leg is 1 long, so the corner sits at 1.0.
  EXPECT_DOUBLE_EQ(1.0, g1[0]);
  EXPECT_EQ(1u, c1.length());
  // The array still holds the corner's parameter, so this passes only if the call clears its
  // output first.
  ellipse().getParamsOfG1Discontinuity(g1);
  EXPECT_TRUE(g1.isEmpty());  // an ellipse is smooth across its span joints

  OdGeNurbCurve2d c = ellipse();
  EXPECT_EQ(int(eNotImplementedYet), errorCode([](OdGeNurbCurve2d& x) { x.addKnot(0.5); }, c));
  EXPECT_EQ(int(eNotImplementedYet), errorCode([](OdGeNurbCurve2d& x) { x.makePeriodic(); }, c));
  EXPECT_EQ(int(eNotImplementedYet), errorCode([](OdGeNurbCurve2d& x) { x.evalMode(); }, c));
  EXPECT_EQ(int(eNotImplementedYet), errorCode([](OdGeNurbCurve2d& x) { x.deleteControlPointAt(0); }, c));
}

TEST(OdGeNurbCurve2dEdit, ReversingRunsTheCurveBackOverTheNegatedRange)
{
  const OdGeNurbCurve2d original = ellipse();
  OdGeNurbCurve2d c = original;
  c.reverseParam();
  // The range [a, b] becomes [-b, -a], and the point once found at u is now found at -u.
  EXPECT_DOUBLE_EQ(-original.endParam(), c.startParam());
  EXPECT_DOUBLE_EQ(-original.startParam(), c.endParam());
  for (int i = 0; i <= 20; ++i) {
    const double u = original.startParam() + (original.endParam() - original.startParam()) * i / 20.0;
    EXPECT_TRUE(c.evalPoint(-u).isEqualTo(original.evalPoint(u), kTight)) << u;
  }
  // A second reversal must restore both the range and the direction.
  c.reverseParam();
  expectSameShape(c, original, original.startParam(), original.endParam());
  OdGeNurbCurve2d empty;
  empty.reverseParam();
  EXPECT_EQ(0, empty.numControlPoints());
}

}  // namespace odGeNurbCurve2dEditTestFile
}  // namespace
