// R13 and R14 DXF hold no layouts: a save to them names each layout the file read held as left
// out (the line that makes the run's result say a loss), and none that the read made for the
// spaces of a file without layouts.
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
// The warnings that name layouts as left out of R13 or R14 DXF.
std::vector<std::string> layoutsLeftOut(const RealDb& rdb)
{
  std::vector<std::string> out;
  for (const std::string& text : rdb.warnings)
    if (text.find(" LAYOUT record(s) left out: ") != std::string::npos) out.push_back(text);
  return out;
}
}  // namespace

TEST_F(DxfWriterTest, R14NamesTheLayoutsReadAsLeftOutAndNotThoseTheReadMade)
{
  RealDb made;
  dxfSampleDrawing(made.db());
  // Read from a 2000 DXF, the drawing's three layouts are the file's.
  std::unique_ptr<RealDb> withLayouts = dbReadBytes(dxfSave(made.db(), kDbRelease2000, false));
  ASSERT_TRUE(withLayouts);
  // Read from an R12 or R14 DXF, which hold none, the spaces' layouts are made by the read.
  std::unique_ptr<RealDb> fromR12 = dbReadBytes(dxfSave(made.db(), kDbRelease12, false));
  std::unique_ptr<RealDb> fromR14 = dbReadBytes(dxfSave(made.db(), kDbRelease14, false));
  ASSERT_TRUE(fromR12);
  ASSERT_TRUE(fromR14);
  for (OdInt32 release : {kDbRelease13, kDbRelease14}) {
    SCOPED_TRACE(release);
    withLayouts->warnings.clear();
    dxfSave(withLayouts->db(), release, false);
    EXPECT_EQ(std::vector<std::string>{"3 LAYOUT record(s) left out: R13 and R14 DXF hold no layouts"},
              layoutsLeftOut(*withLayouts));
    for (RealDb* without : {fromR12.get(), fromR14.get()}) {
      without->warnings.clear();
      dxfSave(without->db(), release, false);
      EXPECT_EQ(std::vector<std::string>{}, layoutsLeftOut(*without));
    }
  }
}
