// The context-data map of an annotative object: its collections by name, and its rebuilding
// from the "AcDbContextDataManager" dictionary under the object's extension dictionary.
#include <gtest/gtest.h>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbText.h"
#include "database/filers/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
const OdString kScales(OD_T("ACDB_ANNOTATIONSCALES"));

class ContextDataManagerTest : public DbModuleTest
{
protected:
  TestDatabase db{true};
  OdDbTextPtr owner;
  OdDbAnnotationScalePtr scale;

  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    owner = OdDbText::createObject();
    db.add(owner.get());
    scale = OdDbAnnotationScale::createObject();
  }
  void TearDown() override
  {
    owner.release();
    scale.release();
    DbModuleTest::TearDown();
  }
  // A new dictionary under the parent's key.
  OdDbDictionaryPtr addDictionary(OdDbDictionary* parent, const OdString& key)
  {
    OdDbDictionaryPtr made = OdDbDictionary::createObject();
    parent->setAt(key, made.get());
    return made;
  }
  OdDbDictionaryPtr extension()
  {
    owner->createExtensionDictionary();
    return OdDbDictionary::castFrom(owner->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  }
  // A context-data entry of the collection, with the scale as its context or none.
  OdDbObjectId addData(OdDbDictionary* collection, const OdString& key, bool withContext)
  {
    OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
    if (withContext) data->setContext(scale.get());
    return collection->setAt(key, data.get());
  }
};
}  // namespace

TEST_F(ContextDataManagerTest, ASecondSubManagerOfTheSameNameIsRefused)
{
  OdDbContextDataManager manager;
  OdDbContextDataSubManager* first = new OdDbContextDataSubManager(kScales);
  ASSERT_EQ(eOk, manager.addSubManager(first));
  OdDbContextDataSubManager second(kScales);
  EXPECT_EQ(eDuplicateKey, manager.addSubManager(&second));
  EXPECT_EQ(first, manager.getSubManager(kScales));
  EXPECT_EQ(nullptr, manager.getSubManager(OD_T("acdb_annotationscales")));
}

TEST_F(ContextDataManagerTest, LoadingWithoutTheDictionariesLeavesTheMap)
{
  OdDbContextDataManager manager;
  manager.addSubManager(new OdDbContextDataSubManager(kScales));
  manager.setDictionaryId(owner->objectId());
  // No extension dictionary: nothing changes.
  manager.loadFromDictionary(owner.get());
  EXPECT_EQ(owner->objectId(), manager.dictionaryId());
  // An extension dictionary without the entry: the id becomes null, the map stays.
  extension();
  manager.loadFromDictionary(owner.get());
  EXPECT_TRUE(manager.dictionaryId().isNull());
  EXPECT_EQ(1u, manager.subManagerCount());
}

TEST_F(ContextDataManagerTest, LoadingRefillsTheNamedCollectionsAndDropsEntriesWithoutAContext)
{
  OdDbDictionaryPtr managerDictionary = addDictionary(extension().get(), OD_T("AcDbContextDataManager"));
  OdDbDictionaryPtr scales = addDictionary(managerDictionary.get(), kScales);
  const OdDbObjectId kept = addData(scales.get(), OD_T("*A1"), true);
  const OdDbObjectId lost = addData(scales.get(), OD_T("*A2"), false);
  addData(scales.get(), OD_T("*A3"), true);
  OdDbDictionaryPtr other = addDictionary(managerDictionary.get(), OD_T("OTHER"));
  scales.release();
  other.release();
  const OdDbObjectId managerId = managerDictionary->objectId();
  managerDictionary.release();

  OdDbContextDataManager manager;
  OdDbContextDataSubManager* stale = new OdDbContextDataSubManager(kScales);
  stale->resize(5);
  manager.addSubManager(stale);
  OdDbContextDataSubManager* untouched = new OdDbContextDataSubManager(OD_T("ALONE"));
  untouched->resize(2);
  manager.addSubManager(untouched);

  manager.loadFromDictionary(owner.get());
  EXPECT_EQ(managerId, manager.dictionaryId());
  ASSERT_EQ(3u, manager.subManagerCount());
  EXPECT_EQ(stale, manager.getSubManager(kScales));
  ASSERT_EQ(2u, stale->entryCount());
  EXPECT_EQ(kept, stale->entryAt(0).m_id);
  EXPECT_FALSE(stale->entryAt(0).m_pData.isNull());
  EXPECT_EQ(2u, untouched->entryCount());
  ASSERT_NE(nullptr, manager.getSubManager(OD_T("OTHER")));
  EXPECT_EQ(0u, manager.getSubManager(OD_T("OTHER"))->entryCount());
  // The entry without a context is gone from its dictionary; the object stays.
  OdDbDictionaryPtr reopened = OdDbDictionary::castFrom(stale->dictionaryId().openObject().get());
  ASSERT_FALSE(reopened.isNull());
  EXPECT_TRUE(reopened->getAt(OD_T("*A2")).isNull());
  EXPECT_FALSE(reopened->getAt(OD_T("*A1")).isNull());
  EXPECT_FALSE(lost.isErased());
}

// An entry of another class (a proxy of context data the kit has no class for, here an
// xrecord) is no context data: it stays in its dictionary, so that a save still writes it.
TEST_F(ContextDataManagerTest, AnEntryOfAnotherClassStaysInItsDictionary)
{
  OdDbDictionaryPtr managerDictionary = addDictionary(extension().get(), OD_T("AcDbContextDataManager"));
  OdDbDictionaryPtr scales = addDictionary(managerDictionary.get(), kScales);
  const OdDbObjectId data = addData(scales.get(), OD_T("*A1"), true);
  OdDbXrecordPtr other = OdDbXrecord::createObject();
  const OdDbObjectId otherId = scales->setAt(OD_T("*A2"), other.get());
  other.release();
  scales.release();
  managerDictionary.release();
  OdDbContextDataManager manager;
  manager.loadFromDictionary(owner.get());
  OdDbContextDataSubManager* listed = manager.getSubManager(kScales);
  ASSERT_NE(nullptr, listed);
  ASSERT_EQ(1u, listed->entryCount());
  EXPECT_EQ(data, listed->entryAt(0).m_id);
  OdDbDictionaryPtr reopened = OdDbDictionary::castFrom(listed->dictionaryId().openObject().get());
  EXPECT_EQ(otherId, reopened->getAt(OD_T("*A2")));
}

TEST_F(ContextDataManagerTest, ACollectionEntryThatIsNoDictionaryIsRefused)
{
  OdDbDictionaryPtr managerDictionary = addDictionary(extension().get(), OD_T("AcDbContextDataManager"));
  addData(managerDictionary.get(), kScales, true);
  managerDictionary.release();
  OdDbContextDataManager manager;
  EXPECT_THROW(manager.loadFromDictionary(owner.get()), OdError_NotThatKindOfClass);
  EXPECT_EQ(0u, manager.subManagerCount());
}
