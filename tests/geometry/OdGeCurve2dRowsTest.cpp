// The 2D curve base: lengths, arc-length parameters, sampling, area, linearity, points on the
// curve and the rows no 2D curve provides.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "runtime/OdError.h"
#include "tests/support/TestMath.h"
#include "tests/geometry/GeTestTolerance.h"

namespace {

// Runs the call and returns the code of the OdError it throws, or 0 when it returns normally;
// exceptions of other types pass through. The parameter is a plain function pointer, so the
// lambdas given to it cannot capture and have to build their objects themselves.
int codeOf(void (*call)())
{
  try {
    call();
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}
}  // namespace

TEST(OdGeCurve2dRows, LengthsAndArcLengthParameters)
{
  const OdGeCircArc2d arc(OdGePoint2d(1, 1), 2.0, 0.0, kPi);
  EXPECT_NEAR(2 * kPi, arc.length(), 1e-12);
  // A length of pi on radius 2 turns the arc by pi / 2.
  EXPECT_NEAR(kPi / 2, arc.paramAtLength(0.0, kPi), 1e-9);
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(3, 4));
  EXPECT_NEAR(5.0, seg.length(), 1e-12);
  // A segment's parameter runs from 0 to 1 whatever its length, so 3 of 5 units is 0.6.
  EXPECT_NEAR(0.6, seg.paramAtLength(0.0, 3.0), 1e-9);
  EXPECT_EQ(1.0, seg.paramAtLength(0.0, 50.0));  // longer than the curve: its end
  const OdGeNurbCurve2d fitted(OdGePoint2dArray().append(OdGePoint2d(0, 0)).append(OdGePoint2d(3, 4)));
  EXPECT_NEAR(5.0, fitted.length(), 1e-12);
  // Ellipse lengths are integrated: a circle's closed form, and a fine polygon of a 3 x 1 arc.
  const OdGeEllipArc2d round(OdGePoint2d(), OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 1.5, 1.5);
  EXPECT_NEAR(3 * kPi, round.length(), 1e-12);
  const OdGeEllipArc2d flat(OdGePoint2d(2, 2), OdGeVector2d(1, 1), OdGeVector2d(-1, 1), 3, 1, 0.2, 4.0);
  double polygon = 0;
  // Chords cut inside the arc, so the sum always falls a little short; this many of them keep the
  // gap well below the 1e-8 allowed.
  const int n = 200000;
  for (int i = 0; i < n; ++i)
    polygon += flat.evalPoint(0.2 + 3.8 * i / n).distanceTo(flat.evalPoint(0.2 + 3.8 * (i + 1) / n));
  EXPECT_NEAR(polygon, flat.length(), 1e-8);
  EXPECT_NEAR(flat.length(0.2, 1.0) + flat.length(1.0, 4.0), flat.length(), 1e-12);
  // An unbounded line has no finite length, and asking for one is reported as an error instead of
  // returning a value.
  EXPECT_EQ(int(eNotImplementedYet), codeOf([] { OdGeLine2d(OdGePoint2d(), OdGeVector2d(1, 0)).length(); }));
}

TEST(OdGeCurve2dRows, SamplingAreaAndLinearity)
{
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(4, 0));
  OdGePoint2dArray points;
  // The count includes both ends: five points at parameter steps of 0.25 put the second at x = 1.
  seg.getSamplePoints(5, points);
  ASSERT_EQ(5u, points.length());
  EXPECT_TRUE(points[1].isEqualTo(OdGePoint2d(1, 0), kTight));
  // Appending keeps the five points already there. A straight segment needs just its two ends,
  // even with a tolerance of 0, which makes seven.
  seg.appendSamplePoints(0.0, 1.0, 0.0, points);
  EXPECT_EQ(7u, points.length());
  OdGeDoubleArray params;
  const OdGeCircArc2d half(OdGePoint2d(), 2.0, 0.0, kPi);
  // The array still holds the seven segment points. The radius check below can hold for every
  // entry only if this call replaces them.
  half.getSamplePoints(0.0, kPi, 1e-4, points, &params);
  ASSERT_EQ(points.length(), params.length());
  for (OdUInt32 i = 0; i < points.length(); ++i) EXPECT_NEAR(2.0, points[i].asVector().length(), 1e-12);
  // Chords stray at most the tolerance: r (1 - cos(step / 2)).
  const double step = params[1] - params[0];
  // With r = 2 and a tolerance of 1e-4, the step can be at most about 0.02 radians.
  EXPECT_LE(2.0 * (1 - std::cos(step / 2)), 1e-4 + 1e-15);

  double value = 0;
  ASSERT_TRUE(half.area(0.0, kPi, value, OdGeTolerance{1e-7, 1e-7}));
  EXPECT_NEAR(2 * kPi, value, 1e-5);
  // A straight 2D segment encloses nothing and answers false, unlike the 3D segment, which reports
  // success with an area of 0.
  EXPECT_FALSE(seg.area(0.0, 1.0, value));

  OdGeLine2d line;
  // The fit points are unevenly spaced but all on y = x, so the curve is linear. The line returned
  // is unbounded and also holds (-2, -2), outside the curve.
  const OdGeNurbCurve2d straight(OdGePoint2dArray().append(OdGePoint2d(0, 0)).append(OdGePoint2d(1, 1)).append(OdGePoint2d(3, 3)));
  ASSERT_TRUE(straight.isLinear(line));
  EXPECT_TRUE(line.isOn(OdGePoint2d(-2, -2)));
  EXPECT_FALSE(half.isLinear(line));
}

TEST(OdGeCurve2dRows, PointsOnTheCurveAndMissingRows)
{
  const OdGeCircArc2d half(OdGePoint2d(), 2.0, 0.0, kPi);
  double param = -1;
  // Starting param at -1 shows that the call really writes the angle of the point.
  EXPECT_TRUE(half.isOn(OdGePoint2d(0, 2), param));
  EXPECT_NEAR(kPi / 2, param, 1e-9);
  EXPECT_FALSE(half.isOn(OdGePoint2d(0, 2.5), param));
  OdGeInterval range;
  OdGePoint2d s, e;
  half.getInterval(range, s, e);
  EXPECT_TRUE(s.isEqualTo(OdGePoint2d(2, 0), kTight));
  EXPECT_TRUE(e.isEqualTo(OdGePoint2d(-2, 0), kTight));

  EXPECT_EQ(int(eNotImplementedYet), codeOf([] {
              const OdGeCircArc2d a;
              a.distanceTo(OdGeLineSeg2d(OdGePoint2d(5, 5), OdGePoint2d(6, 6)));
            }));
  EXPECT_EQ(int(eNotImplementedYet), codeOf([] {
              // The call throws before any parts are handed over, so there is nothing to delete.
              OdGeCurve2d* p1 = nullptr;
              OdGeCurve2d* p2 = nullptr;
              OdGeCircArc2d().getSplitCurves(1.0, p1, p2);
            }));
  EXPECT_EQ(int(eNotImplementedYet), codeOf([] {
              OdArray<OdGeCurve2d*> curves;
              OdGeCircArc2d().getTrimmedOffset(1.0, curves);
            }));
}
