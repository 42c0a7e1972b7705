// Tests of circular and elliptic arcs and NURBS curves.
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(OdGeCircArc3d, SetsNormalizeAndKeepAngles)
{
  const OdGeCircArc3d circle(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 5), 2);
  EXPECT_TRUE(circle.normal().isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(circle.refVec().isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_NEAR(2 * M_PI, circle.endAng(), 1e-15);
  OdGeCircArc3d arc;
  arc.setAngles(3 * M_PI / 2, M_PI / 2);
  EXPECT_NEAR(M_PI, arc.endAng() - arc.startAng(), 1e-15);
  arc.setAxes(OdGeVector3d(0, 0, 3), OdGeVector3d(1, 0, 0));
  EXPECT_EQ(3.0, arc.normal().z);
  EXPECT_THROW(OdGeCircArc3d(OdGePoint3d(), OdGeVector3d(), OdGeVector3d(1, 0, 0), 1, 0, 1), OdError);
}

TEST(OdGeCircArc3d, PointsFollowTheParametricFormula)
{
  const OdGeCircArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0), 2, 0.5, 2.0);
  for (double t = 0.5; t <= 2.0; t += 0.25) {
    const OdGePoint3d expected(1 - 2 * std::sin(t), 1 + 2 * std::cos(t), 0);
    EXPECT_TRUE(arc.evalPoint(t).isEqualTo(expected, {1e-12, 1e-12}));
    EXPECT_NEAR(t, arc.paramOf(expected), 1e-12);
  }
  EXPECT_TRUE(arc.startPoint().isEqualTo(arc.evalPoint(0.5)));
  EXPECT_NEAR(3.0, arc.length(), 1e-12);
  // Beyond the end the closest point is the nearer end point.
  EXPECT_TRUE(arc.closestPointTo(arc.evalPoint(2.5)).isEqualTo(arc.endPoint()));
}

TEST(OdGeCircArc3d, ThreePointCircle)
{
  const OdGePoint3d p1(1, 0, 0), p2(0, 1, 0), p3(-1, 0, 0);
  OdGeCircArc3d arc(p1, p2, p3);
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_NEAR(1.0, arc.radius(), 1e-12);
  EXPECT_TRUE(arc.startPoint().isEqualTo(p1));
  EXPECT_TRUE(arc.endPoint().isEqualTo(p3));
  EXPECT_TRUE(arc.isOn(p2));
  int status = 0;
  arc.set(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2), status);
  EXPECT_EQ(8, status);
  EXPECT_NEAR(1.0, arc.radius(), 1e-12);
  EXPECT_THROW(OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2)), OdError);
}

TEST(OdGeCircArc3d, TangentsAndExtremePoints)
{
  const OdGeCircArc3d circle(OdGePoint3d(), OdGeVector3d(0, 0, 1), 2);
  OdGeLine3d line;
  int status = 0;
  EXPECT_TRUE(circle.tangent(OdGePoint3d(2, 0, 0), line, odGeDefaultTolerance, status));
  EXPECT_EQ(10, status);
  EXPECT_TRUE(line.direction().isParallelTo(OdGeVector3d(0, 1, 0)));
  EXPECT_FALSE(circle.tangent(OdGePoint3d(1, 0, 0), line, odGeDefaultTolerance, status));
  EXPECT_EQ(11, status);
  EXPECT_FALSE(circle.tangent(OdGePoint3d(3, 0, 0), line, odGeDefaultTolerance, status));
  EXPECT_EQ(9, status);
  OdGePoint3dArray extremes;
  circle.getExtremePoints(extremes);
  EXPECT_EQ(4u, extremes.length());
  const OdGeCircArc3d dot(OdGePoint3d(5, 5, 5), OdGeVector3d(0, 0, 1), 0);
  extremes.clear();
  dot.getExtremePoints(extremes);
  ASSERT_EQ(1u, extremes.length());
  EXPECT_TRUE(extremes[0].isEqualTo(OdGePoint3d(5, 5, 5)));
  EXPECT_TRUE(circle.isInside(OdGePoint3d(1, 1, 0)));
  EXPECT_FALSE(circle.isInside(OdGePoint3d(1, 1, 1)));
}

TEST(OdGeEllipArc3d, AnglesAxesAndNormal)
{
  const OdGeEllipArc3d ordered(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 3 * M_PI / 2, M_PI / 2);
  EXPECT_NEAR(M_PI / 2, ordered.startAng(), 1e-15);
  EXPECT_NEAR(M_PI, ordered.endAng() - ordered.startAng(), 1e-15);
  OdGeEllipArc3d e;
  e.setAngles(0, -5 * M_PI);
  EXPECT_NEAR(M_PI, e.endAng() - e.startAng(), 1e-12);
  e.setAxes(OdGeVector3d(3, 0, 0), OdGeVector3d(0, 0, 2));
  EXPECT_TRUE(e.minorAxis().isEqualTo(OdGeVector3d(0, 0, 1)));
  e.setAxes(OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0));
  EXPECT_NEAR(0.0, e.normal().dotProduct(OdGeVector3d(1, 0, 0)), 1e-12);
  EXPECT_NEAR(1.0, e.normal().length(), 1e-12);
  EXPECT_FALSE(e.isCircular());
  EXPECT_THROW(e.setAxes(OdGeVector3d(), OdGeVector3d(0, 1, 0)), OdError);
}

TEST(OdGeEllipArc3d, TangentsAndExtremesOfAnEllipse)
{
  const OdGeEllipArc3d e(OdGePoint3d(1, 2, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 1);
  for (double t = 0; t < 6; t += 0.5) {
    const OdGePoint3d expected(1 + 3 * std::cos(t), 2 + std::sin(t), 0);
    EXPECT_TRUE(e.evalPoint(t).isEqualTo(expected, {1e-12, 1e-12}));
    EXPECT_TRUE(e.tangentAtAngle(t).isParallelTo(OdGeVector3d(-3 * std::sin(t), std::cos(t), 0), {1e-9, 1e-9}));
  }
  OdGeDoubleArray params;
  EXPECT_EQ(0, e.getParamsOfTangentsParallelTo(OdGeVector3d(1, 0, 0), params));
  ASSERT_EQ(2u, params.length());
  EXPECT_NEAR(0.0, std::cos(params[0]), 1e-12);
  EXPECT_EQ(eDegenerateGeometry, e.getParamsOfTangentsParallelTo(OdGeVector3d(0, 0, 1), params));
  OdGePoint3dArray extremes;
  e.getExtremePoints(extremes);
  double minX = 1e9, maxX = -1e9;
  for (OdUInt32 i = 0; i < extremes.length(); ++i) {
    minX = std::min(minX, extremes[i].x);
    maxX = std::max(maxX, extremes[i].x);
  }
  EXPECT_NEAR(-2, minX, 1e-12);
  EXPECT_NEAR(4, maxX, 1e-12);
  EXPECT_TRUE(e.isInside(OdGePoint3d(3.5, 2, 0)));
  EXPECT_FALSE(e.isInside(OdGePoint3d(1, 3.5, 0)));
}

TEST(OdGeNurbCurve3d, EvaluationMatchesTheBernsteinForm)
{
  // A clamped cubic with one span is a Bezier curve.
  const double k[] = {0, 0, 0, 0, 1, 1, 1, 1};
  OdGePoint3dArray cp;
  cp.append(OdGePoint3d(0, 0, 0));
  cp.append(OdGePoint3d(1, 2, 0));
  cp.append(OdGePoint3d(3, 2, 1));
  cp.append(OdGePoint3d(4, 0, 0));
  const OdGeNurbCurve3d curve(3, OdGeKnotVector(8, k, 1e-9), cp);
  EXPECT_EQ(4, curve.order());
  EXPECT_FALSE(curve.isRational());
  for (double t = 0; t <= 1.0; t += 0.125) {
    const double b0 = (1 - t) * (1 - t) * (1 - t), b1 = 3 * t * (1 - t) * (1 - t), b2 = 3 * t * t * (1 - t), b3 = t * t * t;
    const OdGePoint3d expected(b1 * 1 + b2 * 3 + b3 * 4, b1 * 2 + b2 * 2, b2 * 1);
    EXPECT_TRUE(curve.evalPoint(t).isEqualTo(expected, {1e-12, 1e-12})) << t;
    (void)b0;
  }
  EXPECT_TRUE(curve.startPoint().isEqualTo(cp[0]));
  EXPECT_TRUE(curve.endPoint().isEqualTo(cp[3]));
  // Equal weights leave the curve unchanged; twice makes them 4.
  OdGeNurbCurve3d rational(curve);
  rational.makeRational(2);
  rational.makeRational(2);
  EXPECT_EQ(4u, unsigned(rational.numWeights()));
  EXPECT_EQ(4.0, rational.weightAt(3));
  EXPECT_TRUE(rational.evalPoint(0.3).isEqualTo(curve.evalPoint(0.3), {1e-12, 1e-12}));
}

TEST(OdGeNurbCurve3d, FromSegmentAndFromEllipse)
{
  const OdGeNurbCurve3d line(OdGeLineSeg3d(OdGePoint3d(1, 0, 0), OdGePoint3d(3, 4, 0)));
  EXPECT_EQ(1, line.degree());
  ASSERT_EQ(4, line.numKnots());
  EXPECT_EQ(0.0, line.knotAt(1));
  EXPECT_EQ(1.0, line.knotAt(2));
  EXPECT_TRUE(line.evalPoint(0.5).isEqualTo(OdGePoint3d(2, 2, 0)));
  const OdGeEllipArc3d full(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 2);
  const OdGeNurbCurve3d ellipse(full);
  EXPECT_EQ(9, ellipse.numControlPoints());
  EXPECT_TRUE(ellipse.isRational());
  // Every point of the rational form lies on the ellipse.
  for (double u = 0; u <= 1.0; u += 1.0 / 16) {
    const OdGePoint3d p = ellipse.evalPoint(u);
    const double x = (p.x - 1) / 3, y = (p.y - 1) / 2;
    EXPECT_NEAR(1.0, x * x + y * y, 1e-12) << u;
  }
  const OdGeEllipArc3d quarter(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 1, 1, 0, M_PI / 2);
  EXPECT_EQ(3, OdGeNurbCurve3d(quarter).numControlPoints());
  EXPECT_EQ(7, OdGeNurbCurve3d(quarter, 3).numControlPoints());
  const OdGeEllipArc3d half(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 1, 1, 0, M_PI);
  EXPECT_EQ(5, OdGeNurbCurve3d(half).numControlPoints());
}

TEST(OdGeNurbCurve3d, KnotOrderIsChecked)
{
  const double k[] = {0, 0, 1, 2, 2};
  OdGePoint3dArray cp;
  cp.append(OdGePoint3d());
  cp.append(OdGePoint3d(1, 0, 0));
  cp.append(OdGePoint3d(2, 1, 0));
  OdGeNurbCurve3d curve(1, OdGeKnotVector(5, k, 1e-9), cp);
  curve.setKnotAt(2, 1.5);
  EXPECT_EQ(1.5, curve.knotAt(2));
  try {
    curve.setKnotAt(2, 3.0);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eGeneralModelingFailure, e.code());
  }
  EXPECT_EQ(curve.knotAt(1), curve.startParam());
}

TEST(OdGeNurbCurve3d, KnotInsertionKeepsTheShapeAndFitDataIsKept)
{
  const OdGeNurbCurve3d ellipse(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 2));
  OdGeNurbCurve3d refined(ellipse);
  refined.insertKnot(0.1);
  refined.insertKnot(0.6);
  EXPECT_EQ(ellipse.numControlPoints() + 2, refined.numControlPoints());
  EXPECT_EQ(ellipse.numKnots() + 2, refined.numKnots());
  for (double u = 0; u <= 1.0; u += 1.0 / 32)
    EXPECT_TRUE(refined.evalPoint(u).isEqualTo(ellipse.evalPoint(u), {1e-12, 1e-12})) << u;

  OdGeNurbCurve3d fit(ellipse);
  OdGePoint3dArray fitPoints;
  fitPoints.append(OdGePoint3d(0, 0, 0));
  fitPoints.append(OdGePoint3d(1, 1, 0));
  fit.setFitData(fitPoints, OdGeVector3d(), OdGeVector3d());
  EXPECT_TRUE(fit.hasFitData());
  EXPECT_TRUE(fit.addFitPointAt(2, OdGePoint3d(1, 1, 0)));  // equal to the last one: not inserted
  EXPECT_EQ(2, fit.numFitPoints());
  EXPECT_FALSE(fit.addFitPointAt(5, OdGePoint3d(2, 2, 0)));
  EXPECT_TRUE(fit.setFitTangents(OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)));
  fit.setKnotAt(4, fit.knotAt(4));
  EXPECT_FALSE(fit.hasFitData());
  EXPECT_FALSE(fit.setFitTolerance(OdGeTolerance{1e-3, 1e-3}));
  EXPECT_THROW(fit.makePeriodic(), OdError);
}

TEST(OdGeCurve3d, PlanarityLinearityAndMissingOperations)
{
  const OdGeCircArc3d tilted(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 1), 2);
  OdGePlane plane;
  ASSERT_TRUE(tilted.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d(1, 1, 1).normal(), {1e-9, 1e-9}));
  OdGeLine3d line;
  EXPECT_FALSE(tilted.isLinear(line));
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(seg.isLinear(line));
  EXPECT_TRUE(line.isOn(OdGePoint3d(2, 4, 6)));
  const OdGeCircArc3d coplanar(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 1), 5);
  EXPECT_TRUE(tilted.isCoplanarWith(coplanar, plane));
  EXPECT_THROW(tilted.boundBlock(), OdError);
  OdGeCurve3d* a = nullptr;
  OdGeCurve3d* b = nullptr;
  EXPECT_THROW(seg.getSplitCurves(0.5, a, b), OdError);
  EXPECT_EQ(nullptr, a);
}
