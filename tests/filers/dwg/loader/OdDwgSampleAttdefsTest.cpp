// The attribute definitions of the sample drawings: each loads with its tag and prompt, and
// the drawing saved as R2000 DWG reads back with the same tags and prompts.
#include <filesystem>
#include <map>
#include <utility>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// Tag and prompt of every attribute definition of every block, by handle.
std::map<OdUInt64, std::pair<OdString, OdString>> definitionsOf(OdDbDatabase* db)
{
  std::map<OdUInt64, std::pair<OdString, OdString>> found;
  dwgForEachBlockEntity(db, [&](OdDbEntity* entity) {
    if (OdDbAttributeDefinition* definition = OdDbAttributeDefinition::castFrom(entity))
      found[OdUInt64(definition->objectId().getHandle())] = {definition->tag(), definition->prompt()};
  });
  return found;
}
}  // namespace

TEST_F(DwgWriterTest, SampleAttributeDefinitionsKeepTagAndPromptThroughAnR2000Save)
{
  MC_REQUIRE_DATA();
  // The samples that hold attribute definitions, of the releases the R2000 writer takes.
  int files = 0, definitions = 0, prompts = 0;
  for (const char* name : {"dwg/r2000/example_2000.dwg", "dwg/r2000/sample_2000.dwg", "dwg/r2000/sample_AC1015.dwg",
                           "dwg/r14/example_r14.dwg", "dwg/r14/sample_AC1014.dwg", "dwg/r13/example_r13.dwg"}) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(mc_data_path(name))) continue;
    ++files;
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    const auto before = definitionsOf(loaded.db());
    for (const auto& each : before) {
      EXPECT_FALSE(each.second.first.isEmpty()) << "handle " << each.first;
      if (!each.second.second.isEmpty()) ++prompts;
    }
    definitions += int(before.size());
    DwgBytes saved;
    EXPECT_NO_THROW(saved = dwgSave(loaded.db(), 23));
    ASSERT_GT(saved.size(), 0x100u);
    RealDb again(false);
    ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
    EXPECT_EQ(before, definitionsOf(again.db()));
  }
  if (files == 0) GTEST_SKIP() << "none of the sample drawings with attribute definitions is there";
  EXPECT_LT(0, definitions);
  EXPECT_LT(0, prompts);
  std::printf("attribute definitions: %d, with prompts: %d\n", definitions, prompts);
}
