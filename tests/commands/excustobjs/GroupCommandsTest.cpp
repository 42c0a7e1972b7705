// testGroup, testSymRecordUnErase, thawlayers, setBlockInsertUnits, setLockPositionInBlock and
// the class filter.
#include <string>
#include <vector>
#include "commands/excustobjs/ClassFilter.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroup.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace groupCommandsTestFile
{
class GroupCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId layer(const char16_t* name)
  {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(OdString(name));
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    return table->add(record.get());
  }
};

TEST_F(GroupCommandsTest, TestGroupLeavesTheFirstSixLinesInOrder)
{
  for (int runs = 1; runs <= 2; ++runs) {
    SCOPED_TRACE(runs);
    EXPECT_TRUE(run("testGroup").empty());
    OdDbDictionaryPtr groups = OdDbDictionary::castFrom(db->getGroupDictionaryId(false).openObject().get());
    ASSERT_FALSE(groups.isNull());
    OdDbGroupPtr group = OdDbGroup::castFrom(groups->getAt(OdString(u"ZirTestGroup")).openObject().get());
    ASSERT_FALSE(group.isNull());
    OdArray<OdDbObjectId> ids;
    group->allEntityIds(ids);
    ASSERT_EQ(6u, ids.size());
    // The zigzag's first six lines in creation order: line k starts at x = k - 1.
    for (unsigned k = 0; k < 6; ++k) {
      OdDbLinePtr line = OdDbLine::castFrom(ids[k].openObject().get());
      ASSERT_FALSE(line.isNull());
      EXPECT_EQ(double(k), line->startPoint().x);
      EXPECT_EQ(k % 2 == 0 ? 1.0 : -1.0, line->endPoint().y);
    }
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    int lines = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) ++lines;
    EXPECT_EQ(12 * runs, lines);
  }
}

TEST_F(GroupCommandsTest, SymbolRecordUnEraseWaitsForTheNameToBeFree)
{
  EXPECT_TRUE(run("testSymRecordUnErase", {"LAyer"}).empty());
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject().get());
  const OdDbObjectId live = table->getAt(OdString(u"1"));
  ASSERT_FALSE(live.isNull());
  EXPECT_FALSE(live.isErased());
  const OdDbObjectId any = table->getAt(OdString(u"1"), true);
  EXPECT_FALSE(any.isNull());
}

TEST_F(GroupCommandsTest, ThawLayersTakesTheChosenLayersOutOfTheViewports)
{
  const OdDbObjectId a = layer(u"A"), b = layer(u"B");
  OdDbViewportPtr made = OdDbViewport::createObject();
  const OdDbObjectId viewport = append(made.get(), db->getPaperSpaceId());
  OdArray<OdDbObjectId> frozen;
  frozen.append(a);
  frozen.append(b);
  made->freezeLayersInViewport(frozen);
  made.release();
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  // The filter keeps the line out of the layer prompt and the layer out of the viewport prompt.
  select({a, line});
  select({viewport, b});
  run("thawlayers");
  OdDbViewportPtr after = OdDbViewport::castFrom(viewport.openObject().get());
  EXPECT_FALSE(after->isLayerFrozenInViewport(a));
  EXPECT_TRUE(after->isLayerFrozenInViewport(b));
  EXPECT_EQ(2, host->io.refused);
}

TEST_F(GroupCommandsTest, BlockInsertUnitsAreAskedPerBlockRecord)
{
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  select({db->getModelSpaceId(), line});
  run("setBlockInsertUnits", {"6"});
  EXPECT_EQ((std::vector<std::string>{"Enter block insert units number [0]"}),
            std::vector<std::string>(host->io.prompts.end() - 1, host->io.prompts.end()));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  EXPECT_EQ(6, model->blockInsertUnits());
  model.release();
  select({db->getModelSpaceId()});
  run("setBlockInsertUnits", {""});
  model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  EXPECT_EQ(6, model->blockInsertUnits());
}

// setLockPositionInBlock: any non-zero answer locks, 0 unlocks, the default keeps; other objects
// are passed over.
TEST_F(GroupCommandsTest, SetLockPositionInBlockSetsTheDefinitionsFlag)
{
  const OdDbObjectId definition = append(OdDbAttributeDefinition::createObject().get(), db->getModelSpaceId());
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  auto locked = [&]() { return OdDbAttributeDefinition::castFrom(definition.openObject().get())->isPositionLocked(); };
  select({line, definition});
  run("setLockPositionInBlock", {"5"});
  EXPECT_EQ((std::vector<std::string>{"Select attribute definition", "Enter attribute definition \"lock position\" flag [0]"}),
            host->io.prompts);
  EXPECT_TRUE(locked());
  select({definition});
  run("setLockPositionInBlock", {""});
  EXPECT_EQ("Enter attribute definition \"lock position\" flag [1]", host->io.prompts.back());
  EXPECT_TRUE(locked());
  select({definition});
  run("setLockPositionInBlock", {"0"});
  EXPECT_FALSE(locked());
}

TEST_F(GroupCommandsTest, AClassFilterAdmitsItsClassAndRefusesWhatDoesNotOpen)
{
  const OdDbObjectId line = append(OdDbLine::createObject().get(), db->getModelSpaceId());
  ClassFilter any;
  ClassFilter curves(OdDbCurve::desc());
  ViewportSelFilter viewports;
  EXPECT_TRUE(any.acceptsAppendId(line, nullptr));
  EXPECT_TRUE(curves.acceptsAppendId(line, nullptr));
  EXPECT_TRUE(curves.acceptsRemoveId(line, nullptr));
  EXPECT_FALSE(viewports.acceptsAppendId(line, nullptr));
  {
    OdDbObjectPtr object = line.openObject(OdDbObject::kForWrite);
    object->erase(true);
  }
  EXPECT_FALSE(any.acceptsAppendId(line, nullptr));
}
}  // namespace groupCommandsTestFile
}  // namespace
