// Deep clone and wblock through an id mapping, and appending clones to their new dictionaries.
#include <gtest/gtest.h>
#include "database/containers/OdDbDictionary.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "tests/database/objects/ObjectModelFixture.h"

typedef ObjectModelTest OdDbObjectDeepClone;

namespace {
// The test database with an id mapping of its own (into the same database).
class MappingDatabase : public FakeDatabase
{
public:
  std::vector<OdDbCloneIdPair> pairs;
  int context = 8;
  int duplicates = 1;
  OdDbObjectId xrefBlock;
  OdDbIdMapping* mapping() { return reinterpret_cast<OdDbIdMapping*>(this); }

  bool idMapLookup(OdDbIdMapping*, OdDbCloneIdPair& pair) override
  {
    for (const OdDbCloneIdPair& p : pairs)
      if (p.key == pair.key) {
        pair = p;
        return true;
      }
    return false;
  }
  void idMapAssign(OdDbIdMapping*, const OdDbCloneIdPair& pair) override
  {
    for (OdDbCloneIdPair& p : pairs)
      if (p.key == pair.key) {
        p = pair;
        return;
      }
    pairs.push_back(pair);
  }
  OdDbDatabase* idMapDestination(OdDbIdMapping*) override { return db(); }
  OdDbObjectId idMapXrefBlockId(OdDbIdMapping*) override { return xrefBlock; }
  int idMapContext(OdDbIdMapping*) override { return context; }
  int idMapDuplicateRecordCloning(OdDbIdMapping*) override { return duplicates; }
  OdString blockName(OdDbDatabase*, const OdDbObjectId&) override { return OdString(u"X"); }
};
}  // namespace

TEST_F(OdDbObjectDeepClone, ClonesOnceIntoTheDestination)
{
  MappingDatabase fake;
  ObjTestThingPtr pointed = newThing(), thing = newThing();
  OdDbObjectId pointedId = fake.add(pointed.get());
  OdDbObjectId id = fake.add(thing.get());
  thing->setValue(8);
  thing->setPointer(pointedId);
  thing.release();

  ObjTestThingPtr source = ObjTestThing::castFrom(id.openObject().get());
  OdDbObjectPtr clone = source->deepClone(fake.mapping());
  ASSERT_FALSE(clone.isNull());
  ObjTestThingPtr typed = ObjTestThing::castFrom(clone.get());
  EXPECT_EQ(8, typed->value());
  EXPECT_EQ(pointedId, typed->pointer());
  EXPECT_TRUE(typed->isFilledByCopy());
  EXPECT_TRUE(typed->isDatabaseResident());
  ASSERT_EQ(1u, fake.pairs.size());
  EXPECT_EQ(typed->objectId(), fake.pairs[0].value);
  EXPECT_TRUE(fake.pairs[0].cloned);
  EXPECT_TRUE(source->deepClone(fake.mapping()).isNull());
  EXPECT_TRUE(source->wblockClone(fake.mapping()).isNull());
}

TEST_F(OdDbObjectDeepClone, AppendingRenamesForExternalReferences)
{
  struct Case { int context; const char16_t* sourceKey; const char16_t* expected; };
  const Case cases[] = {
      {3, u"NAME", u"X$1$NAME"}, {7, u"NAME", u"X|NAME"}, {9, u"NAME", u"NAME"}, {7, u"*A3", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    MappingDatabase fake;
    OdDbDictionaryPtr source = OdDbDictionary::createObject(), target = OdDbDictionary::createObject();
    fake.add(source.get());
    fake.add(target.get());
    ObjTestThingPtr original = newThing(), taken = newThing(), clone = newThing();
    OdDbObjectId originalId = source->setAt(OdString(c.sourceKey), original.get());
    target->setAt(OdString(u"X$0$NAME"), taken.get());
    fake.add(clone.get());
    ObjTestThingPtr block = newThing();
    fake.xrefBlock = fake.add(block.get());
    fake.context = c.context;

    OdDbCloneIdPair pair;
    pair.key = originalId;
    pair.value = clone->objectId();
    clone->appendToOwner(pair, target.get(), fake.mapping());
    OdString stored = target->nameAt(clone->objectId());
    if (c.expected) {
      EXPECT_EQ(OdString(c.expected), stored);
    } else {
      EXPECT_EQ(OdChar('*'), stored[0]);
      EXPECT_NE(OdString(c.sourceKey), stored);
    }
    EXPECT_EQ(eInvalidOwnerObject, codeOf([&] { clone->appendToOwner(pair, block.get(), fake.mapping()); }));
  }
}

TEST_F(OdDbObjectDeepClone, ProxyClonesStandForTheRepresentedClass)
{
  const bool registered = OdDbProxyObject::desc() != nullptr;
  if (!registered) OdDbProxyObject::rxInit();
  {
    MappingDatabase fake;
    OdDbProxyObjectPtr proxy = OdDbProxyObject::createObject();
    OdProxyClassPtr represented = OdProxyClass::create(OD_T("AcDbCustom"), OD_T("CUSTOM"), OD_T("App"), 0x81, false);
    proxy->proxyStuff()->m_pOriginalClass = represented.get();
    OdDbObjectId id = fake.add(proxy.get());
    proxy.release();
    OdDbObjectPtr source = id.openObject();

    OdDbObjectPtr deep = source->deepClone(fake.mapping());
    ASSERT_FALSE(deep.isNull());
    EXPECT_EQ(represented.get(), static_cast<OdDbProxyObject*>(deep.get())->proxyStuff()->m_pOriginalClass.get());

    fake.pairs.clear();
    OdDbObjectPtr wblock = source->wblockClone(fake.mapping());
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
