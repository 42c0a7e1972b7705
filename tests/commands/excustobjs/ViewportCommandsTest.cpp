// ViewportsOnOff, CreateViewport, SetActiveViewport and DrawViewportFirst through the scripted
// host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/entities/OdDbCircle.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace viewportCommandsTestFile
{
class ViewportCommandsTest : public ExCustObjsTest
{
protected:
  void select(std::initializer_list<OdDbObjectId> ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  OdDbObjectId append(OdDbEntity* entity, const OdDbObjectId& space)
  {
    entity->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get());
    return block->appendEntity(entity);
  }
};

TEST_F(ViewportCommandsTest, ViewportsAreSwitchedAndListedInSelectionOrder)
{
  std::vector<OdDbObjectId> viewports;
  for (int i = 0; i < 3; ++i) viewports.push_back(append(OdDbViewport::createObject().get(), db->getPaperSpaceId()));
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  select({viewports[0], viewports[1], viewports[2], line});
  EXPECT_EQ((std::vector<std::string>{"Selected 3 viewports.", "Completed."}), run("ViewportsOnOff", {"Off"}));
  select({viewports[2], viewports[0], viewports[1]});
  EXPECT_EQ((std::vector<std::string>{"Selected 3 viewports.", "Viewport 0: Off.", "Viewport 1: Off.", "Viewport 2: Off.",
                                      "Completed."}),
            run("ViewportsOnOff", {"List"}));
  select({});
  EXPECT_EQ((std::vector<std::string>{"Nothing selected."}), run("ViewportsOnOff"));
}

TEST_F(ViewportCommandsTest, InModelSpaceTheActiveRecordCyclesThroughTheTable)
{
  OdDbViewportTablePtr table = OdDbViewportTable::castFrom(db->getViewportTableId().openObject().get());
  const OdDbObjectId a = table->activeViewportId();
  table.release();
  // A single record: nothing to change, nothing printed.
  EXPECT_TRUE(run("SetActiveViewport").empty());
  OdDbObjectId more[2];
  for (int i = 0; i < 2; ++i) {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OdString(u"*Active"));
    OdDbSymbolTablePtr writable = OdDbSymbolTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    more[i] = writable->add(record.get());
  }
  auto active = [&]() {
    OdDbViewportTablePtr t = OdDbViewportTable::castFrom(db->getViewportTableId().openObject().get());
    return t->activeViewportId();
  };
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("SetActiveViewport"));
  EXPECT_EQ(more[0], active());
  // The table puts the active record first: each run takes the one after it in that order.
  for (int runs = 0; runs < 3; ++runs) {
    const OdDbObjectId before = active();
    run("SetActiveViewport");
    EXPECT_NE(before, active());
  }
  EXPECT_FALSE(a.isNull());
}
// CreateViewport: nothing in model space; a rectangle from two corners; a viewport clipped by an
// object; a copy placed by its lower left corner; a cancelled corner and a wrong answer make
// nothing.
TEST_F(ViewportCommandsTest, CreateViewportAddsAViewportToTheLayout)
{
  EXPECT_EQ((std::vector<std::string>{"Can't create viewport in *ModelSpace."}), run("CreateViewport", {"Rect"}));
  EXPECT_TRUE(host->io.prompts.empty());
  db->setTILEMODE(false);
  auto viewports = [&]() {
    std::vector<OdDbViewportPtr> out;
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr viewport = OdDbViewport::castFrom(it->entity().get());
      if (!viewport.isNull()) out.push_back(viewport);
    }
    return out;
  };
  const size_t before = viewports().size();
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("CreateViewport", {"Rect", "10,20", "4,2"}));
  ASSERT_EQ(before + 1, viewports().size());
  OdDbViewportPtr rect = viewports().back();
  EXPECT_EQ(6.0, rect->width());
  EXPECT_EQ(18.0, rect->height());
  EXPECT_EQ(OdGePoint3d(7, 11, 0), rect->centerPoint());

  const OdDbObjectId circle = append(OdDbCircle::createObject().get(), db->getPaperSpaceId());
  select({circle});
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("CreateViewport", {"Object"}));
  EXPECT_EQ(circle, viewports().back()->nonRectClipEntityId());

  select({rect->objectId()});
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("CreateViewport", {"Clone", "100,50,1"}));
  OdDbViewportPtr copy = viewports().back();
  EXPECT_EQ(18.0, copy->height());
  EXPECT_EQ(OdGePoint3d(103, 59, 1), copy->centerPoint());

  const size_t made = viewports().size();
  EXPECT_EQ((std::vector<std::string>{"Canceled."}), run("CreateViewport", {"Rect", "1,1", "<cancel>"}));
  select({});
  EXPECT_EQ((std::vector<std::string>{"Nothing selected."}), run("CreateViewport", {"Clone"}));
  EXPECT_EQ(made, viewports().size());
}

// DrawViewportFirst: paper space only; the prompt shows the flag, the default keeps it.
TEST_F(ViewportCommandsTest, DrawViewportFirstSetsTheLayoutsFlag)
{
  EXPECT_EQ((std::vector<std::string>{"Works only in PS."}), run("DrawViewportFirst"));
  db->setTILEMODE(false);
  auto flag = [&]() {
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
    return OdDbLayout::castFrom(paper->getLayoutId().openObject().get())->drawViewportsFirst();
  };
  run("DrawViewportFirst", {"False"});
  EXPECT_FALSE(flag());
  EXPECT_EQ((std::vector<std::string>{"Completed."}), run("DrawViewportFirst", {""}));
  EXPECT_EQ("New value [True/False] <false>:", host->io.prompts.back());
  EXPECT_FALSE(flag());
  run("DrawViewportFirst", {"True"});
  EXPECT_TRUE(flag());
  run("DrawViewportFirst", {""});
  EXPECT_EQ("New value [True/False] <true>:", host->io.prompts.back());
  EXPECT_TRUE(flag());
}
}  // namespace viewportCommandsTestFile
}  // namespace
