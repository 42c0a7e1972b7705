// The multiline texts of older sample drawings that carry newer contents in a round-trip
// record: saved as their own release and as R2000 and read back, every text has its contents.
#include <filesystem>
#include <map>
#include "database/text/OdDbMText.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// The contents of every multiline text of every block, by handle.
std::map<OdUInt64, OdString> mtextContentsOf(OdDbDatabase* db)
{
  std::map<OdUInt64, OdString> found;
  dwgForEachBlockEntity(db, [&](OdDbEntity* entity) {
    if (OdDbMText* text = OdDbMText::castFrom(entity)) found[OdUInt64(text->objectId().getHandle())] = text->contents();
  });
  return found;
}
}  // namespace

// example_r13's text 1114 holds a paragraph tab ("\pxt1;") that R13 and R2000 cannot show: the
// save flattens it for the file and must keep the newer contents in the round-trip record.
TEST_F(DwgWriterTest, SampleMTextsKeepTheirNewerContentsThroughOlderSaves)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"dwg/r13/example_r13.dwg", "dwg/r14/example_r14.dwg", "dwg/r14/sample_AC1014.dwg"}) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(mc_data_path(name))) GTEST_SKIP() << name << " absent";
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    const std::map<OdUInt64, OdString> before = mtextContentsOf(loaded.db());
    ASSERT_FALSE(before.empty());
    for (const OdInt32 target : {loaded.db()->originalFileVersion(), OdInt32(23)}) {
      SCOPED_TRACE(target);
      DwgBytes saved;
      ASSERT_NO_THROW(saved = dwgSave(loaded.db(), target));
      RealDb again(false);
      ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
      const std::map<OdUInt64, OdString> after = mtextContentsOf(again.db());
      for (const auto& each : before) {
        auto found = after.find(each.first);
        ASSERT_NE(found, after.end()) << std::hex << each.first;
        EXPECT_EQ(dwgNarrow(each.second), dwgNarrow(found->second)) << std::hex << each.first;
      }
    }
  }
}
