// Drawings written by the DXF writer, read back by an independent reader (Debian's
// python3-ezdxf as a black box): it loads each release, text and binary, audits it without
// errors and finds the entities where the drawing has them.
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace {
// True when a BLOCK record of the file carries no name, which no reader takes.
bool blockWithoutName(const std::vector<DxfGroup>& groups)
{
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value != "BLOCK") continue;
    bool named = false;
    for (size_t j = i + 1; j < groups.size() && groups[j].code != 0; ++j)
      if (groups[j].code == 2) named = true;
    if (!named) return true;
  }
  return false;
}
}  // namespace

TEST_F(DxfWriterTest, EzdxfReadsEveryReleaseTextAndBinaryWithoutAuditErrors)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  dxfSampleDrawing(db);
  for (OdInt32 release : {16, 21, 23, 25, 27, 29})
    for (bool binary : {false, true}) {
      const std::string name = std::to_string(release) + (binary ? "b" : "t");
      SCOPED_TRACE(name);
      const std::string bytes = dxfSave(db, release, binary);
      EXPECT_FALSE(blockWithoutName(dxfGroupsOfFile(bytes)));
      const EzdxfReport report = ezdxfRead(bytes, name);
      ASSERT_TRUE(report.ran) << report.text;
      EXPECT_EQ(0, report.errors) << report.text;
      const auto countOf = [&](const std::string& key) {
        auto it = report.counts.find(key);
        return it == report.counts.end() ? 0 : it->second;
      };
      EXPECT_EQ(2, countOf("MODEL LINE")) << report.text;
      EXPECT_EQ(1, countOf("MODEL CIRCLE")) << report.text;
      EXPECT_EQ(1, countOf("PAPER LINE")) << report.text;
      // The reader may add blocks of its own (arrowheads); the block PART's line is there.
      EXPECT_LE(1, countOf("BLOCK LINE")) << report.text;
    }
}
