// The draw order of a block, kept by its sort-entities table, comes back from DWG and DXF
// files of every release that holds the table, and ezdxf reads the table's DXF.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/objects/OdDbSortentsTableImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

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
// The handles of a block's live entities, in draw order or in appended order.
std::vector<OdUInt64> walkOf(const OdDbBlockTableRecord* block, bool sorted)
{
  std::vector<OdUInt64> handles;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true, sorted); !it->done(); it->step())
    handles.push_back(OdUInt64(it->objectId().getHandle()));
  return handles;
}

struct OrderedBlock
{
  std::vector<OdUInt64> order;            // draw order
  std::map<OdUInt64, OdUInt64> pairs;     // entity handle -> sort handle
};

// The blocks of the drawing that have a sort-entities table, by their handles.
std::map<OdUInt64, OrderedBlock> orderedBlocks(OdDbDatabase* db)
{
  std::map<OdUInt64, OrderedBlock> blocks;
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord(OdDbObject::kForWrite).get());
    if (block.isNull() || block->isFromExternalReference()) continue;
    OdDbSortentsTablePtr sortents = block->getSortentsTable(false);
    if (sortents.isNull()) continue;
    OrderedBlock& ordered = blocks[OdUInt64(block->objectId().getHandle())];
    for (const auto& pair : implOf(sortents.get())->m_sortMap) ordered.pairs[OdUInt64(pair.first.getHandle())] = pair.second;
    sortents.release();
    ordered.order = walkOf(block.get(), true);
  }
  return blocks;
}

// The pairs of each SORTENTSTABLE of a DXF file by the handle of its block (330).
std::map<OdUInt64, std::map<OdUInt64, OdUInt64>> filePairs(const std::vector<DxfGroup>& groups)
{
  std::map<OdUInt64, std::map<OdUInt64, OdUInt64>> tables;
  const auto hex = [](const std::string& text) { return OdUInt64(std::stoull(text, nullptr, 16)); };
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != "SORTENTSTABLE") continue;
    bool own = false;
    OdUInt64 block = 0, entity = 0;
    std::map<OdUInt64, OdUInt64> pairs;
    for (size_t k = i + 1; k < groups.size() && groups[k].code != 0; ++k) {
      const DxfGroup& g = groups[k];
      if (g.code == 100 && g.value == "AcDbSortentsTable") own = true;
      if (!own) continue;
      if (g.code == 330) block = hex(g.value);
      if (g.code == 331) entity = hex(g.value);
      if (g.code == 5) pairs[entity] = hex(g.value);
    }
    tables[block] = pairs;
  }
  return tables;
}
}  // namespace

// The sample drawings' sort-entities tables are read as such: each block walks every live
// entity once in draw order, a DXF file's pairs are the table's, and the order comes back
// from a 2010 save of the drawing's own format.
class DxfSampleDrawOrder : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DxfSampleDrawOrder, KeptThroughASave)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string relative = GetParam();
  const bool dxf = relative.compare(0, 4, "dxf/") == 0;
  const std::string input = dxfFileBytes(mc_data_path(relative));
  if (dxf && input.find("SORTENTSTABLE") == std::string::npos) return;
  // The pairs of a text file as written (the binary group reader gives no handles of its own).
  const bool text = dxf && relative.compare(0, 10, "dxf/ascii/") == 0;
  const std::map<OdUInt64, std::map<OdUInt64, OdUInt64>> inFile =
      text ? filePairs(dxfGroupsOfText(input)) : std::map<OdUInt64, std::map<OdUInt64, OdUInt64>>();
  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(input, &code);
  MC_REQUIRE_LOADED(relative, drawing != nullptr, "code " + std::to_string(code));
  const std::map<OdUInt64, OrderedBlock> before = orderedBlocks(drawing->db());
  // A sample of each kind holds sort-entities tables.
  if (relative == "dwg/r2000/TS1.dwg" || relative == "dxf/ascii/r2000/TS1.dxf") {
    EXPECT_FALSE(before.empty());
  }
  if (before.empty()) return;
  for (const auto& block : before) {
    SCOPED_TRACE(block.first);
    OdDbBlockTableRecordPtr record =
        OdDbBlockTableRecord::castFrom(drawing->stubOf(block.first, false).openObject().get());
    ASSERT_FALSE(record.isNull());
    std::vector<OdUInt64> drawn = block.second.order, appended = walkOf(record.get(), false);
    std::sort(drawn.begin(), drawn.end());
    std::sort(appended.begin(), appended.end());
    EXPECT_EQ(appended, drawn);
    if (text) {
      ASSERT_TRUE(inFile.count(block.first));
      EXPECT_EQ(inFile.at(block.first), block.second.pairs);
    }
  }
  std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(drawing->db(), dxf ? kDbSaveDxf : kDbSaveDwg, 29));
  ASSERT_TRUE(back);
  const std::map<OdUInt64, OrderedBlock> after = orderedBlocks(back->db());
  ASSERT_EQ(before.size(), after.size());
  for (const auto& block : before) {
    SCOPED_TRACE(block.first);
    ASSERT_TRUE(after.count(block.first));
    EXPECT_EQ(block.second.order, after.at(block.first).order);
  }
}

// The sample drawings' sort-entities tables are read as such: each block walks every live
// entity once in draw order, a DXF file's pairs are the table's, and the order comes back
// from a 2010 save of the drawing's own format.
INSTANTIATE_TEST_SUITE_P(Samples, DxfSampleDrawOrder,
                         ::testing::ValuesIn(mc_sample_params({"dxf/ascii", "dxf/binary", "dwg"}, {".dxf", ".dwg"})),
                         McSampleName());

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
  if (!mc_ezdxf_available()) GTEST_SKIP() << "python3 with ezdxf is not installed";
  for (const auto& file : dxfFiles) {
    SCOPED_TRACE(file.first);
    const EzdxfReport report = ezdxfRead(file.second, file.first);
    ASSERT_TRUE(report.ran) << report.text;
    EXPECT_EQ(0, report.errors) << report.text;
    EXPECT_EQ(4, report.counts.count("MODEL LINE") ? report.counts.at("MODEL LINE") : 0) << report.text;
  }
}
