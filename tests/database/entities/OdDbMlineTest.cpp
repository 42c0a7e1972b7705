// The multiline: its geometry (directions, miters, default parameters, justification), its
// drawing and explode, its DXF and DWG filing rules and its save to R12.
#include <gtest/gtest.h>
#include "database/services/OdDbSharedFunctions.h"
#include <cmath>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbMlineImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/symtab/OdDbMlineStyleImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbMlineTestFile {

namespace
{
// Builds multilines in a test drawing and checks what they compute, draw, file and save. The
// expected numbers mostly come from the "Standard" style, whose element offsets 0.5 and -0.5 feed
// the miter parameters, the justification offset and the drawn element lines. The style is one
// shared record, so a test that gives it a square start cap changes multilines already made from
// it. State that the public setters would keep in order, such as the flags, the justification and
// the line count, is set or read through the implementation object.
class MlineTest : public DbModuleTest
{
protected:
  TestDatabase db{true};

  // The drawing's "Standard" style (offsets 0.5 and -0.5), made when missing.
  OdDbMlineStylePtr standard()
  {
    OdDbDictionaryPtr styles = db.database()->getMLineStyleDictionaryId(true).openObject(OdDbObject::kForWrite);
    OdDbObjectId id = styles->getAt(OD_T("Standard"));
    if (id.isNull()) {
      OdDbMlineStylePtr style = createStandardMlineStyle(db.database()->getLinetypeByLayerId());
      id = styles->setAt(OD_T("Standard"), style.get());
    }
    // Handed back open for write, so a test can change the style in place, and repeated calls
    // reach the same record once it is in the dictionary.
    return OdDbMlineStyle::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  // Makes a resident multiline with the "Standard" style already set when the vertices are
  // appended. An empty list gives one with a style and no vertex, which the DXF and flag tests
  // start from.
  OdDbMlinePtr mline(std::initializer_list<OdGePoint3d> points, bool closed = false)
  {
    OdDbMlinePtr made = OdDbMline::createObject();
    db.add(made.get());
    made->setStyleId(standard()->objectId());
    if (closed) made->setClosed(true);
    for (const OdGePoint3d& p : points) made->appendVertex(p);
    return made;
  }
  // The cast is unchecked: it holds because the argument is typed as a multiline, whose
  // implementation object is this class.
  static OdDbMlineImpl* impl(OdDbMline* m) { return static_cast<OdDbMlineImpl*>(OdDbObjectImpl::getImpl(m)); }
};

TEST_F(MlineTest, AStraightMultilineHasItsMitersAtRightAnglesAndElementsAtTheirOffsets)
{
  OdDbMlinePtr m = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
  // Vertex 1 ends the open multiline and starts no segment, so it repeats the direction of the
  // segment before it. Both ends therefore give the same values.
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(m->segmentDirection(k).isEqualTo(OdGeVector3d(1, 0, 0)));
    EXPECT_TRUE(m->miterDirection(k).isEqualTo(OdGeVector3d(0, 1, 0)));
    MlineElementParamsArray params;
    m->elementParams(k, params);
    ASSERT_EQ(2u, params.size());
    // The first parameter is the distance from the vertex to the element along the miter. With the
    // miter at a right angle to the segment it equals the style offset, here 0.5 and -0.5.
    ASSERT_EQ(2u, params[0].m_segmentParams.size());
    EXPECT_NEAR(0.5, params[0].m_segmentParams[0], 1e-12);
    EXPECT_NEAR(-0.5, params[1].m_segmentParams[0], 1e-12);
  }
  // An index outside 0 to 1 gives the origin, not an error.
  EXPECT_EQ(OdGePoint3d(), m->vertexPoint(-1));
  EXPECT_EQ(OdGePoint3d(), m->vertexPoint(2));
  // A straight-on vertex takes the left perpendicular; a closed square's corners point inwards.
  OdDbMlinePtr straight = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0)});
  // The directions from vertex 1 to its neighbours are (-1,0,0) and (1,0,0). They sum to zero, so
  // there is no bisector to use as the miter.
  EXPECT_TRUE(straight->miterDirection(1).isEqualTo(OdGeVector3d(0, 1, 0)));
  OdDbMlinePtr square = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)}, true);
  const double h = std::sqrt(0.5);
  // Corner 0 looks along (1,0,0) to corner 1 and along (0,1,0) to corner 3; their sum (1,1,0)
  // normalised is (h,h,0). This needs the closing segment, as an open end would take a plain
  // perpendicular.
  EXPECT_TRUE(square->miterDirection(0).isEqualTo(OdGeVector3d(h, h, 0)));
  // From corner 2 at (1,1) the neighbours lie along (-1,0,0) and (0,-1,0), which gives (-h,-h,0).
  EXPECT_TRUE(square->miterDirection(2).isEqualTo(OdGeVector3d(-h, -h, 0)));
}

TEST_F(MlineTest, JustificationPicksTheTopTheZeroOrTheBottomLine)
{
  OdDbMlinePtr m = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
  // Value 0 takes the largest element offset, 1 the axis itself and 2 the smallest. Halves are
  // exact in binary, so the loop can compare without a tolerance.
  const struct { OdUInt8 justification; double offset; } kCases[] = {{0, 0.5}, {1, 0.0}, {2, -0.5}};
  for (const auto& c : kCases) {
    // The cast makes the trace show a number; an 8-bit value would be streamed as a character.
    SCOPED_TRACE(int(c.justification));
    m->setJustification(c.justification);
    EXPECT_EQ(c.offset, impl(m.get())->justificationOffset());
  }
}

TEST_F(MlineTest, AUniformScaleScalesEveryParameterAndOthersAreRefused)
{
  OdDbMlinePtr m = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
  OdGeMatrix3d uneven;
  uneven.setToScaling(2.0, 1.0, 1.0);
  // Unequal factors cannot be held by the single scale value. The two entry points report this
  // with different codes: the transform in place names the matrix, the copy asks for an explode
  // first.
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, m->transformBy(uneven));
  OdDbEntityPtr copy;
  EXPECT_EQ(eExplodeBeforeTransform, m->getTransformedCopy(uneven, copy));
  OdGeMatrix3d twice;
  twice.setToScaling(2.0, OdGePoint3d(3, 3, 0));
  EXPECT_EQ(eOk, m->transformBy(twice));
  // Exactly 2 also shows that the refused transform left the scale at 1.
  EXPECT_EQ(2.0, m->scale());
  MlineElementParamsArray params;
  m->elementParams(1, params);
  // Offset 0.5 times scale 2 gives 1.0.
  EXPECT_NEAR(1.0, params[0].m_segmentParams[0], 1e-12);
  // Scaling about (3,3): x is 3 + 2 * (10 - 3) = 17 and y is 3 + 2 * (0 - 3) = -3.
  EXPECT_TRUE(m->vertexPoint(1).isEqualTo(OdGePoint3d(17, -3, 0)));
}

TEST_F(MlineTest, DrawsEachElementAsOnePolylineAndForExplodeAsSegments)
{
  OdDbMlinePtr m = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)});
  // Set after the multiline was made: the drawing code looks the cap up in the style when it
  // draws, so the next draw shows it.
  standard()->setStartSquareCap(true);
  OdStaticRxObject<RecordingWorldDraw> display;
  EXPECT_TRUE(m->worldDraw(&display));
  // Counts the log lines that begin with the given word; each comparison adds 1 or 0.
  auto count = [](const std::vector<std::string>& log, const std::string& start) {
    int n = 0;
    for (const std::string& line : log) n += line.compare(0, start.size(), start) == 0;
    return n;
  };
  // The start cap line, then one polyline of three points per element.
  EXPECT_EQ(3, count(display.log, "polyline"));
  OdStaticRxObject<RecordingWorldDraw> explode;
  explode.m_regenType = kOdGiForExplode;
  EXPECT_TRUE(m->worldDraw(&explode));
  // One cap line plus two elements of two segments each: 1 + 2 * 2 = 5.
  EXPECT_EQ(5, count(explode.log, "polyline"));
  OdRxObjectPtrArray parts;
  // Explode yields the same five pieces, each as a line entity of its own.
  ASSERT_EQ(eOk, m->explode(parts));
  EXPECT_EQ(5u, parts.size());
  for (const OdRxObjectPtr& part : parts) EXPECT_FALSE(OdDbLine::castFrom(part.get()).isNull());
}

TEST_F(MlineTest, DxfReadingTakesVertexGroupsOnlyAfterAVertex)
{
  OdDbMlinePtr m = mline({});
  // The groups 12, 74 and 41 ahead of the first 11 must be dropped, because no vertex exists yet
  // to take them; the values 5.0 and 7.0 would show up below if they were kept. After the 11, the
  // first 74 gives element 0 the values 0.5 and 0.0. The second 74 announces 30000 values, but a
  // single 41 follows.
  const std::string text =
      "100\nAcDbMline\n  2\nSTANDARD\n340\n0\n 40\n1.0\n 70\n0\n 71\n1\n 72\n9\n 73\n2\n"
      " 10\n0.0\n 20\n0.0\n 30\n0.0\n 12\n5.0\n 22\n5.0\n 32\n5.0\n 74\n2\n 41\n7.0\n 41\n7.0\n"
      " 11\n1.0\n 21\n2.0\n 31\n0.0\n 12\n1.0\n 22\n0.0\n 32\n0.0\n 13\n0.0\n 23\n1.0\n 33\n0.0\n"
      " 74\n2\n 41\n0.5\n 41\n0.0\n 75\n0\n 74\n30000\n 41\n-0.5\n  0\nENDSEC\n";
  TestFiling in = asciiReading(text);
  ASSERT_EQ(eOk, m->readDxfFields(in.filer.get()));
  // The vertices are counted by their groups 11, of which there is one, although group 72
  // announces 9.
  ASSERT_EQ(1, m->vertexCount());  // 72 counts nothing
  EXPECT_EQ(OdGePoint3d(1, 2, 0), m->vertexPoint(0));
  EXPECT_EQ(OdGeVector3d(1, 0, 0), m->segmentDirection(0));
  MlineElementParamsArray params;
  m->elementParams(0, params);
  ASSERT_EQ(2u, params.size());
  EXPECT_EQ(2u, params[0].m_segmentParams.size());
  // A count past the object's groups takes what there is.
  EXPECT_EQ(1u, params[1].m_segmentParams.size());
  // No style in the file: the drawing's "Standard" one.
  EXPECT_EQ(standard()->objectId(), m->styleId());
}

TEST_F(MlineTest, FiledFlagsAndNormalsFollowTheFileForms)
{
  OdDbMlinePtr m = mline({});
  // Written straight into the field, so that a flag meant only for the duration of a call is
  // present when the filed form is asked for.
  impl(m.get())->m_flags = OdInt16(OdDbMlineImpl::kTransientNoCaps | OdDbMlineImpl::kClosed);
  // Only the closed bit, 2, is filed; the transient one is masked out. Bit 1 stands for "has a
  // vertex" and joins once a vertex is appended, which makes 3.
  EXPECT_EQ(2, impl(m.get())->filedFlags());
  m->appendVertex(OdGePoint3d(1, 1, 0));
  EXPECT_EQ(3, impl(m.get())->filedFlags());
  // A zero normal goes to DWG as -z; R12 DXF gets nothing.
  m->setNormal(OdGeVector3d(0, 0, 0));
  OdBinaryData bytes;
  // The length is kept in bits, since a bit stream need not end on a byte boundary, and the reader
  // is opened with the same count.
  const OdUInt32 bits = writeFileBits(m.get(), 23, bytes);
  OdDbMlinePtr back = OdDbMline::createObject();
  db.add(back.get());
  OdStaticRxObject<FileBitStream> in;
  in.openForRead(bytes, bits);
  ASSERT_EQ(eOk, back->readDwgFields(&in));
  EXPECT_EQ(OdGeVector3d(0, 0, -1), back->normal());
  EXPECT_EQ(1, back->vertexCount());
  EXPECT_EQ(m->styleId(), back->styleId());
  TestFiling r12 = makeAsciiFiling(16);
  m->writeDxfFields(r12.filer.get());
  // The multiline writes no fields of its own for this version; it gets there as plain lines in a
  // block.
  EXPECT_EQ("", r12.bytes());
}

TEST_F(MlineTest, AuditRepairsTheJustificationAndTheElementCount)
{
  OdDbMlinePtr m = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
  // Both values go in past the setters: 7 lies outside the range 0 to 2, and 5 disagrees with the
  // two elements of the style.
  impl(m.get())->m_justification = 7;
  impl(m.get())->m_lineCount = 5;
  AuditRun run(db.real(), true);
  m->audit(run.info());
  // One error for each bad field, both repaired because the run was started with fixing on. The
  // justification falls back to 0 and the element count returns to the style's 2.
  EXPECT_EQ(2, run.found());
  EXPECT_EQ(2, run.fixed());
  EXPECT_EQ(0, m->justification());
  MlineElementParamsArray params;
  m->elementParams(0, params);
  EXPECT_EQ(2u, params.size());
}

TEST_F(MlineTest, R12GetsTheExplodedLinesInAnAnonymousBlock)
{
  OdDbMlinePtr m = OdDbMline::createObject();
  m->setStyleId(standard()->objectId());
  m->appendVertex(OdGePoint3d(0, 0, 0));
  m->appendVertex(OdGePoint3d(10, 0, 0));
  // The multiline has to sit in a block, here model space, for a replacement to take its place
  // there.
  OdDbBlockTableRecordPtr space = db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite);
  space->appendEntity(m.get());
  // The id is taken before the save step: afterwards the smart pointer still holds the multiline
  // object, while the id leads to whatever replaced it.
  const OdDbObjectId id = m->objectId();
  impl(m.get())->prepareForSave(m.get(), 0, 16);
  // Two element lines: a reference to a block of them takes the multiline's place.
  EXPECT_FALSE(OdDbBlockReference::castFrom(id.openObject().get()).isNull());
}
}  // namespace

TEST_F(MlineTest, ClosestPointOfTheDrawnElements)
{
  OdDbMlinePtr m = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
  // The arguments are vertex and element, so a0 to a1 is the line of element 0 and b0 is the start
  // of element 1.
  const OdGePoint3d a0 = impl(m.get())->elementPoint(0, 0), a1 = impl(m.get())->elementPoint(1, 0);
  const OdGePoint3d b0 = impl(m.get())->elementPoint(0, 1);
  // A target on an element line is its own closest point.
  const OdGePoint3d onLine = a0 + (a1 - a0) * 0.3;
  OdGePoint3d closest;
  ASSERT_EQ(eOk, m->closestPointTo(onLine, closest));
  EXPECT_TRUE(closest.isEqualTo(onLine));
  // Beyond the end: the end point; with extend the foot point on the unbounded line.
  const OdGePoint3d beyond = a1 + (a1 - a0) + OdGeVector3d(0, 0.1, 0);
  ASSERT_EQ(eOk, m->closestPointTo(beyond, closest, false));
  EXPECT_TRUE(closest.isEqualTo(a1));
  ASSERT_EQ(eOk, m->closestPointTo(beyond, closest, true));
  EXPECT_TRUE(closest.isEqualTo(a1 + (a1 - a0)));
  // Projected along a direction onto the plane first; a direction in the plane is refused.
  ASSERT_EQ(eOk, m->projectedClosestPointTo(onLine + OdGeVector3d(0, 0, 7), OdGeVector3d(0, 0, 1), closest));
  EXPECT_TRUE(closest.isEqualTo(onLine));
  // A ray along x runs within the multiline's plane and has no single meeting point with it.
  EXPECT_EQ(eInvalidInput, m->projectedClosestPointTo(onLine, OdGeVector3d(1, 0, 0), closest));
  // Nothing drawn: degenerate.
  OdDbMlinePtr empty = OdDbMline::createObject();
  db.add(empty.get());
  empty->setStyleId(standard()->objectId());
  EXPECT_EQ(eDegenerateGeometry, empty->closestPointTo(onLine, closest));

  // A square start cap: a target before the start meets the cap line, unless caps are left out.
  standard()->setStartSquareCap(true);
  const OdGePoint3d middle = a0 + (b0 - a0) * 0.5;
  const OdGePoint3d before = middle - (a1 - a0) * 0.1;
  ASSERT_EQ(eOk, m->closestPointTo(before, closest));
  // The target lies 1 before the middle of the cap, so the cap line is nearest at that middle.
  EXPECT_TRUE(closest.isEqualTo(middle));
  ASSERT_EQ(eOk, m->closestPointTo(before, closest, false, true));
  // Without the cap the two element starts are equally far from the target, so either one is a
  // valid answer.
  EXPECT_TRUE(closest.isEqualTo(a0) || closest.isEqualTo(b0));
  // Leaving the caps out works through a flag on the object, which must be cleared again after the
  // call or later draws would lose their caps.
  EXPECT_EQ(0, impl(m.get())->m_flags & OdDbMlineImpl::kTransientNoCaps);  // restored
}

TEST_F(MlineTest, ElementIndexAtFindsTheElementLineAndTheOpenEndsExtensions)
{
  OdDbMlinePtr m = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)});
  const OdGePoint3d b0 = impl(m.get())->elementPoint(0, 1), b1 = impl(m.get())->elementPoint(1, 1);
  EXPECT_EQ(1, m->elementIndexAt(b0 + (b1 - b0) * 0.5));
  const OdGePoint3d a0 = impl(m.get())->elementPoint(0, 0), a1 = impl(m.get())->elementPoint(1, 0);
  // Half a segment length before the start, yet still on element 0, because an open multiline's
  // end segments count as extended.
  EXPECT_EQ(0, m->elementIndexAt(a0 - (a1 - a0) * 0.5));  // before vertex 0
  // Off both element lines and their extensions, which gives -1.
  EXPECT_EQ(-1, m->elementIndexAt(OdGePoint3d(5, 3, 0)));
  OdDbMlinePtr closed = mline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)}, true);
  const OdGePoint3d c0 = impl(closed.get())->elementPoint(0, 0), c1 = impl(closed.get())->elementPoint(1, 0);
  // A closed multiline has no open end to extend, so the same kind of target finds nothing.
  EXPECT_EQ(-1, closed->elementIndexAt(c0 - (c1 - c0) * 0.5));
}

}  // namespace odDbMlineTestFile
}  // namespace
