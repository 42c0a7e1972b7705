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
#include "geometry/OdGeInterval.h"
#include "tests/geometry/GeNotImplementedReport.h"
#include "tests/geometry/GeTestTolerance.h"
#include <cmath>
#include <initializer_list>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGePolyline2dTestFile {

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

namespace {
OdGePoint2dArray chain(std::initializer_list<OdGePoint2d> points)
{
  OdGePoint2dArray p;
  for (const OdGePoint2d& q : points) p.append(q);
  return p;
}
}  // namespace

TEST(OdGePolyline2d, ParameterIsTheLengthAlongTheChain)
{
  OdGePolyline2d poly(chain({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)}));
  OdGeInterval range(1e-12);
  poly.getInterval(range);
  EXPECT_EQ(0.0, range.lowerBound());
  EXPECT_DOUBLE_EQ(2.0, range.upperBound());
  EXPECT_TRUE(poly.evalPoint(1.5).isEqualTo(OdGePoint2d(1, 0.5)));
  EXPECT_DOUBLE_EQ(1.5, poly.paramOf(OdGePoint2d(1, 0.5)));
  EXPECT_DOUBLE_EQ(2.0, poly.length());
  // Closed: the closing side adds sqrt 2, and a parameter past the end wraps around.
  poly.setClosed(true);
  poly.getInterval(range);
  EXPECT_DOUBLE_EQ(2.0 + std::sqrt(2.0), range.upperBound());
  EXPECT_TRUE(poly.evalPoint(2.0 + std::sqrt(2.0) + 0.5).isEqualTo(OdGePoint2d(0.5, 0), kTight));
  EXPECT_NEAR(2.0 + std::sqrt(0.5), poly.paramOf(OdGePoint2d(0.5, 0.5)), 1e-12);
}

TEST(OdGePolyline2d, BulgeArcsMeasureTheirExactLength)
{
  // A half circle from (1, 0) to (-1, 0) counter-clockwise through (0, 1).
  OdGePolyline2d half(chain({OdGePoint2d(1, 0), OdGePoint2d(-1, 0)}));
  half.bulges().append(1.0);
  OdGeInterval range(1e-12);
  half.getInterval(range);
  EXPECT_NEAR(M_PI, range.upperBound(), 1e-14);
  EXPECT_TRUE(half.evalPoint(M_PI / 2).isEqualTo(OdGePoint2d(0, 1), kTight));
  EXPECT_NEAR(M_PI / 2, half.paramOf(OdGePoint2d(0, 1)), 1e-12);
  // The chord sum of the samples stays just below the exact length.
  const double chords = half.length();
  EXPECT_LT(chords, range.upperBound());
  EXPECT_GT(chords, range.upperBound() - 0.05);
  // Samples between two lengths carry chain parameters and lie on the arc.
  OdGePoint2dArray points;
  OdGeDoubleArray params;
  half.getSamplePoints(M_PI / 4, 3 * M_PI / 4, 1e-3, points, &params);
  ASSERT_GE(points.length(), 3u);
  ASSERT_EQ(points.length(), params.length());
  EXPECT_NEAR(M_PI / 4, params.first(), 1e-12);
  EXPECT_NEAR(3 * M_PI / 4, params.last(), 1e-12);
  for (OdUInt32 i = 0; i < points.length(); ++i) {
    EXPECT_NEAR(1.0, points[i].distanceTo(OdGePoint2d()), 1e-12);
    EXPECT_TRUE(points[i].isEqualTo(half.evalPoint(params[i]), kTight));
  }
}

TEST(OdGePolyline2d, AreaCountsTheArcSegments)
{
  const OdGePoint2dArray ccw =
      chain({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1), OdGePoint2d(0, 1)});
  const OdGePoint2dArray cw =
      chain({OdGePoint2d(0, 0), OdGePoint2d(0, 1), OdGePoint2d(1, 1), OdGePoint2d(1, 0)});
  double value = 0;
  EXPECT_TRUE(OdGePolyline2d(ccw).area(0, 0, value));
  EXPECT_DOUBLE_EQ(1.0, value);
  EXPECT_TRUE(OdGePolyline2d(cw).area(0, 0, value));
  EXPECT_DOUBLE_EQ(1.0, value);
  // A half circle outwards on the first side adds pi r^2 / 2 with r = 1/2.
  OdGePolyline2d rounded(ccw);
  rounded.bulges().append(1.0);
  EXPECT_TRUE(rounded.area(0, 0, value));
  EXPECT_NEAR(1.0 + M_PI / 8, value, 1e-12);
  // The piece of the open chain from length 0.5 to 1.5: the triangle (0.5,0), (1,0), (1,0.5).
  EXPECT_TRUE(OdGePolyline2d(ccw).area(0.5, 1.5, value));
  EXPECT_NEAR(0.125, value, 1e-12);
  // A piece starting beyond the open chain cannot be cut: false and the value untouched.
  value = 7;
  EXPECT_FALSE(OdGePolyline2d(ccw).area(3.5, 3.6, value));
  EXPECT_EQ(7.0, value);
}

TEST(OdGePolyline2d, BadParametersAndPointsReportInvalidInput)
{
  OdGePolyline2d poly(chain({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)}));
  EXPECT_EQ(int(eInvalidInput), geErrorCode([&] { poly.evalPoint(-1); }));
  EXPECT_EQ(int(eInvalidInput), geErrorCode([&] { poly.evalPoint(2.5); }));
  EXPECT_EQ(int(eInvalidInput), geErrorCode([&] { poly.paramOf(OdGePoint2d(5, 5)); }));
  odGeErrorFunc = recordingHandler;
  const OdGePoint2d first = poly.evalPoint(-1), last = poly.evalPoint(2.5);
  const double walked = poly.paramOf(OdGePoint2d(5, 5));
  odGeErrorFunc = odGeThrowError;
  EXPECT_TRUE(first.isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(last.isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_DOUBLE_EQ(2.0, walked);
  EXPECT_EQ(0, geErrorCode([&] { poly.paramOf(OdGePoint2d(1, 1)); }));  // the last vertex itself
  EXPECT_THROW(OdGePolyline2d().evalPoint(0), OdError_InvalidIndex);
  // Repeated vertices add nothing to the length.
  OdGePolyline2d repeated(chain({OdGePoint2d(0, 0), OdGePoint2d(0, 0), OdGePoint2d(3, 4)}));
  repeated.bulges().append(1.0);  // on a zero-length side: no arc
  OdGeInterval range(1e-12);
  repeated.getInterval(range);
  EXPECT_DOUBLE_EQ(5.0, range.upperBound());
  EXPECT_TRUE(repeated.evalPoint(2.5).isEqualTo(OdGePoint2d(1.5, 2)));
}

}  // namespace odGePolyline2dTestFile
}  // namespace
