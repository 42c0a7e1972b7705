// The linetype table's own slots for "ByBlock" and "ByLayer": lookups in any letter case,
// adding into the slots and their DWG filing.
#include <gtest/gtest.h>
#include "database/filers/OdDbDwgFiler.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class LinetypeTableTest : public SymtabDrawingTest
{
};

OdDbLinetypeTableRecordPtr linetype(const OdChar* name)
{
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
  record->setName(name);
  return record;
}
}  // namespace

TEST_F(LinetypeTableTest, SlotsAnswerToTheirNamesInAnyCase)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  add(table.get());
  EXPECT_TRUE(table->has(OdString(OD_T("BYBLOCK"))));  // also while the slot is empty
  EXPECT_TRUE(table->getAt(OdString(OD_T("byblock"))).isNull());
  EXPECT_FALSE(table->has(OdDbObjectId()));

  OdDbObjectId byLayer = table->add(linetype(OD_T("ByLayer")).get());
  OdDbObjectId byBlock = table->add(linetype(OD_T("BYBLOCK")).get());
  OdDbObjectId continuous = table->add(linetype(OD_T("Continuous")).get());
  EXPECT_EQ(byLayer, table->getAt(OdString(OD_T("bylayer"))));
  EXPECT_EQ(byBlock, table->byBlockId());
  EXPECT_EQ(continuous, table->getAt(OdString(OD_T("CONTINUOUS"))));
  EXPECT_TRUE(table->has(byLayer));
  EXPECT_TRUE(table->has(byBlock));
  // The slot records stay out of the ordinary list.
  EXPECT_EQ(1u, table->tableImpl()->m_items.size());

  try {
    table->add(linetype(OD_T("bylayer")).get());
    ADD_FAILURE() << "a second ByLayer was added";
  } catch (const OdError& e) {
    EXPECT_EQ(eDuplicateRecordName, e.code());
  }
}

// The drawing caches the ids of its ByBlock and ByLayer linetypes as the table takes them; the
// empty drawing has no linetype table of its own to look them up in.
TEST_F(LinetypeTableTest, AddingTheSlotRecordsUpdatesTheDatabaseCache)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  add(table.get());
  table->add(linetype(OD_T("Continuous")).get());
  EXPECT_TRUE(db->getLinetypeByBlockId().isNull());
  EXPECT_TRUE(db->getLinetypeByLayerId().isNull());
  const OdDbObjectId byLayer = table->add(linetype(OD_T("BYLAYER")).get());
  EXPECT_EQ(byLayer, db->getLinetypeByLayerId());
  EXPECT_TRUE(db->getLinetypeByBlockId().isNull());
  // A record already in the database only gets the table as owner; its id is cached too.
  OdDbLinetypeTableRecordPtr resident = linetype(OD_T("ByBlock"));
  const OdDbObjectId residentId = add(resident.get());
  EXPECT_EQ(residentId, table->add(resident.get()));
  EXPECT_EQ(residentId, db->getLinetypeByBlockId());
  EXPECT_EQ(table->objectId(), resident->ownerId());
  // A refused second record leaves the cache alone.
  EXPECT_EQ(eDuplicateRecordName, codeOf([&] { table->add(linetype(OD_T("ByBlock")).get()); }));
  EXPECT_EQ(residentId, db->getLinetypeByBlockId());
}

TEST_F(LinetypeTableTest, SlotsFollowTheTableInDwg)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  add(table.get());
  OdDbObjectId byBlock = table->add(linetype(OD_T("ByBlock")).get());
  OdDbObjectId byLayer = table->add(linetype(OD_T("ByLayer")).get());
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kCopyFiler, 29);
  table->writeDwgFields(filer.get());
  EXPECT_TRUE(endsWith(filer->signature(), "OO")) << filer->signature();
  filer->rewind();
  OdDbLinetypeTablePtr back = OdDbLinetypeTable::createObject();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(byBlock, back->byBlockId());
  EXPECT_EQ(byLayer, back->byLayerId());
}
