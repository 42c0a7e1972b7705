// The extents update of a drawing: each space's entities give its two header values, the
// paper's not widened by the model's, and a space without measurable entities keeps its own.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseExtents.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "tests/database/core/database/DrawingModuleTest.h"

namespace
{
// Both pointers go out of scope on return, which closes the line and the block before the caller
// updates the extents. The block must not be open elsewhere when this is called, as it is opened
// for write here.
void addLine(OdDbDatabase* db, const OdDbObjectId& blockId, const OdGePoint3d& from, const OdGePoint3d& to)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(from);
  line->setEndPoint(to);
  block->appendOdDbEntity(line.get());
}
}  // namespace

using DatabaseExtentsTest = DrawingModuleTest;

TEST_F(DatabaseExtentsTest, EachSpaceGivesItsOwnExtentsAndAnEmptySpaceKeepsItsValues)
{
  for (const bool exact : {false, true}) {
    SCOPED_TRACE(exact);
    // A box that no entity here produces, so it shows whether the update left the empty paper
    // space alone.
    db->setPEXTMIN(OdGePoint3d(-7, -7, -7));
    db->setPEXTMAX(OdGePoint3d(7, 7, 7));
    addLine(db.get(), db->getModelSpaceId(), OdGePoint3d(-100, 0, 0), OdGePoint3d(100, 50, 3));
    odDbUpdateExtents(db.get(), exact);
    EXPECT_EQ(OdGePoint3d(-100, 0, 0), db->getEXTMIN());
    EXPECT_EQ(OdGePoint3d(100, 50, 3), db->getEXTMAX());
    // Nothing in paper space: its values stay.
    EXPECT_EQ(OdGePoint3d(-7, -7, -7), db->getPEXTMIN());

    addLine(db.get(), db->getPaperSpaceId(), OdGePoint3d(1, 2, 0), OdGePoint3d(4, 5, 0));
    odDbUpdateExtents(db.get(), exact);
    // The old box from -7 to 7 encloses this line, so the new values show that the extents are
    // computed afresh and not widened from the stored ones.
    EXPECT_EQ(OdGePoint3d(1, 2, 0), db->getPEXTMIN());
    EXPECT_EQ(OdGePoint3d(4, 5, 0), db->getPEXTMAX());
    EXPECT_EQ(OdGePoint3d(-100, 0, 0), db->getEXTMIN());
    // The second pass needs an empty paper space again, so it gets a new drawing with default
    // contents.
    db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), 0);
  }
}

TEST_F(DatabaseExtentsTest, AReferenceCountsWithItsBlocksEntities)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PART"));
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId partId = blocks->add(block.get());
  // addLine opens the same block for write by its id, so this pointer has to let go of it first.
  block.release();
  blocks.release();
  addLine(db.get(), partId, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0));
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(partId);
  insert->setPosition(OdGePoint3d(10, 10, 0));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  model->appendOdDbEntity(insert.get());
  insert.release();
  model.release();
  for (const bool exact : {false, true}) {
    SCOPED_TRACE(exact);
    odDbUpdateExtents(db.get(), exact);
    // The block's box from (0, 0) to (2, 1) moves with the insertion point to (10, 10) and (12,
    // 11). The line inside the definition does not count by itself; otherwise the minimum would be
    // (0, 0).
    EXPECT_EQ(OdGePoint3d(10, 10, 0), db->getEXTMIN());
    EXPECT_EQ(OdGePoint3d(12, 11, 0), db->getEXTMAX());
  }
}
