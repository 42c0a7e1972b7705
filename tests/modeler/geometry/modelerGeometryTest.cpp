// The module "ModelerGeometry" behind 3D solids, regions and bodies: found by name, it reads
// their ACIS data and writes it in the version and format each release stores; the wire form
// of their edges.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <cctype>
#include <cmath>
#include <string>
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/entities/OdDbSubentPath.h"
#include "geometry/OdGePoint2d.h"
#include <vector>
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/modeler/OdDbPolylineWire.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/entities/OdDbHelix.h"
#include "database/objects/OdDbProxyData.h"
#include "database/modeler/OdDbSurfaceProfile.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "database/objects/OdDbLoftOptions.h"
#include "frontend/kit.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisFile.h"
#include <memory>
#include "geometry/OdGeInterval.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/geometry/OdAcisBodyTransform.h"
#include "modeler/geometry/OdModelerPlanarBoolean.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/geometry/modelerTestBodies.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/support/RecordingGiDraw.h"
#include "database/core/database/OdDbDatabase.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "modeler/geometry/OdModelerGeometryModule.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

// The disc these tests share is one planar face bounded by one circular edge of radius 2 about the
// origin, so its area is 4 pi. Some expectations below quote record numbers taken from this text,
// such as a transform record $11 under a header count of 12, so changing the shared text breaks
// them even when the shape stays the same.
const char* const kDisc = kModelerDisc;

// GoogleTest builds a new fixture object for each test, so the kit is there before the test body
// starts and outlives the body's locals. The helpers are static and keep nothing between calls. A
// region or solid made in one test therefore cannot reach another through them.
class ModelerGeometry : public testing::Test
{
protected:
  FrontEndKit kit;
  // The text goes into the entity as it is, flagged present and not binary, and nothing here
  // checks that it reads. The failure tests depend on that: they store text that is not ACIS data,
  // and the error must come from the later operation under test and not from this helper.
  static OdDbRegionPtr regionOf(const std::string& text)
  {
    OdDbRegionPtr region = OdDbRegion::createObject();
    implOf(region.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
    return region;
  }
  // The region of the half disc of radius 1 above the centre, from an arc and its chord; null
  // when none is made.
  static OdDbRegionPtr halfDisc(const OdGePoint3d& center)
  {
    // Order and direction of the two curves matter, because createFromCurves chains them as given.
    // The arc runs from the centre + (1, 0) through the top to the centre - (1, 0), and the chord
    // must start where the arc ends and return to where it began. With the chord turned round, the
    // loop would not close.
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(1);
    arc->setStartAngle(0);
    arc->setEndAngle(std::acos(-1.0));
    OdDbLinePtr chord = OdDbLine::createObject();
    chord->setStartPoint(center - OdGeVector3d::kXAxis);
    chord->setEndPoint(center + OdGeVector3d::kXAxis);
    OdArray<OdDbEntity*> curves;
    curves.append(arc.get());
    curves.append(chord.get());
    OdRxObjectPtrArray made;
    // Both the result code and the count are checked, since createFromCurves can answer eOk and
    // make no region at all, as it does for a single line. A null return means the helper failed,
    // so callers test it before use.
    return OdDbRegion::createFromCurves(curves, made) == eOk && made.size() == 1 ? OdDbRegion::castFrom(made[0].get())
                                                                                 : OdDbRegionPtr();
  }
  // The region's modeler data filed in DWG of the version and read into a new region (null when
  // it does not read).
  static OdDbRegionPtr filedInDwg(const OdDbRegion* region, int fileVersion)
  {
    // One memory filer serves for writing and reading. The version set here decides both which
    // ACIS version and format are written and how the bytes are read back, so it has to be set
    // before the write and left alone afterwards.
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(fileVersion);
    readImpl(region)->writeDwgModeler(&filer, region);
    // Without the rewind the read would start at the end of what was just written.
    filer.rewind();
    OdDbRegionPtr back = OdDbRegion::createObject();
    return implOf(back.get())->readDwgModeler(&filer, back.get()) == eOk ? back : OdDbRegionPtr();
  }
};

TEST_F(ModelerGeometry, TheModuleIsFoundByNameAndReadsTheData)
{
  OdRxClass* cls = odDbModelerCreatorClass();
  ASSERT_NE(nullptr, cls);
  // The object is held in a smart pointer and the creator is a plain pointer into it, so "made"
  // has to stay in scope while the creator is used.
  OdRxObjectPtr made = cls->createInstance();
  const OdModelerGeometryCreator* creator = dynamic_cast<const OdModelerGeometryCreator*>(made.get());
  ASSERT_NE(nullptr, creator);
  std::string reason;
  OdModelerGeometryPtr body = creator->createFromAcis(acisGeneratedSheet(1, 1), reason);
  ASSERT_FALSE(body.isNull()) << reason;
  EXPECT_EQ(700, body->acisVersion());
  // The header alone looks plausible (version 700), and the records after it are what cannot be
  // read. A failure is reported in two ways that callers rely on: a null body and a reason that is
  // not empty.
  EXPECT_TRUE(creator->createFromAcis("700 1 1 0 \nnot ACIS data at all", reason).isNull());
  EXPECT_FALSE(reason.empty());
}

// Each release's ACIS version and format: 400 SAT to R2000, SAB of 20800 to 2004; a body of
// 700 goes to 2007 and 2010 as SAB of its own version (those releases store SAB, but never of
// a version above the body's).
TEST_F(ModelerGeometry, EachReleaseGetsItsVersionAndFormat)
{
  // The sheet is a grid of 2 by 3 unit squares with shared edges. That gives 2 * 3 = 6 faces, 3 *
  // 3 + 4 * 2 = 17 edges and 3 * 4 = 12 vertices, the counts expected after each trip through a
  // file below.
  OdDbRegionPtr region = regionOf(acisGeneratedSheet(2, 3));
  const struct
  {
    int fileVersion;
    int acisVersion;
    bool binary;
  } cases[] = {{23, 400, false}, {25, 20800, true}, {27, 700, true}, {29, 700, true}};
  // The four versions are written from the same region one after the other. A write that converted
  // the stored data in place would show up here: after the first row the source would be ACIS 400
  // text, and the later rows could not come back as 700.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileVersion);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(c.fileVersion);
    implOf(region.get())->writeDwgModeler(&filer, region.get());
    filer.rewind();
    OdDbRegionPtr back = OdDbRegion::createObject();
    ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
    const OdDbAcisBlock& data = implOf(back.get())->acisData();
    // The format is read from the stored block and the ACIS version from the parsed header, so a
    // block flagged binary that carried the wrong version would still fail the row.
    EXPECT_EQ(c.binary, data.binary);
    ACIS::File file;
    ASSERT_TRUE(file.read(data.data.data(), data.data.size())) << file.lastError();
    EXPECT_EQ(c.acisVersion, file.version());
    // The counts by kind (1 faces, 2 edges, 3 vertices) are taken after the lists have been
    // rebuilt, in the same order as elsewhere in these tests whenever a file has just been read.
    file.rebuildSubentityLists();
    EXPECT_EQ(6u, file.subentityCount(1));
    EXPECT_EQ(17u, file.subentityCount(2));
    EXPECT_EQ(12u, file.subentityCount(3));
  }
}

// Data already of the version and format a save asks goes as it was read without the modeler
// making a body of it (SAT and SAB alike, the version read from the header); another version
// or format asks the modeler.
TEST_F(ModelerGeometry, UnchangedDataIsSavedWithoutTheModeler)
{
  OdDbRegionPtr source = regionOf(acisGeneratedSheet(2, 3));
  std::string sab, reason;
  // Version and format travel in one integer: 700 combined with the kSab flag asks for binary data
  // of version 700. The same pattern with kSat gives text. This step uses the source region's
  // modeler, which is why the cases below build regions of their own.
  ASSERT_TRUE(readImpl(source.get())->modeler()->writeAcis(700 | OdModelerGeometry::kSab, sab, reason)) << reason;
  const struct
  {
    // This flag plays two parts in the loop: it is the format of the data held and also the format
    // asked for. No row therefore asks for a plain change of format, and what varies is the
    // version and the request for the other format as well.
    bool binary;
    // The version asked works as an upper bound on what the held 700 data may be: 0 and 21500
    // accept it as it is, 700 matches it, and 400 lies below it and needs a conversion.
    int version;  // asked
    bool otherFormatToo;
    bool modelerAsked;
  } cases[] = {
      {false, 0, false, false},    {false, 700, false, false}, {false, 21500, false, false},
      {true, 700, false, false},   {true, 21500, false, false}, {true, 0, true, false},
      {false, 400, false, true},   {true, 400, false, true},    {false, 700, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.binary << " " << c.version);
    // A new region is needed for each row because modelerAsked() reports what has happened to that
    // entity so far. On a region reused after a 400 row it would already be true, and the rows
    // that expect false would fail.
    OdDbRegionPtr region = OdDbRegion::createObject();
    const OdDbAcisBlock held{true, c.binary, c.binary ? sab : acisGeneratedSheet(2, 3), {}};
    implOf(region.get())->setAcisData(held);
    OdDbAcisBlock out;
    std::string note;
    ASSERT_TRUE(readImpl(region.get())->acisFor(c.version, c.binary, c.otherFormatToo, out, note)) << note;
    // This has to be read after acisFor, since it is that call which may or may not turn to the
    // modeler.
    EXPECT_EQ(c.modelerAsked, readImpl(region.get())->modelerAsked());
    EXPECT_TRUE(note.empty()) << note;
    EXPECT_EQ(c.binary, out.binary);
    // Converted data has no fixed bytes to compare with, so the byte comparison covers just the
    // rows in which the held block must pass through untouched.
    if (!c.modelerAsked) {
      EXPECT_EQ(held.data, out.data);
    }
  }
}

// The sweep checks ask a scratch body of the modeler: it sweeps lines, arcs and circles along a
// straight path, and makes no lofts.
TEST_F(ModelerGeometry, SweepChecksAnswerWhatTheModelerSweeps)
{
  const double pi = std::acos(-1.0);
  OdDbLinePtr line = OdDbLine::createObject();
  // From (1, 1, 0) to (4, 5, 0) is a 3-4-5 triangle: length 5 and direction (0.6, 0.8, 0). For a
  // line the check hands back the start point and this direction in the outputs that hold centre
  // and normal for an arc or a circle.
  line->setStartPoint(OdGePoint3d(1, 1, 0));
  line->setEndPoint(OdGePoint3d(4, 5, 0));
  // Start and end coincide, so the line has no direction. It is refused both as a profile and as a
  // path, with eInvalidInput and not with the code for a curve that is merely unsupported.
  OdDbLinePtr dot = OdDbLine::createObject();
  dot->setStartPoint(OdGePoint3d(2, 2, 2));
  dot->setEndPoint(OdGePoint3d(2, 2, 2));
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(1, 2, 3));
  arc->setRadius(2);
  // The end angle is smaller than the start angle, so the arc passes through 0 and covers 3 pi /
  // 2. With radius 2 its length is 3 pi. Taking end - start as the sweep would give a negative
  // length.
  arc->setStartAngle(pi / 2);
  arc->setEndAngle(0);  // three quarters, across angle 0
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(0, 0, 1));
  circle->setRadius(0.5);
  // The normal is deliberately not of unit length and points down. The check has to return it
  // normalised as (0, 0, -1), while the length stays 2 * pi * 0.5 = pi.
  circle->setNormal(OdGeVector3d(0, 0, -2));
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(1, 0));
  const struct
  {
    const char* what;
    OdDbEntity* entity;
    OdResult profile, path;
    // Among the rows, 2 is answered for a line, which lies in many planes, and 1 for an arc or a
    // circle, which fixes its own plane. The -1 is no answer of the check; it is the value the
    // variable held before the call.
    OdInt32 planarity;
    OdGePoint3d point;
    OdGeVector3d normal;
    bool closed;
    double length;
  } cases[] = {
      {"line", line.get(), eOk, eOk, 2, OdGePoint3d(1, 1, 0), OdGeVector3d(0.6, 0.8, 0), false, 5.0},
      {"line of no length", dot.get(), eInvalidInput, eInvalidInput, -1, OdGePoint3d(), OdGeVector3d(), false, -1},
      {"arc", arc.get(), eOk, eNotImplementedYet, 1, OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), false, 3.0 * pi},
      {"circle", circle.get(), eOk, eNotImplementedYet, 1, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, -1), true, pi},
      {"polyline", polyline.get(), eNotImplementedYet, eNotImplementedYet, -1, OdGePoint3d(), OdGeVector3d(), false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The outputs start at values that the refused rows then expect unchanged: -1 for planarity
    // and length, default point and normal, not closed. This shows that a refused entity leaves
    // the caller's variables as they were.
    OdInt32 planarity = -1;
    OdGePoint3d point;
    OdGeVector3d normal;
    bool closed = false;
    double length = -1;
    EXPECT_EQ(c.profile, SweepOptionsRecord::checkSweepProfile(c.entity, planarity, point, normal, closed, length));
    // An arc or circle is accepted as a profile and refused as a path, so the two checks have to
    // be asked separately; one answer does not imply the other.
    EXPECT_EQ(c.path, SweepOptionsRecord::checkSweepPath(c.entity));
    EXPECT_EQ(c.planarity, planarity);
    EXPECT_TRUE(c.point.isEqualTo(point));
    EXPECT_TRUE(c.normal.isEqualTo(normal));
    EXPECT_EQ(c.closed, closed);
    EXPECT_NEAR(c.length, length, 1e-12);
  }
  // No lofts: the cross sections' check answers, the guides and the path are not asked.
  OdArray<OdDbEntity*> sections;
  // One section, no guides and a null path are enough, because the answer is eNotImplementedYet
  // before the other arguments matter.
  sections.append(circle.get());
  bool open = false, allClosed = false, planar = false;
  EXPECT_EQ(eNotImplementedYet,
            OdDbLoftOptions::checkLoftCurves(sections, OdArray<OdDbEntity*>(), nullptr, open, allClosed, planar));
}

// The wire form: straight edges as lines, a circular edge as a circle; the extents they span.
TEST_F(ModelerGeometry, EdgesAreDrawnAsLinesAndArcs)
{
  {
    OdDbRegionPtr sheet = regionOf(acisGeneratedSheet(2, 3));
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, odDbExplodeByDrawing(sheet.get(), parts, kOdDbExplodeFull));
    // Edges shared by two squares are drawn once: 17 lines for six squares, where four sides for
    // each face would give 24.
    ASSERT_EQ(17u, parts.size());
    for (const OdRxObjectPtr& part : parts) EXPECT_FALSE(OdDbLine::castFrom(part.get()).isNull());
    OdGeExtents3d extents;
    ASSERT_EQ(eOk, sheet->getGeomExtents(extents));
    // The sheet spans 3 along x and 2 along y, so the first argument of the generator counts rows
    // in y and the second counts columns in x. All of it lies in z = 0.
    EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(3, 2, 0)));
  }
  OdDbRegionPtr disc = regionOf(kDisc);
  OdRxObjectPtrArray parts;
  // The full circle must come out as one circle entity. Two arcs or a chain of chords would change
  // the count and fail the cast below.
  ASSERT_EQ(eOk, odDbExplodeByDrawing(disc.get(), parts, kOdDbExplodeFull));
  ASSERT_EQ(1u, parts.size());
  OdDbCirclePtr circle = OdDbCircle::castFrom(parts[0].get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_NEAR(2.0, circle->radius(), 1e-12);
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(0, 0, 0)));
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, disc->getGeomExtents(extents));
  // Extents come from the curve and not from the edge's vertices. A closed circle has a single
  // vertex, and a box around that alone would not reach y = -2.
  EXPECT_NEAR(-2.0, extents.minPoint().y, 1e-9);
  EXPECT_NEAR(2.0, extents.maxPoint().x, 1e-9);
}

// Data the model does not read is kept: the entity draws nothing and its data goes as it came.
TEST_F(ModelerGeometry, DataThatDoesNotReadIsKeptAndDrawsNothing)
{
  const std::string text = "700 0 1 0 \nnot ACIS data\n";
  OdDbRegionPtr region = regionOf(text);
  OdRxObjectPtrArray parts;
  // The attempt to draw is what makes the modeler read the data, so the error text checked two
  // lines further down is filled by this call. The code itself is left open; the test asks just
  // that it is not eOk.
  EXPECT_NE(eOk, odDbExplodeByDrawing(region.get(), parts, kOdDbExplodeFull));
  EXPECT_TRUE(parts.isEmpty());
  EXPECT_FALSE(implOf(region.get())->modelerError().empty());
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setFilerKind(OdDbFiler::kFileFiler);
  // For data that reads, this version stores ACIS 400 text. Here there is no body to convert, so
  // the original text, its 700 header included, must go out and come back byte for byte instead of
  // being dropped.
  filer.setVersion(23);
  implOf(region.get())->writeDwgModeler(&filer, region.get());
  filer.rewind();
  OdDbRegionPtr back = OdDbRegion::createObject();
  ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
  EXPECT_EQ(text, implOf(back.get())->acisData().data);
}

// A transform moves the body through its transform record (one is added to the disc, which has
// none; the header's record count counts it): the circle drawn is moved, turned and scaled, a
// second transform composes with the first, a mirror marks the record as reflecting. A singular
// or non-uniform matrix, or data that does not read, is refused and changes nothing; an entity
// without data has nothing to move.
TEST_F(ModelerGeometry, ATransformMovesTheBodyThroughItsTransformRecord)
{
  // The radius of 2 and the centre at the origin make the expected circles easy to follow through
  // the three transforms below, which build on each other. Their order cannot be changed without
  // recomputing the numbers.
  OdDbRegionPtr disc = regionOf(kDisc);
  // The rightmost factor acts first: scale by 3, then a quarter turn about x, then the shift by
  // (5, 0, 1). The circle of radius 2 in z = 0 becomes one of radius 6 about (5, 0, 1), with its
  // normal turned from z onto the y axis.
  const OdGeMatrix3d first = OdGeMatrix3d::translation(OdGeVector3d(5, 0, 1)) *
                             OdGeMatrix3d::rotation(std::acos(0.0), OdGeVector3d::kXAxis) * OdGeMatrix3d::scaling(3);
  ASSERT_EQ(eOk, disc->transformBy(first));
  // This is a reference into the entity's own data and not a copy. It is used before the next
  // transform; the later checks fetch the data again.
  const std::string& moved = implOf(disc.get())->acisData().data;
  // The added transform is record 11, counting from 0, so the header must now say 12 records. The
  // body's last reference, $11, points at it. A header left at 11 would not match the records that
  // follow.
  EXPECT_EQ(0u, moved.find("700 12 1 0 ")) << moved;
  EXPECT_NE(std::string::npos, moved.find("body $-1 -1 $-1 $1 $-1 $11 #")) << moved;
  EXPECT_NE(std::string::npos, moved.find(" rotate no_reflect no_shear #")) << moved;
  // The circle is read back through the drawing, so the test sees the transform record applied and
  // not merely written. On an unexpected number of parts it returns null, which the callers assert
  // on before they use the circle.
  auto circleOf = [](const OdDbRegion* region) {
    OdRxObjectPtrArray parts;
    EXPECT_EQ(eOk, odDbExplodeByDrawing(region, parts, kOdDbExplodeFull));
    EXPECT_EQ(1u, parts.size());
    return parts.size() == 1 ? OdDbCirclePtr(OdDbCircle::castFrom(parts[0].get())) : OdDbCirclePtr();
  };
  OdDbCirclePtr circle = circleOf(disc.get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_NEAR(6.0, circle->radius(), 1e-12);
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(5, 0, 1)));
  // The test accepts either sense of the normal, since turning z by a quarter turn about x gives
  // -y.
  EXPECT_TRUE(circle->normal().isParallelTo(OdGeVector3d::kYAxis));

  // Scaling about the origin acts on the circle where it now lies: the centre (5, 0, 1) halves to
  // (2.5, 0, 0.5), then moves by 10 along y to (2.5, 10, 0.5), and the radius goes from 6 to 3.
  const OdGeMatrix3d second = OdGeMatrix3d::translation(OdGeVector3d(0, 10, 0)) * OdGeMatrix3d::scaling(0.5);
  ASSERT_EQ(eOk, disc->transformBy(second));
  // The count stays at 12: the second transform is folded into the existing record and no further
  // one is appended. Otherwise each move would make the data grow.
  EXPECT_EQ(0u, implOf(disc.get())->acisData().data.find("700 12 1 0 "));
  circle = circleOf(disc.get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_NEAR(3.0, circle->radius(), 1e-12);
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(2.5, 10, 0.5)));

  // Mirroring in the plane x = 0 just changes the sign of the centre's x. The flag in the record
  // turns from no_reflect to reflect, and that flag tells a reader that the matrix turns
  // orientation round.
  ASSERT_EQ(eOk, disc->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis))));
  EXPECT_NE(std::string::npos, implOf(disc.get())->acisData().data.find(" rotate reflect no_shear #"));
  circle = circleOf(disc.get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(-2.5, 10, 0.5)));

  const std::string before = implOf(disc.get())->acisData().data;
  // The two refusals have different codes: a stretch along one axis keeps its inverse but would
  // turn circles into ellipses, while a zero factor flattens the body. A caller can tell a case
  // for another method from a matrix that is of no use.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, disc->transformBy(OdGeMatrix3d::scaling(1, 2, 1)));
  EXPECT_EQ(eDegenerateGeometry, disc->transformBy(OdGeMatrix3d::scaling(1, 0, 1)));
  EXPECT_EQ(before, implOf(disc.get())->acisData().data);

  const std::string unread = "700 0 1 0 \nnot ACIS data\n";
  OdDbRegionPtr broken = regionOf(unread);
  // Without a readable body there is no place to put the transform, so the data stays untouched
  // and the caller gets an error. A region with no data at all, below, answers eOk instead: there
  // is nothing that could end up in the wrong place.
  EXPECT_EQ(eGeneralModelingFailure, broken->transformBy(first));
  EXPECT_EQ(unread, implOf(broken.get())->acisData().data);
  EXPECT_EQ(eOk, OdDbRegion::createObject()->transformBy(first));
}

// A region's intersection with a planar entity goes to its body, whose modeler computes none
// (3); a region without data gives 4 and one whose data does not read 144 on the way; an entity
// that is not planar gives 3 at once. The points given stay as they were.
TEST_F(ModelerGeometry, ARegionHandsItsIntersectionWithAPlanarEntityToItsBody)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(3, 0, 0));
  const OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  const OdGePlane plane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  struct Case
  {
    // The result codes here correspond to the numbers used in this file's comments:
    // eNotImplementedYet is 3, eNotApplicable is 4 and eGeneralModelingFailure is 144.
    const char* what;
    OdDbRegionPtr region;
    const OdDbEntity* other;
    OdResult result;
  } cases[] = {
      {"disc and line", regionOf(kDisc), line.get(), eNotImplementedYet},
      {"disc and solid", regionOf(kDisc), solid.get(), eNotImplementedYet},
      {"no data", OdDbRegion::createObject(), line.get(), eNotApplicable},
      {"data that does not read", regionOf("700 0 1 0 \nnot ACIS data\n"), line.get(), eGeneralModelingFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The array starts with one point on purpose. The checks after the calls show that neither
    // form of intersectWith clears it or appends to it when no intersection is computed, so a
    // caller may collect points over several calls.
    OdGePoint3dArray points;
    points.append(OdGePoint3d(7, 7, 7));
    EXPECT_EQ(c.result, c.region->intersectWith(c.other, OdDb::kOnBothOperands, points, 0, 0));
    EXPECT_EQ(c.result, c.region->intersectWith(c.other, OdDb::kExtendBoth, plane, points, 0, 0));
    ASSERT_EQ(1u, points.size());
    EXPECT_EQ(OdGePoint3d(7, 7, 7), points[0]);
  }
}

// Regions from curves: the curves chained in the order given into closed loops, each loop a
// region of one planar face with one edge per curve (lines as straight curves, arcs, circles and
// ellipses as ellipse curves). A gap ends the chaining with the loops closed before it; a loop out
// of one plane gives 5; a spline gives 3.
TEST_F(ModelerGeometry, RegionsAreMadeFromClosedLoopsOfCurves)
{
  // The case table holds plain pointers, so these smart pointers are what keep the curves alive.
  // Every helper below that makes a curve stores it here before returning it. The vector must stay
  // in scope until the last use of the table, near the end of the test.
  std::vector<OdDbEntityPtr> held;
  auto line = [&](double x0, double y0, double z0, double x1, double y1, double z1) {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setStartPoint(OdGePoint3d(x0, y0, z0));
    made->setEndPoint(OdGePoint3d(x1, y1, z1));
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  auto circle = [&](double x, double y, double radius) {
    OdDbCirclePtr made = OdDbCircle::createObject();
    made->setCenter(OdGePoint3d(x, y, 0));
    made->setRadius(radius);
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  // The centre is left at its default, so the arc lies about the origin. An end angle smaller than
  // the start angle means an arc across 0: from 11 pi / 6 to pi / 6 it covers pi / 3, on the right
  // of the origin.
  auto arc = [&](double radius, double from, double to) {
    OdDbArcPtr made = OdDbArc::createObject();
    made->setRadius(radius);
    made->setStartAngle(from);
    made->setEndAngle(to);
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  auto ellipse = [&]() {
    OdDbEllipsePtr made = OdDbEllipse::createObject();
    // Half axes 3 and 3 * 0.5 = 1.5 about (10, 0), run from 0 to 2 pi so that it closes on itself.
    // Its area of pi * 3 * 1.5 = 4.5 pi is expected further down.
    made->set(OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0), 0.5, 0.0, 2 * std::acos(-1.0));
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  // A bulge is the tangent of a quarter of the arc's angle, so bulge 1 is a half circle. The sides
  // at x = 4 and x = 0 bow outwards with radius 1: the area is 4 * 2 + pi and the perimeter 4 + 4
  // + 2 pi.
  auto rounded = [&]() {  // a closed polyline: two straight sides, two half circles
    OdDbPolylinePtr made = OdDbPolyline::createObject();
    made->addVertexAt(0, OdGePoint2d(0, 0));
    made->addVertexAt(1, OdGePoint2d(4, 0), 1.0);
    made->addVertexAt(2, OdGePoint2d(4, 2));
    made->addVertexAt(3, OdGePoint2d(0, 2), 1.0);
    made->setClosed(true);
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  auto spline = [&]() {
    // The spline is left without any data, so it has no end points to chain. It stands for a curve
    // that cannot close a loop.
    OdDbSplinePtr made = OdDbSpline::createObject();
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  // A spline of an arc's rational NURBS form (closed for a full circle).
  auto arcSpline = [&](double radius, double from, double to) {
    // The ellipse arc has two equal radii, so it is a circular arc, and its NURBS form is exact
    // because it is rational. The spline regions can thus be held to the same areas and perimeters
    // as true arcs.
    OdDbSplinePtr made = odDbSplineOfCurve(
        OdGeNurbCurve3d(OdGeEllipArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, radius, radius, from, to)),
        1e-8, true, 1e-9);
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  // A cubic on four control points of the plane z = 0.
  auto cubic = [&]() {
    // With end knots of multiplicity 4 this is one Bezier segment from (1, 0) to (-1, 0). Its
    // height is y = 6 t (1 - t), which peaks at 1.5. The area over the chord is the integral of 72
    // t^2 (1 - t)^2, that is 72 / 30 = 2.4.
    OdDbSplinePtr made = OdDbSpline::createObject();
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(-1, 2, 0), OdGePoint3d(-1, 0, 0)})
      points.append(p);
    OdGeDoubleArray knots;
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) knots.append(k);
    // The weights are passed empty because the spline is not rational.
    made->setNurbsData(3, false, false, false, points, knots, OdGeDoubleArray(), 1e-10, 1e-10);
    held.push_back(OdDbEntityPtr(made.get()));
    return static_cast<OdDbEntity*>(made.get());
  };
  const double pi = std::acos(-1.0);
  // Two rows with a gap end differently. With a side drawn backwards, the curve after the gap does
  // not end at the loop's start, and the answer is eOk with no region. In the row closed after a
  // gap that curve does end at (0, 0), so the chain counts as closed although its pieces do not
  // meet, and the answer is eInvalidInput.
  struct Case
  {
    const char* what;
    std::vector<OdDbEntity*> curves;
    OdResult result;
    // The length of this list is also the number of regions expected, in the order in which their
    // loops close. An empty list says that no region may come out, whatever the result code is.
    std::vector<size_t> edges;  // per region made
    std::vector<size_t> ellipses;
    // A single number is enough because the rows with splines make one region each. The loop also
    // compares it for the other regions, where the default of 0 must hold.
    size_t splines = 0;
  } cases[] = {
      {"a square", {line(0, 0, 0, 4, 0, 0), line(4, 0, 0, 4, 3, 0), line(4, 3, 0, 0, 3, 0), line(0, 3, 0, 0, 0, 0)}, eOk, {4}, {0}},
      {"a side drawn backwards", {line(0, 0, 0, 4, 0, 0), line(4, 0, 0, 4, 3, 0), line(0, 3, 0, 4, 3, 0), line(0, 3, 0, 0, 0, 0)}, eOk, {}, {}},
      {"a circle, then a rounded polyline", {circle(0, 0, 2), rounded()}, eOk, {1, 4}, {1, 2}},
      {"a half disc", {arc(1, 0, pi), line(-1, 0, 0, 1, 0, 0)}, eOk, {2}, {1}},
      {"an arc across the zero angle", {arc(1, 11 * pi / 6, pi / 6), line(std::cos(pi / 6), 0.5, 0, std::cos(pi / 6), -0.5, 0)}, eOk, {2}, {1}},
      {"a full ellipse", {ellipse()}, eOk, {1}, {1}},
      {"a skew quadrilateral", {line(0, 0, 0, 4, 0, 0), line(4, 0, 0, 4, 3, 1), line(4, 3, 1, 0, 3, 0), line(0, 3, 0, 0, 0, 0)}, eInvalidInput, {}, {}},
      {"one line", {line(0, 0, 0, 1, 0, 0)}, eOk, {}, {}},
      {"a loop closed after a gap", {line(0, 0, 0, 4, 0, 0), line(4, 0, 0, 4, 3, 0), line(5, 3, 0, 0, 0, 0)}, eInvalidInput, {}, {}},
      {"a circle, then a new spline that closes nothing", {circle(0, 0, 1), spline()}, eOk, {1}, {1}},
      {"a closed spline", {arcSpline(2, 0, 2 * pi)}, eOk, {1}, {0}, 1},
      {"a half disc of a spline", {arcSpline(1, 0, pi), line(-1, 0, 0, 1, 0, 0)}, eOk, {2}, {0}, 1},
      {"a cubic and a line", {cubic(), line(-1, 0, 0, 1, 0, 0)}, eOk, {2}, {0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdArray<OdDbEntity*> curves;
    for (OdDbEntity* curve : c.curves) curves.append(curve);
    OdRxObjectPtrArray regions;
    // The result and the number of regions are checked apart, since both can be informative: a
    // circle followed by a curve that closes nothing answers eOk and still delivers the circle's
    // region.
    EXPECT_EQ(c.result, OdDbRegion::createFromCurves(curves, regions));
    ASSERT_EQ(c.edges.size(), regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
      OdDbRegionPtr region = OdDbRegion::castFrom(regions[i].get());
      ASSERT_FALSE(region.isNull());
      const OdDbAcisBlock& data = implOf(region.get())->acisData();
      ACIS::File file;
      ASSERT_TRUE(file.read(data.data.data(), data.data.size())) << file.lastError() << "\n" << data.data;
      file.rebuildSubentityLists();
      // Kind 3 is what a flat sheet is classified as, and the solids elsewhere get another number.
      // A face with its orientation or sides wrongly recorded could have the right counts and
      // still not be a region.
      EXPECT_EQ(3, file.classifyModel());
      EXPECT_EQ(1u, file.subentityCount(1));
      EXPECT_EQ(c.edges[i], file.subentityCount(2));
      size_t ellipses = 0, splines = 0;
      for (size_t k = 0; k < file.entityCount(); ++k) {
        // Records of all kinds are walked in file order. Ellipse records are counted first and the
        // loop then goes on with edges alone, so the order of these two tests matters.
        const ACIS::Entity* edge = file.entityAt(std::int64_t(k));
        if (edge->kind == ACIS::RecordKind::kEllipse) ++ellipses;
        if (edge->kind != ACIS::RecordKind::kEdge) continue;
        // Each edge's parameters take its curve to its vertices (a spline's through its NURBS form).
        ACIS::CurveGeometry curve;
        // In an edge record ref[0] and ref[1] are the start and end vertices, ref[3] is the curve,
        // and param[0] and param[1] are the parameters at the two ends. The checks below tie the
        // three together, because a reader may trust the parameters or the vertices.
        ASSERT_TRUE(file.curveGeometry(edge->ref[3], curve));
        double from[3], to[3], start[3], end[3];
        // Lines and ellipses can be evaluated from their record directly. A spline curve cannot,
        // so its NURBS form is fetched through the edge's topology view instead, and both branches
        // fill the same two end points for the common check.
        if (curve.evaluable()) {
          curve.pointAt(edge->param[0], from);
          curve.pointAt(edge->param[1], to);
        } else {
          ASSERT_EQ(ACIS::RecordKind::kIntcurve, edge->ref[3]->kind);
          auto* view = dynamic_cast<OdIBrEdge*>(file.brEntity(edge));
          ASSERT_NE(nullptr, view);
          // newCurve hands over a new object, so it goes straight into a unique_ptr; a failed
          // assertion returns from the test in the middle of the loop and must not leak it.
          std::unique_ptr<OdGeCurve3d> nurbs(view->newCurve());
          ASSERT_NE(nullptr, nurbs);
          OdGeInterval range;
          nurbs->getInterval(range);
          // For a spline edge the interval of the NURBS curve must be exactly the edge's own
          // parameter range. If the curve were longer than its edge, a reader that uses the whole
          // curve would draw beyond the vertices.
          EXPECT_NEAR(edge->param[0], range.lowerBound(), 1e-12);
          EXPECT_NEAR(edge->param[1], range.upperBound(), 1e-12);
          const OdGePoint3d a = nurbs->evalPoint(edge->param[0]), b = nurbs->evalPoint(edge->param[1]);
          from[0] = a.x, from[1] = a.y, from[2] = a.z, to[0] = b.x, to[1] = b.y, to[2] = b.z;
          ++splines;
        }
        ASSERT_TRUE(ACIS::File::vertexPosition(edge->ref[0], start) && ACIS::File::vertexPosition(edge->ref[1], end));
        for (int x = 0; x < 3; ++x) {
          EXPECT_NEAR(start[x], from[x], 1e-12);
          EXPECT_NEAR(end[x], to[x], 1e-12);
        }
        // Parameters must rise strictly from start to end, also for an arc across angle 0 and for
        // a full circle, whose end parameter lies a whole turn above the start and not on the same
        // value.
        EXPECT_LT(edge->param[0], edge->param[1]);
      }
      EXPECT_EQ(c.ellipses[i], ellipses);
      EXPECT_EQ(c.splines, splines);
      // A spline edge goes to the ACIS version of each release and reads back.
      for (int fileVersion : {23, 25, 29}) {
        // Rows without splines leave at once; their kinds of edges have nothing here that depends
        // on splines, and skipping them keeps the test short.
        if (!c.splines) break;
        SCOPED_TRACE(fileVersion);
        OdDbRegionPtr back = filedInDwg(region.get(), fileVersion);
        ASSERT_FALSE(back.isNull());
        const OdDbAcisBlock& filed = implOf(back.get())->acisData();
        ACIS::File again;
        ASSERT_TRUE(again.read(filed.data.data(), filed.data.size())) << again.lastError();
        again.rebuildSubentityLists();
        EXPECT_EQ(c.edges[i], again.subentityCount(2));
      }
      // The wire form draws the loop's curves again.
      OdRxObjectPtrArray parts;
      EXPECT_EQ(eOk, odDbExplodeByDrawing(region.get(), parts, kOdDbExplodeFull));
      EXPECT_EQ(c.edges[i], parts.size());
    }
  }
  // Areas, perimeters and normals of the regions made (the ellipse's perimeter by a fine sum of
  // chords; the cubic's length, 4 within 1e-12, by Simpson's rule); a region scaled by 2 has four times the
  // area, twice the perimeter.
  const struct
  {
    // This is an index into the case table above, counted from 0: 0 the square, 2 the circle with
    // the polyline, 3 the half disc, 5 the ellipse, 10 to 12 the splines. A row inserted there
    // shifts these numbers, and they must be changed with it.
    size_t at;
    double area, perimeter;
    OdGeVector3d normal;
  } measures[] = {{0, 12.0, 14.0, OdGeVector3d::kZAxis},
                  {2, 8.0 + pi, 8.0 + 2 * pi, OdGeVector3d::kZAxis},
                  {3, pi / 2, pi + 2, OdGeVector3d::kZAxis},
                  {5, 4.5 * pi, 14.532672330821697, OdGeVector3d::kZAxis},
                  {10, 4 * pi, 4 * pi, OdGeVector3d::kZAxis},
                  {11, pi / 2, pi + 2, OdGeVector3d::kZAxis},
                  {12, 2.4, 6.0, OdGeVector3d::kZAxis}};
  for (const auto& m : measures) {
    SCOPED_TRACE(cases[m.at].what);
    OdArray<OdDbEntity*> curves;
    for (OdDbEntity* curve : cases[m.at].curves) curves.append(curve);
    OdRxObjectPtrArray made;
    // The curves are used a second time here. That works because making regions reads the curves
    // and does not consume or alter them.
    ASSERT_EQ(eOk, OdDbRegion::createFromCurves(curves, made));
    ASSERT_FALSE(made.isEmpty());
    // The last region is the one measured. It matters for row 2, which makes two: the figures 8 +
    // pi and 8 + 2 pi belong to the rounded polyline and not to the circle before it.
    OdDbRegionPtr region = OdDbRegion::castFrom(made[made.size() - 1].get());
    double area = 0, perimeter = 0;
    OdGeVector3d normal;
    ASSERT_EQ(eOk, region->regionArea(area));
    ASSERT_EQ(eOk, region->regionPerimeter(perimeter));
    ASSERT_EQ(eOk, region->regionNormal(normal));
    EXPECT_NEAR(m.area, area, 1e-9);
    EXPECT_NEAR(m.perimeter, perimeter, 1e-9);
    EXPECT_TRUE(normal.isEqualTo(m.normal));
    // The area properties agree, whatever the edges, also in a moved frame after the move.
    const auto properties = [&](const OdGeMatrix3d& frame, double& propArea, double& propPerimeter) {
      double moments[2], product, principal[2], radii[2];
      OdGePoint2d centroid, low, high;
      OdGeVector2d axes[2];
      return region->regionAreaProperties(frame * OdGePoint3d::kOrigin, frame * OdGeVector3d::kXAxis,
                                          frame * OdGeVector3d::kYAxis, propPerimeter, propArea, centroid, moments,
                                          product, principal, axes, radii, low, high);
    };
    double propArea = 0, propPerimeter = 0;
    ASSERT_EQ(eOk, properties(OdGeMatrix3d::kIdentity, propArea, propPerimeter));
    EXPECT_NEAR(m.area, propArea, 1e-9);
    EXPECT_NEAR(m.perimeter, propPerimeter, 1e-9);
    // The region is turned by one radian about x and then doubled. Both leave the origin where it
    // is, so the plane still passes through it.
    const OdGeMatrix3d move = OdGeMatrix3d::scaling(2) * OdGeMatrix3d::rotation(1.0, OdGeVector3d::kXAxis);
    ASSERT_EQ(eOk, region->transformBy(move));
    ASSERT_EQ(eOk, region->regionArea(area));
    ASSERT_EQ(eOk, region->regionPerimeter(perimeter));
    EXPECT_NEAR(4 * m.area, area, 1e-9);
    EXPECT_NEAR(2 * m.perimeter, perimeter, 1e-9);
    // The frame is given the rotation alone. Scaling does not change the directions of the plane's
    // axes, and leaving it out keeps them at unit length. The moved area of four times the
    // original must come out of this frame too.
    ASSERT_EQ(eOk, properties(OdGeMatrix3d::rotation(1.0, OdGeVector3d::kXAxis), propArea, propPerimeter));
    EXPECT_NEAR(4 * m.area, propArea, 1e-9);
    ASSERT_EQ(eOk, region->regionNormal(normal));
    EXPECT_TRUE(normal.isEqualTo(OdGeVector3d(OdGeVector3d::kZAxis).rotateBy(1.0, OdGeVector3d::kXAxis), OdGeTolerance{1e-12, 1e-12}));
  }
  {
    // A square drawn clockwise: the same area, its face about -z.
    OdArray<OdDbEntity*> curves;
    // The same 4 by 3 square runs up, right, down and back. The direction of drawing decides the
    // side the face looks to, hence the normal -z below, while the area must remain +12 and not
    // become -12.
    for (OdDbEntity* curve : {line(0, 0, 0, 0, 3, 0), line(0, 3, 0, 4, 3, 0), line(4, 3, 0, 4, 0, 0), line(4, 0, 0, 0, 0, 0)})
      curves.append(curve);
    OdRxObjectPtrArray made;
    ASSERT_EQ(eOk, OdDbRegion::createFromCurves(curves, made));
    ASSERT_EQ(1u, made.size());
    double area = 0;
    OdGeVector3d normal;
    EXPECT_EQ(eOk, OdDbRegion::castFrom(made[0].get())->regionArea(area));
    EXPECT_NEAR(12.0, area, 1e-12);
    EXPECT_EQ(eOk, OdDbRegion::castFrom(made[0].get())->regionNormal(normal));
    EXPECT_TRUE(normal.isEqualTo(-OdGeVector3d::kZAxis));
  }
  {
    // A sheet of six unit squares; the disc; no data; data that does not read.
    double area = 0, perimeter = 0;
    EXPECT_EQ(eOk, regionOf(acisGeneratedSheet(2, 3))->regionArea(area));
    EXPECT_NEAR(6.0, area, 1e-12);
    EXPECT_EQ(eOk, regionOf(acisGeneratedSheet(2, 3))->regionPerimeter(perimeter));
    // The sum runs over each edge once, the inner ones included: 17 unit edges. The outline of the
    // 3 by 2 sheet alone would be 10, so for a region of several faces this is not the length of
    // its border.
    EXPECT_NEAR(17.0, perimeter, 1e-12);
    EXPECT_EQ(eOk, regionOf(kDisc)->regionArea(area));
    EXPECT_NEAR(4 * pi, area, 1e-12);
    // A region without data has a well-defined area of 0 and answers eOk, while it has no normal
    // to give and answers eNotApplicable. Data that is there but does not read is an error even
    // for the area.
    EXPECT_EQ(eOk, OdDbRegion::createObject()->regionArea(area));
    EXPECT_EQ(0.0, area);
    OdGeVector3d normal;
    EXPECT_EQ(eNotApplicable, OdDbRegion::createObject()->regionNormal(normal));
    EXPECT_TRUE(normal.isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_EQ(eGeneralModelingFailure, regionOf("700 0 1 0 \nnot ACIS data\n")->regionArea(area));
  }
  // The square's extents; its face runs counter-clockwise about +z.
  OdArray<OdDbEntity*> square;
  // The square's curves are taken from the table once more, which is why the vector that owns them
  // must still be alive here.
  for (OdDbEntity* curve : cases[0].curves) square.append(curve);
  OdRxObjectPtrArray regions;
  ASSERT_EQ(eOk, OdDbRegion::createFromCurves(square, regions));
  ASSERT_EQ(1u, regions.size());
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, OdDbRegion::castFrom(regions[0].get())->getGeomExtents(extents));
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(4, 3, 0)));
  // The text is the end of the plane's record: normal (0, 0, 1), then the x direction (1, 0, 0). A
  // square chained counter-clockwise must store the upward normal itself, and not a downward one
  // with a reversed face.
  EXPECT_NE(std::string::npos, implOf(OdDbRegion::castFrom(regions[0].get()).get())->acisData().data.find(" 0 0 1 1 0 0 forward_v"));
}

// Explode: a solid into one entity per face (planar faces regions, a frustum's side a surface),
// each with the solid's properties and placed where the solid is; a region into its edges as
// curves; data that does not read explodes into nothing (4).
TEST_F(ModelerGeometry, SolidsExplodeIntoTheirFacesAndRegionsIntoCurves)
{
  // A built body gets into a solid by way of SAT text, the same road as data from a drawing. The
  // colour is set before the move so that the parts can be seen to inherit it; 3 is merely a value
  // that differs from by layer.
  auto solidOf = [](ACIS::File& file, const OdGeMatrix3d& placement) {
    std::string text;
    EXPECT_TRUE(file.write(text, ACIS::File::kSat | 700)) << file.lastError();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
    solid->setColorIndex(3);
    EXPECT_EQ(eOk, solid->transformBy(placement));
    return solid;
  };
  // Scaling acts first: the box of 1 x 2 x 3 about the origin becomes 2 x 4 x 6 and then moves to
  // x = 100. The expected extents (99, -2, -3) to (101, 2, 3) follow from this order; the other
  // order would put it at x = 200.
  const OdGeMatrix3d placement = OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)) * OdGeMatrix3d::scaling(2);
  ACIS::File box;
  ASSERT_TRUE(box.buildBox(1, 2, 3)) << box.lastError();
  OdDb3dSolidPtr solid = solidOf(box, placement);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, solid->explode(parts));
  ASSERT_EQ(6u, parts.size());
  double total = 0;
  OdGeExtents3d extents;
  for (const OdRxObjectPtr& part : parts) {
    OdDbRegionPtr region = OdDbRegion::castFrom(part.get());
    ASSERT_FALSE(region.isNull());
    EXPECT_EQ(3, region->colorIndex());
    double area = 0;
    ASSERT_EQ(eOk, region->regionArea(area));
    total += area;
    // The extents of the six faces are merged, so the test shows that the parts together enclose
    // the solid where it was placed. A face left in the body's own coordinates would pull the box
    // towards the origin.
    OdGeExtents3d each;
    ASSERT_EQ(eOk, region->getGeomExtents(each));
    extents.addExt(each);
  }
  // Faces of the 1 x 2 x 3 box add up to 2 * (2 + 6 + 3) = 22, and doubling the lengths makes that
  // 88.
  EXPECT_NEAR(4 * 2 * (1 * 2 + 2 * 3 + 3 * 1), total, 1e-9);
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(99, -2, -3)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(101, 2, 3)));

  ACIS::File frustum;
  ASSERT_TRUE(frustum.buildFrustum(4, 1, 1, 0.5)) << frustum.lastError();
  // The list is emptied before each further call, so the counts that follow belong to one explode
  // alone.
  parts.clear();
  // The frustum is 4 high with radius 1 below and 0.5 above. Its two round ends are flat and
  // become regions. The conical side cannot be a region and becomes a surface, three parts in
  // total.
  ASSERT_EQ(eOk, solidOf(frustum, placement)->explode(parts));
  int regions = 0, surfaces = 0;
  for (const OdRxObjectPtr& part : parts) {
    if (!OdDbRegion::castFrom(part.get()).isNull()) ++regions;
    if (!OdDbSurface::castFrom(part.get()).isNull()) ++surfaces;
  }
  EXPECT_EQ(2, regions);
  EXPECT_EQ(1, surfaces);
  EXPECT_EQ(3u, parts.size());

  // A region of one face: its edges.
  parts.clear();
  ASSERT_EQ(eOk, regionOf(kDisc)->explode(parts));
  ASSERT_EQ(1u, parts.size());
  EXPECT_FALSE(OdDbCircle::castFrom(parts[0].get()).isNull());
  parts.clear();
  // Data that does not read gives the same code as no data: from the caller's view there is
  // nothing to explode. Both calls must leave the emptied list empty.
  EXPECT_EQ(eNotApplicable, regionOf("700 0 1 0 \nnot ACIS data\n")->explode(parts));
  EXPECT_EQ(eNotApplicable, OdDb3dSolid::createObject()->explode(parts));
  EXPECT_TRUE(parts.isEmpty());
}

TEST_F(ModelerGeometry, RegionsAreUnitedIntersectedAndSubtracted)
{
  // The region of one closed curve.
  auto regionFrom = [](OdDbEntity* outline) {
    OdArray<OdDbEntity*> curves;
    curves.append(outline);
    OdRxObjectPtrArray made;
    EXPECT_EQ(eOk, OdDbRegion::createFromCurves(curves, made));
    EXPECT_EQ(1u, made.size());
    return made.isEmpty() ? OdDbRegion::createObject() : OdDbRegion::castFrom(made[0].get());
  };
  // A rectangle in the plane z = height, from a closed polyline.
  auto rectangle = [&](double x0, double y0, double x1, double y1, double height = 0.0) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(x0, y0));
    outline->addVertexAt(1, OdGePoint2d(x1, y0));
    outline->addVertexAt(2, OdGePoint2d(x1, y1));
    outline->addVertexAt(3, OdGePoint2d(x0, y1));
    outline->setClosed(true);
    // The elevation puts the outline at z = height. It is used to build a region in a parallel
    // plane, which cannot be combined with one at z = 0.
    outline->setElevation(height);
    return regionFrom(outline.get());
  };
  auto disc = [&](double x, double y, double radius) {
    OdDbCirclePtr outline = OdDbCircle::createObject();
    outline->setCenter(OdGePoint3d(x, y, 0));
    outline->setRadius(radius);
    return regionFrom(outline.get());
  };
  // The lens is the overlap of two unit circles with centres 1 apart: two circular segments of 120
  // degrees, each pi / 3 - sqrt(3) / 4, which gives about 1.228. The union, intersection and
  // difference rows for the discs are all written in terms of it.
  const double pi = std::acos(-1.0), lens = 2 * pi / 3 - std::sqrt(3.0) / 2;
  struct Case
  {
    const char* what;
    OdDbRegionPtr a, b;
    // Codes 0, 1 and 2 are union, intersection and difference. The result is left in the first
    // region, and the rows with 3 and -1 expect eInvalidInput together with the measures of the
    // untouched first square.
    int operation;
    OdResult result;
    // Counts are given as well as areas because neighbouring pieces have to be merged. Two unit
    // squares side by side have area 2 either way, but a clean union is one face with four edges,
    // without the shared side and without a corner in the middle of a long side.
    size_t faces, loops, edges;
    // For two 2 x 2 squares that overlap in a unit square the union has 4 + 4 - 1 = 7 and the
    // difference 4 - 1 = 3. In the row of the disc about a square's corner, three quarters of the
    // disc stick out: 4 + 3 pi / 4.
    double area, perimeter;
  } cases[] = {
      {"overlapping squares united", rectangle(0, 0, 2, 2), rectangle(1, 1, 3, 3), 0, eOk, 1, 1, 8, 7, 12},
      {"overlapping squares intersected", rectangle(0, 0, 2, 2), rectangle(1, 1, 3, 3), 1, eOk, 1, 1, 4, 1, 4},
      {"overlapping squares subtracted", rectangle(0, 0, 2, 2), rectangle(1, 1, 3, 3), 2, eOk, 1, 1, 6, 3, 8},
      {"a hole cut", rectangle(0, 0, 3, 3), rectangle(1, 1, 2, 2), 2, eOk, 1, 2, 8, 8, 16},
      {"an inner square united", rectangle(0, 0, 3, 3), rectangle(1, 1, 2, 2), 0, eOk, 1, 1, 4, 9, 12},
      {"squares side by side united", rectangle(0, 0, 1, 1), rectangle(1, 0, 2, 1), 0, eOk, 1, 1, 4, 2, 6},
      {"a square less one of its halves", rectangle(0, 0, 2, 1), rectangle(1, 0, 2, 1), 2, eOk, 1, 1, 4, 1, 4},
      {"a cut across", rectangle(0, 0, 3, 1), rectangle(1, -1, 2, 2), 2, eOk, 2, 2, 8, 2, 8},
      {"squares apart united", rectangle(0, 0, 1, 1), rectangle(2, 0, 4, 2), 0, eOk, 2, 2, 8, 5, 12},
      {"squares meeting at a corner united", rectangle(0, 0, 1, 1), rectangle(1, 1, 2, 2), 0, eOk, 2, 2, 8, 2, 8},
      {"squares apart intersected", rectangle(0, 0, 1, 1), rectangle(2, 0, 4, 2), 1, eOk, 0, 0, 0, 0, 0},
      {"a square less itself", rectangle(0, 0, 1, 1), rectangle(0, 0, 1, 1), 2, eOk, 0, 0, 0, 0, 0},
      {"a round hole", rectangle(0, 0, 4, 4), disc(2, 2, 1), 2, eOk, 1, 2, 5, 16 - pi, 16 + 2 * pi},
      {"overlapping discs united", disc(0, 0, 1), disc(1, 0, 1), 0, eOk, 1, 1, 2, 2 * pi - lens, 8 * pi / 3},
      {"overlapping discs intersected", disc(0, 0, 1), disc(1, 0, 1), 1, eOk, 1, 1, 2, lens, 4 * pi / 3},
      {"a disc less an overlapping one", disc(0, 0, 1), disc(1, 0, 1), 2, eOk, 1, 1, 2, pi - lens, 2 * pi},
      {"a half disc", disc(0, 0, 1), rectangle(0, -2, 2, 2), 1, eOk, 1, 1, 2, pi / 2, pi + 2},
      {"a ring", disc(0, 0, 2), disc(0, 0, 1), 2, eOk, 1, 2, 2, 3 * pi, 6 * pi},
      {"a disc inside a square's corner", rectangle(0, 0, 2, 2), disc(0, 0, 1), 0, eOk, 1, 1, 5, 4 + 3 * pi / 4, 6 + 3 * pi / 2},
      {"code 3", rectangle(0, 0, 1, 1), rectangle(0, 0, 2, 2), 3, eInvalidInput, 1, 1, 4, 1, 4},
      {"code -1", rectangle(0, 0, 1, 1), rectangle(0, 0, 2, 2), -1, eInvalidInput, 1, 1, 4, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OdDbRegionPtr& a = c.a;
    const OdDbRegionPtr& b = c.b;
    // The second region is an input. Its data is compared before and after, since a boolean has
    // reason to reorder or transform its operands while it works.
    const std::string otherBefore = implOf(b.get())->acisData().data;
    ASSERT_EQ(c.result, a->booleanOperation(c.operation, b.get()));
    EXPECT_EQ(otherBefore, implOf(b.get())->acisData().data);
    // Starting at -1 makes the empty results meaningful: for regions apart intersected, both
    // queries must answer eOk and really write 0.
    double area = -1, perimeter = -1;
    EXPECT_EQ(eOk, a->regionArea(area));
    EXPECT_EQ(eOk, a->regionPerimeter(perimeter));
    EXPECT_NEAR(c.area, area, 1e-9);
    EXPECT_NEAR(c.perimeter, perimeter, 1e-9);
    const OdDbAcisBlock& data = implOf(a.get())->acisData();
    // A result with no area is stored as a region without data, not as a body without faces. The
    // rest of the loop needs a file to parse, so such rows end here.
    EXPECT_EQ(c.faces != 0, data.present);
    if (!data.present) continue;
    ACIS::File file;
    ASSERT_TRUE(file.read(data.data.data(), data.data.size())) << file.lastError() << "\n" << data.data;
    file.rebuildSubentityLists();
    EXPECT_EQ(3, file.classifyModel());
    EXPECT_EQ(c.faces, file.subentityCount(1));
    EXPECT_EQ(c.edges, file.subentityCount(2));
    size_t loops = 0;
    // The comparison yields 0 or 1, which is added up. Loops tell a hole from a second face: a
    // square with a square hole has one face and two loops, and one cut across has two faces with
    // one loop each.
    for (size_t k = 0; k < file.entityCount(); ++k) loops += file.entityAt(std::int64_t(k))->kind == ACIS::RecordKind::kLoop;
    EXPECT_EQ(c.loops, loops);
  }

  // Elliptical and spline edges that meet no edge of the other region: kept or dropped whole,
  // as the curves they were; one that meets an edge: 3, the region unchanged.
  auto oval = [&](double x, double y) {
    OdDbEllipsePtr outline = OdDbEllipse::createObject();
    outline->set(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0.0, 2 * pi);
    return regionFrom(outline.get());
  };
  // A cubic arch from (x + 1, 0) to (x - 1, 0) closed by its chord.
  auto arch = [&](double x) {
    OdDbSplinePtr top = OdDbSpline::createObject();
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : {OdGePoint3d(x + 1, 0, 0), OdGePoint3d(x + 1, 2, 0), OdGePoint3d(x - 1, 2, 0), OdGePoint3d(x - 1, 0, 0)})
      points.append(p);
    OdGeDoubleArray knots;
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) knots.append(k);
    top->setNurbsData(3, false, false, false, points, knots, OdGeDoubleArray(), 1e-10, 1e-10);
    OdDbLinePtr chord = OdDbLine::createObject();
    chord->setStartPoint(OdGePoint3d(x - 1, 0, 0));
    chord->setEndPoint(OdGePoint3d(x + 1, 0, 0));
    OdArray<OdDbEntity*> curves;
    curves.append(top.get());
    curves.append(chord.get());
    OdRxObjectPtrArray made;
    EXPECT_EQ(eOk, OdDbRegion::createFromCurves(curves, made));
    return made.size() == 1 ? OdDbRegion::castFrom(made[0].get()) : OdDbRegion::createObject();
  };
  // A circle of radius 1 about the origin as one closed rational spline.
  auto roundSpline = [&]() {
    // A circle given as a spline has to be treated as a spline edge. Its seam lies at (1, 0),
    // which matters when a cut leaves the part of the circle on both sides of that point.
    OdDbSplinePtr outline = odDbSplineOfCurve(
        OdGeNurbCurve3d(OdGeEllipArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1, 1, 0, 2 * pi)),
        1e-8, true, 1e-9);
    return regionFrom(outline.get());
  };
  const auto measure = [](const OdDbRegion* region, double& area, double& perimeter) {
    EXPECT_EQ(eOk, region->regionArea(area));
    EXPECT_EQ(eOk, region->regionPerimeter(perimeter));
  };
  double ovalArea = 0, ovalPerimeter = 0, archArea = 0, archPerimeter = 0;
  // An ellipse has no closed formula for its perimeter, so the whole shapes are measured once and
  // the table below is written in terms of these values. Just the areas are checked independently,
  // here against 2 pi and 2.4.
  measure(oval(0, 0).get(), ovalArea, ovalPerimeter);
  measure(arch(0).get(), archArea, archPerimeter);
  EXPECT_NEAR(2 * pi, ovalArea, 1e-9);
  EXPECT_NEAR(2.4, archArea, 1e-9);  // the cubic arch over its chord
  const struct
  {
    const char* what;
    OdDbRegionPtr a, b;
    int operation;
    // Worked example, half an arch over the square's side x = 6: the side loses 1.5 where the arch
    // covers it, half the chord (1) sticks out below, and half of the arch's top is added. With an
    // outline of 6 the perimeter is 20 - 1.5 + 1 + 2 = 21.5.
    double area, perimeter;
    // This is the number of elliptical and spline edges in the result. A kept curve must stay one
    // edge of its own kind and must not be replaced by many chords, which an area test with a
    // loose tolerance might let pass.
    size_t faces, loops, curved;  // curved: edges on ellipses and splines
  } curvedCases[] = {
      {"an oval hole", rectangle(0, 0, 6, 4), oval(3, 2), 2, 24 - ovalArea, 20 + ovalPerimeter, 1, 2, 1},
      {"an oval in a square", rectangle(0, 0, 6, 4), oval(3, 2), 1, ovalArea, ovalPerimeter, 1, 1, 1},
      {"ovals apart united", oval(0, 0), oval(10, 0), 0, 2 * ovalArea, 2 * ovalPerimeter, 2, 2, 2},
      {"an arch hole", rectangle(-5, -5, 5, 5), arch(0.5), 2, 100 - archArea, 40 + archPerimeter, 1, 2, 1},
      {"an arch less a square apart", arch(0), rectangle(5, 0, 6, 1), 2, archArea, archPerimeter, 1, 1, 1},
      {"a round spline hole", rectangle(-5, -5, 5, 5), roundSpline(), 2, 100 - pi, 40 + 2 * pi, 1, 2, 1},
      // Curves cut where they cross the other region: an oval about the middle of a square's
      // side, the arch's top across a side (its chord along the square's bottom), a round
      // spline halved across its start (two pieces of it come out).
      {"a square less half an oval", rectangle(0, 0, 6, 4), oval(6, 2), 2, 24 - pi, 18 + ovalPerimeter / 2, 1, 1, 1},
      {"a square and half an oval united", rectangle(0, 0, 6, 4), oval(6, 2), 0, 24 + pi, 18 + ovalPerimeter / 2, 1, 1, 1},
      {"half an oval", rectangle(0, 0, 6, 4), oval(6, 2), 1, pi, 2 + ovalPerimeter / 2, 1, 1, 1},
      {"half an oval, the oval first", oval(6, 2), rectangle(0, 0, 6, 4), 2, pi, 2 + ovalPerimeter / 2, 1, 1, 1},
      {"half an arch over a square's side", rectangle(0, 0, 6, 4), arch(6), 0, 24 + archArea / 2,
       20 - 1.5 + 1 + (archPerimeter - 2) / 2, 1, 1, 1},
      {"half an arch", arch(6), rectangle(0, 0, 6, 4), 2, archArea / 2, 1.5 + 1 + (archPerimeter - 2) / 2, 1, 1, 1},
      {"half a round spline", roundSpline(), rectangle(0, -2, 2, 2), 1, pi / 2, pi + 2, 1, 1, 2},
      {"an oval hole touching a side at its end", rectangle(0, 0, 6, 4), oval(4, 2), 2, 24 - ovalArea, 20 + ovalPerimeter, 1, 1, 1},
  };
  for (const auto& c : curvedCases) {
    SCOPED_TRACE(c.what);
    // The result replaces the first operand, so each row of the table can be run just once; that
    // is why the rows build their own regions.
    ASSERT_EQ(eOk, c.a->booleanOperation(c.operation, c.b.get()));
    double area = 0, perimeter = 0;
    measure(c.a.get(), area, perimeter);
    // The bound is 1e-7 here, against 1e-9 for lines and arcs, since the points where ellipses and
    // splines cross are found to a finite precision and feed into the measures.
    EXPECT_NEAR(c.area, area, 1e-7);
    EXPECT_NEAR(c.perimeter, perimeter, 1e-7);
    const OdDbAcisBlock& data = implOf(c.a.get())->acisData();
    ACIS::File file;
    ASSERT_TRUE(file.read(data.data.data(), data.data.size())) << file.lastError() << "\n" << data.data;
    file.rebuildSubentityLists();
    EXPECT_EQ(c.faces, file.subentityCount(1));
    size_t loops = 0;
    for (size_t k = 0; k < file.entityCount(); ++k) loops += file.entityAt(std::int64_t(k))->kind == ACIS::RecordKind::kLoop;
    EXPECT_EQ(c.loops, loops);
    OdArray<OdModelerEdge> edges;
    // This call answers 0 on success. The edges it delivers say of what kind they are, and that is
    // the source for the count of curved ones.
    EXPECT_EQ(0, implOf(c.a.get())->modeler()->edges(edges));
    size_t curved = 0;
    for (const OdModelerEdge& edge : edges) curved += (edge.elliptical || edge.spline) ? 1 : 0;
    EXPECT_EQ(c.curved, curved);
  }
  // Curves crossing curves, arcs and edges off their corners: the union and the intersection
  // share out the two areas and outlines, the difference is the first less the intersection.
  auto turned = [&](double x, double y, double angle) {
    OdDbEllipsePtr outline = OdDbEllipse::createObject();
    outline->set(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, OdGeVector3d(2 * std::cos(angle), 2 * std::sin(angle), 0), 0.5, 0.0,
                 2 * pi);
    return regionFrom(outline.get());
  };
  const struct
  {
    const char* what;
    // Functions instead of regions, because a boolean overwrites its first operand: the loop needs
    // fresh copies for the measures and again for each of the three operations.
    std::function<OdDbRegionPtr()> a, b;
    size_t curved;  // curved edges of the intersection
  } crossings[] = {
      {"two ovals", [&] { return oval(0, 0); }, [&] { return turned(1, 0.5, 0.7); }, 2},
      {"an oval and a disc", [&] { return oval(0, 0); }, [&] { return disc(1.5, 0.3, 1); }, 2},
      {"an arch and an oval", [&] { return arch(0); }, [&] { return turned(0.3, 1.4, 0.2); }, 2},
      {"an oval and a square off its corners", [&] { return turned(0, 0, 0.3); }, [&] { return rectangle(0.4, -0.2, 3, 3); }, 1},
  };
  for (const auto& c : crossings) {
    SCOPED_TRACE(c.what);
    double areas[2], perimeters[2];
    // No expected number is written down for these shapes. The untouched operands are measured
    // first and the three results are then tested against each other.
    measure(c.a().get(), areas[0], perimeters[0]);
    measure(c.b().get(), areas[1], perimeters[1]);
    double area[3], perimeter[3];
    for (int operation = 0; operation < 3; ++operation) {
      OdDbRegionPtr made = c.a();
      ASSERT_EQ(eOk, made->booleanOperation(operation, c.b().get())) << operation;
      measure(made.get(), area[operation], perimeter[operation]);
      OdArray<OdModelerEdge> edges;
      EXPECT_EQ(0, implOf(made.get())->modeler()->edges(edges));
      size_t curved = 0;
      for (const OdModelerEdge& edge : edges) curved += (edge.elliptical || edge.spline) ? 1 : 0;
      // The number of curved edges is compared for the intersection alone; the union and
      // difference are covered by the sums below.
      if (operation == 1) {
        EXPECT_EQ(c.curved, curved);
      }
    }
    // The sums below would also hold for shapes that do not meet at all. Asking for a real overlap
    // keeps the rows from passing in that empty way.
    EXPECT_GT(area[1], 0.05);
    // Area counted in both operands is counted once in the union and once in the intersection. The
    // same goes for the outlines: each piece of either outline, cut at the crossings, ends up in
    // exactly one of the two results.
    EXPECT_NEAR(areas[0] + areas[1], area[0] + area[1], 1e-7);
    EXPECT_NEAR(perimeters[0] + perimeters[1], perimeter[0] + perimeter[1], 1e-7);
    EXPECT_NEAR(areas[0] - area[1], area[2], 1e-7);
  }
  // An oval touching a side of the square between its corners, and one oval against the same
  // oval run from another start: no crossing to cut at: 3, the regions unchanged.
  const double rise = std::sqrt(4 * std::sin(0.3) * std::sin(0.3) + std::cos(0.3) * std::cos(0.3));
  OdDbRegionPtr touched = rectangle(0, 0, 6, 4);
  const std::string touchedBefore = implOf(touched.get())->acisData().data;
  // With its centre at y = 4 - 1.1234 the oval touches the top side from inside, between two
  // corners. The curves meet but do not change sides, so there is no cut to make; the code refuses
  // rather than choosing.
  EXPECT_EQ(eNotImplementedYet, touched->booleanOperation(2, turned(3, 4 - rise, 0.3).get()));
  EXPECT_EQ(touchedBefore, implOf(touched.get())->acisData().data);
  OdDbEllipsePtr shifted = OdDbEllipse::createObject();
  // The parameters run from 0.1 to 0.1 + 2 pi: the same closed curve with its seam elsewhere. The
  // outlines coincide throughout, but no longer as edges that are equal from end to end.
  shifted->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0.1, 0.1 + 2 * pi);
  EXPECT_EQ(eNotImplementedYet, oval(0, 0)->booleanOperation(0, regionFrom(shifted.get()).get()));

  // A result of two faces, one with a hole, filed in DWG of 2000 (ACIS 400) and 2010 and read
  // back: the same area.
  OdDbRegionPtr holed = rectangle(0, 0, 5, 3);
  // First the unit hole, then a strip one wide across the full height. What stays of 5 * 3 is 15 -
  // 1 - 3 = 11 in two separate faces, the left one still with its hole. Filing must keep both
  // faces and the inner loop.
  ASSERT_EQ(eOk, holed->booleanOperation(2, rectangle(1, 1, 2, 2).get()));
  ASSERT_EQ(eOk, holed->booleanOperation(2, rectangle(3, -1, 4, 4).get()));
  for (int fileVersion : {23, 29}) {
    SCOPED_TRACE(fileVersion);
    OdDbRegionPtr back = filedInDwg(holed.get(), fileVersion);
    ASSERT_FALSE(back.isNull());
    double area = 0;
    ASSERT_EQ(eOk, back->regionArea(area));
    EXPECT_NEAR(15 - 3 - 1, area, 1e-9);
  }

  // Regions moved into a tilted plane combine there: the result lies where they lay.
  const OdGeMatrix3d tilt = OdGeMatrix3d::translation(OdGeVector3d(5, -7, 11)) *
                            OdGeMatrix3d::rotation(0.5, OdGeVector3d(1, 2, 3).normal()) * OdGeMatrix3d::scaling(1.5);
  OdDbRegionPtr a = rectangle(0, 0, 2, 2), b = rectangle(1, 1, 3, 3);
  // Both operands get the same matrix, which keeps them in one plane. The union has area 7 before
  // the move and 7 * 1.5^2 = 15.75 after it.
  ASSERT_EQ(eOk, a->transformBy(tilt));
  ASSERT_EQ(eOk, b->transformBy(tilt));
  ASSERT_EQ(eOk, a->booleanOperation(0, b.get()));
  double area = 0;
  ASSERT_EQ(eOk, a->regionArea(area));
  EXPECT_NEAR(7 * 1.5 * 1.5, area, 1e-9);
  OdGeVector3d normal;
  ASSERT_EQ(eOk, a->regionNormal(normal));
  EXPECT_TRUE(normal.isParallelTo(OdGeVector3d(OdGeVector3d::kZAxis).transformBy(tilt)));
  OdGeExtents3d extents, expected;
  ASSERT_EQ(eOk, a->getGeomExtents(extents));
  // The eight corners of the union are listed by hand and moved by the same matrix. The extents of
  // a polygon are those of its corners, so the box shows that the result went back to the right
  // place and not merely to the right size.
  for (const OdGePoint2d& corner : {OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 1), OdGePoint2d(3, 1),
                                    OdGePoint2d(3, 3), OdGePoint2d(1, 3), OdGePoint2d(1, 2), OdGePoint2d(0, 2)})
    expected.addPoint(OdGePoint3d(corner.x, corner.y, 0).transformBy(tilt));
  EXPECT_TRUE(extents.minPoint().isEqualTo(expected.minPoint(), OdGeTolerance{1e-9, 1e-9}));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(expected.maxPoint(), OdGeTolerance{1e-9, 1e-9}));

  // Mirrored and tilted, a round hole is cut the same.
  const OdGeMatrix3d mirrored = tilt * OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis));
  OdDbRegionPtr plate = rectangle(0, 0, 4, 4), hole = disc(2, 2, 1);
  ASSERT_EQ(eOk, plate->transformBy(mirrored));
  ASSERT_EQ(eOk, hole->transformBy(mirrored));
  ASSERT_EQ(eOk, plate->booleanOperation(2, hole.get()));
  ASSERT_EQ(eOk, plate->regionArea(area));
  EXPECT_NEAR((16 - pi) * 1.5 * 1.5, area, 1e-9);

  // Area properties in a frame of the plane: a rectangle, a disc, the rectangle in a turned frame.
  struct AreaCase
  {
    const char* what;
    OdDbRegionPtr region;
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    // For the 2 x 4 rectangle with a corner at the origin: the moment about x is 2 * 4^3 / 3 = 128
    // / 3, about y 4 * 2^3 / 3 = 32 / 3, and the product 2 * 8 = 16. The principal moments refer
    // to the centroid, 8 / 3 and 32 / 3, the smaller one first.
    double perimeter, area, centroid[2], moments[2], product, principal[2], low[2], high[2];
  } areaCases[] = {
      {"a rectangle", rectangle(0, 0, 2, 4), OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
       12, 8, {1, 2}, {128.0 / 3, 32.0 / 3}, 16, {8.0 / 3, 32.0 / 3}, {0, 0}, {2, 4}},
      {"a disc", disc(3, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
       2 * pi, pi, {3, 0}, {pi / 4, pi / 4 + 9 * pi}, 0, {pi / 4, pi / 4}, {2, -1}, {4, 1}},
      {"a turned frame", rectangle(0, 0, 2, 4), OdGePoint3d(1, 1, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis,
       12, 8, {1, 0}, {8.0 / 3, 32.0 / 3 + 8}, 0, {8.0 / 3, 32.0 / 3}, {-1, -1}, {3, 1}},
  };
  // In the turned frame the origin is (1, 1), x runs along the drawing's y and y against its x. A
  // point (x, y) becomes (y - 1, 1 - x), so the centroid (1, 2) becomes (1, 0), and the product of
  // inertia vanishes by symmetry.
  for (const AreaCase& c : areaCases) {
    SCOPED_TRACE(c.what);
    double perimeter = 0, regionArea = 0, moments[2], product = 0, principal[2], radii[2];
    OdGePoint2d centroid, low, high;
    OdGeVector2d axes[2];
    ASSERT_EQ(eOk, c.region->regionAreaProperties(c.origin, c.xAxis, c.yAxis, perimeter, regionArea, centroid, moments,
                                                  product, principal, axes, radii, low, high));
    EXPECT_NEAR(c.perimeter, perimeter, 1e-9);
    EXPECT_NEAR(c.area, regionArea, 1e-9);
    EXPECT_TRUE(centroid.isEqualTo(OdGePoint2d(c.centroid[0], c.centroid[1]), OdGeTolerance{1e-9, 1e-9}));
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(c.moments[k], moments[k], 1e-9);
      EXPECT_NEAR(c.principal[k], principal[k], 1e-9);
      // The radii of gyration belong to the moments about the frame's axes and not to the
      // principal ones: the square root of moment over area.
      EXPECT_NEAR(std::sqrt(c.moments[k] / c.area), radii[k], 1e-9);
    }
    EXPECT_NEAR(c.product, product, 1e-9);
    EXPECT_TRUE(low.isEqualTo(OdGePoint2d(c.low[0], c.low[1]), OdGeTolerance{1e-9, 1e-9}));
    EXPECT_TRUE(high.isEqualTo(OdGePoint2d(c.high[0], c.high[1]), OdGeTolerance{1e-9, 1e-9}));
  }
  {
    // An elliptical edge (half axes 3 and 2 about (1, 2)): the integrals along the arc, its
    // extents where it is tangent to the frame's axes; the same moved and in a moved frame.
    OdDbEllipsePtr oval = OdDbEllipse::createObject();
    // The ratio 2 / 3 makes the second half axis 2. The oval touches its bounding box between the
    // ends of its single edge, so the extents have to come from the points where its tangent is
    // parallel to an axis.
    oval->set(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0), 2.0 / 3.0, 0.0, 2 * pi);
    OdDbRegionPtr ellipse = regionFrom(oval.get());
    ASSERT_FALSE(ellipse.isNull());
    // The perimeter by the Gauss-Kummer series.
    const double h = (1.0 / 5.0) * (1.0 / 5.0);
    double series = 1.0, term = 1.0;
    for (int n = 1; n < 30; ++n) {
      // The factor builds the binomial coefficient of 1 / 2 over n from the previous one: 1 / 2,
      // -1 / 8, 1 / 16 and so on. It enters the sum squared, so the sign does not matter.
      term *= (0.5 - (n - 1)) / n;
      series += term * term * std::pow(h, n);
    }
    // The perimeter is pi * (3 + 2) times the series. In this block "a" is the area 6 pi and hides
    // the region of the same name further up.
    const double around = pi * 5.0 * series, a = 6 * pi;
    const OdGeMatrix3d moved = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2)) *
                               OdGeMatrix3d::rotation(0.3, OdGeVector3d::kXAxis, OdGePoint3d(0, 0, 0));
    // The first pass measures the oval where it was made, the second moves it and measures in the
    // moved frame. The move is applied to the same region, so the order of the passes matters. All
    // expected values are the same, since they refer to the frame.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      const OdGeMatrix3d frame = pass ? moved : OdGeMatrix3d::kIdentity;
      if (pass) {
        ASSERT_EQ(eOk, ellipse->transformBy(moved));
      }
      double perimeter = 0, regionArea = 0, moments[2], product = 0, principal[2], radii[2];
      OdGePoint2d centroid, low, high;
      OdGeVector2d axes[2];
      ASSERT_EQ(eOk, ellipse->regionAreaProperties(frame * OdGePoint3d(0, 0, 0), frame * OdGeVector3d::kXAxis,
                                                   frame * OdGeVector3d::kYAxis, perimeter, regionArea, centroid,
                                                   moments, product, principal, axes, radii, low, high));
      EXPECT_NEAR(around, perimeter, 1e-9);
      EXPECT_NEAR(a, regionArea, 1e-9);
      EXPECT_TRUE(centroid.isEqualTo(OdGePoint2d(1, 2), OdGeTolerance{1e-9, 1e-9}));
      EXPECT_NEAR(a * (4 + 1), moments[0], 1e-9);        // about x: A (cy^2 + b^2 / 4)
      EXPECT_NEAR(a * (1 + 9.0 / 4), moments[1], 1e-9);  // about y: A (cx^2 + a^2 / 4)
      // The product of inertia of a shape symmetric about its centroid is just area times the two
      // centroid coordinates: A * 1 * 2.
      EXPECT_NEAR(a * 2, product, 1e-9);
      EXPECT_NEAR(a * 1, principal[0], 1e-9);
      EXPECT_NEAR(a * 9.0 / 4, principal[1], 1e-9);
      // The centre (1, 2) less and plus the half axes 3 and 2 gives (-2, 0) and (4, 4).
      EXPECT_TRUE(low.isEqualTo(OdGePoint2d(-2, 0), OdGeTolerance{1e-9, 1e-9}));
      EXPECT_TRUE(high.isEqualTo(OdGePoint2d(4, 4), OdGeTolerance{1e-9, 1e-9}));
    }
    double perimeter, regionArea, moments[2], product, principal[2], radii[2];
    OdGePoint2d centroid, low, high;
    OdGeVector2d axes[2];
    // The ellipse lies in its tilted plane by now, and the frame given is the level plane z = 5.
    // Coordinates in a frame outside the region's plane would mean nothing, so the call is
    // refused.
    EXPECT_EQ(eInvalidInput, ellipse->regionAreaProperties(OdGePoint3d(0, 0, 5), OdGeVector3d::kXAxis,
                                                           OdGeVector3d::kYAxis, perimeter, regionArea, centroid,
                                                           moments, product, principal, axes, radii, low, high));
  }
  {
    double perimeter, regionArea, moments[2], product, principal[2], radii[2];
    OdGePoint2d centroid, low, high;
    OdGeVector2d axes[2];
    OdDbRegionPtr tall = rectangle(0, 0, 2, 4);
    auto properties = [&](const OdDbRegion* region, const OdGeVector3d& x, const OdGeVector3d& y) {
      return region->regionAreaProperties(OdGePoint3d(0, 0, 0), x, y, perimeter, regionArea, centroid, moments, product,
                                          principal, axes, radii, low, high);
    };
    ASSERT_EQ(eOk, properties(tall.get(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
    // The axes come in the order of the principal moments. For the 2 x 4 rectangle the smaller
    // moment, 8 / 3, is the one about the direction of its long side y. The parallel test leaves
    // the sign of the axis open.
    EXPECT_TRUE(axes[0].isParallelTo(OdGeVector2d(0, 1)));  // the smaller moment: about the long axis
    // Two different errors in the frame give the same code: here the axes are not at right angles,
    // in the next line they are but span a plane that the region does not lie in.
    EXPECT_EQ(eInvalidInput, properties(tall.get(), OdGeVector3d::kXAxis, OdGeVector3d(1, 1, 0)));
    EXPECT_EQ(eInvalidInput, properties(tall.get(), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis));
    EXPECT_EQ(eNotApplicable, properties(OdDbRegion::createObject().get(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
  }

  // Regions of more edges than the work bound are refused at once.
  OdPlanarLoop many;
  for (int i = 0; i < 3300; ++i) {
    OdPlanarEdge edge;
    edge.start.set(std::cos(2 * pi * i / 3300), std::sin(2 * pi * i / 3300));
    many.push_back(edge);
  }
  std::vector<OdPlanarFace> result;
  std::string reason;
  // The reason has to be the one about the number of edges. Identical outlines are a valid input
  // otherwise, so a different failure would show that the bound was not tested first.
  EXPECT_FALSE(odPlanarBoolean(kPlanarUnion, {OdPlanarFace(1, many)}, {OdPlanarFace(1, many)}, 1e-9, result, reason));
  EXPECT_EQ("the regions have too many edges", reason);

  // What is not combined leaves the region as it was.
  OdDbRegionPtr square = rectangle(0, 0, 1, 1);
  const std::string before = implOf(square.get())->acisData().data;
  // The squares overlap when seen from above but lie in z = 0 and z = 2. That is something the
  // code does not combine, and hence 3, while a missing operand in the lines below is an input
  // error.
  EXPECT_EQ(eNotImplementedYet, square->booleanOperation(0, rectangle(0, 0, 1, 1, 2.0).get()));  // another plane
  EXPECT_EQ(eNotImplementedYet, square->booleanOperation(1, turned(-0.25, 1 - rise, 0.3).get()));  // an oval touching a side
  EXPECT_EQ(eInvalidInput, square->booleanOperation(0, nullptr));
  EXPECT_EQ(eInvalidInput, square->booleanOperation(0, OdDbRegion::createObject().get()));
  EXPECT_EQ(eInvalidInput, OdDbRegion::createObject()->booleanOperation(0, square.get()));
  EXPECT_EQ(eGeneralModelingFailure, square->booleanOperation(0, regionOf("700 0 1 0 \nnot ACIS data\n").get()));
  // One comparison at the end covers the refused calls above in which the square is the target,
  // since none of them may have touched its data.
  EXPECT_EQ(before, implOf(square.get())->acisData().data);
}

TEST_F(ModelerGeometry, ASolidOfCurvedFacesHasTheMassPropertiesOfItsShape)
{
  // The modeler's curved primitives against their formulas (unit density), moved by
  // (10, 0, 0): volume, centroid, the principal moments about the centroid (the one about the
  // axis z first in the row), the moment about the drawing's z axis, the area and the extents,
  // all within rounding (the faces are integrated over their own shapes).
  const double pi = 3.14159265358979323846;
  // Moments are held per unit of mass, so that volume errors and moment errors stay apart; the
  // loop multiplies them by the volume. The struct's defaults let the primitives leave out the
  // area, which is filled in below.
  struct Case
  {
    const char* name;
    std::function<bool(ACIS::File&)> build;
    double volume, centroidZ, axial, transverse;  // the moments per unit mass about the centroid
    // The body is built about its own middle, so half the extents are enough to give both corners
    // after the shift to (10, 0, 0).
    OdGeVector3d half;                            // half the extents about (10, 0, 0)
    double area = 0;                              // of all its faces
  };
  const auto frustum = [&](double h, double bottom, double top) {
    const double s = bottom * bottom + bottom * top + top * top;
    // This is the centroid's height above the lower end. The modeler centres the frustum on the
    // origin, hence the z - h / 2 on return: for the cone of height 4, z = 1 and the expected
    // value is -1; for the cylinder z = 2 and it is 0.
    const double z = h * (bottom * bottom + 2 * bottom * top + 3 * top * top) / (4 * s);
    // Moments of the stacked discs: axial r^4 / 2 and transverse r^4 / 4 + r^2 z^2 per pi dz,
    // polynomials of degree 4 along the height: Boole's rule is exact for them.
    double axial = 0, transverse = 0, volume = 0;
    // The weights of Boole's rule add up to 90, which is the divisor in dz. With the height cut
    // into four steps, the three sums need five evaluations and have no error of their own beyond
    // rounding.
    const double weights[5] = {7, 32, 12, 32, 7};
    for (int i = 0; i <= 4; ++i) {
      const double t = i / 4.0, r = bottom + (top - bottom) * t, dz = h * weights[i] / 90, zi = h * t - z;
      volume += pi * r * r * dz;
      axial += pi * r * r * r * r / 2 * dz;
      transverse += pi * (r * r * r * r / 4 + r * r * zi * zi) * dz;
    }
    // Name and build function are left empty here and set by the caller for each top radius. The
    // half extents use the bottom radius, which is right as long as the top is not the wider end.
    return Case{"", {}, pi * h * s / 3, z - h / 2, axial / volume, transverse / volume, OdGeVector3d(bottom, bottom, h / 2)};
  };
  std::vector<Case> cases;
  // A ball of radius 2 has volume 4 / 3 * pi * 8 = 32 pi / 3, and its moment per unit mass is 2 /
  // 5 * r^2 = 1.6 about each axis.
  cases.push_back({"sphere", [](ACIS::File& f) { return f.buildSphere(2); }, 32 * pi / 3, 0, 1.6, 1.6, OdGeVector3d(2, 2, 2)});
  // For the torus of radii 3 and 1: volume 2 pi^2 * 3, axial moment R^2 + 3 / 4 r^2, transverse
  // R^2 / 2 + 5 / 8 r^2. It reaches 3 + 1 = 4 in x and y and 1 in z.
  cases.push_back({"torus", [](ACIS::File& f) { return f.buildTorus(3, 1); }, 2 * pi * pi * 3, 0, 9 + 0.75, 4.5 + 0.625,
                   OdGeVector3d(4, 4, 1)});
  // Top radius 1, 0.5 and 0 turn one formula into a cylinder, a frustum and a cone. The cone is
  // the delicate one, since its upper end has no circle and the side closes in a point.
  for (const double top : {1.0, 0.5, 0.0}) {
    Case c = frustum(4, 1, top);
    c.name = top == 1.0 ? "cylinder" : top == 0.0 ? "cone" : "frustum";
    c.build = [top](ACIS::File& f) { return f.buildFrustum(4, 1, 1, top); };
    // The side is pi * (r1 + r2) times the slant height, which is the square root of 4^2 + (1 -
    // top)^2, and the two ends add pi * (1 + top^2). At top 0 the upper end contributes nothing.
    c.area = pi * (1 + top) * std::sqrt(16 + (1 - top) * (1 - top)) + pi * (1 + top * top);
    cases.push_back(c);
  }
  // The sphere and the torus are the first two entries, so these lines depend on the order in
  // which the cases were added.
  cases[0].area = 16 * pi;
  cases[1].area = 12 * pi * pi;
  const OdGeVector3d move(10, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ACIS::File file;
    ASSERT_TRUE(c.build(file)) << file.lastError();
    std::string text;
    ASSERT_TRUE(file.write(text, ACIS::File::kSat | 700)) << file.lastError();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
    ASSERT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(move)));
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    ASSERT_EQ(eOk, solid->massProperties(volume, centroid, moments, products, principal, axes, radii, extents));
    const double tolerance = 1e-9;
    EXPECT_NEAR(c.volume, volume, tolerance * c.volume);
    const double size = 4;
    EXPECT_NEAR(10, centroid.x, tolerance * size);
    EXPECT_NEAR(0, centroid.y, tolerance * size);
    EXPECT_NEAR(c.centroidZ, centroid.z, tolerance * size);
    // At least two principal moments are equal for these bodies, so their order may be settled by
    // rounding. Both lists are sorted before they are compared, and want[2], the largest, then
    // sets the scale of the tolerance.
    std::vector<double> got(principal, principal + 3), want = {c.axial * c.volume, c.transverse * c.volume,
                                                             c.transverse * c.volume};
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(want[k], got[k], tolerance * want[2]) << k;
    // By the parallel axis theorem the moment about the drawing's z axis is the axial one plus the
    // mass times the squared distance, 10^2 = 100.
    EXPECT_NEAR(c.volume * (c.axial + 100), moments[2], tolerance * c.volume * (c.axial + 100));
    EXPECT_NEAR(std::sqrt(moments[2] / volume), radii[2], 1e-9);
    // The shifted body is still symmetric to the planes y = 0, so this product must vanish. The
    // tolerance is scaled with the moment since it is the rounding of terms of that size.
    EXPECT_NEAR(0, products[1], tolerance * c.volume * (c.axial + 100));
    double area = 0;
    ASSERT_EQ(eOk, solid->getArea(area));
    EXPECT_NEAR(c.area, area, tolerance * c.area);
    const OdGeTolerance near{1e-9, 1e-9};
    EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d::kOrigin + move - c.half, near)) << extents.minPoint().x;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d::kOrigin + move + c.half, near)) << extents.maxPoint().x;
    // Turned and scaled by 2: the volume 8 times, the principal moments 32 times, the area 4
    // times, the centroid carried along.
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3).normal()) * OdGeMatrix3d::scaling(2.0);
    ASSERT_EQ(eOk, solid->transformBy(turn));
    double turnedVolume = 0, turnedPrincipal[3];
    OdGePoint3d turnedCentroid;
    ASSERT_EQ(eOk, solid->massProperties(turnedVolume, turnedCentroid, moments, products, turnedPrincipal, axes, radii, extents));
    EXPECT_NEAR(8 * volume, turnedVolume, tolerance * 8 * volume);
    EXPECT_TRUE(turnedCentroid.isEqualTo(OdGePoint3d(centroid).transformBy(turn), OdGeTolerance{1e-8, 1e-8}));
    // The list is filled again and sorted again, because the turned body may deliver its moments
    // in another order.
    got.assign(turnedPrincipal, turnedPrincipal + 3);
    std::sort(got.begin(), got.end());
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(32 * want[k], got[k], tolerance * 32 * want[2]) << k;
    ASSERT_EQ(eOk, solid->getArea(area));
    EXPECT_NEAR(4 * c.area, area, tolerance * 4 * c.area);
  }
}

TEST_F(ModelerGeometry, ASolidOfPlanarFacesHasItsMassProperties)
{
  auto solidOf = [](ACIS::File& file, const OdGeMatrix3d& placement) {
    std::string text;
    EXPECT_TRUE(file.write(text, ACIS::File::kSat | 700)) << file.lastError();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
    EXPECT_EQ(eOk, solid->transformBy(placement));
    return solid;
  };
  double volume = 0, moments[3], products[3], principal[3], radii[3];
  OdGePoint3d centroid;
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  // A box of 2 x 4 x 6 about (100, 0, 0), once as it is and once mirrored in the plane x = 100.
  ACIS::File box;
  // After the scaling the box measures 2 x 4 x 6 and its mass is 48. About its centre the moments
  // are 48 * (16 + 36) / 12 = 208, 48 * (4 + 36) / 12 = 160 and 48 * (4 + 16) / 12 = 80.
  ASSERT_TRUE(box.buildBox(1, 2, 3)) << box.lastError();
  const OdGeMatrix3d placement = OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)) * OdGeMatrix3d::scaling(2);
  // The mirrored copy covers the same space, but its transform turns the faces' orientation round.
  // An integral over the faces would then come out as -48 unless the reflection is taken into
  // account, and the expected values are the same for both.
  for (const OdGeMatrix3d& m : {placement, OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(100, 0, 0), OdGeVector3d::kXAxis)) * placement}) {
    ASSERT_EQ(eOk, solidOf(box, m)->massProperties(volume, centroid, moments, products, principal, axes, radii, extents));
    EXPECT_NEAR(48, volume, 1e-9);
    EXPECT_TRUE(centroid.isEqualTo(OdGePoint3d(100, 0, 0), OdGeTolerance{1e-9, 1e-9}));
    EXPECT_NEAR(208, moments[0], 1e-6);
    // The centre lies at x = 100, so the moments about y and z gain 48 * 100^2 = 480000, while the
    // one about x does not change.
    EXPECT_NEAR(160 + 480000, moments[1], 1e-6);
    EXPECT_NEAR(80 + 480000, moments[2], 1e-6);
    for (double p : products) EXPECT_NEAR(0, p, 1e-6);
    // The principal moments refer to the centroid and come in rising order, so the axes do as
    // well: z, the long direction, is first and x is last. The order is fixed here since the three
    // values differ.
    EXPECT_NEAR(80, principal[0], 1e-6);
    EXPECT_NEAR(160, principal[1], 1e-6);
    EXPECT_NEAR(208, principal[2], 1e-6);
    EXPECT_TRUE(axes[0].isParallelTo(OdGeVector3d::kZAxis));
    EXPECT_TRUE(axes[2].isParallelTo(OdGeVector3d::kXAxis));
    EXPECT_NEAR(std::sqrt(208.0 / 48), radii[0], 1e-9);
    EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(99, -2, -3), OdGeTolerance{1e-9, 1e-9}));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(101, 2, 3), OdGeTolerance{1e-9, 1e-9}));
  }
  // A wedge: half its box; products of inertia once it is turned.
  ACIS::File wedge;
  // The wedge fills half of a 2 x 3 x 4 box, hence 12. It is turned so that the products of
  // inertia, which cancel for the box, are clearly not zero; just their size is tested.
  ASSERT_TRUE(wedge.buildWedge(2, 3, 4)) << wedge.lastError();
  ASSERT_EQ(eOk, solidOf(wedge, OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis))
                     ->massProperties(volume, centroid, moments, products, principal, axes, radii, extents));
  EXPECT_NEAR(12, volume, 1e-9);
  EXPECT_GT(std::fabs(products[0]), 1e-3);
  double area = 0;
  ASSERT_EQ(eOk, solidOf(box, placement)->getArea(area));
  // The faces of the 2 x 4 x 6 box: 2 * (2 * 4 + 4 * 6 + 2 * 6) = 88.
  EXPECT_NEAR(2 * (8 + 24 + 12), area, 1e-9);

  // No body, no measure.
  EXPECT_EQ(eNotApplicable,
            OdDb3dSolid::createObject()->massProperties(volume, centroid, moments, products, principal, axes, radii, extents));
  // No such operation, no other body: the solid unchanged.
  OdDb3dSolidPtr first = solidOf(box, placement), second = solidOf(box, OdGeMatrix3d());
  const std::string before = implOf(first.get())->acisData().data;
  // An unknown operation code and an operand without a body are both input errors found before any
  // work is done, so the first solid's data stays the same.
  EXPECT_EQ(eInvalidInput, first->booleanOperation(3, second.get()));
  EXPECT_EQ(eInvalidInput, first->booleanOperation(0, OdDb3dSolid::createObject().get()));
  EXPECT_EQ(before, implOf(first.get())->acisData().data);
}

// The topology of a solid's data as read back: lumps, shells, faces, edges and vertices.
std::vector<size_t> topologyOf(const OdDb3dSolid* solid)
{
  // The stored data is parsed anew, so the counts describe what a reader would find and not what
  // the modeler holds in memory. Data that does not read gives an empty list, which matches no
  // expected topology.
  const std::string& text = readImpl(solid)->acisData().data;
  ACIS::File file;
  if (!file.read(text.data(), text.size())) return {};
  std::vector<size_t> counts(5, 0);
  for (size_t i = 0; i < file.entityCount(); ++i) {
    const ACIS::Entity* entity = file.entityAt(std::int64_t(i));
    if (!entity) continue;
    const ACIS::RecordKind kinds[5] = {ACIS::RecordKind::kLump, ACIS::RecordKind::kShell, ACIS::RecordKind::kFace,
                                       ACIS::RecordKind::kEdge, ACIS::RecordKind::kVertex};
    // Each record matches at most one of the five kinds, so one pass is enough.
    for (size_t k = 0; k < 5; ++k) counts[k] += entity->kind == kinds[k];
  }
  return counts;
}

double volumeOf(const OdDb3dSolid* solid)
{
  double volume = 0, moments[3], products[3], principal[3], radii[3];
  OdGePoint3d centroid;
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  // A failed measure is turned into -1, which no expected volume equals. Callers can thus compare
  // directly without checking a result code.
  return solid->massProperties(volume, centroid, moments, products, principal, axes, radii, extents) == eOk ? volume : -1;
}

TEST_F(ModelerGeometry, SolidsOfPlanarFacesAreCombinedAndCheckedForInterference)
{
  // A box of 2 x 2 x 2 about the origin with a box of the given size about a point.
  auto box = [](double size, const OdGeVector3d& at) {
    // The cube is made about the origin and then moved through its transform record, so operands
    // in these tests come with placements of their own, as they would in a drawing.
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    EXPECT_EQ(eOk, solid->makeBox(size, size, size));
    EXPECT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(at)));
    return solid;
  };
  typedef std::vector<size_t> Topology;  // lumps, shells, faces, edges, vertices
  struct Case
  {
    const char* name;
    double size;
    OdGeVector3d at;
    // Example, corner in corner: two cubes of volume 8 share a unit cube, so the union is 15, the
    // intersection 1 and the difference 7. The value 0 also tells the loop that no body may be
    // left.
    double volume[3];       // of the union, the intersection and the difference (0: nothing)
    // Faces lying in one plane have to be merged: cubes side by side give a plain box of 6 faces.
    // The small cube cut out inside leaves one lump with two shells, the outer one and the cavity.
    Topology topology[3];   // of each result's data as read back
  } cases[] = {
      {"overlapping by half", 2, OdGeVector3d(1, 0, 0), {12, 4, 4}, {{1, 1, 6, 12, 8}, {1, 1, 6, 12, 8}, {1, 1, 6, 12, 8}}},
      {"side by side", 2, OdGeVector3d(2, 0, 0), {16, 0, 8}, {{1, 1, 6, 12, 8}, {}, {1, 1, 6, 12, 8}}},
      {"corner in corner", 2, OdGeVector3d(1, 1, 1), {15, 1, 7}, {{1, 1, 12, 30, 20}, {1, 1, 6, 12, 8}, {1, 1, 9, 21, 14}}},
      {"apart", 2, OdGeVector3d(5, 0, 0), {16, 0, 8}, {{2, 2, 12, 24, 16}, {}, {1, 1, 6, 12, 8}}},
      {"inside", 1, OdGeVector3d(0, 0, 0.25), {8, 1, 7}, {{1, 1, 6, 12, 8}, {1, 1, 6, 12, 8}, {1, 2, 12, 24, 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int operation = 0; operation < 3; ++operation) {
      // Both operands are made anew for each operation, because the first becomes the result.
      OdDb3dSolidPtr a = box(2, OdGeVector3d()), b = box(c.size, c.at);
      const std::string other = readImpl(b.get())->acisData().data;
      ASSERT_EQ(eOk, a->booleanOperation(operation, b.get())) << operation;
      EXPECT_EQ(other, readImpl(b.get())->acisData().data);
      // Cubes that merely touch share a face but no volume, so their intersection is empty. The
      // solid is then left without data, and there is nothing to measure or to file.
      if (c.volume[operation] == 0) {
        EXPECT_FALSE(readImpl(a.get())->acisData().present) << operation;
        continue;
      }
      EXPECT_NEAR(c.volume[operation], volumeOf(a.get()), 1e-9) << operation;
      EXPECT_EQ(c.topology[operation], topologyOf(a.get())) << operation;
      // Filed in DWG of R2000 (SAT of version 400) and of 2007 (SAB), read back the same.
      for (const int fileVersion : {23, 27}) {
        OdStaticRxObject<OdDbDwgMemoryFiler> filer;
        filer.setFilerKind(OdDbFiler::kFileFiler);
        filer.setVersion(fileVersion);
        readImpl(a.get())->writeDwgModeler(&filer, a.get());
        filer.rewind();
        OdDb3dSolidPtr back = OdDb3dSolid::createObject();
        ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get())) << fileVersion;
        const OdDbAcisBlock& data = readImpl(back.get())->acisData();
        ACIS::File file;
        ASSERT_TRUE(file.read(data.data.data(), data.data.size())) << file.lastError();
        file.rebuildSubentityLists();
        EXPECT_EQ(c.topology[operation][2], file.subentityCount(1)) << fileVersion;
        EXPECT_EQ(c.topology[operation][3], file.subentityCount(2)) << fileVersion;
        EXPECT_EQ(c.topology[operation][4], file.subentityCount(3)) << fileVersion;
        EXPECT_NEAR(c.volume[operation], volumeOf(back.get()), 1e-9) << fileVersion;
      }
    }
    // Interference: the intersection as a new solid; solids that touch do not interfere.
    OdDb3dSolidPtr a = box(2, OdGeVector3d()), b = box(c.size, c.at);
    // The colour is given to the first solid alone, so the common solid further down shows whose
    // properties it takes.
    a->setColorIndex(3);
    bool interfere = true;
    OdDb3dSolidPtr common;
    ASSERT_EQ(eOk, a->checkInterference(b.get(), true, interfere, common));
    EXPECT_EQ(c.volume[1] != 0, interfere);
    EXPECT_EQ(interfere, !common.isNull());
    if (common) {
      EXPECT_NEAR(c.volume[1], volumeOf(common.get()), 1e-9);
      EXPECT_EQ(3, common->colorIndex());
    }
    OdDb3dSolidPtr none;
    // The same question with the operands exchanged must have the same answer. As no common solid
    // is asked for, the pointer has to stay null even where the solids do interfere.
    ASSERT_EQ(eOk, b->checkInterference(a.get(), false, interfere, none));
    EXPECT_EQ(c.volume[1] != 0, interfere);
    EXPECT_TRUE(none.isNull());
  }
  // Turned and tilted operands, a wedge among them: the volumes of the union, intersection
  // and difference add up (a + b = union + intersection, a - difference = intersection).
  for (const double angle : {0.3, 0.7854, 1.2}) {
    SCOPED_TRACE(angle);
    auto wedge = [&]() {
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      // Half of 3 x 2 x 2, so the volume is 6. The turned cube has 1.5^3 = 3.375, and both numbers
      // return in the sums below.
      EXPECT_EQ(eOk, solid->makeWedge(3, 2, 2));
      return solid;
    };
    auto turned = [&]() {
      OdDb3dSolidPtr solid = box(1.5, OdGeVector3d());
      EXPECT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0.4, 0.2, 0.3)) *
                                        OdGeMatrix3d::rotation(angle, OdGeVector3d(1, 1, 0.5).normal())));
      return solid;
    };
    double volumes[3];
    for (int operation = 0; operation < 3; ++operation) {
      OdDb3dSolidPtr a = wedge(), b = turned();
      ASSERT_EQ(eOk, a->booleanOperation(operation, b.get())) << operation;
      volumes[operation] = volumeOf(a.get());
      const std::vector<size_t> topology = topologyOf(a.get());
      // An unreadable result would give an empty list, and the indexing after this line would run
      // past its end, so the size is asserted first.
      ASSERT_EQ(5u, topology.size());
      // Euler's formula for each closed shell of genus 0: V - E + F = 2 per shell.
      EXPECT_EQ(2 * topology[1], topology[4] + topology[2] - topology[3]) << operation;
    }
    EXPECT_NEAR(6 + 3.375, volumes[0] + volumes[1], 1e-9);
    EXPECT_NEAR(6 - volumes[2], volumes[1], 1e-9);
    // The sums would also hold for solids that do not meet, so a real overlap is demanded.
    EXPECT_GT(volumes[1], 0.1);
  }
  // A solid interferes with itself; curved faces are not compared; no other, no body.
  OdDb3dSolidPtr a = box(2, OdGeVector3d()), ball = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, ball->makeSphere(1));
  bool interfere = false;
  OdDb3dSolidPtr common;
  EXPECT_EQ(eOk, a->checkInterference(a.get(), true, interfere, common));
  EXPECT_TRUE(interfere);
  ASSERT_FALSE(common.isNull());
  EXPECT_NEAR(8, volumeOf(common.get()), 1e-9);
  // The pointer is used again for the calls that follow, and some of them expect it to be null. A
  // solid left over from here would make those checks fail.
  common = nullptr;
  // A ball against the box (2 wide about the origin): decided on their shapes, also where their
  // boxes overlap; touching shares no volume. The common volume is made when one lies within
  // the other (the inner one); so are the booleans (the union of solids apart, a cavity and
  // crossing faces give 3).
  auto ballAt = [](double radius, const OdGeVector3d& at) {
    OdDb3dSolidPtr made = OdDb3dSolid::createObject();
    EXPECT_EQ(eOk, made->makeSphere(radius));
    // The turn does not change the ball's shape but gives it a placement that is more than a
    // shift, so the modeler has to take its centre through a full matrix.
    EXPECT_EQ(eOk, made->transformBy(OdGeMatrix3d::translation(at) * OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 1, 0).normal())));
    return made;
  };
  // The distance from the centre of the 2 x 2 x 2 box to one of its corners. In the table it also
  // measures how far a ball's centre at (1.8, 1.8, 1.8) lies from the corner (1, 1, 1): 0.8 *
  // sqrt(3), about 1.386.
  const double corner = std::sqrt(3.0), pi = 3.14159265358979323846;
  const double unitBall = 4 * pi / 3;
  struct RoundCase
  {
    const char* what;
    OdDb3dSolidPtr other;
    bool interferes;
    // The two negative rows differ: with interferes set, -1 means that the common solid cannot be
    // made and the call answers 3; without it, there is no common solid to make and the call
    // answers eOk.
    double common;             // the common volume made; -1 when not made
    double booleans[3];        // the box's volume after each operation; -1 for 3
  };
  // Interference both ways and the three booleans of the box with the other solid.
  auto checkWithBox = [&](const RoundCase& c) {
    SCOPED_TRACE(c.what);
    for (int order = 0; order < 2; ++order) {
      const OdDb3dSolid* first = order == 0 ? a.get() : c.other.get();
      const OdDb3dSolid* second = order == 0 ? c.other.get() : a.get();
      // The flag starts at the opposite of the expected answer, so a call that does not write it
      // fails the row.
      interfere = !c.interferes;
      EXPECT_EQ(eOk, first->checkInterference(second, false, interfere, common));
      EXPECT_EQ(c.interferes, interfere);
      common = nullptr;
      // Asking whether two solids interfere succeeds even where the common solid cannot be built.
      // The same pair gives eNotImplementedYet just when that solid is asked for as well.
      EXPECT_EQ(c.interferes && c.common < 0 ? eNotImplementedYet : eOk, first->checkInterference(second, true, interfere, common));
      EXPECT_EQ(c.common >= 0, !common.isNull());
      if (!common.isNull()) {
        EXPECT_NEAR(c.common, volumeOf(common.get()), 1e-9 * c.common);
      }
    }
    for (int operation = 0; operation < 3; ++operation) {
      SCOPED_TRACE(operation);
      // Each operation gets a new box as its target. The other solid is used again from row to
      // row, which relies on a boolean leaving its second operand alone.
      OdDb3dSolidPtr made = box(2, OdGeVector3d());
      const std::string before = implOf(made.get())->acisData().data;
      const OdResult result = made->booleanOperation(operation, c.other.get());
      if (c.booleans[operation] < 0) {
        EXPECT_EQ(eNotImplementedYet, result);
        EXPECT_EQ(before, implOf(made.get())->acisData().data);
      } else {
        EXPECT_EQ(eOk, result);
        // A row that expects 0 has no body to measure, so 0 stands in for the volume and the next
        // line checks that the data is gone. The 1 in the tolerance keeps it from shrinking to
        // nothing for small volumes.
        EXPECT_NEAR(c.booleans[operation], c.booleans[operation] == 0 ? 0 : volumeOf(made.get()), 1e-9 * (1 + c.booleans[operation]));
        EXPECT_EQ(c.booleans[operation] == 0, !implOf(made.get())->acisData().present);
      }
    }
  };
  // Some rows are placed so that bounding boxes mislead. A ball of radius 0.9 about (1.8, 1.8,
  // 1.8) reaches to 0.9 in each axis and so into the box's bounding box, but its distance to the
  // corner is 1.386. With radius 1.1 * 1.386 = 1.524 it covers the corner.
  const RoundCase balls[] = {
      {"a ball within", ballAt(0.5, OdGeVector3d(0.1, 0.2, 0.3)), true, unitBall / 8, {8, unitBall / 8, -1}},
      {"a ball within touching the sides", ball, true, unitBall, {8, unitBall, -1}},
      {"a ball around", ballAt(5, OdGeVector3d(0.1, 0.2, 0.3)), true, 8, {125 * unitBall, 8, 0}},
      {"a ball across a side", ballAt(1, OdGeVector3d(1.5, 0, 0)), true, -1, {-1, -1, -1}},
      {"a ball touching a side", ballAt(1, OdGeVector3d(2, 0.3, 0)), false, -1, {-1, 0, 8}},
      {"a ball off a corner, within the box's box", ballAt(0.9, OdGeVector3d(1.8, 1.8, 1.8)), false, -1, {-1, 0, 8}},
      {"a ball over a corner", ballAt(1.1 * corner * 0.8, OdGeVector3d(1.8, 1.8, 1.8)), true, -1, {-1, -1, -1}},
      {"a ball over an edge", ballAt(1, OdGeVector3d(1.6, 1.6, 0)), true, -1, {-1, -1, -1}},
      {"a ball clear of an edge", ballAt(1, OdGeVector3d(1.8, 1.8, 0) * 1.05), false, -1, {-1, 0, 8}},
  };
  for (const RoundCase& c : balls) checkWithBox(c);
  // Round cylinders against the box likewise: their ends and sides against its faces.
  auto cylinderAt = [](double radius, double height, const OdGeMatrix3d& placement) {
    OdDb3dSolidPtr made = OdDb3dSolid::createObject();
    // Equal radii for both directions and for the top make the frustum a round cylinder; it is
    // centred on the origin with its axis along z until it is placed.
    EXPECT_EQ(eOk, made->makeFrustum(height, radius, radius, radius));
    EXPECT_EQ(eOk, made->transformBy(placement));
    return made;
  };
  auto at = [](double x, double y, double z) { return OdGeMatrix3d::translation(OdGeVector3d(x, y, z)); };
  const OdGeMatrix3d tilted = at(0.1, 0.1, 0.1) * OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 1, 0).normal());
  const OdGeMatrix3d alongX = OdGeMatrix3d::rotation(pi / 2, OdGeVector3d::kYAxis);
  // Drilling works in one situation: a cylinder square to two opposite faces and out beyond both,
  // 8 - pi * 0.5^2 * 2 = 8 - pi / 2. Aslant, or with an end left inside, the cut is refused, and
  // so are union and intersection in all the rows where faces cross.
  const RoundCase cylinders[] = {
      {"a cylinder within, tilted", cylinderAt(0.5, 1, tilted), true, pi / 4, {8, pi / 4, -1}},
      {"a cylinder within touching the sides and ends", cylinderAt(1, 2, OdGeMatrix3d()), true, 2 * pi, {8, 2 * pi, -1}},
      {"a cylinder around", cylinderAt(3, 4, OdGeMatrix3d::rotation(0.2, OdGeVector3d::kZAxis)), true, 8, {36 * pi, 8, 0}},
      {"a cylinder through two faces", cylinderAt(0.5, 4, alongX), true, -1, {-1, -1, 8 - pi / 2}},
      {"a cylinder through two faces, aslant", cylinderAt(0.5, 4, OdGeMatrix3d::rotation(1.4, OdGeVector3d::kYAxis)), true, -1, {-1, -1, -1}},
      {"a cylinder through two faces, ending inside", cylinderAt(0.5, 2.5, at(0.6, 0, 0) * alongX), true, -1, {-1, -1, -1}},
      {"a cylinder through a side and the top", cylinderAt(0.3, 4, at(1, 0, 1) * OdGeMatrix3d::rotation(pi / 4, OdGeVector3d::kYAxis)), true, -1, {-1, -1, -1}},
      {"a cylinder standing on the top", cylinderAt(0.5, 1, at(0.2, 0, 1.5)), false, -1, {-1, 0, 8}},
      {"a cylinder lying on the top", cylinderAt(0.5, 1, at(0, 0, 1.5) * alongX), false, -1, {-1, 0, 8}},
      {"a cylinder clear of an edge, within the box's box", cylinderAt(0.4, 2, at(1.3, 1.3, 0)), false, -1, {-1, 0, 8}},
      {"a cylinder over an edge", cylinderAt(0.4, 2, at(1.2, 1.2, 0)), true, -1, {-1, -1, -1}},
      {"a cylinder through a corner", cylinderAt(0.3, 1, at(1, 1, 1) * OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, -1, 0).normal())), true, -1, {-1, -1, -1}},
  };
  for (const RoundCase& c : cylinders) checkWithBox(c);
  // The box bored through: its six faces, two with a round hole, and the bore between them, each
  // circle an edge of a hole and the bore. Filed in DWG of R2000 and 2007 it reads back so.
  {
    // Box and drill get the same slanted placement, and the drill is shifted sideways by (0.3,
    // -0.5) within it. The drill is therefore still square to the faces, just not parallel to a
    // coordinate axis and not through the centre.
    OdDb3dSolidPtr bored = box(2, OdGeVector3d());
    ASSERT_EQ(eOk, bored->transformBy(OdGeMatrix3d::translation(OdGeVector3d(3, 2, 1)) * OdGeMatrix3d::rotation(0.4, OdGeVector3d(1, 2, 3).normal())));
    OdDb3dSolidPtr drill = cylinderAt(0.25, 3, OdGeMatrix3d::translation(OdGeVector3d(3, 2, 1)) *
                                                   OdGeMatrix3d::rotation(0.4, OdGeVector3d(1, 2, 3).normal()) * at(0.3, -0.5, 0));
    ASSERT_EQ(eOk, bored->booleanOperation(2, drill.get()));
    // The bore has radius 0.25 and a length of 2 inside the box: pi / 16 * 2 = pi / 8 is removed.
    EXPECT_NEAR(8 - pi / 8, volumeOf(bored.get()), 1e-9);
    // The bore adds one face to the six. Each of its two circles is one closed edge with one
    // vertex, so 12 + 2 edges and 8 + 2 vertices.
    EXPECT_EQ((Topology{1, 1, 7, 14, 10}), topologyOf(bored.get()));
    for (const int fileVersion : {23, 27}) {
      OdStaticRxObject<OdDbDwgMemoryFiler> filer;
      filer.setFilerKind(OdDbFiler::kFileFiler);
      filer.setVersion(fileVersion);
      readImpl(bored.get())->writeDwgModeler(&filer, bored.get());
      filer.rewind();
      OdDb3dSolidPtr back = OdDb3dSolid::createObject();
      ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get())) << fileVersion;
      EXPECT_EQ((Topology{1, 1, 7, 14, 10}), topologyOf(back.get())) << fileVersion;
      EXPECT_NEAR(8 - pi / 8, volumeOf(back.get()), 1e-9) << fileVersion;
    }
    // Solids apart under one placement unite into one body of two lumps (the box made by a
    // boolean stands in world coordinates, as the ball does); under different placements, 3.
    OdDb3dSolidPtr ball = OdDb3dSolid::createObject(), farBox = box(2, OdGeVector3d(5, 0, 0));
    ASSERT_EQ(eOk, ball->makeSphere(1));
    // Intersecting the cube with a larger one about the same point does not alter its shape. It
    // does rewrite its data in drawing coordinates without a placement of its own, which is what
    // the next two calls depend on.
    ASSERT_EQ(eOk, farBox->booleanOperation(1, box(3, OdGeVector3d(5, 0, 0)).get()));
    // This ball carries a turned placement and the far box none, so their records cannot be joined
    // under one transform. The ball made without a move, below, can be joined.
    EXPECT_EQ(eNotImplementedYet, ballAt(1, OdGeVector3d())->booleanOperation(0, farBox.get()));
    ASSERT_EQ(eOk, ball->booleanOperation(0, farBox.get()));
    EXPECT_NEAR(unitBall + 8, volumeOf(ball.get()), 1e-9);
    // A sphere has one face and neither edges nor vertices, so beyond the second lump and shell
    // the ball adds just a seventh face to the box's 6, 12 and 8.
    EXPECT_EQ((Topology{2, 2, 7, 12, 8}), topologyOf(ball.get()));
    OdArray<OdDb3dSolidPtr> parts;
    // Separating is the reverse of the union above: the pieces come in the order in which the
    // lumps were joined, the ball first.
    ASSERT_EQ(eOk, ball->separateBody(parts));
    ASSERT_EQ(2u, parts.size());
    EXPECT_NEAR(unitBall, volumeOf(parts[0].get()), 1e-9);
    EXPECT_NEAR(8, volumeOf(parts[1].get()), 1e-9);
    // The cylinder less the box crosses: 3.
    EXPECT_EQ(eNotImplementedYet, cylinderAt(0.5, 4, alongX)->booleanOperation(2, box(2, OdGeVector3d()).get()));
  }
  // Frusta and cones (the top radius given) likewise, the cone's apex among the points to meet.
  auto frustumAt = [](double height, double radius, double topRadius, const OdGeMatrix3d& placement) {
    OdDb3dSolidPtr made = OdDb3dSolid::createObject();
    EXPECT_EQ(eOk, made->makeFrustum(height, radius, radius, topRadius));
    EXPECT_EQ(eOk, made->transformBy(placement));
    return made;
  };
  const OdGeMatrix3d upsideDown = OdGeMatrix3d::rotation(pi, OdGeVector3d::kXAxis);
  // A cone of height 1 turned over about z = 1.5 has its apex at z = 1, exactly on the box's top:
  // contact without common volume. Moved by 0.001 up or down, the apex is just clear or just
  // inside, and the answer has to change between the two.
  const RoundCase frusta[] = {
      {"a cone within, tilted", frustumAt(1, 0.5, 0, tilted), true, pi / 12, {8, pi / 12, -1}},
      {"a frustum around", frustumAt(4, 4, 3, OdGeMatrix3d()), true, 8, {148 * pi / 3, 8, 0}},
      {"a cone through the top", frustumAt(2, 0.5, 0, at(0, 0, 1)), true, -1, {-1, -1, -1}},
      {"a cone on its apex on the top", frustumAt(1, 0.5, 0, at(0.3, 0, 1.5) * upsideDown), false, -1, {-1, 0, 8}},
      {"a cone's apex just above the top", frustumAt(1, 0.5, 0, at(0.3, 0, 1.501) * upsideDown), false, -1, {-1, 0, 8}},
      {"a cone's apex just below the top", frustumAt(1, 0.5, 0, at(0.3, 0, 1.499) * upsideDown), true, -1, {-1, -1, -1}},
      {"a frustum clear of an edge, within the box's box", frustumAt(2, 0.5, 0.2, at(1.45, 1.45, 0)), false, -1, {-1, 0, 8}},
      {"a frustum over an edge at its wide end", frustumAt(2, 0.5, 0.2, at(1.3, 1.3, 0)), true, -1, {-1, -1, -1}},
  };
  for (const RoundCase& c : frusta) checkWithBox(c);
  // An elliptical frustum is not decided, nor are two round solids but balls: 3.
  bool cylinderInterferes = false;
  OdDb3dSolidPtr frustum = OdDb3dSolid::createObject();
  // The radii 1 and 0.5 make the section an ellipse, which the checks for round shapes do not
  // cover. The answer is that it is not decided, and not a wrong yes or no.
  ASSERT_EQ(eOk, frustum->makeFrustum(2, 1, 0.5, 0.5));
  EXPECT_EQ(eNotImplementedYet, box(2, OdGeVector3d(0, 0, 1.5))->checkInterference(frustum.get(), false, cylinderInterferes, common));
  EXPECT_EQ(eNotImplementedYet, cylinderAt(1, 2, OdGeMatrix3d())->checkInterference(cylinderAt(1, 2, at(1.5, 0, 0)).get(), false,
                                                                                    cylinderInterferes, common));
  bool twoBalls = false;
  // Two balls are settled by the distance of their centres against the sum of the radii, 2: 1.9
  // interferes, and (1.5, 1.5, 0) is 2.12 away and does not, although the bounding boxes overlap.
  // At exactly 2 they touch and share no volume.
  EXPECT_EQ(eOk, ballAt(1, OdGeVector3d())->checkInterference(ballAt(1, OdGeVector3d(1.9, 0, 0)).get(), false, twoBalls, common));
  EXPECT_TRUE(twoBalls);
  EXPECT_EQ(eOk, ballAt(1, OdGeVector3d())->checkInterference(ballAt(1, OdGeVector3d(1.5, 1.5, 0)).get(), false, twoBalls, common));
  EXPECT_FALSE(twoBalls);
  EXPECT_EQ(eOk, ballAt(1, OdGeVector3d())->checkInterference(ballAt(1, OdGeVector3d(2, 0, 0)).get(), false, twoBalls, common));
  EXPECT_FALSE(twoBalls) << "touching";
  // A ball and a cone: apart, no interference; their boxes overlapping, 3.
  OdDb3dSolidPtr cone = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, cone->makeFrustum(2, 1, 1, 0));
  // For a pair that no shape test covers, separate bounding boxes still settle the question. When
  // the boxes overlap, as with the ball at x = 1.5 reaching down to 0.5, it stays open.
  EXPECT_EQ(eOk, ballAt(1, OdGeVector3d(5, 0, 0))->checkInterference(cone.get(), false, twoBalls, common));
  EXPECT_FALSE(twoBalls);
  EXPECT_EQ(eNotImplementedYet, ballAt(1, OdGeVector3d(1.5, 0, 0))->checkInterference(cone.get(), false, twoBalls, common));
  // A curved solid well away: no interference, whatever its faces.
  OdDb3dSolidPtr away = OdDb3dSolid::createObject();
  ASSERT_EQ(eOk, away->makeSphere(1));
  // The ball reaches down to z = 1.1 and the box up to z = 1.
  ASSERT_EQ(eOk, away->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2.1))));
  // Set to true beforehand, so that the call has to write the answer itself.
  interfere = true;
  EXPECT_EQ(eOk, a->checkInterference(away.get(), true, interfere, common));
  EXPECT_FALSE(interfere);
  EXPECT_TRUE(common.isNull());
  EXPECT_EQ(eInvalidInput, a->checkInterference(nullptr, true, interfere, common));
  // An absent solid and a solid without a body are input errors; neither may report interference
  // or leave a common solid behind.
  EXPECT_EQ(eInvalidInput, a->checkInterference(OdDb3dSolid::createObject().get(), true, interfere, common));
  EXPECT_FALSE(interfere);
  EXPECT_TRUE(common.isNull());
}

TEST_F(ModelerGeometry, EachFaceEdgeAndVertexIsAnEntityOfItsOwn)
{
  // The path consists of a subentity kind and an index with no container objects in front, because
  // the solids here stand alone and not inside a block reference.
  auto path = [](OdDb::SubentType type, OdInt32 index) {
    return OdDbFullSubentPath(OdArray<OdDbObjectId>(), OdDbSubentId(type, index));
  };
  ACIS::File box;
  ASSERT_TRUE(box.buildBox(1, 2, 3)) << box.lastError();
  std::string text;
  ASSERT_TRUE(box.write(text, ACIS::File::kSat | 700)) << box.lastError();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
  solid->setColorIndex(5);
  ASSERT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)) * OdGeMatrix3d::scaling(2)));
  double faces = 0, edges = 0;
  // Indices start at 1 and run to the number of faces. The loop is checked by sums over all faces,
  // so the test does not depend on which face has which number.
  for (OdInt32 i = 1; i <= 6; ++i) {
    OdDbRegionPtr face = OdDbRegion::castFrom(solid->subentPtr(path(OdDb::kFaceSubentType, i)).get());
    ASSERT_FALSE(face.isNull()) << i;
    EXPECT_EQ(5, face->colorIndex());
    double area = 0;
    ASSERT_EQ(eOk, face->regionArea(area));
    faces += area;
  }
  EXPECT_NEAR(2 * (8 + 24 + 12), faces, 1e-9);
  for (OdInt32 i = 1; i <= 12; ++i) {
    OdDbLinePtr edge = OdDbLine::castFrom(solid->subentPtr(path(OdDb::kEdgeSubentType, i)).get());
    ASSERT_FALSE(edge.isNull()) << i;
    edges += edge->startPoint().distanceTo(edge->endPoint());
  }
  // Four edges in each direction of the 2 x 4 x 6 box: 4 * 12 = 48.
  EXPECT_NEAR(4 * (2 + 4 + 6), edges, 1e-9);
  for (OdInt32 i = 1; i <= 8; ++i) {
    OdDbPointPtr vertex = OdDbPoint::castFrom(solid->subentPtr(path(OdDb::kVertexSubentType, i)).get());
    ASSERT_FALSE(vertex.isNull()) << i;
    const OdGePoint3d at = vertex->position();
    // The eight corners lie at 100 +- 1, +- 2 and +- 3. Absolute values make the check independent
    // of the numbering, and they show that the vertices were moved with the solid.
    EXPECT_NEAR(1, std::fabs(at.x - 100), 1e-9);
    EXPECT_NEAR(2, std::fabs(at.y), 1e-9);
    EXPECT_NEAR(3, std::fabs(at.z), 1e-9);
  }
  // One past the last face, 0 below the first edge, and a kind that names nothing: each gives a
  // null pointer and no entity, just like a solid without a body.
  EXPECT_TRUE(solid->subentPtr(path(OdDb::kFaceSubentType, 7)).isNull());
  EXPECT_TRUE(solid->subentPtr(path(OdDb::kEdgeSubentType, 0)).isNull());
  EXPECT_TRUE(solid->subentPtr(path(OdDb::kNullSubentType, 1)).isNull());
  EXPECT_TRUE(OdDb3dSolid::createObject()->subentPtr(path(OdDb::kFaceSubentType, 1)).isNull());

  // Curved edges: a full circle, and the arc of a half disc from its start to its end.
  OdDbCirclePtr circle = OdDbCircle::castFrom(regionOf(kDisc)->subentPtr(path(OdDb::kEdgeSubentType, 1)).get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_NEAR(2, circle->radius(), 1e-12);
  const double pi = std::acos(-1.0);
  const OdDbRegionPtr half = halfDisc(OdGePoint3d(1, 2, 0));
  ASSERT_FALSE(half.isNull());
  int arcs = 0;
  // The half disc has two edges, and which of them is the arc is left open. The cast picks it out,
  // and the counter after the loop makes sure that it was found once.
  for (OdInt32 i = 1; i <= 2; ++i) {
    OdDbArcPtr edge = OdDbArc::castFrom(half->subentPtr(path(OdDb::kEdgeSubentType, i)).get());
    if (edge.isNull()) continue;
    ++arcs;
    OdGePoint3d start, end, middle;
    ASSERT_EQ(eOk, edge->getStartPoint(start));
    ASSERT_EQ(eOk, edge->getEndPoint(end));
    // If the end angle is below the start angle, the arc crosses 0 and 2 pi has to be added before
    // halving; the plain mean would lie on the missing half of the circle.
    ASSERT_EQ(eOk, edge->getPointAtParam(0.5 * (edge->startAngle() + edge->endAngle() + (edge->endAngle() < edge->startAngle() ? 2 * pi : 0)), middle));
    EXPECT_TRUE(start.isEqualTo(OdGePoint3d(2, 2, 0)) || start.isEqualTo(OdGePoint3d(0, 2, 0)));
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(2, 2, 0)) || end.isEqualTo(OdGePoint3d(0, 2, 0)));
    // Start and end may come in either order, so the end points alone cannot tell the upper half
    // circle from the lower one. The middle at (1, 3), one above the centre (1, 2), can.
    EXPECT_TRUE(middle.isEqualTo(OdGePoint3d(1, 3, 0))) << middle.x << " " << middle.y;
  }
  EXPECT_EQ(1, arcs);
  // A spline edge as a spline entity, placed where the region is.
  OdDbSplinePtr circleSpline = odDbSplineOfCurve(
      OdGeNurbCurve3d(OdGeEllipArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 2, 0, 2 * pi)), 1e-8,
      true, 1e-9);
  OdArray<OdDbEntity*> loop;
  loop.append(circleSpline.get());
  OdRxObjectPtrArray splineRegions;
  ASSERT_EQ(eOk, OdDbRegion::createFromCurves(loop, splineRegions));
  ASSERT_EQ(1u, splineRegions.size());
  OdDbRegionPtr splineRegion = OdDbRegion::castFrom(splineRegions[0].get());
  // The curve has radius 2 and starts at (2, 0, 0). The shift is stored in the region's transform,
  // so the spline edge starts at (12, 0, 0) just when that placement has been applied to its
  // control points.
  ASSERT_EQ(eOk, splineRegion->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))));
  OdDbSplinePtr edgeSpline = OdDbSpline::castFrom(splineRegion->subentPtr(path(OdDb::kEdgeSubentType, 1)).get());
  ASSERT_FALSE(edgeSpline.isNull());
  OdGePoint3d splineStart;
  ASSERT_EQ(eOk, edgeSpline->getStartPoint(splineStart));
  EXPECT_TRUE(splineStart.isEqualTo(OdGePoint3d(12, 0, 0), OdGeTolerance{1e-9, 1e-9}));
}

// Two SAT data sets of one lump each (version 700, one record a line, no asmheader) made one
// body of two lumps: the second's records after the first's without its body, its lump the first
// lump's next.
std::string twoLumps(const std::string& first, const std::string& second)
{
  auto recordsOf = [](const std::string& text, std::string& header) {
    std::vector<std::string> lines;
    size_t at = 0;
    // The SAT header takes three lines, and the search position ends at the start of the first
    // record. The header is returned apart because the first data set's second and third lines are
    // used again for the joined text.
    for (int n = 0; n < 3; ++n) at = text.find('\n', at) + 1;
    header = text.substr(0, at);
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The end marker is no record. Taken along, it would spoil the count that all the
      // renumbering is based on.
      if (line.rfind("End-of-ACIS-data", 0) == 0) break;
      lines.push_back(line);
    }
    return lines;
  };
  std::string header, ignored;
  std::vector<std::string> a = recordsOf(first, header), b = recordsOf(second, ignored);
  // The edits below rely on fixed places: record 0 is the body and record 1 its lump, whose next
  // reference is still empty.
  EXPECT_EQ(0u, a[0].rfind("body ", 0));
  EXPECT_EQ(0u, a[1].rfind("lump $-1 -1 $-1 $-1 ", 0));
  // The second set loses its body, so its record i ends up at i - 1 places after the first set's
  // last one, that is at i + a.size() - 1. With 50 records in the first set, the second lump,
  // number 1, becomes record 50.
  const size_t offset = a.size() - 1;
  // Eleven characters into the matched text lies the fourth field, the reference to the next lump.
  // It is set to the first record to be appended. This has to happen before the list grows, while
  // its size is still that index.
  a[1].replace(a[1].find("$-1 -1 $-1 $-1 ") + 11, 3, "$" + std::to_string(a.size()));
  for (size_t i = 1; i < b.size(); ++i) {
    std::string line;
    const std::string& in = b[i];
    for (size_t k = 0; k < in.size(); ++k) {
      // References that start with $- are null and stay as they are, and so does any character
      // that does not begin a reference.
      if (in[k] != '$' || k + 1 >= in.size() || in[k + 1] == '-') {
        line += in[k];
        continue;
      }
      size_t digits = k + 1;
      while (digits < in.size() && std::isdigit(static_cast<unsigned char>(in[digits]))) ++digits;
      const long number = std::stol(in.substr(k + 1, digits - k - 1));
      // Record 0 is the body in both sets, so a reference to it stays 0 and the second lump then
      // belongs to the first body. Any other number moves by the offset.
      line += "$" + std::to_string(number == 0 ? 0 : number + long(offset));
      // The loop adds one itself, so it is set to the last digit and goes on with the character
      // after the number.
      k = digits - 1;
    }
    a.push_back(line);
  }
  // The first line is written anew because it holds the number of records; a count left over from
  // the first set would not match. The rest of the header is taken from its first line break on.
  std::string out = std::to_string(700) + " " + std::to_string(a.size()) + " 1 0 " + header.substr(header.find('\n'));
  for (const std::string& line : a) out += line + "\n";
  return out + "End-of-ACIS-data\n";
}

// A solid of two lumps separates into two solids of one lump each, placed where the solid is
// and with its properties; the solid itself unchanged. One lump or none gives none.
TEST_F(ModelerGeometry, ASolidSeparatesIntoOneSolidPerLump)
{
  ACIS::File box, wedge;
  ASSERT_TRUE(box.buildBox(1, 2, 3)) << box.lastError();
  ASSERT_TRUE(wedge.buildWedge(2, 3, 4)) << wedge.lastError();
  std::string boxText, wedgeText;
  ASSERT_TRUE(box.write(boxText, ACIS::File::kSat | 700)) << box.lastError();
  ASSERT_TRUE(wedge.write(wedgeText, ACIS::File::kSat | 700)) << wedge.lastError();
  const std::string both = twoLumps(boxText, wedgeText);
  ACIS::File whole;
  // The joined text is read on its own first. If the helper made an inconsistent file, the test
  // stops here with the text in the message and does not blame separateBody.
  ASSERT_TRUE(whole.read(both.data(), both.size(), nullptr, true)) << whole.lastError() << "\n" << both;
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, both, {}});
  solid->setColorIndex(3);
  const OdGeVector3d shift(100, 0, 0);
  ASSERT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(shift)));
  const std::string before = implOf(solid.get())->acisData().data;
  OdArray<OdDb3dSolidPtr> pieces;
  ASSERT_EQ(eOk, solid->separateBody(pieces));
  ASSERT_EQ(2u, pieces.size());
  EXPECT_EQ(before, implOf(solid.get())->acisData().data);
  // The box is 1 x 2 x 3 and the wedge half of 2 x 3 x 4. The pieces are expected in the order in
  // which the lumps are linked.
  const double volumes[] = {6, 12};
  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(3, pieces[i]->colorIndex());
    const OdDbAcisBlock& data = implOf(pieces[i].get())->acisData();
    ACIS::File file;
    ASSERT_TRUE(file.read(data.data.data(), data.data.size())) << file.lastError();
    size_t lumps = 0;
    for (size_t k = 0; k < file.entityCount(); ++k) lumps += file.entityAt(std::int64_t(k))->kind == ACIS::RecordKind::kLump;
    EXPECT_EQ(1u, lumps);
    file.rebuildSubentityLists();
    // The box has six faces and the wedge five: two triangles and three rectangles.
    EXPECT_EQ(i == 0 ? 6u : 5u, file.subentityCount(1));
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    ASSERT_EQ(eOk, pieces[i]->massProperties(volume, centroid, moments, products, principal, axes, radii, extents));
    EXPECT_NEAR(volumes[i], volume, 1e-9);
    // The box's centroid is its middle, x = 100. A wedge's centroid is not in the middle of its
    // extents, so for that piece the middle of the extents is compared instead.
    EXPECT_NEAR(100, i == 0 ? centroid.x : 0.5 * (extents.minPoint().x + extents.maxPoint().x), 1e-9);
    OdArray<OdDb3dSolidPtr> again;
    // A piece is a single lump, and separating it again must succeed without giving a copy of
    // itself.
    EXPECT_EQ(eOk, pieces[i]->separateBody(again));
    EXPECT_TRUE(again.isEmpty());
  }
  // No body, a body that does not read.
  OdArray<OdDb3dSolidPtr> none;
  EXPECT_EQ(eOk, OdDb3dSolid::createObject()->separateBody(none));
  EXPECT_TRUE(none.isEmpty());
  OdDb3dSolidPtr broken = OdDb3dSolid::createObject();
  implOf(broken.get())->setAcisData(OdDbAcisBlock{true, false, "700 0 1 0 \nnot ACIS data\n", {}});
  // Data that does not read is reported as a failure, while a solid without a body gives eOk and
  // nothing. In both cases the list stays empty.
  EXPECT_EQ(eGeneralModelingFailure, broken->separateBody(none));
  EXPECT_TRUE(none.isEmpty());
}

// The curves a surface stores: each simple curve class through its geometry record and back, a
// helix by its code alone, a region by its ACIS data; a record of a spline's fit points drops a
// point that repeats the one before; a record cut short gives no curve.
TEST_F(ModelerGeometry, AStoredCurveIsFiledAsItsRecordAndReadAsAnEntity)
{
  auto stored = [](const OdDbEntity* curve, OdInt32 code) {
    OdDbSurfaceProfile profile;
    // This helper checks what the kinds of curve have in common, the code and an even record
    // length, and returns the profile so that each caller can turn it back into an entity. The
    // profile holds the record itself and no longer needs the curve.
    EXPECT_TRUE(profile.setEntity(curve, nullptr));
    EXPECT_EQ(code, profile.code);
    EXPECT_EQ(0u, profile.record.length() % 2);
    return profile;
  };
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 2, 3));
  line->setEndPoint(OdGePoint3d(4, 5, 6));
  // The normal is set to something other than the default. If the record left it out, the line
  // read back would have the default one and fail.
  line->setNormal(OdGeVector3d(0, 1, 0));
  OdDbLinePtr lineBack = OdDbLine::castFrom(stored(line.get(), 19).entity(nullptr).get());
  ASSERT_FALSE(lineBack.isNull());
  // Exact comparison is intended: the coordinates are stored as full doubles and must return bit
  // for bit.
  EXPECT_EQ(OdGePoint3d(1, 2, 3), lineBack->startPoint());
  EXPECT_EQ(OdGePoint3d(4, 5, 6), lineBack->endPoint());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), lineBack->normal());

  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(1, 1, 0));
  arc->setRadius(2.5);
  arc->setStartAngle(0.5);
  arc->setEndAngle(2.0);
  OdDbArcPtr arcBack = OdDbArc::castFrom(stored(arc.get(), 17).entity(nullptr).get());
  ASSERT_FALSE(arcBack.isNull());
  EXPECT_EQ(2.5, arcBack->radius());
  EXPECT_EQ(0.5, arcBack->startAngle());
  EXPECT_EQ(2.0, arcBack->endAngle());

  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(3, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 4, 0), 0.25, 0.0, 3.0);
  OdDbEllipsePtr ellipseBack = OdDbEllipse::castFrom(stored(ellipse.get(), 35).entity(nullptr).get());
  ASSERT_FALSE(ellipseBack.isNull());
  EXPECT_EQ(OdGeVector3d(0, 4, 0), ellipseBack->majorAxis());
  EXPECT_EQ(0.25, ellipseBack->radiusRatio());
  EXPECT_NEAR(3.0, ellipseBack->endAngle(), 1e-12);

  // A polyline's flags: nothing for an open one in the plane z = 0, 0x200 once closed; a bulge
  // and an elevation add theirs.
  auto flagsOf = [](const OdDbSurfaceProfile& profile) {
    // The flags are the first value in the record. The variable starts at -1, which no combination
    // expected here equals, so a read that did not happen cannot pass as 0. The size is given in
    // bits, eight for each byte.
    OdInt16 flags = -1;
    EXPECT_TRUE(odDbReadThroughBitStream(nullptr, profile.record, profile.record.length() * 8,
                                         [&](OdDbDwgFiler* filer) { flags = filer->readInt16(); }));
    return flags;
  };
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(4, 0));
  polyline->addVertexAt(2, OdGePoint2d(4, 3));
  EXPECT_EQ(0, flagsOf(stored(polyline.get(), 77)));
  polyline->setClosed(true);
  // Just the closed state has changed since the line before, so the difference of 0x200 belongs to
  // it alone.
  EXPECT_EQ(0x200, flagsOf(stored(polyline.get(), 77)));
  polyline->setBulgeAt(1, 0.5);
  polyline->setElevation(2.0);
  const OdDbSurfaceProfile rounded = stored(polyline.get(), 77);
  // The value is 0x218. The flags announce which optional fields follow in the record, so the
  // bulge and the elevation have to appear here as well as in the polyline read back below.
  EXPECT_EQ(0x200 | 0x10 | 8, flagsOf(rounded));
  OdDbPolylinePtr polylineBack = OdDbPolyline::castFrom(rounded.entity(nullptr).get());
  ASSERT_FALSE(polylineBack.isNull());
  EXPECT_EQ(3u, polylineBack->numVerts());
  EXPECT_TRUE(polylineBack->isClosed());
  EXPECT_EQ(0.5, polylineBack->getBulgeAt(1));
  EXPECT_EQ(2.0, polylineBack->elevation());

  // A spline of control points back as the same NURBS data; a record of fit points p, p, q
  // gives the spline fitted through p and q.
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // The weights are uneven so that one lost or shifted by a place would be noticed; with equal
  // weights a rational spline looks like a plain one.
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 1), OdGePoint3d(4, 0, 0)}) points.append(p);
  OdGeDoubleArray knots, weights;
  for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) knots.append(k);
  for (double w : {1.0, 0.5, 2.0, 1.0}) weights.append(w);
  spline->setNurbsData(3, true, false, false, points, knots, weights, 1e-10, 1e-10);
  OdDbSplinePtr splineBack = OdDbSpline::castFrom(stored(spline.get(), 36).entity(nullptr).get());
  ASSERT_FALSE(splineBack.isNull());
  EXPECT_EQ(4, splineBack->numControlPoints());
  EXPECT_TRUE(splineBack->isRational());
  EXPECT_EQ(0.5, splineBack->weightAt(1));
  OdGePoint3d third;
  EXPECT_EQ(eOk, splineBack->getControlPointAt(2, third));
  EXPECT_EQ(OdGePoint3d(3, 2, 1), third);
  OdDbSurfaceProfile fitted;
  fitted.code = 36;
  OdUInt32 bits = 0;
  // The fit-point form is written field by field, since a spline of control points is stored in
  // the other form. The order of the writes is the layout the reader expects, and a field put
  // elsewhere would shift all that follow.
  ASSERT_TRUE(odDbWriteThroughBitStream(nullptr, [](OdDbDwgFiler* f) {
    f->writeInt16(2);
    f->writeInt16(3);
    f->writeDouble(0.0);
    f->writeVector3d(OdGeVector3d(1, 0, 0));
    f->writeVector3d(OdGeVector3d(0, 3, 0));
    f->writeInt32(3);
    // The first point comes twice. Two equal neighbours leave no distance to fit the curve over,
    // so the reader drops the repetition and two fit points remain.
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0)}) f->writePoint3d(p);
  }, fitted.record, bits));
  OdDbSplinePtr fit = OdDbSpline::castFrom(fitted.entity(nullptr).get());
  ASSERT_FALSE(fit.isNull());
  EXPECT_EQ(2, fit->numFitPoints());
  // A truncated record must give null and not a spline made from whatever the reader returns after
  // the end.
  fitted.record.resize(6);  // cut inside the first tangent
  EXPECT_TRUE(fitted.entity(nullptr).isNull());

  // A helix by its code; a region by its data; none; a class no profile holds.
  EXPECT_FALSE(OdDbHelix::castFrom(stored(OdDbHelix::createObject().get(), 501).entity(nullptr).get()).isNull());
  OdDbRegionPtr disc = regionOf(kDisc);
  OdDbRegionPtr discBack = OdDbRegion::castFrom(stored(disc.get(), 37).entity(nullptr).get());
  ASSERT_FALSE(discBack.isNull());
  EXPECT_EQ(std::string(kDisc), implOf(discBack.get())->acisData().data);
  // Storing null is allowed and gives code 0, an empty profile. An unsupported class such as a
  // point is refused instead, and the profile remains null after that.
  OdDbSurfaceProfile none = stored(nullptr, 0);
  EXPECT_TRUE(none.entity(nullptr).isNull());
  EXPECT_FALSE(none.setEntity(OdDbPoint::createObject().get(), nullptr));
  EXPECT_TRUE(none.isNull());
}

// A 3D polyline stored as a wire body: the SAT text of each form, read by the modeler; the
// straight form rebuilt as the polyline; a wire of a line and an arc as a lightweight polyline
// with a bulge.
TEST_F(ModelerGeometry, APolylineIsStoredAsAWireBody)
{
  auto polylineOf = [](std::initializer_list<OdGePoint3d> points, OdDb3dPolyType type, bool closed) {
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    polyline->setPolyType(type);
    for (const OdGePoint3d& p : points) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(p);
      // The vertex kind has to go with the kind of polyline: plain corners for the simple one,
      // control points for the spline-fit ones. The type is set on the polyline before the
      // vertices are appended.
      vertex->setVertexType(type == k3dSimplePoly ? k3dSimpleVertex : k3dControlVertex);
      polyline->appendVertex(vertex.get());
    }
    if (closed) polyline->makeClosed();
    return polyline;
  };
  auto wireOf = [](const OdDb3dPolyline* polyline) {
    std::string sat, reason;
    EXPECT_EQ(eOk, odDbPolylineToSatWire(polyline, sat));
    // Each text produced is also given to the modeler, so the tests of single records below are
    // made on data that is known to read.
    EXPECT_FALSE(odDbModelerFromAcis(sat, reason).isNull()) << reason << "\n" << sat;
    return sat;
  };
  const auto has = [](const std::string& text, const char* part) { return text.find(part) != std::string::npos; };
  OdDb3dPolylinePtr open = polylineOf({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)}, k3dSimplePoly, false);
  const std::string straight = wireOf(open.get());
  // Version 400 with 16 records: three points with their vertices, three records for each of the
  // two segments, and four above them. The closed form adds one segment and one more point with
  // its vertex, five records, and so has 21.
  EXPECT_EQ(0u, straight.find("400 16 1 0 \n"));
  // The numbers at the start of the lines are the record indices, and the $ references point to
  // them. These strings pin the numbering as well as the contents, so adding one record early in
  // the text changes all of them.
  for (const char* record : {"-4 point $-1 0 0 0 #", "-7 coedge $-1 $12 $7 $-1 $6 forward $3 $-1 #",
                             "-8 straight-curve $-1 0 0 0 1 0 0 I I #", "-12 coedge $-1 $12 $7 $-1 $11 forward $3 $-1 #",
                             "-13 straight-curve $-1 1 0 0 0 1 0 I I #", "-15 vertex $-1 $11 $14 #"})
    EXPECT_TRUE(has(straight, record)) << record;
  OdDb3dPolylinePtr closed = polylineOf({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)}, k3dSimplePoly, true);
  EXPECT_EQ(0u, wireOf(closed.get()).find("400 21 1 0 \n"));
  OdDb3dPolylinePtr fitted = polylineOf({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 0, 0),
                                         OdGePoint3d(3, 1, 0), OdGePoint3d(4, 0, 0)}, k3dCubicSplinePoly, false);
  const std::string cubic = wireOf(fitted.get());
  // Degree 3 and three distinct knots: 0 three times, 1 once, 2 three times. The format stores the
  // end knots with one repetition less than the full vector, which is 0 0 0 0 1 2 2 2 2 for five
  // control points.
  EXPECT_TRUE(has(cubic, "exactcur nubs 3 open 3 \n0 3 1 1 2 3\n"));
  EXPECT_TRUE(has(cubic, "I I \n0 \n0\n1 1 \n\nF 1 F 0 } I I #\n-9 point $-1 0 0 0 #\n-10 point $-1 4 0 0 #"));
  const std::string quadratic = wireOf(
      polylineOf({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(3, 1, 0)}, k3dQuadSplinePoly, false).get());
  // The quadratic form with four points: the full vector 0 0 0 1 2 2 2 appears with 2, 1 and 2
  // repetitions.
  EXPECT_TRUE(has(quadratic, "exactcur nubs 2 open 3 \n0 2 1 1 2 2\n"));
  EXPECT_TRUE(has(quadratic, "I I \n0 \n1 1 \n0\n"));
  std::string none;
  // One vertex makes no segment and so no wire.
  EXPECT_EQ(eInvalidInput, odDbPolylineToSatWire(polylineOf({OdGePoint3d(0, 0, 0)}, k3dSimplePoly, false).get(), none));

  // Stored and read back: the same vertices, closed as it was.
  for (const OdDb3dPolyline* polyline : {open.get(), closed.get()}) {
    OdDbSurfaceProfile profile;
    ASSERT_TRUE(profile.setEntity(polyline, nullptr));
    EXPECT_EQ(16, profile.code);
    EXPECT_TRUE(profile.acis.present);
    OdDb3dPolylinePtr back = OdDb3dPolyline::castFrom(profile.entity(nullptr).get());
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(polyline->isClosed(), back->isClosed());
    std::vector<OdGePoint3d> points;
    for (OdDbObjectIteratorPtr it = back->vertexIterator(); !it->done(); it->step())
      points.push_back(OdDb3dPolylineVertex::castFrom(it->entity().get())->position());
    // The closed polyline comes back with a fourth vertex besides its closed flag, since the wire
    // has a point of its own at the end of the last segment. The third vertex is the same in both.
    ASSERT_EQ(polyline->isClosed() ? 4u : 3u, points.size());
    EXPECT_EQ(OdGePoint3d(1, 1, 0), points[2]);
  }
  // The spline-fit one comes back as the spline of its B-spline edge.
  OdDbSurfaceProfile splineFit;
  // A spline-fit polyline is stored as its B-spline edge, so the polyline type is not recovered;
  // what returns is a spline with the same control points.
  ASSERT_TRUE(splineFit.setEntity(fitted.get(), nullptr));
  OdDbSplinePtr spline = OdDbSpline::castFrom(splineFit.entity(nullptr).get());
  ASSERT_FALSE(spline.isNull());
  const OdDbSplineNurbs data = odDbSplineNurbs(spline.get());
  EXPECT_EQ(3, data.degree);
  ASSERT_EQ(5u, data.controlPoints.length());
  EXPECT_EQ(OdGePoint3d(3, 1, 0), data.controlPoints[3]);
  // In the spline the end knots stand four times again, the full form for degree 3.
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}), std::vector<double>(data.knots.begin(), data.knots.end()));
  // A 2D polyline goes with no body and reads as none.
  OdDbSurfaceProfile flat;
  ASSERT_TRUE(flat.setEntity(OdDb2dPolyline::createObject().get(), nullptr));
  EXPECT_EQ(15, flat.code);
  EXPECT_FALSE(flat.acis.present);
  EXPECT_TRUE(flat.entity(nullptr).isNull());

  // A half disc's edges as a lightweight polyline: two vertices, the arc's bulge 1.
  OdDbRegionPtr half = halfDisc(OdGePoint3d(0, 0, 0));
  ASSERT_FALSE(half.isNull());
  std::string reason;
  // The body is made straight from the region's data, so the curve function can be tested on a
  // shape with an arc, which a stored 3D polyline would not give.
  OdModelerGeometryPtr body = odDbModelerFromAcis(implOf(half.get())->acisData().data, reason);
  OdDbPolylinePtr outline = OdDbPolyline::castFrom(odDbCurveFromSatWire(body.get(), 15).get());
  ASSERT_FALSE(outline.isNull());
  EXPECT_TRUE(outline->isClosed());
  // Two edges give three vertices here, the outline being closed as well. The sum of the absolute
  // bulges is 1, that of a single half circle, whichever vertex carries it and whichever way it
  // turns.
  EXPECT_EQ(3u, outline->numVerts());
  double bulges = 0;
  for (unsigned i = 0; i < outline->numVerts(); ++i) bulges += std::fabs(outline->getBulgeAt(i));
  EXPECT_NEAR(1.0, bulges, 1e-12);
  EXPECT_TRUE(odDbCurveFromSatWire(nullptr, 16).isNull());
}

// The copy a surface keeps of a curve: a 2D polyline of straight segments as a lightweight
// polyline, a cubic spline-fit one as the spline on its control vertices, another entity cloned.
TEST_F(ModelerGeometry, ASurfaceKeepsACopyOfItsCurve)
{
  auto flat = [](OdDb2dPolyType type, OdDb2dVertexType kind, int count) {
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setPolyType(type);
    for (int i = 0; i < count; ++i) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      // The points zigzag between y = 0 and y = 1, so no three neighbours lie on a line and none
      // could be dropped as unnecessary.
      vertex->setPosition(OdGePoint3d(i, i % 2, 0));
      vertex->setVertexType(kind);
      polyline->appendVertex(vertex.get());
    }
    return polyline;
  };
  OdDbPolylinePtr lightweight = OdDbPolyline::castFrom(odDbMakeProfileCopy(flat(k2dSimplePoly, k2dVertex, 3).get()).get());
  ASSERT_FALSE(lightweight.isNull());
  EXPECT_EQ(3u, lightweight->numVerts());
  OdDbSplinePtr spline =
      OdDbSpline::castFrom(odDbMakeProfileCopy(flat(k2dCubicSplinePoly, k2dSplineCtlVertex, 5).get()).get());
  ASSERT_FALSE(spline.isNull());
  const OdDbSplineNurbs data = odDbSplineNurbs(spline.get());
  EXPECT_EQ(3, data.degree);
  EXPECT_EQ(5u, data.controlPoints.length());
  std::vector<double> knots(data.knots.begin(), data.knots.end());
  // Five control points and degree 3 need 5 + 3 + 1 = 9 knots: four at each end and one between
  // them.
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}), knots);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(3, 4, 0));
  OdDbLinePtr copy = OdDbLine::castFrom(odDbMakeProfileCopy(line.get()).get());
  ASSERT_FALSE(copy.isNull());
  // The copy must be an object of its own, so that later changes to the drawing's curve do not
  // reach the surface.
  EXPECT_NE(line.get(), copy.get());
  EXPECT_EQ(OdGePoint3d(3, 4, 0), copy->endPoint());
  EXPECT_TRUE(odDbMakeProfileCopy(nullptr).isNull());
}

// SAB bytes moved in place: a transform record added to a body without one, then its values
// rewritten by a second move; the placement is the product of both.
TEST_F(ModelerGeometry, SabBytesTakeTheTransformInTheirOwnRecord)
{
  ACIS::File box;
  ASSERT_TRUE(box.buildBox(1, 2, 3)) << box.lastError();
  std::string bytes;
  ASSERT_TRUE(box.write(bytes, ACIS::File::kSab | 700)) << box.lastError();
  ACIS::File file;
  ASSERT_TRUE(file.read(bytes.data(), bytes.size())) << file.lastError();
  const OdGeMatrix3d first = OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7)) * OdGeMatrix3d::rotation(0.4, OdGeVector3d::kZAxis);
  // The second step mirrors in the plane y = 0 and then scales by 3, so the record has to take up
  // both a reflection and a scale factor, not just a rigid move.
  const OdGeMatrix3d second = OdGeMatrix3d::scaling(3) *
                              OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis));
  std::string reason;
  // The output of the first move is the input of the second. The first pass has to add a transform
  // record and the second finds one, so both ways through the function are used.
  for (const OdGeMatrix3d* step : {&first, &second}) {
    std::string moved;
    ASSERT_TRUE(odAcisTransformedSab(file, *step, moved, reason)) << reason;
    ASSERT_TRUE(file.read(moved.data(), moved.size())) << file.lastError();
    EXPECT_TRUE(file.isBinary());
    // The body's third reference is its transform. It is checked after each pass, and without it
    // the placement below would simply be the identity.
    ASSERT_NE(nullptr, file.firstBody()->ref[2]);
  }
  // The step applied later stands on the left of the product. The whole 3 x 4 part is compared,
  // shift included, because a scale kept apart from the rotation can be applied to one and
  // forgotten for the other.
  const OdGeMatrix3d placement = odAcisBodyPlacement(file), wanted = second * first;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(wanted.entry[row][column], placement.entry[row][column], 1e-12) << row << " " << column;
  file.rebuildSubentityLists();
  // The eight corners are still found, so inserting a record has not disturbed the references of
  // the others.
  EXPECT_EQ(8u, file.subentityCount(3));
  ACIS::File text;
  ASSERT_TRUE(text.read(kDisc, sizeof kDisc - 1));
  std::string moved;
  EXPECT_FALSE(odAcisTransformedSab(text, first, moved, reason));
}

}  // namespace

// FACETRES reaches the meshes through the module's settings when their switch is on: the normal
// tolerance follows 12.342 - 8.8289 log10(FACETRES), and a finer resolution meshes a sphere finer.
TEST(ModelerFacetRes, TheDrawingsFacetResolutionSetsTheNormalToleranceOfShadedMeshes)
{
  // The settings are shared by the whole process. They are saved when this object is made and put
  // back by its destructor, also when a failed assertion leaves the test early. It must be
  // declared before the first change.
  struct Restore
  {
    ModelerRenderSettings saved = odModelerRenderSettings();
    ~Restore() { odModelerRenderSettings() = saved; }
  } restore;
  OdSmartPtr<OdAcisModelerGeometry> body = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  ASSERT_EQ(eOk, body->createSphere(10.0));
  ModelerRenderSettings& settings = odModelerRenderSettings();
  // The defaults are set explicitly, so the test does not depend on what ran before. They include
  // the switch being off and a normal tolerance of 15.
  settings = ModelerRenderSettings();
  EXPECT_FALSE(body->setFacetRes(0.5));  // the switch is off
  settings.useFacetRes = true;
  // The range is 0.01 to 10 with both ends included, as the calls below with exactly these values
  // show. Values just outside are refused rather than clamped, and the tolerance stays at 15.
  for (double outOfRange : {11.0, 0.009, 0.0099, 10.0001}) EXPECT_FALSE(body->setFacetRes(outOfRange)) << outOfRange;
  EXPECT_DOUBLE_EQ(15.0, settings.normalTolerance);
  EXPECT_TRUE(body->setFacetRes(0.5));
  // For 0.5 the logarithm is -0.30103, so the tolerance is 12.342 + 2.65777 = 14.99977.
  EXPECT_NEAR(14.99976, settings.normalTolerance, 1e-5);
  // The points of the shells drawn serve as the measure of fineness. The resolution is set and the
  // body drawn in one step, so each count belongs to the tolerance tested just before it.
  auto points = [&](double facetRes, double tolerance) {
    EXPECT_TRUE(body->setFacetRes(facetRes));
    EXPECT_NEAR(tolerance, settings.normalTolerance, 1e-4);
    BrepRecordingDraw draw;
    EXPECT_TRUE(body->draw(&draw, OdModelerGeometry::kDrawFacets));
    size_t n = 0;
    for (const BrepRecordingDraw::Call& call : draw.calls)
      if (call.kind == "shell") n += call.points.size();
    return n;
  };
  // The three calls run from left to right. The last repeats the finest setting on the same body:
  // a mesh that was refined further, or drawn twice, would give another count.
  const size_t coarse = points(0.01, 29.9998), fine = points(10.0, 3.5131), again = points(10.0, 3.5131);
  EXPECT_GT(coarse, 0u);
  EXPECT_GT(fine, 2 * coarse);  // 2114 and 5255 points at this commit
  EXPECT_EQ(fine, again);
}

// A shaded draw of a solid hands the drawing's FACETRES to its body.
TEST(ModelerFacetRes, AShadedDrawOfASolidHandsItTheDrawingsFacetRes)
{
  FrontEndKit kit;
  // Declared after the kit, so it is destroyed first and the settings are restored while the kit
  // still exists.
  struct Restore
  {
    ModelerRenderSettings saved = odModelerRenderSettings();
    ~Restore() { odModelerRenderSettings() = saved; }
  } restore;
  ModelerRenderSettings& settings = odModelerRenderSettings();
  settings = ModelerRenderSettings();
  settings.useFacetRes = true;
  ACIS::File sphere;
  ASSERT_TRUE(sphere.buildSphere(10)) << sphere.lastError();
  std::string text;
  ASSERT_TRUE(sphere.write(text, ACIS::File::kSat | 700)) << sphere.lastError();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  implOf(solid.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  ASSERT_FALSE(db.isNull());
  db->setFACETRES(10.0);
  OdStaticRxObject<RecordingWorldDraw> draw;
  // The solid is not in a database. The drawing's value reaches it through the context of the draw
  // object, which is why the database is set there.
  draw.m_context.m_database = db.get();
  draw.m_regenType = kOdGiStandardDisplay;  // edges and isolines: FACETRES untouched
  solid->worldDraw(&draw);
  // The standard display comes first. After a shaded draw the tolerance would already have
  // changed, and this check could not show that the plain one leaves it alone.
  EXPECT_DOUBLE_EQ(15.0, settings.normalTolerance);
  draw.m_regenType = kOdGiHideOrShadeCommand;
  solid->worldDraw(&draw);
  // FACETRES 10 gives 12.342 - 8.8289 = 3.5131. The value changes with the draw itself and not
  // when the drawing's variable is set.
  EXPECT_NEAR(3.5131, settings.normalTolerance, 1e-4);
}
