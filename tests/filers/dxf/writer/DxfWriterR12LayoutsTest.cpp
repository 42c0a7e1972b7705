// R12 holds one paper space: a drawing with more layouts goes to R12 DXF with its model space,
// its current paper space and its ordinary blocks, and the blocks of the other layouts are
// left out with a host warning that counts them (written, they are paper spaces that no
// layout names, which an independent reader takes away with their viewports).
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

TEST_F(DxfWriterTest, R12HoldsTheCurrentPaperSpaceAndLeavesTheOtherLayoutsOutWithAWarning)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  dxfSampleDrawing(db);
  // The new drawing's second layout gets a line of its own.
  OdDbLayoutPtr layout = OdDbLayout::castFrom(db->findLayoutNamed(OD_T("Layout2")).openObject().get());
  ASSERT_FALSE(layout.isNull());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(block.isNull());
  ASSERT_NE(db->getPaperSpaceId(), block->objectId());
  layout.release();
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(4, 4, 0));
  block->appendEntity(line.get());
  line.release();
  block.release();

  const std::string saved = dxfSave(db, kDbRelease12, false);
  std::vector<std::string> names;
  const std::vector<DxfGroup> blocks = dxfSection(dxfGroupsOfFile(saved), "BLOCKS");
  for (size_t i = 0; i + 1 < blocks.size(); ++i)
    if (blocks[i].code == 0 && blocks[i].value == "BLOCK")
      for (size_t j = i + 1; j < blocks.size() && blocks[j].code != 0; ++j)
        if (blocks[j].code == 2) names.push_back(blocks[j].value);
  EXPECT_EQ((std::vector<std::string>{"$MODEL_SPACE", "$PAPER_SPACE", "PART"}), names);
  bool warned = false;
  for (const std::string& text : rdb.warnings)
    warned = warned || text == "R12 holds one paper space: 1 other layout(s) left out with their 1 entities";
  EXPECT_TRUE(warned) << ::testing::PrintToString(rdb.warnings);
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written is not read by ezdxf";
  const EzdxfReport report = ezdxfRead(saved, "layouts-r12.dxf");
  ASSERT_TRUE(report.ran) << report.text;
  EXPECT_EQ(0, report.errors) << report.text;
  EXPECT_EQ(1, report.counts.count("PAPER LINE") ? report.counts.at("PAPER LINE") : 0) << report.text;
}
