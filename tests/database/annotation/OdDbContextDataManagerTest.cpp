// The context-data map of an annotative object: its collections by name, and its rebuilding
// from the "AcDbContextDataManager" dictionary under the object's extension dictionary.
#include <gtest/gtest.h>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/text/OdDbText.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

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
  // The model space open for write.
  OdDbBlockTableRecordPtr modelSpace()
  {
    return OdDbBlockTableRecord::castFrom(db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  }
  // A context-data entry of the collection, with the scale as its context or none.
  OdDbObjectId addData(OdDbDictionary* collection, const OdString& key, bool withContext)
  {
    OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
    if (withContext) data->setContext(scale.get());
    return collection->setAt(key, data.get());
  }
};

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

// Three scales of their own, the middle one's data the default: the queries by context, a new
// default, removing the default, and keeping only the default.
TEST_F(ContextDataManagerTest, TheDefaultEntryIsFoundMovedAndKeptByItsContext)
{
  OdDbAnnotationScalePtr scales[3];
  OdDbTextObjectContextDataPtr data[3];
  OdDbContextDataSubManager sub(kScales);
  for (int i = 0; i < 3; ++i) {
    OdDbLinePtr stand = OdDbLine::createObject();
    scales[i] = OdDbAnnotationScale::createObject();
    scales[i]->setScaleId(db.add(stand.get()));
    data[i] = OdDbTextObjectContextData::createObject();
    data[i]->setContext(scales[i].get());
    data[i]->setIsDefaultContext(i == 1);
    sub.addContextData(data[i].get());
  }
  const OdIntPtr unknown = scale->uniqueIdentifier();
  auto id = [&](int i) { return scales[i]->uniqueIdentifier(); };
  // The entries walked in array order: a mark per entry.
  auto defaults = [&] {
    std::string marks;
    for (auto it = sub.newIterator(); !it.isDone(); it.next())
      marks += OdDbObjectContextData::castFrom(it.contextData().get())->isDefaultContext() ? 'D' : '-';
    EXPECT_EQ(sub.getDataCount(), marks.size());
    return marks;
  };
  // The walk gives the data as added, with their (null) ids, and starts again.
  auto walk = sub.newIterator();
  for (int i = 0; i < 3; ++i, walk.next()) {
    ASSERT_FALSE(walk.isDone());
    EXPECT_EQ(data[i].get(), walk.contextData().get());
    EXPECT_TRUE(walk.id().isNull());
  }
  EXPECT_TRUE(walk.isDone());
  walk.start();
  EXPECT_EQ(data[0].get(), walk.contextData().get());

  EXPECT_EQ(data[1].get(), sub.getDefaultContextData().get());
  EXPECT_TRUE(sub.hasContext(id(0)));
  EXPECT_FALSE(sub.hasContext(unknown));
  EXPECT_EQ(data[2].get(), sub.getContextData(id(2)).get());
  EXPECT_TRUE(sub.getContextData(unknown).isNull());

  EXPECT_EQ(eKeyNotFound, sub.setDefaultContext(unknown));
  EXPECT_EQ("-D-", defaults());
  EXPECT_EQ(eOk, sub.setDefaultContext(id(2)));
  EXPECT_EQ("--D", defaults());
  // Removing the default makes the first remaining entry the default.
  EXPECT_EQ(eOk, sub.removeContextData(id(2)));
  EXPECT_EQ("D-", defaults());

  sub.addContextData(data[2].get());
  ASSERT_EQ(eOk, sub.setDefaultContext(id(2)));
  sub.removeAll(false);
  ASSERT_EQ(1u, sub.getDataCount());
  EXPECT_EQ(data[2].get(), sub.entryAt(0).m_pData.get());
  // Without a default nothing stays.
  data[2]->setIsDefaultContext(false);
  sub.removeAll(false);
  EXPECT_EQ(0u, sub.getDataCount());
}

// Only context data join a map, and a stored one only with its context.
TEST_F(ContextDataManagerTest, AddingTakesContextDataOnlyAndAStoredOneOnlyWithItsContext)
{
  OdDbContextDataSubManager sub(kScales);
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_THROW(sub.addContextData(line.get()), OdError_NotThatKindOfClass);
  OdDbTextObjectContextDataPtr loose = OdDbTextObjectContextData::createObject();
  sub.addContextData(loose.get());  // not stored: taken without a context
  OdDbTextObjectContextDataPtr stored = OdDbTextObjectContextData::createObject();
  const OdDbObjectId storedId = db.add(stored.get());
  sub.addContextData(stored.get());  // stored without a context: left out
  ASSERT_EQ(1u, sub.getDataCount());
  EXPECT_EQ(loose.get(), sub.entryAt(0).m_pData.get());
  stored->setContext(scale.get());
  stored->setRotation(0.75);
  sub.addContextData(stored.get());
  ASSERT_EQ(2u, sub.getDataCount());
  EXPECT_EQ(storedId, sub.entryAt(1).m_id);
  // The map holds a copy outside the database, with the stored one's data and context.
  const OdDbTextObjectContextData* held = dynamic_cast<const OdDbTextObjectContextData*>(sub.entryAt(1).m_pData.get());
  ASSERT_NE(nullptr, held);
  EXPECT_NE(stored.get(), held);
  EXPECT_TRUE(held->objectId().isNull());
  EXPECT_EQ(scale.get(), held->context());
  EXPECT_DOUBLE_EQ(0.75, held->rotation());
}

TEST_F(ContextDataManagerTest, ASubManagerForANameIsMadeOnce)
{
  OdDbContextDataManager manager;
  OdDbContextDataSubManager* made = manager.subManagerFor(kScales);
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(made, manager.subManagerFor(kScales));
  EXPECT_EQ(made, manager.getSubManager(kScales));
  EXPECT_EQ(1u, manager.subManagerCount());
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
  ASSERT_EQ(2u, stale->getDataCount());
  EXPECT_EQ(kept, stale->entryAt(0).m_id);
  EXPECT_FALSE(stale->entryAt(0).m_pData.isNull());
  EXPECT_EQ(2u, untouched->getDataCount());
  ASSERT_NE(nullptr, manager.getSubManager(OD_T("OTHER")));
  EXPECT_EQ(0u, manager.getSubManager(OD_T("OTHER"))->getDataCount());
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
  ASSERT_EQ(1u, listed->getDataCount());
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

namespace
{
// The map of an annotative text carried through in-memory DWG filers, as copies and undo do.
class ContextDataFilingTest : public ContextDataManagerTest
{
protected:
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  OdDbAnnotationScalePtr one, half;

  void SetUp() override
  {
    ContextDataManagerTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    filer.setDatabase(db.database());
    const OdDbObjectId list = db.database()->getScaleListDictionaryId(true);
    one = odDbAnnotationScaleByName(list, OD_T("1:1"));
    half = odDbAnnotationScaleByName(list, OD_T("1:2"));
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(half.isNull());
    owner->setPosition(OdGePoint3d(3, 4, 0));
    owner->setRotation(0.5);
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(owner.get());
    ASSERT_EQ(eOk, pe->addContext(owner.get(), *one));
    ASSERT_EQ(eOk, pe->addContext(owner.get(), *half));
    // The second scale's data differ from the text's own geometry.
    OdDbTextObjectContextDataPtr second = OdDbTextObjectContextData::castFrom(pe->getContextData(owner.get(), *half).get());
    ASSERT_FALSE(second.isNull());
    second->setPosition(OdGePoint2d(7, 8));
    second->setRotation(1.25);
  }
  void TearDown() override
  {
    one.release();
    half.release();
    ContextDataManagerTest::TearDown();
  }
  static OdDbContextDataManager* mapOf(OdDbObject* object)
  {
    return OdDbObjectImpl::getImpl(object)->contextDataManager();
  }
  // The text written through the filer of the kind and read back into a new text.
  OdDbTextPtr carried(OdDbFiler::FilerType kind)
  {
    filer.setFilerKind(kind);
    owner->writeDwg(&filer);
    filer.writeInt32(0x5EA1);  // whatever follows the object must still read right
    filer.rewind();
    OdDbTextPtr copy = OdDbText::createObject();
    EXPECT_EQ(eOk, copy->readDwg(&filer));
    EXPECT_EQ(0x5EA1, filer.readInt32());
    return copy;
  }
};

const OdDbTextObjectContextData* textData(const OdDbContextDataSubManager* scales, unsigned index)
{
  return dynamic_cast<const OdDbTextObjectContextData*>(scales->entryAt(index).m_pData.get());
}
}  // namespace

// A copy filer keeps no dictionary or data ids, but every context-data object is made anew
// and reads its fields: the copy shows the text at both scales.
TEST_F(ContextDataFilingTest, ACopyGetsNewDataForEveryScaleAndNoIds)
{
  mapOf(owner.get())->saveToExtensionDictionary(owner.get());
  ASSERT_FALSE(mapOf(owner.get())->dictionaryId().isNull());
  OdDbTextPtr copy = carried(OdDbFiler::kCopyFiler);
  OdDbContextDataManager* map = mapOf(copy.get());
  ASSERT_NE(nullptr, map);
  EXPECT_TRUE(map->dictionaryId().isNull());
  const OdDbContextDataSubManager* scales = map->getSubManager(kScales);
  ASSERT_NE(nullptr, scales);
  EXPECT_TRUE(scales->dictionaryId().isNull());
  ASSERT_EQ(2u, scales->getDataCount());
  const OdDbContextDataSubManager* source = mapOf(owner.get())->getSubManager(kScales);
  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(scales->entryAt(i).m_id.isNull());
    const OdDbTextObjectContextData* data = textData(scales, i);
    ASSERT_NE(nullptr, data);
    EXPECT_TRUE(data->objectId().isNull());
    EXPECT_NE(source->entryAt(i).m_pData.get(), scales->entryAt(i).m_pData.get());
    ASSERT_NE(nullptr, data->context());
    EXPECT_EQ((i == 0 ? one : half)->uniqueIdentifier(), data->context()->uniqueIdentifier());
    EXPECT_EQ(i == 0, data->isDefaultContext());
  }
  EXPECT_EQ(OdGePoint2d(3, 4), textData(scales, 0)->position());
  EXPECT_EQ(OdGePoint2d(7, 8), textData(scales, 1)->position());
  EXPECT_DOUBLE_EQ(1.25, textData(scales, 1)->rotation());
  EXPECT_EQ(OdGePoint3d(3, 4, 0), copy->position());
}

// Other in-memory filers (undo) keep the ids: the restored map points at the stored objects.
TEST_F(ContextDataFilingTest, AnUndoRecordKeepsTheIds)
{
  OdDbContextDataManager* source = mapOf(owner.get());
  source->saveToExtensionDictionary(owner.get());
  OdDbTextPtr copy = carried(OdDbFiler::kUndoFiler);
  OdDbContextDataManager* map = mapOf(copy.get());
  ASSERT_NE(nullptr, map);
  EXPECT_EQ(source->dictionaryId(), map->dictionaryId());
  const OdDbContextDataSubManager* scales = map->getSubManager(kScales);
  ASSERT_NE(nullptr, scales);
  EXPECT_EQ(source->getSubManager(kScales)->dictionaryId(), scales->dictionaryId());
  ASSERT_EQ(2u, scales->getDataCount());
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_FALSE(scales->entryAt(i).m_id.isNull());
    EXPECT_EQ(source->getSubManager(kScales)->entryAt(i).m_id, scales->entryAt(i).m_id);
  }
  EXPECT_EQ(OdGePoint2d(7, 8), textData(scales, 1)->position());
}

// A map without collections writes its dictionary id and a count of 0, and reading it takes
// no more; the reading map's collections stay as they were.
TEST_F(ContextDataFilingTest, AMapWithoutCollectionsReadsOnlyItsDictionaryId)
{
  OdDbContextDataManager empty;
  empty.setDictionaryId(owner->objectId());
  filer.setFilerKind(OdDbFiler::kUndoFiler);
  empty.writeToFiler(&filer);
  filer.writeInt32(77);
  filer.rewind();
  OdDbContextDataManager read;
  OdDbContextDataSubManager* kept = new OdDbContextDataSubManager(OD_T("KEPT"));
  kept->resize(1);
  read.addSubManager(kept);
  EXPECT_EQ(eOk, read.readDwg(owner.get(), nullptr, &filer));
  EXPECT_EQ(owner->objectId(), read.dictionaryId());
  EXPECT_EQ(77, filer.readInt32());
  ASSERT_EQ(1u, read.subManagerCount());
  EXPECT_EQ(1u, kept->getDataCount());
}

// A stream the drawing cannot make data for, or whose counts exceed what it holds, is refused
// with an error instead of being read out of step.
TEST_F(ContextDataFilingTest, DataThatCannotBeMadeOrCountsBeyondTheStreamAreRefused)
{
  struct Case
  {
    const char* what;
    const OdChar* collection;
    OdInt32 entries;
    bool withPE;
    OdResult expected;  // eNotThatKindOfClass: the failed-cast error
  } cases[] = {
      {"collection unknown to the drawing", OD_T("NO_SUCH_COLLECTION"), 1, true, eKeyNotFound},
      {"entry count beyond the stream", OD_T("ACDB_ANNOTATIONSCALES"), 0x7FFFFFF0, true, eObjectImproperlyRead},
      {"object without a full context extension", OD_T("ACDB_ANNOTATIONSCALES"), 1, false, eNotThatKindOfClass},
  };
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(owner.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdStaticRxObject<OdDbDwgMemoryFiler> stream;
    stream.setDatabase(db.database());
    stream.setFilerKind(OdDbFiler::kCopyFiler);
    stream.writeHardPointerId(OdDbObjectId());
    stream.writeInt32(1);
    stream.writeString(OdString(c.collection));
    stream.writeHardPointerId(OdDbObjectId());
    stream.writeInt32(c.entries);
    stream.writeHardPointerId(one->scaleId());
    stream.writeHardPointerId(OdDbObjectId());
    stream.rewind();
    OdDbContextDataManager read;
    OdResult got = eOk;
    try {
      read.readDwg(owner.get(), c.withPE ? pe.get() : nullptr, &stream);
    } catch (const OdError_NotThatKindOfClass&) {
      got = eNotThatKindOfClass;
    } catch (const OdError& error) {
      got = error.code();
    }
    EXPECT_EQ(c.expected, got);
  }
}

// An entity of a class that makes no map of its own gets one when a copy brings it, so the
// fields filed after the map (here the line's points) are read in step.
TEST_F(ContextDataFilingTest, ACopyOfAnEntityWithALoadedMapGetsOneAndStaysInStep)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 2, 3));
  line->setEndPoint(OdGePoint3d(4, 5, 6));
  static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(line.get()))->createContextDataMap();
  mapOf(line.get())->addSubManager(new OdDbContextDataSubManager(kScales));
  filer.setFilerKind(OdDbFiler::kCopyFiler);
  line->writeDwg(&filer);
  filer.rewind();
  OdDbLinePtr copy = OdDbLine::createObject();
  ASSERT_EQ(nullptr, mapOf(copy.get()));
  ASSERT_EQ(eOk, copy->readDwg(&filer));
  ASSERT_NE(nullptr, mapOf(copy.get()));
  EXPECT_NE(nullptr, mapOf(copy.get())->getSubManager(kScales));
  EXPECT_EQ(OdGePoint3d(1, 2, 3), copy->startPoint());
  EXPECT_EQ(OdGePoint3d(4, 5, 6), copy->endPoint());
}

// A deep clone copies the extension dictionary with the data: the clone's map never lists the
// source's data objects.
TEST_F(ContextDataFilingTest, ADeepCloneDoesNotShareTheSourceData)
{
  OdDbDatabase* d = db.database();
  OdDbTextPtr text = OdDbText::createObject();
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(d->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    space->appendEntity(text.get());
  }
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  ASSERT_EQ(eOk, pe->addContext(text.get(), *one));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  mapOf(text.get())->saveToExtensionDictionary(text.get());
  const OdDbObjectId source = text->objectId();
  OdArray<OdDbObjectId> sourceData;
  for (unsigned i = 0; i < 2; ++i) sourceData.append(mapOf(text.get())->getSubManager(kScales)->entryAt(i).m_id);
  text.release();
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> ids;
  ids.append(source);
  d->deepCloneObjects(ids, d->getModelSpaceId(), *map, false);
  OdDbIdMapEntry entry(source, OdDbObjectId());
  ASSERT_TRUE(map->lookup(entry));
  OdDbObjectPtr clone = entry.value().openObject();
  ASSERT_FALSE(clone.isNull());
  OdDbContextDataManager* cloned = mapOf(clone.get());
  ASSERT_NE(nullptr, cloned);
  const OdDbContextDataSubManager* scales = cloned->getSubManager(kScales);
  ASSERT_NE(nullptr, scales);
  ASSERT_EQ(2u, scales->getDataCount());
  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const OdDbObjectId id = scales->entryAt(i).m_id;
    ASSERT_FALSE(id.isNull());
    EXPECT_NE(sourceData[0], id);
    EXPECT_NE(sourceData[1], id);
    OdDbObjectPtr data = id.openObject();
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(scales->dictionaryId(), data->ownerId());
  }
}

// Undoing a removed scale brings the text's map back from its undo record, with the stored
// data's ids.
TEST_F(ContextDataFilingTest, UndoingARemovedScaleRestoresTheMap)
{
  OdDbTextPtr text = OdDbText::createObject();
  db.add(text.get());
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  ASSERT_EQ(eOk, pe->addContext(text.get(), *one));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  mapOf(text.get())->saveToExtensionDictionary(text.get());
  const OdDbObjectId halfData = mapOf(text.get())->getSubManager(kScales)->entryAt(1).m_id;
  const OdDbObjectId id = text->objectId();
  text.release();
  db.real().enableUndo();
  const OdUInt64 mark = db.real().undoSize();
  {
    OdDbTextPtr open = OdDbText::castFrom(id.openObject(OdDbObject::kForWrite).get());
    open->setRotation(1.0);  // the text's state before the change goes to the undo record
    ASSERT_EQ(eOk, pe->removeContext(open.get(), *half));
    EXPECT_EQ(1u, mapOf(open.get())->getSubManager(kScales)->getDataCount());
  }
  EXPECT_TRUE(halfData.isErased());
  db.real().undo(mark);
  OdDbObjectPtr restored = id.openObject();
  ASSERT_FALSE(restored.isNull());
  const OdDbContextDataSubManager* scales = mapOf(restored.get())->getSubManager(kScales);
  ASSERT_NE(nullptr, scales);
  ASSERT_EQ(2u, scales->getDataCount());
  EXPECT_EQ(halfData, scales->entryAt(1).m_id);
  EXPECT_FALSE(halfData.isErased());
  EXPECT_TRUE(pe->hasContext(restored.get(), *half));
  EXPECT_DOUBLE_EQ(0.0, OdDbText::castFrom(restored.get())->rotation());
}

// The pass after a read looks at each layer once for the decomposition mark, not once for
// each entity on it.
TEST_F(ContextDataManagerTest, TheLoadPassOpensEachLayerOnce)
{
  OdDbDatabase* d = db.database();
  const OdDbObjectId layers[] = {db.real().addLayer(OD_T("A")), db.real().addLayer(OD_T("B")),
                                 db.real().addLayer(OD_T("C"))};
  {
    OdDbBlockTableRecordPtr space = modelSpace();
    ASSERT_FALSE(space.isNull());
    for (int i = 0; i < 600; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(d);
      line->setLayer(layers[i % 3]);
      space->appendEntity(line.get());
    }
  }
  const unsigned long before = odDbContextDataLayerOpens();
  odDbLoadContextDataMaps(d);
  const unsigned long opened = odDbContextDataLayerOpens() - before;
  EXPECT_LE(3ul, opened);
  EXPECT_GT(20ul, opened) << "a layer opened per entity";
}

// The pass after a read asks once per block whether its references are annotative (the
// question opens and closes the block), not once for each reference.
TEST_F(ContextDataManagerTest, TheLoadPassAsksEachBlockOnceWhetherItsReferencesAreAnnotative)
{
  OdDbDatabase* d = db.database();
  OdDbObjectId blockIds[2];
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(d->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(blocks.isNull());
    for (int i = 0; i < 2; ++i) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(i ? OD_T("PLAIN") : OD_T("NOTED"));
      blockIds[i] = blocks->add(block.get());
      if (!i) {
        ASSERT_EQ(eOk, odDbAnnotativeObjectPE(block.get())->setAnnotative(block.get(), true));
      }
    }
  }
  {
    OdDbBlockTableRecordPtr space = modelSpace();
    ASSERT_FALSE(space.isNull());
    for (int i = 0; i < 400; ++i) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setDatabaseDefaults(d);
      reference->setBlockTableRecord(blockIds[i % 2]);
      space->appendEntity(reference.get());
    }
  }
  const unsigned long before = odDbContextDataBlockQuestions();
  odDbLoadContextDataMaps(d);
  const unsigned long asked = odDbContextDataBlockQuestions() - before;
  EXPECT_LE(2ul, asked);
  EXPECT_GT(10ul, asked) << "a block asked per reference";
}

// The pass after a read fills the map of each attribute of a reference from the attribute's
// extension dictionary; a reference without attributes is passed over.
TEST_F(ContextDataManagerTest, TheLoadPassFillsTheMapsOfAReferencesAttributes)
{
  OdDbDatabase* d = db.database();
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(d->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(blocks.isNull());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("TAGGED"));
    blockId = blocks->add(block.get());
  }
  OdDbObjectId attributeId;
  {
    OdDbBlockTableRecordPtr space = modelSpace();
    ASSERT_FALSE(space.isNull());
    for (int withAttribute = 0; withAttribute < 2; ++withAttribute) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setDatabaseDefaults(d);
      reference->setBlockTableRecord(blockId);
      space->appendEntity(reference.get());
      if (!withAttribute) continue;
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setDatabaseDefaults(d);
      attribute->setTag(OD_T("T"));
      attributeId = reference->appendAttribute(attribute.get());
      attribute->createExtensionDictionary();
      OdDbDictionaryPtr extension =
          OdDbDictionary::castFrom(attribute->extensionDictionary().openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(extension.isNull());
      OdDbDictionaryPtr managerDictionary = addDictionary(extension.get(), OD_T("AcDbContextDataManager"));
      OdDbDictionaryPtr scales = addDictionary(managerDictionary.get(), kScales);
      addData(scales.get(), OD_T("*A1"), true);
    }
  }
  ASSERT_FALSE(attributeId.isNull());
  odDbLoadContextDataMaps(d);
  OdDbObjectPtr attribute = attributeId.openObject();
  ASSERT_FALSE(attribute.isNull());
  const OdDbContextDataManager* map = OdDbObjectImpl::getImpl(attribute.get())->contextDataManager();
  ASSERT_NE(nullptr, map);
  const OdDbContextDataSubManager* loaded = map->getSubManager(kScales);
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ(1u, loaded->getDataCount());
}

namespace
{
// The objects stored under the collection's dictionary of the owner, in the dictionary's order.
OdArray<OdDbObjectId> storedUnder(const OdDbObject* owner, const OdString& collection)
{
  OdArray<OdDbObjectId> ids;
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(owner->extensionDictionary().openObject().get());
  if (extension.isNull()) return ids;
  OdDbDictionaryPtr manager =
      OdDbDictionary::castFrom(extension->getAt(OD_T("AcDbContextDataManager")).openObject().get());
  if (manager.isNull()) return ids;
  OdDbDictionaryPtr scales = OdDbDictionary::castFrom(manager->getAt(collection).openObject().get());
  if (scales.isNull()) return ids;
  for (OdDbDictionaryIteratorPtr it = scales->newIterator(); !it->done(); it->next()) ids.append(it->objectId());
  return ids;
}

double storedRotation(const OdDbObjectId& id)
{
  OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::castFrom(id.openObject().get());
  return data.isNull() ? -1.0 : data->rotation();
}
}  // namespace

// Scales added to a drawing's text reach its extension dictionary when the text is closed:
// before, they stayed in memory and a save of the drawing lost them. A later close stores
// nothing twice, and a close after a read stores nothing.
TEST_F(ContextDataFilingTest, ClosingTheTextStoresItsScalesOnce)
{
  OdDbTextPtr text = OdDbText::createObject();
  const OdDbObjectId id = db.add(text.get());
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  ASSERT_EQ(eOk, pe->addContext(text.get(), *one));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  OdDbTextObjectContextDataPtr second = OdDbTextObjectContextData::castFrom(pe->getContextData(text.get(), *half).get());
  second->setRotation(1.25);
  second.release();
  text.release();

  OdDbObjectPtr closed = id.openObject();
  ASSERT_FALSE(closed.isNull());
  const OdArray<OdDbObjectId> stored = storedUnder(closed.get(), kScales);
  ASSERT_EQ(2u, stored.size());
  const OdDbContextDataSubManager* scales = mapOf(closed.get())->getSubManager(kScales);
  ASSERT_EQ(2u, scales->getDataCount());
  EXPECT_EQ(stored[0], scales->entryAt(0).m_id);
  EXPECT_EQ(stored[1], scales->entryAt(1).m_id);
  EXPECT_DOUBLE_EQ(1.25, storedRotation(stored[1]));
  for (unsigned i = 0; i < 2; ++i) EXPECT_TRUE(scales->entryAt(i).m_pData->objectId().isNull());
  closed.release();

  for (const OdDbObject::OpenMode mode : {OdDbObject::kForWrite, OdDbObject::kForRead}) {
    OdDbObjectPtr again = id.openObject(mode);
    again.release();
    OdDbObjectPtr reopened = id.openObject();
    EXPECT_EQ(stored, storedUnder(reopened.get(), kScales));
  }
}

// Saving twice adds the objects once; the second save copies what was edited in memory into
// the stored object. A stored object erased meanwhile counts as not stored and is stored
// anew. Without data to store nothing is made; an owner outside a database cannot store.
TEST_F(ContextDataFilingTest, ASecondSaveCopiesEditsAndReplacesErasedObjects)
{
  OdDbContextDataManager* map = mapOf(owner.get());
  ASSERT_EQ(eOk, map->saveToExtensionDictionary(owner.get()));
  const OdArray<OdDbObjectId> first = storedUnder(owner.get(), kScales);
  ASSERT_EQ(2u, first.size());
  EXPECT_DOUBLE_EQ(1.25, storedRotation(first[1]));
  OdDbContextDataSubManager* scales = map->getSubManager(kScales);
  {
    OdDbTextObjectContextDataPtr edited = OdDbTextObjectContextData::castFrom(scales->writableAt(1).get());
    edited->setRotation(2.5);
  }
  ASSERT_EQ(eOk, map->saveToExtensionDictionary(owner.get()));
  EXPECT_EQ(first, storedUnder(owner.get(), kScales));
  EXPECT_DOUBLE_EQ(2.5, storedRotation(first[1]));

  first[0].openObject(OdDbObject::kForWrite)->erase(true);
  ASSERT_EQ(eOk, map->saveToExtensionDictionary(owner.get()));
  const OdArray<OdDbObjectId> renewed = storedUnder(owner.get(), kScales);
  ASSERT_EQ(2u, renewed.size());
  EXPECT_NE(first[0], scales->entryAt(0).m_id);
  EXPECT_TRUE(renewed.contains(scales->entryAt(0).m_id));
  EXPECT_EQ(first[1], scales->entryAt(1).m_id);

  OdDbTextPtr loose = OdDbText::createObject();
  OdDbContextDataManager empty;
  EXPECT_EQ(eOk, empty.saveToExtensionDictionary(loose.get()));
  empty.subManagerFor(kScales)->addContextData(OdDbTextObjectContextData::createObject().get());
  EXPECT_EQ(eObjectNotInDatabase, empty.saveToExtensionDictionary(loose.get()));
  // Collections without data make no dictionaries.
  OdDbTextPtr plain = OdDbText::createObject();
  db.add(plain.get());
  OdDbContextDataManager unused;
  unused.subManagerFor(kScales);
  EXPECT_EQ(eOk, unused.saveToExtensionDictionary(plain.get()));
  EXPECT_TRUE(plain->extensionDictionary().isNull());
}

namespace
{
// The stored text (its scales saved, their ids in stored) replaced by a text outside the
// database with data of the second scale only, rotated by 0.5; the replacement reopened after
// its close.
class ContextDataHandOverTest : public ContextDataFilingTest
{
protected:
  OdDbObjectPtr handedOver(bool takeExtensionDictionary, OdArray<OdDbObjectId>& stored)
  {
    EXPECT_EQ(eOk, mapOf(owner.get())->saveToExtensionDictionary(owner.get()));
    stored = storedUnder(owner.get(), kScales);
    EXPECT_EQ(2u, stored.size());
    const OdDbObjectId id = owner->objectId();
    OdDbTextPtr replacement = OdDbText::createObject();
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(replacement.get());
    EXPECT_EQ(eOk, pe->addContext(replacement.get(), *half));
    OdDbTextObjectContextDataPtr data =
        OdDbTextObjectContextData::castFrom(pe->getContextData(replacement.get(), *half).get());
    if (!data.isNull()) data->setRotation(0.5);
    data.release();
    owner->handOverTo(replacement.get(), false, takeExtensionDictionary);
    owner.release();
    replacement.release();
    return id.openObject();
  }
};
}  // namespace

// A text that takes the identity and the extension dictionary of a stored one keeps the
// stored object of the scale both have (with its own data), and the stored data of a scale it
// does not have are erased.
TEST_F(ContextDataHandOverTest, AHandOverWithTheExtensionDictionaryKeepsTheStoredObjectsOfItsScales)
{
  OdArray<OdDbObjectId> stored;
  OdDbObjectPtr now = handedOver(true, stored);
  ASSERT_FALSE(now.isNull());
  const OdDbContextDataSubManager* scales = mapOf(now.get())->getSubManager(kScales);
  ASSERT_EQ(1u, scales->getDataCount());
  EXPECT_EQ(stored[1], scales->entryAt(0).m_id);
  EXPECT_TRUE(stored[0].isErased());
  EXPECT_FALSE(stored[1].isErased());
  EXPECT_DOUBLE_EQ(0.5, storedRotation(stored[1]));
  const OdArray<OdDbObjectId> after = storedUnder(now.get(), kScales);
  ASSERT_EQ(1u, after.size());
  EXPECT_EQ(stored[1], after[0]);
}

// Without the extension dictionary the new text stores its data anew under its own one.
TEST_F(ContextDataHandOverTest, AHandOverWithoutTheExtensionDictionaryStoresTheNewData)
{
  OdArray<OdDbObjectId> stored;
  OdDbObjectPtr now = handedOver(false, stored);
  ASSERT_FALSE(now.isNull());
  const OdArray<OdDbObjectId> after = storedUnder(now.get(), kScales);
  ASSERT_EQ(1u, after.size());
  EXPECT_FALSE(stored.contains(after[0]));
  EXPECT_EQ(after[0], mapOf(now.get())->getSubManager(kScales)->entryAt(0).m_id);
  EXPECT_DOUBLE_EQ(0.5, storedRotation(after[0]));
}

}  // namespace
