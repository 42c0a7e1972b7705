// The graphics cache and long transactions (reference edits) of a real drawing drawn through
// the layout helper: a check-out draws only the clones anew and marks the block it edits in;
// a change of the work set moves the work-set marks of the cached entities; the check-in draws
// again the originals that took the edited state, the clones' nodes go, and the marks with them.
#include <gtest/gtest.h>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/db/OdGiContextForDbDatabase.h"
#include "graphics/gs/db/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/LongTransactionSupport.h"

namespace
{
struct LtDrawing
{
  OdSmartPtr<OdRxObjectImpl<CachePointDevice>> device = OdRxObjectImpl<CachePointDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  bool setUp(OdDbDatabase* db, OdGiContextForDbDatabase* context)
  {
    const OdDbObjectId layout =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->getLayoutId();
    helper = odGsSetupLayoutViews(layout, device.get(), context);
    if (helper.isNull() || helper->numViews() == 0) return false;
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    for (int i = 0; i < helper->numViews(); ++i)
      helper->viewAt(i)->setView(OdGePoint3d(5, 5, 10), OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, 40, 40);
    return model != nullptr;
  }
  // An update after a change: the entities drawn anew.
  OdUInt64 update()
  {
    device->m_terminal.points.clear();
    model->resetCounters();
    helper->update();
    return model->regenerationCount();
  }
};

OdDbObjectId appendLtLine(OdDbDatabase* db, double y)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  return space->appendEntity(line.get());
}

OdDbObjectId ltCloneOf(const OdDbObjectId& ltId, const OdDbObjectId& original)
{
  OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject().get());
  OdDbIdMapEntry entry(original, OdDbObjectId());
  return lt.isNull() || !lt->activeIdMap() || !lt->activeIdMap()->lookup(entry) ? OdDbObjectId() : entry.value();
}
}  // namespace

TEST(GraphicsCacheLongTransaction, CheckOutAndCheckInMoveTheNodesAndTheirMarks)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId first = appendLtLine(db.get(), 0), second = appendLtLine(db.get(), 2);
  appendLtLine(db.get(), 4);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  LtDrawing c;
  ASSERT_TRUE(c.setUp(db.get(), &context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  EXPECT_EQ(3 * views, c.update());
  EXPECT_FALSE(c.model->isLongTransactionActive());
  OdGsContainerNode* space = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, space);

  // The two lines are checked out into model space, where they are edited.
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  ASSERT_EQ(eOk, checkOutInto(db->getModelSpaceId(), {first, second}, ltId, *refused));
  EXPECT_EQ(ltId, manager->currentLongTransactionFor(db.get()));
  EXPECT_TRUE(c.model->isLongTransactionActive());
  EXPECT_TRUE(space->hasFlags(OdGsNode::kLongTransactionBlock));
  const OdDbObjectId firstClone = ltCloneOf(ltId, first), secondClone = ltCloneOf(ltId, second);
  ASSERT_FALSE(firstClone.isNull());
  ASSERT_FALSE(secondClone.isNull());
  EXPECT_EQ(2 * views, c.update()) << "the clones alone: the new long transaction drops nothing";
  EXPECT_EQ(0u, c.update());

  // The second clone leaves the work set: the first carries the mark, the second not.
  {
    OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject(OdDbObject::kForWrite).get());
    ASSERT_EQ(eOk, lt->removeWorkSetEntry(secondClone));
  }
  ASSERT_NE(nullptr, c.model->nodeOf(firstClone.stub()));
  ASSERT_NE(nullptr, c.model->nodeOf(secondClone.stub()));
  EXPECT_TRUE(c.model->nodeOf(firstClone.stub())->hasFlags(OdGsNode::kInWorkSet));
  EXPECT_FALSE(c.model->nodeOf(secondClone.stub())->hasFlags(OdGsNode::kInWorkSet));
  EXPECT_FALSE(c.model->nodeOf(first.stub())->hasFlags(OdGsNode::kInWorkSet)) << "the originals are not edited";
  EXPECT_EQ(0u, c.update()) << "the marks alone draw nothing anew";

  // The first clone is edited, then checked in: the first line takes its state under its own id.
  OdDbLine::castFrom(firstClone.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(10, 7, 0));
  EXPECT_EQ(views, c.update());
  const size_t beforeCheckIn = c.device->m_terminal.points.size();
  ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
  EXPECT_TRUE(manager->currentLongTransactionFor(db.get()).isNull());
  EXPECT_TRUE(ltId.isErased());
  EXPECT_EQ(OdGePoint3d(10, 7, 0), OdDbLine::castFrom(first.openObject().get())->endPoint());
  EXPECT_TRUE(firstClone.isErased());
  EXPECT_FALSE(secondClone.isErased()) << "a clone taken out of the work set stays";
  EXPECT_FALSE(c.model->isLongTransactionActive());
  EXPECT_FALSE(space->hasFlags(OdGsNode::kLongTransactionBlock));
  EXPECT_EQ(nullptr, c.model->nodeOf(firstClone.stub())) << "the erased clone's node went";
  ASSERT_NE(nullptr, c.model->nodeOf(secondClone.stub()));
  EXPECT_FALSE(c.model->nodeOf(secondClone.stub())->hasFlags(OdGsNode::kInWorkSet));

  // The first line is drawn again with its edited state; the device gets what a device
  // without the cache gets.
  EXPECT_EQ(views, c.update());
  EXPECT_EQ(beforeCheckIn - 2 * views, c.device->m_terminal.points.size()) << "one line less: the clone";
  LtDrawing plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(plain.setUp(db.get(), &context));
  plain.update();
  EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points);
  EXPECT_EQ(0u, c.update());
}

// A line of a block shown by two references is checked out into model space, edited and checked
// in: the references are drawn again with the edit, as a device without the cache draws them.
TEST(GraphicsCacheLongTransaction, ABlocksReferencesShowTheEditCheckedIn)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
  part->setName(OD_T("PART"));
  const OdDbObjectId partId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(part.get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(2, 0, 0));
  const OdDbObjectId lineId = part->appendEntity(line.get());
  line.release();
  part.release();
  for (int i = 0; i < 2; ++i) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(partId);
    reference->setPosition(OdGePoint3d(0, 3.0 * i, 0));
    OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(reference.get());
  }
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  LtDrawing c;
  ASSERT_TRUE(c.setUp(db.get(), &context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  EXPECT_EQ(2 * views, c.update());

  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  ASSERT_EQ(eOk, checkOutInto(db->getModelSpaceId(), {lineId}, ltId, *refused));
  const OdDbObjectId clone = ltCloneOf(ltId, lineId);
  ASSERT_FALSE(clone.isNull());
  EXPECT_EQ(views, c.update()) << "the clone alone";
  OdDbLine::castFrom(clone.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(2, 1, 0));
  EXPECT_EQ(views, c.update());
  ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
  EXPECT_EQ(2 * views, c.update()) << "the two references";
  LtDrawing plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(plain.setUp(db.get(), &context));
  plain.update();
  EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points);
  EXPECT_EQ(2 * views * 2, c.device->m_terminal.points.size()) << "the edited line in each reference";
  EXPECT_EQ(0u, c.update());
}
