// Tests of points, vectors, scales and the arbitrary-axis rule.
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGeVector3dTestFile {

// Checks the numeric rules of points, vectors, planes and scales against results worked out by
// hand. Inputs go straight into the geometry calls. Results come back as values compared by
// component, as a status integer, or as an error code. Errors pass through one global handler:
// codeOf needs the handler that throws, while ReturningHandler swaps in one that only records and
// puts the throwing one back when its scope ends. A test that uses the recording handler must
// therefore keep that object alive for as long as it calls the geometry code.
static void expectVector(const OdGeVector3d& v, double x, double y, double z, double eps = 1e-12)
{
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

// Turns a thrown OdError into its code, so that a failure can be compared with EXPECT_EQ. The
// parameter is a plain function pointer, so only lambdas without captures fit; that is why they
// declare their own objects. Returning normally gives eOk, and exceptions of other types pass
// through.
static OdResult codeOf(void (*action)())
{
  try {
    action();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST(OdGeVector3d, ArbitraryAxisNormalizesBeforeTheRule)
{
  OdGeVector3d out;
  expectVector(odGeArbitraryAxisOrtho(OdGeVector3d(0, 0, 1), out), 1, 0, 0);
  // With x and y both near zero the rule takes world Y cross the normal. For (0, 0, -1) this is
  // (-1, 0, 0), so flipping the normal flips the result.
  expectVector(odGeArbitraryAxisOrtho(OdGeVector3d(0, 0, -5), out), -1, 0, 0);
  expectVector(odGeArbitraryAxisOrtho(OdGeVector3d(1, 0, 0), out), 0, 1, 0);
  // |x| exactly 1/64 after normalizing takes the world Z branch: out = (-y, x, 0) normalized.
  const double x = 1.0 / 64.0, z = std::sqrt(1.0 - x * x);
  // The other branch, world Y cross the normal, would give (z, 0, -x), close to (1, 0, 0), so the
  // expected (0, 1, 0) shows that the limit itself belongs to the Z branch.
  expectVector(odGeArbitraryAxisOrtho(OdGeVector3d(x, 0, z), out), 0, 1, 0);
  EXPECT_EQ(eInvalidInput, codeOf([] {
    OdGeVector3d o;
    odGeArbitraryAxisOrtho(OdGeVector3d(), o);
  }));
}

TEST(OdGeVector3d, PerpVectorIsUnitAndPerpendicular)
{
  // The second input lies almost along Z and the third lies in the x-y plane, so both kinds of
  // direction are covered.
  const OdGeVector3d inputs[] = {{1, 2, 3}, {0.001, 0, 1}, {-4, 0.5, 0}};
  for (const OdGeVector3d& v : inputs) {
    const OdGeVector3d p = v.perpVector();
    EXPECT_NEAR(1.0, p.length(), 1e-12);
    EXPECT_NEAR(0.0, p.dotProduct(v), 1e-12);
  }
}

TEST(OdGeVector3d, LengthDoesNotOverflowOrUnderflow)
{
  // Squaring 1e200 directly would give infinity, and squaring 1e-200 would give 0. Both lengths
  // are representable, so the components have to be scaled before they are squared.
  EXPECT_DOUBLE_EQ(std::sqrt(2.0) * 1e200, OdGeVector3d(1e200, 1e200, 0).length());
  EXPECT_DOUBLE_EQ(1e-200, OdGeVector3d(1e-200, 0, 0).length());
  EXPECT_EQ(0.0, OdGeVector3d().length());
}

// One pair of vectors with the expected answers. The status is 0 when both have a direction, 1
// when the vector the method is called on is zero, and 2 when the argument is. With two zero
// vectors the first one is reported.
struct DirectionCase
{
  const char* name;
  OdGeVector3d a, b;
  bool parallel;
  int status;
  bool codirectional;
};

TEST(OdGeVector3d, ParallelAndCodirectionalWithZeroVectors)
{
  const DirectionCase cases[] = {
    {"both zero", {0, 0, 0}, {0, 0, 0}, true, 1, true},
    {"this zero", {0, 0, 0}, {1, 0, 0}, false, 1, false},
    {"other zero", {1, 0, 0}, {0, 0, 0}, false, 2, false},
    {"opposite", {1, 0, 0}, {-3, 0, 0}, true, 0, false},
    {"same", {1, 1, 0}, {2, 2, 0}, true, 0, true},
    {"skew", {1, 0, 0}, {1, 1e-3, 0}, false, 0, false},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A value the method does not report, so the check also proves that status was written.
    int status = -1;
    EXPECT_EQ(c.parallel, c.a.isParallelTo(c.b, odGeDefaultTolerance, status));
    EXPECT_EQ(c.status, status);
    EXPECT_EQ(c.codirectional, c.a.isCodirectionalTo(c.b));
  }
}

TEST(OdGeVector3d, ZeroVectorIsPerpendicularIn3dButNotIn2d)
{
  int status = -1;
  EXPECT_TRUE(OdGeVector3d().isPerpendicularTo(OdGeVector3d(1, 2, 3), odGeDefaultTolerance, status));
  EXPECT_EQ(1, status);
  // The 2D class answers false for a zero vector where the 3D class answers true; both report
  // status 1. Code moved between the two must not rely on the boolean alone.
  EXPECT_FALSE(OdGeVector2d().isPerpendicularTo(OdGeVector2d(1, 2), odGeDefaultTolerance, status));
  EXPECT_EQ(1, status);
  EXPECT_TRUE(OdGeVector3d(1, 0, 0).isPerpendicularTo(OdGeVector3d(0, 5, 0)));
}

TEST(OdGeVector3d, AnglesWithReference)
{
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
  // The reference vector sets the side from which the turn is counted. From x to y is a quarter
  // turn about +Z, hence three quarters about -Z.
  EXPECT_NEAR(3 * M_PI / 2, x.angleTo(y, OdGeVector3d(0, 0, -1)), 1e-12);
  EXPECT_NEAR(M_PI / 2, x.angleTo(y, OdGeVector3d(0, 0, 1)), 1e-12);
  EXPECT_NEAR(M_PI, x.angleTo(-x), 1e-12);
  EXPECT_EQ(0.0, x.angleTo(OdGeVector3d()));
  // The 2D angle is counted from the x axis upward from 0, so (0, -1) gives 3 pi/2 and not -pi/2.
  EXPECT_NEAR(3 * M_PI / 2, OdGeVector2d(0, -1).angle(), 1e-12);
  EXPECT_EQ(0.0, OdGeVector2d(1, 0).angle());
}

TEST(OdGeVector3d, NormalizeReportsTooShortVectors)
{
  // A length of 1e-11 is too short for normalize(), which reports an error. normalizeGetLength()
  // still divides by it and returns it, and the overload with a status sets 1 and leaves the
  // vector as it was.
  EXPECT_EQ(eInvalidInput, codeOf([] { OdGeVector3d(0, 0, 1e-11).normalize(); }));
  OdGeVector3d v(0, 0, 1e-11);
  EXPECT_DOUBLE_EQ(1e-11, v.normalizeGetLength());
  expectVector(v, 0, 0, 1);
  int status = -1;
  OdGeVector3d w(0, 0, 1e-11);
  w.normalize(odGeDefaultTolerance, status);
  EXPECT_EQ(1, status);
  EXPECT_EQ(1e-11, w.z);
}

// A handler that records the code and returns, so the stated fall-back values can be seen.
static int s_lastCode;
static void recordingHandler(OdResult code)
{
  s_lastCode = code;
}

// Installs the recording handler for one scope. The destructor sets the throwing handler by name
// instead of restoring whatever was there before, so nested use would end the recording early.
struct ReturningHandler
{
  ReturningHandler()
  {
    s_lastCode = 0;
    odGeErrorFunc = recordingHandler;
  }
  ~ReturningHandler() { odGeErrorFunc = odGeThrowError; }
};

TEST(OdGeVector3d, ReturningHandlerLeavesFallBackValues)
{
  ReturningHandler handler;
  OdGeVector3d v(0, 0, 1e-11);
  v.normalize();
  EXPECT_EQ(eInvalidInput, s_lastCode);
  EXPECT_EQ(1e-11, v.z);

  // Cleared so that the next check can only see a code from the projection.
  s_lastCode = 0;
  // A direction inside the plane never meets it: code 148 and the origin.
  const OdGePoint3d p = OdGePoint3d(1, 2, 3).project(OdGePlane::kXYPlane, OdGeVector3d(1, 0, 0));
  EXPECT_EQ(eInvalidAxis, s_lastCode);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d::kOrigin));
}

TEST(OdGeVector3d, MirrorProjectAndRotate)
{
  OdGeVector2d v(1, 1);
  // In 2D the argument is the direction of the mirror line, so (1, 1) becomes (1, -1). In 3D it is
  // the normal of the mirror plane, so only z changes sign. Its length has no effect in either.
  v.mirror(OdGeVector2d(2, 0));
  EXPECT_NEAR(1, v.x, 1e-15);
  EXPECT_NEAR(-1, v.y, 1e-15);
  OdGeVector3d w(1, 2, 3);
  w.mirror(OdGeVector3d(0, 0, 7));
  expectVector(w, 1, 2, -3);
  expectVector(OdGeVector3d(1, 2, 3).project(OdGeVector3d(0, 0, 2)), 1, 2, 0);
  int status = -1;
  // A zero normal defines no plane: the vector comes back unchanged and the status is 1.
  expectVector(OdGeVector3d(1, 2, 3).orthoProject(OdGeVector3d(), odGeDefaultTolerance, status), 1, 2, 3);
  EXPECT_EQ(1, status);
  OdGeVector3d r(1, 0, 0);
  r.rotateBy(M_PI / 2, OdGeVector3d(0, 0, 1));
  expectVector(r, 0, 1, 0);
}

TEST(OdGePoint3d, TolerancesUseTheirOwnValue)
{
  // The first value applies to vectors and the second to points. The points 2e-6 apart would be
  // equal under 1e-3, and the vectors 5e-4 apart would differ under 1e-6, so using the wrong
  // member fails here.
  const OdGeTolerance tol = {1e-3, 1e-6};
  EXPECT_FALSE(OdGePoint3d(0, 0, 0).isEqualTo(OdGePoint3d(2e-6, 0, 0), tol));
  EXPECT_TRUE(OdGePoint3d(0, 0, 0).isEqualTo(OdGePoint3d(5e-7, 0, 0), tol));
  EXPECT_TRUE(OdGeVector2d(0, 0).isEqualTo(OdGeVector2d(5e-4, 0), tol));
  EXPECT_TRUE(OdGePoint3d(0, 0, 0).isEqualTo(OdGePoint3d(1e-10, 0, 0)));
  EXPECT_FALSE(OdGePoint3d(0, 0, 0).isEqualTo(OdGePoint3d(1e-10, 0, 0), odGeZeroTolerance));
}

TEST(OdGePoint3d, PlaneConversionsRoundTrip)
{
  // The axes have lengths 2 and 3 on purpose. convert2d takes plain dot products, giving (4, 18),
  // while the constructor below multiplies the axes by (1, 2) to reach the same point. The two
  // pairs differ by the squared lengths 4 and 9.
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 2, 0), OdGeVector3d(0, 0, 3));
  const OdGePoint3d p(1, 4, 9);
  const OdGePoint2d q = p.convert2d(plane);
  EXPECT_NEAR(4, q.x, 1e-12);  // (0, 2, 6) . (0, 2, 0)
  EXPECT_NEAR(18, q.y, 1e-12);
  OdGePoint3d back(plane, OdGePoint2d(1, 2));
  EXPECT_TRUE(back.isEqualTo(OdGePoint3d(1, 4, 9)));
  OdGePoint3d m(5, 5, 5);
  m.mirror(OdGePlane::kXYPlane);
  EXPECT_TRUE(m.isEqualTo(OdGePoint3d(5, 5, -5)));
  // From z = 3 the point moves by -3 times (1, 0, 1) to reach z = 0, which gives (-2, 2, 0).
  EXPECT_TRUE(OdGePoint3d(1, 2, 3).project(OdGePlane::kXYPlane, OdGeVector3d(1, 0, 1)).isEqualTo(OdGePoint3d(-2, 2, 0)));
}

TEST(OdGeScale3d, RemoveScaleLeavesARotation)
{
  // The scaling acts first and the rotation second, so the columns of the product have lengths 2,
  // 3 and 4. Those are the factors removeScale returns while it changes m in place.
  OdGeMatrix3d m = OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 1, 0)) * OdGeMatrix3d::scaling(2, 3, 4);
  OdGeScale3d s;
  s.removeScale(m);
  EXPECT_NEAR(2, s.sx, 1e-12);
  EXPECT_NEAR(3, s.sy, 1e-12);
  EXPECT_NEAR(4, s.sz, 1e-12);
  EXPECT_TRUE(m.isUniformlyScaledOrthogonal());
  EXPECT_NEAR(1.0, m.det(), 1e-12);
  // Only the magnitudes count, so a negative factor is still proportional.
  EXPECT_TRUE(OdGeScale3d(2, -2, 2).isProportional());
  EXPECT_EQ(OdGeScale3d(0.5, 0.25, 2), OdGeScale3d(2, 4, 0.5).inverse());
}

}  // namespace odGeVector3dTestFile
}  // namespace
