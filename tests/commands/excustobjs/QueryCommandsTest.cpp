// The class, database and selection query commands through the scripted host.
#include <algorithm>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace queryCommandsTestFile
{
// Runs the query commands by name through the scripted host and compares the lines they print.
// Selections are queued on the host before the run that uses them, so the order of select calls
// has to match the order of runs. Commands that print little are checked by their effect on the
// drawing instead.
class QueryCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId addLine()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(line.get());
  }
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  int regAppsNamed(const char16_t* name)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getRegAppTableId().openObject().get());
    // Tells presence only, as 0 or 1: the lookup is by name, so a second record of the same name
    // would not show.
    return table->getAt(OdString(name)).isNull() ? 0 : 1;
  }
};

std::string padded(const std::string& text)
{
  // The size test keeps the unsigned subtraction from wrapping: "ExSphere" (8) gets 32 spaces,
  // while the 57 characters of the description pass unchanged.
  return text + std::string(text.size() < 40 ? 40 - text.size() : 0, ' ');
}

TEST_F(QueryCommandsTest, TheClassDictionaryListsTheSampleClasses)
{
  const std::vector<std::string> printed = run("GetClassDictionary");
  const std::string expected = padded("ExSphere") + ", " + padded("EXSPHERE") + ", " + padded("AcDbEntity") + ", 00000bfd, " +
                               padded("ExCustObjs.tx") + ", " + padded("ExCustObjs|Description: Vidizu Run-time Extension Example");
  // The list also holds the other registered classes, so one exact line is searched for, wherever
  // it stands.
  EXPECT_NE(std::find(printed.begin(), printed.end(), expected), printed.end());
  EXPECT_GT(printed.size(), 100u);
}

TEST_F(QueryCommandsTest, OpenDatabasesAreListedByFileName)
{
  EXPECT_FALSE(run("ListOpenDatabases").empty());
}

TEST_F(QueryCommandsTest, SelectByLayerCountsTheLayersEntities)
{
  addLine();
  addLine();
  EXPECT_EQ((std::vector<std::string>{"2 entities on layer 0"}), run("selectByLayer", {""}));
  // A layer name without entities is answered with a count of 0, not with silence.
  EXPECT_EQ((std::vector<std::string>{"0 entities on layer Nothing here"}), run("selectByLayer", {"Nothing here"}));
}

TEST_F(QueryCommandsTest, SelectionFilterTestTagsOneObjectAndCountsTheModelLines)
{
  const OdDbObjectId a = addLine();
  addLine();
  select({a, a});  // one object, chosen twice
  select({a});
  // Without this starting point the check for 1 after the runs would not show that the command
  // registers the name.
  EXPECT_EQ(0, regAppsNamed(u"REZAZ"));
  // The 2 counts the lines in model space; the selection holds one object in both runs.
  EXPECT_EQ((std::vector<std::string>{"selected: 2.\n"}), run("SelectionFilterTest"));
  EXPECT_EQ((std::vector<std::string>{"selected: 2.\n"}), run("SelectionFilterTest"));
  EXPECT_EQ(1, regAppsNamed(u"REZAZ"));
  OdDbObjectPtr line = a.openObject();
  OdResBufPtr xdata = line->xData(OdString(u"REZAZ"));
  ASSERT_FALSE(xdata.isNull());
  // Two objects: nothing changes, nothing is printed.
  const OdDbObjectId b = addLine();
  select({a, b});
  EXPECT_TRUE(run("SelectionFilterTest").empty());
  // A cancelled selection ends quietly.
  EXPECT_TRUE(run("SelectionFilterTest", {"<cancel>"}).empty());
}

TEST_F(QueryCommandsTest, BatchReadPrintsNothing)
{
  EXPECT_TRUE(run("testBatchRead").empty());
}
}  // namespace queryCommandsTestFile
}  // namespace
