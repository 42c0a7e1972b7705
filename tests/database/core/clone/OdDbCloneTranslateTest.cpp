// Reference translation of copies through an id map, and the pre-seeding of a map.
#include <gtest/gtest.h>

#include "database/objects/OdDbDictionary.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

namespace {
// An object with one reference of each pointer kind and an owned object.
class CloneRefItem : public OdDbObject
{
public:
  KIT_RX_DECLARE(CloneRefItem);
  explicit CloneRefItem(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  // The fields carry no names in the stream, so this must read in the order writeDwgFields writes:
  // base class data, hard, soft, owned, value. The kind of each reference is given by the call
  // used, and that is what lets a clone tell the hard pointer, which brings its target along, from
  // the soft one, which does not.
  OdResult readDwgFields(OdDbDwgFiler* filer) override
  {
    OdResult res = OdDbObject::readDwgFields(filer);
    hard = filer->readHardPointerId();
    soft = filer->readSoftPointerId();
    owned = filer->readHardOwnershipId();
    value = filer->readInt32();
    return res;
  }
  void writeDwgFields(OdDbDwgFiler* filer) const override
  {
    OdDbObject::writeDwgFields(filer);
    filer->writeHardPointerId(hard);
    filer->writeSoftPointerId(soft);
    filer->writeHardOwnershipId(owned);
    filer->writeInt32(value);
  }
  OdDbObjectId hard, soft, owned;
  OdInt32 value = 0;
};
// The attach flag makes the smart pointer take over the reference the new object starts with
// instead of adding one; with an extra reference the object would never be freed.
OdRxObjectPtr newCloneRefItem()
{
  return OdRxObjectPtr(new OdObjectWithImpl<CloneRefItem, OdDbObjectImpl>(), kOdRxObjAttach);
}
KIT_RX_DEFINE_CONS(CloneRefItem, OdDbObject, newCloneRefItem)

OdSmartPtr<CloneRefItem> newItem()
{
  return OdSmartPtr<CloneRefItem>(new OdObjectWithImpl<CloneRefItem, OdDbObjectImpl>(), kOdRxObjAttach);
}

class CloneTranslateTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Registers the class unless it already is; the drawings below are filled with its objects, so
    // this comes first.
    if (!CloneRefItem::desc()) CloneRefItem::rxInit();
    src = OdDbDatabase::createObject();
    dst = OdDbDatabase::createObject();
  }
  void TearDown() override
  {
    src.release();
    dst.release();
    // The drawings go before the class their objects belong to is unregistered. The test on desc()
    // covers a SetUp that returned early, since TearDown runs then too.
    if (CloneRefItem::desc()) CloneRefItem::rxUninit();
    CoreModuleTest::TearDown();
  }
  // The item gets no owner here. The temporary pointer lasts until addObject returns, and the
  // caller goes on with the id alone.
  OdDbObjectId add(OdDbDatabase* db) { return db->addObject(newItem().get()); }
  OdDbDatabasePtr src, dst;
};

TEST_F(CloneTranslateTest, ReferenceRuleByMapAndDatabase)
{
  OdDbObjectId mappedA = add(src.get()), unmappedA = add(src.get()), nothingA = add(src.get());
  OdDbObjectId copyB = add(dst.get()), ownB = add(dst.get());
  OdStaticRxObject<OdDbIdMappingImpl> map(src.get(), dst.get(), 8, 1);
  // The flags are "cloned" and "owner translated". This entry has the second one unset and must be
  // used for references all the same.
  map.assign(OdDbIdMapEntry(mappedA, copyB, true, false));
  // A key with a null value is a match to "nothing": a reference to it becomes null, which differs
  // from a key the map does not know.
  map.assign(OdDbIdMapEntry(nothingA, OdDbObjectId(), false, true));

  struct Case { OdDbObjectId in; OdDbDatabase* filerDb; OdDbObjectId out; };
  const Case cases[] = {
    {OdDbObjectId(), dst.get(), OdDbObjectId()},
    {mappedA, dst.get(), copyB},
    {nothingA, dst.get(), OdDbObjectId()},
    {unmappedA, dst.get(), OdDbObjectId()},  // copy into another drawing drops it
    {unmappedA, src.get(), unmappedA},       // copy within one drawing keeps it
    {ownB, dst.get(), ownB},
  };
  // A mapped id gives its value whatever the flags say. An unmapped one is kept when it lies in
  // the filer's drawing and dropped otherwise: unmappedA gives null for dst but itself for src,
  // and ownB stays because it already belongs to dst.
  for (const Case& c : cases) EXPECT_EQ(c.out, odDbTranslateCloneReference(map, c.in, c.filerDb));
}

TEST_F(CloneTranslateTest, CopyIntoAnotherDrawingTranslatesAndDropsReferences)
{
  OdDbObjectId layerA = add(src.get()), styleA = add(src.get()), childA = add(src.get());
  OdDbObjectId layerB = add(dst.get()), childB = add(dst.get());
  OdDbObjectId copyId = add(dst.get());
  OdStaticRxObject<OdDbIdMappingImpl> map(src.get(), dst.get(), 11, 1);
  // Not marked as cloned, as for a record matched to one the target already has; the reference
  // must still move from layerA to layerB.
  map.assign(OdDbIdMapEntry(layerA, layerB, false, true));
  map.assign(OdDbIdMapEntry(childA, childB, true, true));

  OdSmartPtr<CloneRefItem> copy = CloneRefItem::castFrom(copyId.openObject(1).get());
  ASSERT_FALSE(copy.isNull());
  copy->hard = layerA;
  copy->soft = styleA;  // not mapped: dropped
  copy->owned = childA;
  copy->value = 42;
  // The mark is what makes odDbTranslateCopy work on the object, and the translation clears it.
  // Without it the references set above would stay as they are.
  copy->setFilledByCopy();
  odDbTranslateCopy(map, copy.get());
  EXPECT_EQ(layerB, copy->hard);
  EXPECT_TRUE(copy->soft.isNull());
  EXPECT_EQ(childB, copy->owned);
  EXPECT_EQ(42, copy->value);
  EXPECT_FALSE(copy->isFilledByCopy());
  EXPECT_EQ(dst.get(), copy->database());

  // Translated once: a second pass leaves it alone even with references to the source.
  copy->hard = styleA;
  odDbTranslateCopy(map, copy.get());
  EXPECT_EQ(styleA, copy->hard);
}

TEST_F(CloneTranslateTest, CopyWithinOneDrawingKeepsUncopiedReferences)
{
  OdDbObjectId layer = add(src.get()), entity = add(src.get());
  OdDbObjectId copyId = add(src.get());
  // No destination is given, so the map answers with its source: the copy stays in one drawing,
  // and the unmapped layer is kept rather than dropped.
  OdStaticRxObject<OdDbIdMappingImpl> map(src.get(), nullptr, 8, 1);
  map.assign(OdDbIdMapEntry(entity, copyId, true, true));
  OdSmartPtr<CloneRefItem> copy = CloneRefItem::castFrom(copyId.openObject(1).get());
  copy->hard = layer;
  copy->soft = entity;  // a reference to itself's source becomes the copy
  copy->setFilledByCopy();
  odDbTranslateCopy(map, copy.get());
  EXPECT_EQ(layer, copy->hard);
  EXPECT_EQ(copyId, copy->soft);
}

// Seeding needs two different databases. With the same one twice, or without a destination, it
// returns and lists no key; without a source it raises eNoDatabase instead of returning quietly.
TEST_F(CloneTranslateTest, SeedingIsSkippedWithoutTwoDatabasesOrWhenMarked)
{
  OdStaticRxObject<OdDbIdMappingImpl> same(src.get(), src.get(), 8, 1);
  odDbMapDatabaseObjects(&same);
  EXPECT_EQ(0u, same.numListedKeys());
  OdStaticRxObject<OdDbIdMappingImpl> noDest(src.get(), nullptr, 8, 1);
  odDbMapDatabaseObjects(&noDest);
  EXPECT_EQ(0u, noDest.numListedKeys());

  OdStaticRxObject<OdDbIdMappingImpl> noSource(nullptr, dst.get(), 8, 1);
  try {
    odDbMapDatabaseObjects(&noSource);
    FAIL() << "a map without source must raise";
  } catch (const OdError& err) {
    EXPECT_EQ(eNoDatabase, err.code());
  }

  // The wblock marks its map with the database pair as cloned: no seeding then.
  OdStaticRxObject<OdDbIdMappingImpl> marked(src.get(), dst.get(), 7, 2);
  marked.assign(OdDbIdMapEntry(src->objectId(), dst->objectId(), true, true));
  odDbMapDatabaseObjects(&marked);
  // The one key is the pair assigned above, so the call added nothing.
  EXPECT_EQ(1u, marked.numListedKeys());
}

// Deep clone and wblock clone of objects held in dictionaries.
class CloneObjectsTest : public CloneTranslateTest
{
protected:
  // The dictionary is added straight to the drawing and has no owner.
  // OrphansAndNameClashesAreDiscarded depends on that: a copy of such a dictionary has nowhere to
  // go.
  OdDbObjectId dictionary(OdDbDatabase* db)
  {
    OdDbDictionaryPtr dict = OdDbDictionary::createObject();
    return db->addObject(dict.get());
  }
  // Stores a new item under the name and returns its id. The item itself comes back through the
  // last parameter so that the test can set its references; the tests release it before they start
  // a copy.
  OdDbObjectId put(const OdDbObjectId& dictId, const char16_t* name, OdSmartPtr<CloneRefItem>& item)
  {
    item = newItem();
    OdDbDictionaryPtr dict = OdDbDictionary::castFrom(dictId.openObject(1).get());
    return dict->setAt(OdString(name), item.get());
  }
  OdSmartPtr<CloneRefItem> open(const OdDbObjectId& id) { return CloneRefItem::castFrom(id.openObject().get()); }
  // For keys that must have a real copy: an entry not marked as cloned fails here. Discarded or
  // matched sources therefore need a direct lookup. The checks are not fatal, so a missing key
  // yields a null id and the test goes on.
  OdDbObjectId valueOf(OdDbIdMapping& map, const OdDbObjectId& key)
  {
    OdDbIdMapEntry e(key, OdDbObjectId());
    EXPECT_TRUE(map.lookup(e));
    EXPECT_TRUE(e.isCloned());
    return e.value();
  }
};

TEST_F(CloneObjectsTest, DeepCloneWithinOneDrawingKeepsReferencesToUncopiedObjects)
{
  OdDbObjectId from = dictionary(src.get()), to = dictionary(src.get());
  OdSmartPtr<CloneRefItem> a, x;
  OdDbObjectId aId = put(from, u"a", a), xId = put(from, u"x", x);
  a->hard = xId;
  a->value = 7;
  a.release();
  x.release();
  OdStaticRxObject<OdDbIdMappingImpl> map;
  OdDbObjectIdArray ids;
  // Only a is listed. x stays out, so the copy's hard pointer must still name the original x; a
  // deep clone does not follow hard pointers to objects outside the list, as the wblock clone
  // does.
  ids.push_back(aId);
  odDbDeepCloneObjects(src.get(), ids, to, map, false);

  OdDbObjectId copyId = valueOf(map, aId);
  ASSERT_FALSE(copyId.isNull());
  EXPECT_NE(aId, copyId);
  OdSmartPtr<CloneRefItem> copy = open(copyId);
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(to, copy->ownerId());
  EXPECT_EQ(xId, copy->hard);
  EXPECT_EQ(7, copy->value);
  EXPECT_FALSE(copy->isFilledByCopy());
  // No name was passed to the clone: the copy is filed under the one its source has in its own
  // dictionary.
  EXPECT_EQ(copyId, OdDbDictionary::castFrom(to.openObject().get())->getAt(OdString(u"a")));
  EXPECT_EQ(src.get(), map.destinationDatabase());
}

TEST_F(CloneObjectsTest, WblockCloneIntoAnotherDrawingBringsDependenciesAndOwners)
{
  OdDbObjectId from = dictionary(src.get()), to = dictionary(dst.get());
  OdSmartPtr<CloneRefItem> a, x, y, z;
  OdDbObjectId aId = put(from, u"a", a), xId = put(from, u"x", x), yId = put(from, u"y", y);
  // z sits in a dictionary of its own, away from the listed objects, and is reached through y's
  // soft pointer alone.
  OdDbObjectId zId = put(dictionary(src.get()), u"z", z);
  a->hard = xId;  // a hard pointer: copied along
  a->soft = yId;  // copied because it is listed
  y->soft = zId;  // neither listed nor hard: dropped
  a.release(), x.release(), y.release(), z.release();

  OdStaticRxObject<OdDbIdMappingImpl> map;
  OdDbObjectIdArray ids;
  ids.push_back(aId);
  ids.push_back(yId);
  odDbWblockCloneObjects(src.get(), ids, to, map, 1, false);
  // The map was built with the default context 8; the call itself sets 11.
  EXPECT_EQ(11, map.deepCloneContext());
  EXPECT_EQ(dst.get(), map.destinationDatabase());

  OdDbDictionaryPtr target = OdDbDictionary::castFrom(to.openObject().get());
  const OdDbObjectId aCopy = valueOf(map, aId), xCopy = valueOf(map, xId), yCopy = valueOf(map, yId);
  // x was not listed, yet its copy is filed under the target owner like those of a and y, because
  // it came along through the hard pointer.
  for (const OdDbObjectId& c : {aCopy, xCopy, yCopy}) {
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(dst.get(), c.database());
    EXPECT_EQ(to, open(c)->ownerId());
  }
  EXPECT_EQ(aCopy, target->getAt(OdString(u"a")));
  EXPECT_EQ(xCopy, target->getAt(OdString(u"x")));
  EXPECT_EQ(yCopy, target->getAt(OdString(u"y")));
  EXPECT_EQ(xCopy, open(aCopy)->hard);
  EXPECT_EQ(yCopy, open(aCopy)->soft);
  EXPECT_TRUE(open(yCopy)->soft.isNull());
  // The source is untouched.
  EXPECT_EQ(xId, open(aId)->hard);
  EXPECT_EQ(from, open(aId)->ownerId());
}

TEST_F(CloneObjectsTest, BadArgumentsAreRefusedBeforeAnythingIsCopied)
{
  OdDbObjectId here = dictionary(src.get()), there = dictionary(dst.get());
  OdDbObjectIdArray ids;
  // Kind 0 runs the deep clone, which takes no code, so that field counts for kind 1 alone. The
  // list of ids stays empty: the owner and the code are enough to be refused.
  struct Case { int kind; OdDbObjectId owner; int code; OdResult expected; };
  const Case cases[] = {
    {0, OdDbObjectId(), 1, eOwnerNotSet},
    {0, there, 1, eWrongDatabase},
    {1, OdDbObjectId(), 1, eOwnerNotSet},
    {1, there, 0, eInvalidInput},
    {1, there, 3, eInvalidInput},
    {1, there, 6, eInvalidInput},
  };
  for (const Case& c : cases) {
    // A new map for each case, because the check at the end of the loop wants one that no call has
    // bound to a drawing.
    OdStaticRxObject<OdDbIdMappingImpl> map;
    try {
      if (c.kind == 0) odDbDeepCloneObjects(src.get(), ids, c.owner, map, false);
      else odDbWblockCloneObjects(src.get(), ids, c.owner, map, c.code, false);
      ADD_FAILURE() << "case " << c.kind << "/" << c.code << " must raise";
    } catch (const OdError& err) {
      EXPECT_EQ(c.expected, err.code());
    }
    // A refused call must leave the map without a source, so that it can still be used for another
    // copy.
    EXPECT_EQ(nullptr, map.sourceDatabase());
  }
  // A map already used from another drawing.
  OdStaticRxObject<OdDbIdMappingImpl> used(dst.get(), dst.get(), 8, 1);
  EXPECT_THROW(odDbDeepCloneObjects(src.get(), ids, here, used, false), OdError);
  OdStaticRxObject<OdDbIdMappingImpl> other(src.get(), dst.get(), 8, 1);
  // The map leads to dst, but the owner lies in src, so the two disagree about the destination.
  EXPECT_THROW(odDbWblockCloneObjects(src.get(), ids, here, other, 1, false), OdError);
}

TEST_F(CloneObjectsTest, OrphansAndNameClashesAreDiscarded)
{
  OdDbObjectId from = dictionary(src.get()), elsewhere = dictionary(src.get()), to = dictionary(dst.get());
  OdSmartPtr<CloneRefItem> a, y, orphan, existing;
  OdDbObjectId aId = put(from, u"a", a), yId = put(from, u"y", y);
  OdDbObjectId orphanId = put(elsewhere, u"o", orphan);
  // Takes the name "a" in the target before the copy starts, so the copy of the source's "a" finds
  // it occupied.
  OdDbObjectId existingId = put(to, u"a", existing);
  a->hard = orphanId;
  // A soft pointer to the object that loses the name clash, to show that references follow the map
  // to the surviving record instead of to the dropped copy.
  y->soft = aId;
  a.release(), y.release(), orphan.release(), existing.release();

  OdStaticRxObject<OdDbIdMappingImpl> map;
  OdDbObjectIdArray ids;
  ids.push_back(aId);
  ids.push_back(yId);
  odDbWblockCloneObjects(src.get(), ids, to, map, 1, false);

  // The wblock brings the hard-pointed object and its owner; that owner has no owner of its
  // own, so its copy is an orphan: dropped and erased for good.
  OdDbIdMapEntry o(elsewhere, OdDbObjectId());
  ASSERT_TRUE(map.lookup(o));
  EXPECT_TRUE(o.value().isNull());
  EXPECT_FALSE(o.isCloned());
  EXPECT_TRUE(o.isOwnerXlated());
  // The object itself counts as copied even though the copy of its owner was dropped.
  EXPECT_FALSE(valueOf(map, orphanId).isNull());

  // The drawing's own "a" stays; the copy of the source's "a" is dropped and references to it
  // name the existing record.
  OdDbIdMapEntry e(aId, OdDbObjectId());
  ASSERT_TRUE(map.lookup(e));
  EXPECT_EQ(existingId, e.value());
  EXPECT_FALSE(e.isCloned());
  OdDbDictionaryPtr target = OdDbDictionary::castFrom(to.openObject().get());
  EXPECT_EQ(existingId, target->getAt(OdString(u"a")));
  const OdDbObjectId yCopy = valueOf(map, yId);
  EXPECT_EQ(existingId, open(yCopy)->soft);
  // "a", which was there before, and "y". The orphan is not filed here, since its source has
  // another owner than the listed objects.
  EXPECT_EQ(2u, target->numEntries());
}
}  // namespace

