// Speed of matrix products, point transforms and NURBS curve evaluation.
#include "geometry/OdGeBoundBlock2d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePolyline3d.h"
#include <benchmark/benchmark.h>

// The rotation and the scaling have different base points, so the product carries a turn, a scale
// and a shift at once. The scale of 1.5 is not zero, which keeps the matrix invertible for the
// benchmarks that need its inverse.
static OdGeMatrix3d sampleMatrix()
{
  return OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, -2, 3), OdGePoint3d(4, 5, 6)) *
         OdGeMatrix3d::scaling(1.5, OdGePoint3d(1, 1, 1));
}

static void BM_MatrixProduct(benchmark::State& state)
{
  // Since b undoes a, the product is the identity up to rounding and its entries stay small on
  // every pass.
  const OdGeMatrix3d a = sampleMatrix(), b = a.inverse();
  OdGeMatrix3d r;
  for (auto _ : state) {
    r.setToProduct(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_MatrixProduct);

static void BM_MatrixInverse(benchmark::State& state)
{
  const OdGeMatrix3d a = sampleMatrix();
  for (auto _ : state) benchmark::DoNotOptimize(a.inverse());
}
BENCHMARK(BM_MatrixInverse);

static void BM_PointTransform(benchmark::State& state)
{
  const OdGeMatrix3d m = sampleMatrix();
  OdGePoint3d p(1, 2, 3);
  for (auto _ : state) {
    p.transformBy(m);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PointTransform);

static void BM_NurbsCubicEval(benchmark::State& state)
{
  // Eight control points of degree 3 need 8 + 3 + 1 = 12 knots. The fourfold end knots clamp the
  // curve to its end points and leave five spans over 0 to 5.
  const double k[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5};
  OdGePoint3dArray cp;
  for (int i = 0; i < 8; ++i) cp.append(OdGePoint3d(i, (i % 2) * 3.0, i * 0.5));
  const OdGeNurbCurve3d curve(3, OdGeKnotVector(12, k, 1e-9), cp);
  double t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.evalPoint(t));
    t += 0.001;
    // Wrapping keeps t in the knot range; one sweep is about 5 / 0.001 = 5000 evaluations over all
    // five spans.
    if (t > 5) t = 0;
  }
}
BENCHMARK(BM_NurbsCubicEval);

static void BM_NurbsRationalEllipseEval(benchmark::State& state)
{
  // An ellipse is exact as a NURBS only with weights, so this measures rational evaluation, unlike
  // the cubic above.
  const OdGeNurbCurve3d curve(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 2));
  double t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.evalPoint(t));
    t += 0.0007;
    if (t > 1) t = 0;
  }
}
BENCHMARK(BM_NurbsRationalEllipseEval);

// The arc-length walk over the segments of a 100-vertex polyline.
static void BM_Polyline3dPointAtParam(benchmark::State& state)
{
  OdGePoint3dArray points;
  for (int i = 0; i < 100; ++i) points.append(OdGePoint3d(i, (i % 2) * 1.0, 0));
  const OdGePolyline3d poly(points);
  OdGeInterval range;
  poly.getInterval(range);
  double t = 0;
  int segment = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(poly.pointAtParam(t, segment));
    t += 0.37;
    // The bound comes from the curve itself: 99 segments of length sqrt(2), about 140 in arc
    // length.
    if (t > range.upperBound()) t = 0;
  }
}
BENCHMARK(BM_Polyline3dPointAtParam);

static void BM_BoundBlock2dParallelogramContains(benchmark::State& state)
{
  // The sides are not perpendicular (3 * -1 + 1 * 2 = -1), so the block is a skewed parallelogram
  // and not a box.
  const OdGeBoundBlock2d block(OdGePoint2d(1, 1), OdGeVector2d(3, 1), OdGeVector2d(-1, 2));
  OdGePoint2d p(0, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(block.contains(p));
    p.x += 0.01;
    if (p.x > 4) p.x = -1;
  }
}
BENCHMARK(BM_BoundBlock2dParallelogramContains);

BENCHMARK_MAIN();
