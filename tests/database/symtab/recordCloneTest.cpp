// Copied records put into their table: each duplicate-record mode, empty names, and the
// external-reference bind and merge forms.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// A source drawing with the record that is copied, and a destination drawing holding an empty
// layer table; the copy's id map goes from one to the other.
class RecordClone : public SymtabDrawingTest
{
protected:
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    from.reset(new RealDb(false));
    source = from->add(OdDbLayerTableRecord::createObject().get());
    fresh();
  }
  void TearDown() override
  {
    table.release();
    map.release();
    from.reset();
    SymtabDrawingTest::TearDown();
  }
  // A new destination holding an empty layer table, and a new map of the default copy (context
  // 8, duplicate records ignored).
  void fresh()
  {
    table.release();
    map.release();
    real.reset(new RealDb(false));
    db = real->db();
    real->enableUndo();
    table = OdDbLayerTable::createObject();
    add(table.get());
    map = OdDbIdMappingImpl::castFrom(odDbCreateIdMapping(8).get());
    map->setSourceDatabase(from->db());
    map->setDestinationDatabase(db);
  }

  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  // A copy as the clone pass leaves it: resident in the destination, not yet owned.
  OdDbLayerTableRecordPtr copyNamed(const OdString& name)
  {
    OdDbLayerTableRecordPtr copy = OdDbLayerTableRecord::createObject();
    copy->setName(name);
    add(copy.get());
    return copy;
  }
  OdDbCloneIdPair pairFor(const OdDbObject* copy)
  {
    OdDbCloneIdPair pair;
    pair.key = source;
    pair.value = copy->objectId();
    pair.cloned = true;
    return pair;
  }
  // The map's entry of the source record; false when the append stored none.
  bool entry(OdDbIdMapEntry& found) const
  {
    found = OdDbIdMapEntry(source, OdDbObjectId());
    return map->lookup(found);
  }

  std::unique_ptr<RealDb> from;
  OdDbObjectId source;
  OdSmartPtr<OdDbIdMappingImpl> map;
  OdDbLayerTablePtr table;
};

TEST_F(RecordClone, DuplicateNamesFollowTheMappingMode)
{
  struct Case
  {
    int mode;
    const char16_t* held;     // a record the table holds before the copy comes
    const char16_t* copied;   // the copy's name
    const char16_t* result;   // the copy's name afterwards
    bool appended;            // the copy is in the table under its own id
  };
  const Case cases[] = {
      {1, u"Other", u"Walls", u"Walls", true},
      {1, u"WALLS", u"Walls", u"Walls", false},
      {4, u"Other", u"Walls", u"$0$Walls", true},
      {4, u"$0$Walls", u"Walls", u"$1$Walls", true},
      {5, u"Other", u"$3$Walls", u"Walls", true},
      {5, u"Other", u"Walls", u"Walls", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " copy " << textOf(c.copied));
    fresh();
    map->setDuplicateRecordCloning(c.mode);
    const OdDbObjectId held = addLayer(c.held);
    OdDbLayerTableRecordPtr copy = copyNamed(c.copied);
    OdDbCloneIdPair pair = pairFor(copy.get());
    copy->appendToOwner(pair, table.get(), map.get());
    EXPECT_EQ(textOf(c.result), textOf(copy->getName()));
    if (c.appended) {
      EXPECT_EQ(table->objectId(), copy->ownerId());
      EXPECT_EQ(copy->objectId(), table->getAt(copy->getName()));
      EXPECT_EQ(copy->objectId(), pair.value);
      OdDbIdMapEntry stored;
      EXPECT_FALSE(entry(stored));
    } else {
      // The copy gives way: the pair names the held record, the database object owns the copy.
      EXPECT_EQ(held, pair.value);
      EXPECT_FALSE(pair.cloned);
      OdDbIdMapEntry stored;
      ASSERT_TRUE(entry(stored));
      EXPECT_EQ(held, stored.value());
      EXPECT_EQ(db->objectId(), copy->ownerId());
      EXPECT_EQ(held, table->getAt(c.held));
    }
  }
}

TEST_F(RecordClone, ReplaceModeSwapsTheCopyIntoTheHeldRecordsId)
{
  map->setDuplicateRecordCloning(2);
  const OdDbObjectId held = addLayer(OD_T("Walls"));
  OdDbLayerTableRecordPtr copy = copyNamed(OD_T("WALLS"));
  copy->setIsFrozen(true);
  OdDbCloneIdPair pair = pairFor(copy.get());
  copy->appendToOwner(pair, table.get(), map.get());
  EXPECT_EQ(held, pair.value);
  EXPECT_EQ(held, copy->objectId());
  OdDbIdMapEntry stored;
  ASSERT_TRUE(entry(stored));
  EXPECT_EQ(held, stored.value());
  // The table's entry of the name is now the copy.
  OdDbLayerTableRecordPtr now = table->getAt(OD_T("walls"), OdDbObject::kForRead);
  EXPECT_EQ(copy.get(), now.get());
  EXPECT_EQ(table->objectId(), copy->ownerId());
}

TEST_F(RecordClone, EmptyNameIsWarnedAndGenerated)
{
  OdDbLayerTableRecordPtr copy = OdDbLayerTableRecord::createObject();
  add(copy.get());
  OdDbCloneIdPair pair = pairFor(copy.get());
  copy->appendToOwner(pair, table.get(), map.get());
  // The destination's host is told, with the source record.
  ASSERT_EQ(1u, real->warnings.size());
  EXPECT_EQ(0u, real->warnings[0].find(textOf(real->host()->formatMessage(eEmptyRecordName)))) << real->warnings[0];
  EXPECT_EQ(textOf(odDbGeneratedRecordName(copy->objectId())), textOf(copy->getName()));
  EXPECT_EQ(copy->objectId(), table->getAt(copy->getName()));
}

// The map of a copy from an external reference names the reference's block.
TEST_F(RecordClone, ExternalReferenceBindAndMergeNames)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::createObject();
  add(blocks.get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("X"));
  const OdDbObjectId xrefBlock = blocks->add(block.get());
  block.release();
  blocks.release();
  map->setXrefBlockId(xrefBlock);
  // Bind: X$0$L is taken, so the copy becomes X$1$L.
  map->setDeepCloneContext(3);
  map->setDuplicateRecordCloning(3);
  addLayer(OD_T("X$0$L"));
  OdDbLayerTableRecordPtr bound = copyNamed(OD_T("L"));
  OdDbCloneIdPair pair = pairFor(bound.get());
  bound->appendToOwner(pair, table.get(), map.get());
  EXPECT_EQ("X$1$L", textOf(bound->getName()));
  EXPECT_FALSE(bound->isDependent());

  // Merge: X|M, dependent on the block and resolved.
  map->setDeepCloneContext(4);
  map->setDuplicateRecordCloning(1);
  OdDbLayerTableRecordPtr merged = copyNamed(OD_T("M"));
  pair = pairFor(merged.get());
  merged->appendToOwner(pair, table.get(), map.get());
  EXPECT_EQ("X|M", textOf(merged->getName()));
  EXPECT_TRUE(merged->isDependent());
  EXPECT_TRUE(merged->isResolved());
  EXPECT_EQ(xrefBlock, merged->xrefBlockId());
  EXPECT_EQ(merged->objectId(), table->getAt(OD_T("x|m")));

  // Insert of an external reference: the name is kept.
  map->setDeepCloneContext(9);
  OdDbLayerTableRecordPtr inserted = copyNamed(OD_T("N"));
  pair = pairFor(inserted.get());
  inserted->appendToOwner(pair, table.get(), map.get());
  EXPECT_EQ("N", textOf(inserted->getName()));
  EXPECT_EQ(table->objectId(), inserted->ownerId());
}

// A dictionary entry copied while a drawing is bound or merged is named after the reference's
// block, as a record is; inserting keeps its key.
TEST_F(RecordClone, DictionaryEntriesOfAReferencedDrawingAreNamedAfterItsBlock)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::createObject();
  add(blocks.get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("X"));
  map->setXrefBlockId(blocks->add(block.get()));
  block.release();
  blocks.release();
  OdDbDictionaryPtr sourceEntries = OdDbDictionary::createObject();
  from->add(sourceEntries.get());
  const OdDbObjectId key = sourceEntries->setAt(OD_T("NAME"), OdDbXrecord::createObject().get());
  sourceEntries.release();

  struct Case { int context; const char* expected; };
  for (const Case& c : {Case{3, "X$1$NAME"}, Case{7, "X|NAME"}, Case{9, "NAME"}}) {
    SCOPED_TRACE(c.context);
    map->setDeepCloneContext(c.context);
    OdDbDictionaryPtr target = OdDbDictionary::createObject();
    add(target.get());
    target->setAt(OD_T("X$0$NAME"), OdDbXrecord::createObject().get());
    OdDbXrecordPtr copy = OdDbXrecord::createObject();
    add(copy.get());
    OdDbCloneIdPair pair;
    pair.key = key;
    pair.value = copy->objectId();
    pair.cloned = true;
    copy->appendToOwner(pair, target.get(), map.get());
    EXPECT_EQ(c.expected, textOf(target->nameAt(copy->objectId())));
  }
}

TEST_F(RecordClone, RecordThatDeclinesManglingMapsOntoTheHeldOne)
{
  OdDbRegAppTablePtr apps = OdDbRegAppTable::createObject();
  add(apps.get());
  OdDbRegAppTableRecordPtr held = OdDbRegAppTableRecord::createObject();
  held->setName(OD_T("APP"));
  const OdDbObjectId heldId = apps->add(held.get());
  map->setDuplicateRecordCloning(4);
  OdDbRegAppTableRecordPtr copy = OdDbRegAppTableRecord::createObject();
  copy->setName(OD_T("APP"));
  add(copy.get());
  OdDbCloneIdPair pair = pairFor(copy.get());
  copy->appendToOwner(pair, apps.get(), map.get());
  EXPECT_EQ("APP", textOf(copy->getName()));
  EXPECT_EQ(heldId, pair.value);
  EXPECT_EQ(db->objectId(), copy->ownerId());
}

TEST_F(RecordClone, OwnersThatAreNoTableKeepTheObjectRule)
{
  OdDbLayerTableRecordPtr copy = copyNamed(OD_T("Walls"));
  OdDbLayerTableRecordPtr notATable = copyNamed(OD_T("Other"));
  OdDbCloneIdPair pair = pairFor(copy.get());
  EXPECT_EQ(eInvalidOwnerObject, codeOf([&] { copy->appendToOwner(pair, notATable.get(), map.get()); }));
}
}  // namespace
