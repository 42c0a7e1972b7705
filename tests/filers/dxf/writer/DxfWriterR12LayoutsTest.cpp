// R12 holds one paper space: a drawing with more layouts goes to R12 DXF with its model space,
// its current paper space and its ordinary blocks; the blocks of the other layouts are left
// out of the save with a host warning for each (written, they are paper spaces that no layout
// names, which an independent reader takes away with their viewports), and the drawing has
// them back after the save; an empty one is named as a block left out. Read back from an R12
// DWG, which keeps those blocks without their layouts, the block is named as what it is.
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
std::string dxfNarrow(const OdString& text) { return OdAnsiString(text, 0).c_str(); }

int entityCount(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  int n = 0;
  if (!block.isNull())
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ++n;
  return n;
}

// The names of the BLOCK records of the file's BLOCKS section, in file order.
std::vector<std::string> blockNames(const std::string& saved)
{
  std::vector<std::string> names;
  const std::vector<DxfGroup> blocks = dxfSection(dxfGroupsOfFile(saved), "BLOCKS");
  for (size_t i = 0; i + 1 < blocks.size(); ++i)
    if (blocks[i].code == 0 && blocks[i].value == "BLOCK")
      for (size_t j = i + 1; j < blocks.size() && blocks[j].code != 0; ++j)
        if (blocks[j].code == 2) names.push_back(blocks[j].value);
  return names;
}
}  // namespace

TEST_F(DxfWriterTest, R12HoldsTheCurrentPaperSpaceAndLeavesTheOtherLayoutsOutWithAWarning)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  dxfSampleDrawing(db);
  // The new drawing's second layout gets a line of its own.
  OdDbLayoutPtr layout = OdDbLayout::castFrom(db->findLayoutNamed(OD_T("Layout2")).openObject().get());
  ASSERT_FALSE(layout.isNull());
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  layout.release();
  OdString blockName;
  ASSERT_NE(db->getPaperSpaceId(), blockId);
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(block.isNull());
    blockName = block->getName();
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(4, 4, 0));
    block->appendEntity(line.get());
  }
  ASSERT_EQ(1, entityCount(blockId));
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    rdb.warnings.clear();
    const std::string saved = dxfSave(db, kDbRelease12, binary);
    EXPECT_EQ((std::vector<std::string>{"$MODEL_SPACE", "$PAPER_SPACE", "PART"}), blockNames(saved));
    const std::string head = "R12 holds one paper space: layout Layout2 (block *PAPER_SPACE";
    const std::string tail = ") left out with its 1 entities";
    int warned = 0;
    for (const std::string& text : rdb.warnings)
      if (text.compare(0, head.size(), head) == 0 && text.size() > head.size() + tail.size() &&
          text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        ++warned;
    EXPECT_EQ(1, warned) << ::testing::PrintToString(rdb.warnings);
    // The save took back what it did for R12: the layout's block is whole again.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(dxfNarrow(blockName), dxfNarrow(block->getName()));
    EXPECT_EQ(1, entityCount(blockId));
  }
  // A later release keeps the layout with its block.
  const std::vector<std::string> r2000 = blockNames(dxfSave(db, kDbRelease2000, false));
  EXPECT_EQ(4u, r2000.size()) << ::testing::PrintToString(r2000);

  // An R12 DWG keeps the other layout's block but not its layout: read back and saved as R12
  // DXF, the block is named as a layout block read without its layout.
  {
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(db, kDbSaveDwg, kDbRelease12));
    ASSERT_TRUE(back);
    back->warnings.clear();
    dxfSave(back->db(), kDbRelease12, false);
    EXPECT_EQ((std::vector<std::string>{"R12 holds one paper space: layout block *PAPER_SPACE0 (read without its "
                                        "layout) left out with its 1 entities"}),
              back->warnings);
  }

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written is not read by ezdxf";
  const EzdxfReport report = ezdxfRead(dxfSave(db, kDbRelease12, false), "layouts-r12");
  ASSERT_TRUE(report.ran) << report.text;
  EXPECT_EQ(0, report.errors) << report.text;
  EXPECT_EQ(0, report.fixes) << report.text;
  EXPECT_EQ(1, report.counts.count("PAPER LINE") ? report.counts.at("PAPER LINE") : 0) << report.text;
}

// An empty further layout leaves its block too, and the log names the block as left out (the
// line that makes the run's result say a loss).
TEST_F(DxfWriterTest, R12NamesTheEmptyBlockOfAFurtherLayoutAsLeftOut)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  dxfSampleDrawing(db);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(db->findLayoutNamed(OD_T("Layout2")).openObject().get());
  ASSERT_FALSE(layout.isNull());
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  layout.release();
  ASSERT_EQ(0, entityCount(blockId));
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    rdb.warnings.clear();
    const std::string saved = dxfSave(db, kDbRelease12, binary);
    EXPECT_EQ((std::vector<std::string>{"$MODEL_SPACE", "$PAPER_SPACE", "PART"}), blockNames(saved));
    const std::string head = "1 BLOCK record(s) left out: R12 holds one paper space, the empty block *PAPER_SPACE";
    const std::string tail = " of a further layout is not written";
    int warned = 0;
    for (const std::string& text : rdb.warnings)
      if (text.compare(0, head.size(), head) == 0 && text.size() > head.size() + tail.size() &&
          text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        ++warned;
    EXPECT_EQ(1, warned) << ::testing::PrintToString(rdb.warnings);
  }
}
