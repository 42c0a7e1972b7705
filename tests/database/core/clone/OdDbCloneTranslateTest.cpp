// Reference translation of copies through an id map, and the pre-seeding of a map.
#include <gtest/gtest.h>

#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbCoreLink.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filers/OdDbDwgFiler.h"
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
KIT_RX_DEFINE(CloneRefItem, OdDbObject);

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
    if (!CloneRefItem::desc()) CloneRefItem::rxInit();
    src = OdDbDatabase::createObject();
    dst = OdDbDatabase::createObject();
  }
  void TearDown() override
  {
    src.release();
    dst.release();
    if (CloneRefItem::desc()) CloneRefItem::rxUninit();
    CoreModuleTest::TearDown();
  }
  OdDbObjectId add(OdDbDatabase* db) { return db->addObject(newItem().get()); }
  OdDbDatabasePtr src, dst;
};

TEST_F(CloneTranslateTest, ReferenceRuleByMapAndDatabase)
{
  OdDbObjectId mappedA = add(src.get()), unmappedA = add(src.get()), nothingA = add(src.get());
  OdDbObjectId copyB = add(dst.get()), ownB = add(dst.get());
  OdStaticRxObject<OdDbIdMappingImpl> map(src.get(), dst.get(), 8, 1);
  map.assign(OdDbIdMapEntry(mappedA, copyB, true, false));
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
  for (const Case& c : cases) EXPECT_EQ(c.out, odDbTranslateCloneReference(map, c.in, c.filerDb));
}

TEST_F(CloneTranslateTest, CopyIntoAnotherDrawingTranslatesAndDropsReferences)
{
  OdDbObjectId layerA = add(src.get()), styleA = add(src.get()), childA = add(src.get());
  OdDbObjectId layerB = add(dst.get()), childB = add(dst.get());
  OdDbObjectId copyId = add(dst.get());
  OdStaticRxObject<OdDbIdMappingImpl> map(src.get(), dst.get(), 11, 1);
  map.assign(OdDbIdMapEntry(layerA, layerB, false, true));
  map.assign(OdDbIdMapEntry(childA, childB, true, true));

  OdSmartPtr<CloneRefItem> copy = CloneRefItem::castFrom(copyId.openObject(1).get());
  ASSERT_FALSE(copy.isNull());
  copy->hard = layerA;
  copy->soft = styleA;  // not mapped: dropped
  copy->owned = childA;
  copy->value = 42;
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
  EXPECT_EQ(1u, marked.numListedKeys());
}
}  // namespace
