// The special records of a drawing that keep their names and cannot be erased: the ByBlock,
// ByLayer and Continuous linetypes, layer "0" and the current layer, the first and the
// current text style; and the metric default of the text-style audit.
#include <gtest/gtest.h>
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecordImpl.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace linetypeSpecialRecordsTestFile {

namespace
{
// A new drawing: its standard linetypes, layer "0" and text style "Standard" are the special
// records; the tests add the others to its tables.
class SpecialRecords : public SymtabDrawingTest
{
protected:
  // The argument asks the base fixture for a filled drawing. The tests rely on the standard
  // records being there and look them up through the database.
  SpecialRecords() : SymtabDrawingTest(true) {}
  // The cast may yield null, so the tests assert on the fetched special records before using them.
  // The record stays open for write as long as the returned pointer is held.
  template <class Record>
  OdSmartPtr<Record> openForWrite(const OdDbObjectId& id)
  {
    return Record::castFrom(id.openObject(OdDbObject::kForWrite).get());
  }
  // The table is held open only for this call and released on return; the caller keeps its own
  // pointer to the record and gets the id it was filed under.
  template <class Table>
  OdDbObjectId addTo(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record)
  {
    OdSmartPtr<Table> table = openForWrite<Table>(tableId);
    return table->add(record);
  }
};

// The name is set before the record joins a table, because the table files it by that name.
template <class T>
OdSmartPtr<T> named(const OdChar* name)
{
  OdSmartPtr<T> record = T::createObject();
  record->setName(name);
  return record;
}

TEST_F(SpecialRecords, LinetypesKeepTheirNamesAndStay)
{
  OdDbLinetypeTableRecordPtr dashed = named<OdDbLinetypeTableRecord>(OD_T("Dashed"));
  addTo<OdDbLinetypeTable>(db->getLinetypeTableId(), dashed.get());
  OdDbLinetypeTableRecordPtr continuous = openForWrite<OdDbLinetypeTableRecord>(db->getLinetypeContinuousId());
  OdDbLinetypeTableRecordPtr byBlock = openForWrite<OdDbLinetypeTableRecord>(db->getLinetypeByBlockId());
  ASSERT_FALSE(continuous.isNull() || byBlock.isNull());
  // subErase is called directly, so the refusal arrives as a return code; setName below reports by
  // throwing and needs codeOf. Undoing an erase is accepted even for a special record, and Dashed
  // shows that an ordinary one may go.
  EXPECT_EQ(eObjectCantBeErased, continuous->subErase(true));
  EXPECT_EQ(eObjectCantBeErased, byBlock->subErase(true));
  EXPECT_EQ(eOk, continuous->subErase(false));
  EXPECT_EQ(eOk, dashed->subErase(true));
  EXPECT_EQ(eInvalidInput, codeOf([&] { continuous->setName(OD_T("Solid")); }));
  // A change of letter case alone still counts as the same name. It is accepted, and the new
  // spelling is stored.
  EXPECT_EQ(eOk, codeOf([&] { continuous->setName(OD_T("CONTINUOUS")); }));
  EXPECT_EQ(OdString(OD_T("CONTINUOUS")), continuous->getName());
  EXPECT_EQ(eOk, codeOf([&] { dashed->setName(OD_T("Dotted")); }));
}

TEST_F(SpecialRecords, LayerZeroAndTheCurrentLayerStay)
{
  OdDbLayerTableRecordPtr walls = named<OdDbLayerTableRecord>(OD_T("Walls"));
  OdDbLayerTableRecordPtr doors = named<OdDbLayerTableRecord>(OD_T("Doors"));
  db->setCLAYER(addTo<OdDbLayerTable>(db->getLayerTableId(), walls.get()));
  addTo<OdDbLayerTable>(db->getLayerTableId(), doors.get());
  OdDbLayerTableRecordPtr zero = openForWrite<OdDbLayerTableRecord>(db->getLayerZeroId());
  ASSERT_FALSE(zero.isNull());
  EXPECT_EQ(eObjectCantBeErased, zero->subErase(true));
  EXPECT_EQ(eObjectCantBeErased, walls->subErase(true));
  EXPECT_EQ(eOk, doors->subErase(true));
  // The protection follows the current layer and does not stick to the record: once Doors is
  // current, the erase of Walls that was refused above is accepted. Layer "0" is refused whichever
  // layer is current.
  db->setCLAYER(doors->objectId());
  EXPECT_EQ(eOk, walls->subErase(true));
  EXPECT_EQ(eInvalidInput, codeOf([&] { zero->setName(OD_T("Zero")); }));
  EXPECT_EQ(OdString(OD_T("0")), zero->getName());
}

TEST_F(SpecialRecords, FirstAndCurrentTextStylesStay)
{
  OdDbTextStyleTableRecordPtr notes = named<OdDbTextStyleTableRecord>(OD_T("Notes"));
  OdDbTextStyleTableRecordPtr titles = named<OdDbTextStyleTableRecord>(OD_T("Titles"));
  // Making Notes current separates the two reasons for refusal: Standard is then kept only as the
  // first style and Notes only as the current one, while Titles is neither and may be erased.
  db->setCurrentTextStyle(addTo<OdDbTextStyleTable>(db->getTextStyleTableId(), notes.get()));
  addTo<OdDbTextStyleTable>(db->getTextStyleTableId(), titles.get());
  OdDbTextStyleTableRecordPtr standard = openForWrite<OdDbTextStyleTableRecord>(db->getFirstTextStyleId());
  ASSERT_FALSE(standard.isNull());
  EXPECT_EQ(OdString(OD_T("Standard")), standard->getName());
  EXPECT_EQ(eObjectCantBeErased, standard->subErase(true));
  EXPECT_EQ(eObjectCantBeErased, notes->subErase(true));
  EXPECT_EQ(eOk, titles->subErase(true));
}

TEST_F(SpecialRecords, TextStyleAuditTakesTheMetricLastHeight)
{
  // The replacement height depends on this drawing setting, so it must be in place before the
  // audit runs.
  db->setMEASUREMENT(1);
  const AuditRun audit = auditRun(true);
  OdDbTextStyleTableRecordPtr style = named<OdDbTextStyleTableRecord>(OD_T("Metric"));
  // The zero is written straight into the field to give the audit a height that breaks its rule of
  // being greater than 0. With metric measurement it is replaced by 2.5, and the message names the
  // same value.
  static_cast<OdDbTextStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(style.get()))->m_lastHeight = 0.0;
  add(style.get());
  style->audit(audit.info());
  EXPECT_DOUBLE_EQ(2.5, style->lastHeight());
  ASSERT_EQ(1u, audit.printed().size());
  EXPECT_EQ("Last height 0 | Not >0 | Set to 2.5", audit.printed()[0]);
}

}  // namespace

}  // namespace linetypeSpecialRecordsTestFile
}  // namespace
