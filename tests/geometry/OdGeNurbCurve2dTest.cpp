// Tests of 2D spline curves and of planar 3D curves taken into their plane.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "geometry/impl/OdGeNurbCurve2dImpl.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>
#include "tests/geometry/GeTestTolerance.h"


// Checks 2D NURBS curves against values worked out independently in the tests: the Bernstein
// polynomials, the equation of an ellipse and hand-computed points. Further tests feed in bad
// knots and weights and expect an error that leaves the curve unchanged, and convert planar 3D
// curves into the 2D coordinates of a plane. knotsOf and pointsOf turn brace lists into the array
// types the constructors take. The tests share no curves.
static OdGeKnotVector knotsOf(std::initializer_list<double> values)
{
  OdGeKnotVector k(1e-9);
  for (double v : values) k.append(v);
  return k;
}

static OdGePoint2dArray pointsOf(std::initializer_list<OdGePoint2d> values)
{
  OdGePoint2dArray a;
  for (const OdGePoint2d& p : values) a.append(p);
  return a;
}

// A cubic Bezier curve is its Bernstein form.
TEST(OdGeNurbCurve2d, CubicBezierMatchesBernsteinForm)
{
  const OdGePoint2dArray cp = pointsOf({{0, 0}, {1, 3}, {3, -1}, {4, 2}});
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. With no interior knot there is a
  // single span, where the B-spline basis equals the Bernstein basis.
  const OdGeNurbCurve2d c(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), cp);
  EXPECT_EQ(3, c.degree());
  EXPECT_EQ(4, c.order());
  EXPECT_FALSE(c.isRational());
  EXPECT_FALSE(c.hasFitData());
  for (double t : {0.0, 0.25, 0.6, 1.0}) {
    const double b[4] = {std::pow(1 - t, 3), 3 * t * (1 - t) * (1 - t), 3 * t * t * (1 - t), t * t * t};
    OdGePoint2d expect;
    // Points are summed as weighted offsets from the origin. The weights add up to 1, so the
    // choice of origin does not affect the result.
    for (int i = 0; i < 4; ++i) expect += (cp[i] - OdGePoint2d::kOrigin) * b[i];
    EXPECT_TRUE(c.evalPoint(t).isEqualTo(expect, kTight)) << t;
  }
  EXPECT_TRUE(c.startPoint().isEqualTo(cp[0]));
  EXPECT_TRUE(c.endPoint().isEqualTo(cp[3]));
  OdGeInterval range;
  c.getInterval(range);
  EXPECT_DOUBLE_EQ(0.0, range.lowerBound());
  EXPECT_DOUBLE_EQ(1.0, range.upperBound());
  // Affine images of the control points give the affine image of the curve.
  OdGeMatrix2d m;
  // These entries shear x by half of y and shift y by -2, so the check covers both the linear part
  // and the translation.
  m.entry[0][1] = 0.5;
  m.entry[1][2] = -2.0;
  OdGeNurbCurve2d moved(c);
  moved.transformBy(m);
  EXPECT_TRUE(moved.evalPoint(0.3).isEqualTo(c.evalPoint(0.3).transformBy(m), kTight));
  EXPECT_FALSE(moved == c);
  moved = c;  // same kind: assigned in place
  EXPECT_TRUE(moved == c);
}

TEST(OdGeNurbCurve2d, ExactArcsAndSegments)
{
  // Every point of the rational form satisfies the ellipse's equation.
  const OdGeEllipArc2d arc(OdGePoint2d(1, -1), OdGeVector2d(0, 1), OdGeVector2d(-1, 0), 3.0, 2.0, 0.4, 4.5);
  const OdGeNurbCurve2d c(arc);
  EXPECT_EQ(2, c.degree());
  EXPECT_TRUE(c.isRational());
  EXPECT_TRUE(c.startPoint().isEqualTo(arc.startPoint(), kTight));
  EXPECT_TRUE(c.endPoint().isEqualTo(arc.endPoint(), kTight));
  for (int i = 0; i <= 20; ++i) {
    // The curve runs over 0 to 1, not over the arc's angles 0.4 to 4.5.
    const OdGePoint2d p = c.evalPoint(i / 20.0);
    // Undoes the centre, axes and radii: y gives the component along the first axis and negated x
    // the one along the second, so u and v lie on the unit circle.
    const double u = (p.y + 1) / 3.0, v = -(p.x - 1) / 2.0;
    EXPECT_NEAR(1.0, u * u + v * v, 1e-12) << i;
  }
  const OdGeNurbCurve2d seg(OdGeLineSeg2d(OdGePoint2d(1, 1), OdGePoint2d(5, 3)));
  EXPECT_EQ(1, seg.degree());
  // A quarter of the way from (1, 1) to (5, 3) adds (1, 0.5). A curve made from a segment runs
  // over 0 to 1, unlike a two-point fitted curve, whose parameter is chord length.
  EXPECT_TRUE(seg.evalPoint(0.25).isEqualTo(OdGePoint2d(2, 1.5), kTight));
}

TEST(OdGeNurbCurve2d, BadDefinitionDataReachesTheErrorHandler)
{
  OdGeNurbCurve2d c(1, knotsOf({0, 0, 1, 2, 2}), pointsOf({{0, 0}, {1, 0}, {1, 1}}));
  try {
    // Knot 2 lies between 0 and 2, so 3.0 would break the non-decreasing order. If the call
    // returns normally, the next line fails the test.
    c.setKnotAt(2, 3.0);  // above the next knot
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eGeneralModelingFailure, e.code());
  }
  // The refused value must not have been stored.
  EXPECT_DOUBLE_EQ(1.0, c.knotAt(2));
  OdGeDoubleArray twoWeights;
  twoWeights.append(1.0);
  twoWeights.append(2.0);
  try {
    // Two weights for three control points do not match, so the whole definition is refused.
    c.set(1, knotsOf({0, 0, 1, 2, 2}), pointsOf({{0, 0}, {1, 0}, {1, 1}}), twoWeights);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_FALSE(c.isRational());  // unchanged
  // A weight makes the curve rational; the others read 1.
  c.setWeightAt(1, 3.0);
  EXPECT_TRUE(c.isRational());
  EXPECT_DOUBLE_EQ(1.0, c.weightAt(0));
  // At the knot 1.0 only control point 1 has influence, so its weight cancels: 3 * P / 3 = P.
  EXPECT_TRUE(c.evalPoint(1.0).isEqualTo(OdGePoint2d(1, 0), kTight));
}

TEST(OdGeNurbCurve2d, SplineBaseReportsNotImplemented)
{
  const OdGeSplineEnt2dImpl base;
  EXPECT_EQ(OdGe::kSplineEnt2d, base.type());
  try {
    // The base class answers type() but leaves degree() to derived kinds. The specific error class
    // is caught to show that it carries the expected code.
    base.degree();
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
}

TEST(OdGeNurbCurveTo2d, PlanarCurvesLandInTheirPlane)
{
  // A circle of radius 2 about (1, 2, 3) in a tilted plane.
  const OdGeVector3d normal = OdGeVector3d(1, 1, 1).normal();
  const OdGeCircArc3d circle(OdGePoint3d(1, 2, 3), normal, 2.0);
  OdGePlane plane;
  OdGeNurbCurve2d flat;
  ASSERT_TRUE(odGeNurbCurveTo2d(circle, plane, flat));
  EXPECT_TRUE(plane.normal().isParallelTo(normal));
  // The plane is an output of the conversion, so its origin and axes are not known in advance.
  // Mapping the centre through the same plane makes the radius check independent of them.
  const OdGePoint3d c3 = OdGePoint3d(1, 2, 3).transformBy(OdGeMatrix3d::worldToPlane(plane));
  EXPECT_NEAR(0.0, c3.z, 1e-9);
  for (int i = 0; i <= 16; ++i) EXPECT_NEAR(2.0, flat.evalPoint(i / 16.0).distanceTo(OdGePoint2d(c3.x, c3.y)), 1e-9) << i;

  // A twisted cubic is not planar; an infinite line has no NURBS form.
  OdGePoint3dArray twisted;
  // The points (0, 0, 0), (1, 1, 1), (2, 4, 8) and (3, 9, 27) do not share a plane, so no flat
  // curve exists.
  for (int i = 0; i < 4; ++i) twisted.append(OdGePoint3d(i, i * i, i * i * i));
  const OdGeNurbCurve3d skew(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), twisted);
  EXPECT_FALSE(odGeNurbCurveTo2d(skew, plane, flat));
  EXPECT_FALSE(odGeNurbCurveTo2d(OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0)), plane, flat));
}
