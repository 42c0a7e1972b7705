// The R14 sample drawings, read through the read driver, save as R2000 and R14 DWG and read
// back: their paper space has no layout, which the viewport table's rebuild before such a
// save must take (it failed the save with 21 "Null object Id").
#include <algorithm>
#include <filesystem>
#include <fstream>
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

TEST_F(DwgWriterTest, R14SampleDrawingsSaveAsR2000AndR14AndReadBack)
{
  MC_REQUIRE_DATA();
  const std::string dir = mc_data_path("dwg/r14");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) GTEST_SKIP() << dir << " absent";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".dwg") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::vector<unsigned char> whole = mc_read_bytes(file);
    DwgBytes bytes(whole.begin(), whole.end());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    for (OdInt32 release : {23, 21}) {
      SCOPED_TRACE(release);
      DwgBytes saved;
      EXPECT_NO_THROW(saved = dwgSave(loaded.db(), release));
      ASSERT_GT(saved.size(), 0x100u);
      RealDb again(false);
      EXPECT_EQ(eOk, dwgReadInto(again.db(), saved));
    }
  }
}
