// Layer filters and their tree in the drawing: the filter classes' answers, names, nesting and
// DXF items, and the manager's save and load through the layer table's "ACLYDICTIONARY".
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/filters/OdLyLayerFilter.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Checks layer filters first as objects in memory and then as records stored in a drawing. Each
// test gets a new drawing from the fixture, builds filters or a filter tree on it, and passes them
// through a DXF filer or the manager's save and load. Trees are compared as text made by treeOf,
// so one string covers class, name, order and nesting. The store helper reaches the saved records
// directly, which lets the tests inspect them or add odd ones between a save and a load.
class LayerFilterTreeTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure in the base set-up returns only from the base method, so it has to be tested
    // here. The drawing pointer then stays null, which the reset in TearDown accepts.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The drawing was made after the base set-up, so it goes before the base tear-down, in reverse
    // order.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  OdDbDatabase* db() { return drawing->database(); }
  // The layer table's "ACLYDICTIONARY", or null.
  OdDbDictionaryPtr store()
  {
    OdDbObjectPtr table = db()->getLayerTableId().openObject(OdDbObject::kForRead);
    OdDbDictionaryPtr extension = table->extensionDictionary().openObject(OdDbObject::kForRead);
    // A table without an extension dictionary ends here with a null result. Without this check the
    // getAt below would be called through a null pointer.
    if (extension.isNull()) return OdDbDictionaryPtr();
    return extension->getAt(OD_T("ACLYDICTIONARY")).openObject(OdDbObject::kForRead);
  }
  std::unique_ptr<TestDatabase> drawing;
};

std::string text(const OdString& value)
{
  std::string out;
  // Characters from 128 up become '?', one for each element of the string, so the result keeps the
  // length of the input.
  for (int i = 0; i < value.getLength(); ++i) out += char(value[i] < 128 ? value[i] : '?');
  return out;
}

// The tree as text: each filter's class, name and nested filters.
std::string treeOf(const OdLyLayerFilter* filter)
{
  std::string tree = text(filter->isA()->getClassName()) + ":" + text(filter->name());
  if (!filter->nestedFilters().isEmpty()) {
    tree += "(";
    // Each nested filter is followed by a space, the last one too. A root holding one filter
    // therefore gives "All(OdLyInUseFilter:All Used Layers )", and the expected strings below need
    // that space before the bracket.
    for (const OdLyLayerFilterPtr& nested : filter->nestedFilters()) tree += treeOf(nested.get()) + " ";
    tree += ")";
  }
  return tree;
}

TEST_F(LayerFilterTreeTest, FiltersAnswerByTheirClass)
{
  OdLyLayerFilterPtr plain = OdLyLayerFilter::createObject();
  EXPECT_TRUE(plain->name().isEmpty());
  EXPECT_EQ(nullptr, plain->parent());
  EXPECT_TRUE(plain->nestedFilters().isEmpty());
  EXPECT_TRUE(plain->filterExpression().isEmpty());
  // A refused name returns false and leaves the earlier one in place. After "Walls2" is accepted,
  // "x$y" and "#1" are both turned down, and the name is still "Walls2" at the end.
  EXPECT_FALSE(plain->setName(OD_T("A*")));
  EXPECT_TRUE(plain->setName(OD_T("Walls2")));
  EXPECT_FALSE(plain->setName(OD_T("x$y")));
  EXPECT_FALSE(plain->setName(OD_T("#1")));
  EXPECT_EQ(OdString(OD_T("Walls2")), plain->name());
  EXPECT_EQ(eOk, plain->setFilterExpression(OD_T("NAME==\"W*\"")));

  OdLyLayerFilterPtr root = OdLyRootFilter::createObject();
  OdLyLayerFilterPtr used = OdLyInUseFilter::createObject();
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  EXPECT_EQ(OdString(OD_T("All")), root->name());
  EXPECT_EQ(OdString(OD_T("All Used Layers")), used->name());
  EXPECT_EQ(OdString(OD_T("AcLyLayerFilter")), plain->isA()->getClassName());
  EXPECT_EQ(OdString(OD_T("AcLyLayerGroup")), group->isA()->getClassName());
  const struct
  {
    const OdLyLayerFilter* filter;
    bool renamable, generated, deletable, isGroup;
  } cases[] = {{plain.get(), true, false, true, false},
               {group.get(), true, false, true, true},
               {root.get(), false, true, false, false},
               {used.get(), false, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(treeOf(c.filter));
    EXPECT_EQ(c.renamable, c.filter->isRenamable());
    EXPECT_EQ(c.generated, c.filter->isGenerated());
    EXPECT_EQ(c.deletable, c.filter->isDeletable());
    EXPECT_EQ(c.isGroup, c.filter->isLayerGroup());
    EXPECT_TRUE(c.filter->acceptsNestedFilters());
    EXPECT_FALSE(c.filter->isProxyFilter());
    EXPECT_TRUE(c.filter->isSameAs(c.filter));
    // Picks a partner that is a different object: the root when the case is the plain filter, the
    // plain filter in the other three cases.
    EXPECT_FALSE(c.filter->isSameAs(plain.get() == c.filter ? root.get() : plain.get()));
  }

  // Which layers pass: the root every one, a group its listed ids, a property filter none.
  const OdDbObjectId zero = db()->getLayerZeroId();
  const OdDbObjectId other = drawing->real().addLayer(OD_T("Other"));
  // The same id is added twice and removed once, which leaves one entry: adding keeps duplicates,
  // and a removal takes out a single occurrence.
  group->addLayerId(other);
  group->addLayerId(other);
  group->removeLayerId(other);
  EXPECT_EQ(1u, group->layerIds().size());
  OdDbObjectPtr zeroRecord = zero.openObject(OdDbObject::kForRead);
  OdDbObjectPtr otherRecord = other.openObject(OdDbObject::kForRead);
  // These raw pointers borrow from zeroRecord and otherRecord, which must stay in scope for as
  // long as the layers are used.
  const auto* zeroLayer = dynamic_cast<const OdDbLayerTableRecord*>(zeroRecord.get());
  const auto* otherLayer = dynamic_cast<const OdDbLayerTableRecord*>(otherRecord.get());
  ASSERT_TRUE(zeroLayer && otherLayer);
  EXPECT_TRUE(root->acceptsLayer(zeroLayer));
  EXPECT_FALSE(plain->acceptsLayer(zeroLayer));
  EXPECT_TRUE(group->acceptsLayer(otherLayer));
  EXPECT_FALSE(group->acceptsLayer(zeroLayer));

  // A filter re-parented stays in its earlier parent's list.
  root->addNestedFilter(plain.get());
  group->addNestedFilter(plain.get());
  EXPECT_EQ(group.get(), plain->parent());
  EXPECT_EQ(1u, root->nestedFilters().size());
  // The parent is already the group by now, so removal from the root's list must not clear it.
  root->removeNestedFilter(plain.get());
  EXPECT_TRUE(root->nestedFilters().isEmpty());
  EXPECT_EQ(group.get(), plain->parent());
}

TEST_F(LayerFilterTreeTest, AFilterReadsItsItemsAndSkipsOthers)
{
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  drawing->add(record.get());
  const OdDbObjectId a = drawing->real().addLayer(OD_T("A")), b = drawing->real().addLayer(OD_T("B"));
  {
    OdSmartPtr<OdDbXrecDxfFiler> out = OdDbXrecDxfFiler::create(record.get(), db());
    out->writeInt32(90, 1);
    out->writeString(300, OD_T("Kept"));
    out->writeString(301, OD_T("COLOR==\"1\""));
    out->writeString(302, OD_T("skipped"));
    // A second 300 replaces the name only if the name is valid. This one contains '*', so "Kept"
    // stays and the read still returns eOk. The unknown code 302 does not stop the read either.
    out->writeString(300, OD_T("bad*name"));
  }
  OdLyLayerFilterPtr filter = OdLyLayerFilter::createObject();
  EXPECT_EQ(eOk, filter->readDxf(OdDbXrecDxfFiler::create(record.get(), db()).get()));
  EXPECT_EQ(OdString(OD_T("Kept")), filter->name());
  EXPECT_EQ(OdString(OD_T("COLOR==\"1\"")), filter->filterExpression());

  // A group with three ids: 90, 300 and a 330 per id, read back in order.
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(OD_T("Three"));
  // The repeated id shows that both order and duplicates survive the round trip; a set of ids
  // would come back with two entries.
  for (const OdDbObjectId& id : {a, b, a}) group->addLayerId(id);
  OdDbXrecordPtr groupRecord = OdDbXrecord::createObject();
  drawing->add(groupRecord.get());
  group->writeDxf(OdDbXrecDxfFiler::create(groupRecord.get(), db()).get());
  OdResBufPtr items = groupRecord->rbChain();
  std::string codes;
  for (const OdResBuf* item = items.get(); item; item = item->next()) codes += std::to_string(item->restype()) + " ";
  EXPECT_EQ("90 300 330 330 330 ", codes);
  OdLyLayerGroupPtr back = OdLyLayerGroup::createObject();
  EXPECT_EQ(eOk, back->readDxf(OdDbXrecDxfFiler::create(groupRecord.get(), db()).get()));
  EXPECT_EQ(OdString(OD_T("Three")), back->name());
  ASSERT_EQ(3u, back->layerIds().size());
  EXPECT_EQ(a, back->layerIds()[0]);
  EXPECT_EQ(b, back->layerIds()[1]);
  EXPECT_EQ(a, back->layerIds()[2]);
}

TEST_F(LayerFilterTreeTest, TheTreeIsSavedAndLoadedWithItsCurrentFilter)
{
  OdLyLayerFilterManagerPtr manager = newLayerFilterManager(db());
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(eOk, manager->loadFilters(root, current));
  // With nothing stored yet, the load still supplies the root and the in-use filter inside it, and
  // the root serves as current filter.
  EXPECT_EQ("OdLyRootFilter:All(OdLyInUseFilter:All Used Layers )", treeOf(root.get()));
  EXPECT_EQ(root.get(), current.get());

  OdLyLayerFilterPtr first = OdLyLayerFilter::createObject(), second = OdLyLayerFilter::createObject();
  first->setName(OD_T("First"));
  second->setName(OD_T("Second"));
  second->setFilterExpression(OD_T("NAME==\"S*\""));
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(OD_T("Group"));
  group->addLayerId(db()->getLayerZeroId());
  root->addNestedFilter(first.get());
  root->addNestedFilter(second.get());
  second->addNestedFilter(group.get());
  // The current filter may sit deeper in the tree: the group is nested in Second, which is nested
  // in the root.
  manager->saveFilters(root.get(), group.get());
  {
    OdDbDictionaryPtr stored = store();
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(2u, stored->numEntries()) << "the generated filters are not stored";
    EXPECT_TRUE(stored->has(OD_T("*A1")));
    // Stored filters are numbered without counting the generated one, so Second, the root's third
    // child, is found under "*A2".
    OdDbObjectPtr secondRecord = stored->getAt(OD_T("*A2")).openObject(OdDbObject::kForRead);
    ASSERT_FALSE(secondRecord.isNull());
    // Nested filters hang on their parent's record in the same way as the top ones hang on the
    // layer table: an extension dictionary with its own "ACLYDICTIONARY", where numbering starts
    // again at "*A1".
    OdDbDictionaryPtr nestedExtension = secondRecord->extensionDictionary().openObject(OdDbObject::kForRead);
    ASSERT_FALSE(nestedExtension.isNull());
    OdDbDictionaryPtr nested = nestedExtension->getAt(OD_T("ACLYDICTIONARY")).openObject(OdDbObject::kForRead);
    ASSERT_FALSE(nested.isNull());
    EXPECT_TRUE(nested->has(OD_T("*A1")));
  }

  // Two loads give two trees, each as saved, with the group as current filter.
  OdLyLayerFilterPtr again, againCurrent, third, thirdCurrent;
  // A new manager finds the same tree as the one that saved it, so the result comes from the
  // drawing and not from state kept in the manager.
  ASSERT_EQ(eOk, newLayerFilterManager(db())->loadFilters(again, againCurrent));
  ASSERT_EQ(eOk, manager->loadFilters(third, thirdCurrent));
  const std::string want =
      "OdLyRootFilter:All(OdLyInUseFilter:All Used Layers AcLyLayerFilter:First AcLyLayerFilter:Second(AcLyLayerGroup:Group ) )";
  EXPECT_EQ(want, treeOf(again.get()));
  EXPECT_EQ(want, treeOf(third.get()));
  EXPECT_NE(again.get(), third.get());
  ASSERT_FALSE(againCurrent.isNull());
  EXPECT_EQ(OdString(OD_T("Group")), againCurrent->name());
  // Index 2 is Second: the in-use filter is at 0 and First at 1.
  EXPECT_EQ(OdString(OD_T("NAME==\"S*\"")), again->nestedFilters()[2]->filterExpression());
  ASSERT_TRUE(againCurrent->isLayerGroup());
  // The cast relies on the isLayerGroup assertion just above.
  EXPECT_EQ(db()->getLayerZeroId(), static_cast<OdLyLayerGroup*>(againCurrent.get())->layerIds()[0]);

  // The root as current filter is never stored: the load gives the root.
  manager->saveFilters(again.get(), again.get());
  ASSERT_EQ(eOk, manager->loadFilters(third, thirdCurrent));
  EXPECT_EQ(third.get(), thirdCurrent.get());

  // Saving the fixed filters only removes the store and the emptied extension dictionary.
  OdLyLayerFilterPtr bare, bareCurrent;
  OdLyLayerFilterPtr fresh = OdLyRootFilter::createObject();
  // The temporary smart pointer ends with this statement; the parent's list of smart pointers
  // keeps the filter alive.
  fresh->addNestedFilter(OdLyInUseFilter::createObject().get());
  manager->saveFilters(fresh.get(), fresh.get());
  EXPECT_TRUE(store().isNull());
  // The store helper returns null both for a missing extension dictionary and for one without the
  // entry, so the table is checked separately.
  OdDbObjectPtr table = db()->getLayerTableId().openObject(OdDbObject::kForRead);
  EXPECT_TRUE(table->extensionDictionary().isNull());
}

TEST_F(LayerFilterTreeTest, UnknownClassesAreSkippedAndWrongObjectsRefused)
{
  OdLyLayerFilterManagerPtr manager = newLayerFilterManager(db());
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(eOk, manager->loadFilters(root, current));
  OdLyLayerFilterPtr kept = OdLyLayerFilter::createObject();
  kept->setName(OD_T("Kept"));
  root->addNestedFilter(kept.get());
  manager->saveFilters(root.get(), nullptr);
  {
    OdDbDictionaryPtr stored = store();
    ASSERT_FALSE(stored.isNull());
    // The helper opens the dictionary for read, and setAt needs it open for write.
    stored->upgradeOpen();
    // A record of a class nobody registered, one without a class, and one of a class that is
    // no filter (the last ends the load).
    for (const char16_t* name : {u"NoSuchFilterClass", u""}) {
      OdDbXrecordPtr record = OdDbXrecord::createObject();
      stored->setAt(OD_T("*A"), record.get());
      OdSmartPtr<OdDbXrecDxfFiler> out = OdDbXrecDxfFiler::create(record.get(), db());
      // Code 1 carries the class name. For the empty name it is left out, so that record starts
      // directly with its 300 item.
      if (*name) out->writeString(1, OdString(name));
      out->writeString(300, OD_T("Lost"));
    }
  }
  OdLyLayerFilterPtr back, backCurrent;
  ASSERT_EQ(eOk, manager->loadFilters(back, backCurrent));
  // Neither "Lost" record appears, and the valid filter stored beside them is still loaded.
  EXPECT_EQ("OdLyRootFilter:All(OdLyInUseFilter:All Used Layers AcLyLayerFilter:Kept )", treeOf(back.get()));
  {
    OdDbDictionaryPtr stored = store();
    stored->upgradeOpen();
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    stored->setAt(OD_T("*A"), record.get());
    OdDbXrecDxfFiler::create(record.get(), db())->writeString(1, OD_T("AcDbLine"));
  }
  // Zero stands for "nothing thrown", so a load that returns normally fails the check below. The
  // error arrives as an exception here, not as a returned status.
  int code = 0;
  try {
    manager->loadFilters(back, backCurrent);
  } catch (const OdError& e) {
    code = e.code();
  }
  EXPECT_EQ(eNotThatKindOfClass, code);
}
// A filter's record kept again among its own nested filters (a damaged drawing) is read once:
// the load ends instead of reading the record inside itself for ever.
TEST_F(LayerFilterTreeTest, ARecordAmongItsOwnNestedFiltersIsReadOnce)
{
  OdLyLayerFilterManagerPtr manager = newLayerFilterManager(db());
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(eOk, manager->loadFilters(root, current));
  OdLyLayerFilterPtr first = OdLyLayerFilter::createObject();
  first->setName(OD_T("First"));
  root->addNestedFilter(first.get());
  manager->saveFilters(root.get(), nullptr);
  {
    OdDbDictionaryPtr stored = store();
    ASSERT_FALSE(stored.isNull());
    const OdDbObjectId recordId = stored->getAt(OD_T("*A1"));
    OdDbObjectPtr record = recordId.openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(record.isNull());
    record->createExtensionDictionary();
    OdDbDictionaryPtr extension = record->extensionDictionary().openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(extension.isNull());
    OdDbDictionaryPtr nested = OdDbDictionary::createObject();
    extension->setAt(OD_T("ACLYDICTIONARY"), nested.get());
    // This closes the loop: the record's extension dictionary holds "ACLYDICTIONARY", whose "*A1"
    // is the record itself.
    nested->setAt(OD_T("*A1"), record.get());
  }
  OdLyLayerFilterPtr back, backCurrent;
  ASSERT_EQ(eOk, manager->loadFilters(back, backCurrent));
  // First is listed once and without brackets, so its own record was not added as a nested filter.
  EXPECT_EQ("OdLyRootFilter:All(OdLyInUseFilter:All Used Layers AcLyLayerFilter:First )", treeOf(back.get()));
}
}  // namespace

