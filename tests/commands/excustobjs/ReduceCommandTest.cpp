// reduce through the scripted host: what stays of a small drawing for each selection and answer.
#include <algorithm>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbViewport.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbBlockTable.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace reduceCommandTestFile
{
class ReduceCommandTest : public ExCustObjsTest
{
protected:
  OdDbObjectId append(const OdDbObjectId& block, OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    return OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get())
        ->appendEntity(entity);
  }
  OdDbObjectId addLine(const OdDbObjectId& block)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    return append(block, line.get());
  }
  OdDbObjectId addBlock(const char16_t* name)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
        ->add(block.get());
  }
  OdDbObjectId addReference(const OdDbObjectId& owner, const OdDbObjectId& block)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    return append(owner, reference.get());
  }
  OdDbObjectId addViewport()
  {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setWidth(4);
    viewport->setHeight(3);
    return append(db->getPaperSpaceId(), viewport.get());
  }
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  static std::vector<OdDbObjectId> entitiesOf(const OdDbObjectId& blockId)
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
};

TEST_F(ReduceCommandTest, WhatStaysForEachSelectionAndAnswer)
{
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId line = addLine(model), other = addLine(model);
  const OdDbObjectId inner = addBlock(u"Inner"), outer = addBlock(u"Outer"), unused = addBlock(u"Unused");
  const OdDbObjectId innerLine = addLine(inner), unusedLine = addLine(unused);
  const OdDbObjectId nested = addReference(outer, inner);
  const OdDbObjectId placed = addReference(model, outer);
  const OdDbObjectId active = addViewport(), second = addViewport();
  const std::vector<OdDbObjectId> all{line,       other,  inner,  outer,  unused, innerLine,
                                      unusedLine, nested, placed, active, second};
  const char* names[] = {"line",       "other",  "inner",  "outer",  "unused", "innerLine",
                         "unusedLine", "nested", "placed", "active", "second"};
  const struct
  {
    std::vector<OdDbObjectId> selected;
    const char* viewports;
    const char* deep;
    std::vector<OdDbObjectId> erased;  // the entities of erased blocks stay in them
  } cases[] = {
      // Each layout keeps only its active viewport unless all are kept.
      {{line}, "No", "Yes", {other, inner, outer, unused, placed, second}},
      {{line}, "Yes", "Yes", {other, inner, outer, unused, placed}},
      // An entity inside a block keeps the block, every reference inserting it (nested too) and
      // the blocks owning those.
      {{innerLine}, "Yes", "No", {line, other, unused}},
      // A reference keeps the block it inserts (a member, with all its entities); deep, the
      // block inserted by that one too.
      {{placed}, "Yes", "Yes", {line, other, unused}},
      {{placed}, "Yes", "No", {line, other, inner, unused}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    select(c.selected);
    const size_t asked = host->io.prompts.size();
    EXPECT_TRUE(run("reduce", {c.viewports, c.deep}).empty());
    EXPECT_EQ((std::vector<std::string>{"", "Preserve all viewports?", "Deep reduce?"}),
              std::vector<std::string>(host->io.prompts.begin() + long(asked), host->io.prompts.end()));
    for (size_t i = 0; i < all.size(); ++i) {
      const bool erased = std::find(c.erased.begin(), c.erased.end(), all[i]) != c.erased.end();
      EXPECT_EQ(erased, all[i].isErased()) << names[i];
    }
    // One undo step takes it all back.
    db->undo();
    for (size_t i = 0; i < all.size(); ++i) EXPECT_FALSE(all[i].isErased()) << names[i];
  }
  // An empty selection asks nothing more.
  select({});
  const size_t asked = host->io.prompts.size();
  run("reduce");
  EXPECT_EQ(asked + 1, host->io.prompts.size());
}
}  // namespace reduceCommandTestFile
}  // namespace
