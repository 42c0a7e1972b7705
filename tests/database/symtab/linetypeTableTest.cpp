// The linetype table's own slots for "ByBlock" and "ByLayer": lookups in any letter case,
// adding into the slots, their DWG filing, the iterator over slots and records, the slots'
// fixed positions, the whole table in DXF and the table audit.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "database/filing/OdDbDwgFiler.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbLinetypeTableImpl.h"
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

namespace
{
// A table with both slots filled and the records Continuous and Dashed.
struct FilledTable
{
  OdDbLinetypeTablePtr table;
  OdDbObjectId byBlock, byLayer, continuous, dashed;
};

FilledTable fillTable(OdDbLinetypeTablePtr table)
{
  FilledTable t;
  t.table = table;
  t.continuous = table->add(linetype(OD_T("Continuous")).get());
  t.byLayer = table->add(linetype(OD_T("ByLayer")).get());
  t.dashed = table->add(linetype(OD_T("Dashed")).get());
  t.byBlock = table->add(linetype(OD_T("ByBlock")).get());
  return t;
}

std::vector<OdDbObjectId> walk(const OdDbLinetypeTable* table, bool forward, bool skipErased = true)
{
  std::vector<OdDbObjectId> ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(forward, skipErased); !it->done(); it->step(forward, skipErased))
    ids.push_back(it->getRecordId());
  return ids;
}
}  // namespace

TEST_F(LinetypeTableTest, IteratorVisitsTheSlotsBeforeTheRecords)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  add(table.get());
  const FilledTable t = fillTable(table);
  const std::vector<OdDbObjectId> forward = {t.byBlock, t.byLayer, t.continuous, t.dashed};
  EXPECT_EQ(forward, walk(table.get(), true));
  EXPECT_EQ(std::vector<OdDbObjectId>(forward.rbegin(), forward.rend()), walk(table.get(), false));

  OdDbSymbolTableIteratorPtr it = table->newIterator();
  EXPECT_TRUE(it->isA()->isDerivedFrom(OdDbLinetypeTableIterator::desc()));
  EXPECT_TRUE(it->seek(t.byLayer));
  EXPECT_EQ(t.byLayer, it->getRecordId());
  it->step();
  EXPECT_EQ(t.continuous, it->getRecordId());
  EXPECT_TRUE(it->seek(t.dashed));
  it->step(false);
  it->step(false);
  EXPECT_EQ(t.byLayer, it->getRecordId());
  EXPECT_FALSE(it->seek(OdDbObjectId(db->getLayerTableId())));
}

// The slots are visited whatever they hold: empty slots give null ids, erased slot records
// stay while erased ordinary records are skipped.
TEST_F(LinetypeTableTest, IteratorVisitsEmptyAndErasedSlots)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  add(table.get());
  EXPECT_EQ(std::vector<OdDbObjectId>(2), walk(table.get(), true));
  EXPECT_EQ(std::vector<OdDbObjectId>(2), walk(table.get(), false));

  const FilledTable t = fillTable(table);
  for (OdDbObjectId id : {t.byLayer, t.dashed}) id.openObject(OdDbObject::kForWrite)->erase(true);
  EXPECT_EQ((std::vector<OdDbObjectId>{t.byBlock, t.byLayer, t.continuous}), walk(table.get(), true));
  EXPECT_EQ((std::vector<OdDbObjectId>{t.byBlock, t.byLayer, t.continuous, t.dashed}), walk(table.get(), true, false));
}

TEST_F(LinetypeTableTest, SlotsAnswerFixedPositions)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  add(table.get());
  const FilledTable t = fillTable(table);
  OdSymbolTableDictionaryImpl* impl = table->tableImpl();
  const struct
  {
    OdDbObjectId id;
    const OdChar* name;
    OdInt32 position;
  } cases[] = {
      {t.byLayer, OD_T("BYLAYER"), 0x7FFF},
      {t.byBlock, OD_T("byblock"), 0x7FFE},
      {t.continuous, OD_T("continuous"), 0},
      {t.dashed, OD_T("DASHED"), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.position, impl->indexOfId(c.id)) << OdString(c.name).ansiChars();
    EXPECT_EQ(c.position, impl->indexOfName(OdString(c.name))) << OdString(c.name).ansiChars();
    EXPECT_EQ(c.id, impl->idAt(OdUInt32(c.position)));
    EXPECT_EQ(0, impl->nameAt(OdUInt32(c.position)).compareNoCase(OdString(c.name)));
  }
  EXPECT_EQ(0x7FFF, impl->indexOfId(OdDbObjectId()));  // a null linetype reads as ByLayer
  EXPECT_EQ(eInvalidIndex, codeOf([&] { impl->idAt(2); }));
  // Moving a slot to the front or removing it leaves the list alone.
  impl->moveToFront(t.byLayer);
  impl->removeId(t.byBlock);
  EXPECT_EQ(2u, impl->m_items.size());
  EXPECT_EQ(t.continuous, impl->idAt(0));
}

// R12 DXF leaves the two pseudo linetypes out; later releases write them first. Dependent
// records go out whatever VISRETAIN says.
TEST_F(LinetypeTableTest, WholeTableInDxfWritesTheSlotsAfterR12Only)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  const OdDbObjectId tableId = add(table.get());
  fillTable(table);
  OdDbLinetypeTableRecordPtr dependent = linetype(OD_T("X|DOT"));
  table->add(dependent.get());
  dependent->recordImpl()->setFlagBit(kOdDbRecordDependent, true);
  dependent.release();
  table.release();
  table = OdDbLinetypeTable::castFrom(tableId.openObject(OdDbObject::kForRead).get());
  db->setVISRETAIN(false);
  for (int version : {16, 23}) {
    TestFiling f = inDrawing(makeAsciiFiling(version));
    table->writeDxf(f.filer.get());
    const std::string text = withoutCr(f.bytes());
    const size_t byBlock = text.find("\nByBlock\n"), byLayer = text.find("\nByLayer\n");
    const size_t continuous = text.find("\nContinuous\n");
    ASSERT_NE(std::string::npos, continuous) << text;
    EXPECT_NE(std::string::npos, text.find("X|DOT")) << version;
    EXPECT_TRUE(endsWith(text, "  0\nENDTAB\n")) << text;
    if (version == 16) {
      EXPECT_EQ(std::string::npos, byBlock) << text;
      EXPECT_EQ(std::string::npos, byLayer) << text;
    } else {
      EXPECT_LT(byBlock, byLayer) << text;
      EXPECT_LT(byLayer, continuous) << text;
    }
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step(true, false))
      it->getRecordId().stub()->setFlags(kOdDbStubDxfWritten, false);
    tableId.stub()->setFlags(kOdDbStubDxfWritten, false);
  }
}

namespace
{
OdDbLinetypeTableImpl* linetypeImplOf(const OdDbLinetypeTablePtr& table)
{
  return static_cast<OdDbLinetypeTableImpl*>(table->tableImpl());
}
}  // namespace

// The table audit: slot records that carry another name or none (a name lost to damage), a
// ByBlock or ByLayer record in the ordinary list, and "Continuous" missing or out of first
// place; reported always, repaired when fixing.
TEST_F(LinetypeTableTest, AuditRepairsTheSlotsAndContinuous)
{
  enum Damage { kNone, kStrangerInByBlock, kSwappedSlots, kContinuousThird, kNoContinuous, kNamelessByLayer };
  const struct
  {
    Damage damage;
    std::vector<std::string> printed;
  } cases[] = {
      {kNone, {}},
      {kStrangerInByBlock,
       {"LineType ByBlock has invalid name \"Dashed\" | ByBlock | ByBlock",
        "LineType ByBlock placed in ordinary list | Invalid | Removed"}},
      {kSwappedSlots,
       {"LineType ByBlock has invalid name \"ByLayer\" | ByBlock | ByBlock",
        "LineType ByLayer has invalid name ByBlock | ByLayer | ByLayer"}},
      {kContinuousThird, {"LineType Continuous has invalid index 2 | Not 0 | Set to 0"}},
      {kNoContinuous,
       {"LineType Continuous missing | Invalid | Created",
        "LineType Continuous has invalid index 1 | Not 0 | Set to 0"}},
      {kNamelessByLayer, {"LineType ByLayer has invalid name  | ByLayer | ByLayer"}},
  };
  for (const auto& c : cases) {
    for (bool fix : {false, true}) {
      SCOPED_TRACE(testing::Message() << "damage " << c.damage << " fix " << fix);
      OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
      add(table.get());
      OdDbLinetypeTableImpl* impl = linetypeImplOf(table);
      OdDbObjectId byBlock = table->add(linetype(OD_T("ByBlock")).get());
      OdDbObjectId byLayer = table->add(linetype(OD_T("ByLayer")).get());
      OdDbObjectId continuous;
      if (c.damage == kContinuousThird) table->add(linetype(OD_T("Hidden")).get());
      const OdDbObjectId dashed = table->add(linetype(OD_T("Dashed")).get());
      if (c.damage != kNoContinuous) continuous = table->add(linetype(OD_T("Continuous")).get());
      if (c.damage == kNone) {
        impl->moveToFront(continuous);
      } else if (c.damage == kStrangerInByBlock) {
        impl->moveToFront(continuous);
        impl->removeId(dashed);
        impl->m_byBlockId = dashed;
        impl->appendItemUnsorted(byBlock);  // the real ByBlock sits in the list
      } else if (c.damage == kSwappedSlots) {
        impl->moveToFront(continuous);
        std::swap(impl->m_byBlockId, impl->m_byLayerId);
      } else if (c.damage == kNamelessByLayer) {
        impl->moveToFront(continuous);
        odDbRecordImpl(byLayer.openObject().get())->setNameField(OdString());
      }
      const AuditRun audit = auditRun(fix);
      audit.clearPrinted();
      impl->audit(audit.info());
      std::vector<std::string> printed = c.printed;
      if (c.damage == kNoContinuous && !fix) printed.resize(1);  // only a made record is moved
      EXPECT_EQ(printed, audit.printed());
      EXPECT_EQ(int(printed.size()), audit.found());
      EXPECT_EQ(fix ? int(printed.size()) : 0, audit.fixed());
      if (!fix) continue;
      // Repaired: each slot holds its record, the list starts with Continuous and holds the
      // others once.
      EXPECT_EQ(byBlock, impl->m_byBlockId);
      EXPECT_EQ(byLayer, impl->m_byLayerId);
      EXPECT_EQ(byBlock, db->getLinetypeByBlockId());
      EXPECT_EQ(OdString(OD_T("ByLayer")), odDbSymbolTableRecordName(byLayer));
      const OdDbObjectId front = impl->idAt(0);
      EXPECT_EQ(OdString(OD_T("Continuous")), odDbSymbolTableRecordName(front));
      EXPECT_EQ(dashed, table->getAt(OD_T("dashed")));
      int listedSlots = 0;
      for (unsigned i = 0; i < impl->m_items.size(); ++i)
        if (impl->m_items[i].m_id == byBlock || impl->m_items[i].m_id == byLayer) ++listedSlots;
      EXPECT_EQ(0, listedSlots);
    }
  }
}

TEST_F(LinetypeTableTest, AuditOfAnEmptySlotFails)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
  add(table.get());
  table->add(linetype(OD_T("ByLayer")).get());
  const AuditRun audit = auditRun(true);
  EXPECT_EQ(eNullObjectId, codeOf([&] { linetypeImplOf(table)->audit(audit.info()); }));
}

}  // namespace
