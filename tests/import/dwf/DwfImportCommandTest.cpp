// The "dwfIn" command through a scripted user: the questions in order, the answers in the
// importer's properties (all sheets or one, colour indices, 3D models), the drawing filled and
// the background shown; an empty file answer and a cancel end it.
#include <gtest/gtest.h>

#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "export/dwf/DwfExport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "runtime/edit/OdEdCommandStack.h"
#include "runtime/edit/OdEdException.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/support/ScriptedCommandContext.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {

int entitiesIn(const OdDbObjectId& blockId)
{
  return int(dwftest::importedEntities(blockId).size());
}

class DwfInCommand : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  std::string m_path;
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    // The importer's module registers the command.
    ASSERT_FALSE(odDwfCreateImporter().isNull());
    ASSERT_FALSE(odedCommandStack()->lookupCommand(OD_T("dwfIn")).isNull());
    // A drawing with a circle in model space, exported to a DWF 6 package: the model sheet first.
    OdDbDatabasePtr source = m_kit.host().createDatabase(true, 1);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(source.get());
    circle->setRadius(10);
    OdDbBlockTableRecordPtr block = source->getModelSpaceId().openObject(OdDbObject::kForWrite);
    block->appendOdDbEntity(circle.get());
    block.release();
    m_path = dwftest::tempPath("command.dwf");
    DwfExportOptions o;
    o.database = source.get();
    o.fileName = from_utf8(m_path);
    o.version = 600;
    o.format = 1;
    ASSERT_TRUE(exportDwf(o));
    m_db = m_kit.host().createDatabase(true, 1);
  }
  int modelEntities() { return entitiesIn(m_db->getModelSpaceId()); }
};

TEST_F(DwfInCommand, AsksItsQuestionsAndImportsTheSheetsChosen)
{
  const struct
  {
    const char* sheet;
    int model;
    const char* background;
  } cases[] = {{"All", 1, "Background = ffffff"}, {"0", 1, "Background = ffffff"}, {"1", 0, "Background = ffffffff"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    m_db = m_kit.host().createDatabase(true, 1);
    OdStaticRxObject<ScriptedCommandContext> context(m_db.get());
    const std::vector<std::string> printed = context.run("dwfIn", {m_path.c_str(), "", "", "", "", c.sheet, ""});
    const std::vector<std::string> asked = {"Enter file name:", "password <>:", "Paper width <297>:",
                                            "Paper height <210>:", "Preserve color indices [Yes/No] <Yes>:",
                                            "Select layout to import <All>:",
                                            "Import 3d DWF (HSF) model? [Yes/No] <No>:"};
    EXPECT_EQ(asked, context.io.prompts);
    EXPECT_EQ(c.model, modelEntities()) << "the model sheet is the first";
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(c.background, printed[0]) << "the white paper, else none";
  }
}

TEST_F(DwfInCommand, AnEmptyFileAnswerEndsItAndACancelPassesThrough)
{
  OdStaticRxObject<ScriptedCommandContext> context(m_db.get());
  EXPECT_TRUE(context.run("dwfIn", {""}).empty());
  EXPECT_EQ(1u, context.io.prompts.size());
  EXPECT_THROW(context.run("dwfIn", {m_path.c_str(), "", "<cancel>"}), OdEdCancel);
  EXPECT_EQ(0, modelEntities()) << "nothing imported";
}

}  // namespace
