// The draw order of a block comes along when its entities are copied: by the whole-drawing
// wblock, the wblock of a block or of chosen entities and the block forms of insert, and for the inserted drawing's
// other blocks in every form; the transform form of insert leaves the receiving space's order
// as it is.
#include <gtest/gtest.h>

#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/clone/CloneTestDrawing.h"

namespace
{
class CopyDrawOrderTest : public CloneEventTest
{
protected:
  // Lines starting at x = 1, 2, 3 in the source's model space, the third drawn first.
  void SetUp() override
  {
    CloneEventTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    drawThirdFirst(src->getModelSpaceId());
    ASSERT_EQ((std::vector<int>{3, 1, 2}), drawnX(src->getModelSpaceId()));
  }
  void drawThirdFirst(const OdDbObjectId& blockId)
  {
    OdArray<OdDbObjectId> lines;
    for (int i = 1; i <= 3; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i, 0, 0));
      lines.append(cloneTestBlock(blockId, OdDbObject::kForWrite)->appendEntity(line.get()));
    }
    OdArray<OdDbObjectId> third;
    third.append(lines[2]);
    cloneTestBlock(blockId, OdDbObject::kForWrite)->getSortentsTable(true)->moveToBottom(third);
  }
  // A block of the source drawn as its model space is ("PLAN" unless named otherwise).
  OdDbObjectId plan(const OdString& name = OD_T("PLAN"))
  {
    const OdDbObjectId id = cloneTestAddBlock(src.get(), name);
    drawThirdFirst(id);
    return id;
  }
  static OdDbObjectId copyOf(OdDbIdMapping& map, const OdDbObjectId& key)
  {
    OdDbIdMapEntry entry(key, OdDbObjectId());
    return map.lookup(entry) ? entry.value() : OdDbObjectId();
  }
  // The start x of the block's lines in draw order (entity order without a table).
  std::vector<int> drawnX(const OdDbObjectId& blockId)
  {
    OdArray<OdDbObjectId> order;
    OdDbBlockTableRecordPtr block = cloneTestBlock(blockId, OdDbObject::kForWrite);
    OdDbSortentsTablePtr table = block->getSortentsTable(false);
    if (table.isNull()) {
      for (const OdDbObjectId& id : cloneTestEntities(blockId)) order.append(id);
    } else {
      table->getFullDrawOrder(order);
    }
    std::vector<int> xs;
    for (const OdDbObjectId& id : order) xs.push_back(int(odDbOpenAs<OdDbLine>(id, OdDbObject::kForRead)->startPoint().x));
    return xs;
  }
};

TEST_F(CopyDrawOrderTest, WblockOfTheWholeDrawingKeepsTheDrawOrder)
{
  OdDbDatabasePtr copy = src->wblock();
  EXPECT_EQ((std::vector<int>{3, 1, 2}), drawnX(copy->getModelSpaceId()));
}

TEST_F(CopyDrawOrderTest, InsertAsABlockKeepsTheDrawOrder)
{
  OdDbObjectId blockId;
  dst->insert(blockId, OD_T("PLAN"), src.get(), true);
  ASSERT_FALSE(blockId.isNull());
  EXPECT_EQ((std::vector<int>{3, 1, 2}), drawnX(blockId));
}

TEST_F(CopyDrawOrderTest, InsertIntoTheCurrentSpaceLeavesItsOrder)
{
  dst->insert(OdGeMatrix3d::kIdentity, src.get(), true);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), drawnX(dst->getModelSpaceId()));
}

// The wblock of a block makes the block the new drawing's model space, drawn in its order.
TEST_F(CopyDrawOrderTest, WblockOfABlockDrawsTheNewModelSpaceInTheBlocksOrder)
{
  OdDbDatabasePtr copy = src->wblock(plan());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ((std::vector<int>{3, 1, 2}), drawnX(copy->getModelSpaceId()));
}

// Chosen entities written to a new drawing keep the order they had among themselves, from
// the model space and from another block alike.
TEST_F(CopyDrawOrderTest, WblockOfChosenEntitiesKeepsTheirOrder)
{
  const OdDbObjectId block = plan();
  for (const OdDbObjectId& owner : {src->getModelSpaceId(), block}) {
    OdDbObjectIdArray chosen;
    for (const OdDbObjectId& id : cloneTestEntities(owner)) chosen.append(id);
    OdDbDatabasePtr copy = src->wblock(chosen, OdGePoint3d::kOrigin);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ((std::vector<int>{3, 1, 2}), drawnX(copy->getModelSpaceId()));
  }
}

// The other blocks of an inserted drawing come along with their order, in both insert forms.
TEST_F(CopyDrawOrderTest, TheInsertedDrawingsOtherBlocksKeepTheirOrder)
{
  plan();
  const struct
  {
    const char* name;
    bool asBlock;
  } kCases[] = {{"as a block", true}, {"into the current space", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr target = OdDbDatabase::createObject();
    odDbCreateDefaultContents(target.get(), 0);
    OdDbObjectId blockId;
    if (c.asBlock) target->insert(blockId, OD_T("SITE"), src.get(), true);
    else target->insert(OdGeMatrix3d::kIdentity, src.get(), true);
    const OdDbObjectId copy = cloneTestBlockNamed(target.get(), OD_T("PLAN"));
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ((std::vector<int>{3, 1, 2}), drawnX(copy));
  }
}

// A block copied into another drawing with its entities, by a chain of two copy calls (the
// block deferred, then its entities into the block's copy), draws its copies in its order.
TEST_F(CopyDrawOrderTest, ABlockCopiedWithItsEntitiesKeepsItsDrawOrder)
{
  OdDbObjectIdArray block;
  block.append(plan());
  OdDbObjectIdArray lines;
  for (const OdDbObjectId& id : cloneTestEntities(block[0])) lines.append(id);
  OdStaticRxObject<OdDbIdMappingImpl> map;
  src->wblockCloneObjects(block, dst->getBlockTableId(), map, 1, true);
  const OdDbObjectId copy = copyOf(map, block[0]);
  ASSERT_FALSE(copy.isNull());
  src->wblockCloneObjects(lines, copy, map, 1, false);
  ASSERT_EQ(copy, cloneTestBlockNamed(dst.get(), OD_T("PLAN")));
  EXPECT_EQ(3u, cloneTestEntities(copy).size());
  EXPECT_EQ((std::vector<int>{3, 1, 2}), drawnX(copy));
}
}  // namespace
