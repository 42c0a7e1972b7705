// The extents of a block are kept while nothing changes: each change a drawing can make to
// what the block measures (its entities, a block they insert, that block's base point) gives
// the new extents at the next measure, never the kept ones; so does a change taken back.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Measures model space through a nested block and checks the result after each kind of change. The
// fixture keeps ids, and a test opens an object for write, changes it and lets it go before
// measuring again. Extents are compared as short strings, so a failure shows the whole box.
// Measuring before a change matters in these tests: it gives the block extents to keep, which a
// missed change would then wrongly return.
class BlockExtentsKeptTest : public NewDrawingTest
{
public:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // code below would run with no usable drawing.
    if (HasFatalFailure()) return;
    // A block "PART" holding a line from (0,0) to (1,1), inserted at the origin, and a line of
    // model space from (2,2) to (3,3).
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
    part->setName(OD_T("PART"));
    // The record joins the table first, which yields the id that the reference needs below.
    partId = table->add(part.get());
    partLine = appendLine(part.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    part.release();
    table.release();
    OdDbBlockTableRecordPtr model = modelSpace(OdDbObject::kForWrite);
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(partId);
    reference = model->appendOdDbEntity(ref.get());
    modelLine = appendLine(model.get(), OdGePoint3d(2, 2, 0), OdGePoint3d(3, 3, 0));
  }
  OdDbBlockTableRecordPtr modelSpace(OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    return OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(mode).get());
  }
  static OdDbObjectId appendLine(OdDbBlockTableRecord* owner, const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return owner->appendOdDbEntity(line.get());
  }
  // The model space's extents as "x0 y0 x1 y1", or "none".
  std::string measured()
  {
    OdGeExtents3d extents;
    // Any result but eOk reads as "none". The record opened here is a temporary, so it is let go
    // before the points are formatted.
    if (modelSpace()->getGeomExtents(extents) != eOk) return "none";
    const OdGePoint3d a = extents.minPoint(), b = extents.maxPoint();
    // The casts cut toward zero and z is left out, so test coordinates should be whole numbers:
    // 2.9 would read as 2.
    return std::to_string(int(a.x)) + " " + std::to_string(int(a.y)) + " " + std::to_string(int(b.x)) + " " +
           std::to_string(int(b.y));
  }

  OdDbObjectId partId, partLine, reference, modelLine;
};

struct ExtentsChange
{
  const char* what;
  // Takes the fixture as an argument because the lambdas capture nothing; the fixture's members
  // are public for this.
  std::function<void(BlockExtentsKeptTest&)> change;
  const char* after;
};

TEST_F(BlockExtentsKeptTest, EachChangeOfWhatTheBlockMeasuresGivesTheNewExtents)
{
  // The changes add up, so each expected box depends on all the entries above it; inserting or
  // reordering one alters those that follow.
  const std::vector<ExtentsChange> changes = {
      {"a line of the block moved",
       [](BlockExtentsKeptTest& t) {
         OdDbLinePtr line = OdDbLine::castFrom(t.modelLine.openObject(OdDbObject::kForWrite).get());
         // The line now spans (2,2) to (5,4), and together with the inserted (0,0) to (1,1) this
         // gives 0 0 5 4.
         line->setEndPoint(OdGePoint3d(5, 4, 0));
       },
       "0 0 5 4"},
      {"a line added",
       [](BlockExtentsKeptTest& t) { appendLine(t.modelSpace(OdDbObject::kForWrite).get(), OdGePoint3d(-2, -1, 0), OdGePoint3d(0, 0, 0)); },
       "-2 -1 5 4"},
      {"the line erased",
       [](BlockExtentsKeptTest& t) { t.modelLine.openObject(OdDbObject::kForWrite)->erase(); },
       "-2 -1 1 1"},
      {"a line of the inserted block moved",
       [](BlockExtentsKeptTest& t) {
         OdDbLinePtr line = OdDbLine::castFrom(t.partLine.openObject(OdDbObject::kForWrite).get());
         // Model space itself is not touched here, only a block it inserts. The minimum x becomes
         // -3 from this line, while the minimum y stays -1 from the line added earlier.
         line->setStartPoint(OdGePoint3d(-3, 0, 0));
       },
       "-3 -1 1 1"},
      {"the reference moved",
       [](BlockExtentsKeptTest& t) {
         OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(t.reference.openObject(OdDbObject::kForWrite).get());
         // The inserted line moves to (7,10) to (11,11). The minimum falls back to -2 -1, which
         // the added line alone now gives.
         ref->setPosition(OdGePoint3d(10, 10, 0));
       },
       "-2 -1 11 11"},
      {"the inserted block's base point moved",
       [](BlockExtentsKeptTest& t) {
         OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::castFrom(t.partId.openObject(OdDbObject::kForWrite).get());
         // An inserted point lands at point - base point + position, so the end (1,1) goes to 1 +
         // 4 + 10 = 15 on both axes.
         part->setOrigin(OdGePoint3d(-4, -4, 0));
       },
       "-2 -1 15 15"},
  };
  // The changes one after the other, each after the extents were measured twice (and kept).
  std::string before = "0 0 3 3";
  for (const ExtentsChange& c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(before, measured());
    // The second measure has kept extents to answer from, and must agree with the first.
    ASSERT_EQ(before, measured());
    c.change(*this);
    EXPECT_EQ(c.after, measured());
    // The expected value is carried on, not the measured one, so after a wrong result the ASSERT
    // at the top of the next round ends the test.
    before = c.after;
  }
}

TEST_F(BlockExtentsKeptTest, TheSpacesExtentsVariablesSetFromAMeasureLeaveItKeptAndRight)
{
  ASSERT_EQ("0 0 3 3", measured());
  // The values written are the ones just measured, so the drawing's variables change but nothing
  // the block measures does.
  database->setEXTMIN(OdGePoint3d(0, 0, 0));
  database->setEXTMAX(OdGePoint3d(3, 3, 0));
  EXPECT_EQ("0 0 3 3", measured());
  // A change after them is seen.
  OdDbLinePtr line = OdDbLine::castFrom(modelLine.openObject(OdDbObject::kForWrite).get());
  line->setEndPoint(OdGePoint3d(7, 3, 0));
  // Ends the write before measuring; the closing brace does the same in the scoped changes.
  line.release();
  EXPECT_EQ("0 0 7 3", measured());
}

TEST_F(BlockExtentsKeptTest, AnEmptyBlockGivesNoExtentsUntilAnEntityIsAdded)
{
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::castFrom(partId.openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::castFrom(partLine.openObject(OdDbObject::kForWrite).get());
  line->erase();
  line.release();
  part.release();
  OdGeExtents3d extents;
  part = OdDbBlockTableRecord::castFrom(partId.openObject().get());
  EXPECT_EQ(eInvalidExtents, part->getGeomExtents(extents));
  // Asked twice, so that an empty result is also right when it is repeated.
  EXPECT_EQ(eInvalidExtents, part->getGeomExtents(extents));
  part.release();
  part = OdDbBlockTableRecord::castFrom(partId.openObject(OdDbObject::kForWrite).get());
  // The append has to displace the earlier answer of no extents, not just a kept box.
  appendLine(part.get(), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 4, 0));
  part.release();
  part = OdDbBlockTableRecord::castFrom(partId.openObject().get());
  ASSERT_EQ(eOk, part->getGeomExtents(extents));
  EXPECT_EQ(OdGePoint3d(3, 4, 0), extents.maxPoint());
}
}  // namespace

namespace
{
TEST_F(BlockExtentsKeptTest, ATakenBackChangeGivesTheExtentsBeforeIt)
{
  drawing->real().enableUndo();
  // Taken after the fixture has built the drawing, so the undo reaches back over the line's move
  // only.
  const OdUInt64 start = drawing->real().undoSize();
  ASSERT_EQ("0 0 3 3", measured());
  {
    OdDbLinePtr line = OdDbLine::castFrom(modelLine.openObject(OdDbObject::kForWrite).get());
    line->setEndPoint(OdGePoint3d(6, 6, 0));
  }
  // This measure is needed: it makes 0 0 6 6 the latest extents, so the undo has to displace them
  // for the last check to pass.
  ASSERT_EQ("0 0 6 6", measured());
  drawing->real().undo(start);
  EXPECT_EQ("0 0 3 3", measured());
}
}  // namespace
