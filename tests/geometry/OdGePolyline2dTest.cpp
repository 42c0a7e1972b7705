// mc-own-unit: compiled on its own, its helpers share names with other tests in this folder.
// 2D polylines (vertices, bulges, closed flag) and the 2D NURBS curve built on one.
#include <gtest/gtest.h>

#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeImplPool.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/OdGePolyline2d.h"
#include "geometry/impl/OdGePolyline2dImpl.h"
#include "runtime/OdError_InvalidIndex.h"
#include "tests/geometry/GeNotImplementedReport.h"

namespace {
OdGePoint2dArray square(bool closeIt)
{
  OdGePoint2dArray p;
  for (const OdGePoint2d& q : {OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 2), OdGePoint2d(0, 2)}) p.append(q);
  if (closeIt) p.append(OdGePoint2d(0, 0));
  return p;
}
OdResult s_lastCode = eOk;
void recordingHandler(OdResult code) { s_lastCode = code; }
}  // namespace

TEST(OdGePolyline2d, VerticesBulgesAndTheClosedFlag)
{
  const OdGePolyline2d empty;
  EXPECT_EQ(0, empty.numVertices());
  EXPECT_THROW(empty.vertexAt(0), OdError_InvalidIndex);
  EXPECT_FALSE(empty.isClosed());
  OdGePoint2d p;
  EXPECT_FALSE(empty.hasStartPoint(p));

  EXPECT_TRUE(OdGePolyline2d(square(true)).isClosed());  // last vertex back on the first
  OdGePolyline2d open(square(false));
  EXPECT_EQ(OdGe::kPolyline2d, open.type());
  EXPECT_TRUE(open.isKindOf(OdGe::kSplineEnt2d));
  EXPECT_FALSE(open.isClosed());
  open.setClosed(true);
  EXPECT_TRUE(open.isClosed());
  EXPECT_TRUE(open.endPoint().isEqualTo(OdGePoint2d(0, 2)));

  EXPECT_FALSE(open.hasBulges());
  open.bulges().append(0.0);
  open.bulges().append(1e-11);
  EXPECT_FALSE(open.hasBulges());
  open.bulges().append(1.0);  // a half circle on the third segment
  EXPECT_TRUE(open.hasBulges());

  // A reflection moves the vertices and turns the arcs the other way.
  OdGePolyline2d mirrored(open);
  OdGeMatrix2d reflection;
  reflection.setToMirroring(OdGePoint2d(), OdGeVector2d(1, 0));
  mirrored.transformBy(reflection);
  EXPECT_TRUE(mirrored.vertexAt(2).isEqualTo(OdGePoint2d(2, -2)));
  EXPECT_DOUBLE_EQ(-1.0, mirrored.bulges()[2]);
  EXPECT_DOUBLE_EQ(1.0, open.bulges()[2]);  // the source kept its own arrays
  mirrored.translateBy(OdGeVector2d(1, 0));
  EXPECT_DOUBLE_EQ(-1.0, mirrored.bulges()[2]);
  EXPECT_FALSE(mirrored == open);

  odGeErrorFunc = recordingHandler;
  open.setVertexAt(9, OdGePoint2d(5, 5));
  odGeErrorFunc = odGeThrowError;
  EXPECT_EQ(eInvalidInput, s_lastCode);
  EXPECT_EQ(4, open.numVertices());
}

TEST(OdGePolyline2d, FromACurveAssignmentAndNotProvidedForms)
{
  const OdGeCircArc2d arc(OdGePoint2d(), 1.0, 0.0, 3.14159265358979323846, OdGeVector2d(1, 0), false);
  const OdGePolyline2d poly(arc, 0.01);
  ASSERT_GT(poly.numVertices(), 4);
  for (int i = 0; i < poly.numVertices(); ++i) EXPECT_NEAR(1.0, poly.vertexAt(i).distanceTo(OdGePoint2d()), 1e-9);
  EXPECT_FALSE(poly.isClosed());

  OdGePolyline2d target;
  const OdGeEntity2dImpl* before = OdGeEntity2d::getImpl(&target);
  target = poly;
  EXPECT_EQ(before, OdGeEntity2d::getImpl(&target));
  EXPECT_TRUE(target == poly);

  OdGeImplPool& pool = odGeImplPoolOf<OdGePolyline2dImpl>();
  const OdInt32 inUse = pool.inUseCount();
  EXPECT_EQ(geNotImplementedText("OdGePolyline2dImpl::OdGePolyline2dImpl", "kPolyline2d"),
            geNotImplementedTail([] { OdGePolyline2d(OdGeKnotVector(), square(false)); }));
  EXPECT_EQ(inUse, pool.inUseCount());
  EXPECT_EQ(geNotImplementedText("OdGeSplineEnt2dImpl::degree", "kPolyline2d"),
            geNotImplementedTail([&] { poly.degree(); }));
}

TEST(OdGeNurbCurve2d, FromAPolylineTakesItsVerticesAsControlPoints)
{
  const OdGePolyline2d poly(square(false));
  const OdGeNurbCurve2d linear(1, poly);
  EXPECT_EQ(1, linear.degree());
  ASSERT_EQ(4, linear.numControlPoints());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(linear.evalPoint(double(i)).isEqualTo(poly.vertexAt(i))) << i;
  const OdGeNurbCurve2d quadratic(2, poly);
  EXPECT_EQ(7, quadratic.numKnots());
  EXPECT_TRUE(quadratic.startPoint().isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(quadratic.endPoint().isEqualTo(OdGePoint2d(0, 2)));
  // At the inner knot a uniform quadratic passes the middle of the second and third points.
  EXPECT_TRUE(quadratic.evalPoint(1.0).isEqualTo(OdGePoint2d(2, 1)));
  EXPECT_EQ(3, OdGeNurbCurve2d(9, poly).degree());
}
