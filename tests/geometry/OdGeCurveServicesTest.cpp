// Tests of what the curve entities rely on in the geometry curves: bulge arcs and their
// segment areas, segments, polylines, elliptic arcs and NURBS curves.
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePolyline3d.h"
#include "runtime/OdError.h"
#include "GeNotImplementedReport.h"
#include <cmath>
#include <gtest/gtest.h>
#include "tests/geometry/GeTestTolerance.h"

TEST(OdGeCurveServices, BulgeArcRefusesEqualPointsAndZeroBulge)
{
  struct Case
  {
    const char* name;
    OdGePoint2d start, end;
    double bulge;
  };
  const Case cases[] = {
      {"equal points", {1, 1}, {1, 1}, 0.5},
      {"points within the tolerance", {1, 1}, {1 + 1e-11, 1}, 0.5},
      {"zero bulge", {0, 0}, {2, 0}, 0.0},
      {"bulge within the tolerance", {0, 0}, {2, 0}, -1e-11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(5, geErrorCode([&] { OdGeCircArc2d arc(c.start, c.end, c.bulge); }));
    // A failing set leaves the arc as it was.
    OdGeCircArc2d arc(OdGePoint2d(3, 4), 2.0);
    EXPECT_EQ(5, geErrorCode([&] { arc.set(c.start, c.end, c.bulge); }));
    EXPECT_TRUE(arc.center().isEqualTo(OdGePoint2d(3, 4)));
    EXPECT_EQ(2.0, arc.radius());
  }
}

TEST(OdGeCurveServices, BulgeArcGeometry)
{
  struct Case
  {
    OdGePoint2d start, end;
    double bulge;
    OdGePoint2d center;
    double radius;
  };
  const double q = std::tan(M_PI / 8);  // a quarter turn
  const Case cases[] = {
      {{1, 0}, {-1, 0}, 1.0, {0, 0}, 1.0},
      {{1, 0}, {-1, 0}, -1.0, {0, 0}, 1.0},
      {{1, 0}, {0, 1}, q, {0, 0}, 1.0},
      {{0, 1}, {1, 0}, -q, {0, 0}, 1.0},
      {{2, 0}, {0, 0}, -3.0, {1, -4.0 / 3}, 5.0 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    const OdGeCircArc2d arc(c.start, c.end, c.bulge);
    EXPECT_TRUE(arc.center().isEqualTo(c.center, kTight));
    EXPECT_NEAR(c.radius, arc.radius(), 1e-12);
    EXPECT_EQ(c.bulge < 0, arc.isClockWise());
    // Start angle 0 at the start point, the reference vector from the centre to the start.
    const double sweep = 4 * std::atan(std::fabs(c.bulge));
    EXPECT_NEAR(0.0, arc.startAng(), 1e-12);
    EXPECT_NEAR(sweep, arc.endAng(), 1e-12);
    EXPECT_TRUE(arc.refVec().isEqualTo((c.start - c.center).normal(), kTight));
    OdGeInterval range;
    arc.getInterval(range);
    EXPECT_NEAR(0.0, range.lowerBound(), 1e-12);
    EXPECT_NEAR(sweep, range.upperBound(), 1e-12);
    EXPECT_TRUE(arc.evalPoint(0).isEqualTo(c.start, kTight));
    EXPECT_TRUE(arc.evalPoint(sweep).isEqualTo(c.end, kTight));
    EXPECT_NEAR(sweep, arc.paramOf(c.end), 1e-9);
    double param = -1;
    EXPECT_TRUE(arc.isOn(c.end, param));
    EXPECT_NEAR(sweep, param, 1e-9);
    const OdGePoint2d mid = arc.evalPoint(sweep / 2);
    EXPECT_TRUE(arc.isOn(mid));
    // The arc bulges to the right of the chord for a counter-clockwise turn.
    const double side = (c.end - c.start).crossProduct(mid - c.start);
    EXPECT_EQ(c.bulge > 0, side < 0);
    EXPECT_FALSE(arc.isOn(c.center));
    EXPECT_NEAR(c.radius * sweep / 2, arc.length(0, sweep / 2), 1e-9);
  }
}

TEST(OdGeCurveServices, BulgeArcHeightFlag)
{
  // With the flag the value is the height of the arc over the chord.
  const OdGeCircArc2d arc(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), 1.0, true);
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint2d(0, 0), kTight));
  EXPECT_NEAR(M_PI, arc.endAng(), 1e-12);
}

TEST(OdGeCurveServices, ArcSegmentArea)
{
  // r^2 (c - sin c) / 2 for the swept angle c between the two parameters.
  const OdGeCircArc2d unit(OdGePoint2d(0, 0), 2.0);
  struct Case
  {
    double from, to, expected;
  };
  const Case cases[] = {
      {0, M_PI, 2 * M_PI},
      {0, M_PI / 2, 2 * (M_PI / 2 - 1)},
      {M_PI / 2, 0, 2 * (M_PI / 2 - 1)},
      {0, 2 * M_PI, 4 * M_PI},
      {0, 2 * M_PI + M_PI / 2, 2 * (M_PI / 2 - 1)},  // whole turns drop out
  };
  for (const Case& c : cases) {
    double area = -1;
    EXPECT_TRUE(unit.area(c.from, c.to, area));
    EXPECT_NEAR(c.expected, area, 1e-12) << c.from << " " << c.to;
  }
  // Equal parameters take the stored sweep: the half circle of a bulge of 1.
  const OdGeCircArc2d half(OdGePoint2d(0, 0), OdGePoint2d(2, 0), 1.0);
  double area = 0;
  EXPECT_TRUE(half.area(0, 0, area));
  EXPECT_NEAR(M_PI / 2, area, 1e-12);
  const OdGeCircArc2d back(OdGePoint2d(0, 0), OdGePoint2d(2, 0), -1.0);
  EXPECT_TRUE(back.area(0, 0, area));
  EXPECT_NEAR(-M_PI / 2, area, 1e-12);
}

TEST(OdGeCurveServices, LineSegment)
{
  const OdGeLineSeg3d seg(OdGePoint3d(1, 1, 1), OdGePoint3d(4, 5, 1));
  EXPECT_NEAR(5.0, seg.length(), 1e-12);
  EXPECT_TRUE(seg.startPoint().isEqualTo(OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(seg.isOn(OdGePoint3d(2.5, 3, 1), OdGeTolerance{1e-6, 1e-6}));
  EXPECT_FALSE(seg.isOn(OdGePoint3d(7, 9, 1), OdGeTolerance{1e-6, 1e-6}));
  EXPECT_FALSE(seg.isOn(OdGePoint3d(2.5, 3, 1.1), OdGeTolerance{1e-6, 1e-6}));
}

TEST(OdGeCurveServices, PolylineArea)
{
  OdGePoint3dArray points;
  points.append(OdGePoint3d(0, 0, 0));
  points.append(OdGePoint3d(3, 0, 0));
  points.append(OdGePoint3d(3, 2, 0));
  points.append(OdGePoint3d(0, 2, 0));
  const OdGePolyline3d poly(points);
  OdGeInterval range;
  poly.getInterval(range);
  EXPECT_NEAR(0.0, range.lowerBound(), 1e-12);
  EXPECT_NEAR(8.0, range.upperBound(), 1e-12);
  double area = 0;
  // The whole chain, closed implicitly.
  EXPECT_TRUE(poly.area(range.lowerBound(), range.upperBound(), area));
  EXPECT_NEAR(6.0, area, 1e-12);
  EXPECT_TRUE(poly.area(1, 5, area));  // (1, 0), (3, 0), (3, 2)
  EXPECT_NEAR(2.0, area, 1e-12);
  // Chains without a turn lie in a plane and enclose nothing.
  for (int count : {2, 3}) {
    OdGePoint3dArray straight;
    for (int i = 0; i < count; ++i) straight.append(OdGePoint3d(i, 2 * i, 3 * i));
    area = -1;
    EXPECT_TRUE(OdGePolyline3d(straight).area(0, 0, area)) << count;
    EXPECT_EQ(0.0, area) << count;
  }
  OdGePoint3dArray bent = points;
  bent[3].z = 1;
  double untouched = 7;
  EXPECT_FALSE(OdGePolyline3d(bent).area(0, 8, untouched));
  EXPECT_EQ(7.0, untouched);
}

TEST(OdGeCurveServices, EllipseDefaultsAndQueries)
{
  const OdGeEllipArc3d unit;
  EXPECT_TRUE(unit.center().isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(unit.majorAxis().isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(unit.minorAxis().isEqualTo(OdGeVector3d::kYAxis));
  EXPECT_EQ(1.0, unit.majorRadius());
  EXPECT_EQ(1.0, unit.minorRadius());
  EXPECT_EQ(0.0, unit.startAng());
  EXPECT_NEAR(2 * M_PI, unit.endAng(), 1e-15);

  OdGeEllipArc3d e;
  e.set(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 2, 0), OdGeVector3d(-3, 0, 0), 2.0, 1.0, 0, M_PI);
  EXPECT_TRUE(e.majorAxis().isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(e.minorAxis().isEqualTo(OdGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(e.normal().isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(e.startPoint().isEqualTo(OdGePoint3d(1, 4, 3), kTight));
  EXPECT_TRUE(e.endPoint().isEqualTo(OdGePoint3d(1, 0, 3), kTight));
  EXPECT_TRUE(e.evalPoint(M_PI / 2).isEqualTo(OdGePoint3d(0, 2, 3), kTight));
  EXPECT_NEAR(M_PI / 2, e.paramOf(OdGePoint3d(0, 2, 3)), 1e-12);
  OdGePlane plane;
  e.getPlane(plane);
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kZAxis));
  // The area between the arc and its chord: half the ellipse here; false past a full turn.
  double area = 0;
  EXPECT_TRUE(e.area(0, M_PI, area));
  EXPECT_NEAR(M_PI, area, 1e-12);
  EXPECT_FALSE(e.area(0, 7, area));
  e.setCenter(OdGePoint3d::kOrigin).setMinorRadius(0.5).setAngles(M_PI, 0);
  EXPECT_EQ(0.5, e.minorRadius());
  EXPECT_EQ(M_PI, e.startAng());
  EXPECT_NEAR(2 * M_PI, e.endAng(), 1e-15);
}

TEST(OdGeCurveServices, EllipseLengthAndParamAtLength)
{
  // On a circle of radius 2 the chord walk of paramAtLength stays close to the true arc length.
  const OdGeEllipArc3d circle(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 2.0);
  const double quarter = circle.length(0, M_PI / 2);
  EXPECT_NEAR(M_PI, quarter, 1e-2);
  EXPECT_NEAR(M_PI / 2, circle.paramAtLength(0, quarter, true, odGeDefaultTolerance), 1e-6);
  EXPECT_NEAR(1.0, circle.paramAtLength(0.5, 1.0, true, odGeDefaultTolerance), 1e-3);
  // Past the end: the upper bound, without an error.
  EXPECT_NEAR(2 * M_PI, circle.paramAtLength(0, 100.0, true, odGeDefaultTolerance), 1e-12);
  // Backward: within the curve before the datum, and beyond its start (code 5).
  EXPECT_NEAR(0.5, circle.paramAtLength(1.0, 1.0, false, odGeDefaultTolerance), 1e-3);
  EXPECT_EQ(5, geErrorCode([&] { circle.paramAtLength(1.0, 10.0, false, odGeDefaultTolerance); }));
}

TEST(OdGeCurveServices, EllipseAngles)
{
  // Construction orders the angles; setAngles wraps the end past the start instead.
  OdGeEllipArc3d e(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 1, 5, 1);
  EXPECT_EQ(1.0, e.startAng());
  EXPECT_EQ(5.0, e.endAng());
  e.setAngles(5, 1);
  EXPECT_EQ(5.0, e.startAng());
  EXPECT_NEAR(1 + 2 * M_PI, e.endAng(), 1e-12);
  const OdGeEllipArc3d tiny(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 1, 0, 0.0000005);
  EXPECT_EQ(tiny.startAng(), tiny.endAng());
}

TEST(OdGeCurveServices, EllipseTransformAndOrthogonalize)
{
  OdGeEllipArc3d e(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
  OdGeMatrix3d shear;
  shear(0, 1) = 1.0;  // x += y
  e.transformBy(shear);
  EXPECT_GT(std::fabs(e.majorAxis().dotProduct(e.minorAxis())), 1e-3);
  const OdGePoint3d before = e.evalPoint(1.0);
  e.orthogonalizeAxes(OdGeTolerance{1e-6, 1e-6});
  EXPECT_NEAR(0.0, e.majorAxis().dotProduct(e.minorAxis()), 1e-9);
  EXPECT_GE(e.majorRadius(), e.minorRadius());
  // Still the same curve: the old point lies on it.
  EXPECT_TRUE(e.isOn(before, OdGeTolerance{1e-6, 1e-6}));
}

namespace
{
OdGePoint3dArray fitPoints3d()
{
  OdGePoint3dArray points;
  points.append(OdGePoint3d(0, 0, 0));
  points.append(OdGePoint3d(1, 2, 0));
  points.append(OdGePoint3d(3, 3, 1));
  points.append(OdGePoint3d(5, 1, 1));
  points.append(OdGePoint3d(6, 0, 0));
  return points;
}

OdGeNurbCurve3d cubic3d()
{
  // The fit points serve as control points.
  const double k[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  return OdGeNurbCurve3d(3, OdGeKnotVector(9, k), fitPoints3d());
}
}  // namespace

TEST(OdGeCurveServices, NurbsFitDataDerivesControlPointsOnFirstNeed)
{
  OdGeNurbCurve3d curve;
  curve.setFitData(fitPoints3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(curve.hasFitData());
  EXPECT_EQ(5, curve.numFitPoints());
  // The control data come from the fit data when first asked for.
  EXPECT_EQ(3, curve.degree());
  EXPECT_GE(curve.numControlPoints(), 5);
  const OdGePoint3dArray fit = fitPoints3d();
  EXPECT_TRUE(curve.startPoint().isEqualTo(fit[0], kTight));
  EXPECT_TRUE(curve.endPoint().isEqualTo(fit[4], kTight));
  for (int i = 0; i < int(fit.length()); ++i) EXPECT_NEAR(0.0, curve.distanceTo(fit[i]), 1e-6) << i;
  OdGeVector3d s, e;
  bool sd = false, ed = false;
  EXPECT_TRUE(curve.getFitTangents(s, e, sd, ed));
  EXPECT_TRUE(sd && ed);
  OdGeVector3dArray d;
  curve.evalPoint(curve.startParam(), 1, d);
  EXPECT_TRUE(d[0].isCodirectionalTo(OdGeVector3d(1, 0, 0), OdGeTolerance{1e-9, 1e-9}));
  // Editing a fit point refits the curve.
  EXPECT_TRUE(curve.setFitPointAt(2, OdGePoint3d(3, 4, 1)));
  EXPECT_NEAR(0.0, curve.distanceTo(OdGePoint3d(3, 4, 1)), 1e-6);
  EXPECT_TRUE(curve.addFitPointAt(5, OdGePoint3d(8, 1, 0)));
  EXPECT_TRUE(curve.endPoint().isEqualTo(OdGePoint3d(8, 1, 0), kTight));
  EXPECT_TRUE(curve.deleteFitPointAt(5));
  EXPECT_TRUE(curve.purgeFitData());
  EXPECT_FALSE(curve.hasFitData());
  EXPECT_GE(curve.numControlPoints(), 5);
  // The tangents stay stored and both count as defined.
  sd = ed = false;
  EXPECT_TRUE(curve.getFitTangents(s, e, sd, ed));
  EXPECT_TRUE(sd && ed);
  EXPECT_TRUE(s.isEqualTo(OdGeVector3d(1, 0, 0)));
}

TEST(OdGeCurveServices, NurbsSetInOneStep)
{
  const OdGeNurbCurve3d base = cubic3d();
  int degree = 0;
  bool rational = true, periodic = true;
  OdGeKnotVector knots;
  OdGePoint3dArray cp;
  OdGeDoubleArray weights;
  base.getDefinitionData(degree, rational, periodic, knots, cp, weights);
  EXPECT_EQ(3, degree);
  EXPECT_FALSE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(9, knots.length());
  OdGeNurbCurve3d curve;
  curve.set(degree, knots, cp, weights, false, fitPoints3d(), OdGeVector3d(0, 1, 0), OdGeVector3d(), true, false,
            OdGeTolerance{0.01, 0.01});
  EXPECT_EQ(5, curve.numControlPoints());
  EXPECT_EQ(5, curve.numFitPoints());
  OdGeTolerance fitTol;
  EXPECT_TRUE(curve.getFitTolerance(fitTol));
  EXPECT_EQ(0.01, fitTol.equalPoint());
  OdGeVector3d s, e;
  bool sd = false, ed = true;
  EXPECT_TRUE(curve.getFitTangents(s, e, sd, ed));
  EXPECT_TRUE(sd);
  EXPECT_FALSE(ed);
  // Both kept: the control points given, not refitted ones.
  EXPECT_TRUE(curve.controlPointAt(2).isEqualTo(OdGePoint3d(3, 3, 1)));

  // Fit data alone: the definition comes from it.
  OdGeNurbCurve3d fitOnly;
  fitOnly.set(3, OdGeKnotVector(), OdGePoint3dArray(), OdGeDoubleArray(), false, fitPoints3d(), OdGeVector3d(),
              OdGeVector3d(), false, false, OdGeTolerance{1e-10, 1e-10});
  EXPECT_EQ(5, fitOnly.numFitPoints());
  EXPECT_EQ(3, fitOnly.degree());
  ASSERT_GE(fitOnly.numControlPoints(), 5);
  EXPECT_EQ(fitOnly.numKnots(), fitOnly.numControlPoints() + 4);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(0.0, fitOnly.distanceTo(fitPoints3d()[i]), 1e-6) << i;
}

TEST(OdGeCurveServices, NurbsEditing)
{
  OdGeNurbCurve3d curve = cubic3d();
  const OdGePoint3d p = curve.evalPoint(0.7);
  curve.insertKnot(0.5);
  EXPECT_EQ(10, curve.numKnots());
  EXPECT_EQ(6, curve.numControlPoints());
  EXPECT_TRUE(curve.evalPoint(0.7).isEqualTo(p, kTight));
  curve.elevateDegree(1);
  EXPECT_EQ(4, curve.degree());
  EXPECT_TRUE(curve.evalPoint(0.7).isEqualTo(p, kTight));
  curve.setControlPointAt(0, OdGePoint3d(-1, 0, 0));
  EXPECT_TRUE(curve.startPoint().isEqualTo(OdGePoint3d(-1, 0, 0)));
  curve.setWeightAt(1, 2.0);
  EXPECT_TRUE(curve.isRational());
  EXPECT_EQ(2.0, curve.weightAt(1));

  // Reversing keeps the points and swaps the ends.
  OdGeNurbCurve3d rev = cubic3d();
  rev.reverseParam();
  EXPECT_TRUE(rev.startPoint().isEqualTo(OdGePoint3d(6, 0, 0), kTight));
  EXPECT_TRUE(rev.endPoint().isEqualTo(OdGePoint3d(0, 0, 0), kTight));
  EXPECT_NEAR(0.0, rev.distanceTo(cubic3d().evalPoint(0.7)), 1e-6);

  // Closing through the fit data makes the end meet the start.
  OdGeNurbCurve3d fitted(fitPoints3d());
  fitted.makeClosed();
  EXPECT_TRUE(fitted.startPoint().isEqualTo(fitted.endPoint(), kTight));
}

TEST(OdGeCurveServices, NurbsEvaluationAndMeasures)
{
  // A straight cubic: points, derivatives, length and parameter at a length are exact.
  const double k[] = {0, 0, 0, 0, 3, 3, 3, 3};
  OdGePoint3dArray cp;
  for (int i = 0; i < 4; ++i) cp.append(OdGePoint3d(i, 0, 0));
  const OdGeNurbCurve3d line(3, OdGeKnotVector(8, k), cp);
  EXPECT_EQ(0.0, line.startParam());
  EXPECT_EQ(3.0, line.endParam());
  OdGeVector3dArray d;
  EXPECT_TRUE(line.evalPoint(1.5, 2, d).isEqualTo(OdGePoint3d(1.5, 0, 0), kTight));
  ASSERT_EQ(2, d.length());
  EXPECT_TRUE(d[0].isEqualTo(OdGeVector3d(1, 0, 0), kTight));
  EXPECT_TRUE(d[1].isZeroLength(kTight));
  EXPECT_NEAR(3.0, line.length(0, 3), 1e-9);
  EXPECT_NEAR(1.0, line.paramAtLength(0, 1.0, true, odGeDefaultTolerance), 1e-6);

  // Evenly sampled points over the parameter range.
  OdGePoint3dArray samples;
  cubic3d().getSamplePoints(5, samples);
  ASSERT_EQ(5, samples.length());
  EXPECT_TRUE(samples[0].isEqualTo(OdGePoint3d(0, 0, 0), kTight));
  EXPECT_TRUE(samples[2].isEqualTo(cubic3d().evalPoint(1.0), kTight));
  EXPECT_TRUE(samples[4].isEqualTo(OdGePoint3d(6, 0, 0), kTight));
}

TEST(OdGeCurveServices, NurbsArea)
{
  // A rational quadratic half circle of radius 1: the area between it and its chord is pi / 2.
  const OdGeEllipArc3d half(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1, 1, 0, M_PI);
  const OdGeNurbCurve3d curve(half);
  double area = 0;
  EXPECT_TRUE(curve.area(curve.startParam(), curve.endParam(), area, OdGeTolerance{1e-6, 1e-6}));
  EXPECT_NEAR(M_PI / 2, area, 1e-4);
  // Both bounds 0: the whole curve.
  area = 0;
  EXPECT_TRUE(curve.area(0, 0, area, OdGeTolerance{1e-6, 1e-6}));
  EXPECT_NEAR(M_PI / 2, area, 1e-4);
  // Half of it: the quarter segment.
  EXPECT_TRUE(curve.area(curve.startParam(), (curve.startParam() + curve.endParam()) / 2, area,
                         OdGeTolerance{1e-6, 1e-6}));
  EXPECT_NEAR(M_PI / 4 - 0.5, area, 1e-4);
}

TEST(OdGeCurveServices, NurbsSplit)
{
  const OdGeNurbCurve3d curve = cubic3d();
  OdGeCurve3d* head = nullptr;
  OdGeCurve3d* tail = nullptr;
  curve.getSplitCurves(0.5, head, tail);
  ASSERT_NE(nullptr, head);
  ASSERT_NE(nullptr, tail);
  OdGeInterval h, t;
  head->getInterval(h);
  tail->getInterval(t);
  EXPECT_NEAR(0.0, h.lowerBound(), 1e-12);
  EXPECT_NEAR(0.5, h.upperBound(), 1e-12);
  EXPECT_NEAR(0.5, t.lowerBound(), 1e-12);
  EXPECT_NEAR(2.0, t.upperBound(), 1e-12);
  EXPECT_TRUE(head->evalPoint(0.25).isEqualTo(curve.evalPoint(0.25), kTight));
  EXPECT_TRUE(tail->evalPoint(1.5).isEqualTo(curve.evalPoint(1.5), kTight));
  delete head;
  delete tail;
  // At an end there is only one part: the whole curve on the other side.
  curve.getSplitCurves(0.0, head, tail);
  EXPECT_EQ(nullptr, head);
  ASSERT_NE(nullptr, tail);
  EXPECT_TRUE(tail->evalPoint(1.3).isEqualTo(curve.evalPoint(1.3), kTight));
  delete tail;
  curve.getSplitCurves(2.0, head, tail);
  ASSERT_NE(nullptr, head);
  EXPECT_EQ(nullptr, tail);
  delete head;
  // Outside the range: code 5 and no parts.
  EXPECT_EQ(5, geErrorCode([&] { curve.getSplitCurves(2.5, head, tail); }));
  EXPECT_EQ(nullptr, head);
  EXPECT_EQ(nullptr, tail);
}

TEST(OdGeCurveServices, NurbsSplitAtKnotAndRational)
{
  // At an interior knot of a cubic; and a rational arc, whose parts keep its points.
  const OdGeNurbCurve3d cubic = cubic3d();
  const OdGeNurbCurve3d arc(OdGeEllipArc3d(OdGePoint3d(1, 1, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 2));
  struct Case
  {
    const char* name;
    const OdGeNurbCurve3d& curve;
    double at;
  };
  const Case cases[] = {{"cubic at a knot", cubic, 1.0}, {"rational", arc, 0.3 * arc.endParam()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeCurve3d* head = nullptr;
    OdGeCurve3d* tail = nullptr;
    c.curve.getSplitCurves(c.at, head, tail);
    ASSERT_NE(nullptr, head);
    ASSERT_NE(nullptr, tail);
    const OdGeNurbCurve3d& h = static_cast<const OdGeNurbCurve3d&>(*head);
    const OdGeNurbCurve3d& t = static_cast<const OdGeNurbCurve3d&>(*tail);
    EXPECT_EQ(c.curve.isRational(), h.isRational());
    EXPECT_EQ(h.numKnots(), h.numControlPoints() + h.degree() + 1);
    EXPECT_EQ(t.numKnots(), t.numControlPoints() + t.degree() + 1);
    EXPECT_TRUE(h.endPoint().isEqualTo(c.curve.evalPoint(c.at), kTight));
    EXPECT_TRUE(t.startPoint().isEqualTo(c.curve.evalPoint(c.at), kTight));
    EXPECT_TRUE(t.endPoint().isEqualTo(c.curve.endPoint(), kTight));
    for (double f : {0.1, 0.5, 0.9}) {
      const double u = c.curve.startParam() + f * (c.at - c.curve.startParam());
      EXPECT_TRUE(h.evalPoint(u).isEqualTo(c.curve.evalPoint(u), kTight)) << u;
      const double v = c.at + f * (c.curve.endParam() - c.at);
      EXPECT_TRUE(t.evalPoint(v).isEqualTo(c.curve.evalPoint(v), kTight)) << v;
    }
    delete head;
    delete tail;
  }
}

TEST(OdGeCurveServices, NurbsReverseAndWeights)
{
  // Reversing twice gives the curve back; the fit data is reversed with it.
  OdGeNurbCurve3d curve;
  curve.setFitData(fitPoints3d(), OdGeVector3d(1, 0, 0), OdGeVector3d());
  const OdGeNurbCurve3d before(curve);
  curve.reverseParam();
  EXPECT_EQ(-before.endParam(), curve.startParam());
  OdGePoint3d fit;
  ASSERT_TRUE(curve.getFitPointAt(0, fit));
  EXPECT_TRUE(fit.isEqualTo(OdGePoint3d(6, 0, 0)));
  OdGeVector3d s, e;
  bool sd = true, ed = false;
  curve.getFitTangents(s, e, sd, ed);
  EXPECT_FALSE(sd);
  EXPECT_TRUE(ed);
  EXPECT_TRUE(e.isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(curve.evalPoint(-0.3 * before.endParam()).isEqualTo(before.evalPoint(0.3 * before.endParam()), kTight));
  curve.reverseParam();
  EXPECT_TRUE(curve.isEqualTo(before));
  EXPECT_EQ(before.numFitPoints(), curve.numFitPoints());

  // A weight on a curve without weights makes it rational with weights 1 elsewhere.
  OdGeNurbCurve3d plain = cubic3d();
  plain.setWeightAt(2, 3.0);
  ASSERT_EQ(5, plain.numWeights());
  EXPECT_EQ(1.0, plain.weightAt(0));
  EXPECT_EQ(3.0, plain.weightAt(2));
  EXPECT_TRUE(plain.startPoint().isEqualTo(OdGePoint3d(0, 0, 0), kTight));
  EXPECT_TRUE(plain.evalPoint(1.0).distanceTo(cubic3d().evalPoint(1.0)) > 1e-3);
}

TEST(OdGeCurveServices, NurbsKnotInsertionStopsAtTheDegree)
{
  // A knot of multiplicity 3 in a cubic can take no further copy.
  const double k[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
  OdGePoint3dArray cp = fitPoints3d();
  cp.append(OdGePoint3d(7, 3, 0));
  cp.append(OdGePoint3d(9, 3, 0));
  OdGeNurbCurve3d curve(3, OdGeKnotVector(11, k), cp);
  curve.insertKnot(1.0);
  EXPECT_EQ(11, curve.numKnots());
  EXPECT_EQ(7, curve.numControlPoints());
  curve.insertKnot(1.5);
  EXPECT_EQ(12, curve.numKnots());
}

TEST(OdGeCurveServices, NurbsCloseWithoutFitData)
{
  // An open cubic gets a closing segment of three more control points.
  OdGeNurbCurve3d curve = cubic3d();
  curve.makeClosed();
  EXPECT_EQ(8, curve.numControlPoints());
  EXPECT_EQ(12, curve.numKnots());
  EXPECT_TRUE(curve.startPoint().isEqualTo(curve.endPoint(), kTight));
  int degree = 0;
  bool rational = true, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray cp;
  OdGeDoubleArray weights;
  curve.getDefinitionData(degree, rational, periodic, knots, cp, weights);
  EXPECT_TRUE(periodic);
  EXPECT_EQ(2.0 + 6.0, knots[11]);  // the old end plus the gap from the last to the first point
  EXPECT_EQ(2.0, knots[7]);  // the old end stays three times: a joint of the closing segment
  EXPECT_EQ(8.0, knots[8]);
  // The old curve is kept up to its end.
  EXPECT_TRUE(curve.evalPoint(0.7).isEqualTo(cubic3d().evalPoint(0.7), kTight));
  // A closed curve is left alone, not even marked periodic.
  OdGePoint3dArray ring = fitPoints3d();
  ring[4] = ring[0];
  const double k[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  OdGeNurbCurve3d closed(3, OdGeKnotVector(9, k), ring);
  closed.makeClosed();
  closed.getDefinitionData(degree, rational, periodic, knots, cp, weights);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(5, cp.length());
  // A quadratic is raised to a cubic first.
  const double k2[] = {0, 0, 0, 1, 1, 1};
  OdGePoint3dArray three;
  three.append(OdGePoint3d(0, 0, 0));
  three.append(OdGePoint3d(1, 1, 0));
  three.append(OdGePoint3d(2, 0, 0));
  OdGeNurbCurve3d quad(2, OdGeKnotVector(6, k2), three);
  quad.makeClosed();
  EXPECT_EQ(3, quad.degree());
  EXPECT_TRUE(quad.startPoint().isEqualTo(quad.endPoint(), kTight));
}

TEST(OdGeCurveServices, CountSamplesOfClosedCurves)
{
  // A closed curve leaves out the end point; one sample is the start alone.
  const OdGeEllipArc3d circle;
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  circle.getSamplePoints(4, points, &params);
  ASSERT_EQ(3, points.length());
  EXPECT_NEAR(2 * M_PI / 3, params[1], 1e-12);
  EXPECT_TRUE(points[2].isEqualTo(circle.evalPoint(4 * M_PI / 3), kTight));
  circle.getSamplePoints(1, points, &params);
  ASSERT_EQ(1, points.length());
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(1, 0, 0)));
  // An open arc keeps its end.
  const OdGeEllipArc3d half(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1, 1, 0, M_PI);
  half.getSamplePoints(3, points);
  ASSERT_EQ(3, points.length());
  EXPECT_TRUE(points[2].isEqualTo(OdGePoint3d(-1, 0, 0), kTight));
}

TEST(OdGeCurveServices, Nurbs2dSamplePointsRule)
{
  const double k[] = {0, 0, 0, 1, 2, 2, 2};
  OdGePoint2dArray cp;
  cp.append(OdGePoint2d(0, 0));
  cp.append(OdGePoint2d(1, 2));
  cp.append(OdGePoint2d(3, 2));
  cp.append(OdGePoint2d(4, 0));
  const OdGeNurbCurve2d open(2, OdGeKnotVector(7, k, 1e-9), cp, false);
  struct Case
  {
    int count, expected;
  };
  const Case cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 2}, {5, 5}};
  for (const Case& c : cases) {
    OdGePoint2dArray points;
    open.getSamplePoints(c.count, points);
    ASSERT_EQ(c.expected, points.length()) << c.count;
    for (int i = 0; i < int(points.length()); ++i)
      EXPECT_TRUE(points[i].isEqualTo(open.evalPoint(2.0 * i / (c.count - 1)), kTight)) << c.count << " " << i;
  }
  // A closed curve leaves out the end, which repeats the start.
  OdGePoint2dArray ring = cp;
  ring[3] = ring[0];
  const OdGeNurbCurve2d closed(2, OdGeKnotVector(7, k, 1e-9), ring, false);
  OdGePoint2dArray points;
  closed.getSamplePoints(5, points);
  ASSERT_EQ(4, points.length());
  EXPECT_TRUE(points[3].isEqualTo(closed.evalPoint(1.5), kTight));
}

TEST(OdGeCurveServices, SplineFitOfClosedPolylines)
{
  // A closed square fitted by a uniform cubic: the first three control points repeat at the end,
  // the knots are j / m, and the curve is closed, so the count sampling leaves out its end.
  const OdGePoint2d square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const int c = 4, d = 3, m = c + 2 * d + 1, s = 5;
  OdGePoint2dArray cp2;
  OdGePoint3dArray cp3;
  for (int i = 0; i < c + d; ++i) {
    cp2.append(square[i % c]);
    cp3.append(OdGePoint3d(square[i % c].x, square[i % c].y, 1));
  }
  OdGeDoubleArray knots;
  for (int j = 0; j < m; ++j) knots.append(double(j) / m);
  const OdGeNurbCurve2d curve2(d, OdGeKnotVector(knots, 1e-9), cp2, true);
  OdGePoint2dArray points2;
  curve2.getSamplePoints(s * c, points2);
  ASSERT_EQ(s * c - 1, points2.length());
  EXPECT_TRUE(points2[0].isEqualTo(curve2.evalPoint(double(d) / m), kTight));
  EXPECT_TRUE(points2[0].isEqualTo(OdGePoint2d(10.0 / 3, 2.0 / 3), kTight));  // (P0 + 4 P1 + P2) / 6
  const OdGeNurbCurve3d curve3(d, OdGeKnotVector(knots, 1e-9), cp3, true);
  OdGePoint3dArray points3;
  curve3.getSamplePoints(s * c, points3);
  ASSERT_EQ(s * c - 1, points3.length());
  for (int i = 0; i < int(points3.length()); ++i)
    EXPECT_TRUE(points3[i].isEqualTo(OdGePoint3d(points2[i].x, points2[i].y, 1), kTight)) << i;
}

TEST(OdGeCurveServices, NurbsDefinitionIsClamped)
{
  OdGePoint3dArray cp;
  cp.append(OdGePoint3d(0, 0, 0));
  cp.append(OdGePoint3d(1, 3, 0));
  cp.append(OdGePoint3d(4, 3, 1));
  cp.append(OdGePoint3d(5, 0, 0));
  // One knot per control point: the first and last values clamp the ends.
  const double perPoint[] = {0, 1, 2, 3};
  const OdGeNurbCurve3d quad(2, OdGeKnotVector(4, perPoint), cp);
  const double clampedQuad[] = {0, 0, 0, 2, 3, 3, 3};
  ASSERT_EQ(7, quad.numKnots());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(clampedQuad[i], quad.knotAt(i)) << i;

  // An unclamped uniform cubic keeps its shape over [3, 4] with both ends clamped there.
  const double uniform[] = {0, 1, 2, 3, 4, 5, 6, 7};
  const OdGeKnotVector raw(8, uniform);
  const OdGeNurbCurve3d cubic(3, raw, cp);
  ASSERT_EQ(8, cubic.numKnots());
  ASSERT_EQ(4, cubic.numControlPoints());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(3.0, cubic.knotAt(i)) << i;
    EXPECT_EQ(4.0, cubic.knotAt(4 + i)) << i;
  }
  // The uniform cubic B-spline's end points: (P0 + 4 P1 + P2) / 6 and (P1 + 4 P2 + P3) / 6.
  EXPECT_TRUE(cubic.startPoint().isEqualTo(OdGePoint3d(8.0 / 6, 15.0 / 6, 1.0 / 6), kTight));
  EXPECT_TRUE(cubic.endPoint().isEqualTo(OdGePoint3d(22.0 / 6, 15.0 / 6, 4.0 / 6), kTight));
  const OdGePoint3d mid = cubic.evalPoint(3.5);
  // The middle of the span: (P0 + 23 P1 + 23 P2 + P3) / 48.
  EXPECT_TRUE(mid.isEqualTo(OdGePoint3d((0 + 23 + 92 + 5) / 48.0, (69 + 69) / 48.0, 23 / 48.0), kTight));
}

TEST(OdGeCurveServices, NurbsDefinitionRefusesInconsistentData)
{
  OdGePoint3dArray cp = fitPoints3d();
  const double good[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  const double backwards[] = {0, 0, 0, 0, 2, 1, 2, 2, 2};
  const double tooFew[] = {0, 0, 0, 0, 1, 2, 2, 2};
  OdGeDoubleArray weights;
  weights.append(1.0);
  weights.append(2.0);
  struct Case
  {
    const char* name;
    const double* knots;
    int count;
    bool withWeights;
  };
  const Case cases[] = {
      {"knots out of order", backwards, 9, false},
      {"knot count", tooFew, 8, false},
      {"weight count", good, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(144, geErrorCode([&] {
                OdGeNurbCurve3d curve(3, OdGeKnotVector(c.count, c.knots), cp,
                                      c.withWeights ? weights : OdGeDoubleArray());
              }));
  }
}

TEST(OdGeCurveServices, ArcUnderNonUniformScalingBecomesAnEllipse)
{
  // A quarter of a circle, rotated and stretched along x: an elliptic arc with perpendicular axes
  // after the re-orthogonalisation, whose ends are the transformed ends of the arc.
  const OdGeCircArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0).normal(), 2.0, 0,
                          M_PI / 2);
  const OdGeMatrix3d m = OdGeMatrix3d::scaling(3.0, 1.0, 1.0);
  OdGePoint3d start = arc.startPoint(), end = arc.endPoint(), mid = arc.evalPoint(M_PI / 4);
  start.transformBy(m);
  end.transformBy(m);
  mid.transformBy(m);
  OdGeEllipArc3d e(arc);
  e.transformBy(m);
  e.orthogonalizeAxes(OdGeTolerance{1e-6, 1e-6});
  EXPECT_NEAR(0.0, e.majorAxis().dotProduct(e.minorAxis()), 1e-9);
  EXPECT_TRUE(e.startPoint().isEqualTo(start, kTight));
  EXPECT_TRUE(e.endPoint().isEqualTo(end, kTight));
  EXPECT_TRUE(e.isOn(mid, OdGeTolerance{1e-9, 1e-9}));
  EXPECT_TRUE(e.center().isEqualTo(OdGePoint3d(3, 1, 0), kTight));
  // A whole circle scaled along y: radii 2 and 6, the major axis along y.
  OdGeEllipArc3d full(OdGeCircArc3d(OdGePoint3d(), OdGeVector3d::kZAxis, 2.0));
  full.transformBy(OdGeMatrix3d::scaling(1.0, 3.0, 1.0));
  full.orthogonalizeAxes(OdGeTolerance{1e-6, 1e-6});
  EXPECT_NEAR(6.0, full.majorRadius(), 1e-9);
  EXPECT_NEAR(2.0, full.minorRadius(), 1e-9);
  EXPECT_TRUE(full.majorAxis().isParallelTo(OdGeVector3d::kYAxis, kTight));
  EXPECT_NEAR(2 * M_PI, full.endAng() - full.startAng(), 1e-9);
}

TEST(OdGeCurveServices, NurbsTransformKeepsFitDataForSimilaritiesOnly)
{
  OdGeNurbCurve3d curve;
  curve.setFitData(fitPoints3d(), OdGeVector3d(1, 0, 0), OdGeVector3d());
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
  OdGeNurbCurve3d moved(curve);
  moved.transformBy(turn);
  ASSERT_TRUE(moved.hasFitData());
  OdGeVector3d s, e;
  bool sd = false, ed = true;
  moved.getFitTangents(s, e, sd, ed);
  EXPECT_TRUE(sd);
  EXPECT_FALSE(ed);
  OdGePoint3d expected = curve.evalPoint(0.4 * curve.endParam());
  expected.transformBy(turn);
  EXPECT_NEAR(0.0, moved.distanceTo(expected), 1e-6);

  OdGeNurbCurve3d stretched(curve);
  const OdGeMatrix3d stretch = OdGeMatrix3d::scaling(1.0, 3.0, 1.0);
  stretched.transformBy(stretch);
  EXPECT_FALSE(stretched.hasFitData());
  expected = curve.evalPoint(0.4 * curve.endParam());
  expected.transformBy(stretch);
  EXPECT_TRUE(stretched.evalPoint(0.4 * curve.endParam()).isEqualTo(expected, kTight));
}

TEST(OdGeCurveServices, NurbsFitInterpolation)
{
  // Two points without tangents: a straight cubic with its control points at thirds.
  OdGePoint3dArray two;
  two.append(OdGePoint3d(1, 1, 1));
  two.append(OdGePoint3d(4, 5, 1));
  const OdGeNurbCurve3d line(two);
  ASSERT_EQ(4, line.numControlPoints());
  ASSERT_EQ(8, line.numKnots());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(0.0, line.knotAt(i));
    EXPECT_NEAR(5.0, line.knotAt(4 + i), 1e-12);
    EXPECT_TRUE(line.controlPointAt(i).isEqualTo(two[0] + (two[1] - two[0]) * (i / 3.0), kTight)) << i;
  }
  // With both tangents: P1 = F0 + d / 3 T0 and P2 = F1 - d / 3 T1 (unit tangents).
  const OdGeNurbCurve3d bent(two, OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(bent.controlPointAt(1).isEqualTo(OdGePoint3d(1, 1 + 5.0 / 3, 1), kTight));
  EXPECT_TRUE(bent.controlPointAt(2).isEqualTo(OdGePoint3d(4 - 5.0 / 3, 5, 1), kTight));

  // More points: chord-length knots, two control points more than fit points, through every point.
  const OdGePoint3dArray fit = fitPoints3d();
  const OdGeNurbCurve3d curve(fit);
  ASSERT_EQ(7, curve.numControlPoints());
  ASSERT_EQ(11, curve.numKnots());
  double t = 0;
  for (int j = 0; j < int(fit.length()); ++j) {
    if (j > 0) t += fit[j].distanceTo(fit[j - 1]);
    EXPECT_NEAR(t, curve.knotAt(3 + j), 1e-12) << j;
    EXPECT_TRUE(curve.evalPoint(t).isEqualTo(fit[j], kTight)) << j;
  }
  // The natural ends: no second derivative at the first and last knot.
  OdGeVector3dArray d;
  curve.evalPoint(curve.startParam(), 2, d);
  EXPECT_TRUE(d[1].isZeroLength(kTight));
  curve.evalPoint(curve.endParam(), 2, d);
  EXPECT_TRUE(d[1].isZeroLength(kTight));
}

TEST(OdGeCurveServices, NurbsFitToleranceRelaxesInnerPoints)
{
  // A fit tolerance above 1e-10 lets the inner points move towards the Bezier curve between
  // the ends, by at most the tolerance; the ends stay and the fit data is kept.
  OdGePoint3dArray fit;
  fit.append(OdGePoint3d(0, 0, 0));
  fit.append(OdGePoint3d(5, 5, 0));
  fit.append(OdGePoint3d(10, 0, 0));
  struct Case
  {
    double tolerance;
    bool through;
  };
  const Case cases[] = {{1e-10, true}, {1.5e-10, true}, {0.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    const OdGeNurbCurve3d curve(fit, OdGeTolerance{c.tolerance, c.tolerance});
    EXPECT_TRUE(curve.startPoint().isEqualTo(fit[0], kTight));
    EXPECT_TRUE(curve.endPoint().isEqualTo(fit[2], kTight));
    const double off = curve.distanceTo(fit[1]);
    if (c.through)
      EXPECT_LT(off, 1e-6);
    else
      EXPECT_NEAR(c.tolerance, off, 1e-3);
    OdGePoint3d kept;
    ASSERT_TRUE(curve.getFitPointAt(1, kept));
    EXPECT_TRUE(kept.isEqualTo(fit[1]));
  }
}
