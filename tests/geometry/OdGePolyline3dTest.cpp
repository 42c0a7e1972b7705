// 3D polylines (arc-length parameter, vertices, samples) and the NURBS curve built on one, and
// the NURBS construction and fit-data forms that report not implemented.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeImplPool.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGePolyline3d.h"
#include "geometry/impl/OdGeNurbCurve2dImpl.h"
#include "geometry/impl/OdGeNurbCurve3dImpl.h"
#include "geometry/impl/OdGePolyline3dImpl.h"
#include "runtime/OdError_InvalidIndex.h"
#include "tests/geometry/GeNotImplementedReport.h"
#include "tests/support/TestMath.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGePolyline3dTestFile {

namespace {

// An L-shaped chain: 3 along x, 4 along y, and a zero-length step at the end.
OdGePoint3dArray lChain()
{
  // Cumulative lengths at the vertices are 0, 3, 7 and 7. The repeated last vertex gives a third
  // segment, index 2, that adds no length, so tests can check how a search by length treats a
  // degenerate step.
  OdGePoint3dArray p;
  p.append(OdGePoint3d(0, 0, 0));
  p.append(OdGePoint3d(3, 0, 0));
  p.append(OdGePoint3d(3, 4, 0));
  p.append(OdGePoint3d(3, 4, 0));
  return p;
}

// One slot shared by the tests that install the handler. It holds just the latest code, so a test
// sets it back to eOk between two checks; otherwise a code left from the first call would satisfy
// the second.
OdResult s_lastCode = eOk;
// Returning instead of throwing lets the reporting method run on, which is how the tests get to
// see the value it falls back to.
void recordingHandler(OdResult code) { s_lastCode = code; }

// Swaps the global error handler for the life of a block. The destructor also runs when an ASSERT
// returns early or an exception unwinds, so later tests get the throwing handler back. It restores
// odGeThrowError itself and not whatever was installed before, so scopes must not be nested: the
// end of an inner one would end the recording of the outer one too.
struct HandlerScope
{
  HandlerScope() { s_lastCode = eOk; odGeErrorFunc = recordingHandler; }
  ~HandlerScope() { odGeErrorFunc = odGeThrowError; }
};
}  // namespace

// The parameter of a polyline is the distance travelled along it, so the expected values here are
// sums and differences of the segment lengths 3, 4 and 0.
TEST(OdGePolyline3d, ArcLengthParameterAndVertices)
{
  const OdGePolyline3d poly(lChain());
  EXPECT_EQ(OdGe::kPolyline3d, poly.type());
  EXPECT_TRUE(poly.isKindOf(OdGe::kCurve3d));
  EXPECT_FALSE(poly.isKindOf(OdGe::kSplineEnt3d));
  OdGeInterval range;
  poly.getInterval(range);
  EXPECT_TRUE(range.isBounded());
  EXPECT_DOUBLE_EQ(0.0, range.lowerBound());
  EXPECT_DOUBLE_EQ(7.0, range.upperBound());

  struct Case { double u; OdGePoint3d p; int segment; };
  // At a vertex the segment that ends there wins: 3 gives segment 0 and 7 gives segment 1.
  // Parameter 5 is 5 - 3 = 2 units up the second segment, hence (3, 2, 0). A value 1e-11 past the
  // end is still accepted and lands on the last, zero-length segment.
  const Case cases[] = {{0, {0, 0, 0}, 0}, {1.5, {1.5, 0, 0}, 0}, {3, {3, 0, 0}, 0},
                        {5, {3, 2, 0}, 1}, {7, {3, 4, 0}, 1}, {7 + 1e-11, {3, 4, 0}, 2}};
  for (const Case& c : cases) {
    // Starts at an index that no case expects, so a call that leaves it unwritten fails the
    // comparison.
    int segment = -1;
    EXPECT_TRUE(poly.pointAtParam(c.u, segment).isEqualTo(c.p)) << c.u;
    EXPECT_EQ(c.segment, segment) << c.u;
    EXPECT_TRUE(poly.evalPoint(c.u).isEqualTo(c.p)) << c.u;
  }
  // Derivative: the unit direction of the segment; higher ones zero.
  OdGeVector3dArray d;
  // Parameter 5 lies inside the segment from (3, 0, 0) to (3, 4, 0), whose direction (0, 4, 0) has
  // length 4 and normalizes to (0, 1, 0). Away from the corners the direction is constant, so the
  // second derivative is zero.
  EXPECT_TRUE(poly.evalPoint(5, 2, d).isEqualTo(OdGePoint3d(3, 2, 0)));
  ASSERT_EQ(2u, d.length());
  EXPECT_TRUE(d[0].isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(d[1].isZeroLength());
  // paramOf inverts the evaluation; the nearest segment wins.
  for (double u : {0.0, 1.0, 3.0, 4.5, 7.0}) EXPECT_NEAR(u, poly.paramOf(poly.evalPoint(u)), 1e-12);
  // The point projects to (3, 2, 0) on the second segment, 7 away; the nearest point of the first
  // segment is its end (3, 0, 0), about 7.28 away. The parameter is therefore 3 + 2 = 5.
  EXPECT_NEAR(5.0, poly.paramOf(OdGePoint3d(10, 2, 0)), 1e-12);
  EXPECT_DOUBLE_EQ(2.5, poly.length(1, 3.5));
  // Lengths and parameters have the same unit, so going 3 forward from 1 gives 4. Going backward
  // gives 1 - 3 = -2, which is not clamped to the lower bound 0.
  EXPECT_DOUBLE_EQ(4.0, poly.paramAtLength(1, 3));
  EXPECT_DOUBLE_EQ(-2.0, poly.paramAtLength(1, 3, false));

  OdGePoint3d end;
  ASSERT_TRUE(poly.hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(3, 4, 0)));
  const OdGeBoundBlock3d box = poly.orthoBoundBlock();
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(3, 4, 0)));

  OdGePoint3dArray samples;
  OdGeDoubleArray params;
  // Straight segments need no points between their ends, so even a tolerance of 0 gives a finite
  // result: parameters 1, 3 and 6.
  poly.getSamplePoints(1.0, 6.0, 0.0, samples, &params);
  ASSERT_EQ(3u, samples.length());  // the ends and the corner between them
  EXPECT_TRUE(samples[1].isEqualTo(OdGePoint3d(3, 0, 0)));
  EXPECT_DOUBLE_EQ(3.0, params[1]);
}

// Under the returning handler a method reports eInvalidInput and then still yields a value or
// throws an index error, so each check looks at both the code and the outcome.
TEST(OdGePolyline3d, BadInputReportsAndKeepsTheData)
{
  OdGePolyline3d poly(lChain());
  int segment = 0;
  {
    HandlerScope scope;
    // The fallback point is the origin, which is also the first vertex of the chain. The point
    // alone would not tell a rejected parameter from one clamped to 0; the recorded code does.
    EXPECT_TRUE(poly.pointAtParam(-1, segment).isEqualTo(OdGePoint3d()));
    EXPECT_EQ(eInvalidInput, s_lastCode);
    s_lastCode = eOk;
    EXPECT_TRUE(poly.pointAtParam(8, segment).isEqualTo(OdGePoint3d()));
    EXPECT_EQ(eInvalidInput, s_lastCode);
    s_lastCode = eOk;
    // Reversed bounds are reported, yet the signed difference 1 - 3 = -2 is still returned.
    EXPECT_DOUBLE_EQ(-2.0, poly.length(3, 1));
    EXPECT_EQ(eInvalidInput, s_lastCode);
    s_lastCode = eOk;
    // Index 4 is one past the last vertex. The code is recorded although the call ends in an
    // exception, so the handler was called before the throw and its return does not let the write
    // go ahead.
    EXPECT_THROW(poly.setVertexAt(4, OdGePoint3d()), OdError_InvalidIndex);
    EXPECT_EQ(eInvalidInput, s_lastCode);
  }
  EXPECT_THROW(poly.vertexAt(-1), OdError_InvalidIndex);
  // An empty polyline has no vertex 0, and paramOf has no segment to project on, so both end in
  // the same index error.
  EXPECT_THROW(OdGePolyline3d().vertexAt(0), OdError_InvalidIndex);
  EXPECT_THROW(OdGePolyline3d().paramOf(OdGePoint3d()), OdError_InvalidIndex);
  EXPECT_EQ(4, poly.numVertices());

  // A vertex moved in place keeps the cached lengths.
  poly.setVertexAt(1, OdGePoint3d(6, 0, 0));
  EXPECT_TRUE(poly.vertexAt(1).isEqualTo(OdGePoint3d(6, 0, 0)));
  OdGeInterval range;
  poly.getInterval(range);
  // With the vertex at (6, 0, 0) the segments measure 6 and 5, 11 in all, but the interval still
  // ends at 3 + 4 = 7. Code that moves vertices cannot take the upper bound for the new length.
  EXPECT_DOUBLE_EQ(7.0, range.upperBound());
}

TEST(OdGePolyline3d, CopiesAssignmentAndEquality)
{
  const OdGePolyline3d a(lChain());
  OdGePolyline3d b;
  // Remembers the implementation block to show that assigning an entity of the same kind fills the
  // existing block and does not replace it.
  const OdGeEntity3dImpl* before = OdGeEntity3d::getImpl(&b);
  b = a;
  EXPECT_EQ(before, OdGeEntity3d::getImpl(&b));  // in place
  EXPECT_TRUE(a == b);
  // Writing through one of two polylines that share a vertex array must detach it first, or the
  // source of the assignment would change as well.
  b.setVertexAt(0, OdGePoint3d(0, 0, 1));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a.vertexAt(0).isEqualTo(OdGePoint3d()));  // the shared array was copied on write
  const OdGePoint3d raw[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 0}};
  EXPECT_TRUE(OdGePolyline3d(4, raw) == a);
  // Three vertices trace the same path, as the fourth adds no length, but the two are not equal:
  // the vertex lists count, not the shape.
  EXPECT_FALSE(OdGePolyline3d(3, raw) == a);
}

TEST(OdGePolyline3d, FromACurveAndNotProvidedForms)
{
  // Half a circle of radius 2, so the arc length is 2 * pi.
  const OdGeCircArc3d arc(OdGePoint3d(), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, 0.0, kPi);
  const OdGePolyline3d poly(arc, 0.01);
  ASSERT_GT(poly.numVertices(), 4);
  // Sampled vertices lie on the arc itself, which makes the polyline inscribed. Its length can
  // therefore approach 2 * pi from below but not exceed it, as the two range checks expect.
  for (int i = 0; i < poly.numVertices(); ++i) EXPECT_NEAR(2.0, poly.vertexAt(i).distanceTo(OdGePoint3d()), 1e-9);
  OdGeInterval range;
  poly.getInterval(range);
  EXPECT_NEAR(2 * kPi, range.upperBound(), 0.05);  // chords a little shorter than the arc
  EXPECT_LE(range.upperBound(), 2 * kPi);

  {
    HandlerScope scope;
    // An infinite line has no ends to sample between. As the handler returns, the constructor
    // completes and leaves a polyline without vertices.
    const OdGePolyline3d empty(OdGeLine3d(OdGePoint3d(), OdGeVector3d(1, 0, 0)), 0.01);
    EXPECT_EQ(eInvalidInput, s_lastCode);
    EXPECT_EQ(0, empty.numVertices());
  }

  OdGeImplPool& pool = odGeImplPoolOf<OdGePolyline3dImpl>();
  // Compared as a difference, because objects alive elsewhere may hold blocks of the same pool.
  const OdInt32 inUse = pool.inUseCount();
  EXPECT_EQ(geNotImplementedText("OdGePolyline3dImpl::OdGePolyline3dImpl", "kPolyline3d"),
            geNotImplementedTail([] { OdGePolyline3d(OdGeKnotVector(), lChain()); }));
  EXPECT_EQ(inUse, pool.inUseCount());  // the block went back to the pool
  // The report names the base class method that was reached, here transformBy by way of
  // translateBy, but the type of the actual entity.
  EXPECT_EQ(geNotImplementedText("OdGeEntity3dImpl::transformBy", "kPolyline3d"),
            geNotImplementedTail([] { OdGePolyline3d(lChain()).translateBy(OdGeVector3d(1, 0, 0)); }));
  // degree() can be called on a polyline although isKindOf(kSplineEnt3d) is false for it; the call
  // ends in the report of the spline base class.
  EXPECT_EQ(geNotImplementedText("OdGeSplineEnt3dImpl::degree", "kPolyline3d"),
            geNotImplementedTail([] { OdGePolyline3d(lChain()).degree(); }));
}

TEST(OdGeNurbCurve3d, FromAPolylineTakesItsVerticesAsControlPoints)
{
  OdGePoint3dArray p = lChain();
  // Replaces the repeated vertex so that the four control points differ and form three sides of a
  // rectangle.
  p[3] = OdGePoint3d(0, 4, 0);
  const OdGePolyline3d poly(p);
  const OdGeNurbCurve3d cubic(3, poly);
  EXPECT_EQ(3, cubic.degree());
  ASSERT_EQ(4, cubic.numControlPoints());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(cubic.controlPointAt(i).isEqualTo(p[OdUInt32(i)]));
  // Control points plus degree plus one: 4 + 3 + 1 = 8.
  EXPECT_EQ(8, cubic.numKnots());
  EXPECT_FALSE(cubic.isRational());
  EXPECT_FALSE(cubic.hasFitData());
  EXPECT_TRUE(cubic.startPoint().isEqualTo(p[0]));
  EXPECT_TRUE(cubic.endPoint().isEqualTo(p[3]));
  // A single cubic span is the Bezier curve of the four points.
  const double t = 0.25, s = 1 - t;
  const OdGePoint3d bezier(p[0].x * s * s * s + 3 * p[1].x * s * s * t + 3 * p[2].x * s * t * t + p[3].x * t * t * t,
                           p[0].y * s * s * s + 3 * p[1].y * s * s * t + 3 * p[2].y * s * t * t + p[3].y * t * t * t, 0);
  // t is mapped onto the curve's own parameter range, so the check holds whatever knot values the
  // constructor picks for the cubic.
  EXPECT_TRUE(cubic.evalPoint(cubic.startParam() + t * (cubic.endParam() - cubic.startParam())).isEqualTo(bezier));

  // Degree 1 runs through every vertex at the integer knots; too high a degree is lowered.
  const OdGeNurbCurve3d linear(1, poly);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(linear.evalPoint(double(i)).isEqualTo(p[OdUInt32(i)])) << i;
  // The degree is brought into the range from 1 to the number of points less one: 7 becomes 3 and
  // 0 becomes 1. With no vertices at all the result is an empty curve.
  EXPECT_EQ(3, OdGeNurbCurve3d(7, poly).degree());
  EXPECT_EQ(1, OdGeNurbCurve3d(0, poly).degree());
  EXPECT_EQ(0, OdGeNurbCurve3d(3, OdGePolyline3d()).numControlPoints());
}

TEST(OdGeNurbCurve3d, KnotParameterizationFormsAreNotProvided)
{
  const OdGePoint3dArray fit = lChain();
  // Built from fit points, so there is fit data that the refused calls below could damage; the
  // count of 4 is checked after them.
  OdGeNurbCurve3d curve(fit);
  OdGePoint3dArray points;
  OdGeTolerance tol;
  bool exist = false;
  OdGeVector3d s, e;
  OdGe::OdGeKnotParameterization kp = OdGe::kChord;
  struct Case { const char* method; std::string tail; };
  // The calls run while the table is being built, in the order listed, and the loop below only
  // compares the captured texts. A failure there says nothing about which call ran last.
  const Case cases[] = {
    {"OdGe_NurbCurve3dImpl::getFitData", geNotImplementedTail([&] { curve.getFitData(points, tol, exist, s, e, kp); })},
    {"OdGe_NurbCurve3dImpl::setFitData", geNotImplementedTail([&] { curve.setFitData(fit, s, e, OdGe::kUniform); })},
    {"OdGe_NurbCurve3dImpl::getFitKnotParameterization", geNotImplementedTail([&] { curve.getFitKnotParameterization(kp); })},
    {"OdGe_NurbCurve3dImpl::setFitKnotParameterization", geNotImplementedTail([&] { curve.setFitKnotParameterization(kp); })},
    {"OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl",
     geNotImplementedTail([&] { OdGeNurbCurve3d(fit, OdGeVector3dArray(), tol, false); })},
    {"OdGe_NurbCurve3dImpl::OdGe_NurbCurve3dImpl",
     geNotImplementedTail([&] { OdGeNurbCurve3d(fit, s, e, true, true, OdGe::kSqrtChord); })},
  };
  for (const Case& c : cases) EXPECT_EQ(geNotImplementedText(c.method, "kNurbCurve3d"), c.tail);
  EXPECT_EQ(4, curve.numFitPoints());  // nothing changed

  const OdGePoint2dArray fit2 = [] { OdGePoint2dArray a; a.append(OdGePoint2d(0, 0)); a.append(OdGePoint2d(1, 1)); return a; }();
  OdGeNurbCurve2d curve2(fit2);
  OdGePoint2dArray points2;
  OdGeVector2d s2, e2;
  // The same six forms for the plane curve. Only the class in the method name and the entity type
  // in the report differ.
  const Case cases2[] = {
    {"OdGe_NurbCurve2dImpl::getFitData", geNotImplementedTail([&] { curve2.getFitData(points2, tol, exist, s2, e2, kp); })},
    {"OdGe_NurbCurve2dImpl::setFitData", geNotImplementedTail([&] { curve2.setFitData(fit2, s2, e2, OdGe::kUniform); })},
    {"OdGe_NurbCurve2dImpl::getFitKnotParameterization", geNotImplementedTail([&] { curve2.getFitKnotParameterization(kp); })},
    {"OdGe_NurbCurve2dImpl::setFitKnotParameterization", geNotImplementedTail([&] { curve2.setFitKnotParameterization(kp); })},
    {"OdGe_NurbCurve2dImpl::OdGe_NurbCurve2dImpl",
     geNotImplementedTail([&] { OdGeNurbCurve2d(fit2, OdGeVector2dArray(), tol, false); })},
    {"OdGe_NurbCurve2dImpl::OdGe_NurbCurve2dImpl",
     geNotImplementedTail([&] { OdGeNurbCurve2d(fit2, s2, e2, true, true, OdGe::kSqrtChord); })},
  };
  for (const Case& c : cases2) EXPECT_EQ(geNotImplementedText(c.method, "kNurbCurve2d"), c.tail);
}

// Covers both ways out of a refused constructor: by exception, where the implementation block must
// go back to its pool, and by normal return, where a usable empty curve must remain.
TEST(OdGeNurbCurve3d, NotProvidedConstructionLeavesNoPoolBlockAndAnEmptyCurveWhenTheHandlerReturns)
{
  OdGeImplPool& pool3 = odGeImplPoolOf<OdGe_NurbCurve3dImpl>();
  OdGeImplPool& pool2 = odGeImplPoolOf<OdGe_NurbCurve2dImpl>();
  const OdInt32 in3 = pool3.inUseCount(), in2 = pool2.inUseCount();
  EXPECT_THROW(OdGeNurbCurve3d(lChain(), OdGeVector3dArray(), OdGeTolerance(), true), OdError);
  EXPECT_THROW(OdGeNurbCurve2d(OdGePoint2dArray(), OdGeVector2dArray(), OdGeTolerance(), true), OdError);
  // No destructor runs for an object whose constructor throws, so a block not released on that
  // path would show here as a higher count.
  EXPECT_EQ(in3, pool3.inUseCount());
  EXPECT_EQ(in2, pool2.inUseCount());
  // Installed only after the EXPECT_THROW checks, since with the returning handler those
  // constructors would complete instead of throwing.
  HandlerScope scope;
  const OdGeNurbCurve3d left(lChain(), OdGeVector3d(), OdGeVector3d(), false, false, OdGe::kChord);
  EXPECT_EQ(eNotImplementedYet, s_lastCode);
  // Four fit points were passed in, but none of them is kept.
  EXPECT_EQ(0, left.numControlPoints());
  EXPECT_EQ(0, left.numFitPoints());
}

}  // namespace odGePolyline3dTestFile
}  // namespace
