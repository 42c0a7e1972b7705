// The 2D polyline as a curve over its path, its drawing, explode and transform, and its
// fitting: the biarc curve fit, the B-spline fit and straightening.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

namespace
{

// Checks the 2D polyline as a curve and the fits that rewrite its vertex list. Each row gives a
// vertex's position, its type and the bulge of the segment that starts there; the fixture turns
// rows into a polyline in model space. Tests then query, explode, transform, draw or fit it and
// compare with values worked out by hand. Fit results are compared as a string of type digits in
// list order: 0 for a given vertex, 1 for a spline control point, 2 for a spline point and 3 for a
// curve-fit joint.
struct V
{
  double x, y, bulge;
  OdDb2dVertexType type;
};

class Polyline2dGeometryTest : public SymtabDrawingTest
{
protected:
  Polyline2dGeometryTest() : SymtabDrawingTest(true) {}

  OdDb2dPolylinePtr polylineOf(const std::vector<V>& vertices, bool closed = false)
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    // The polyline joins the drawing before it gets vertices, so each one becomes resident as it
    // is appended.
    add(p.get(), db->getModelSpaceId());
    for (const V& v : vertices) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(v.x, v.y, 0));
      vertex->setBulge(v.bulge);
      vertex->setVertexType(v.type);
      p->appendVertex(vertex.get());
    }
    // Closing adds a segment back to the first vertex but no vertex to the list.
    if (closed) p->makeClosed();
    return p;
  }
  OdDb2dPolylinePtr simple(const std::vector<OdGePoint2d>& points, bool closed = false)
  {
    std::vector<V> vertices;
    for (const OdGePoint2d& p : points) vertices.push_back({p.x, p.y, 0.0, k2dVertex});
    return polylineOf(vertices, closed);
  }
  // The returned pointers keep the vertices open as long as the vector lives, so tests that go on
  // to change the polyline use it as a temporary.
  std::vector<OdDb2dVertexPtr> vertices(const OdDb2dPolyline* p)
  {
    std::vector<OdDb2dVertexPtr> out;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      out.push_back(OdDb2dVertex::castFrom(it->entity().get()));
    return out;
  }
  // The vertex types in list order, as digits.
  std::string types(const OdDb2dPolyline* p)
  {
    std::string out;
    for (const OdDb2dVertexPtr& v : vertices(p)) out += std::to_string(int(v->vertexType()));
    return out;
  }
  const std::vector<OdGePoint2d> kBend = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)};
  const std::vector<OdGePoint2d> kSquare = {OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 2), OdGePoint2d(0, 2)};
};

// A whole parameter is a vertex on the path and the fraction is the share of the segment behind
// it. On the open bend, 1.5 is half way from (10, 0) to (10, 10): the point (10, 5) at elevation
// 3, after a distance of 10 + 5 = 15.
TEST_F(Polyline2dGeometryTest, CurveQueriesOverThePath)
{
  OdDb2dPolylinePtr open = simple(kBend);
  open->setElevation(3.0);
  double v = 0.0;
  OdGePoint3d point;
  EXPECT_EQ(eOk, open->getEndParam(v));
  EXPECT_EQ(2.0, v);
  EXPECT_EQ(eOk, open->getPointAtParam(1.5, point));
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(10, 5, 3)));
  EXPECT_EQ(eOk, open->getDistAtParam(1.5, v));
  EXPECT_NEAR(15.0, v, 1e-9);
  EXPECT_EQ(eOk, open->getParamAtDist(15.0, v));
  EXPECT_NEAR(1.5, v, 1e-9);
  // The open bend ends at parameter 2, so 2.5 is refused and not clamped.
  EXPECT_EQ(eInvalidInput, open->getDistAtParam(2.5, v));
  EXPECT_EQ(eOk, open->getDistAtParam(2.0, v));
  EXPECT_NEAR(20.0, v, 1e-9);
  // The point lies 2 of 10 units along the second segment, hence 1 + 0.2.
  EXPECT_EQ(eOk, open->getParamAtPoint(OdGePoint3d(10, 2, 3), v));
  EXPECT_NEAR(1.2, v, 1e-9);

  OdDb2dPolylinePtr closed = simple(kBend, true);
  EXPECT_EQ(eOk, closed->getEndParam(v));
  // The closing segment raises the end parameter from 2 to 3 and adds the diagonal from (10, 10)
  // to (0, 0), of length sqrt(200).
  EXPECT_EQ(3.0, v);
  EXPECT_EQ(eOk, closed->getEndPoint(point));
  EXPECT_EQ(OdGePoint3d(0, 0, 0), point);
  EXPECT_EQ(eOk, closed->getDistAtParam(3.0, v));
  EXPECT_NEAR(20.0 + std::sqrt(200.0), v, 1e-9);

  // A half circle of bulge 1.
  OdDb2dPolylinePtr half = polylineOf({{0, 0, 1.0, k2dVertex}, {2, 0, 0.0, k2dVertex}});
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. Over a chord
  // of 2 the radius is 1 and the length is pi.
  EXPECT_EQ(eOk, half->getDistAtParam(1.0, v));
  EXPECT_NEAR(kPi, v, 1e-9);
  EXPECT_EQ(eOk, half->getPointAtParam(0.5, point));
  // Measures the distance from the centre only, so it does not say on which side of the chord the
  // arc lies.
  EXPECT_NEAR(1.0, point.distanceTo(OdGePoint3d(1, 0, 0)), 1e-9);

  // Frame points are not on the path.
  OdDb2dPolylinePtr framed = polylineOf({{0, 0, 0, k2dVertex}, {5, 5, 0, k2dSplineCtlVertex}, {1, 0, 0, k2dVertex},
                                         {7, 7, 0, k2dSplineCtlVertex}});
  EXPECT_EQ(eOk, framed->getEndParam(v));
  EXPECT_EQ(1.0, v);

  // The square whose closing segment bulges out by a half disc.
  OdDb2dPolylinePtr rounded = polylineOf({{0, 0, 0, k2dVertex}, {2, 0, 0, k2dVertex}, {2, 2, 0, k2dVertex},
                                          {0, 2, 1.0, k2dVertex}}, true);
  EXPECT_EQ(eOk, rounded->getArea(v));
  // The square has area 4, and the half disc of radius 1 on its left side adds pi / 2.
  EXPECT_NEAR(4.0 + kPi / 2.0, v, 1e-9);

  OdDb2dPolylinePtr one = simple({OdGePoint2d(1, 1)});
  // One vertex has no segment while open; closed, it has one that returns to itself, so the end
  // parameter is 1.
  EXPECT_EQ(eDegenerateGeometry, one->getEndParam(v));
  one->makeClosed();
  EXPECT_EQ(eOk, one->getEndParam(v));
  EXPECT_EQ(1.0, v);
  OdDb2dPolylinePtr none = simple({});
  // With no vertices at all the error depends on the query: degenerate geometry for the start
  // point, invalid input for a parameter.
  EXPECT_EQ(eDegenerateGeometry, none->getStartPoint(point));
  EXPECT_EQ(eInvalidInput, none->getPointAtParam(0.0, point));
}

TEST_F(Polyline2dGeometryTest, ExplodeTransformAndDrawing)
{
  OdDb2dPolylinePtr p = polylineOf({{0, 0, 1.0, k2dVertex}, {2, 0, 0, k2dVertex}, {2, 2, 0, k2dVertex}});
  p->setThickness(0.5);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, p->explode(parts));
  ASSERT_EQ(2u, parts.size());
  OdDbArcPtr arc = OdDbArc::castFrom(parts[0].get());
  ASSERT_FALSE(arc.isNull());
  // The first segment has bulge 1 over a chord of 2, which gives an arc of radius 1; the second is
  // straight and becomes a line.
  EXPECT_NEAR(1.0, arc->radius(), 1e-12);
  EXPECT_EQ(0.5, arc->thickness());
  EXPECT_FALSE(OdDbLine::castFrom(parts[1].get()).isNull());
  OdRxObjectPtrArray single;
  // A single vertex explodes into a line of zero length instead of failing; an empty polyline does
  // fail.
  ASSERT_EQ(eOk, simple({OdGePoint2d(3, 4)})->explode(single));
  ASSERT_EQ(1u, single.size());
  OdDbLinePtr dot = OdDbLine::castFrom(single[0].get());
  EXPECT_EQ(dot->startPoint(), dot->endPoint());
  OdRxObjectPtrArray nothing;
  EXPECT_EQ(eDegenerateGeometry, simple({})->explode(nothing));

  // Scaling doubles widths and thickness; mirroring turns every bulge.
  p->setDefaultStartWidth(1.0);
  OdDb2dVertexPtr first = OdDb2dVertex::castFrom(p->vertexIterator()->entity(OdDbObject::kForWrite).get());
  first->setStartWidth(0.25);
  // Closes the vertex before transformBy goes through the list.
  first = OdDb2dVertexPtr();
  OdGeMatrix3d twice;
  twice.setToScaling(2.0);
  ASSERT_EQ(eOk, p->transformBy(twice));
  // The factor 2 reaches the polyline's own fields and those of its vertices: default width 1 to
  // 2, thickness 0.5 to 1, vertex width 0.25 to 0.5, and (2, 2) to (4, 4).
  EXPECT_EQ(2.0, p->defaultStartWidth());
  EXPECT_EQ(1.0, p->thickness());
  EXPECT_EQ(0.5, vertices(p.get())[0]->startWidth());
  EXPECT_EQ(OdGePoint3d(4, 4, 0), vertices(p.get())[2]->position());
  OdGeMatrix3d mirror;
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)));
  ASSERT_EQ(eOk, p->transformBy(mirror));
  EXPECT_EQ(-1.0, vertices(p.get())[0]->bulge());
  OdGeMatrix3d uneven;
  uneven.setToScaling(1.0, 2.0, 1.0);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, p->transformBy(uneven));

  // A spline fit draws its path, and with SPLFRAME its frame in the continuous linetype.
  OdDb2dPolylinePtr fitted = simple(kSquare);
  ASSERT_EQ(eOk, fitted->splineFit(k2dCubicSplinePoly, 4));
  for (bool frame : {false, true}) {
    db->setSPLFRAME(frame);
    OdStaticRxObject<RecordingWorldDraw> draw;
    // The recorder is given the drawing whose SPLFRAME was just set.
    draw.m_context.m_database = db;
    fitted->worldDraw(&draw);
    int plines = 0, polylines = 0;
    for (const std::string& line : draw.log) {
      plines += line == "pline";
      // A match at position 0 makes this a prefix test; the frame is the polyline through the four
      // points of the square.
      polylines += line.rfind("polyline 4 ", 0) == 0;
    }
    EXPECT_EQ(1, plines);
    EXPECT_EQ(frame ? 1 : 0, polylines);
  }
  db->setSPLFRAME(false);
}

// A curve fit puts a joint between neighbouring vertices and joins the pieces by arcs that share a
// tangent. Three points get two joints, "03030", and so four segments with end parameter 4.
TEST_F(Polyline2dGeometryTest, CurveFitJoinsTheVerticesByTangentArcs)
{
  // Three points of the unit circle about (1, 0): the fit is the half circle itself.
  OdDb2dPolylinePtr arc = simple({OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 0)});
  ASSERT_EQ(eOk, arc->curveFit());
  EXPECT_EQ(k2dFitCurvePoly, arc->polyType());
  EXPECT_EQ("03030", types(arc.get()));
  for (const OdDb2dVertexPtr& v : vertices(arc.get()))
    EXPECT_NEAR(1.0, v->position().distanceTo(OdGePoint3d(1, 0, 0)), 1e-9);
  double length = 0.0;
  ASSERT_EQ(eOk, arc->getDistAtParam(4.0, length));
  EXPECT_NEAR(kPi, length, 1e-9);
  // A second fit first removes the vertices of the first.
  ASSERT_EQ(eOk, arc->curveFit());
  EXPECT_EQ("03030", types(arc.get()));

  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> points;
    bool closed;
    const char* types;
  };
  // Where the path bends, an open polyline of n points gets n - 1 joints and a closed one gets n:
  // the zigzag has 4 + 3 = 7 digits, the square 4 + 4 = 8. Two points or points on one line get
  // none.
  const Case kCases[] = {
      {"two vertices only set the flag", {OdGePoint2d(0, 0), OdGePoint2d(1, 0)}, false, "00"},
      {"collinear points stay straight", {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(3, 0)}, false, "000"},
      {"a closed square gets one joint per side", kSquare, true, "03030303"},
      {"a zigzag turns both ways", {OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 0), OdGePoint2d(3, 1)}, false,
       "0303030"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDb2dPolylinePtr p = simple(c.points, c.closed);
    ASSERT_EQ(eOk, p->curveFit());
    EXPECT_EQ(k2dFitCurvePoly, p->polyType());
    EXPECT_EQ(c.types, types(p.get()));
    // The path still runs through the given vertices, over finite arcs.
    double length = 0.0, end = 0.0;
    ASSERT_EQ(eOk, p->getEndParam(end));
    ASSERT_EQ(eOk, p->getDistAtParam(end, length));
    EXPECT_TRUE(std::isfinite(length) && length > 0.0) << length;
    for (const OdDb2dVertexPtr& v : vertices(p.get())) EXPECT_TRUE(std::isfinite(v->bulge()) && std::isfinite(v->position().x));
    // Tangent arcs: the direction leaving each inner vertex is the one arriving there.
    if (std::string(c.types).find('3') == std::string::npos) continue;
    // Covers the inner vertices only; the ends of the path have a segment on one side of the
    // parameter range.
    for (int k = 1; k < int(end); ++k) {
      OdGeVector3d arriving, leaving;
      // Just below k the derivative belongs to the segment that ends at the vertex, at k itself to
      // the one that starts there.
      ASSERT_EQ(eOk, p->getFirstDeriv(k - 1e-9, arriving));
      ASSERT_EQ(eOk, p->getFirstDeriv(double(k), leaving));
      EXPECT_LT(arriving.angleTo(leaving), 1e-6) << "at vertex " << k;
    }
  }
  // Straighten takes the joints and the arcs away.
  OdDb2dPolylinePtr square = simple(kSquare, true);
  ASSERT_EQ(eOk, square->convertToPolyType(k2dFitCurvePoly));
  square->straighten();
  EXPECT_EQ("0000", types(square.get()));
  for (const OdDb2dVertexPtr& v : vertices(square.get())) EXPECT_EQ(0.0, v->bulge());
  EXPECT_EQ(k2dSimplePoly, square->polyType());
  EXPECT_EQ(eInvalidInput, codeOf([&] { square->convertToPolyType(OdDb2dPolyType(4)); }));
}

// After a fit the list holds the first control point, then all the spline points, then the other
// control points. The spline therefore runs from index 1 to index splinePoints.
TEST_F(Polyline2dGeometryTest, SplineFitSamplesTheFrame)
{
  struct Case
  {
    const char* name;
    int points;
    bool closed;
    OdDb2dPolyType type;
    int segments;
    int splinePoints;
  };
  // The open rows have one more point than sampled pieces: the cubics have one span, 8 + 1 = 9,
  // and the quadratic through four points has two, 2 * 8 + 1 = 17.
  const Case kCases[] = {
      {"open cubic of four", 4, false, k2dCubicSplinePoly, 8, 9},
      {"open quadratic of four", 4, false, k2dQuadSplinePoly, 8, 17},
      {"open cubic of three", 3, false, k2dCubicSplinePoly, 8, 9},
      {"closed cubic of four leaves the repeated end out", 4, true, k2dCubicSplinePoly, 3, 3 * 4 - 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDb2dPolylinePtr p = simple(std::vector<OdGePoint2d>(kSquare.begin(), kSquare.begin() + c.points), c.closed);
    OdDb2dVertexPtr first = OdDb2dVertex::castFrom(p->vertexIterator()->entity(OdDbObject::kForWrite).get());
    // Only this width is not zero, so the spline has to taper from 1 to 0.
    first->setStartWidth(1.0);
    first = OdDb2dVertexPtr();
    ASSERT_EQ(eOk, p->splineFit(c.type, OdInt16(c.segments)));
    EXPECT_EQ(c.type, p->polyType());
    EXPECT_EQ("1" + std::string(c.splinePoints, '2') + std::string(c.points - 1, '1'), types(p.get()));
    const std::vector<OdDb2dVertexPtr> list = vertices(p.get());
    if (!c.closed) {
      EXPECT_TRUE(list[1]->position().isEqualTo(OdGePoint3d(0, 0, 0)));
      EXPECT_TRUE(list[c.splinePoints]->position().isEqualTo(
          OdGePoint3d(kSquare[c.points - 1].x, kSquare[c.points - 1].y, 0)));
      // The widths run from the first frame vertex's start width to the last one's end width.
      EXPECT_NEAR(1.0, list[1]->startWidth(), 1e-12);
      EXPECT_NEAR(0.0, list[c.splinePoints]->endWidth(), 1e-12);
      // Each piece ends at the width with which the next one starts, so the outline has no step.
      EXPECT_NEAR(list[1]->endWidth(), list[2]->startWidth(), 1e-12);
    }
  }
  OdDb2dPolylinePtr arcs = simple(kSquare);
  // A negative segment count asks for arcs between the samples, which shows in the poly type and
  // in bulges that are not zero.
  ASSERT_EQ(eOk, arcs->splineFit(k2dCubicSplinePoly, -4));
  EXPECT_EQ(k2dFitCurvePoly, arcs->polyType());  // both flags
  bool anyBulge = false;
  for (const OdDb2dVertexPtr& v : vertices(arcs.get())) anyBulge = anyBulge || v->bulge() != 0.0;
  EXPECT_TRUE(anyBulge);

  OdDb2dPolylinePtr two = simple({OdGePoint2d(0, 0), OdGePoint2d(1, 0)});
  EXPECT_EQ(eNotApplicable, two->splineFit(k2dCubicSplinePoly, 8));
  EXPECT_EQ("00", types(two.get()));
  // The type is checked before the number of points: the same two vertices gave eNotApplicable
  // with a spline type.
  EXPECT_EQ(eInvalidInput, two->splineFit(k2dFitCurvePoly, 8));
  // SPLINETYPE 5 is the quadratic spline. With two pieces per span the four points give 2 * 2 + 1
  // = 5 spline points.
  db->setSPLINETYPE(5);
  db->setSPLINESEGS(2);
  OdDb2dPolylinePtr byDatabase = simple(kSquare);
  ASSERT_EQ(eOk, byDatabase->splineFit());
  EXPECT_EQ("1" + std::string(2 * 2 + 1, '2') + "111", types(byDatabase.get()));
  OdDb2dPolylinePtr loose = OdDb2dPolyline::createObject();
  // Without arguments the type and segment count come from the drawing, and a loose polyline has
  // none.
  EXPECT_EQ(eNoDatabase, loose->splineFit());
}

}  // namespace
