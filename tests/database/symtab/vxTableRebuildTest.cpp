// The viewport-entity header table rebuilt from the current layout's viewports before an
// R2000-or-older DWG save, and audited with the drawing.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/convert/OdDbVersionConversion.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbVXTable.h"
#include "database/symtab/OdDbVXTableRebuild.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Fixture for rebuilding the viewport-entity header table. Its helpers reach the table through the
// id slot in the database implementation, so a test can blank that slot or fill the table, add
// viewports to the paper space, run the rebuild and compare what is left. Records are checked
// three ways: their order in the table, the viewport each one points to, and the chain that starts
// at the first record id and follows nextId.
class VxRebuildTest : public SymtabDrawingTest
{
protected:
  VxRebuildTest() : SymtabDrawingTest(true) {}

  // Returned by reference: assigning a null id makes the drawing look as if it had no table, and
  // the id of a rebuilt table is read from the same slot.
  OdDbObjectId& vxTableId() { return OdDbDatabaseImpl::getImpl(db)->m_tableIds[kVXTable]; }
  // The mode applies to the layout; the paper space block record that leads to it is opened for
  // reading either way.
  OdDbLayoutPtr layout(OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    OdDbBlockTableRecordPtr paper = odDbOpenAs<OdDbBlockTableRecord>(db->getPaperSpaceId(), OdDbObject::kForRead);
    return odDbOpenAs<OdDbLayout>(paper->getLayoutId(), mode);
  }
  // Viewports in the paper space, the given ones switched off.
  std::vector<OdDbObjectId> addViewports(int count, std::vector<bool> on)
  {
    OdDbBlockTableRecordPtr paper = odDbOpenAs<OdDbBlockTableRecord>(db->getPaperSpaceId(), OdDbObject::kForWrite);
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < count; ++i) {
      OdDbViewportPtr viewport = odDbCreateObject<OdDbViewport>();
      // The flags are indexed without a bounds check, so the vector must hold at least count
      // entries. With count 2 and {true, false} the first viewport is on and the second off.
      if (on[i]) viewport->setOn();
      else viewport->setOff();
      ids.push_back(paper->appendOdDbEntity(viewport.get()));
    }
    return ids;
  }
  // The table's records in table order, erased ones included.
  std::vector<OdDbObjectId> records()
  {
    std::vector<OdDbObjectId> ids;
    OdDbVXTablePtr table = odDbOpenAs<OdDbVXTable>(vxTableId(), OdDbObject::kForRead);
    // The start and the step get the same pair of flags, so both agree that erased records count.
    // Skipping them would hide the records that the reuse test expects to find erased.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step(true, false))
      ids.push_back(it->getRecordId());
    return ids;
  }
  OdDbVXTableRecordPtr record(const OdDbObjectId& id)
  {
    // The second argument allows an erased record to be opened as well.
    return OdDbVXTableRecord::castFrom(id.openObject(OdDbObject::kForRead, true).get());
  }
  OdDbObjectId vxOf(const OdDbObjectId& viewport)
  {
    // The link from the viewport back to its record, which lets a test check the pairing from both
    // sides.
    return implOf(odDbOpenAs<OdDbViewport>(viewport, OdDbObject::kForRead).get())->m_entityHeaderId;
  }
};

TEST_F(VxRebuildTest, ADrawingWithoutTableGetsOneRecordPerViewportAndAnEmptyOne)
{
  vxTableId() = OdDbObjectId();
  const std::vector<OdDbObjectId> viewports = addViewports(2, {true, false});
  ASSERT_EQ(eOk, codeOf([&] { odDbRebuildVxTable(db); }));
  ASSERT_FALSE(vxTableId().isNull());
  const std::vector<OdDbObjectId> ids = records();
  ASSERT_EQ(3u, ids.size());
  // The empty record comes first, so viewport i belongs to record i + 1: viewports 0 and 1 pair
  // with ids[1] and ids[2].
  EXPECT_TRUE(record(ids[0])->viewportId().isNull());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(viewports[i], record(ids[i + 1])->viewportId());
    // Of the two viewports the one at index 0 was switched on, so i == 0 is also the expected
    // state.
    EXPECT_EQ(i == 0, record(ids[i + 1])->isOn());
    EXPECT_EQ(ids[i + 1], vxOf(viewports[i]));
  }
  // The chain: first viewport, second, end.
  EXPECT_EQ(ids[1], odDbFirstVxRecordId(db));
  EXPECT_EQ(ids[2], record(ids[1])->nextId());
  EXPECT_TRUE(record(ids[2])->nextId().isNull());
}

TEST_F(VxRebuildTest, RecordsAreReusedUnErasedAndTheRestErased)
{
  real->enableUndo();  // erased records stay to be un-erased
  {
    OdDbVXTablePtr table = odDbOpenAs<OdDbVXTable>(vxTableId(), OdDbObject::kForWrite);
    // Two viewports need three records, the empty one and one for each viewport. Five records
    // therefore leave two to be erased.
    for (int i = 0; i < 5; ++i) table->add(odDbCreateObject<OdDbVXTableRecord>().get());
  }
  std::vector<OdDbObjectId> before = records();
  ASSERT_EQ(5u, before.size());
  // Index 2 lies among the three records that are needed, so the rebuild has to bring this one
  // back rather than add a new one.
  ASSERT_EQ(eOk, before[2].openObject(OdDbObject::kForWrite)->erase(true));
  const std::vector<OdDbObjectId> viewports = addViewports(2, {true, true});
  // The second viewport heads the activation order.
  OdDbLayoutImpl::getImpl(layout(OdDbObject::kForWrite).get())->m_activation = OdArray<OdDbObjectId>();
  // The first viewport is left out of the activation order on purpose; it must still be chained,
  // after the listed one.
  OdDbLayoutImpl::getImpl(layout(OdDbObject::kForWrite).get())->m_activation.append(viewports[1]);
  ASSERT_EQ(eOk, codeOf([&] { odDbRebuildVxTable(db); }));
  const std::vector<OdDbObjectId> after = records();
  // The ids match one for one, so no record was added and the table order did not change.
  ASSERT_EQ(before, after);
  EXPECT_FALSE(before[0].isErased());
  EXPECT_TRUE(record(before[0])->viewportId().isNull());
  EXPECT_EQ(viewports[0], record(before[1])->viewportId());
  EXPECT_EQ(viewports[1], record(before[2])->viewportId());
  EXPECT_FALSE(before[2].isErased());
  EXPECT_TRUE(before[3].isErased());
  EXPECT_TRUE(before[4].isErased());
  // Records are filled in viewport order but chained in activation order: before[2] comes first,
  // then before[1], then a null id.
  EXPECT_EQ(before[2], odDbFirstVxRecordId(db));
  EXPECT_EQ(before[1], record(before[2])->nextId());
  EXPECT_TRUE(record(before[1])->nextId().isNull());
}

TEST_F(VxRebuildTest, ALayoutWithoutViewportsLeavesTheTableAlone)
{
  {
    OdDbVXTablePtr table = odDbOpenAs<OdDbVXTable>(vxTableId(), OdDbObject::kForWrite);
    table->add(odDbCreateObject<OdDbVXTableRecord>().get());
  }
  const std::vector<OdDbObjectId> before = records();
  OdArray<OdDbObjectId> viewports;
  layout()->getViewportArray(viewports);
  // Guards the premise: with a viewport in the layout the rebuild would have work to do, and the
  // checks below would test something else.
  ASSERT_TRUE(viewports.isEmpty());
  odDbRebuildVxTable(db);
  EXPECT_EQ(before, records());
  EXPECT_FALSE(before[0].isErased());
  EXPECT_TRUE(odDbFirstVxRecordId(db).isNull());
}

TEST_F(VxRebuildTest, WithoutAPaperSpaceLayoutTheTableIsNotTouched)
{
  // Cleared first, so that a table created before the error was raised would show up in the slot.
  vxTableId() = OdDbObjectId();
  {
    OdDbBlockTableRecordPtr paper = odDbOpenAs<OdDbBlockTableRecord>(db->getPaperSpaceId(), OdDbObject::kForWrite);
    // Cuts the way from the paper space to its layout, which the rebuild needs to find the
    // viewports.
    paper->setLayoutId(OdDbObjectId());
  }
  EXPECT_NE(eOk, codeOf([&] { odDbRebuildVxTable(db); }));
  EXPECT_TRUE(vxTableId().isNull());
}

TEST_F(VxRebuildTest, TheDrawingsAuditAuditsTheRecords)
{
  {
    OdDbVXTablePtr table = odDbOpenAs<OdDbVXTable>(vxTableId(), OdDbObject::kForWrite);
    table->add(odDbCreateObject<OdDbVXTableRecord>().get());
  }
  // The id is taken before the audit, because the record behind it is expected to be erased by the
  // time it is checked.
  const OdDbObjectId lone = records().at(0);
  // The audit runs with fixing on, so the lone record must be erased and not merely reported.
  const AuditRun audit = auditRun(true);
  odDbAuditDatabase(db, audit.info());
  const std::vector<std::string>& printed = audit.printed();
  EXPECT_NE(printed.end(), std::find(printed.begin(), printed.end(),
                                     std::string("There is only one empty VX record | Invalid | Removed")));
  EXPECT_TRUE(lone.isErased());
}

TEST_F(VxRebuildTest, ASaveToAnR2000DwgRebuildsTheTable)
{
  struct Case
  {
    const char* name;
    int fileType;
    OdInt32 target;
    bool rebuilt;
  };
  // The cases share one drawing and run in this order. The rebuilding case has to stay last, since
  // the two records it leaves would break the expected count of 0 in a case after it.
  const Case cases[] = {{"R2004 DWG", 0, 25, false}, {"R2000 DXF", 1, 23, false}, {"R2000 DWG", 0, 23, true}};
  addViewports(1, {true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    odDbConvertToOlderRelease(db, c.fileType, c.target);
    // Two records stand for the empty one and the one viewport added above.
    EXPECT_EQ(c.rebuilt ? 2u : 0u, records().size());
  }
}

}  // namespace
