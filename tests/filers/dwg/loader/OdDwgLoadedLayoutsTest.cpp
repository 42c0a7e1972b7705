// After a DWG read the drawing's layouts are whole: drawings of R13 and R14, which keep no
// layouts, get "Model" and a paper layout; every layout is linked with its block both ways
// and the tabs run 0, 1, 2 ...
#include <set>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/layouts/OdDbLayout.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

class DwgSampleLayouts : public DwgWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DwgSampleLayouts, AreWholeAfterTheRead)
{
  MC_REQUIRE_SAMPLE(GetParam());
  DwgBytes bytes = dwgFileBytes(mc_data_path(GetParam()));
  RealDb rdb(false);
  const OdResult read = dwgReadInto(rdb.db(), bytes);
  MC_REQUIRE_LOADED(GetParam(), read == eOk, "code " + std::to_string(int(read)));
  OdDbDatabase* db = rdb.db();
  OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId(false).openObject().get());
  ASSERT_FALSE(layouts.isNull());
  std::set<int> tabs;
  bool model = false, paper = false;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(it->objectId().openObject().get());
    ASSERT_FALSE(layout.isNull()) << narrow(it->name());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject().get());
    ASSERT_FALSE(block.isNull()) << narrow(it->name());
    EXPECT_EQ(layout->objectId(), block->getLayoutId()) << narrow(it->name());
    model = model || block->objectId() == db->getModelSpaceId();
    paper = paper || block->objectId() == db->getPaperSpaceId();
    tabs.insert(layout->getTabOrder());
  }
  EXPECT_TRUE(model);
  EXPECT_TRUE(paper);
  EXPECT_EQ(layouts->numEntries(), tabs.size());
  EXPECT_EQ(0, *tabs.begin());
  EXPECT_EQ(int(tabs.size()) - 1, *tabs.rbegin());
}

INSTANTIATE_TEST_SUITE_P(Samples, DwgSampleLayouts,
                         ::testing::ValuesIn(mc_sample_params({"dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004",
                                                               "dwg/r2007", "dwg/r2010"},
                                                              {".dwg"})),
                         McSampleName());

namespace {
// Counts the layout updates and notes whether the drawing was read whole at each.
int g_layoutUpdates = 0;
bool g_updatedWhileLoading = false;
OdDbLayoutsUpdate g_kitUpdate = nullptr;
void countingLayoutsUpdate(OdDbDatabase* database)
{
  ++g_layoutUpdates;
  if (!OdDbDatabaseImpl::getImpl(database)->m_pFileController.isNull()) g_updatedWhileLoading = true;
  g_kitUpdate(database);
}
}  // namespace

// The layout manager's update is the last step of a DWG read, once the drawing is read whole;
// without it an R14 drawing keeps no layouts.
TEST_F(DwgWriterTest, TheLayoutUpdateEndsEveryDwgRead)
{
  MC_REQUIRE_DATA();
  g_kitUpdate = odDbLayoutsUpdate();
  ASSERT_NE(nullptr, g_kitUpdate);
  struct Restore
  {
    ~Restore() { odDbSetLayoutsUpdate(g_kitUpdate); }
  } restore;
  for (const char* file : {"dwg/r14/example_r14.dwg", "dwg/r2000/sample_2000.dwg", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(file);
    const std::string path = mc_data_path(file);
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " absent";
    DwgBytes bytes = dwgFileBytes(path);
    g_layoutUpdates = 0;
    g_updatedWhileLoading = false;
    odDbSetLayoutsUpdate(countingLayoutsUpdate);
    RealDb rdb(false);
    ASSERT_EQ(eOk, dwgReadInto(rdb.db(), bytes));
    EXPECT_EQ(1, g_layoutUpdates);
    EXPECT_FALSE(g_updatedWhileLoading);
  }
  // The drawing of a file that keeps no layouts is left without them when nobody updates.
  odDbSetLayoutsUpdate(nullptr);
  const std::string path = mc_data_path("dwg/r14/example_r14.dwg");
  DwgBytes bytes = dwgFileBytes(path);
  RealDb rdb(false);
  ASSERT_EQ(eOk, dwgReadInto(rdb.db(), bytes));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(rdb.db()->getModelSpaceId().openObject().get());
  ASSERT_FALSE(model.isNull());
  EXPECT_TRUE(model->getLayoutId().isNull());
}
