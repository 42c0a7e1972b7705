// The check-in's combined id map (one database for origin and destination, a repeated key
// replaces its pair, key order) and the swapping filer on a real drawing: references sent
// through the map and recorded, unknown references of another drawing read as null, owned
// objects swapping places with their counterparts, and the undo record of the translations.
#include <gtest/gtest.h>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/services/OdApLongTransactionSwapping.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
typedef OdApLongTransactionManagerImpl::CombinedIdMapping CombinedIdMapping;
typedef OdApLongTransactionManagerImpl::SwappingFiler SwappingFiler;

// Every test works on a live drawing, reached through database. The helpers return ids instead of
// open pointers, so a test can open the same object again for write when it hands it to the filer.
class LongTransactionSwappingTest : public NewDrawingTest
{
protected:
  OdDbObjectId line()
  {
    OdDbLinePtr made = OdDbLine::createObject();
    return OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(made.get());
  }
  // The record is named before it is added, because a symbol table files its records by name.
  OdDbObjectId layer(const char* name)
  {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(OdString(name));
    return OdDbSymbolTable::castFrom(database->getLayerTableId().openObject(OdDbObject::kForWrite).get())
        ->add(record.get());
  }
  // The extension dictionary of the object, made when missing, with an xrecord under "DATA"
  // holding the text.
  OdDbObjectId dictionaryWith(const OdDbObjectId& owner, const char* text)
  {
    OdDbObjectPtr object = owner.openObject(OdDbObject::kForWrite);
    object->createExtensionDictionary();
    const OdDbObjectId id = object->extensionDictionary();
    // The id has been read by now, since the pointer is null after release(). Letting go here also
    // ends the write access to the owner before its dictionary is opened.
    object.release();
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(id.openObject(OdDbObject::kForWrite).get());
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    dictionary->setAt(OD_T("DATA"), record.get());
    OdResBufPtr data = OdResBuf::newRb(1);
    data->setString(OdString(text));
    record->setFromRbChain(data.get());
    return id;
  }
  // Reads back what dictionaryWith stored, taking just the first item of the chain. A missing
  // dictionary and a missing record give different texts, so a failed comparison shows which step
  // was absent.
  static std::string textIn(const OdDbObjectId& dictionaryId)
  {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject().get());
    if (dictionary.isNull()) return "(none)";
    OdDbXrecordPtr record = OdDbXrecord::castFrom(dictionary->getAt(OD_T("DATA")).openObject().get());
    if (record.isNull()) return "(no record)";
    return record->rbChain()->getString().ansiChars();
  }
  // Only the destination is set, so the source drawing that a combined map reports can't be a
  // plain copy of a setting made here.
  static OdDbIdMappingPtr baseMap(OdDbDatabase* db)
  {
    OdDbIdMappingPtr map = odDbCreateIdMapping(10);
    map->setDestinationDatabase(db);
    return map;
  }
};

TEST_F(LongTransactionSwappingTest, TheCombinedMapHasOneDatabaseAndItsBasesSettings)
{
  OdDbIdMappingPtr base = baseMap(database);
  CombinedIdMapping map(*base);
  EXPECT_EQ(database, map.destinationDatabase());
  EXPECT_EQ(database, map.sourceDatabase());
  EXPECT_EQ(base->deepCloneContext(), map.deepCloneContext());
  EXPECT_EQ(base->duplicateRecordCloning(), map.duplicateRecordCloning());
  EXPECT_TRUE(map.contextId().isNull());
  EXPECT_TRUE(map.newIterator()->done());
}

TEST_F(LongTransactionSwappingTest, ARepeatedKeyReplacesItsPairAndTheWalkIsInKeyOrder)
{
  OdDbIdMappingPtr base = baseMap(database);
  CombinedIdMapping map(*base);
  const OdDbObjectId a = line(), b = line(), c = line();
  map.assign(OdDbIdMapEntry(c, a, true, true));
  // The key c went in before a, although a is the older line. A walk in order of insertion would
  // therefore fail the key check below.
  map.assign(OdDbIdMapEntry(a, b, false, false));
  map.assign(OdDbIdMapEntry(c, b, false, false, true));  // replaces the first pair of c

  // An entry takes the key in and brings the pair out: lookup overwrites the value and the flags.
  // Here they must come from the second assign of c, so the value is b and neither of the first
  // pair's two flags survives.
  OdDbIdMapEntry found(c, OdDbObjectId());
  ASSERT_TRUE(map.lookup(found));
  EXPECT_EQ(b, found.value());
  EXPECT_FALSE(found.isCloned());
  EXPECT_FALSE(found.isOwnerXlated());
  EXPECT_TRUE(found.isPrimary());
  // The primary flag starts as true, so reading false afterwards proves that lookup wrote it. The
  // pair of a was assigned without that argument.
  OdDbIdMapEntry secondary(a, OdDbObjectId(), false, false, true);
  ASSERT_TRUE(map.lookup(secondary));
  EXPECT_FALSE(secondary.isPrimary());
  // The drawing's own map keeps no primary flag.
  base->assign(OdDbIdMapEntry(a, b, true, false, true));
  OdDbIdMapEntry kept(a, OdDbObjectId());
  ASSERT_TRUE(base->lookup(kept));
  EXPECT_FALSE(kept.isPrimary());
  base->remove(a);

  // Here b is a value in the map but not a key, so the lookup must fail. The preset value and
  // flags show that a failed lookup writes nothing into the entry.
  OdDbIdMapEntry missing(b, a, true, true);
  EXPECT_FALSE(map.lookup(missing));
  EXPECT_EQ(a, missing.value());  // left alone
  EXPECT_TRUE(missing.isCloned());

  std::vector<OdDbObjectId> keys;
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    keys.push_back(entry.key());
    // The replaced pair of c is the one assigned as primary, and the iterator must hand out that
    // flag with the pair, as lookup does.
    EXPECT_EQ(entry.key() == c, entry.isPrimary());
  }
  ASSERT_EQ(2u, keys.size());
  EXPECT_TRUE(keys[0] < keys[1]);

  // The base map dropped its own pair for a earlier, yet this removal still succeeds: the combined
  // map keeps its pairs apart from the base it was built on.
  EXPECT_TRUE(map.remove(a));
  EXPECT_FALSE(map.remove(a));
  OdDbIdMapEntry gone(a, OdDbObjectId());
  EXPECT_FALSE(map.lookup(gone));
}

TEST_F(LongTransactionSwappingTest, ReferencesGoThroughTheMapAndAreRecorded)
{
  OdDbIdMappingPtr base = baseMap(database);
  CombinedIdMapping map(*base);
  const OdDbObjectId first = layer("FIRST"), second = layer("SECOND"), zero = database->getLayerZeroId();
  const OdDbObjectId moved = line(), kept = line();
  OdDbEntity::castFrom(moved.openObject(OdDbObject::kForWrite).get())->setLayer(first);
  OdDbEntity::castFrom(kept.openObject(OdDbObject::kForWrite).get())->setLayer(zero);
  map.assign(OdDbIdMapEntry(first, second, false, true));
  map.assign(OdDbIdMapEntry(zero, zero, false, true));  // mapped to itself

  OdStaticRxObject<SwappingFiler> filer;
  filer.setIdMapping(&map);
  filer.setSwapOwned(false);
  // Changes the opened line in place. Its layer FIRST has a pair, so the line ends on SECOND and
  // the filer records FIRST to SECOND. References without a pair add no record, which is why the
  // count is exactly one.
  filer.translate(moved.openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(second, OdDbEntity::castFrom(moved.openObject().get())->layerId());
  ASSERT_EQ(1u, filer.translations().size());
  EXPECT_EQ(second, filer.translations().at(first));

  // The filer is used again without clearing, so the one record left from the first line must
  // still be there and this line must add none. Records pile up over translate calls until
  // clearTranslations.
  filer.translate(kept.openObject(OdDbObject::kForWrite).get());
  EXPECT_EQ(zero, OdDbEntity::castFrom(kept.openObject().get())->layerId());
  EXPECT_EQ(1u, filer.translations().size());  // a pair to itself is not recorded
  filer.clearTranslations();
  EXPECT_TRUE(filer.translations().empty());
}

TEST_F(LongTransactionSwappingTest, AnUnknownReferenceOfAnotherDrawingReadsAsNull)
{
  TestDatabase other(true);
  OdDbIdMappingPtr base = baseMap(database);
  CombinedIdMapping map(*base);
  OdStaticRxObject<SwappingFiler> filer;
  filer.setIdMapping(&map);
  // The filer needs a drawing to judge ids against. The map is empty, so neither id below has a
  // pair: the line of this drawing passes unchanged, while the other drawing's layer can't be
  // kept.
  filer.setDatabase(database);
  const OdDbObjectId here = line();
  filer.writeSoftPointerId(other.database()->getLayerZeroId());
  filer.writeHardPointerId(here);
  filer.writeHardOwnershipId(OdDbObjectId());
  // Reading starts again from the beginning and must follow the order and the kinds of the writes:
  // soft pointer, hard pointer, hard ownership.
  filer.rewind();
  EXPECT_TRUE(filer.readSoftPointerId().isNull());
  EXPECT_EQ(here, filer.readHardPointerId());
  EXPECT_TRUE(filer.readHardOwnershipId().isNull());
  // Turning a foreign reference into null does not count as a translation, so there is nothing for
  // undo to reverse.
  EXPECT_TRUE(filer.translations().empty());
}

TEST_F(LongTransactionSwappingTest, AnOwnedObjectSwapsPlacesWithItsCounterpartOnlyWhenAsked)
{
  for (bool swap : {false, true}) {
    // Each pass makes its own pair of lines and dictionaries, as the swapping pass leaves its
    // dictionaries under exchanged ids.
    const OdDbObjectId original = line(), copy = line();
    const OdDbObjectId originalDictionary = dictionaryWith(original, "original's");
    const OdDbObjectId copyDictionary = dictionaryWith(copy, "copy's");
    OdDbIdMappingPtr base = baseMap(database);
    CombinedIdMapping map(*base);
    // Only the dictionaries are paired. The lines have no entry, so they keep their ids and serve
    // as fixed owners to check against.
    map.assign(OdDbIdMapEntry(originalDictionary, copyDictionary, true, true));

    OdStaticRxObject<SwappingFiler> filer;
    filer.setIdMapping(&map);
    filer.setSwapOwned(swap);
    filer.translate(original.openObject(OdDbObject::kForWrite).get());
    // Both modes give the same reference and the same record. They differ in what the id stands
    // for afterwards, which the texts and owners below tell apart.
    EXPECT_EQ(copyDictionary, original.openObject()->extensionDictionary()) << swap;
    EXPECT_EQ(copyDictionary, filer.translations().at(originalDictionary)) << swap;
    if (!swap) {
      // Only the reference changed: the original names the copy's dictionary as it is.
      EXPECT_EQ("copy's", textIn(copyDictionary));
      EXPECT_EQ("original's", textIn(originalDictionary));
    } else {
      // The dictionaries traded ids: the id the reference holds names the dictionary the
      // original owned, which follows its owner.
      EXPECT_EQ("original's", textIn(copyDictionary));
      EXPECT_EQ("copy's", textIn(originalDictionary));
      // The owners must agree with the new ids as well: each dictionary found under an exchanged
      // id names the line whose text it holds.
      EXPECT_EQ(original, copyDictionary.openObject()->ownerId());
      EXPECT_EQ(copy, originalDictionary.openObject()->ownerId());
    }
  }
}

TEST_F(LongTransactionSwappingTest, TheUndoRecordListsEachTranslationBackward)
{
  OdStaticRxObject<SwappingFiler> filer;
  struct Case
  {
    bool withTranslation;
  } cases[] = {{false}, {true}};
  const OdDbObjectId from = layer("FROM"), to = layer("TO");
  const OdDbObjectId entity = line();
  OdDbEntity::castFrom(entity.openObject(OdDbObject::kForWrite).get())->setLayer(from);
  OdDbIdMappingPtr base = baseMap(database);
  CombinedIdMapping map(*base);
  map.assign(OdDbIdMapEntry(from, to, false, true));
  for (const Case& c : cases) {
    // One filer serves both cases, so each starts from an empty list. The first case has no map
    // set and translates nothing, which leaves a record without pairs.
    filer.clearTranslations();
    if (c.withTranslation) {
      filer.setIdMapping(&map);
      filer.translate(entity.openObject(OdDbObject::kForWrite).get());
    }
    OdStaticRxObject<OdDbDwgMemoryFiler> record;
    record.setDatabase(database);
    filer.writeTranslationsForUndo(&record);
    record.rewind();
    EXPECT_EQ(OdDbObject::desc(), odDbReadUndoClass(&record));
    EXPECT_EQ(kOdDbUndoXlateIds, record.readInt16());
    if (c.withTranslation) {
      // The new id comes before the old one. Undo has to turn TO back into FROM, so a pair
      // recorded as FROM to TO is written in reverse.
      EXPECT_EQ(to, record.readSoftPointerId());
      EXPECT_EQ(from, record.readSoftPointerId());
    }
    // A null id closes the list, as no count is written ahead of the pairs. With no translations
    // it follows the operation code at once, and in both cases nothing comes after it.
    EXPECT_TRUE(record.readSoftPointerId().isNull()) << c.withTranslation;
    EXPECT_EQ(0u, record.bytesLeft()) << c.withTranslation;
  }
}
}  // namespace
