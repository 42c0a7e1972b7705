// The lightweight polyline: vertex data and its side arrays, segments, curve queries and area,
// transform, explode, drawing, audit, and its DWG and DXF fields with bad input.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeScale3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/entities/DxfGroupList.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestMath.h"

namespace
{

// Fixture for polylines with or without a place in the drawing. `polyline` builds a loose one and
// `resident` adds it to the model space; tests that file, audit or draw use the latter, while pure
// geometry works on loose ones.
class PolylineTest : public SymtabDrawingTest
{
protected:
  PolylineTest() : SymtabDrawingTest(true) {}

  // A polyline of the points (x, y) with the bulges given per vertex.
  OdDbPolylinePtr polyline(std::initializer_list<OdGePoint2d> points, std::initializer_list<double> bulges = {})
  {
    OdDbPolylinePtr made = OdDbPolyline::createObject();
    unsigned int i = 0;
    // An index equal to the current count appends, so counting up from 0 keeps the points in the
    // order given.
    for (const OdGePoint2d& p : points) made->addVertexAt(i++, p);
    i = 0;
    // Fewer bulges than points is fine, as the remaining vertices read as 0. More bulges than
    // points would fail with eInvalidIndex.
    for (double b : bulges) made->setBulgeAt(i++, b);
    return made;
  }
  OdDbPolylinePtr resident(const OdDbPolylinePtr& p)
  {
    // The pointer passed in is returned, still open, so a call can wrap the creation of the
    // polyline.
    add(p.get(), db->getModelSpaceId());
    return p;
  }

  // Reads the text as the polyline's DXF groups (the subclass marker first when modern).
  OdResult readDxf(OdDbPolyline* p, const std::string& groups, int version = 29)
  {
    // The closing ENDSEC gives the reader a group 0 to stop at. The R12 method is used at every
    // version, including the default 29, so the text is a bare list of groups without a subclass
    // marker.
    TestFiling in = inDrawing(asciiReading(groups + "  0\nENDSEC\n", version));
    return p->readDxfFieldsR12(in.filer.get());
  }
};


TEST_F(PolylineTest, NewPolylineIsDegenerate)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  double param = -1.0;
  EXPECT_EQ(eDegenerateGeometry, p->getEndParam(param));
  // The failing call still writes its result: the -1 put in beforehand has become 0.
  EXPECT_EQ(0.0, param);
  OdGePoint3d point;
  EXPECT_EQ(eDegenerateGeometry, p->getStartPoint(point));
  OdGePlane plane;
  int planarity = 0;
  EXPECT_EQ(eDegenerateGeometry, p->getPlane(plane, planarity));
  // Likewise the planarity is set to 1 even though no plane could be given.
  EXPECT_EQ(1, planarity);
  double area = -1.0;
  // Area is the exception among these queries: with no vertices it succeeds and answers 0.
  EXPECT_EQ(eOk, p->getArea(area));
  EXPECT_EQ(0.0, area);
  OdRxObjectPtrArray pieces;
  EXPECT_EQ(eDegenerateGeometry, p->explode(pieces));
  // An index with no vertex is answered with kEmpty here, whereas `getPointAt` refuses it with an
  // error.
  EXPECT_EQ(OdDbPolyline::kEmpty, p->segType(0));
}

TEST_F(PolylineTest, IndexChecksAndValidatedSetters)
{
  OdDbPolylinePtr p = polyline({OdGePoint2d(0, 0)});
  // The polyline has one vertex, so index 1 is already past the end for reading a point or setting
  // a bulge. For `addVertexAt` index 1 would still append, which is why that case uses 2. Removing
  // the only vertex is refused as well.
  const struct { const char* name; OdResult code; std::function<void()> call; } kCases[] = {
      {"point past the end", eInvalidIndex, [&] { OdGePoint2d q; p->getPointAt(1, q); }},
      {"bulge past the end", eInvalidIndex, [&] { p->setBulgeAt(1, 0.5); }},
      {"vertex beyond the end", eInvalidIndex, [&] { p->addVertexAt(2, OdGePoint2d(1, 1)); }},
      {"negative constant width", eInvalidInput, [&] { p->setConstantWidth(-1.0); }},
      {"removing the last vertex", eDegenerateGeometry, [&] { p->removeVertexAt(0); }},
      {"segment of an open end", eInvalidIndex, [&] { OdGeLineSeg2d s; p->getLineSegAt(0, s); }},
      {"zero normal", eInvalidInput, [&] { p->setNormal(OdGeVector3d(0, 0, 0)); }},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.code, codeOf([&] { c.call(); })) << c.name;
  // The refused insertion and removal have left the one vertex in place.
  EXPECT_EQ(1u, p->numVerts());
  p->setNormal(OdGeVector3d(0, 0, 5));
  // The normal is stored at unit length: (0, 0, 5) reads back as (0, 0, 1).
  EXPECT_EQ(OdGeVector3d(0, 0, 1), p->normal());
}

TEST_F(PolylineTest, SideArraysGrowOnlyWhereTheyMust)
{
  OdDbPolylinePtr p = polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0), OdGePoint2d(3, 0),
                                OdGePoint2d(4, 0)});
  // An explicit bulge of 0 equals the default, so it must not bring the bulge array into being.
  p->addVertexAt(5, OdGePoint2d(5, 0), 0.0);
  EXPECT_FALSE(p->hasBulges());
  EXPECT_TRUE(p->isOnlyLines());
  p->addVertexAt(6, OdGePoint2d(6, 0), 0.5);
  // The bulge given to vertex 6 creates the array, and the vertices before it have to be filled
  // with 0 to keep the indices in step.
  EXPECT_EQ(0.0, p->getBulgeAt(5));
  EXPECT_EQ(0.5, p->getBulgeAt(6));
  EXPECT_FALSE(p->isOnlyLines());

  // Widths: the pairs before the index take the constant width, which still wins when read.
  p->setConstantWidth(0.5);
  p->setWidthsAt(3, 1.0, 2.0);
  double s = 0.0, e = 0.0;
  p->getWidthsAt(3, s, e);
  // The pair (1, 2) was set at this vertex, yet the constant width of 0.5 answers for both ends as
  // long as it is not 0.
  EXPECT_EQ(0.5, s);
  EXPECT_EQ(0.5, e);
  p->setConstantWidth(0.0);  // empties the pairs
  EXPECT_FALSE(p->hasWidth());
  // With the constant width back at 0, the same call now shows its pair.
  p->setWidthsAt(3, 1.0, 2.0);
  p->getWidthsAt(3, s, e);
  EXPECT_EQ(1.0, s);
  EXPECT_EQ(2.0, e);
  p->getWidthsAt(0, s, e);
  // Vertex 0 was filled in ahead of index 3 with the constant width, which is 0 by now.
  EXPECT_EQ(0.0, s);

  p->setVertexIdentifierAt(2, 7);
  EXPECT_TRUE(p->hasVertexIdentifiers());
  // A vertex that was given no identifier answers 0.
  EXPECT_EQ(0, p->getVertexIdentifierAt(6));
  p->removeVertexAt(0);
  // Removing vertex 0 shifts the identifiers with the points: the 7 set at index 2 is now at index
  // 1.
  EXPECT_EQ(7, p->getVertexIdentifierAt(1));
  // Trimming and padding change how the side arrays are stored, not what they answer. The bulge of
  // 0.5 set at index 6 moved to 5 with the removal above and must still be read there.
  p->trimVertexData();
  p->padVertexData();
  EXPECT_EQ(0.5, p->getBulgeAt(5));
  // With true, the given number of vertices is kept and the bulges are gone. With false the
  // polyline is emptied, and the 9 passed below has no effect.
  p->reset(true, 2);
  EXPECT_EQ(2u, p->numVerts());
  EXPECT_FALSE(p->hasBulges());
  p->reset(false, 9);
  EXPECT_EQ(0u, p->numVerts());
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. From (0, 0) to
// (2, 0) that is a half circle of radius 1 about (1, 0). Positive bulges run counter-clockwise, so
// it passes through (1, -1).
TEST_F(PolylineTest, BulgeOneIsAHalfCircle)
{
  OdDbPolylinePtr p = polyline({OdGePoint2d(0, 0), OdGePoint2d(2, 0)}, {1.0, 1.0});
  EXPECT_EQ(OdDbPolyline::kArc, p->segType(0));
  // Vertex 1 has a bulge too, but on an open polyline no segment starts at the last vertex, so it
  // counts as a point.
  EXPECT_EQ(OdDbPolyline::kPoint, p->segType(1));
  OdGePoint3d point;
  ASSERT_EQ(eOk, p->getPointAtParam(0.5, point));
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(1, -1, 0))) << point.x << " " << point.y;
  double dist = 0.0;
  EXPECT_EQ(eOk, p->getDistAtParam(1.0, dist));
  // Half the circumference of a circle of radius 1 is pi, and half of that length is therefore at
  // parameter 0.5.
  EXPECT_NEAR(kPi, dist, 1e-12);
  double param = 0.0;
  EXPECT_EQ(eOk, p->getParamAtDist(kPi / 2, param));
  EXPECT_NEAR(0.5, param, 1e-12);
  EXPECT_EQ(eOk, p->getParamAtPoint(OdGePoint3d(1, -1, 0), param));
  EXPECT_NEAR(0.5, param, 1e-9);
  // (1, 1) lies on the same circle but on the half the arc does not cover, so it is refused.
  // `onSegmentAt` has to tell the two halves apart in the same way below.
  EXPECT_EQ(eInvalidInput, p->getParamAtPoint(OdGePoint3d(1, 1, 0), param));
  OdGeVector3d deriv;
  EXPECT_EQ(eOk, p->getFirstDeriv(0.5, deriv));
  // At its lowest point a counter-clockwise arc heads in the direction of +x.
  EXPECT_TRUE(deriv.isCodirectionalTo(OdGeVector3d(1, 0, 0))) << deriv.x << " " << deriv.y;
  double onSegment = 0.0;
  EXPECT_TRUE(p->onSegmentAt(0, OdGePoint2d(1, -1), onSegment));
  EXPECT_NEAR(0.5, onSegment, 1e-9);
  EXPECT_FALSE(p->onSegmentAt(0, OdGePoint2d(1, 1), onSegment));

  // Closing brings the second vertex's bulge into use: another half circle leads from (2, 0)
  // through (1, 1) back to the start. Together they form a full circle of radius 1, with area pi.
  p->setClosed(true);
  double area = 0.0;
  EXPECT_EQ(eOk, p->getArea(area));
  EXPECT_NEAR(kPi, area, 1e-12);
  EXPECT_EQ(eOk, p->getEndParam(param));
  // The end parameter is the number of segments, which closing has raised from 1 to 2.
  EXPECT_EQ(2.0, param);
  EXPECT_EQ(eOk, p->getPointAtParam(2.0, point));  // the end of a closed polyline is its start
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(0, 0, 0)));
}

TEST_F(PolylineTest, LinesAreMeasuredAndAnOpenPolylineIsClosedForItsArea)
{
  OdDbPolylinePtr p = polyline({OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3)});
  double dist = 0.0;
  EXPECT_EQ(eOk, p->getDistAtParam(2.0, dist));
  // The segments are 4 and 3 long, which makes 7 at the last vertex.
  EXPECT_DOUBLE_EQ(7.0, dist);
  // Parameters run from 0 to 2 and distances from 0 to 7. The ends themselves are accepted, while
  // 2.5 and 7.5 are refused.
  EXPECT_EQ(eInvalidInput, p->getDistAtParam(2.5, dist));
  double param = 0.0;
  EXPECT_EQ(eOk, p->getParamAtDist(7.0, param));
  EXPECT_DOUBLE_EQ(2.0, param);
  EXPECT_EQ(eInvalidInput, p->getParamAtDist(7.5, param));
  double area = 0.0;
  EXPECT_EQ(eOk, p->getArea(area));
  // The missing side from (4, 3) back to (0, 0) is assumed, giving a right triangle of 4 * 3 / 2 =
  // 6.
  EXPECT_DOUBLE_EQ(6.0, area);
  OdGeVector3d deriv;
  EXPECT_EQ(eOk, p->getFirstDeriv(2.0, deriv));  // the last vertex ends the segment before it
  // On a line the derivative is the whole segment vector, not a unit one: (4, 3) minus (4, 0) is
  // (0, 3).
  EXPECT_EQ(OdGeVector3d(0, 3, 0), deriv);
  EXPECT_EQ(eOk, p->getSecondDeriv(0.5, deriv));
  EXPECT_TRUE(deriv.isZeroLength());
  p->setElevation(2.0);
  p->setNormal(OdGeVector3d(0, 0, -1));
  OdGePoint3d end;
  EXPECT_EQ(eOk, p->getEndPoint(end));
  // For the normal (0, 0, -1) the arbitrary axis rule gives an x axis of (-1, 0, 0) and a y axis
  // of (0, 1, 0), so (4, 3) lands at (-4, 3). The elevation of 2 is measured along the normal,
  // which gives z = -2.
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(-4, 3, -2)));
}

TEST_F(PolylineTest, TransformMirrorsBulgesAndRefusesUnevenScaling)
{
  OdDbPolylinePtr p = polyline({OdGePoint2d(1, 0), OdGePoint2d(3, 0)}, {0.5});
  p->setConstantWidth(1.0);
  OdGeMatrix3d uneven;
  uneven.setToScaling(2.0, 1.0, 1.0);
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, p->transformBy(uneven));
  OdGePoint2d q;
  p->getPointAt(1, q);
  // The refusal must come before any change, so the second vertex is still at (3, 0).
  EXPECT_EQ(OdGePoint2d(3, 0), q);
  OdDbEntityPtr copy;
  // Asking for a transformed copy fails on the same matrix, but with its own code.
  EXPECT_EQ(eExplodeBeforeTransform, p->getTransformedCopy(uneven, copy));

  OdGeMatrix3d mirror;
  // Mirroring in the plane x = 0 turns the direction of the arcs round, so the bulge changes sign
  // from 0.5 to -0.5, while the vertex at x = 3 moves to x = -3.
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)));
  EXPECT_EQ(eOk, p->transformBy(mirror));
  EXPECT_EQ(-0.5, p->getBulgeAt(0));
  OdGePoint3d world;
  p->getPointAt(1, world);
  EXPECT_TRUE(world.isEqualTo(OdGePoint3d(-3, 0, 0)));
  OdGeMatrix3d twice;
  twice.setToScaling(2.0);
  EXPECT_EQ(eOk, p->transformBy(twice));
  // Uniform scaling applies to widths as well as points: 1.0 becomes 2.0.
  EXPECT_DOUBLE_EQ(2.0, p->getConstantWidth());
}

TEST_F(PolylineTest, ExplodeMakesLinesAndArcsWithThePolylinesProperties)
{
  // Just the first vertex has a bulge, so the pieces are an arc followed by a line, in the order
  // of the segments.
  OdDbPolylinePtr p = polyline({OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 2)}, {1.0});
  p->setThickness(3.0);
  p->setColorIndex(4);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(eOk, p->explode(pieces));
  ASSERT_EQ(2u, pieces.size());
  OdDbArcPtr arc = OdDbArc::castFrom(pieces[0].get());
  ASSERT_FALSE(arc.isNull());
  EXPECT_TRUE(arc->center().isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_NEAR(1.0, arc->radius(), 1e-12);
  // Seen from the centre (1, 0), the start (0, 0) lies at angle pi and the end (2, 0) at 0. The
  // end may also be answered as 2 pi, so the next check removes full turns.
  EXPECT_NEAR(kPi, arc->startAngle(), 1e-12);  // counter-clockwise from (0, 0) through (1, -1)
  EXPECT_NEAR(0.0, std::fmod(arc->endAngle(), 2 * kPi), 1e-12);
  EXPECT_EQ(3.0, arc->thickness());
  EXPECT_EQ(4, arc->colorIndex());
  OdDbLinePtr line = OdDbLine::castFrom(pieces[1].get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(OdGePoint3d(2, 2, 0), line->endPoint());

  OdDbPolylinePtr single = polyline({OdGePoint2d(5, 5)});
  // A closed polyline with one vertex has a segment from that vertex to itself. It counts as a
  // point and explodes into a line of zero length rather than failing as the empty polyline does.
  single->setClosed(true);
  EXPECT_EQ(OdDbPolyline::kPoint, single->segType(0));
  pieces.clear();
  ASSERT_EQ(eOk, single->explode(pieces));
  ASSERT_EQ(1u, pieces.size());
  line = OdDbLine::castFrom(pieces[0].get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), line->endPoint());
}

TEST_F(PolylineTest, DrawsOnePlineFilledByTheDrawing)
{
  OdDbPolylinePtr p = resident(polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)}));
  struct Case { bool fillMode; const char* fill; };
  for (const Case& c : {Case{true, "fill 1"}, Case{false, "fill 2"}}) {
    db->setFILLMODE(c.fillMode);
    // A new recorder for each case starts with an empty log, so the two entries checked below, the
    // fill setting and then the polyline, come from this drawing call.
    OdStaticRxObject<RecordingWorldDraw> draw;
    // The recorder's context is given the drawing whose fill mode was just set, so the expected
    // entry changes from "fill 1" to "fill 2" when FILLMODE is off.
    draw.m_context.m_database = db;
    EXPECT_TRUE(p->worldDraw(&draw));
    ASSERT_EQ(2u, draw.log.size());
    EXPECT_EQ(c.fill, draw.log[0]);
    EXPECT_EQ("pline", draw.log[1]);
  }
}

TEST_F(PolylineTest, AuditCompletesTheVerticesAndCutsLongSideArrays)
{
  OdDbPolylinePtr p = resident(polyline({OdGePoint2d(3, 4)}));
  {
    AuditRun report = auditRun(false);
    p->audit(report.info());
    EXPECT_EQ(1, report.found());
    EXPECT_EQ(0, report.fixed());
    ASSERT_EQ(1u, report.printed().size());
    EXPECT_EQ("Has only 1 vertices | Not >= 2 | 1 vertices added", report.printed()[0]);
    // A reporting run announces the added vertex but leaves the polyline with its one.
    EXPECT_EQ(1u, p->numVerts());
  }
  {
    p->setBulgeAt(0, 0.25);
    AuditRun report = auditRun(true);
    // The fixing audit changes the polyline, so it is made writable first.
    p->upgradeOpen();
    p->audit(report.info());
    EXPECT_EQ(1, report.fixed());
    ASSERT_EQ(2u, p->numVerts());
    OdGePoint2d second;
    p->getPointAt(1, second);
    // The added vertex repeats the point (3, 4) but not the bulge: vertex 0 has 0.25 and the new
    // one 0.
    EXPECT_EQ(OdGePoint2d(3, 4), second);
    EXPECT_EQ(0.0, p->getBulgeAt(1));
  }
}

// The flag word announces what follows: constant width 0.5 on a closed polyline is 4 + 512.
TEST_F(PolylineTest, DwgFlagWordAndOptionalValues)
{
  OdDbPolylinePtr p = resident(polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)}));
  p->setConstantWidth(0.5);
  p->setClosed(true);
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  filer->setDatabase(db);
  p->writeDwgFields(filer.get());
  const std::string signature = filer->signature();
  ASSERT_GE(signature.size(), 5u);
  // The signature has one letter for each value written. The last five are the flag word, the
  // constant width, the vertex count and the two points.
  EXPECT_EQ("hdl22", signature.substr(signature.size() - 5));
  // Positions count values, just as the signature does, so five back from its end is the flag
  // word. The reads below have to follow in the order written.
  filer->seek(OdInt64(signature.size() - 5), 0);
  EXPECT_EQ(4 + 512, filer->readInt16());
  EXPECT_EQ(0.5, filer->readDouble());
  EXPECT_EQ(2, filer->readInt32());

  // Per-vertex widths: flag 32 without 4, every pair taken as the polyline answers it.
  p->setWidthsAt(1, 1.0, 2.0);
  // A bulge this large is written like any other; it is the reading that turns it into 0.
  p->setBulgeAt(0, 1e17);
  RecordingDwgFilerPtr wide = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  wide->setDatabase(db);
  p->writeDwgFields(wide.get());
  wide->rewind();
  OdDbPolylinePtr back = resident(OdDbPolyline::createObject());
  ASSERT_EQ(eOk, back->readDwgFields(wide.get()));
  EXPECT_TRUE(back->isClosed());
  EXPECT_EQ(0.0, back->getBulgeAt(0));  // a bulge of 1e16 or more reads as 0
  // The pairs go out as the polyline answers them: the constant width wins.
  double s = 0.0, e = 0.0;
  back->getWidthsAt(1, s, e);
  EXPECT_EQ(0.5, s);
  EXPECT_EQ(0.5, e);
  EXPECT_TRUE(back->hasWidth());
  // The widths came back as pairs, so the constant width is 0 even though both ends of the vertex
  // read 0.5.
  EXPECT_EQ(0.0, back->getConstantWidth());
  wide->seek(OdInt64(signature.size() - 5), 0);
  // The closed bit 512 stays, 16 announces the bulges and 32 the width pairs, while 4 is absent
  // because no constant width is written. The position found earlier still fits because the
  // entity's part before it has not changed.
  EXPECT_EQ(32 + 16 + 512, wide->readInt16());
}

TEST_F(PolylineTest, DwgCountsBeyondTheDataFailWithoutAllocating)
{
  // The entity part as a polyline writes it, then a flag word 0 and a vertex count of two
  // billion with nothing behind it.
  OdDbPolylinePtr source = resident(OdDbPolyline::createObject());
  OdStaticRxObject<OdDbDwgMemoryFiler> bad;
  bad.setDatabase(db);
  bad.setVersion(23);
  bad.setFilerKind(OdDbFiler::kFileFiler);
  // The qualified call writes the entity's part without the polyline's own fields, so those can be
  // written by hand after it.
  source->OdDbEntity::writeDwgFields(&bad);
  // A flag word of 0 announces no optional values, so the reader takes the next number as the
  // vertex count.
  bad.writeInt16(0);
  bad.writeInt32(2000000000);
  bad.rewind();
  OdDbPolylinePtr back = resident(OdDbPolyline::createObject());
  // The count has to be held against the data that is left before room is made for it; the read
  // then fails and the polyline keeps no vertices.
  EXPECT_EQ(eObjectImproperlyRead, back->readDwgFields(&bad));
  EXPECT_EQ(0u, back->numVerts());
}

TEST_F(PolylineTest, DxfReaderKeepsWidthPairsAndDropsBadBulges)
{
  OdDbPolylinePtr p = resident(OdDbPolyline::createObject());
  // The text holds three vertices, each begun by a group 10. The 0.7 comes before the first of
  // them, vertex 0 has a start width alone, vertex 1 has both widths and a bulge of 1e17, and
  // vertex 2 has a bulge and an identifier.
  ASSERT_EQ(eOk, readDxf(p.get(),
                         " 90\n3\n 70\n1\n 43\n0.0\n 42\n0.7\n 10\n0\n 20\n0\n 40\n1.5\n 10\n1\n 20\n0\n 40\n1\n 41\n2\n"
                         " 42\n1e17\n 10\n2\n 20\n1\n 42\n0.25\n 91\n9\n"));
  EXPECT_EQ(3u, p->numVerts());
  EXPECT_TRUE(p->isClosed());
  double s = -1.0, e = -1.0;
  p->getWidthsAt(0, s, e);  // a start width alone is dropped
  EXPECT_EQ(0.0, s);
  p->getWidthsAt(1, s, e);
  EXPECT_EQ(1.0, s);
  EXPECT_EQ(2.0, e);
  EXPECT_EQ(0.0, p->getBulgeAt(0));  // the bulge before the first vertex is ignored
  EXPECT_EQ(0.0, p->getBulgeAt(1));  // as is one of 1e16 or more
  EXPECT_EQ(0.25, p->getBulgeAt(2));
  EXPECT_EQ(9, p->getVertexIdentifierAt(2));

  OdDbPolylinePtr single = resident(OdDbPolyline::createObject());
  ASSERT_EQ(eOk, readDxf(single.get(), " 10\n4\n 20\n5\n"));
  // One vertex is not enough for a polyline, so reading adds a second at the same point.
  ASSERT_EQ(2u, single->numVerts());
  OdGePoint2d second;
  single->getPointAt(1, second);
  EXPECT_EQ(OdGePoint2d(4, 5), second);
}

// An R12 file's record holds the modern groups without markers, the entity's among them; each
// reading starts from no vertices.
TEST_F(PolylineTest, R12DxfRecordIsReadByTheSameRowsWithTheEntityGroupsAmongThem)
{
  OdDbPolylinePtr p = resident(OdDbPolyline::createObject());
  // Layer and colour stand among the polyline's groups, the colour (62) between the two widths of
  // the first vertex. The elevation (38) comes after the vertices and must still reach the
  // polyline rather than the last vertex.
  const std::string groups =
      "  8\n0\n 90\n2\n 10\n1\n 20\n2\n 40\n0.5\n 62\n3\n 41\n0.75\n 10\n3\n 20\n4\n 42\n0.5\n 38\n2\n";
  // The second pass reads into the same polyline. It must again end with two vertices, not four.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_EQ(eOk, readDxf(p.get(), groups, 16));
    ASSERT_EQ(2u, p->numVerts());
    OdGePoint2d first, second;
    p->getPointAt(0, first);
    p->getPointAt(1, second);
    EXPECT_EQ(OdGePoint2d(1, 2), first);
    EXPECT_EQ(OdGePoint2d(3, 4), second);
    double s = 0.0, e = 0.0;
    p->getWidthsAt(0, s, e);  // the entity's colour between the widths does not end the vertex
    EXPECT_EQ(0.5, s);
    EXPECT_EQ(0.75, e);
    EXPECT_EQ(0.5, p->getBulgeAt(1));
    EXPECT_EQ(2.0, p->elevation());
    EXPECT_EQ(3, p->colorIndex());
  }
}

TEST_F(PolylineTest, DxfWriterLeavesOutDefaultsAndTheBagFilerGetsThem)
{
  OdDbPolylinePtr p = resident(polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)}, {0.0, 0.5}));
  p->setVertexIdentifierAt(1, 6);
  struct Case { int version; bool has91; };
  for (const Case& c : {Case{29, true}, Case{27, false}}) {
    TestFiling out = inDrawing(makeAsciiFiling(c.version));
    p->writeDxfFields(out.filer.get());
    const std::string groups = groupList(out.bytes());
    // The constant width is written even at 0.0, but the bulge and identifier of the first vertex,
    // both 0, are left out, as are elevation, thickness and normal. The identifier of the second
    // vertex goes out for version 29 and not for 27.
    const std::string expected = std::string("100=AcDbPolyline 90=2 70=0 43=0.0 10=0.0 20=0.0 10=1.0 20=0.0 42=0.5 ") +
                                 (c.has91 ? "91=6 " : "");
    EXPECT_NE(std::string::npos, groups.find(expected)) << groups;
    // The expected groups must also be the last ones: their position plus their length has to
    // reach the end of the list.
    EXPECT_EQ(groups.size(), groups.find(expected) + expected.size()) << groups;
  }
  // Read back through the same reader.
  TestFiling out = inDrawing(makeAsciiFiling(29));
  p->writeDxfFields(out.filer.get());
  const std::string text = out.bytes();
  // The reading helper takes bare groups, so the text is cut at the vertex count, leaving out the
  // entity's groups and the subclass marker.
  const size_t own = text.find(" 90\r\n");
  ASSERT_NE(std::string::npos, own);
  OdDbPolylinePtr back = resident(OdDbPolyline::createObject());
  ASSERT_EQ(eOk, readDxf(back.get(), text.substr(own)));
  EXPECT_EQ(2u, back->numVerts());
  EXPECT_EQ(0.5, back->getBulgeAt(1));
  EXPECT_EQ(6, back->getVertexIdentifierAt(1));
}

TEST_F(PolylineTest, ConvertsToAndFromA2dPolyline)
{
  OdDbPolylinePtr p = resident(polyline({OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 2)}, {0.0, 0.5}));
  p->setConstantWidth(0.25);
  p->setClosed(true);
  p->setElevation(1.5);
  p->setVertexIdentifierAt(2, 8);
  OdDb2dPolylinePtr loose = OdDb2dPolyline::createObject();
  OdDbPolylinePtr notResident = polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)});
  // A polyline outside the drawing has no identity to hand over, so the replacement is refused.
  EXPECT_EQ(eIllegalReplacement, notResident->convertTo(loose.get(), true));

  // Taken before the conversion, because afterwards the id belongs to the new polyline.
  const OdDbObjectId id = p->objectId();
  OdDb2dPolylinePtr converted = OdDb2dPolyline::createObject();
  // This code is the successful outcome here: the new polyline has taken the old one's place, and
  // the old object is left to be deleted.
  ASSERT_EQ(eObjectToBeDeleted, p->convertTo(converted.get(), true));
  EXPECT_EQ(id, converted->objectId());  // the identity moved over
  EXPECT_TRUE(converted->isClosed());
  EXPECT_EQ(1.5, converted->elevation());
  // The constant width becomes the 2D polyline's default width, and the vertices carry it too, as
  // the check of the last vertex's end width shows.
  EXPECT_EQ(0.25, converted->defaultStartWidth());
  std::vector<OdDb2dVertexPtr> list;
  for (OdDbObjectIteratorPtr it = converted->vertexIterator(); !it->done(); it->step())
    list.push_back(OdDb2dVertex::castFrom(it->entity().get()));
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(0.5, list[1]->bulge());
  EXPECT_EQ(0.25, list[2]->endWidth());
  EXPECT_EQ(8, list[2]->vertexIdentifier());

  OdDbPolylinePtr back = OdDbPolyline::createObject();
  // With false the source keeps its identity, so `converted` can be used again for the refusals
  // below.
  ASSERT_EQ(eOk, back->convertFrom(converted.get(), false));
  EXPECT_EQ(3u, back->numVerts());
  // Equal widths throughout come back as one constant width rather than as pairs.
  EXPECT_EQ(0.25, back->getConstantWidth());
  EXPECT_EQ(0.5, back->getBulgeAt(1));
  EXPECT_EQ(8, back->getVertexIdentifierAt(2));
  EXPECT_TRUE(back->isClosed());

  // A spline-fit polyline, or one whose vertex carries extended data, is refused.
  converted->setPolyType(k2dCubicSplinePoly);
  EXPECT_EQ(eNotApplicable, back->convertFrom(converted.get(), false));
  // The type is set back to simple, so that the next refusal can come from the extended data
  // alone.
  converted->setPolyType(k2dSimplePoly);
  list[0]->upgradeOpen();
  // Extended data starts with the name of its application in group 1001; the values, here a string
  // in group 1000, follow it.
  OdResBufPtr xdata = OdResBuf::newRb(1001);
  xdata->setString(OD_T("ACAD"));
  OdResBufPtr item = OdResBuf::newRb(1000);
  item->setString(OD_T("x"));
  xdata->setNext(item.get());
  list[0]->setXData(xdata.get());
  OdDbPolylinePtr unchanged = polyline({OdGePoint2d(9, 9), OdGePoint2d(8, 8)});
  EXPECT_EQ(eNotApplicable, unchanged->convertFrom(converted.get(), false));
  // A refused conversion must leave its target as it was, with its own two vertices.
  EXPECT_EQ(2u, unchanged->numVerts());
  OdDbPolylinePtr residentOne = resident(polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)}));
  // The source still carries extended data, yet the answer names the target's place in the
  // drawing, so that check comes first.
  EXPECT_EQ(eAlreadyInDatabase, residentOne->convertFrom(converted.get(), true));
  // A lightweight polyline is not a 2D polyline and cannot serve as the source.
  EXPECT_EQ(eIllegalEntityType, unchanged->convertFrom(residentOne.get(), false));
}

// R14 to 2007 keep the identifiers in a round-trip record: one chunk of 12 bytes for (3, 5).
TEST_F(PolylineTest, VertexIdentifiersRoundTripThroughOlderFiles)
{
  OdDbPolylinePtr p = resident(polyline({OdGePoint2d(0, 0), OdGePoint2d(1, 0)}));
  p->setVertexIdentifierAt(0, 3);
  p->setVertexIdentifierAt(1, 5);
  // Saving for version 27 is prepared directly, without writing a file. It must leave the
  // identifiers in a record of the polyline's extension dictionary, which the following lines
  // open.
  OdDbObjectImpl::getImpl(p.get())->prepareForSave(p.get(), 1, 27);
  ASSERT_FALSE(p->extensionDictionary().isNull());
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(p->extensionDictionary().openObject().get());
  ASSERT_FALSE(dictionary.isNull());
  OdDbXrecordPtr record = OdDbXrecord::castFrom(dictionary->getAt(OD_T("ACAD_XREC_ROUNDTRIP")).openObject().get());
  ASSERT_FALSE(record.isNull());
  OdResBufPtr chain = record->rbChain();
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(102, chain->restype());
  EXPECT_EQ(OdString(OD_T("VERTEXIDENTIFIER")), chain->getString());
  ASSERT_FALSE(chain->next().isNull());
  const OdBinaryData& bytes = chain->next()->getBinaryChunk();
  // Numbers take four bytes, lowest byte first. The last eight bytes are the identifiers 3 and 5,
  // in vertex order.
  const OdUInt8 kExpected[12] = {3, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0};
  ASSERT_EQ(12u, bytes.size());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(kExpected[i], bytes[i]) << i;
  EXPECT_TRUE(chain->next()->next().isNull());
  // The record and the dictionary are let go before the load is completed, as that step takes them
  // away again.
  record = OdDbXrecordPtr();
  dictionary = OdDbDictionaryPtr();

  // Read back into four vertices: the counts differ, so all start at 0.
  p->addVertexAt(2, OdGePoint2d(2, 0), 0.0, -1.0, -1.0, 7);
  p->addVertexAt(3, OdGePoint2d(3, 0));
  // Completing the load puts the two stored identifiers on the first two vertices. The 7 given to
  // vertex 2 does not survive, and vertices 2 and 3 end at 0.
  OdDbObjectImpl::getImpl(p.get())->completeLoad(p.get(), 1, 27);
  EXPECT_EQ(3, p->getVertexIdentifierAt(0));
  EXPECT_EQ(5, p->getVertexIdentifierAt(1));
  EXPECT_EQ(0, p->getVertexIdentifierAt(2));
  EXPECT_EQ(0, p->getVertexIdentifierAt(3));
  // Once the identifiers are back on the vertices the record has served its purpose, and the
  // extension dictionary, left with nothing in it, goes as well.
  EXPECT_TRUE(p->extensionDictionary().isNull());
}

}  // namespace
