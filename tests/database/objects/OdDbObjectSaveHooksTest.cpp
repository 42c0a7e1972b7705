// The object's own steps before a save and after a load: once per save its extension
// dictionary loses "ACAD_FIELD" for R2000 and older unless round-trip data are kept, then
// prepares itself (R14 keys, R13 ownership); after a load the extension dictionary completes
// itself and an id that names no dictionary goes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/layouts/SampleDrawingTest.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
class ObjectSaveHooksTest : public NewDrawingTest
{
protected:
  // A line whose extension dictionary holds "ACAD_FIELD" (a dictionary) and "KEEPME".
  OdDbLinePtr lineWithFields()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    drawing->add(line.get(), database->getModelSpaceId());
    line->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    extension->setAt(OD_T("ACAD_FIELD"), OdDbDictionary::createObject().get());
    extension->setAt(OD_T("KEEPME"), OdDbXrecord::createObject().get());
    return line;
  }
  static bool hasEntry(const OdDbObject* object, const OdChar* key)
  {
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(object->extensionDictionary().openObject().get());
    return !extension.isNull() && extension->has(key);
  }
  static void prepare(OdDbObject* object, int version)
  {
    OdDbObjectImpl::getImpl(object)->prepareForSave(object, 0, version);
  }
  static void unmark(const OdDbObject* object) { object->objectId().stub()->setFlags(kOdDbStubPreparedForSave, false); }
};

TEST_F(ObjectSaveHooksTest, FieldsLeaveTheExtensionDictionaryOfR2000SavesWithoutRoundTripData)
{
  OdDbLinePtr line = lineWithFields();
  const struct
  {
    const char* name;
    bool roundTrip;
    int version;
    bool kept;
  } rows[] = {{"R2000, round trip off", false, 23, false},
              {"R2000, round trip on", true, 23, true},
              {"R2004, round trip off", false, 25, true},
              {"R14, round trip off", false, 21, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!hasEntry(line.get(), OD_T("ACAD_FIELD"))) {
      OdDbDictionaryPtr extension =
          OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
      extension->setAt(OD_T("ACAD_FIELD"), OdDbDictionary::createObject().get());
    }
    drawing->real().host()->setSAVEROUNDTRIP(row.roundTrip);
    unmark(line.get());
    prepare(line.get(), row.version);
    EXPECT_EQ(row.kept, hasEntry(line.get(), OD_T("ACAD_FIELD")));
    EXPECT_TRUE(hasEntry(line.get(), OD_T("KEEPME")));
  }
  // Once per save: a second preparation leaves the entry put back.
  drawing->real().host()->setSAVEROUNDTRIP(false);
  unmark(line.get());
  prepare(line.get(), 23);
  ASSERT_FALSE(hasEntry(line.get(), OD_T("ACAD_FIELD")));
  {
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    extension->setAt(OD_T("ACAD_FIELD"), OdDbDictionary::createObject().get());
  }
  prepare(line.get(), 23);
  EXPECT_TRUE(hasEntry(line.get(), OD_T("ACAD_FIELD")));
}

TEST_F(ObjectSaveHooksTest, ALoadCompletesTheExtensionDictionaryAndDropsAnIdNamingNoDictionary)
{
  OdDbLinePtr line = OdDbLine::createObject();
  drawing->add(line.get(), database->getModelSpaceId());
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  const OdDbObjectId recordId = drawing->add(record.get(), line->objectId());
  record.release();
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(line.get());
  impl->m_extensionDictionary = recordId;
  // R12 files hold no extension dictionaries: the id is not looked at.
  impl->completeLoad(line.get(), 0, 16);
  EXPECT_EQ(recordId, line->extensionDictionary());
  impl->completeLoad(line.get(), 0, 21);
  EXPECT_TRUE(line->extensionDictionary().isNull()) << "an xrecord is no extension dictionary";

  // A dictionary completes itself: the full key of its round-trip record comes back.
  line->createExtensionDictionary();
  OdDbDictionaryPtr extension =
      OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  extension->setAt(OD_T("A long key"), OdDbXrecord::createObject().get());
  OdDbDictionaryImpl::prepareForSave(extension.get(), 0, 21, true);
  ASSERT_TRUE(extension->has(OD_T("A_LONG_KEY")));
  extension.release();
  impl->completeLoad(line.get(), 0, 21);
  extension = OdDbDictionary::castFrom(line->extensionDictionary().openObject().get());
  ASSERT_FALSE(extension.isNull());
  EXPECT_TRUE(extension->has(OD_T("A long key")));
  EXPECT_TRUE(extension->extensionDictionary().isNull() || extension->extensionDictionary().isErased())
      << "the emptied round-trip holder is released";
}

// Dictionaries (whose preparation starts with the base one) with extension dictionaries that
// hold "ACAD_FIELD", which an R2000 save without round-trip data takes out: whether it went
// shows whether the save prepared the object.
class DictionaryEntryStepsTest : public ObjectSaveHooksTest
{
protected:
  static void addField(const OdDbObjectId& id)
  {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
    object->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    extension->setAt(OD_T("ACAD_FIELD"), OdDbDictionary::createObject().get());
  }
  static bool hasField(const OdDbObjectId& id) { return hasEntry(id.openObject().get(), OD_T("ACAD_FIELD")); }
  static OdDbObjectId put(const OdDbObjectId& dictionaryId, const OdChar* key, const OdDbObjectPtr& entry)
  {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject(OdDbObject::kForWrite).get());
    return dictionary->setAt(key, entry.get());
  }
  // A dictionary of the named-objects dictionary, closed.
  OdDbObjectId newDictionary()
  {
    return put(database->getNamedObjectsDictionaryId(), OD_T("ENTRY_STEPS"), OdDbDictionary::createObject());
  }
};

TEST_F(DictionaryEntryStepsTest, ADictionaryPreparesEachEntryAndTheirsOnceForASave)
{
  drawing->real().host()->setSAVEROUNDTRIP(false);
  const OdDbObjectId outer = newDictionary();
  const OdDbObjectId first = put(outer, OD_T("FIRST"), OdDbDictionary::createObject());
  const OdDbObjectId second = put(outer, OD_T("SECOND"), OdDbDictionary::createObject());
  const OdDbObjectId inner = put(outer, OD_T("INNER"), OdDbDictionary::createObject());
  const OdDbObjectId nested = put(inner, OD_T("NESTED"), OdDbDictionary::createObject());
  for (const OdDbObjectId& id : {first, second, nested}) addField(id);

  // The first entry is reached by another walk of the save first; its field comes back after.
  {
    OdDbObjectPtr entry = first.openObject(OdDbObject::kForWrite);
    OdDbObjectImpl::prepareOnceForSave(entry.get(), 0, 23);
    EXPECT_TRUE(OdDbObjectImpl::isPreparedForSave(entry.get()));
  }
  ASSERT_FALSE(hasField(first));
  addField(first);

  auto prepareOuter = [&] {
    OdDbObjectPtr dictionary = outer.openObject(OdDbObject::kForWrite);
    prepare(dictionary.get(), 23);
    EXPECT_TRUE(OdDbObjectImpl::isPreparedForSave(dictionary.get()));
  };
  prepareOuter();
  EXPECT_TRUE(hasField(first)) << "an entry prepared already is not prepared again";
  EXPECT_FALSE(hasField(second));
  EXPECT_FALSE(hasField(nested)) << "an entry that is a dictionary prepares its own entries";
  EXPECT_TRUE(OdDbObjectImpl::isPreparedForSave(inner.openObject().get()));

  // Once per save: a second preparation of the dictionary walks nothing again.
  addField(second);
  prepareOuter();
  EXPECT_TRUE(hasField(second));
}

TEST_F(DictionaryEntryStepsTest, R12SavesLeaveTheEntriesAsTheyAre)
{
  drawing->real().host()->setSAVEROUNDTRIP(false);
  const OdDbObjectId outer = newDictionary();
  const OdDbObjectId entry = put(outer, OD_T("ENTRY"), OdDbDictionary::createObject());
  addField(entry);
  OdDbObjectPtr dictionary = outer.openObject(OdDbObject::kForWrite);
  prepare(dictionary.get(), 16);
  EXPECT_TRUE(hasField(entry));
  EXPECT_FALSE(OdDbObjectImpl::isPreparedForSave(entry.openObject().get()));
}

TEST_F(DictionaryEntryStepsTest, ALoadCompletesEachEntryUnlessAFileLoaderIsAttached)
{
  const OdDbObjectId outer = newDictionary();
  const OdDbObjectId inner = put(outer, OD_T("INNER"), OdDbDictionary::createObject());
  put(inner, OD_T("A long key"), OdDbXrecord::createObject());
  {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(inner.openObject(OdDbObject::kForWrite).get());
    OdDbDictionaryImpl::prepareForSave(dictionary.get(), 0, 21, true);
    ASSERT_TRUE(dictionary->has(OD_T("A_LONG_KEY")));
  }
  auto complete = [&] {
    OdDbObjectPtr dictionary = outer.openObject(OdDbObject::kForWrite);
    OdDbObjectImpl::getImpl(dictionary.get())->completeLoad(dictionary.get(), 0, 21);
  };
  auto innerHas = [&](const OdChar* key) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(inner.openObject().get());
    return !dictionary.isNull() && dictionary->has(key);
  };
  // While a loader is attached it completes each object it reads: the entries are left alone.
  OdDbDatabaseImpl::getImpl(database)->m_pFileController = OdRxObjectImpl<OdDbFilerController>::createObject();
  complete();
  OdDbDatabaseImpl::getImpl(database)->m_pFileController.release();
  EXPECT_TRUE(innerHas(OD_T("A_LONG_KEY")));
  // A dictionary is completed once per load: the second completion stands for a fresh load.
  outer.stub()->setFlags(kOdDbStubLoadCompleted, false);
  complete();
  EXPECT_TRUE(innerHas(OD_T("A long key"))) << "the entry dictionary brings its full key back";
  EXPECT_FALSE(innerHas(OD_T("A_LONG_KEY")));
}

// A dictionary that reaches itself again through its entries (directly or through another) is
// completed once and the walk ends; so is a chain of dictionaries deeper than the stack holds
// as recursion, each of whose entries brings its full key back.
TEST_F(DictionaryEntryStepsTest, ACompletionVisitsEachDictionaryOnceAndDeepChainsWhole)
{
  const OdDbObjectId outer = newDictionary();
  const OdDbObjectId inner = put(outer, OD_T("INNER"), OdDbDictionary::createObject());
  {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(inner.openObject(OdDbObject::kForWrite).get());
    dictionary->setAt(OD_T("BACK"), outer.openObject(OdDbObject::kForWrite).get());
  }
  auto complete = [&](const OdDbObjectId& id) {
    OdDbObjectPtr dictionary = id.openObject(OdDbObject::kForWrite);
    OdDbObjectImpl::getImpl(dictionary.get())->completeLoad(dictionary.get(), 0, 21);
  };
  complete(outer);
  EXPECT_TRUE(outer.stub()->flagsSet(kOdDbStubLoadCompleted));
  EXPECT_TRUE(inner.stub()->flagsSet(kOdDbStubLoadCompleted));

  std::vector<OdDbObjectId> chain{newDictionary()};
  for (int i = 0; i < 20000; ++i) chain.push_back(put(chain.back(), OD_T("A long key"), OdDbDictionary::createObject()));
  for (const OdDbObjectId& id : chain) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(id.openObject(OdDbObject::kForWrite).get());
    if (dictionary->numEntries() == 0) continue;
    OdDbDictionaryImpl::prepareForSave(dictionary.get(), 0, 21, true);
  }
  complete(chain.front());
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(chain[i].openObject().get());
    ASSERT_TRUE(dictionary->has(OD_T("A long key"))) << "dictionary " << i;
  }
  // The save's preparation of the whole chain, deeper than a recursion would go.
  OdDbObjectPtr first = chain.front().openObject(OdDbObject::kForWrite);
  prepare(first.get(), 21);
  first.release();
  EXPECT_TRUE(OdDbObjectImpl::isPreparedForSave(chain.back().openObject().get()));
}

// Dictionaries that own each other, as a damaged file has them: one holding itself, and two
// each holding the other. The walk of an entry reached again does not take away the write open
// of the dictionary whose walk is still running: each gets its R14 keys and round-trip record
// (which needs a write open for the extension dictionary it makes).
TEST_F(DictionaryEntryStepsTest, DictionariesOwningEachOtherArePreparedWhole)
{
  drawing->real().host()->setSAVEROUNDTRIP(true);
  const OdDbObjectId self = newDictionary();
  const OdDbObjectId first = put(database->getNamedObjectsDictionaryId(), OD_T("PAIR"), OdDbDictionary::createObject());
  const OdDbObjectId second = put(first, OD_T("second of the pair"), OdDbDictionary::createObject());
  put(self, OD_T("myself by a long name"), self.openObject(OdDbObject::kForWrite));
  put(second, OD_T("first of the pair"), first.openObject(OdDbObject::kForWrite));
  for (const OdDbObjectId& id : {self, first}) {
    OdDbObjectPtr dictionary = id.openObject(OdDbObject::kForWrite);
    EXPECT_NO_THROW(prepare(dictionary.get(), 21));
    EXPECT_TRUE(dictionary->isWriteEnabled());
  }
  const struct
  {
    OdDbObjectId id;
    const OdChar* key;
  } rows[] = {{self, OD_T("MYSELF_BY_A_LONG_NAME")},
              {first, OD_T("SECOND_OF_THE_PAIR")},
              {second, OD_T("FIRST_OF_THE_PAIR")}};
  for (const auto& row : rows) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(row.id.openObject().get());
    ASSERT_FALSE(dictionary.isNull());
    EXPECT_TRUE(dictionary->has(row.key));
    EXPECT_EQ(1u, dictionary->numEntries());
    EXPECT_TRUE(hasEntry(dictionary.get(), OD_T("ACAD_XREC_ROUNDTRIP"))) << "the full key kept for the read";
  }
}

// Whole drawings saved and read back: a line in model space whose extension dictionary holds a
// key that R14 cannot keep and is hard-owning.
class ObjectSaveLoadTest : public SampleDrawingTest
{
protected:
  void SetUp() override
  {
    SampleDrawingTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    drawings.emplace_back(new RealDb(true));
    source = drawings.back().get();
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(source->db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    space->appendOdDbEntity(line.get());
    line->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(line->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    extension->setTreatElementsAsHard(true);
    extension->setAt(OdString(kLongKey, 0), OdDbXrecord::createObject().get());
    lineId = line->objectId();
  }
  // The keys and the ownership of the extension dictionary of the first line of the drawing.
  static void extensionOfLine(OdDbDatabase* db, std::vector<std::string>& keys, bool& hard, bool& acadData)
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    OdDbObjectPtr line = it->objectId().openObject();
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(line->extensionDictionary().openObject().get());
    ASSERT_FALSE(extension.isNull());
    for (OdDbDictionaryIteratorPtr entry = extension->newIterator(); !entry->done(); entry->next())
      keys.push_back(plain(entry->name()));
    hard = extension->isTreatElementsAsHard();
    acadData = !extension->xData(OD_T("ACAD")).isNull();
  }
  static std::string plain(const OdString& text)
  {
    std::string out;
    for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
    return out;
  }
  static const char* const kLongKey;
  RealDb* source = nullptr;
  OdDbObjectId lineId;
};
const char* const ObjectSaveLoadTest::kLongKey = "A key of the line that R14 cannot hold";

TEST_F(ObjectSaveLoadTest, AnExtensionDictionaryPreparesItsKeysAndOwnershipForTheRelease)
{
  const struct
  {
    const char* name;
    int type;
    int version;
    bool roundTrip;
    const char* key;
  } rows[] = {
      {"R14 DWG keeps the full key in its round-trip record", 0, 21, true, kLongKey},
      {"R14 DWG without round-trip data keeps the short key", 0, 21, false, "A_KEY_OF_THE_LINE_THAT_R14"},
      {"R14 DXF keeps the short key", 1, 21, true, "A_KEY_OF_THE_LINE_THAT_R14"},
      {"R13 DWG marks the ownership and brings it back", 0, 19, true, kLongKey},
      {"R2000 DWG keeps the key as it is", 0, 23, false, kLongKey},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    source->host()->setSAVEROUNDTRIP(row.roundTrip);
    OdResult code = eOk;
    const std::string bytes = saved(source->db(), row.type, row.version, code);
    ASSERT_EQ(eOk, code);
    OdDbDatabase* read = this->read(bytes, code);
    ASSERT_EQ(eOk, code);
    std::vector<std::string> keys;
    bool hard = false, acadData = true;
    extensionOfLine(read, keys, hard, acadData);
    ASSERT_EQ(1u, keys.size());
    EXPECT_EQ(row.key, keys[0]);
    EXPECT_TRUE(hard);
    EXPECT_FALSE(acadData) << "the ownership mark of R13 files is taken out on reading";
    // The drawing saved keeps its own key, ownership and no extended data.
    keys.clear();
    extensionOfLine(source->db(), keys, hard, acadData);
    ASSERT_EQ(1u, keys.size());
    EXPECT_EQ(kLongKey, keys[0]);
    EXPECT_TRUE(hard);
    EXPECT_FALSE(acadData);
  }
}

}  // namespace
