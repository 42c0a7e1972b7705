// Tests of points on curves and surfaces.
#include "geometry/OdError_GeNotImplemted.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePointOnCurve3d.h"
#include "runtime/OdError.h"
#include <gtest/gtest.h>

// Checks that 3D points on curves and surfaces borrow their geometry and evaluate it at each
// request, so a later change to the curve shows at once. A point needs its curve or surface before
// it can be evaluated; until then evaluation throws, though a parameter passed along is kept.
// Queries without an implementation throw their own error type.
TEST(OdGePointOnCurve3d, EvaluatesTheCurveEveryTime)
{
  OdGePointOnCurve3d p;
  try {
    p.point();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  EXPECT_THROW(p.point(2.0), OdError);
  EXPECT_EQ(2.0, p.parameter());  // stored even though the evaluation failed
  OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  p.setCurve(seg).setParameter(0.5);
  EXPECT_TRUE(p.point().isEqualTo(OdGePoint3d(1, 0, 0)));
  // Replacing the end points moves p too: parameter 0.5 now gives (0, 2, 0).
  seg.set(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 4, 0));
  EXPECT_TRUE(p.point().isEqualTo(OdGePoint3d(0, 2, 0)));
  EXPECT_TRUE(OdGePoint3d(p).isEqualTo(OdGePoint3d(0, 2, 0)));
}

TEST(OdGePointOnCurve3d, EqualityCopyAndNotImplementedQueries)
{
  const OdGeLine3d line(OdGePoint3d(), OdGeVector3d(1, 0, 0));
  const OdGePointOnCurve3d a(line, 1.0), b(line, 1.0 + 1e-11);
  EXPECT_TRUE(a.isEqualTo(b));
  const OdGePointOnCurve3d copy(a);
  // The copy refers to the same line object, not to a duplicate.
  EXPECT_EQ(&line, copy.curve());
  EXPECT_THROW(a.deriv(1), OdError_GeNotImplemted);
  EXPECT_THROW(a.isSingular(), OdError_GeNotImplemted);
}

TEST(OdGePointOnSurface, AssignmentAndEvaluation)
{
  const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  OdGePointOnSurface a(plane, OdGePoint2d(2, 3));
  EXPECT_TRUE(a.point().isEqualTo(OdGePoint3d(2, 3, 1)));
  OdGePointOnSurface b;
  const OdGeEntity3dImpl* before = OdGeEntity3d::getImpl(&b);
  b = a;
  // Assignment reuses b's implementation object.
  EXPECT_EQ(before, OdGeEntity3d::getImpl(&b));
  b.setParameter(OdGePoint2d(-1, 0));
  // The parameter is laid off from the plane's origin, so z stays 1.
  EXPECT_TRUE(b.point().isEqualTo(OdGePoint3d(-1, 0, 1)));
  try {
    a.normal();
    FAIL();
  } catch (const OdError_GeNotImplemted& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
  EXPECT_THROW(a.copy(), OdError_GeNotImplemted);
  EXPECT_THROW(OdGePointOnSurface().point(), OdError);
}
