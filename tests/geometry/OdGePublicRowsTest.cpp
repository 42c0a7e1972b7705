// Public surface and curve rows: elliptical cone and cylinder setters, the outer-normal
// switches, the surface curve's bounding box and empty form, the caching curve's source and the
// NURBS surface's definition.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeCachingCurve3d.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeEllipCone.h"
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeSurfaceCurve2dTo3d.h"
#include "runtime/OdError.h"
#include "tests/geometry/GeNotImplementedReport.h"
#include "tests/support/TestMath.h"

namespace {
}

// The cone takes its half angle as a cosine and sine pair, and halfAngle() has to recover the
// angle from them.
TEST(OdGePublicRows, EllipticalConeSetFormsAndHalfAngle)
{
  OdGeEllipCone cone;
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  // The minor radius comes before the major one, so 1 and 2 give a ratio of 0.5. Swapping them
  // would still compile.
  cone.set(c, s, OdGePoint3d(1, 2, 3), 1.0, 2.0, OdGeVector3d(0, 0, 1));
  EXPECT_NEAR(kPi / 6, cone.halfAngle(), 1e-15);
  EXPECT_TRUE(cone.baseCenter().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_DOUBLE_EQ(0.5, cone.radiusRatio());
  EXPECT_TRUE(cone.axisOfSymmetry().isEqualTo(OdGeVector3d(0, 0, 1)));

  // The long form replaces the centre and axis set above as well; the point checked at the end
  // depends on the centre being the origin again.
  cone.set(c, s, OdGePoint3d(), 1.0, 2.0, OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0), OdGeInterval(-1.0, 2.0), 0.0, kPi);
  double a = 0, b = 0;
  cone.getAngles(a, b);
  EXPECT_DOUBLE_EQ(0.0, a);
  EXPECT_DOUBLE_EQ(kPi, b);
  OdGeInterval h;
  cone.getHeight(h);
  EXPECT_DOUBLE_EQ(-1.0, h.lowerBound());
  EXPECT_DOUBLE_EQ(2.0, h.upperBound());
  EXPECT_TRUE(cone.majorAxis().isEqualTo(OdGeVector3d(1, 0, 0)));
  // The angles cover only half a turn, from 0 to pi.
  EXPECT_FALSE(cone.isClosed());
  // The surface runs through the major-axis end of the base ellipse.
  EXPECT_TRUE(cone.evalPoint(OdGePoint2d(0, 0)).isEqualTo(OdGePoint3d(2, 0, 0)));
}

// Follows one cylinder through both set forms and then the normal switch, so the later checks
// depend on the radii from the second set.
TEST(OdGePublicRows, EllipticalCylinderSetFormsAndOuterNormal)
{
  OdGeEllipCylinder cyl;
  cyl.set(1.0, 3.0, OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 1));
  EXPECT_DOUBLE_EQ(3.0, cyl.majorRadius());
  EXPECT_TRUE(cyl.origin().isEqualTo(OdGePoint3d(0, 0, 5)));
  cyl.set(1.0, 3.0, OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0), OdGeInterval(0.0, 4.0), 0.0, 2 * kPi);
  EXPECT_TRUE(cyl.majorAxis().isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(cyl.isClosed());
  // The first parameter is the height and the second the angle: 2 up the z axis and, at angle 0,
  // the major radius 3 along the major axis y.
  EXPECT_TRUE(cyl.evalPoint(OdGePoint2d(2, 0)).isEqualTo(OdGePoint3d(0, 3, 2)));

  // The switch is only meaningful from a known state, so the test stops here if the normal does
  // not point outward to begin with.
  ASSERT_TRUE(cyl.isOuterNormal());
  cyl.setIsOuterNormal(false);
  EXPECT_DOUBLE_EQ(3.0, cyl.majorRadius());  // the magnitude is kept
  EXPECT_FALSE(cyl.isOuterNormal());
  cyl.setIsOuterNormal(true);
  EXPECT_TRUE(cyl.isOuterNormal());

  OdGeCylinder round(2.0, OdGePoint3d(), OdGeVector3d(0, 0, 1));
  ASSERT_TRUE(round.isOuterNormal());
  // Turning the normal inward must not show in radius(), which still gives the positive 2 that the
  // cylinder was built with.
  round.setIsOuterNormal(false);
  EXPECT_FALSE(round.isOuterNormal());
  EXPECT_DOUBLE_EQ(2.0, round.radius());
}

TEST(OdGePublicRows, SurfaceCurveBoundingBoxAndEmptyForm)
{
  const OdGeLineSeg2d uv(OdGePoint2d(0, 0), OdGePoint2d(2, 1));
  // The plane has unit axes x and y through (0, 0, 1), so a point (u, v) of the line maps to (u,
  // v, 1) and the expected box can be read off the line's ends.
  const OdGeSurfaceCurve2dTo3d onPlane(uv, OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)));
  OdGeExtents3d box;
  onPlane.boundingBox(box);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0, 0, 1)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(2, 1, 1)));

  OdGeSurfaceCurve2dTo3d empty;
  EXPECT_EQ(nullptr, empty.curve2d());
  EXPECT_EQ(nullptr, empty.surface());
  // ADD_FAILURE does not leave the test, unlike FAIL, so the assignment below is still checked if
  // no exception comes.
  try {
    empty.evalPoint(0.5);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  empty = onPlane;  // usable once assigned
  // Halfway along the line is (1, 0.5) in the plane's parameters, lifted to z = 1.
  EXPECT_TRUE(empty.evalPoint(0.5).isEqualTo(OdGePoint3d(1, 0.5, 1)));
}

TEST(OdGePublicRows, CachingCurveNamesItsSourceAndNurbSurfaceItsDefinition)
{
  const OdGeCircArc3d half(OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, kPi);
  const OdGeCachingCurve3d cache(half, 0.01);
  // The address itself is compared: the caching curve gives back the caller's object and not a
  // copy. The pointer is therefore valid only while half exists.
  EXPECT_EQ(&half, static_cast<const void*>(cache.originalCurve()));
  const OdGeCachingCurve3d copy(cache);
  // A copy points to the same source curve, not to the caching curve it was copied from.
  EXPECT_EQ(&half, static_cast<const void*>(copy.originalCurve()));

  OdGePoint3dArray cp;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 1)})
    cp.append(p);
  // Degree 1 with 2 control points needs 2 + 1 + 1 = 4 knots, the same in both directions.
  const double k[] = {0, 0, 1, 1};
  // The empty weight array makes the surface non-rational, and getDefinition must hand back an
  // empty array too, not a list of ones.
  const OdGeNurbSurface s(1, 1, 0, 0, 2, 2, cp, OdGeDoubleArray(), OdGeKnotVector(4, k), OdGeKnotVector(4, k));
  // Degrees and counts start at values other than those expected, so an output that is not written
  // shows up.
  int du = 0, dv = 0, pu = -1, pv = -1, nu = 0, nv = 0;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  OdGeKnotVector ku, kv;
  s.getDefinition(du, dv, pu, pv, nu, nv, points, weights, ku, kv);
  EXPECT_EQ(1, du);
  EXPECT_EQ(1, dv);
  // Compared with the surface's own accessors and not with the zeros passed in, so the check is
  // that the two ways of asking agree.
  EXPECT_EQ(s.propertiesInU(), pu);
  EXPECT_EQ(s.propertiesInV(), pv);
  EXPECT_EQ(2, nu);
  EXPECT_EQ(2, nv);
  ASSERT_EQ(4u, points.length());
  EXPECT_TRUE(points[3].isEqualTo(OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(weights.isEmpty());
  EXPECT_EQ(4, ku.length());
  EXPECT_EQ(4, kv.length());
}

TEST(OdGePublicRows, CurveSampleFormsWithParametersAndRanges)
{
  const OdGeCircArc3d quarter(OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, kPi / 2);
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  // Three samples include both ends, which leaves the middle one at pi / 4.
  quarter.getSamplePoints(3, points, &params);
  ASSERT_EQ(3u, points.length());
  ASSERT_EQ(3u, params.length());
  for (unsigned i = 0; i < 3; ++i) EXPECT_TRUE(quarter.evalPoint(params[i]).isEqualTo(points[i]));
  EXPECT_DOUBLE_EQ(kPi / 4, params[1]);

  // Appending keeps what is there; a null range stands for the curve's interval.
  quarter.appendSamplePoints(2, points, &params);
  // 3 + 2 = 5: the two new samples are the ends of the arc, so the last parameter is pi / 2 again.
  // Points and parameters have to grow together to stay matched by index.
  EXPECT_EQ(5u, points.length());
  EXPECT_DOUBLE_EQ(kPi / 2, params[4]);
  const OdGeInterval firstHalf(0.0, kPi / 4);
  OdGePoint3dArray ranged;
  // Sampling stops exactly at the end of the given range and not at the end of the arc.
  quarter.appendSamplePoints(&firstHalf, 0.01, ranged);
  ASSERT_GE(ranged.length(), 2u);
  EXPECT_TRUE(ranged.last().isEqualTo(quarter.evalPoint(kPi / 4)));
  OdGePoint3dArray whole, again;
  quarter.appendSamplePoints(nullptr, 0.01, whole);
  quarter.getSamplePoints(0.0, kPi / 2, 0.01, again, nullptr, true);
  EXPECT_EQ(whole.length(), again.length());
  EXPECT_TRUE(whole.last().isEqualTo(OdGePoint3d(0, 1, 0)));
}

TEST(OdGePublicRows, TangentConstructionsNotProvided)
{
  const OdGeCircArc3d circle;
  OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // Distinct start values that no call here is expected to change; p1 is checked at the very end,
  // after being passed to all of them.
  double p1 = 7, p2 = 8, p3 = 9;
  bool ok = true;
  EXPECT_EQ(geNotImplementedText("OdGeLineSeg3dImpl::set", "kLineSeg3d"),
            geNotImplementedTail([&] { seg.set(circle, OdGePoint3d(5, 0, 0), p1, ok); }));
  EXPECT_EQ(geNotImplementedText("OdGeLineSeg3dImpl::set", "kLineSeg3d"),
            geNotImplementedTail([&] { seg.set(circle, circle, p1, p2, ok); }));
  // The refused calls must leave the segment as it was constructed.
  EXPECT_TRUE(seg.endPoint().isEqualTo(OdGePoint3d(1, 0, 0)));

  const OdGeCircArc2d circle2(OdGePoint2d(), 1.0);
  OdGeLineSeg2d seg2(OdGePoint2d(0, 0), OdGePoint2d(1, 0));
  EXPECT_EQ(geNotImplementedText("OdGeLineSeg2dImpl::set", "kLineSeg2d"),
            geNotImplementedTail([&] { seg2.set(circle2, OdGePoint2d(5, 0), p1, ok); }));
  EXPECT_EQ(geNotImplementedText("OdGeLineSeg2dImpl::set", "kLineSeg2d"),
            geNotImplementedTail([&] { seg2.set(circle2, circle2, p1, p2, ok); }));

  OdGeCircArc3d arc;
  // This form does not report: it returns with ok set to false. arc and circle are both default
  // constructed, so their equality afterwards shows that arc was not altered.
  arc.set(circle, circle, circle, p1, p2, p3, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(arc == circle);
  EXPECT_EQ(7.0, p1);
}

TEST(OdGePublicRows, DegenerateEntityFormsAreNotProvided)
{
  OdGeCircArc3d circle;
  // Starts non-null on purpose, as otherwise the null check below would pass without the call
  // doing anything.
  OdGeEntity3d* e3 = &circle;
  EXPECT_EQ(geNotImplementedText("OdGeCurve3dImpl::isDegenerate", "kCircArc3d"),
            geNotImplementedTail([&] { circle.isDegenerate(e3); }));
  EXPECT_EQ(nullptr, e3);  // cleared before the report
  const OdGeCircArc2d circle2(OdGePoint2d(), 1.0);
  OdGeEntity2d* e2 = nullptr;
  EXPECT_EQ(geNotImplementedText("OdGeCurve2dImpl::isDegenerate", "kCircArc2d"),
            geNotImplementedTail([&] { circle2.isDegenerate(e2); }));
}

TEST(OdGePublicRows, PlaneIntersectionWithAnEntityIsNotProvided)
{
  const OdGePlane plane;
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, -1), OdGePoint3d(0, 0, 1));
  OdGeEntity3d* result = nullptr;
  EXPECT_EQ(geNotImplementedText("OdGePlaneImpl::intersectWith", "kPlane"),
            geNotImplementedTail([&] { plane.intersectWith(seg, result); }));
  // The output stays null, so the caller has no entity to delete after the report.
  EXPECT_EQ(nullptr, result);
}

TEST(OdGePublicRows, LinearOverlapIn2dIsNotProvided)
{
  // The two segments share the stretch from x = 1 to 2, so the report does not come from a lack of
  // overlap.
  const OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(2, 0)), b(OdGePoint2d(1, 0), OdGePoint2d(3, 0));
  OdGeLinearEnt2d* result = nullptr;
  EXPECT_EQ(geNotImplementedText("OdGeLinearEnt2dImpl::overlap", "kLineSeg2d"),
            geNotImplementedTail([&] { a.overlap(b, result); }));
  EXPECT_EQ(nullptr, result);
}
