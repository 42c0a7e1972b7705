// The curve base's area, arc-length parameter, curve-to-curve rows and binding of points on
// curves, and the rows no 3D curve provides.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePointOnCurve3d.h"
#include "geometry/OdGeSphere.h"
#include "runtime/OdError.h"
#include "tests/support/TestMath.h"

namespace {

// The method text of the not-implemented report of a call, or "" when nothing was reported.
template <class F>
std::string reportOf(F call)
{
  // Being a template, this helper accepts capturing lambdas, so the tests can look at their own
  // objects after the call has failed.
  try {
    call();
  } catch (const OdError& e) {
    // An OdError with another code fails the test here instead of passing as a report.
    EXPECT_EQ(eNotImplementedYet, e.code());
    const OdString description = e.description();
    std::string text;
    // Each character is narrowed to char, which keeps the ASCII method names searchable.
    for (const OdChar* c = description.c_str(); *c; ++c) text += char(*c);
    return text;
  }
  return std::string();
}
}  // namespace

TEST(OdGeCurve3dRows, AreaBetweenCurveAndChord)
{
  const OdGeCircArc3d half(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2, 0, kPi);
  double value = 0;
  ASSERT_TRUE(half.area(0, kPi, value, OdGeTolerance{1e-6, 1e-6}));
  EXPECT_NEAR(2 * kPi, value, 1e-4);  // half a disc of radius 2
  // The quarter disc has area pi and the triangle between its radii has 2 * 2 / 2 = 2, which
  // leaves pi - 2 between arc and chord.
  ASSERT_TRUE(half.area(0, kPi / 2, value, OdGeTolerance{1e-6, 1e-6}));
  EXPECT_NEAR(kPi - 2, value, 1e-4);  // quarter disc less the triangle
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  // The -1 makes sure that the 0 below was written by the call and not left over.
  value = -1;
  EXPECT_TRUE(seg.area(0, 1, value));  // two sample points lie in a plane and enclose nothing
  EXPECT_EQ(0.0, value);
}

TEST(OdGeCurve3dRows, ParamAtLengthAndEllipseLengths)
{
  // With no angles given this is the whole ellipse, so the polygon below goes once around, from 0
  // to 2 pi.
  const OdGeEllipArc3d ellipse(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1), 3, 1);
  double polygon = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i)
    polygon += ellipse.evalPoint(2 * kPi * i / n).distanceTo(ellipse.evalPoint(2 * kPi * (i + 1) / n));
  EXPECT_NEAR(polygon, ellipse.length(), 1e-8);
  // The four quadrants are congruent, so a quarter of the length ends exactly on the minor axis,
  // although parameter and arc length are not proportional in between.
  const double quarter = ellipse.paramAtLength(0.0, ellipse.length() / 4);
  EXPECT_NEAR(kPi / 2, quarter, 1e-9);  // by symmetry
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  EXPECT_NEAR(0.6, seg.paramAtLength(0.0, 3.0), 1e-12);
  // Passing false walks backwards: 4 of 5 units is 0.8 of the range, and 1 - 0.8 = 0.2.
  EXPECT_NEAR(0.2, seg.paramAtLength(1.0, 4.0, false), 1e-12);
}

TEST(OdGeCurve3dRows, PointsOnCurvesAreBoundEvenWhenTheCurveFails)
{
  const OdGeCircArc3d arc;
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdGePointOnCurve3d onArc, onSeg;
  // The query itself fails, but the output point has to be bound to its curve before that happens.
  // Computing first and binding afterwards would break the check below.
  EXPECT_NE("", reportOf([&] { arc.getClosestPointTo(OdGePoint3d(5, 0, 0), onArc); }));
  // The addresses are compared, so the point must refer to the caller's own curve and not to a
  // copy.
  EXPECT_EQ(&arc, onArc.curve());
  // With two curves each output belongs to its own side: the first to the curve called on, the
  // second to the argument.
  EXPECT_NE("", reportOf([&] { arc.getClosestPointTo(seg, onArc, onSeg); }));
  EXPECT_EQ(&seg, onSeg.curve());
  OdGePointOnCurve3d local;
  EXPECT_NE("", reportOf([&] { seg.getLocalClosestPoints(OdGePoint3d(), local); }));
  EXPECT_EQ(&seg, local.curve());
}

TEST(OdGeCurve3dRows, RowsWithoutABaseMethodNameThemselves)
{
  const OdGeCircArc3d arc;
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdGePoint3d other;
  OdGePointOnCurve3d a, b;
  OdArray<OdGeCurve3d*> curves;
  OdArray<int> flags;
  struct Row
  {
    const char* method;
    std::string report;
  };
  // Each call runs while the table is built, so a wrong error code shows up before the loop
  // starts. The expected name is that of the base method reporting the error, which can differ
  // from the one called: closestPointTo reports getClosestPointTo.
  const Row rows[] = {
      {"OdGeCurve3dImpl::distanceTo", reportOf([&] { arc.distanceTo(seg); })},
      {"OdGeCurve3dImpl::getClosestPointTo", reportOf([&] { arc.closestPointTo(seg, other); })},
      {"OdGeCurve3dImpl::projClosestPointTo", reportOf([&] { arc.projClosestPointTo(OdGePoint3d(), OdGeVector3d::kZAxis); })},
      {"OdGeCurve3dImpl::getProjClosestPointTo",
       reportOf([&] { arc.getProjClosestPointTo(seg, OdGeVector3d::kZAxis, a, b); })},
      {"OdGeCurve3dImpl::getTrimmedOffset", reportOf([&] { arc.getTrimmedOffset(1.0, OdGeVector3d::kZAxis, curves); })},
      {"OdGeCurve3dImpl::explode", reportOf([&] { arc.explode(curves, flags); })},
      {"OdGeCurve3dImpl::getLocalClosestPoints", reportOf([&] { arc.getLocalClosestPoints(seg, a, b); })},
  };
  // The name only has to occur somewhere in the description, so the wording around it is free to
  // change.
  for (const Row& r : rows) EXPECT_NE(std::string::npos, r.report.find(r.method)) << r.method << ": " << r.report;
  // The failing calls must leave the output array empty; otherwise the curves in it would need
  // deleting.
  EXPECT_TRUE(curves.isEmpty());
}

TEST(OdGeCurve3dRows, SurfaceClosestPointBindsItsPointOnSurface)
{
  // The same rule as for curves: the point is bound to the surface first and the error follows.
  // The report names the surface base, not the sphere.
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 1, 1));
  OdGePointOnSurface onSphere;
  EXPECT_NE(std::string::npos,
            reportOf([&] { sphere.getClosestPointTo(OdGePoint3d(9, 9, 9), onSphere); }).find("OdGeSurfaceImpl::getClosestPointTo"));
  EXPECT_EQ(&sphere, onSphere.surface());
}
