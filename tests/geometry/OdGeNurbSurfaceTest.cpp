// Tests of NURBS surfaces and the surface closure classification.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "geometry/OdGeSurfaceClosure.h"
#include <cmath>
#include <gtest/gtest.h>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeNurbSurfaceTestFile {

// Checks NURBS surfaces on two small shapes: a twisted bilinear patch with hand-computed points
// and an exact rational cylinder. The cylinder is made by extracting the definition of a circle
// and repeating its control points at two heights, so u runs along the axis and v around it.
// Evaluation, derivatives, inversion from point to parameters, closure and iso curves are then
// compared with closed forms, finite differences or the surface's own points. Each test builds a
// fresh surface, so edits do not carry over.
static OdGeKnotVector knots(std::initializer_list<double> values)
{
  OdGeKnotVector k(1e-9);
  for (double v : values) k.append(v);
  return k;
}

// A bilinear patch over a non-planar quadrilateral.
static OdGeNurbSurface bilinear()
{
  // The v index runs fastest, so the point (i, j) is stored at i * 2 + j. A different order would
  // swap the two directions of the patch.
  OdGePoint3dArray cp;
  cp.append(OdGePoint3d(0, 0, 0));  // (0, 0)
  cp.append(OdGePoint3d(0, 2, 1));  // (0, 1)
  cp.append(OdGePoint3d(3, 0, 2));  // (1, 0)
  cp.append(OdGePoint3d(3, 2, 0));  // (1, 1)
  return OdGeNurbSurface(1, 1, 0, 0, 2, 2, cp, OdGeDoubleArray(), knots({0, 0, 1, 1}), knots({0, 0, 1, 1}));
}

// A cylinder of radius 2 and height 5: u along the axis, v around it (a rational full circle).
static OdGeNurbSurface cylinder()
{
  const OdGeNurbCurve3d circle(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 2));
  int degree;
  bool rational, periodic;
  OdGeKnotVector kv;
  OdGePoint3dArray ring;
  OdGeDoubleArray ringWeights;
  circle.getDefinitionData(degree, rational, periodic, kv, ring, ringWeights);
  OdGePoint3dArray cp;
  OdGeDoubleArray w;
  // The outer loop is u and the inner one v, matching the storage order of the surface. Each ring
  // point keeps its weight at both heights, which keeps every cross-section an exact circle.
  for (int i = 0; i < 2; ++i)
    for (OdUInt32 j = 0; j < ring.length(); ++j) {
      cp.append(ring[j] + OdGeVector3d(0, 0, 5.0 * i));
      w.append(ringWeights[j]);
    }
  return OdGeNurbSurface(1, 2, 0, 0, 2, int(ring.length()), cp, w, knots({0, 0, 1, 1}), kv);
}

TEST(OdGeNurbSurface, BilinearEvaluationAndEnvelope)
{
  const OdGeNurbSurface s = bilinear();
  // The centre is the mean of the four corners; for z that is (0 + 1 + 2 + 0) / 4 = 0.75.
  EXPECT_TRUE(s.evalPoint(OdGePoint2d(0.5, 0.5)).isEqualTo(OdGePoint3d(1.5, 1, 0.75)));
  for (double u = 0; u <= 1; u += 0.25)
    for (double v = 0; v <= 1; v += 0.25) {
      // The corner (0, 0) is the origin, so its term (1 - u) * (1 - v) adds nothing and is left
      // out.
      const OdGePoint3d expected = OdGePoint3d(0, 0, 0) + OdGeVector3d(0, 2, 1) * ((1 - u) * v) +
                                   OdGeVector3d(3, 0, 2) * (u * (1 - v)) + OdGeVector3d(3, 2, 0) * (u * v);
      EXPECT_TRUE(s.evalPoint(OdGePoint2d(u, v)).isEqualTo(expected, {1e-12, 1e-12}));
    }
  OdGeInterval iu(1e-12), iv(1e-12);
  s.getEnvelope(iu, iv);
  EXPECT_TRUE(iu == OdGeInterval(0.0, 1.0, 1e-12));
  EXPECT_TRUE(iv == OdGeInterval(0.0, 1.0, 1e-12));
  // u = 2 is outside the range, and the result is the origin, not an extrapolated point.
  EXPECT_TRUE(s.evalPoint(OdGePoint2d(2, 0.5)).isEqualTo(OdGePoint3d::kOrigin));
  // One full row of two points precedes (1, 0), hence index 2.
  EXPECT_EQ(2, s.controlPointIndex(1, 0));
}

TEST(OdGeNurbSurface, DerivativesMatchFiniteDifferences)
{
  const OdGeNurbSurface s = cylinder();
  // Order 2 needs (2 + 1) * (2 + 1) = 9 slots: d[0] is the point, d[1] and d[2] the first and
  // second v derivatives, and d[3] the first u derivative.
  OdGeVector3d d[9];
  // Orders 0 and 3 are refused, so only orders in between can succeed. The assertion on order 2
  // stops the test before unfilled slots are read.
  EXPECT_FALSE(s.evaluateDerivatives(OdGePoint2d(0.5, 0.3), 0, d));
  EXPECT_FALSE(s.evaluateDerivatives(OdGePoint2d(0.5, 0.3), 3, d));
  ASSERT_TRUE(s.evaluateDerivatives(OdGePoint2d(0.5, 0.3), 2, d));
  const double h = 1e-6;
  const OdGeVector3d su = (s.evalPoint(OdGePoint2d(0.5 + h, 0.3)) - s.evalPoint(OdGePoint2d(0.5 - h, 0.3))) / (2 * h);
  const OdGeVector3d sv = (s.evalPoint(OdGePoint2d(0.5, 0.3 + h)) - s.evalPoint(OdGePoint2d(0.5, 0.3 - h))) / (2 * h);
  EXPECT_TRUE(d[3].isEqualTo(su, {1e-6, 1e-6}));
  EXPECT_TRUE(d[1].isEqualTo(sv, {1e-6, 1e-6}));
  // Dividing by h * h = 1e-12 magnifies rounding error, which is why the tolerance below is as
  // wide as 1e-2.
  const OdGeVector3d svv = (s.evalPoint(OdGePoint2d(0.5, 0.3 + h)).asVector() - d[0] * 2 +
                            s.evalPoint(OdGePoint2d(0.5, 0.3 - h)).asVector()) / (h * h);
  EXPECT_TRUE(d[2].isEqualTo(svv, {1e-2, 1e-2}));
  // Every point lies on the cylinder; the normal is radial.
  OdGeVector3dArray ders;
  OdGeVector3d normal;
  OdGeNurbSurface reversed(s);
  const OdGePoint3d p = s.evalPoint(OdGePoint2d(0.5, 0.3), 1, ders, normal);
  EXPECT_NEAR(2.0, std::hypot(p.x, p.y), 1e-12);
  // This overload fills in the normal but leaves the derivative array empty, even though order 1
  // was requested.
  EXPECT_TRUE(ders.isEmpty());
  EXPECT_TRUE(normal.isParallelTo(OdGeVector3d(p.x, p.y, 0), {1e-9, 1e-9}));
  OdGeVector3d flipped;
  reversed.reverseNormal();
  reversed.evalPoint(OdGePoint2d(0.5, 0.3), 1, ders, flipped);
  EXPECT_TRUE(flipped.isEqualTo(-normal));
}

TEST(OdGeNurbSurface, ParamOfInvertsPoints)
{
  const OdGeNurbSurface s = cylinder();
  const OdGePoint2d cases[] = {{0.2, 0.1}, {0.9, 0.55}, {0.5, 0.8}, {0.0, 0.3}};
  for (const OdGePoint2d& uv : cases) {
    const OdGePoint3d p = s.evalPoint(uv);
    // The points are compared and not the parameters, so an equivalent parameter pair, as at the
    // seam of the closed direction, would also pass.
    const OdGePoint2d found = s.paramOf(p);
    EXPECT_TRUE(s.evalPoint(found).isEqualTo(p, {1e-9, 1e-9})) << uv.x << " " << uv.y;
  }
  // A point off the surface is reported through the result itself: x is minus infinity.
  const OdGePoint2d far = s.paramOf(OdGePoint3d(100, 100, 100));
  EXPECT_TRUE(std::isinf(far.x) && far.x < 0);
  // A copy inverts on its own cache.
  OdGeNurbSurface* copy = new OdGeNurbSurface(s);
  // Evaluated on the original and inverted on the copy, so both must describe the same geometry.
  const OdGePoint3d q = s.evalPoint(OdGePoint2d(0.4, 0.7));
  EXPECT_TRUE(copy->evalPoint(copy->paramOf(q)).isEqualTo(q, {1e-9, 1e-9}));
  delete copy;
}

TEST(OdGeNurbSurface, ClassificationAndProperties)
{
  const OdGeNurbSurface s = cylinder();
  int uf = 0, vf = 0;
  ASSERT_TRUE(odGeClassifySurface(s, uf, vf, {1e-9, 1e-9}));
  // The low two bits hold the closure class, 1 for open and 2 for closed; the mask drops the
  // remaining bits.
  EXPECT_EQ(2, vf & 3);  // closed around
  EXPECT_EQ(1, uf & 3);  // open along the axis
  EXPECT_EQ(vf, s.propertiesInV());  // set() classified the surface
  EXPECT_TRUE(s.isClosedInV());
  EXPECT_FALSE(s.isClosedInU());
  double period = 0;
  // Five control points of degree 2 need 5 + 2 + 1 = 8 knots in each direction. The point array
  // can stay empty because nothing here evaluates the surface.
  const OdGeNurbSurface p(2, 2, 0, 0, 5, 5, OdGePoint3dArray(), OdGeDoubleArray(), knots({0, 0, 0, 1, 2, 3, 3, 3}),
                          knots({0, 0, 0, 1, 2, 3, 3, 3}));
  p.isPeriodicInU(period);
  EXPECT_EQ(1.0, period);
  EXPECT_TRUE(s.isEqualTo(cylinder()));
}

TEST(OdGeNurbSurface, MissingOperationsNameTheKind)
{
  OdGeNurbSurface s = bilinear();
  EXPECT_THROW(s.transformBy(OdGeMatrix3d::kIdentity), OdError_GeNotImplemted);
  OdGeVector3dArray ders;
  // Asking for derivatives without a normal throws, unlike the overload that also returns the
  // normal.
  EXPECT_THROW(s.evalPoint(OdGePoint2d(0.5, 0.5), 1, ders), OdError_GeNotImplemted);
}

TEST(OdGeNurbSurface, IsoCurvesLieOnTheSurface)
{
  const OdGeNurbSurface s = cylinder();
  OdGeNurbCurve3d atV, atU;
  // Fixing v leaves a curve along u, the straight degree 1 direction; fixing u leaves the degree 2
  // circle.
  s.getIsoCurveAtV(0.3, atV);
  s.getIsoCurveAtU(0.6, atU);
  EXPECT_EQ(s.degreeInU(), atV.degree());
  EXPECT_EQ(s.degreeInV(), atU.degree());
  // The step 0.125 is exact in binary, so t reaches 1.0 and the end is tested. The iso curves
  // share the surface's parameters, so t serves both.
  for (double t = 0; t <= 1.0; t += 0.125) {
    EXPECT_TRUE(atV.evalPoint(t).isEqualTo(s.evalPoint(OdGePoint2d(t, 0.3)), {1e-9, 1e-9})) << t;
    EXPECT_TRUE(atU.evalPoint(t).isEqualTo(s.evalPoint(OdGePoint2d(0.6, t)), {1e-9, 1e-9})) << t;
  }
}

}  // namespace odGeNurbSurfaceTestFile
}  // namespace
