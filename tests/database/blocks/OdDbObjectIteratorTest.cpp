// The entity walk of a block under its usual names: an empty block, walks from either end,
// erased entities skipped or kept, seeking by id and by object, a clone that walks on its own,
// and a sample drawing's model space walked both ways.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace
{
class ObjectIteratorTest : public NewDrawingTest
{
protected:
  OdDbObjectId newBlock(const OdString& name = OD_T("WALK"))
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return OdDbSymbolTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get())
        ->add(block.get());
  }
  // A block of the given number of lines; their ids in appended order.
  std::vector<OdDbObjectId> lines(const OdDbObjectId& block, int count)
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < count; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
      ids.push_back(record->appendEntity(line.get()));
    }
    return ids;
  }
  OdDbObjectIteratorPtr walk(const OdDbObjectId& block, bool fromFirst = true, bool skipErased = true)
  {
    return OdDbBlockTableRecord::castFrom(block.openObject().get())->newIterator(fromFirst, skipErased);
  }
  static void erase(const OdDbObjectId& id) { id.openObject(OdDbObject::kForWrite)->erase(); }
};

TEST_F(ObjectIteratorTest, AnEmptyBlockGivesADoneWalk)
{
  const OdDbObjectId block = newBlock();
  OdDbObjectIteratorPtr it = walk(block);
  EXPECT_TRUE(it->isDone());
  EXPECT_TRUE(it->currentId().isNull());
  EXPECT_TRUE(it->openCurrentEntity().isNull());
  it->moveNext();
  EXPECT_TRUE(it->isDone());
  const OdDbObjectId elsewhere = lines(database->getModelSpaceId(), 1).front();
  EXPECT_FALSE(it->seekId(elsewhere));
  EXPECT_FALSE(it->seekObject(elsewhere.openObject().get()));
}

TEST_F(ObjectIteratorTest, WalksBackwardFromTheLastAndStopsBeforeTheFirst)
{
  const OdDbObjectId block = newBlock();
  const std::vector<OdDbObjectId> ids = lines(block, 3);
  OdDbObjectIteratorPtr it = walk(block, false);
  ASSERT_FALSE(it->isDone());
  EXPECT_EQ(ids[2], it->currentId());
  it->moveNext(false);
  EXPECT_EQ(ids[1], it->currentId());
  it->moveNext(false);
  EXPECT_EQ(ids[0], it->currentId());
  it->moveNext(false);
  EXPECT_TRUE(it->isDone());
  it->moveNext(false);
  EXPECT_TRUE(it->isDone());
  EXPECT_TRUE(it->currentId().isNull());
  EXPECT_TRUE(it->openCurrentEntity().isNull());
}

TEST_F(ObjectIteratorTest, ErasedEntitiesAreSkippedOnlyWhenAsked)
{
  const OdDbObjectId block = newBlock();
  const std::vector<OdDbObjectId> ids = lines(block, 4);
  erase(ids[0]);
  erase(ids[1]);
  erase(ids[2]);
  OdDbObjectIteratorPtr it = walk(block);
  EXPECT_EQ(ids[3], it->currentId());

  it->moveToStart(true, false);
  EXPECT_EQ(ids[0], it->currentId());
  EXPECT_TRUE(it->openCurrentEntity(OdDbObject::kForRead, false).isNull());
  it->moveNext(true, false);
  EXPECT_EQ(ids[1], it->currentId());
  it->moveNext(true, true);
  EXPECT_EQ(ids[3], it->currentId());

  // Seeking does not skip: an erased entity is found where it stands.
  EXPECT_TRUE(it->seekId(ids[1]));
  EXPECT_FALSE(it->isDone());
  EXPECT_EQ(ids[1], it->currentId());
  // Skipping backward from the last lands on it as well, and nothing is before the erased ones.
  it->moveToStart(false, true);
  EXPECT_EQ(ids[3], it->currentId());
  it->moveNext(false, true);
  EXPECT_TRUE(it->isDone());
}

// A walk started without skipping keeps to that in the steps that do not say otherwise: it
// visits the erased entities both ways, and so does its clone and the walk after a seek; a
// step that asks to skip still skips, and a start that skips makes the steps skip again.
TEST_F(ObjectIteratorTest, AWalkStartedWithoutSkippingStepsOntoErasedEntities)
{
  const OdDbObjectId block = newBlock();
  const std::vector<OdDbObjectId> ids = lines(block, 4);
  erase(ids[1]);
  erase(ids[2]);
  std::vector<OdDbObjectId> visited;
  for (OdDbObjectIteratorPtr it = walk(block, true, false); !it->done(); it->step()) visited.push_back(it->objectId());
  EXPECT_EQ(ids, visited);
  visited.clear();
  for (OdDbObjectIteratorPtr it = walk(block, false, false); !it->done(); it->moveNext(false))
    visited.insert(visited.begin(), it->objectId());
  EXPECT_EQ(ids, visited);

  OdDbObjectIteratorPtr it = walk(block, true, false);
  it->step();
  EXPECT_EQ(ids[1], it->objectId());
  OdDbObjectIteratorPtr copy = OdDbObjectIterator::castFrom(it->clone().get());
  copy->step();
  EXPECT_EQ(ids[2], copy->objectId());
  EXPECT_TRUE(it->seekId(ids[0]));
  it->step();
  EXPECT_EQ(ids[1], it->objectId());
  it->step(true, true);
  EXPECT_EQ(ids[3], it->objectId());
  it->start(true, true);
  it->step();
  EXPECT_EQ(ids[3], it->objectId());
}

TEST_F(ObjectIteratorTest, SeekingAnObjectWantsItOpenForRead)
{
  const OdDbObjectId block = newBlock();
  const std::vector<OdDbObjectId> ids = lines(block, 3);
  OdDbObjectIteratorPtr it = walk(block);
  EXPECT_TRUE(it->seekObject(ids[2].openObject().get()));
  EXPECT_EQ(ids[2], it->currentId());
  EXPECT_EQ(eNotOpenedForRead, codeOf([&] { it->seekObject(nullptr); }));
  EXPECT_EQ(ids[2], it->currentId());
  // An id the block does not hold ends the walk.
  const OdDbObjectId elsewhere = lines(database->getModelSpaceId(), 1).front();
  EXPECT_FALSE(it->seekId(elsewhere));
  EXPECT_TRUE(it->isDone());
  EXPECT_TRUE(it->seekId(ids[0]));
  EXPECT_FALSE(it->seekId(OdDbObjectId()));
  EXPECT_TRUE(it->isDone());
}

TEST_F(ObjectIteratorTest, ACloneWalksOnFromTheSamePlace)
{
  const OdDbObjectId block = newBlock();
  const std::vector<OdDbObjectId> ids = lines(block, 3);
  OdDbObjectIteratorPtr it = walk(block);
  it->moveNext();
  OdDbObjectIteratorPtr copy = OdDbObjectIterator::castFrom(it->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(ids[1], copy->currentId());
  it->moveNext();
  it->moveNext();
  EXPECT_TRUE(it->isDone());
  EXPECT_EQ(ids[1], copy->currentId());
  copy->moveNext();
  EXPECT_EQ(ids[2], copy->currentId());
}

// A block's walk goes over the block's own list, not a copy of its ids: it is registered with
// the list (to be handed a copy only when the list changes) and walks every entity.
TEST_F(ObjectIteratorTest, AWalkOfALongBlockGoesOverTheBlocksOwnList)
{
  const OdDbObjectId block = newBlock();
  const std::vector<OdDbObjectId> ids = lines(block, 40);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(block.openObject().get());
  const OdLinkedArray<OdDbObjectId>* list = static_cast<OdDbBlockTableRecordImpl*>(odDbRecordImpl(record.get()));
  OdDbObjectIteratorPtr it = record->createEntityIterator();
  const std::vector<OdLinkedArrayWalkBase*> walks = odLinkedArrayTakeWalks(list);
  for (OdLinkedArrayWalkBase* w : walks) odLinkedArrayAddWalk(list, w);
  ASSERT_EQ(1u, walks.size());
  EXPECT_EQ(dynamic_cast<OdLinkedArrayWalkBase*>(it.get()), walks[0]);
  std::vector<OdDbObjectId> walked;
  for (; !it->done(); it->step()) walked.push_back(it->objectId());
  EXPECT_EQ(ids, walked);
}

// A walk sees the block as it was when it started, whatever changes meanwhile: a line
// appended halfway is not walked (by the walk or a clone made before), a line erased ahead is
// skipped; the same for a block of one page (walked over a copy) and of several pages (walked
// over its own list until the list changes), forward and backward.
TEST_F(ObjectIteratorTest, AWalkSeesTheBlockAsItWasWhenItStarted)
{
  const struct
  {
    int count;
    bool forward;
    bool append;
  } cases[] = {{5, true, true}, {40, true, true}, {40, false, true}, {40, true, false}, {40, false, false}};
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.forward ? " forward" : " backward") + (c.append ? " append" : " erase"));
    OdString name;
    name.format(OD_T("WALK%d"), ++made);
    const OdDbObjectId block = newBlock(name);
    std::vector<OdDbObjectId> ids = lines(block, c.count);
    if (!c.forward) std::reverse(ids.begin(), ids.end());
    OdDbObjectIteratorPtr it = walk(block, c.forward);
    OdDbObjectIteratorPtr copy;
    std::vector<OdDbObjectId> walked, copyWalked;
    OdDbObjectId erased;
    for (int i = 0; !it->isDone(); ++i, it->moveNext(c.forward)) {
      walked.push_back(it->currentId());
      if (i != c.count / 2) continue;
      copy = OdDbObjectIterator::castFrom(it->clone().get());
      if (c.append) {
        lines(block, 1);
      } else {
        erased = ids[i + 2];
        erase(erased);
      }
    }
    for (copy->moveNext(c.forward); !copy->isDone(); copy->moveNext(c.forward)) copyWalked.push_back(copy->currentId());
    std::vector<OdDbObjectId> expected = ids;
    if (!erased.isNull()) expected.erase(std::find(expected.begin(), expected.end(), erased));
    EXPECT_EQ(expected, walked);
    EXPECT_EQ(std::vector<OdDbObjectId>(expected.begin() + c.count / 2 + 1, expected.end()), copyWalked);
    // A walk that starts after the change sees it.
    size_t now = 0;
    for (OdDbObjectIteratorPtr after = walk(block); !after->isDone(); after->moveNext()) ++now;
    EXPECT_EQ(size_t(c.count) + (c.append ? 1 : 0) - (c.append ? 0 : 1), now);
  }
}

class ObjectIteratorRealFile : public DxfLoadTest
{
};

TEST_F(ObjectIteratorRealFile, ModelSpaceOfASampleWalksTheSameBothWays)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dxf/ascii/r2000/entities-2d.dxf");
  const std::string bytes = dxfFileBytes(path);
  if (bytes.empty()) GTEST_SKIP() << "sample missing: " << path;
  ASSERT_EQ(0, load(bytes));
  OdDbDatabase* db = drawing->db();
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(model.isNull());
  std::vector<OdDbObjectId> forward, backward;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->isDone(); it->moveNext()) {
    forward.push_back(it->currentId());
    EXPECT_FALSE(it->openCurrentEntity().isNull());
  }
  for (OdDbObjectIteratorPtr it = model->newIterator(false); !it->isDone(); it->moveNext(false))
    backward.insert(backward.begin(), it->currentId());
  EXPECT_FALSE(forward.empty());
  EXPECT_EQ(forward, backward);
  // Every entity is found again by its id.
  OdDbObjectIteratorPtr it = model->newIterator();
  for (const OdDbObjectId& id : forward) {
    EXPECT_TRUE(it->seekId(id));
    EXPECT_EQ(id, it->currentId());
  }
  // An entity of the file erased (kept for undo): skipped by the walk, opened only when
  // erased ones are asked for.
  ASSERT_GE(forward.size(), 2u);
  drawing->enableUndo();
  forward[0].openObject(OdDbObject::kForWrite)->erase();
  OdDbObjectIteratorPtr skipping = model->newIterator();
  EXPECT_EQ(forward[1], skipping->currentId());
  OdDbObjectIteratorPtr keeping = model->newIterator(true, false);
  EXPECT_EQ(forward[0], keeping->currentId());
  EXPECT_TRUE(keeping->openCurrentEntity(OdDbObject::kForRead, false).isNull());
  OdDbEntityPtr erased = keeping->openCurrentEntity(OdDbObject::kForRead, true);
  ASSERT_FALSE(erased.isNull());
  EXPECT_TRUE(erased->isErased());
}
}  // namespace
