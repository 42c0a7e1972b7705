// The NURBS toolkit of the ACIS model: knot vectors, homogeneous points, NURBS curves, the
// NURBS form of elliptical arcs and the NURBS surface builders, on the cases their rules name.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisKnotVector.h"
#include "modeler/acis/AcisNurbsCurve.h"
#include "modeler/acis/AcisNurbsEllipse.h"
#include "modeler/acis/AcisNurbsSurface.h"

namespace {

using ACIS::ABc_KnotVector;
using ACIS::ABc_NURBSCurve;
using ACIS::ABc_NURBSEllipse;
using ACIS::ABc_NURBSSurface;
using ACIS::AUXpPoint;

const double kToolkitPi = 3.141592653589793;

std::vector<double> knotsOf(const ABc_NURBSCurve& c) { return std::vector<double>(c.knots(), c.knots() + c.knotCount()); }

void expectKnots(const std::vector<double>& actual, const std::vector<double>& expected)
{
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "knot " << i;
}

TEST(AcisNurbsToolkit, KnotVectorsFindSpansMultiplicitiesAndBases)
{
  const double cubic[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  ABc_KnotVector knots;
  knots.set(4, 4, cubic);
  EXPECT_EQ(knots.knotCount(), 9);
  EXPECT_EQ(knots.startParam(), 0.0);
  EXPECT_EQ(knots.endParam(), 2.0);
  struct Span
  {
    double x;
    int span;
  };
  for (const Span& s : {Span{2.0, 4}, Span{1.0, 4}, Span{1.0 - 1e-7, 4}, Span{0.999, 3}, Span{0.0, 3}, Span{2.5, -1}, Span{-0.5, -1}})
    EXPECT_EQ(knots.findSpan(s.x), s.span) << s.x;
  EXPECT_EQ(knots.knotAt(-1), -9999.0);
  EXPECT_EQ(knots.knotAt(9), -9999.0);
  EXPECT_EQ(knots.multiplicityAt(0), 4);
  int first = 0;
  EXPECT_EQ(knots.multiplicityOf(2.0, first), 4);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(knots.multiplicityOf(0.5, first), 0);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(knots.multiplicityOf(3.0, first), 0);
  EXPECT_EQ(first, -1);

  const double doubled[] = {0, 0, 0, 1, 1, 2, 2, 2};
  ABc_KnotVector quadratic;
  quadratic.set(4, 3, doubled);
  EXPECT_EQ(quadratic.multiplicityAt(3), 2);
  // The basis functions at any parameter sum to 1; their first derivatives to 0.
  for (double x : {0.0, 0.3, 1.0, 1.7, 2.0}) {
    double basis[4] = {0, 0, 0, 0};
    ASSERT_GE(knots.basisFunctions(x, basis), 3);
    EXPECT_NEAR(basis[0] + basis[1] + basis[2] + basis[3], 1.0, 1e-14) << x;
    std::vector<std::vector<double>> table;
    ASSERT_GE(knots.basisDerivatives(x, 2, table), 3);
    EXPECT_NEAR(table[0][0] + table[0][1] + table[0][2] + table[0][3], 1.0, 1e-14) << x;
    EXPECT_NEAR(table[1][0] + table[1][1] + table[1][2] + table[1][3], 0.0, 1e-12) << x;
  }
  ABc_KnotVector moved(knots);
  moved.reparametrize(10, 14);
  EXPECT_EQ(moved.knotAt(4), 12.0);
  ABc_KnotVector inserted;
  inserted.insertKnot(knots, 1.5, -1);
  EXPECT_EQ(inserted.knotCount(), 10);
  EXPECT_EQ(inserted.knotAt(5), 1.5);
  ABc_KnotVector empty;
  empty.set(0, 3);
  EXPECT_EQ(empty.knotCount(), 0);
  EXPECT_EQ(empty.findSpan(0), -1);
}

TEST(AcisNurbsToolkit, CurvesEvaluateReverseInsertKnotsAndTakeRanges)
{
  // The line constructor: [0, 1] unless the interval is bounded at both ends.
  const OdGePoint3d a(0, 0, 0), b(2, 0, 0);
  OdGeInterval halfOpen;
  halfOpen.setLower(3);
  const OdGeInterval both(3.0, 5.0);
  expectKnots(knotsOf(ABc_NURBSCurve(a, b)), {0, 0, 1, 1});
  expectKnots(knotsOf(ABc_NURBSCurve(a, b, &halfOpen)), {0, 0, 1, 1});
  expectKnots(knotsOf(ABc_NURBSCurve(a, b, &both)), {3, 3, 5, 5});

  // Inserting 0.5 into a line: a middle control point halfway.
  const ABc_NURBSCurve line(a, b);
  const ABc_NURBSCurve split(line, 0.5, -1);
  expectKnots(knotsOf(split), {0, 0, 0.5, 1, 1});
  OdGePoint3d middle;
  ASSERT_TRUE(split.controlPointAt(1, middle));
  EXPECT_TRUE(middle.isEqualTo(OdGePoint3d(1, 0, 0)));

  // Reversal reflects the knots; twice it restores them.
  const OdGePoint3d points[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(3, 0, 0)};
  const double knots[7] = {0, 0, 0, 1, 3, 3, 3};
  ABc_NURBSCurve quadratic(points, 4, knots, 7);
  OdGePoint3d before, after;
  quadratic.evaluate(0.5, before);
  quadratic.reverse();
  expectKnots(knotsOf(quadratic), {0, 0, 0, 2, 3, 3, 3});
  quadratic.evaluate(2.5, after);
  EXPECT_TRUE(after.isEqualTo(before));
  quadratic.reverse();
  expectKnots(knotsOf(quadratic), {0, 0, 0, 1, 3, 3, 3});
  ASSERT_TRUE(quadratic.controlPointAt(1, middle));
  EXPECT_TRUE(middle.isEqualTo(points[1]));

  // Derivatives: 1 to 4 only; above the degree zero.
  OdGeVector3d d[6];
  EXPECT_FALSE(quadratic.derivatives(1.0, 5, d));
  ASSERT_TRUE(quadratic.derivatives(1.0, 3, d));
  EXPECT_TRUE(d[3].isZeroLength());
  EXPECT_NEAR(quadratic.unitTangent(0).length(), 1.0, 1e-12);
  EXPECT_EQ(ACIS::ABc_NURBSCurve().degree(), -1);

  // A closed curve takes a parameter outside its range once; an open one does not.
  const OdGePoint3d loop[5] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0)};
  const double loopKnots[7] = {0, 0, 1, 2, 3, 4, 4};
  const ABc_NURBSCurve closed(loop, 5, loopKnots, 7);
  ASSERT_TRUE(closed.isClosed());
  OdGePoint3d outside, inside;
  ASSERT_TRUE(closed.evaluate(-1.0, outside));
  ASSERT_TRUE(closed.evaluate(3.0, inside));
  EXPECT_TRUE(outside.isEqualTo(inside));
  EXPECT_FALSE(ABc_NURBSCurve(points, 4, knots, 7).evaluate(-0.75, outside));

  // Ranges from intervals: the negated default range reverses.
  double start = 0, end = 2 * kToolkitPi;
  bool reversed = false;
  ACIS::rangeFromInterval(OdGeInterval(-2 * kToolkitPi, 0), start, end, reversed);
  EXPECT_TRUE(reversed);
  start = 0, end = 2 * kToolkitPi;
  ACIS::rangeFromInterval(OdGeInterval(0.0, 2 * kToolkitPi), start, end, reversed);
  EXPECT_FALSE(reversed);
  start = 0, end = 2 * kToolkitPi;
  ACIS::rangeFromInterval(OdGeInterval(), start, end, reversed);
  EXPECT_FALSE(reversed);
  EXPECT_EQ(end, 2 * kToolkitPi);

  OdGePoint3d unique[2];
  int count = 0;
  for (const OdGePoint3d& p : {a, b, a, OdGePoint3d(5, 5, 5)}) ACIS::appendUniquePoint(p, unique, count, 2);
  EXPECT_EQ(count, 2);
}

TEST(AcisNurbsToolkit, EllipticalArcsBecomeExactQuadraticCurves)
{
  EXPECT_EQ(ACIS::segmentCountForSweep(kToolkitPi / 2), 1);
  EXPECT_EQ(ACIS::segmentCountForSweep(kToolkitPi / 2 + 1e-9), 2);
  EXPECT_EQ(ACIS::segmentCountForSweep(kToolkitPi), 2);
  EXPECT_EQ(ACIS::segmentCountForSweep(4.71238898038469), 3);
  EXPECT_EQ(ACIS::segmentCountForSweep(5), 4);

  const OdGeEllipArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 1, 1);
  ACIS::ABc_EllipseParams params;
  params.arc = &circle;
  params.startAngle = 0;
  params.endAngle = 2 * kToolkitPi;
  const ABc_NURBSEllipse full(params);
  EXPECT_EQ(full.segmentCount(), 4);
  ASSERT_EQ(full.controlPointCount(), 9);
  expectKnots(knotsOf(full), {0, 0, 0, kToolkitPi / 2, kToolkitPi / 2, kToolkitPi, kToolkitPi, 3 * kToolkitPi / 2, 3 * kToolkitPi / 2, 2 * kToolkitPi, 2 * kToolkitPi, 2 * kToolkitPi});
  for (int i = 1; i < 9; i += 2) {
    OdGePoint3d corner;
    double weight = 0;
    full.controlPointAt(i, corner, weight);
    EXPECT_NEAR(weight, 0.7071067811865476, 1e-15);
    EXPECT_NEAR(std::fabs(corner.x), 1, 1e-12);
    EXPECT_NEAR(std::fabs(corner.y), 1, 1e-12);
  }

  struct Arc
  {
    double start, end;
    int segments;
  };
  for (const Arc& c : {Arc{0, kToolkitPi / 2, 1}, Arc{0, kToolkitPi / 2 + 1e-9, 2}, Arc{3 * kToolkitPi / 2, kToolkitPi / 2, 2}, Arc{1, 1, 1}}) {
    params.startAngle = c.start;
    params.endAngle = c.end;
    const ABc_NURBSEllipse arc(params);
    EXPECT_EQ(arc.segmentCount(), c.segments) << c.start << " " << c.end;
    EXPECT_EQ(arc.controlPointCount(), 2 * c.segments + 1);
  }
  // A start far above the end: the end raised in one step; angles that are not numbers: no arc.
  params.startAngle = 2e9;
  params.endAngle = 1;
  const ABc_NURBSEllipse far(params);
  EXPECT_GE(far.segmentCount(), 1);
  EXPECT_LE(far.segmentCount(), 4);
  EXPECT_EQ(far.controlPointCount(), 2 * far.segmentCount() + 1);
  params.startAngle = HUGE_VAL;
  EXPECT_EQ(ABc_NURBSEllipse(params).controlPointCount(), 0);
  // A zero sweep: every control point at the start, every knot the start angle.
  params.startAngle = params.endAngle = 1;
  const ABc_NURBSEllipse dot(params);
  for (int i = 0; i < 3; ++i) {
    OdGePoint3d p;
    double weight = 0;
    dot.controlPointAt(i, p, weight);
    EXPECT_TRUE(p.isEqualTo(OdGePoint3d(std::cos(1.0), std::sin(1.0), 0)));
    EXPECT_EQ(weight, 1.0);
  }
  expectKnots(knotsOf(dot), {1, 1, 1, 1, 1, 1});
  // Mode 2 with parameters 0 and 1, and with an empty parameter range: knots on [0, 1].
  params.startAngle = 0;
  params.endAngle = kToolkitPi;
  params.mode = 2;
  expectKnots(knotsOf(ABc_NURBSEllipse(params)), {0, 0, 0, 0.5, 0.5, 1, 1, 1});
  params.paramStart = 1;
  params.paramEnd = 1;
  expectKnots(knotsOf(ABc_NURBSEllipse(params)), {0, 0, 0, 0.5, 0.5, 1, 1, 1});

  // Every point of a tilted 2:1 ellipse's arc lies on it; the curve starts and ends at the arc's ends.
  const OdGeVector3d major = OdGeVector3d(1, 1, 0).normal(), minor = OdGeVector3d(-1, 1, 1).normal();
  const OdGeEllipArc3d ellipse(OdGePoint3d(1, 2, 3), major, minor, 2, 1);
  params.arc = &ellipse;
  params.mode = 1;
  params.startAngle = 0.3;
  params.endAngle = 5.5;
  const ABc_NURBSEllipse tilted(params);
  ASSERT_EQ(tilted.segmentCount(), 4);
  for (int k = 0; k <= 40; ++k) {
    OdGePoint3d p;
    ASSERT_TRUE(tilted.evaluate(0.3 + 5.2 * k / 40, p));
    const OdGeVector3d v = p - OdGePoint3d(1, 2, 3);
    const double x = v.dotProduct(major) / 2, y = v.dotProduct(minor);
    EXPECT_NEAR(x * x + y * y, 1.0, 1e-9);
    EXPECT_NEAR(v.dotProduct(major.crossProduct(minor)), 0.0, 1e-12);
  }
  OdGePoint3d end;
  tilted.evaluate(5.5, end);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(1, 2, 3) + major * (2 * std::cos(5.5)) + minor * std::sin(5.5)));
}

TEST(AcisNurbsToolkit, SurfaceBuildersGiveTheNetTheirRulesName)
{
  // The line from (1, 0, 0) to (1, 0, 1) about the z axis: a cylinder of radius 1.
  const ABc_NURBSCurve profile(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 1));
  const OdGeVector3d z(0, 0, 1);
  const ABc_NURBSSurface cylinder(OdGePoint3d(0, 0, 0), z, profile, 0, 1, 0, 2 * kToolkitPi);
  ASSERT_EQ(cylinder.countU(), 2);
  ASSERT_EQ(cylinder.countV(), 9);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 9; ++j) {
      OdGePoint3d p;
      double weight = 0;
      cylinder.controlPointAt(i, j, p, weight);
      EXPECT_NEAR(p.z, i, 1e-12);
      EXPECT_NEAR(weight, j % 2 ? 0.7071067811865476 : 1.0, 1e-15);
      EXPECT_NEAR(std::fabs(p.x) + std::fabs(p.y), j % 2 ? 2.0 : 1.0, 1e-12) << i << " " << j;
    }
  const double* v = cylinder.knotsOfV()->knots();
  expectKnots(std::vector<double>(v, v + 12), {0, 0, 0, kToolkitPi / 2, kToolkitPi / 2, kToolkitPi, kToolkitPi, 3 * kToolkitPi / 2, 3 * kToolkitPi / 2, 2 * kToolkitPi, 2 * kToolkitPi, 2 * kToolkitPi});
  OdGeNurbSurface exported;
  cylinder.toGeNurbSurface(exported);
  for (double u : {0.0, 0.4, 1.0})
    for (double a : {0.0, 0.7, 2.0, 4.0, 6.0}) {
      const OdGePoint3d p = exported.evalPoint(OdGePoint2d(u, a));
      EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 1e-12);
      EXPECT_NEAR(p.z, u, 1e-12);
    }
  EXPECT_EQ(ABc_NURBSSurface(OdGePoint3d(0, 0, 0), z, profile, 0, 1, 0, kToolkitPi / 2).countV(), 3);

  // A profile on the axis: the circle of radius 5 serves; the net stays on the axis.
  const ABc_NURBSSurface onAxis(OdGePoint3d(0, 0, 0), z, ABc_NURBSCurve(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 1)), 0, 1, 0, kToolkitPi);
  ASSERT_EQ(onAxis.countV(), 5);
  for (int j = 0; j < 5; ++j) {
    OdGePoint3d p;
    double weight = 0;
    onAxis.controlPointAt(1, j, p, weight);
    EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 0, 1)));
  }
  // A closed profile with flags 1 gives u flags 2.
  const OdGePoint3d loop[4] = {OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0), OdGePoint3d(3, 0, 1), OdGePoint3d(2, 0, 0)};
  const double loopKnots[6] = {0, 0, 1, 2, 3, 3};
  ABc_NURBSCurve closed(loop, 4, loopKnots, 6);
  closed.setPropertyFlags(1);
  EXPECT_EQ(ABc_NURBSSurface(OdGePoint3d(0, 0, 0), z, closed, 0, 3, 0, kToolkitPi).propertiesU(), 2);

  // The export of a 2 x 3 net is u-major.
  std::vector<OdGePoint3d> net;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 2; ++i) net.push_back(OdGePoint3d(i, j, 0));
  const double u2[4] = {0, 0, 1, 1}, v3[6] = {0, 0, 0, 1, 1, 1};
  const ABc_NURBSSurface small(net.data(), 2, 3, u2, 4, v3, 6);
  OdGeNurbSurface ge;
  small.toGeNurbSurface(ge);
  OdGePoint3dArray points;
  ge.getControlPoints(points);
  ASSERT_EQ(points.length(), 6u);
  for (unsigned k = 0; k < 6; ++k) EXPECT_TRUE(points[k].isEqualTo(OdGePoint3d(k / 3, k % 3, 0))) << k;

  // The translational sweep of two lines from the origin: corner (1, 1) is their end points'
  // sum less the base.
  const ABc_NURBSSurface patch(ABc_NURBSCurve(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), ABc_NURBSCurve(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 2, 0)),
                               OdGePoint3d(0, 0, -1));
  OdGePoint3d corner;
  double weight = 0;
  patch.controlPointAt(1, 1, corner, weight);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(1, 2, 1)));
  // Extrusions along u and along v.
  const ABc_NURBSSurface alongU(OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 3), 2, 4, profile);
  EXPECT_EQ(alongU.countU(), 2);
  EXPECT_EQ(alongU.startParamU(), 2.0);
  alongU.controlPointAt(1, 1, corner, weight);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(1, 0, 4)));
  const ABc_NURBSSurface alongV(profile, OdGeVector3d(0, 1, 0), OdGeVector3d(0, 2, 0), 0, 1);
  alongV.controlPointAt(0, 1, corner, weight);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(1, 2, 0)));

  // The offset of a flat 3 x 3 net in the xy plane by 2 lies at z = 2.
  std::vector<OdGePoint3d> flat;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) flat.push_back(OdGePoint3d(i, j, 0));
  const ABc_NURBSSurface plate(flat.data(), 3, 3, v3, 6, v3, 6);
  const ABc_NURBSSurface lifted(plate, 2, 0, 0, 0, 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      lifted.controlPointAt(i, j, corner, weight);
      EXPECT_NEAR(corner.z, 2.0, 1e-12);
      EXPECT_NEAR(corner.x, i, 1e-12);
    }
  // Through the model's B-spline block and back: the same net.
  ACIS::BsplineSurface block;
  ASSERT_TRUE(cylinder.toBsplineSurface(block));
  EXPECT_TRUE(block.rational());
  EXPECT_EQ(block.pairValuesV.size(), 5u);
  const ABc_NURBSSurface again(block);
  for (int j = 0; j < 9; ++j) EXPECT_EQ(again.controlPoint(1, j).W, cylinder.controlPoint(1, j).W);
  EXPECT_EQ(ABc_NURBSSurface().controlPoint(0, 0).W, 1.0);
  EXPECT_FALSE(ABc_NURBSSurface().toBsplineSurface(block));
}

}  // namespace

// A curve or surface restricted to ranges inside its own: the same points over them, knots from
// the range's start to its end; an empty range or one reaching outside gives none.
TEST(AcisNurbsToolkit, CurvesAndSurfacesRestrictedToRangesKeepTheirPoints)
{
  const OdGePoint3d points[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(3, 0, 0)};
  const double knots[7] = {0, 0, 0, 1, 3, 3, 3};
  const ABc_NURBSCurve quadratic(points, 4, knots, 7);
  struct Range
  {
    double a, b;
    int count;
  };
  for (const Range& r : {Range{0.5, 2.5, 4}, Range{0.2, 0.8, 3}, Range{1, 3, 3}, Range{0, 3, 4}, Range{1, 2, 3}}) {
    SCOPED_TRACE(r.a);
    ABc_NURBSCurve part;
    ASSERT_TRUE(quadratic.restrictedTo(r.a, r.b, part));
    EXPECT_EQ(part.controlPointCount(), r.count);
    EXPECT_EQ(part.startParam(), r.a);
    EXPECT_EQ(part.endParam(), r.b);
    for (int k = 0; k <= 8; ++k) {
      const double t = r.a + (r.b - r.a) * k / 8;
      OdGePoint3d p, q;
      ASSERT_TRUE(part.evaluate(t, p));
      ASSERT_TRUE(quadratic.evaluate(t, q));
      EXPECT_TRUE(p.isEqualTo(q)) << t;
    }
  }
  ABc_NURBSCurve none;
  EXPECT_FALSE(quadratic.restrictedTo(2, 1, none));
  EXPECT_FALSE(quadratic.restrictedTo(-1, 1, none));
  EXPECT_FALSE(quadratic.restrictedTo(1, 4, none));
  EXPECT_FALSE(ABc_NURBSCurve().restrictedTo(0, 1, none));

  // A rational surface: a cylinder of radius 1 over part of its height and turn.
  const ABc_NURBSCurve profile(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 1));
  const ABc_NURBSSurface cylinder(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), profile, 0, 1, 0, 2 * kToolkitPi);
  ABc_NURBSSurface part;
  ASSERT_TRUE(cylinder.restrictedTo(0.25, 0.75, 0.3, 4.0, part));
  EXPECT_EQ(part.startParamU(), 0.25);
  EXPECT_EQ(part.endParamV(), 4.0);
  OdGeNurbSurface whole, restricted;
  cylinder.toGeNurbSurface(whole);
  part.toGeNurbSurface(restricted);
  for (double u : {0.25, 0.5, 0.75})
    for (double v : {0.3, 1.0, 2.5, 4.0}) {
      const OdGePoint3d p = restricted.evalPoint(OdGePoint2d(u, v));
      EXPECT_TRUE(p.isEqualTo(whole.evalPoint(OdGePoint2d(u, v)))) << u << " " << v;
      EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 1e-12);
    }
  EXPECT_FALSE(cylinder.restrictedTo(0.25, 0.75, 0.3, 7.0, part));
}
