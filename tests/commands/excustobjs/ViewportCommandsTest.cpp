// ViewportsOnOff and SetActiveViewport through the scripted host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbViewport.h"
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
}  // namespace viewportCommandsTestFile
}  // namespace
