// Block table records copied into another drawing by a wblock: an external reference copied
// without its block table maps onto the destination's block of its name, and the copy of a
// resolved external reference is no longer resolved.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// Runs a wblock clone between two fresh drawings and checks what became of one external reference.
// The source holds a block made by the helpers; its id alone is passed to the clone with the
// target's block table as the new owner. The result is read back through the id map, then checked
// against the record it names. The first test puts a block of the same name in the target
// beforehand, the second leaves the name free so that a real copy is made.
class BlockRecordClone : public DbModuleTest
{
};

OdDbObjectId addBlock(OdDbDatabase* db, OdDbBlockTableRecord* block)
{
  // The table is open for write only while this function runs, so callers can open it again for
  // reading.
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  return table->add(block);
}

// A resolved external reference "SITE".
OdDbObjectId addResolvedXref(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr xref = OdDbBlockTableRecord::createObject();
  xref->setName(OD_T("SITE"));
  implOf(xref.get())->setFromXrefAttach(true);
  // Both states are set by hand because no external drawing is attached here; they give the second
  // test something that the copy has to lose.
  implOf(xref.get())->setFlagBit(kOdDbBlockResolved, true);
  implOf(xref.get())->setBlockFlag(kOdDbBlockLoadFailed, true);
  xref->setPathName(OD_T("site.dwg"));
  return addBlock(db, xref.get());
}

OdDbIdMapEntry entryOf(OdDbIdMapping& map, const OdDbObjectId& key)
{
  // The entry goes in with a null value and lookup fills it in place. Its result is dropped, so
  // callers check the value themselves.
  OdDbIdMapEntry entry(key, OdDbObjectId());
  map.lookup(entry);
  return entry;
}

TEST_F(BlockRecordClone, AnExternalReferenceCopiedAloneTakesTheDestinationsBlockOfItsName)
{
  TestDatabase source(true);
  TestDatabase target(true);
  const OdDbObjectId xrefId = addResolvedXref(source.database());
  // An ordinary block, not an external reference, so the isFromXrefAttach check below shows
  // whether the clone wrote over it.
  OdDbBlockTableRecordPtr plain = OdDbBlockTableRecord::createObject();
  plain->setName(OD_T("SITE"));
  const OdDbObjectId existing = addBlock(target.database(), plain.get());
  plain.release();

  // Even with replacing asked for, the destination's record stays as it was.
  OdStaticRxObject<OdDbIdMappingImpl> map;
  OdArray<OdDbObjectId> ids;
  ids.append(xrefId);
  odDbWblockCloneObjects(source.database(), ids, target.database()->getBlockTableId(), map, 2, false);
  const OdDbIdMapEntry entry = entryOf(map, xrefId);
  EXPECT_EQ(existing, entry.value());
  // Mapped but not cloned: the key leads to a record that was already there.
  EXPECT_FALSE(entry.isCloned());
  OdDbBlockTableRecordPtr kept = OdDbBlockTableRecord::castFrom(existing.openObject().get());
  ASSERT_FALSE(kept.isNull());
  EXPECT_FALSE(kept->isFromXrefAttach());
  // The name still finds the same id, so no second record has taken it over.
  EXPECT_EQ(existing, OdDbBlockTable::castFrom(target.database()->getBlockTableId().openObject().get())->getAt(OD_T("SITE")));
}

TEST_F(BlockRecordClone, TheCopyOfAResolvedExternalReferenceIsNotResolved)
{
  TestDatabase source(true);
  TestDatabase target(true);
  const OdDbObjectId xrefId = addResolvedXref(source.database());
  OdStaticRxObject<OdDbIdMappingImpl> map;
  OdArray<OdDbObjectId> ids;
  ids.append(xrefId);
  odDbWblockCloneObjects(source.database(), ids, target.database()->getBlockTableId(), map, 1, false);
  const OdDbIdMapEntry entry = entryOf(map, xrefId);
  ASSERT_FALSE(entry.value().isNull());
  EXPECT_TRUE(entry.isCloned());
  OdDbBlockTableRecordPtr copy = OdDbBlockTableRecord::castFrom(entry.value().openObject().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(target.database(), copy->database());
  EXPECT_TRUE(copy->isFromXrefAttach());
  EXPECT_FALSE(implOf(copy.get())->flagBit(kOdDbBlockResolved));
  EXPECT_FALSE(implOf(copy.get())->blockFlag(kOdDbBlockLoadFailed));
  // The source keeps its state.
  OdDbBlockTableRecordPtr original = OdDbBlockTableRecord::castFrom(xrefId.openObject().get());
  // Clearing the flag must happen on the copy, not on the record being copied.
  EXPECT_TRUE(implOf(original.get())->flagBit(kOdDbBlockResolved));
}

}  // namespace
