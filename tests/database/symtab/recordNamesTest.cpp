// Record names for R14 and older: the old-style conversion under the drawing's code page, the
// marks of external-reference blocks whose dependent names are long, and the uniqueness step.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/convert/OdDbVersionConversion.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdCodePage.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class RecordNamesTest : public SymtabDrawingTest
{
protected:
  RecordNamesTest() : SymtabDrawingTest(true) {}

  // The name a layer of that name gets for an R14 DWG save.
  OdString shortLayerName(const OdString& name)
  {
    const OdDbObjectId id = real->addLayer(name);
    OdDbObjectPtr layer = id.openObject(OdDbObject::kForWrite);
    OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(layer.get());
    impl->prepareForSave(layer.get(), 1, 21);
    return impl->name();
  }
};

// Letters that the drawing's code page holds stay (upper-cased); what it cannot hold becomes "_".
TEST_F(RecordNamesTest, ConversionKeepsTheLettersOfTheCodePage)
{
  const struct
  {
    OdCodePageId codePage;
    const char16_t* name;
    const char16_t* converted;
  } cases[] = {
      {kCpAnsi1252, u"H\u00f6he", u"H\u00d6HE"},
      {kCpAnsi1251, u"Br\u00fccke", u"BR_CKE"},
      {kCpAnsi1252, u"a\u00d7b \u00e9", u"A_B_\u00c9"},   // the multiplication sign is no letter
      {kCpAnsi1252, u"\u0416ar", u"_AR"},                 // Cyrillic is not in 1252
      {kCpAnsi1251, u"\u0436ar", u"\u0416AR"},
      {kCpAnsi1252, u"keep$-_", u"KEEP$-_"},
  };
  for (const auto& c : cases) {
    db->setDrawingCodePageRaw(c.codePage);
    const OdString converted = shortLayerName(OdString(c.name));
    EXPECT_TRUE(OdString(c.converted) == converted) << textOf(OdString(c.name)) << " gave " << textOf(converted);
  }
}

// A record whose owner is no table cannot be made unique: the uniqueness step refuses it. A
// name that only changes its letter case needs no uniqueness step.
TEST_F(RecordNamesTest, UniquenessNeedsATableAsOwner)
{
  const OdDbObjectId owner = db->getLayerZeroId();
  for (const char16_t* name : {u"a b", u"lower"}) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->recordImpl()->setNameField(OdString(name));
    add(layer.get(), owner);
    const OdResult code = codeOf([&] { layer->recordImpl()->prepareForSave(layer.get(), 1, 21); });
    if (OdString(name) == OdString(u"a b")) {
      EXPECT_EQ(eNotThatKindOfClass, code);
      EXPECT_EQ(OdString(u"a b"), layer->recordImpl()->name());
    } else {
      EXPECT_EQ(eOk, code);
      EXPECT_EQ(OdString(u"LOWER"), layer->recordImpl()->name());
    }
  }
}

TEST_F(RecordNamesTest, MakeNameUniqueCountsOnFromZero)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
  OdDbSymbolTableImpl* table = OdDbSymbolTableImpl::getImpl(layers.get());
  real->addLayer(OD_T("WALL"));
  real->addLayer(OD_T("WALL0"));
  real->addLayer(OD_T("ABCDEFGHIJKLMNOPQRSTUVWXY"));  // 25 characters
  EXPECT_EQ(OdString(OD_T("FREE")), table->makeNameUnique(OD_T("FREE")));
  EXPECT_EQ(OdString(OD_T("WALL1")), table->makeNameUnique(OD_T("WALL")));
  EXPECT_EQ(OdString(OD_T("ABCDEFGHIJKLMNOPQRSTUVWX0")), table->makeNameUnique(OD_T("ABCDEFGHIJKLMNOPQRSTUVWXY")));
}

// A dependent record of 32 or more characters marks its external reference's block once; the
// marked block's name, and the prefix of its dependent names, shrink to 4 characters.
TEST_F(RecordNamesTest, LongDependentNamesMarkTheirBlock)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("XREFBLOCKNAME"));
  const OdDbObjectId blockId = blocks->add(block.get());
  block.release();
  const OdString longName(OD_T("XREFBLOCKNAME|A_VERY_LONG_LAYER_NAME_INDEED"));
  const OdDbObjectId layerId = real->addLayer(longName);
  const OdDbObjectId shortId = real->addLayer(OD_T("XREFBLOCKNAME|SHORT"));
  for (const OdDbObjectId& id : {layerId, shortId}) {
    OdDbObjectPtr layer = id.openObject(OdDbObject::kForWrite);
    odDbRecordImpl(layer.get())->setXrefBlockId(blockId, layer.get());
  }
  OdDbLayerTablePtr layers = OdDbLayerTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get());
  OdArray<OdDbObjectId> marked;
  OdDbSymbolTableImpl::getImpl(layers.get())->collectLongDependentXrefBlocks(marked);
  ASSERT_EQ(1u, marked.size());
  EXPECT_EQ(blockId, marked[0]);
  EXPECT_TRUE(blockId.stub()->flagsSet(kOdDbStubLongDependentNames));
  OdDbSymbolTableImpl::getImpl(layers.get())->collectLongDependentXrefBlocks(marked);
  EXPECT_EQ(1u, marked.size());  // marked once

  const struct
  {
    OdDbObjectId id;
    const OdChar* converted;
  } cases[] = {{layerId, OD_T("XREF|A_VERY_LONG_LAYER_NAME_IND")}, {shortId, OD_T("XREF|SHORT")}, {blockId, OD_T("XREF")}};
  for (const auto& c : cases) {
    OdDbObjectPtr record = c.id.openObject(OdDbObject::kForWrite);
    odDbRecordImpl(record.get())->prepareForSave(record.get(), 1, 21);
    EXPECT_EQ(OdString(c.converted), odDbRecordImpl(record.get())->name());
  }
  blockId.stub()->setFlags(kOdDbStubLongDependentNames, false);
}

// A block saved to R14 DWG takes its long name back through its own name setter; when another
// block holds the long name by then, the short one stays and the round-trip items still go.
TEST_F(RecordNamesTest, ABlockTakesItsLongNameBackThroughItsNameSetter)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  const OdString longName(OD_T("Door Frame With A Long Name"));
  const struct
  {
    bool taken;
    const OdChar* after;
  } cases[] = {{false, OD_T("Door Frame With A Long Name")}, {true, OD_T("DOOR_FRAME_WITH_A_LONG_NAME")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(longName);
    blocks->add(block.get());
    OdDbSymbolTableRecordImpl* impl = odDbRecordImpl(block.get());
    impl->prepareForSave(block.get(), 0, 21);
    ASSERT_EQ(OdString(OD_T("DOOR_FRAME_WITH_A_LONG_NAME")), impl->name());
    ASSERT_FALSE(block->extensionDictionary().isNull());
    OdDbBlockTableRecordPtr holder;
    if (c.taken) {
      holder = OdDbBlockTableRecord::createObject();
      holder->setName(longName);
      blocks->add(holder.get());
    }
    impl->completeLoad(block.get(), 0, 21);
    EXPECT_EQ(OdString(c.after), impl->name());
    EXPECT_EQ(block->objectId(), blocks->getAt(OdString(c.after)));
    EXPECT_TRUE(block->extensionDictionary().isNull());
    ASSERT_EQ(eOk, block->erase());
    if (!holder.isNull()) {
      ASSERT_EQ(eOk, holder->erase());
    }
  }
}

// The save conversion marks the external-reference blocks of long dependent names only for an
// R14-or-older save, cuts their names with the mark and clears it once the tables converted.
TEST_F(RecordNamesTest, ASaveToR14MarksLongDependentBlocksForThatSaveOnly)
{
  const struct
  {
    OdInt32 target;
    const OdChar* block;
    const OdChar* layer;
  } cases[] = {{23, OD_T("XREFBLOCKNAME"), OD_T("XREFBLOCKNAME|A_very_long_layer_name_indeed")},
               {21, OD_T("XREF"), OD_T("XREF|A_VERY_LONG_LAYER_NAME_IND")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    OdDbObjectId blockId;
    {
      OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OD_T("XREFBLOCKNAME"));
      blockId = blocks->add(block.get());
    }
    const OdDbObjectId layerId = real->addLayer(OD_T("XREFBLOCKNAME|A_very_long_layer_name_indeed"));
    {
      OdDbObjectPtr layer = layerId.openObject(OdDbObject::kForWrite);
      odDbRecordImpl(layer.get())->setXrefBlockId(blockId, layer.get());
    }
    odDbConvertToOlderRelease(db, 0, c.target);
    EXPECT_FALSE(blockId.stub()->flagsSet(kOdDbStubLongDependentNames));
    for (const auto& record : {std::make_pair(blockId, c.block), std::make_pair(layerId, c.layer)}) {
      OdDbObjectPtr object = record.first.openObject(OdDbObject::kForWrite);
      EXPECT_EQ(textOf(OdString(record.second)), textOf(odDbRecordImpl(object.get())->name()));
      ASSERT_EQ(eOk, object->erase());
    }
  }
}

}  // namespace
