// -VIEW through the command stack with the scripted host: save, replace, list, categorise,
// layer states, restore and delete of named views.
#include <gtest/gtest.h>
#include "database/layerstates/OdDbLayerState.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "runtime/edit/OdEdException.h"
#include "tests/commands/db/DbCommandsTestSupport.h"

namespace
{
class ViewCommandTest : public DbCommandsTest
{
protected:
  OdDbViewTableRecordPtr view(const char16_t* name)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getViewTableId().openObject().get());
    return OdDbViewTableRecord::castFrom(table->getAt(OdString(name)).openObject().get());
  }
};

TEST_F(ViewCommandTest, SaveReplaceAndList)
{
  EXPECT_EQ(std::vector<std::string>({"", "UCSVIEW = 1  UCS will be saved with view", ""}),
            run("-VIEW", {"Save", "North"}));
  ASSERT_FALSE(view(u"North").isNull());
  // Saved again: the question defaults to No and keeps the view.
  host->io.prompts.clear();
  run("-VIEW", {"s", "North", ""});
  EXPECT_EQ("View \"North\" already exists.  Replace it? <N>", host->io.prompts.back());
  const std::vector<std::string> listed = run("-VIEW", {"?", "*"});
  ASSERT_EQ(7u, listed.size());
  EXPECT_EQ("Saved views:", listed[1]);
  EXPECT_EQ("View name                        Space", listed[3]);
  EXPECT_EQ("North                              M", listed[5]);
  // The header lines stand even when nothing matches.
  EXPECT_EQ(6u, run("-VIEW", {"?", "south"}).size());
}

TEST_F(ViewCommandTest, CategoriesAndLayerStatesReturnToTheMainPrompt)
{
  run("-VIEW", {"Save", "North"});
  // After Categorize the main prompt comes back; its empty answer ends the command.
  EXPECT_THROW(run("-VIEW", {"Categorize", "North", "Roof", ""}), OdEdCancel);
  EXPECT_EQ(OdString(u"Roof"), view(u"North")->categoryName());
  EXPECT_THROW(run("-VIEW", {"C", "North", "*", ""}), OdEdCancel);
  EXPECT_EQ(OdString(), view(u"North")->categoryName());

  OdDbLayerState::saveLayerState(db.get(), OdString(u"ACAD_VIEWS_North"), 0x8200);
  OdDbLayerState::saveLayerState(db.get(), OdString(u"ACAD_VIEWS_North(2)"), 0x8200);
  EXPECT_THROW(run("-VIEW", {"lAyer", "North", "Save", ""}), OdEdCancel);
  EXPECT_EQ(OdString(u"ACAD_VIEWS_North(3)"), view(u"North")->layerState());
  EXPECT_TRUE(OdDbLayerState::hasLayerState(db.get(), OdString(u"ACAD_VIEWS_North(3)")));
  EXPECT_THROW(run("-VIEW", {"a", "North", "Delete", ""}), OdEdCancel);
  EXPECT_EQ(OdString(), view(u"North")->layerState());
  EXPECT_FALSE(OdDbLayerState::hasLayerState(db.get(), OdString(u"ACAD_VIEWS_North(3)")));
}

TEST_F(ViewCommandTest, RestoreAndDelete)
{
  run("-VIEW", {"Save", "North"});
  run("-VIEW", {"Save", "north2"});
  EXPECT_EQ(std::vector<std::string>({"Cannot find view \"Nowhere\"."}), run("-VIEW", {"Restore", "Nowhere", ""}));
  EXPECT_TRUE(run("-VIEW", {"Restore", "North"}).empty());
  run("-VIEW", {"Delete", "N*"});  // letters compared with their case
  EXPECT_TRUE(view(u"North").isNull());
  EXPECT_FALSE(view(u"north2").isNull());
  run("-VIEW", {"Delete", ""});
  EXPECT_FALSE(view(u"north2").isNull());
}
}  // namespace
