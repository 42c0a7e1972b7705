// The draw order of a block, kept by its sort-entities table, comes back from DWG and DXF
// files of every release that holds the table, and ezdxf reads the table's DXF.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbSortentsTable.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
OdDbBlockTableRecordPtr modelOf(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(mode).get());
}

// The handles of model space's live entities in draw order.
std::vector<OdUInt64> drawOrder(OdDbDatabase* db)
{
  std::vector<OdUInt64> handles;
  for (OdDbObjectIteratorPtr it = modelOf(db)->createEntityIterator(true, true, true); !it->done(); it->step())
    handles.push_back(OdUInt64(it->objectId().getHandle()));
  return handles;
}
}  // namespace

TEST_F(DxfWriterTest, DrawOrderComesBackFromDwgAndDxfFiles)
{
  const struct
  {
    const char* name;
    int type;
    OdInt32 release;
  } kTargets[] = {{"R14 DWG", kDbSaveDwg, 21},   {"R2000 DWG", kDbSaveDwg, 23},       {"2004 DWG", kDbSaveDwg, 25},
                  {"2007 DWG", kDbSaveDwg, 27},  {"2010 DWG", kDbSaveDwg, 29},        {"R14 DXF", kDbSaveDxf, 21},
                  {"R2000 DXF", kDbSaveDxf, 23}, {"2010 DXF", kDbSaveDxf, 29},        {"2010 binary DXF", kDbSaveBinaryDxf, 29}};
  std::vector<std::pair<std::string, std::string>> dxfFiles;
  for (const auto& target : kTargets) {
    SCOPED_TRACE(target.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    std::vector<OdDbObjectId> lines;
    for (int i = 0; i < 4; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
      lines.push_back(modelOf(db, OdDbObject::kForWrite)->appendEntity(line.get()));
    }
    const std::vector<OdUInt64> handleOrder = drawOrder(db);
    {
      OdDbSortentsTablePtr table = modelOf(db, OdDbObject::kForWrite)->getSortentsTable(true);
      ASSERT_FALSE(table.isNull());
      OdArray<OdDbObjectId> last;
      last.append(lines[3]);
      table->moveToBottom(last);
      table->swapOrder(lines[0], lines[1]);
    }
    const std::vector<OdUInt64> expected = drawOrder(db);
    ASSERT_EQ((std::vector<OdUInt64>{handleOrder[3], handleOrder[1], handleOrder[0], handleOrder[2]}), expected);
    std::string saved;
    ASSERT_NO_THROW(saved = dbSaveBytes(db, target.type, target.release));
    EXPECT_EQ(expected, drawOrder(db));
    std::unique_ptr<RealDb> back = dbReadBytes(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(expected, drawOrder(back->db()));
    // The table read back is the block's, and saving the read drawing keeps the order.
    OdDbSortentsTablePtr read = modelOf(back->db(), OdDbObject::kForWrite)->getSortentsTable(false);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(back->db()->getModelSpaceId(), read->blockId());
    read.release();
    std::unique_ptr<RealDb> again = dbReadBytes(dbSaveBytes(back->db(), target.type, target.release));
    ASSERT_TRUE(again);
    EXPECT_EQ(expected, drawOrder(again->db()));
    if (target.type != kDbSaveDwg) dxfFiles.push_back({std::string("draworder_") + std::to_string(dxfFiles.size()), saved});
  }
  if (!ezdxfAvailable()) GTEST_SKIP() << "python3 with ezdxf is not installed";
  for (const auto& file : dxfFiles) {
    SCOPED_TRACE(file.first);
    const EzdxfReport report = ezdxfRead(file.second, file.first);
    ASSERT_TRUE(report.ran) << report.text;
    EXPECT_EQ(0, report.errors) << report.text;
    EXPECT_EQ(4, report.counts.count("MODEL LINE") ? report.counts.at("MODEL LINE") : 0) << report.text;
  }
}
