// Deep clone and wblock through an id mapping, the clone filers' queues, and appending clones
// to their new dictionaries.
#include <gtest/gtest.h>
#include <functional>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/symtab/OdDbBlockTable.h"
#include "tests/database/objects/ObjectModelFixture.h"

typedef ObjectModelTest OdDbObjectDeepClone;

namespace {
// A real id mapping of the database into itself.
OdDbIdMappingPtr selfMapping(FakeDatabase& fake, int context = 8)
{
  OdDbIdMappingPtr mapping = odDbCreateIdMapping(context);
  mapping->setDestinationDatabase(fake.db());
  OdDbIdMappingImpl::castFrom(mapping.get())->setSourceDatabase(fake.db());
  return mapping;
}

int entryCount(OdDbIdMapping* mapping)
{
  int count = 0;
  for (OdDbIdMappingIterPtr it = mapping->newIterator(); !it->done(); it->next()) ++count;
  return count;
}
}  // namespace

TEST_F(OdDbObjectDeepClone, ClonesOnceIntoTheDestination)
{
  FakeDatabase fake;
  OdDbIdMappingPtr mapping = selfMapping(fake);
  ObjTestThingPtr pointed = newThing(), thing = newThing();
  OdDbObjectId pointedId = fake.add(pointed.get());
  OdDbObjectId id = fake.add(thing.get());
  thing->setValue(8);
  thing->setPointer(pointedId);
  thing.release();

  ObjTestThingPtr source = ObjTestThing::castFrom(id.openObject().get());
  OdDbObjectPtr clone = source->deepClone(mapping.get());
  ASSERT_FALSE(clone.isNull());
  ObjTestThingPtr typed = ObjTestThing::castFrom(clone.get());
  EXPECT_EQ(8, typed->value());
  EXPECT_EQ(pointedId, typed->pointer());
  EXPECT_TRUE(typed->isFilledByCopy());
  EXPECT_TRUE(typed->isDatabaseResident());
  ASSERT_EQ(1, entryCount(mapping.get()));
  OdDbIdMapEntry entry(id, OdDbObjectId());
  ASSERT_TRUE(mapping->lookup(entry));
  EXPECT_EQ(typed->objectId(), entry.value());
  EXPECT_TRUE(entry.isCloned());
  EXPECT_TRUE(source->deepClone(mapping.get()).isNull());
  EXPECT_TRUE(source->wblockClone(mapping.get()).isNull());
}

// No external reference is being bound in these clones (a real database names no bound
// block to its mappings), so a named key is kept in every context and an anonymous one
// takes a new anonymous name.
TEST_F(OdDbObjectDeepClone, AppendingKeepsTheKeyOutsideABind)
{
  struct Case { int context; const char16_t* sourceKey; const char16_t* expected; };
  const Case cases[] = {
      {3, u"NAME", u"NAME"}, {7, u"NAME", u"NAME"}, {9, u"NAME", u"NAME"}, {7, u"*A3", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    FakeDatabase fake;
    OdDbIdMappingPtr mapping = selfMapping(fake, c.context);
    OdDbDictionaryPtr source = OdDbDictionary::createObject(), target = OdDbDictionary::createObject();
    fake.add(source.get());
    fake.add(target.get());
    ObjTestThingPtr original = newThing(), taken = newThing(), clone = newThing();
    OdDbObjectId originalId = source->setAt(OdString(c.sourceKey), original.get());
    target->setAt(OdString(u"X$0$NAME"), taken.get());
    fake.add(clone.get());
    ObjTestThingPtr block = newThing();
    fake.add(block.get());

    OdDbCloneIdPair pair;
    pair.key = originalId;
    pair.value = clone->objectId();
    clone->appendToOwner(pair, target.get(), mapping.get());
    OdString stored = target->nameAt(clone->objectId());
    if (c.expected) {
      EXPECT_EQ(OdString(c.expected), stored);
    } else {
      EXPECT_EQ(OdChar('*'), stored[0]);
      EXPECT_NE(OdString(c.sourceKey), stored);
    }
    EXPECT_EQ(eInvalidOwnerObject, codeOf([&] { clone->appendToOwner(pair, block.get(), mapping.get()); }));
  }
}

// While an external reference X is bound or attached, a named key becomes dependent on X:
// a bind takes the first free X$N$ name, a plain insert keeps the key, the others take X|.
// A source dictionary that was cloned itself keeps its keys.
TEST_F(OdDbObjectDeepClone, AppendingDuringABindNamesTheKeyAfterTheReferencedBlock)
{
  struct Case { int context; bool sourceCloned; const char16_t* expected; };
  const Case cases[] = {
      {3, false, u"X$1$NAME"}, {7, false, u"X|NAME"}, {9, false, u"NAME"}, {3, true, u"NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    SCOPED_TRACE(c.sourceCloned);
    FakeDatabase fake;
    OdDbIdMappingPtr mapping = selfMapping(fake, c.context);
    OdDbObjectId blockId;
    {
      OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(fake.db()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(blocks.isNull());
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OD_T("X"));
      blockId = blocks->add(block.get());
    }
    OdDbIdMappingImpl::castFrom(mapping.get())->setXrefBlockId(blockId);
    OdDbDictionaryPtr source = OdDbDictionary::createObject(), target = OdDbDictionary::createObject();
    const OdDbObjectId sourceId = fake.add(source.get());
    fake.add(target.get());
    ObjTestThingPtr original = newThing(), taken = newThing(), clone = newThing();
    OdDbObjectId originalId = source->setAt(OdString(u"NAME"), original.get());
    target->setAt(OdString(u"X$0$NAME"), taken.get());
    fake.add(clone.get());
    if (c.sourceCloned) mapping->assign(OdDbIdMapEntry(sourceId, target->objectId(), true));

    OdDbCloneIdPair pair;
    pair.key = originalId;
    pair.value = clone->objectId();
    clone->appendToOwner(pair, target.get(), mapping.get());
    EXPECT_EQ(OdString(c.expected), target->nameAt(clone->objectId()));
    EXPECT_EQ(taken->objectId(), target->getAt(OdString(u"X$0$NAME")));
  }
}

TEST_F(OdDbObjectDeepClone, ProxyClonesStandForTheRepresentedClass)
{
  const bool registered = OdDbProxyObject::desc() != nullptr;
  if (!registered) OdDbProxyObject::rxInit();
  {
    FakeDatabase fake;
    OdDbIdMappingPtr mapping = selfMapping(fake);
    OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
    OdProxyClassPtr represented = OdProxyClass::create(OD_T("AcDbCustom"), OD_T("CUSTOM"), OD_T("App"), 0x81, false);
    proxy->proxyStuff()->m_pOriginalClass = represented.get();
    OdDbObjectId id = fake.add(proxy.get());
    proxy.release();
    OdDbObjectPtr source = id.openObject();

    OdDbObjectPtr deep = source->deepClone(mapping.get());
    ASSERT_FALSE(deep.isNull());
    EXPECT_EQ(represented.get(), static_cast<OdDbProxyObject*>(deep.get())->proxyStuff()->m_pOriginalClass.get());

    // Into a drawing whose class list holds the represented class (adding the proxy put it
    // there): the clone keeps the listed descriptor.
    mapping = selfMapping(fake);
    OdDbObjectPtr listed = source->wblockClone(mapping.get());
    ASSERT_FALSE(listed.isNull());
    EXPECT_EQ(represented.get(), static_cast<OdDbProxyObject*>(listed.get())->proxyStuff()->m_pOriginalClass.get());

    FakeDatabase other;
    mapping = selfMapping(fake);
    mapping->setDestinationDatabase(other.db());
    OdDbObjectPtr wblock = source->wblockClone(mapping.get());
    ASSERT_FALSE(wblock.isNull());
    // The destination lists no class of that name: the clone gets a copy of the descriptor.
    const OdRxClass* copied = static_cast<OdDbProxyObject*>(wblock.get())->proxyStuff()->m_pOriginalClass.get();
    ASSERT_NE(nullptr, copied);
    EXPECT_NE(represented.get(), copied);
    EXPECT_EQ(OdString(OD_T("AcDbCustom")), copied->getClassName());
    EXPECT_EQ(OdString(OD_T("CUSTOM")), copied->getDxfClassName());
    EXPECT_EQ(0x81u, copied->getProxyFlags());
  }
  if (!registered) OdDbProxyObject::rxUninit();
}

// What each filer queues of the ids an object writes or reports, and the pair it leaves: a
// deep clone follows ownership, a wblock clone hard ownership and hard references and only
// marks what is owned softly; owned ids get their pair marked owner-translated, referenced ones
// no pair (the clone makes it); the queue gives its ids in the order written, nothing that is null.
TEST_F(OdDbObjectDeepClone, CloneFilersQueueWhatTheirCloneFollows)
{
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  const OdDbObjectId id = fake.add(thing.get());
  thing.release();
  typedef OdDbDwgFiler::ReferenceType Kind;
  enum Left { kNone, kMarked };
  struct Way
  {
    bool queued;
    Left pair;
  };
  struct Case
  {
    const char* name;
    std::function<void(OdDbDwgFiler*)> file;
    Way deep, wblock;
  } cases[] = {
      {"soft ownership", [&](OdDbDwgFiler* f) { f->writeSoftOwnershipId(id); }, {true, kMarked}, {false, kMarked}},
      {"hard ownership", [&](OdDbDwgFiler* f) { f->writeHardOwnershipId(id); }, {true, kMarked}, {true, kMarked}},
      {"soft pointer", [&](OdDbDwgFiler* f) { f->writeSoftPointerId(id); }, {false, kNone}, {false, kNone}},
      {"hard pointer", [&](OdDbDwgFiler* f) { f->writeHardPointerId(id); }, {false, kNone}, {true, kNone}},
      {"reported soft pointer", [&](OdDbDwgFiler* f) { f->addReference(id, Kind::kSoftPointerRef); }, {false, kNone},
       {false, kNone}},
      {"reported hard pointer", [&](OdDbDwgFiler* f) { f->addReference(id, Kind::kHardPointerRef); }, {false, kNone},
       {true, kNone}},
      {"reported soft ownership", [&](OdDbDwgFiler* f) { f->addReference(id, Kind::kSoftOwnershipRef); },
       {true, kNone}, {false, kNone}},
      {"reported hard ownership", [&](OdDbDwgFiler* f) { f->addReference(id, Kind::kHardOwnershipRef); },
       {true, kNone}, {true, kNone}},
      {"null id", [&](OdDbDwgFiler* f) { f->writeHardOwnershipId(OdDbObjectId()); }, {false, kNone}, {false, kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool wblock : {false, true}) {
      SCOPED_TRACE(wblock ? "wblock" : "deep");
      OdDbIdMappingPtr mapping = selfMapping(fake);
      OdDbDeepCloneFilerPtr filer = wblock ? OdDbDeepCloneFilerPtr(createWblockCloneFiler(mapping.get()))
                                           : createDeepCloneFiler(mapping.get());
      const Way& expected = wblock ? c.wblock : c.deep;
      c.file(filer.get());
      filer->rewindQueue();
      OdDbObjectId queued;
      EXPECT_EQ(expected.queued, filer->nextQueuedId(queued));
      EXPECT_EQ(expected.queued ? id : OdDbObjectId(), queued);
      EXPECT_FALSE(filer->nextQueuedId(queued));  // after the last: false, the id untouched
      EXPECT_EQ(expected.queued ? id : OdDbObjectId(), queued);
      OdDbIdMapEntry entry(id, OdDbObjectId(), false, false);
      EXPECT_EQ(expected.pair != kNone, mapping->lookup(entry));
      EXPECT_TRUE(entry.value().isNull()) << "nothing is cloned while filing";
      EXPECT_FALSE(entry.isCloned());
      EXPECT_EQ(expected.pair == kMarked, entry.isOwnerXlated());
    }
  }

  // An owned id whose clone exists is not queued: its pair is only marked.
  {
    OdDbIdMappingPtr mapping = selfMapping(fake);
    mapping->assign(OdDbIdMapEntry(id, id, true, false));
    for (const bool wblock : {false, true}) {
      OdDbDeepCloneFilerPtr filer = wblock ? OdDbDeepCloneFilerPtr(createWblockCloneFiler(mapping.get()))
                                           : createDeepCloneFiler(mapping.get());
      filer->writeHardOwnershipId(id);
      filer->writeHardPointerId(id);
      OdDbObjectId queued;
      EXPECT_FALSE(filer->nextQueuedId(queued));
      OdDbIdMapEntry entry(id, OdDbObjectId());
      ASSERT_TRUE(mapping->lookup(entry));
      EXPECT_TRUE(entry.isCloned());
      EXPECT_EQ(id, entry.value());
      EXPECT_TRUE(entry.isOwnerXlated());
    }
  }

  OdDbIdMappingPtr mapping = selfMapping(fake);
  // The filer reads in the source database; processing the queue clones what it holds, and a
  // clone the map holds already is not queued again.
  OdDbDeepCloneFilerPtr filer = createDeepCloneFiler(mapping.get());
  EXPECT_EQ(fake.db(), filer->database());
  EXPECT_EQ(mapping.get(), filer->idMap());
  filer->writeHardOwnershipId(id);
  filer->processQueuedReferences();
  OdDbIdMapEntry entry(id, OdDbObjectId());
  ASSERT_TRUE(mapping->lookup(entry));
  EXPECT_TRUE(entry.isCloned());
  EXPECT_FALSE(entry.value().isNull());
  OdDbDeepCloneFilerPtr again = createDeepCloneFiler(mapping.get());
  again->writeHardOwnershipId(id);
  OdDbObjectId queued;
  EXPECT_FALSE(again->nextQueuedId(queued));
}
