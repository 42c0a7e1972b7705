// The draw order of a block comes along when its entities are copied: by the whole-drawing
// wblock and by the block forms of insert; the transform form of insert leaves the receiving
// space's order as it is.
#include <gtest/gtest.h>

#include <vector>

#include "database/objects/OdDbSortentsTable.h"
#include "geometry/OdGeMatrix3d.h"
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
    OdArray<OdDbObjectId> lines;
    for (int i = 1; i <= 3; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i, 0, 0));
      lines.append(cloneTestBlock(src->getModelSpaceId(), OdDbObject::kForWrite)->appendEntity(line.get()));
    }
    OdArray<OdDbObjectId> third;
    third.append(lines[2]);
    cloneTestBlock(src->getModelSpaceId(), OdDbObject::kForWrite)->getSortentsTable(true)->moveToBottom(third);
    ASSERT_EQ((std::vector<int>{3, 1, 2}), drawnX(src->getModelSpaceId()));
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
}  // namespace
