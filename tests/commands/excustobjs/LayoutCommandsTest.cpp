// renameLayout, NEWLAYOUT, SETLAYOUT and MoveModelToPaperspace through the scripted host.
#include <algorithm>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace layoutCommandsTestFile
{
// Runs commands with prepared answers and then reads the drawing back, since the outcome lies
// mostly in the database and only partly in the printed lines. A test first builds its entities or
// queues a selection, then calls run, then compares. Tests and helpers share the fixture's db and
// host: select feeds the host, addLine changes db, and layoutNames and entitiesIn only read it.
// New objects are released before a command or a helper opens them again by id.
class LayoutCommandsTest : public ExCustObjsTest
{
protected:
  // Queues one set for a later run to take, so it has to come before the run it is meant for. The
  // ids go in as listed, and the rename test pairs its answers with that order.
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  std::vector<std::string> layoutNames()
  {
    std::vector<std::string> out;
    OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId().openObject().get());
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) out.push_back(scriptedText(it->name()));
    return out;
  }
  OdDbObjectId addLine(const OdDbObjectId& space)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get());
    return block->appendEntity(line.get());
  }
  int entitiesIn(const OdDbObjectId& space)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.openObject().get());
    int n = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};

TEST_F(LayoutCommandsTest, NewLayoutTakesTheFirstFreeNumberInAnyCase)
{
  // Number 1 is taken in lower case, so the two runs must skip it and give NewLayout2 and
  // NewLayout3. The searches below are case-sensitive, so finding no NewLayout1 shows that the
  // lower-case entry counted as the same name.
  db->createLayout(OdString(u"newlayout1"));
  run("NEWLAYOUT");
  run("NEWLAYOUT");
  const std::vector<std::string> names = layoutNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "NewLayout2"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "NewLayout3"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "NewLayout1"), names.end());
}

TEST_F(LayoutCommandsTest, RenameLayoutTellsARefusalAndGoesOn)
{
  const OdDbObjectId model = db->findLayoutNamed(OdString(u"Model"));
  const OdDbObjectId paper = db->findLayoutNamed(OdString(u"Layout1"));
  ASSERT_FALSE(model.isNull());
  ASSERT_FALSE(paper.isNull());
  select({model, paper});
  // The answers pair with the selected layouts: Other goes to Model, which is refused with the one
  // printed line, and Sheet A goes to Layout1. The new name in the dictionary shows that the
  // refusal did not end the command.
  const std::vector<std::string> printed = run("renameLayout", {"Other", "Sheet A"});
  ASSERT_EQ(1u, printed.size());
  EXPECT_NE(std::string::npos, printed[0].find("Model")) << printed[0];
  const std::vector<std::string> names = layoutNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Sheet A"), names.end());
  // Accepting the default keeps the name.
  select({paper});
  EXPECT_TRUE(run("renameLayout", {""}).empty());
  // Compares the whole list, so neither the names nor their order in the dictionary may change.
  EXPECT_EQ(names, layoutNames());
}

TEST_F(LayoutCommandsTest, SetLayoutListsWhatTheReferencesExplodeInto)
{
  EXPECT_TRUE(run("SETLAYOUT").empty());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"TWO"));
  OdDbObjectId blockId;
  {
    // addLine opens the record by its id, which it gets on joining the table, so the record is
    // added first and filled afterwards.
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    blockId = blocks->add(block.get());
  }
  block.release();
  addLine(blockId);
  addLine(blockId);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(db.get());
  reference->setBlockTableRecord(blockId);
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    model->appendEntity(reference.get());
  }
  reference.release();
  EXPECT_EQ((std::vector<std::string>{"AcDbLine", "AcDbLine"}), run("SETLAYOUT"));
  // One reference to a block of two lines prints two class names, yet model space still counts one
  // entity: the pieces are listed and not added to it.
  EXPECT_EQ(1, entitiesIn(db->getModelSpaceId()));
}

TEST_F(LayoutCommandsTest, ModelEntitiesMoveToTheCurrentPaperSpace)
{
  // Paper space may hold entities of its own, so the check is on the growth: two lines added, two
  // more than before. The zero in model space tells a move from a copy.
  const int before = entitiesIn(db->getPaperSpaceId());
  addLine(db->getModelSpaceId());
  addLine(db->getModelSpaceId());
  EXPECT_TRUE(run("MoveModelToPaperspace").empty());
  EXPECT_EQ(0, entitiesIn(db->getModelSpaceId()));
  EXPECT_EQ(before + 2, entitiesIn(db->getPaperSpaceId()));
}
// copyFromPlotSettings: the current paper-space layout takes the new page setup's values and
// extended data; the page setup is kept in the plot-settings dictionary.
TEST_F(LayoutCommandsTest, CopyFromPlotSettingsGivesTheLayoutANewPageSetup)
{
  EXPECT_TRUE(run("copyFromPlotSettings").empty());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject().get());
  ASSERT_FALSE(layout.isNull());
  EXPECT_EQ("the Test settings", scriptedText(layout->getPlotSettingsName()));
  EXPECT_EQ(OdGePoint2d(3, 4), layout->getPaperImageOrigin());
  EXPECT_EQ(OdDbPlotSettings::kWireframe, layout->shadePlot());
  EXPECT_EQ(OdDbPlotSettings::kPresentation, layout->shadePlotResLevel());
  EXPECT_TRUE(layout->drawViewportsFirst());
  EXPECT_FALSE(layout->modelType());
  std::vector<std::string> xdata;
  // The chain starts with the application name itself, which is why ACAD_PSEXT heads the expected
  // list. Code 1070 marks a 16-bit integer; turning it into text lets the chain compare as one
  // list of strings.
  for (OdResBufPtr rb = layout->xData(OdString(u"ACAD_PSEXT")); !rb.isNull(); rb = rb->next())
    xdata.push_back(rb->restype() == 1070 ? std::to_string(rb->getInt16()) : scriptedText(rb->getString()));
  EXPECT_EQ((std::vector<std::string>{"ACAD_PSEXT", "None", "None", "Not applicable", "The layout will  not be plotted", "0"}),
            xdata);
  OdDbDictionaryPtr settings = OdDbDictionary::castFrom(db->getPlotSettingsDictionaryId().openObject().get());
  EXPECT_FALSE(settings->getAt(OdString(u"the Test settings")).isNull());
}
}  // namespace layoutCommandsTestFile
}  // namespace
