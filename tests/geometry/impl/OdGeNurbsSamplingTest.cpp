// NURBS curves sampled within a chord deviation by halving, and the bound block built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "tests/geometry/GeTestTolerance.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeNurbsSamplingTestFile {

namespace {

const double kNear = 0.3102637180713, kFar = 0.6897362819287;

OdGeKnotVector clampedKnots(int degree, int count)
{
  OdGeDoubleArray k;
  for (int i = 0; i <= degree; ++i) k.append(0.0);
  for (int i = 1; i < count - degree; ++i) k.append(double(i));
  for (int i = 0; i <= degree; ++i) k.append(double(count - degree));
  return OdGeKnotVector(k, 1e-9);
}

// A wavy cubic whose control points span 100 units in x.
OdGeNurbCurve3d wave3d()
{
  OdGePoint3dArray cp;
  const double y[] = {0, 30, -20, 40, -10, 25, 0};
  for (int i = 0; i < 7; ++i) cp.append(OdGePoint3d(100.0 * i / 6, y[i], 5.0 * (i % 2)));
  return OdGeNurbCurve3d(3, clampedKnots(3, 7), cp, false);
}

OdGeNurbCurve2d wave2d()
{
  OdGePoint2dArray cp;
  const double y[] = {0, 300, -200, 400, -100, 250, 0};
  for (int i = 0; i < 7; ++i) cp.append(OdGePoint2d(1000.0 * i / 6, y[i]));
  return OdGeNurbCurve2d(3, clampedKnots(3, 7), cp, false);
}

// The points of every pair of neighbouring samples at the halving's three fractions lie within
// `deviation` of their chord, the samples run in parameter order from `from` to `to` and each is
// the curve's point at its parameter.
template <class Curve, class PointArray>
void expectFlatPieces(const Curve& curve, double from, double to, double tolerance, double deviation)
{
  PointArray points;
  OdGeDoubleArray params;
  curve.appendSamplePoints(from, to, tolerance, points, &params);
  ASSERT_EQ(points.length(), params.length());
  ASSERT_GE(points.length(), 2u);
  EXPECT_EQ(from, params.first());
  EXPECT_EQ(to, params.last());
  for (unsigned i = 0; i < points.length(); ++i) {
    EXPECT_TRUE(points[i].isEqualTo(curve.evalPoint(params[i]), kTight)) << i;
    if (i == 0) continue;
    const double a = params[i - 1], b = params[i];
    ASSERT_LT(a, b) << i;
    const auto pa = points[i - 1], pb = points[i];
    for (double f : {0.5, kNear, kFar}) {
      const auto chord = pa + (pb - pa) * (1 - f);
      EXPECT_LE(curve.evalPoint(f * a + (1 - f) * b).distanceTo(chord), deviation) << i << " " << f;
    }
  }
}
}  // namespace

TEST(OdGeNurbsSampling, StraightCubicGivesItsEnds)
{
  OdGePoint3dArray cp3;
  OdGePoint2dArray cp2;
  for (int i = 0; i < 4; ++i) {
    cp3.append(OdGePoint3d(i, 2.0 * i, -i));
    cp2.append(OdGePoint2d(3.0 * i, i));
  }
  const OdGeNurbCurve3d line3(3, clampedKnots(3, 4), cp3, false);
  const OdGeNurbCurve2d line2(3, clampedKnots(3, 4), cp2, false);
  for (double tol : {0.0, 1e-6, -1e-6}) {
    OdGePoint3dArray points3;
    line3.appendSamplePoints(line3.startParam(), line3.endParam(), tol, points3);
    ASSERT_EQ(2u, points3.length()) << tol;
    EXPECT_TRUE(points3[1].isEqualTo(OdGePoint3d(3, 6, -3), kTight));
    OdGePoint2dArray points2;
    line2.appendSamplePoints(line2.startParam(), line2.endParam(), tol, points2);
    EXPECT_EQ(2u, points2.length()) << tol;
  }
}

TEST(OdGeNurbsSampling, DeviationRuleOf3dCurves)
{
  // Control points spanning 100: tolerance 0 works with 0.1, a negative tolerance with its size,
  // a positive one with itself above 1e-8 of the span; each piece is then flat within it.
  const OdGeNurbCurve3d curve = wave3d();
  struct Case
  {
    double tolerance, deviation;
  };
  const Case cases[] = {{0.0, 0.1}, {0.0999, 0.0999}, {-0.0999, 0.0999}, {0.01, 0.01}, {-1e-3, 1e-3}, {1e-9, 1e-6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    expectFlatPieces<OdGeNurbCurve3d, OdGePoint3dArray>(curve, 0.0, 4.0, c.tolerance, c.deviation * (1 + 1e-12));
  }
  // The sign of the tolerance does not matter: the same samples either way.
  OdGePoint3dArray plus, minus;
  curve.appendSamplePoints(0.0, 4.0, 0.0999, plus);
  curve.appendSamplePoints(0.0, 4.0, -0.0999, minus);
  ASSERT_EQ(plus.length(), minus.length());
  for (unsigned i = 0; i < plus.length(); ++i) EXPECT_TRUE(plus[i].isEqualTo(minus[i], kTight)) << i;
  // A coarser deviation never needs more samples, and halving stops where the curve is flat: far
  // fewer samples than an even spacing at the finest step would give.
  OdGePoint3dArray coarse, fine;
  curve.appendSamplePoints(0.0, 4.0, 1.0, coarse);
  curve.appendSamplePoints(0.0, 4.0, 1e-3, fine);
  EXPECT_LT(coarse.length(), fine.length());
  EXPECT_LT(fine.length(), 1000u);
}

TEST(OdGeNurbsSampling, DeviationRuleOf2dCurves)
{
  // Control points spanning 1000: tolerance 0 and tolerance 8 both work with 2; 1e-20 and a
  // negative tolerance both with 1e-5.
  const OdGeNurbCurve2d curve = wave2d();
  struct Case
  {
    double first, second, deviation;
  };
  const Case cases[] = {{0.0, 8.0, 2.0}, {1e-20, -5.0, 1e-5}, {0.4, 0.4, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    OdGePoint2dArray a, b;
    curve.appendSamplePoints(0.0, 4.0, c.first, a);
    curve.appendSamplePoints(0.0, 4.0, c.second, b);
    ASSERT_EQ(a.length(), b.length());
    for (unsigned i = 0; i < a.length(); ++i) EXPECT_TRUE(a[i].isEqualTo(b[i], kTight)) << i;
    expectFlatPieces<OdGeNurbCurve2d, OdGePoint2dArray>(curve, 0.0, 4.0, c.second, c.deviation * (1 + 1e-12));
  }
}

TEST(OdGeNurbsSampling, ClosedCurveSampledRoundItsEnd)
{
  // A closed cubic sampled from 3 to 1 runs on past its end at 4 and round to 1.
  OdGePoint3dArray cp;
  const OdGePoint3d corners[] = {{0, 0, 0}, {10, -5, 0}, {20, 5, 0}, {15, 20, 0}, {-5, 15, 0}, {-10, 5, 0}, {0, 0, 0}};
  for (const OdGePoint3d& c : corners) cp.append(c);
  const OdGeNurbCurve3d ring(3, clampedKnots(3, 7), cp, false);
  OdGePoint3dArray points;
  OdGeDoubleArray params;
  ring.appendSamplePoints(3.0, 1.0, 0.01, points, &params);
  ASSERT_GE(points.length(), 3u);
  EXPECT_EQ(3.0, params.first());
  EXPECT_EQ(5.0, params.last());
  EXPECT_TRUE(points.last().isEqualTo(ring.evalPoint(1.0), kTight));
  for (unsigned i = 0; i < points.length(); ++i) {
    const double t = params[i] > 4.0 ? params[i] - 4.0 : params[i];
    EXPECT_TRUE(points[i].isEqualTo(ring.evalPoint(t), kTight)) << i;
  }
  // An open curve does not wrap: a backward range is sampled as it is given.
  OdGePoint3dArray open;
  wave3d().appendSamplePoints(3.0, 1.0, 0.01, open, &params);
  EXPECT_GE(open.length(), 2u);
}

TEST(OdGeNurbsSampling, BoundBlockHoldsTheWholeCurve)
{
  // Curves whose extremes lie between control points (rational and not): every one of 10,000
  // points of the curve lies in the box, and the box is the points' own box within a millionth
  // of the control span (its faces touch the curve).
  const OdGeNurbCurve3d wave = wave3d();
  OdGePoint3dArray arcPoints;
  arcPoints.append(OdGePoint3d(0, 0, 0));
  arcPoints.append(OdGePoint3d(1, 1, 0));
  arcPoints.append(OdGePoint3d(2, 0, 0));
  OdGeDoubleArray weights;
  weights.append(1);
  weights.append(std::sqrt(0.5));
  weights.append(1);
  const OdGeNurbCurve3d arc(2, clampedKnots(2, 3), arcPoints, weights, false);
  OdGePoint3dArray bump;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 3, 1), OdGePoint3d(2, 3, -1), OdGePoint3d(3, 0, 0)})
    bump.append(p);
  const OdGeNurbCurve3d cubic(3, clampedKnots(3, 4), bump, false);
  for (const OdGeNurbCurve3d* curve : {&wave, &arc, &cubic}) {
    const OdGeBoundBlock3d box = curve->orthoBoundBlock();
    double span = 0.0;
    for (unsigned k = 0; k < 3; ++k) {
      double lo = 1e300, hi = -1e300;
      for (int i = 0; i < curve->numControlPoints(); ++i) {
        lo = std::min(lo, curve->controlPointAt(i)[k]);
        hi = std::max(hi, curve->controlPointAt(i)[k]);
      }
      span = std::max(span, hi - lo);
    }
    OdGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
    const double t0 = curve->startParam(), t1 = curve->endParam();
    for (int i = 0; i <= 10000; ++i) {
      const OdGePoint3d p = curve->evalPoint(t0 + (t1 - t0) * i / 10000);
      ASSERT_TRUE(box.contains(p, kTight)) << i;
      for (unsigned k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], p[k]);
        high[k] = std::max(high[k], p[k]);
      }
    }
    for (unsigned k = 0; k < 3; ++k) {
      EXPECT_GE(low[k] - box.minPoint()[k], -1e-12) << k;
      EXPECT_LE(low[k] - box.minPoint()[k], span * 1e-6) << k;
      EXPECT_LE(box.maxPoint()[k] - high[k], span * 1e-6) << k;
    }
  }
}

// The largest distance of the curve from the polyline of its samples: between each pair of
// neighbouring samples, 200 points of the curve measured against their chord (the sampler's
// own rule looks at no more than three of them).
template <class Curve, class PointArray, class Point>
double largestDistanceFromTheCurve(const Curve& curve, double from, double to, double deviation, unsigned& count)
{
  PointArray points;
  OdGeDoubleArray params;
  curve.appendSamplePoints(from, to, deviation, points, &params);
  count = points.length();
  double worst = 0.0;
  for (unsigned i = 1; i < points.length(); ++i) {
    const Point a = points[i - 1], b = points[i];
    const auto ab = b - a;
    const double length2 = ab.dotProduct(ab);
    for (int k = 1; k < 200; ++k) {
      const Point p = curve.evalPoint(params[i - 1] + (params[i] - params[i - 1]) * k / 200);
      double u = length2 > 0 ? (p - a).dotProduct(ab) / length2 : 0.0;
      u = std::min(1.0, std::max(0.0, u));
      worst = std::max(worst, p.distanceTo(a + ab * u));
    }
  }
  return worst;
}

// Cubics with inflections: an S of one span, the same S doubled back, the wave of six spans.
struct Shape
{
  const char* name;
  std::vector<OdGePoint3d> control;
};
std::vector<Shape> curvesWithInflections()
{
  std::vector<Shape> shapes = {{"S of one span", {{0, 0, 0}, {1, 1, 0.5}, {2, -1, -0.5}, {3, 0, 0}}},
                               {"double S", {{0, 0, 0}, {1, 2, 0}, {2, -2, 1}, {3, 2, 0}, {4, -2, -1}, {5, 0, 0}}}};
  Shape wave{"wave", {}};
  const double y[] = {0, 30, -20, 40, -10, 25, 0};
  for (int i = 0; i < 7; ++i) wave.control.push_back(OdGePoint3d(100.0 * i / 6, y[i], 5.0 * (i % 2)));
  shapes.push_back(wave);
  return shapes;
}

// Every point of the curve lies within each deviation asked of the polyline of its samples,
// judged by the distance from the curve itself; a finer deviation never gives fewer samples.
template <class Curve, class PointArray, class Point>
void expectWithinTheDeviations(const Curve& curve, const char* name)
{
  unsigned previous = 0;
  for (double deviation : {0.1, 0.01, 0.001}) {
    SCOPED_TRACE(::testing::Message() << name << " at " << deviation);
    unsigned count = 0;
    const double worst =
        largestDistanceFromTheCurve<Curve, PointArray, Point>(curve, curve.startParam(), curve.endParam(), deviation, count);
    EXPECT_LE(worst, deviation);
    EXPECT_GE(count, previous);
    previous = count;
  }
}

// 3D curves with inflections (checking the midpoint alone gave 2 samples of the S at 0.01,
// 0.29 off the curve).
TEST(OdGeNurbsSampling, Sampled3dCurvesLieWithinTheDeviationOfTheirPolyline)
{
  for (const Shape& shape : curvesWithInflections()) {
    OdGePoint3dArray cp;
    for (const OdGePoint3d& p : shape.control) cp.append(p);
    const OdGeNurbCurve3d curve(3, clampedKnots(3, int(cp.length())), cp, false);
    expectWithinTheDeviations<OdGeNurbCurve3d, OdGePoint3dArray, OdGePoint3d>(curve, shape.name);
  }
}

// The same rule for the 2D curves, which share the sampler: the shapes flattened into the plane.
TEST(OdGeNurbsSampling, Sampled2dCurvesLieWithinTheDeviationOfTheirPolyline)
{
  for (const Shape& shape : curvesWithInflections()) {
    OdGePoint2dArray cp;
    for (const OdGePoint3d& p : shape.control) cp.append(OdGePoint2d(p.x, p.y));
    const OdGeNurbCurve2d curve(3, clampedKnots(3, int(cp.length())), cp, false);
    expectWithinTheDeviations<OdGeNurbCurve2d, OdGePoint2dArray, OdGePoint2d>(curve, shape.name);
  }
}

}  // namespace odGeNurbsSamplingTestFile
}  // namespace
