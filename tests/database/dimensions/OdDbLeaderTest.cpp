// The leader: its defaults, vertex edits on its plane, the hook-line rule, its DWG record in
// every release and its DXF record with the hook point, its curve answers, its drawing through
// explode, its audit and its arrow block through R14; the feature control frame's records and
// transform.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/text/OdDbMText.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/support/RecordingGiDraw.h"
#include "geometry/OdGePlane.h"
#include "database/entities/OdDbSubentPath.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbLeaderTestFile {

namespace
{
// Fixture for the leader and frame tests. Its helpers build leaders that already belong to the
// drawing and turn objects into DWG bits or DXF text, and impl() opens their internal fields, so
// that a test can check state with no public accessor.
class LeaderTest : public SymtabDrawingTest
{
protected:
  LeaderTest() : SymtabDrawingTest(true) {}

  // Makes a leader that belongs to the drawing before its first vertex is appended. The results of
  // appendVertex are dropped, so a point equal to its predecessor once projected would be missing
  // without notice: callers pass distinct points. An empty list gives a leader without vertices,
  // used as the target of a read.
  OdDbLeaderPtr leader(std::initializer_list<OdGePoint3d> points)
  {
    OdDbLeaderPtr made = OdDbLeader::createObject();
    made->setDatabaseDefaults(db);
    add(made.get());
    for (const OdGePoint3d& p : points) made->appendVertex(p);
    return made;
  }
  // The cast is unchecked; the overload is chosen by the static type of the argument, so the
  // pointer passed must already be typed as a leader or as a frame.
  static OdDbLeaderImpl* impl(OdDbLeader* l) { return static_cast<OdDbLeaderImpl*>(OdDbObjectImpl::getImpl(l)); }
  static OdDbFcfImpl* impl(OdDbFcf* f) { return static_cast<OdDbFcfImpl*>(OdDbObjectImpl::getImpl(f)); }

  // The object written as a DWG file's bit stream of the version and read into the twin (in
  // the drawing, as a loaded object is).
  template <class T>
  OdResult dwgTrip(const T* from, T* to, int version)
  {
    return readFileBitsInto(from, to, version);
  }
  // The text comes back with plain newlines, which groups() and the find calls of the tests depend
  // on.
  std::string dxfOf(const OdDbObject* object, int version)
  {
    TestFiling out = makeAsciiFiling(version);
    object->writeDxfFields(out.filer.get());
    return withoutCr(out.bytes());
  }
  // Counts the lines that hold a group code, right-aligned to three characters as DXF writes them:
  // 3 is sought as two spaces and "3", 10 as one space and "10", 210 as it is. Whole lines are
  // matched, not code and value pairs, so a value line of exactly the same text would count as
  // well.
  static int groups(const std::string& dxf, int code)
  {
    const std::string c = std::to_string(code);
    // The min keeps the unsigned subtraction from wrapping when a code has more than three digits:
    // the padding is then empty.
    const std::string padded = std::string(3 - std::min<size_t>(3, c.size()), ' ') + c + "\n";
    // The first line of the text has no newline before it, so the search below cannot find it and
    // it is tested here.
    int n = dxf.compare(0, padded.size(), padded) == 0 ? 1 : 0;
    // The search goes on one character after the last hit, not after its end, because the newline
    // that closes one match may be the one that opens the next.
    for (size_t at = dxf.find("\n" + padded); at != std::string::npos; at = dxf.find("\n" + padded, at + 1)) ++n;
    return n;
  }
  // Reads the given groups as release 29. The text holds just the object's own groups; the
  // appended group 0 gives the reader the start of a next record to stop at.
  OdResult readDxf(OdDbObject* object, const std::string& text)
  {
    TestFiling in = inDrawing(asciiReading(text + "  0\nEOF\n", 29));
    return object->readDxfFields(in.filer.get());
  }
};

TEST_F(LeaderTest, IsMadeThroughItsClassAsACurveWithTheDefaults)
{
  OdDbLeaderPtr l = OdDbLeader::createObject();
  EXPECT_EQ(OdDbLeader::desc(), l->isA());
  EXPECT_FALSE(OdDbCurve::castFrom(l.get()).isNull());
  EXPECT_EQ(OdDbLeader::kNoAnno, l->annoType());
  EXPECT_TRUE(l->annotationObjId().isNull());
  EXPECT_TRUE(l->hasArrowHead());
  EXPECT_FALSE(l->isSplined());
  EXPECT_FALSE(l->hasHookLine());
  EXPECT_TRUE(l->isHookLineOnXDir());
  EXPECT_EQ(OdGeVector3d(0, 0, 1), l->normal());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), l->annotationXDir());
  EXPECT_EQ(0, l->numVertices());
  // The same -1 is what a leader keeps when it is read from a release whose record holds no
  // colour, as the DWG test below shows.
  EXPECT_EQ(-1, impl(l.get())->m_leaderColorIndex);
  // The ratio is that of scale 1:1; a record for 1:2 holds 2.0.
  EXPECT_EQ(1.0, impl(l.get())->m_defaultContext.m_scaleRatio);
  // A leader given the drawing's defaults takes its current dimension style.
  l->setDatabaseDefaults(db);
  // The style is compared after the defaults are set, since this call is what ties the leader to
  // the drawing's current style.
  EXPECT_EQ(OdDbDatabaseImpl::getImpl(db)->getDIMSTYLE(), l->dimensionStyle());
}

TEST_F(LeaderTest, VertexEditsStayOnThePlaneAndRefuseRepeatedPoints)
{
  OdDbLeaderPtr l = leader({});
  // An index error is thrown, whereas a refused point is answered with false, so the two kinds of
  // failure need different checks.
  EXPECT_EQ(eInvalidIndex, codeOf([&] { l->firstVertex(); }));
  // The leader's plane is z = 0 here, so projecting drops the z: (1, 2, 7) is stored as (1, 2, 0).
  // The comparison with the neighbour comes after that step, which is why (1, 2, -4) counts as a
  // repeat.
  EXPECT_TRUE(l->appendVertex(OdGePoint3d(1, 2, 7)));
  EXPECT_FALSE(l->appendVertex(OdGePoint3d(1, 2, -4)));  // the same point once projected
  EXPECT_TRUE(l->appendVertex(OdGePoint3d(4, 5, -3)));
  ASSERT_EQ(2, l->numVertices());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), l->firstVertex());
  EXPECT_EQ(OdGePoint3d(4, 5, 0), l->lastVertex());
  // (1, 2, 3) becomes (1, 2, 0), which is vertex 0. Setting a vertex keeps the same rule as
  // appending one: neighbours must differ after projection.
  EXPECT_FALSE(l->setVertexAt(1, OdGePoint3d(1, 2, 3)));  // equal to the vertex before
  EXPECT_TRUE(l->setVertexAt(1, OdGePoint3d(6, 5, 3)));
  EXPECT_EQ(OdGePoint3d(6, 5, 0), l->vertexAt(1));
  // Index 2 equals the number of vertices. It is refused, so setVertexAt cannot be used to append.
  EXPECT_EQ(eInvalidIndex, codeOf([&] { l->setVertexAt(2, OdGePoint3d()); }));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { l->vertexAt(-1); }));
  l->removeLastVertex();
  EXPECT_EQ(1, l->numVertices());
}

TEST_F(LeaderTest, HookLineFollowsTheAngleOfTheLastSegment)
{
  // The type and the spline flag are stored raw in the impl. The last two cases use 90 degrees,
  // where the angle alone would give a hook line, so a false there comes from the block type or
  // the spline.
  struct Case { const char* name; double degrees; OdUInt8 type; bool splined; bool hook; };
  // The hook line appears when the last segment leans more than 15 degrees from the x axis, on
  // either side: 15 gives none and 16 gives one, while 165 is again 180 - 15 and gives none.
  const Case kCases[] = {
      {"at 15 degrees", 15.0, 0, false, false},   {"at 16 degrees", 16.0, 0, false, true},
      {"at 165 degrees", 165.0, 1, false, false}, {"at 90 degrees to a frame", 90.0, 1, false, true},
      {"a block annotation", 90.0, 2, false, false}, {"a spline", 90.0, 0, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const double a = c.degrees * 3.14159265358979323846 / 180.0;
    // The first vertex lies 5 units from the last one at the angle of the case, so the angle is
    // measured at the last vertex, looking back along the segment. At 90 degrees the points are
    // (10, 5) and (10, 0).
    OdDbLeaderPtr l = leader({OdGePoint3d(10 + 5 * std::cos(a), 5 * std::sin(a), 0), OdGePoint3d(10, 0, 0)});
    OdDbLeaderImpl* d = impl(l.get());
    d->m_annotationType = c.type;
    d->m_splined = c.splined;
    // Writing the fields directly does not refresh the flag, so it is worked out again here, once
    // both the type and the spline flag are in place.
    d->updateHookLineFlag(d->m_defaultContext);
    EXPECT_EQ(c.hook, l->hasHookLine());
  }
}

TEST_F(LeaderTest, DwgRecordKeepsWhatEachReleaseCarries)
{
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0), OdGePoint3d(8, 4, 0)});
  OdDbLeaderImpl* d = impl(l.get());
  // The length of 3 is deliberate: the record must give back a unit normal, (0, 0, 1), whatever
  // length was stored.
  d->m_normal = OdGeVector3d(0, 0, 3);
  // From here on the fields get values that differ from those of a new leader, so a field lost on
  // the way cannot pass for one that was kept.
  d->m_annotationHeight = 2.5;
  d->m_annotationWidth = 6.0;
  d->m_leaderColorIndex = 5;
  d->m_defaultContext.m_annotationOffset = OdGeVector3d(1, 1, 0);
  d->m_defaultContext.m_blockOffset = OdGeVector3d(0, 2, 0);
  d->m_defaultContext.m_hookLineOnXDir = false;
  l->setToSplineLeader();
  l->disableArrowHead();
  // Each flag says whether the record of that version carries the value. The annotation offset
  // appears from 21 on, the colour is gone from 23 on, and the annotation's size is gone in 29.
  struct Case { int version; bool offset; bool size; bool colour; };
  const Case kCases[] = {{19, false, true, true}, {21, true, true, true}, {23, true, true, false},
                         {27, true, true, false}, {29, true, false, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.version);
    // Each version is read into a new leader; a reused one could still hold a value from the
    // version before and hide a missing field.
    OdDbLeaderPtr back = leader({});
    ASSERT_EQ(eOk, dwgTrip(l.get(), back.get(), c.version));
    OdDbLeaderImpl* b = impl(back.get());
    EXPECT_EQ(d->m_defaultContext.m_vertices, b->m_defaultContext.m_vertices);
    EXPECT_EQ(OdGeVector3d(0, 0, 1), b->m_normal);
    EXPECT_TRUE(back->isSplined());
    EXPECT_FALSE(back->hasArrowHead());
    EXPECT_FALSE(back->isHookLineOnXDir());
    EXPECT_EQ(OdGeVector3d(0, 2, 0), b->m_defaultContext.m_blockOffset);
    // A value that the record does not carry leaves the default behind: a zero offset here, a size
    // of 0 and a colour index of -1 below.
    EXPECT_EQ(c.offset ? OdGeVector3d(1, 1, 0) : OdGeVector3d(), b->m_defaultContext.m_annotationOffset);
    EXPECT_EQ(c.size ? 2.5 : 0.0, back->annoHeight());
    EXPECT_EQ(c.size ? 6.0 : 0.0, back->annoWidth());
    EXPECT_EQ(c.colour ? 5 : -1, b->m_leaderColorIndex);
    EXPECT_EQ(l->dimensionStyle(), back->dimensionStyle());
  }
  // A normal along -z of any length comes back as (0, 0, -1).
  d->m_normal = OdGeVector3d(0, 0, -0.5);
  OdDbLeaderPtr back = leader({});
  ASSERT_EQ(eOk, dwgTrip(l.get(), back.get(), 29));
  EXPECT_EQ(OdGeVector3d(0, 0, -1), back->normal());
}

TEST_F(LeaderTest, DxfHookPointIsWrittenBeforeTheLastVertexAndDroppedOnReading)
{
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0), OdGePoint3d(8, 4, 0)});
  // The last segment, from (3, 4) to (8, 4), is horizontal, so the angle rule would give no hook
  // line. The flag is forced to make the writer add the hook point.
  impl(l.get())->m_hasHookLine = 1;
  const std::string dxf = dxfOf(l.get(), 29);
  // Three vertices and the hook point make four groups 10, and the count in group 76 includes the
  // hook point too.
  EXPECT_EQ(4, groups(dxf, 10));
  EXPECT_NE(std::string::npos, dxf.find(" 76\n     4\n")) << dxf;
  EXPECT_EQ(0, groups(dxf, 211));  // the default direction is left out
  OdDbLeaderPtr back = leader({});
  // Reading starts at the leader's own subclass marker and leaves out the common entity groups
  // before it.
  ASSERT_EQ(eOk, readDxf(back.get(), dxf.substr(dxf.find("100\nAcDbLeader"))));
  // The reader has to take the extra point out again. If it stayed, each save and load would add a
  // vertex to the leader.
  EXPECT_EQ(impl(l.get())->m_defaultContext.m_vertices, impl(back.get())->m_defaultContext.m_vertices);
  EXPECT_TRUE(back->hasHookLine());

  // Two points with the hook flag keep both; points off the plane go onto the plane of the
  // first vertex; no point at all is degenerate.
  OdDbLeaderPtr two = leader({});
  // Group 75 sets the hook flag, and the points are (0, 0, 1) and (5, 0, 3). Dropping the one
  // before the last would leave a single vertex, so both stay. The first fixes the plane z = 1,
  // and the second is moved onto it as (5, 0, 1).
  ASSERT_EQ(eOk, readDxf(two.get(), "100\nAcDbLeader\n  3\nStandard\n 75\n1\n 76\n2\n 10\n0\n 20\n0\n 30\n1\n 10\n5\n 20\n0\n 30\n3\n"));
  ASSERT_EQ(2, two->numVertices());
  EXPECT_EQ(OdGePoint3d(5, 0, 1), two->lastVertex());
  OdDbLeaderPtr none = leader({});
  EXPECT_EQ(eDegenerateGeometry, readDxf(none.get(), "100\nAcDbLeader\n  3\nStandard\n 76\n0\n"));
  // R12 holds no leader record.
  EXPECT_EQ(0, groups(dxfOf(l.get(), 16), 10));
}

TEST_F(LeaderTest, StraightLeaderAnswersAsACurveOfOneParameterASegment)
{
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0)});
  OdGePoint3d p;
  double value = 0.0;
  // The whole part of a parameter picks the segment and the fraction the place along it: 0.5 is
  // halfway along the first segment of length 4, so x = 2. The end parameter is the number of
  // segments, 2, and 3.0 lies past it.
  ASSERT_EQ(eOk, l->getPointAtParam(0.5, p));
  EXPECT_EQ(OdGePoint3d(2, 0, 0), p);
  ASSERT_EQ(eOk, l->getPointAtParam(2.0, p));
  EXPECT_EQ(OdGePoint3d(4, 3, 0), p);
  EXPECT_EQ(eInvalidInput, l->getPointAtParam(3.0, p));
  ASSERT_EQ(eOk, l->getEndParam(value));
  EXPECT_EQ(2.0, value);
  // Parameter 1.5 covers the first segment and half of the second: 4 + 3 / 2 = 5.5. The inverse
  // below must return to 1.5, though the two segments differ in length.
  ASSERT_EQ(eOk, l->getDistAtParam(1.5, value));
  EXPECT_NEAR(5.5, value, 1e-12);
  ASSERT_EQ(eOk, l->getParamAtDist(5.5, value));
  EXPECT_NEAR(1.5, value, 1e-12);
  // The whole leader is 4 + 3 = 7 long, so 7.5 is past its end and is refused rather than cut to
  // the end.
  EXPECT_EQ(eInvalidInput, l->getParamAtDist(7.5, value));
  ASSERT_EQ(eOk, l->getParamAtPoint(OdGePoint3d(4, 1.5, 0), value));
  EXPECT_NEAR(1.5, value, 1e-12);
  // The point (1, 1, 0) is off the line. It is refused, not replaced by the nearest point on the
  // leader.
  EXPECT_EQ(eInvalidInput, l->getParamAtPoint(OdGePoint3d(1, 1, 0), value));
  OdGeVector3d v;
  EXPECT_EQ(eNotApplicable, l->getSecondDeriv(0.5, v));
  OdDbLeaderPtr lone = leader({OdGePoint3d(1, 1, 0)});
  // One vertex makes no segment, so there is no parameter range to answer with.
  EXPECT_EQ(eDegenerateGeometry, lone->getEndParam(value));
}

TEST_F(LeaderTest, ExplodeDrawsTheArrowheadAndTrimsTheLineBehindIt)
{
  // The arrow size is DIMASZ x DIMSCALE: 1 here.
  struct Case { const char* name; const OdChar* arrow; double firstX; size_t parts; };
  // firstX is where the first line must start. The filled arrow covers the first unit, so its line
  // begins at 1.0; the oblique stroke covers no length, so its line begins at the tip. Two
  // segments and an arrowhead make at least three parts.
  const Case kCases[] = {{"the closed filled arrow", nullptr, 1.0, 3u},
                         {"an oblique stroke starts the line at the tip", OD_T("_Oblique"), 0.0, 3u}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 5, 0)});
    l->setDimasz(1.0);
    if (c.arrow) l->setDimldrblk(OdString(c.arrow));
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, l->explode(parts));
    EXPECT_LE(c.parts, parts.size());
    bool trimmed = false;
    for (const OdRxObjectPtr& part : parts) {
      OdDbLinePtr line = OdDbLine::castFrom(part.get());
      // The line of the first segment is known by its end at (10, 0, 0), so the test does not
      // depend on the order of the parts. Both cases leave this end alone and differ at the start.
      if (!line.isNull() && line->endPoint() == OdGePoint3d(10, 0, 0))
        trimmed = std::fabs(line->startPoint().x - c.firstX) < 1e-9;
    }
    EXPECT_TRUE(trimmed);
  }
  // A first segment shorter than twice the arrow: no arrowhead, the line from the tip.
  OdDbLeaderPtr close = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(1.5, 0, 0)});
  close->setDimasz(1.0);
  EXPECT_FALSE(close->arrowHeadFits());
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, close->explode(parts));
  ASSERT_EQ(1u, parts.size());
  EXPECT_EQ(OdGePoint3d(0, 0, 0), OdDbLine::castFrom(parts[0].get())->startPoint());
}

TEST_F(LeaderTest, AuditRepairsTheAnnotationLink)
{
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0)});
  // The type now claims a text while the annotation id is still null. The audit resolves this by
  // resetting the type to kNoAnno.
  impl(l.get())->m_annotationType = OdDbLeader::kMText;
  const AuditRun audit = auditRun(true);
  l->audit(audit.info());
  EXPECT_EQ(1, audit.found());
  EXPECT_EQ(1, audit.fixed());
  EXPECT_EQ(OdDbLeader::kNoAnno, l->annoType());
  // Attaching an object that is no annotation fails with eInvalidInput.
  OdDbLinePtr line = OdDbLine::createObject();
  // The line belongs to the drawing, so its id is valid and the refusal comes from its class. The
  // failed call must also leave the annotation type as it was.
  const OdDbObjectId lineId = add(line.get());
  EXPECT_EQ(eInvalidInput, codeOf([&] { l->attachAnnotation(lineId); }));
  EXPECT_EQ(OdDbLeader::kNoAnno, l->annoType());
}

TEST_F(LeaderTest, ArrowBlockGoesToR14AsTheArrowNameOverrideAndComesBack)
{
  for (bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "DIMSAH on" : "DIMSAH off");
    OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0)});
    l->setDimsah(separate);
    l->setDimldrblk(OdString(OD_T("_Oblique")));
    const OdDbObjectId arrow = l->dimldrblk();
    ASSERT_FALSE(arrow.isNull());
    OdDbLeaderImpl* d = impl(l.get());
    // Saving to version 21 stores the arrow by name in an older override: code 5 while DIMSAH is
    // off, code 6 while it is on, since separate arrows use the first arrow's entry. The name goes
    // without the leading underscore of the block and in capitals.
    d->prepareForSave(l.get(), 0, 21);
    OdResBufPtr name = odDbGetDimOverride(l.get(), separate ? 6 : 5);
    ASSERT_FALSE(name.isNull());
    EXPECT_EQ(OdString(OD_T("OBLIQUE")), name->getString());
    // Taking out 341, the leader's own arrow override, leaves the arrow's name as the one source.
    // completeLoad then has to find the block from it and set the override again.
    odDbRemoveDimOverride(l.get(), 341);
    EXPECT_FALSE(OdDbDimOverride::hasDimldrblk(l.get()));
    d->completeLoad(l.get(), 0, 21);
    EXPECT_EQ(arrow, l->dimldrblk());
  }
}

// ---- following the annotation ------------------------------------------------------------------

// The leader follows its annotation when asked (evaluateLeader) and when the annotation is
// closed with its graphics marked modified (a new annotation's first close), through its
// watcher.
TEST_F(LeaderTest, TheLastVertexFollowsATextToEitherSide)
{
  MTextFontScope fonts;  // texts measured by box glyphs
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setDatabaseDefaults(db);
  text->setContents(OD_T("ABC"));
  text->setTextHeight(1.0);
  text->setAttachment(OdDbMText::kMiddleLeft);
  text->setLocation(OdGePoint3d(10, 5, 0));
  const OdDbObjectId textId = add(text.get());
  const double width = text->actualWidth();
  ASSERT_GT(width, 0.0);

  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(9, 5, 0)});
  // Without an annotation there is nothing to follow. This is reported as not applicable, not as
  // success.
  EXPECT_EQ(eNotApplicable, l->evaluateLeader());
  l->attachAnnotation(textId);
  // The points expected below lie at the height of the text's middle, which holds for a DIMTAD of
  // 0, so a drawing with another default stops the test here.
  ASSERT_EQ(0, l->dimtad());
  // The gap is the absolute DIMGAP times DIMSCALE. The absolute value is needed because a negative
  // DIMGAP is a valid setting that asks for a box around the text, and a DIMSCALE of zero counts
  // as 1.
  const double gap = std::fabs(l->dimgap()) * (std::fabs(l->dimscale()) <= 1e-10 ? 1.0 : l->dimscale());
  // To the right of the vertex before the last: the leader ends one gap before the text.
  ASSERT_EQ(eOk, l->evaluateLeader());
  EXPECT_TRUE(l->lastVertex().isEqualTo(OdGePoint3d(10 - gap, 5, 0)));
  // The leader arrives from the left, so the hook line runs against the text's direction and the
  // flag is false.
  EXPECT_FALSE(l->isHookLineOnXDir());
  EXPECT_NEAR(width, l->annoWidth(), 1e-12);
  EXPECT_GT(l->annoHeight(), 0.0);
  // A leader of one vertex cannot follow a text (147).
  OdDbLeaderPtr one = leader({OdGePoint3d(0, 0, 0)});
  one->attachAnnotation(textId);
  EXPECT_EQ(eDegenerateGeometry, one->evaluateLeader());
  // Detached so that the moves of the text below concern the other leader alone.
  one->detachAnnotation();
  one.release();
  const OdDbObjectId leaderId = l->objectId();
  // The leader is let go before the text is closed: that close is what moves it, and it is then
  // opened again by its id to see the result.
  l.release();

  // The new text moved and closed: the leader follows it through its watcher.
  text->setLocation(OdGePoint3d(20, 8, 0));
  text.release();
  {
    OdDbLeaderPtr after = OdDbLeader::castFrom(leaderId.openObject().get());
    EXPECT_TRUE(after->lastVertex().isEqualTo(OdGePoint3d(20 - gap, 8, 0)));
    // Following moves the last vertex; it does not add one.
    EXPECT_EQ(3, after->numVertices());
  }
  // To the left: the text turns to middle right and the hook line to the text's direction.
  {
    OdDbMTextPtr open = OdDbMText::castFrom(textId.openObject(OdDbObject::kForWrite).get());
    // The vertex before the last is at x = 5, now to the right of the text at x = -10, which is
    // what makes the leader switch sides. The inner scope closes the text, because evaluateLeader
    // has to change its attachment.
    open->setLocation(OdGePoint3d(-10, 5, 0));
  }
  OdDbLeaderPtr after = OdDbLeader::castFrom(leaderId.openObject(OdDbObject::kForWrite).get());
  ASSERT_EQ(eOk, after->evaluateLeader());
  // With the text attached at its middle right, x = -10 is its right edge, so the leader ends one
  // gap further right, at -10 + gap.
  EXPECT_TRUE(after->lastVertex().isEqualTo(OdGePoint3d(-10 + gap, 5, 0)));
  EXPECT_TRUE(after->isHookLineOnXDir());
  OdDbMTextPtr turned = OdDbMText::castFrom(textId.openObject().get());
  EXPECT_EQ(OdDbMText::kMiddleRight, turned->attachment());
}

TEST_F(LeaderTest, TheLastVertexFollowsABlockReferenceByItsOffsets)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setPosition(OdGePoint3d(10, 0, 0));
  const OdDbObjectId referenceId = add(reference.get());
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(8, 1, 0)});
  l->attachAnnotation(referenceId);
  // Attaching records how far the last vertex lies from the insertion point: (8, 1) - (10, 0) =
  // (-2, 1). This offset lets the leader keep its distance when the block moves.
  EXPECT_EQ(OdGeVector3d(-2, 1, 0), impl(l.get())->contextData(l.get()).m_blockOffset);
  l->setAnnotationOffset(OdGeVector3d(0, 1, 0));
  const OdDbObjectId leaderId = l->objectId();
  l.release();
  reference->setPosition(OdGePoint3d(20, 10, 0));
  reference.release();
  {
    OdDbLeaderPtr after = OdDbLeader::castFrom(leaderId.openObject().get());
    // The new end is the position plus both offsets: (20, 10) + (-2, 1) + (0, 1) = (18, 12).
    EXPECT_TRUE(after->lastVertex().isEqualTo(OdGePoint3d(18, 12, 0)));
    EXPECT_EQ(0.0, after->annoWidth());
  }
  // A frame's size is not measured here (3): the leader stays.
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db);
  const OdDbObjectId frameId = add(frame.get());
  frame.release();
  OdDbLeaderPtr framed = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0)});
  framed->attachAnnotation(frameId);
  EXPECT_EQ(eNotImplementedYet, framed->evaluateLeader());
  EXPECT_EQ(OdGePoint3d(3, 3, 0), framed->lastVertex());
}

TEST_F(LeaderTest, PlaneCopiesAndMarkers)
{
  // The plane moves the vertices with it.
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 0)});
  // Unlike a vertex edit, which is projected onto the plane, a new plane carries the vertices
  // along, so the distances between them stay. The call returns the origin of the plane.
  const OdGePoint3d origin = l->setPlane(OdGePlane(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(OdGePoint3d(0, 0, 5), origin);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(5.0, l->vertexAt(i).z, 1e-12);
  EXPECT_NEAR(2.0, l->vertexAt(0).distanceTo(l->vertexAt(1)), 1e-12);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), l->normal());

  // A transformed copy: 135 for a skewing matrix; else a moved clone, the leader unchanged.
  OdDbEntityPtr copy;
  EXPECT_EQ(eExplodeBeforeTransform, l->getTransformedCopy(OdGeMatrix3d::scaling(2.0, 1.0, 1.0), copy));
  ASSERT_EQ(eOk, l->getTransformedCopy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), copy));
  OdDbLeaderPtr moved = OdDbLeader::castFrom(copy.get());
  ASSERT_FALSE(moved.isNull());
  EXPECT_TRUE(moved->vertexAt(0).isEqualTo(l->vertexAt(0) + OdGeVector3d(1, 0, 0)));

  // Markers: the arrowhead (3) only with one, a straight leader's segments, wrong types 189.
  OdDbFullSubentPathArray paths;
  EXPECT_EQ(eWrongSubentityType,
            l->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 4, OdGePoint3d(), OdGeMatrix3d(), paths));
  // The segments are numbered from marker 4, so 4 and 5 are the two segments of these three
  // vertices. 7 lies past the end, and 0 is refused as well.
  EXPECT_EQ(eOk, l->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 4, OdGePoint3d(), OdGeMatrix3d(), paths));
  ASSERT_EQ(1u, paths.size());
  EXPECT_EQ(4, OdInt32(paths[0].subentId().index()));
  EXPECT_EQ(eInvalidInput, l->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 7, OdGePoint3d(), OdGeMatrix3d(), paths));
  EXPECT_EQ(eInvalidInput, l->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 0, OdGePoint3d(), OdGeMatrix3d(), paths));
  OdArray<OdInt32> markers;
  // The way back from the path has to give the marker it was made from.
  EXPECT_EQ(eOk, l->getGsMarkersAtSubentPath(paths[0], markers));
  ASSERT_EQ(1u, markers.size());
  EXPECT_EQ(4, markers[0]);
  // Picked through two references, with or without a stack: the path is the leader's id alone.
  OdDbBlockReferencePtr inner = OdDbBlockReference::createObject(), outer = OdDbBlockReference::createObject();
  add(inner.get());
  add(outer.get());
  OdDbObjectIdArray stack;
  // The stack starts with the picked leader and goes outwards through the references that hold it.
  stack.append(l->objectId());
  stack.append(inner->objectId());
  stack.append(outer->objectId());
  OdDbObjectIdArray leaderFirstOnly;
  leaderFirstOnly.append(l->objectId());
  const OdDbObjectIdArray empty;
  const OdDbObjectIdArray* const stacks[] = {&stack, &leaderFirstOnly, &empty, nullptr};
  for (const OdDbObjectIdArray* picked : stacks) {
    OdDbFullSubentPathArray nested;
    ASSERT_EQ(eOk, l->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 5, OdGePoint3d(), OdGeMatrix3d(), nested,
                                               picked));
    ASSERT_EQ(1u, nested.size());
    ASSERT_EQ(1u, nested[0].objectIds().size());
    EXPECT_EQ(l->objectId(), nested[0].objectIds()[0]);
    EXPECT_EQ(OdDbSubentId(OdDb::kClassSubentType, 5), nested[0].subentId());
  }
  l->disableArrowHead();
  // Marker 3 stands for the arrowhead, so it loses its meaning once the arrowhead is switched off.
  EXPECT_EQ(eInvalidInput, l->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 3, OdGePoint3d(), OdGeMatrix3d(), paths));
  // A spline leader has its curve (4) and tail (5) only.
  l->setToSplineLeader();
  // Once splined, the leader no longer has a marker for each segment, so 6 is out of range
  // although the three vertices are still there.
  EXPECT_EQ(eOk, l->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 5, OdGePoint3d(), OdGeMatrix3d(), paths));
  EXPECT_EQ(eInvalidInput, l->getSubentPathsAtGsMarker(OdDb::kClassSubentType, 6, OdGePoint3d(), OdGeMatrix3d(), paths));
}

// ---- the feature control frame ---------------------------------------------------------------

// An annotative leader works on the record of the current scale (in a viewport draw, the
// viewport's): edits go there, its arrows keep their paper size by the scale ratio, a transform
// moves every record, and a scale's data can become the leader's own.
TEST_F(LeaderTest, AnAnnotativeLeaderWorksOnTheRecordOfItsScale)
{
  const OdDbObjectId scales = db->getScaleListDictionaryId(true);
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(scales, OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(scales, OD_T("1:2"));
  ASSERT_FALSE(one.isNull() || half.isNull());
  db->setCANNOSCALE(one.get());
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(l.get())->setAnnotative(l.get(), true));
  ASSERT_EQ(eOk, odDbObjectContextPE(l.get())->addContext(l.get(), *half));
  OdDbObjectContextDataPtr halfData = odDbObjectContextPE(l.get())->getContextData(l.get(), *half);
  ASSERT_FALSE(halfData.isNull());

  db->setCANNOSCALE(half.get());
  // The edit is made while 1:2 is current, so it lands in the record of that scale. The leader's
  // own record keeps (10, 0, 0), and switching back to 1:1 shows that point again.
  ASSERT_TRUE(l->setVertexAt(1, OdGePoint3d(20, 0, 0)));
  EXPECT_EQ(OdGePoint3d(20, 0, 0), l->vertexAt(1));
  EXPECT_EQ(OdGePoint3d(10, 0, 0), impl(l.get())->m_defaultContext.m_vertices[1]);
  // At 1:2 one paper unit stands for two drawing units. Sizes meant for paper are therefore
  // multiplied by 2.
  EXPECT_DOUBLE_EQ(2.0, impl(l.get())->contextData(l.get()).m_scaleRatio);
  db->setCANNOSCALE(one.get());
  EXPECT_EQ(OdGePoint3d(10, 0, 0), l->vertexAt(1));

  // The record of a given data object; another class is refused.
  OdDbLeaderObjectContextDataImpl* record = impl(l.get())->contextDataFor(l.get(), halfData.get());
  ASSERT_NE(nullptr, record);
  // 1:1 is current here, yet the 1:2 point comes back: the data object passed in decides the
  // record, not the drawing's scale.
  EXPECT_EQ(OdGePoint3d(20, 0, 0), record->m_vertices[1]);
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_THROW(impl(l.get())->contextDataFor(l.get(), line.get()), OdError_NotThatKindOfClass);
  EXPECT_THROW(impl(l.get())->setFromContextData(line.get()), OdError_NotThatKindOfClass);

  ASSERT_EQ(eOk, l->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0))));
  // The translation reaches both records, the current one at (10, 5) and the 1:2 one at (20, 5).
  // Moving just the current one would tear the scales apart.
  EXPECT_EQ(OdGePoint3d(10, 5, 0), l->vertexAt(1));
  EXPECT_EQ(OdGePoint3d(20, 5, 0), record->m_vertices[1]);

  // A paper-space viewport at 1:2 draws that record; a display draw of the world draws nothing.
  db->setTILEMODE(false);
  OdDbObjectId atHalf;
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(paper.isNull());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    paper->appendOdDbEntity(vp.get());
    ASSERT_EQ(eOk, vp->setAnnotationScale(half.get()));
    atHalf = vp->objectId();
  }
  // Looks for a polyline entry in the recorded draw calls that contains the point as text. The two
  // records differ in the x of their last vertex, so that point tells which of them was drawn.
  const auto reaches = [](const std::vector<std::string>& log, const std::string& point) {
    for (const std::string& entry : log)
      if (entry.compare(0, 8, "polyline") == 0 && entry.find(point) != std::string::npos) return true;
    return false;
  };
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_context.m_database = db;
  // The false result asks for a draw in each viewport, because the scale, and with it the record,
  // depends on the viewport.
  EXPECT_FALSE(l->worldDraw(&world));
  RecordingViewportDraw viewport(world);
  viewport.m_viewportObject = atHalf.stub();
  l->viewportDraw(&viewport);
  EXPECT_TRUE(reaches(world.log, "(20,5,0)"));
  EXPECT_FALSE(reaches(world.log, "(10,5,0)"));
  // An explode draws in the world, at the current scale.
  OdStaticRxObject<RecordingWorldDraw> exploding;
  exploding.m_context.m_database = db;
  // An explode has no viewport to take a scale from, so this kind of draw is finished in the world
  // and returns true.
  exploding.m_regenType = kOdGiForExplode;
  EXPECT_TRUE(l->worldDraw(&exploding));
  EXPECT_TRUE(reaches(exploding.log, "(10,5,0)"));

  // The scale's data become the leader's own record.
  odDbApplyContextData(l.get(), halfData.get());
  // The leader's own record stood at (10, 5) after the move; (20, 5) shows that it now holds the
  // 1:2 data.
  EXPECT_EQ(OdGePoint3d(20, 5, 0), impl(l.get())->m_defaultContext.m_vertices[1]);
}

TEST_F(LeaderTest, FrameDwgRecordCarriesTheOldValueOnlyInR13AndR14)
{
  OdDbFcfPtr f = OdDbFcf::createObject();
  f->setDatabaseDefaults(db);
  add(f.get());
  f->setText(OD_T("{\\Fgdt;j}%%v0.05%%vA"));
  f->setLocation(OdGePoint3d(1, 2, 3));
  // The normal is given with length 2 and has to come back as a unit vector.
  f->setOrientation(OdGeVector3d(0, 0, 2), OdGeVector3d(0, 1, 0));
  // Set in the impl so that the two oldest versions have a value other than zero to carry; the
  // later ones must leave 0.0 in the new frame.
  impl(f.get())->m_legacyValue = 0.75;
  for (int version : {19, 21, 23, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbFcfPtr back = OdDbFcf::createObject();
    add(back.get());
    ASSERT_EQ(eOk, dwgTrip(f.get(), back.get(), version));
    EXPECT_EQ(f->text(), back->text(7));
    EXPECT_EQ(OdGePoint3d(1, 2, 3), back->location());
    EXPECT_EQ(OdGeVector3d(0, 1, 0), back->direction());
    EXPECT_EQ(OdGeVector3d(0, 0, 1), back->normal());
    EXPECT_EQ(f->dimensionStyle(), back->dimensionStyle());
    EXPECT_EQ(version <= 21 ? 0.75 : 0.0, impl(back.get())->m_legacyValue);
  }
}

// Files before 2007 hold the frame text in the code page of each font code's character set;
// the load reads it back once; newer files and copies keep it as it is.
TEST_F(LeaderTest, FrameTextGoesToOlderFilesInItsFontsCodePages)
{
  OdDbFcfPtr f = OdDbFcf::createObject();
  f->setDatabaseDefaults(db);
  add(f.get());
  const OdString text(OD_T("{\\Fgreek|c161;\x03B1}%%vA"));
  f->setText(text);
  // Greek alpha is byte 0xE1 of code page 1253, which the drawing's 1252 reads as a-acute.
  const OdString asOlder(OD_T("{\\Fgreek|c161;\x00E1}%%vA"));
  EXPECT_EQ(asOlder, impl(f.get())->textForOlderFormat());
  for (int version : {23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbFcfPtr back = OdDbFcf::createObject();
    add(back.get());
    ASSERT_EQ(eOk, dwgTrip(f.get(), back.get(), version));
    // Right after the read, the older versions still show the code page form. Turning it back is
    // left to completeLoad.
    EXPECT_EQ(version <= 26 ? asOlder : text, back->text());
    OdDbObjectImpl::getImpl(back.get())->completeLoad(back.get(), 0, version);
    EXPECT_EQ(text, back->text());
    // A second completeLoad must change nothing. The alpha is already restored, and converting it
    // once more would damage it.
    OdDbObjectImpl::getImpl(back.get())->completeLoad(back.get(), 0, version);
    EXPECT_EQ(text, back->text());
  }
  const std::string older = dxfOf(f.get(), 23), newer = dxfOf(f.get(), 29);
  // The older file holds the alpha as the single byte 0xE1, the newer one as the two bytes 0xCE
  // 0xB1 of its UTF-8 form.
  EXPECT_NE(std::string::npos, older.find("|c161;\xE1}")) << older;
  EXPECT_NE(std::string::npos, newer.find("|c161;\xCE\xB1}")) << newer;
  // A copy keeps the text.
  OdDbFcfPtr copy = OdDbFcf::castFrom(f->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(text, copy->text());
}

TEST_F(LeaderTest, FrameDxfLeavesOutTheDefaultAxesAndR12HoldsNothing)
{
  OdDbFcfPtr f = OdDbFcf::createObject();
  f->setDatabaseDefaults(db);
  add(f.get());
  f->setText(OD_T("%%v1"));
  std::string dxf = dxfOf(f.get(), 29);
  EXPECT_EQ(0, groups(dxf, 210));
  EXPECT_EQ(0, groups(dxf, 11));
  EXPECT_EQ(1, groups(dxf, 3));
  // Both axes now differ from their defaults, so groups 210 and 11 have to be written; a reader
  // would otherwise fall back to the default axes.
  f->setOrientation(OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0));
  dxf = dxfOf(f.get(), 29);
  EXPECT_EQ(1, groups(dxf, 210));
  EXPECT_EQ(1, groups(dxf, 11));
  OdDbFcfPtr back = OdDbFcf::createObject();
  add(back.get());
  ASSERT_EQ(eOk, readDxf(back.get(), dxf.substr(dxf.find("100\nAcDbFcf"))));
  EXPECT_EQ(OdString(OD_T("%%v1")), back->text());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), back->direction());
  EXPECT_EQ(OdGeVector3d(0, 0, -1), back->normal());
  EXPECT_EQ(f->dimensionStyle(), back->dimensionStyle());
  EXPECT_TRUE(dxfOf(f.get(), 16).empty());
}

TEST_F(LeaderTest, FrameTransformScalesGapAndTextHeightAndRefusesSkew)
{
  OdDbFcfPtr f = OdDbFcf::createObject();
  f->setDatabaseDefaults(db);
  add(f.get());
  const double gap = f->dimgap(), height = f->dimtxt();
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, f->transformBy(OdGeMatrix3d::scaling(2.0, 1.0, 1.0)));
  EXPECT_EQ(OdGePoint3d(), f->location());
  // The scaling is applied first and the translation second, so the origin goes to (1, 0, 0). In
  // the other order it would land at (2, 0, 0).
  ASSERT_EQ(eOk, f->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)) * OdGeMatrix3d::scaling(2.0)));
  EXPECT_EQ(OdGePoint3d(1, 0, 0), f->location());
  // The frame is drawn from its dimension variables, so a scaling has to reach them: the gap and
  // the text height both double, while the direction below stays a unit vector.
  EXPECT_NEAR(2.0 * gap, f->dimgap(), 1e-12);
  EXPECT_NEAR(2.0 * height, f->dimtxt(), 1e-12);
  EXPECT_EQ(OdGeVector3d(1, 0, 0), f->direction());
}

}  // namespace

}  // namespace odDbLeaderTestFile
}  // namespace
