// Tests of the 3D and 2D matrices: products, inverses, builders and their failures.
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

// Transformation matrices in 3D and 2D are checked by multiplying them with their inverses and by
// moving points whose images are easy to work out by hand. Two helpers supply the 3D inputs: one
// gives a diagonal matrix whose determinant is the product of its arguments, the other a general
// invertible one. Failures pass through the global odGeErrorFunc, which normally throws. A test
// that replaces it must put the throwing handler back, because other tests rely on OdError.
static OdGeMatrix3d diag(double a, double b, double c)
{
  return OdGeMatrix3d::scaling(a, b, c);
}

// Rotation and translation have determinant 1 and the scaling has 2 * 0.5 * 3 = 3, so the matrix
// is safely invertible while still mixing unequal scales with an offset.
static OdGeMatrix3d sample()
{
  OdGeMatrix3d m = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, -2, 3), OdGePoint3d(4, 5, 6));
  m *= OdGeMatrix3d::scaling(2, 0.5, 3, OdGePoint3d(1, 1, 1));
  m *= OdGeMatrix3d::translation(OdGeVector3d(-3, 2, 7));
  return m;
}

TEST(OdGeMatrix3d, InverseTimesMatrixIsIdentity)
{
  const OdGeMatrix3d m = sample();
  EXPECT_TRUE((m * m.inverse()).isEqualTo(OdGeMatrix3d::kIdentity, {1e-12, 1e-12}));
  EXPECT_TRUE((m.inverse() * m).isEqualTo(OdGeMatrix3d::kIdentity, {1e-12, 1e-12}));
  OdGeMatrix3d square = m;
  // The target is also both operands, so the product must not overwrite entries that it still has
  // to read.
  square.setToProduct(square, square);
  EXPECT_TRUE(square.isEqualTo(m * m));
}

TEST(OdGeMatrix3d, SingularInversesFailByTheirOwnRules)
{
  try {
    diag(1e-101, 1e-101, 1e-101).inverse();
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eDegenerateGeometry, e.code());
  }
  try {
    // Each entry is well above 1e-10, but their product 1e-12 is below it. This overload reports
    // eInvalidInput, unlike the one without a tolerance.
    diag(1e-4, 1e-4, 1e-4).inverse(OdGeTolerance{1e-10, 1e-10});
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  OdGeMatrix3d result = OdGeMatrix3d::translation(OdGeVector3d(9, 9, 9));
  // The overload returning bool raises no error and leaves the output as it was, so the 9 set
  // beforehand is still there.
  EXPECT_FALSE(diag(0, 1, 1).inverse(result, 1e-300));
  EXPECT_EQ(9, result(0, 3));
}

// Because this handler returns, the failing function carries on after reporting and must still
// produce a matrix.
static void returnHandler(OdResult) {}

TEST(OdGeMatrix3d, ReturningHandlerGivesIdentity)
{
  odGeErrorFunc = returnHandler;
  const OdGeMatrix3d singular = diag(0, 0, 0).inverse();
  const OdGeMatrix3d huge = OdGeMatrix3d::rotation(2e10, OdGeVector3d::kZAxis);
  // The handler is restored before the expectations, so that the rest of the program sees throwing
  // errors again.
  odGeErrorFunc = odGeThrowError;
  EXPECT_TRUE(singular.isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_TRUE(huge.isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(OdGeMatrix3d, RotationBuilder)
{
  const OdGePoint3d p = OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 0, 0)) * OdGePoint3d(2, 0, 0);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(OdGeMatrix3d::rotation(5e-11, OdGeVector3d(1, 1, 1)) == OdGeMatrix3d::kIdentity);
  EXPECT_THROW(OdGeMatrix3d::rotation(2e10, OdGeVector3d::kZAxis), OdError);
  // A rotation about an arbitrary axis keeps the axis and is orthogonal with det 1.
  const OdGeVector3d axis(1, 2, 2);
  // The axis has length 3, so a determinant of 1 also shows that the builder does not need a unit
  // axis.
  const OdGeMatrix3d r = OdGeMatrix3d::rotation(1.1, axis);
  EXPECT_TRUE((r * axis).isEqualTo(axis, {1e-12, 1e-12}));
  EXPECT_NEAR(1.0, r.det(), 1e-12);
  EXPECT_TRUE(r.isUniformlyScaledOrthogonal());
}

TEST(OdGeMatrix3d, PlaneToWorldFollowsTheArbitraryAxisRule)
{
  EXPECT_TRUE(OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, 1)) == OdGeMatrix3d::kIdentity);
  // For this normal the X axis is world Z cross the normal, (0, 1, 0), and Y is the normal cross
  // X, (0, 0, 1).
  const OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(m.getCsXAxis().isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(m.getCsYAxis().isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(m.getCsZAxis().isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_THROW(OdGeMatrix3d::planeToWorld(OdGeVector3d()), OdError);
}

TEST(OdGeMatrix3d, MirroringsReflect)
{
  EXPECT_TRUE(OdGeMatrix3d::mirroring(OdGePlane::kYZPlane) == diag(-1, 1, 1));
  EXPECT_TRUE(OdGeMatrix3d::mirroring(OdGePlane::kXYPlane) == diag(1, 1, -1));
  // A plane equal to the XY plane but another object takes the general path with the same result.
  EXPECT_TRUE(OdGeMatrix3d::mirroring(OdGePlane()) == diag(1, 1, -1));
  const OdGePlane slanted(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 1, 0));
  // The plane contains the Z axis, so height is unchanged, and (1, 1) lies straight along the
  // normal and flips to (-1, -1).
  const OdGePoint3d p = OdGeMatrix3d::mirroring(slanted) * OdGePoint3d(1, 1, 5);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(-1, -1, 5), {1e-12, 1e-12}));
  EXPECT_TRUE((OdGeMatrix3d::mirroring(OdGePoint3d(1, 2, 3)) * OdGePoint3d(0, 0, 0)).isEqualTo(OdGePoint3d(2, 4, 6)));
  const OdGeLine3d line(OdGePoint3d(0, 1, 0), OdGeVector3d(0, 0, 1));
  EXPECT_TRUE((OdGeMatrix3d::mirroring(line) * OdGePoint3d(1, 1, 7)).isEqualTo(OdGePoint3d(-1, 1, 7), {1e-12, 1e-12}));
}

TEST(OdGeMatrix3d, ProjectionLandsOnThePlaneAlongTheDirection)
{
  const OdGePlane plane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1));
  const OdGeVector3d dir(1, 0, 1);
  // The slanted direction matters: dropping 3 in z also moves x by -3, where a perpendicular
  // projection would give (0, 0, 2).
  const OdGePoint3d p = OdGeMatrix3d::projection(plane, dir) * OdGePoint3d(0, 0, 5);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(-3, 0, 2), {1e-12, 1e-12}));
}

TEST(OdGeMatrix3d, TestsAndValidateZero)
{
  OdGeMatrix3d m;
  // The corner entry alone does not make a matrix perspective; a nonzero entry elsewhere in the
  // last row does.
  m(3, 3) = 2;
  EXPECT_FALSE(m.isPerspective());
  m(3, 1) = 1e-3;
  EXPECT_TRUE(m.isPerspective());
  OdGeMatrix3d z;
  z(0, 1) = 1e-11;
  // The cutoff works on the magnitude and includes 1e-10 itself, while 2e-10 survives.
  z(0, 2) = -1e-10;
  z(1, 2) = 2e-10;
  z.validateZero();
  EXPECT_EQ(0.0, z(0, 1));
  EXPECT_EQ(0.0, z(0, 2));
  EXPECT_EQ(2e-10, z(1, 2));
  EXPECT_TRUE(diag(1, 0, 1).isSingular());
  EXPECT_FALSE(sample().isSingular());
}

TEST(OdGeMatrix3d, AlignCoordSysMapsOneSystemOntoTheOther)
{
  const OdGePoint3d o1(1, 2, 3), o2(-4, 0, 1);
  const OdGeVector3d x1(0, 1, 0), y1(-1, 0, 0), z1(0, 0, 1);
  const OdGeMatrix3d m = OdGeMatrix3d::alignCoordSys(o1, x1, y1, z1, o2, OdGeVector3d::kXAxis,
                                                     OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  // The point two units along the first X axis, (1, 4, 3), must land two units along the second,
  // at (-2, 0, 1).
  EXPECT_TRUE((m * (o1 + x1 * 2)).isEqualTo(o2 + OdGeVector3d(2, 0, 0)));
}

TEST(OdGeMatrix3d, ConvertToLocalKeepsAPlanarTransformation)
{
  OdGeVector3d normal(0, 0, 1);
  double elevation = 2;
  // Normal and elevation are both read and rewritten: the z shift goes into the elevation, 2 + 3 =
  // 5, and the 2D matrix keeps the shift (1, 2).
  const OdGeMatrix2d m = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)).convertToLocal(normal, elevation);
  EXPECT_TRUE(normal.isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_NEAR(5, elevation, 1e-12);
  EXPECT_TRUE((m * OdGePoint2d(0, 0)).isEqualTo(OdGePoint2d(1, 2)));
}

TEST(OdGeMatrix2d, InverseAndBuilders)
{
  const OdGeMatrix2d m = OdGeMatrix2d::rotation(0.4, OdGePoint2d(1, 2)) * OdGeMatrix2d::scaling(3, OdGePoint2d(-1, 0));
  EXPECT_TRUE((m * m.inverse()).isEqualTo(OdGeMatrix2d::kIdentity, {1e-12, 1e-12}));
  EXPECT_TRUE((OdGeMatrix2d::rotation(M_PI / 2, OdGePoint2d(1, 0)) * OdGePoint2d(2, 0)).isEqualTo(OdGePoint2d(1, 1)));
  OdGeMatrix2d mirror;
  mirror.setToMirroring(OdGePoint2d(0, 1), OdGeVector2d(1, 0));
  EXPECT_TRUE((mirror * OdGePoint2d(3, 3)).isEqualTo(OdGePoint2d(3, -1)));
  OdGeMatrix2d singular;
  singular.entry[1][1] = 0;
  EXPECT_THROW(singular.inverse(), OdError);
}

TEST(OdGeMatrix2d, InverseLimitMirrorsAndPredicates)
{
  OdGeMatrix2d m;
  m.entry[0][0] = 1e-50;
  m.entry[1][1] = 1e-50;  // det exactly 1e-100
  EXPECT_THROW(m.inverse(), OdError);
  // The limit is exclusive: a determinant of 1e-100 is refused, and 2e-100 is accepted.
  m.entry[1][1] = 2e-50;
  EXPECT_NO_THROW(m.inverse());
  OdGeMatrix2d t = OdGeMatrix2d::translation(OdGeVector2d(1, 2));
  t.entry[0][2] += 2e-10;
  EXPECT_FALSE(t.isEqualTo(OdGeMatrix2d::translation(OdGeVector2d(1, 2))));

  const OdGeMatrix2d h = OdGeMatrix2d::mirroring(OdGeLine2d(OdGePoint2d(0, 3), OdGeVector2d(1, 0)));
  EXPECT_TRUE(OdGePoint2d(1, 5).transformBy(h).isEqualTo(OdGePoint2d(1, 1)));
  const OdGeMatrix2d d = OdGeMatrix2d::mirroring(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 1)));
  EXPECT_TRUE(OdGePoint2d(1, 0).transformBy(d).isEqualTo(OdGePoint2d(0, 1)));
  EXPECT_TRUE(OdGePoint2d(3, -7).transformBy(d).transformBy(d).isEqualTo(OdGePoint2d(3, -7)));
  // Mirroring in a point gives twice the centre minus the point: (4, 0) - (1, 1) = (3, -1).
  EXPECT_TRUE(OdGePoint2d(1, 1).transformBy(OdGeMatrix2d::mirroring(OdGePoint2d(2, 0))).isEqualTo(OdGePoint2d(3, -1)));

  double s = -1;
  EXPECT_TRUE((OdGeMatrix2d::rotation(0.6) * OdGeMatrix2d::scaling(2)).isConformal(s));
  EXPECT_NEAR(2.0, s, 1e-12);
  OdGeMatrix2d ns;
  ns.entry[0][0] = 2;
  ns.entry[1][1] = 3;
  // The preset -1 shows that the scale is written only when the matrix is conformal.
  s = -1;
  EXPECT_FALSE(ns.isConformal(s));
  EXPECT_EQ(-1.0, s);
  // The columns are perpendicular but 2 and 3 long, so only the test that allows unequal scales
  // passes, and scale() gives the larger length.
  EXPECT_TRUE(ns.isScaledOrthogonal());
  EXPECT_FALSE(ns.isUniformlyScaledOrthogonal());
  EXPECT_EQ(3.0, ns.scale());
  EXPECT_FALSE(ns.isSingular());

  OdGeMatrix2d r = OdGeMatrix2d::rotation(0.5);
  // setTranslation replaces the offset and keeps the rotation, whereas setToTranslation below
  // resets the linear part to identity.
  r.setTranslation(OdGeVector2d(4, 5));
  EXPECT_NEAR(std::cos(0.5), r.entry[0][0], 1e-15);
  EXPECT_EQ(4.0, r.entry[0][2]);
  r.setToTranslation(OdGeVector2d(4, 5));
  EXPECT_EQ(1.0, r.entry[0][0]);
  EXPECT_TRUE(r.transpose().transpose().isEqualTo(r));
  OdGeMatrix2d tr = r;
  EXPECT_TRUE(tr.transposeIt().isEqualTo(r.transpose()));

  const OdGeMatrix2d a = OdGeMatrix2d::alignCoordSys(OdGePoint2d(1, 1), OdGeVector2d(1, 0), OdGeVector2d(0, 1),
                                                     OdGePoint2d(5, 0), OdGeVector2d(0, 2), OdGeVector2d(-2, 0));
  // Target axes need not be unit length: one step along the first X axis becomes (0, 2), giving
  // (5, 0) + (0, 2) = (5, 2).
  EXPECT_TRUE(OdGePoint2d(2, 1).transformBy(a).isEqualTo(OdGePoint2d(5, 2)));
  OdGePoint2d o;
  OdGeVector2d x, y;
  EXPECT_TRUE(OdGeMatrix2d().setCoordSystem(OdGePoint2d(1, 2), OdGeVector2d(3, 4), OdGeVector2d(5, 6))
                  .getCoordSystem(o, x, y)
                  .isEqualTo(OdGePoint2d(1, 2)));
  EXPECT_EQ(6.0, y.y);
}
