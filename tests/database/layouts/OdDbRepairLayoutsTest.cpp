// The layout repair after a drawing is read: entries that are not layouts go, layouts without
// a usable block are erased, the others are linked with their block, the two current spaces
// get a layout when they lack one, and the tabs are numbered again.
#include <gtest/gtest.h>
#include <memory>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbXrecord.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbRepairLayouts.h"
#include "database/objects/OdDbDictionary.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// A new drawing (Model, Layout1 and Layout2) of a real database.
class RepairLayoutsTest : public NewDrawingTest
{
protected:
  OdDbDictionaryPtr layouts(OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    return OdDbDictionary::castFrom(database->getLayoutDictionaryId(false).openObject(mode).get());
  }
  OdDbLayoutPtr layoutAt(const char16_t* name)
  {
    OdDbDictionaryPtr dictionary = layouts();
    if (dictionary.isNull()) return OdDbLayoutPtr();
    return OdDbLayout::castFrom(dictionary->openAt(OdString(name)).get());
  }
  // A layout on the block with the tab order, listed in the layout dictionary only.
  OdDbObjectId listLayout(const char16_t* name, const OdDbObjectId& block, int tabOrder)
  {
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    implOf(layout.get())->m_layoutName = OdString(name);
    implOf(layout.get())->m_blockTableRecordId = block;
    implOf(layout.get())->m_tabOrder = tabOrder;
    return layouts(OdDbObject::kForWrite)->setAt(OdString(name), layout.get());
  }
  OdDbObjectId layoutOfBlock(const OdDbObjectId& block)
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForRead).get());
    return record.isNull() ? OdDbObjectId() : record->getLayoutId();
  }

};

TEST_F(RepairLayoutsTest, ForeignEntriesGoLayoutsWithoutABlockAreErasedAndTheTabsRunOn)
{
  {
    OdDbXrecordPtr junk = OdDbXrecord::createObject();
    layouts(OdDbObject::kForWrite)->setAt(OdString(u"Junk"), junk.get());
  }
  const OdDbObjectId lostBlock = drawing->add(OdDbBlockTableRecord::createObject().get());
  const OdDbObjectId lost = listLayout(u"Lost", lostBlock, 3);
  lostBlock.openObject(OdDbObject::kForWrite)->erase();
  // A block that does not know its layout, and a gap in the tab orders.
  const OdDbObjectId sheetBlock = drawing->add(OdDbBlockTableRecord::createObject().get());
  const OdDbObjectId sheet = listLayout(u"Sheet", sheetBlock, 9);
  {
    OdDbLayoutPtr second = OdDbLayout::castFrom(layouts()->getAt(OdString(u"Layout2")).openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(second.isNull());
    second->setTabOrder(6);
  }

  odDbRepairLayouts(database);

  EXPECT_FALSE(layouts()->has(OdString(u"Junk")));
  EXPECT_TRUE(lost.isErased());
  EXPECT_EQ(sheet, layoutOfBlock(sheetBlock));
  int tab = 0;
  for (const char16_t* name : {u"Model", u"Layout1", u"Layout2", u"Sheet"}) {
    OdDbLayoutPtr layout = layoutAt(name);
    ASSERT_FALSE(layout.isNull()) << tab;
    EXPECT_EQ(tab++, layout->getTabOrder());
  }
  EXPECT_EQ(4u, layouts()->numEntries());
  // A second repair finds nothing to change.
  odDbRepairLayouts(database);
  EXPECT_EQ(4u, layouts()->numEntries());
  EXPECT_EQ(3, layoutAt(u"Sheet")->getTabOrder());
}

TEST_F(RepairLayoutsTest, SpacesWithoutALayoutGetModelAndLayout1)
{
  const OdDbObjectId model = database->getModelSpaceId();
  const OdDbObjectId paper = database->getPaperSpaceId();
  for (const char16_t* name : {u"Model", u"Layout1"}) {
    const OdDbObjectId id = layouts(OdDbObject::kForWrite)->remove(OdString(name));
    id.openObject(OdDbObject::kForWrite)->erase();
  }
  for (const OdDbObjectId& block : {model, paper})
    OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get())->setLayoutId(OdDbObjectId());

  odDbRepairLayouts(database);

  OdDbLayoutPtr modelLayout = layoutAt(u"Model");
  OdDbLayoutPtr paperLayout = layoutAt(u"Layout1");
  ASSERT_FALSE(modelLayout.isNull());
  ASSERT_FALSE(paperLayout.isNull());
  EXPECT_EQ(model, modelLayout->getBlockTableRecordId());
  EXPECT_EQ(paper, paperLayout->getBlockTableRecordId());
  EXPECT_EQ(modelLayout->objectId(), layoutOfBlock(model));
  EXPECT_EQ(paperLayout->objectId(), layoutOfBlock(paper));
  EXPECT_TRUE(modelLayout->modelType());
  EXPECT_FALSE(paperLayout->modelType());
  EXPECT_EQ(0, modelLayout->getTabOrder());
  EXPECT_EQ(1, paperLayout->getTabOrder());
  EXPECT_EQ(2, layoutAt(u"Layout2")->getTabOrder());
}

// A layout whose name and dictionary key differ (one of them damaged in a file): the key
// follows the layout's name; when the name is empty or another entry holds it, the layout
// takes its key as its name.
TEST_F(RepairLayoutsTest, ALayoutsKeyAndNameAreMadeToAgree)
{
  const OdDbObjectId first = layouts()->getAt(OdString(u"Layout1"));
  const OdDbObjectId second = layouts()->getAt(OdString(u"Layout2"));
  const OdDbObjectId model = layouts()->getAt(OdString(u"Model"));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  ASSERT_FALSE(model.isNull());
  ASSERT_TRUE(layouts(OdDbObject::kForWrite)->setName(OdString(u"Layout1"), OdString(u"Lay/ut1")));
  implOf(OdDbLayout::castFrom(second.openObject(OdDbObject::kForWrite).get()).get())->m_layoutName =
      OdString(u"Model");
  implOf(OdDbLayout::castFrom(model.openObject(OdDbObject::kForWrite).get()).get())->m_layoutName =
      OdString();

  odDbRepairLayouts(database);

  EXPECT_EQ(first, layouts()->getAt(OdString(u"Layout1")));
  EXPECT_FALSE(layouts()->has(OdString(u"Lay/ut1")));
  EXPECT_EQ(second, layouts()->getAt(OdString(u"Layout2")));
  EXPECT_EQ(model, layouts()->getAt(OdString(u"Model")));
  for (const char16_t* name : {u"Model", u"Layout1", u"Layout2"}) {
    OdDbLayoutPtr layout = layoutAt(name);
    ASSERT_FALSE(layout.isNull()) << name;
    EXPECT_EQ(OdString(name), layout->getLayoutName());
  }
}

TEST_F(RepairLayoutsTest, ADrawingWithoutALayoutDictionaryGetsOne)
{
  const OdDbObjectId dictionary = database->getLayoutDictionaryId(false);
  OdDbDictionaryPtr named =
      OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  named->remove(OdString(u"ACAD_LAYOUT"));
  dictionary.openObject(OdDbObject::kForWrite)->erase();
  named.release();

  odDbRepairLayouts(database);

  EXPECT_FALSE(layoutAt(u"Model").isNull());
  EXPECT_FALSE(layoutAt(u"Layout1").isNull());
}

TEST_F(DbModuleTest, RepairLayoutsLeavesADrawingWithoutANamedObjectsDictionaryAlone)
{
  TestDatabase empty(false);
  EXPECT_NO_THROW(odDbRepairLayouts(empty.database()));
  EXPECT_TRUE(empty.database()->getLayoutDictionaryId(false).isNull());
}

}  // namespace
