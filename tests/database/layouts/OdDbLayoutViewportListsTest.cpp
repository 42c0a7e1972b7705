// The viewport lists of a layout as a drawing uses them: viewports closed into a paper block
// join them, the active viewport moves to the front, stale lists are rebuilt from the block
// keeping the active viewport first, numbers skip or count erased viewports; the viewport
// table's active record; and the viewport's frame, extents and transformation.
#include <gtest/gtest.h>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

// Checks the two lists kept by a layout: m_viewports, in block order, from which the overall
// viewport is taken, and m_activation, whose front is the active viewport. Tests append viewports
// through the fixture, reopen the layout that owns the block and compare ids, looking into the
// implementation object where the public calls do not show the order. The last two tests turn to
// the viewport table, which answers for the model layout, and to the geometry of a single
// viewport.
class ViewportListsTest : public NewDrawingTest
{
protected:
  // A viewport appended to the block and closed.
  OdDbObjectId viewport(const OdDbObjectId& blockId, double width = 10.0)
  {
    // The block is open for write because appending changes it. Both pointers are let go on
    // return, the viewport before the block, so a caller gets the id of a viewport that is already
    // closed and can open the layout afterwards.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setWidth(width);
    vp->setHeight(width / 2);
    return block->appendOdDbEntity(vp.get());
  }
  OdDbLayoutPtr layoutOf(const OdDbObjectId& blockId, OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    return OdDbLayout::castFrom(block->getLayoutId().openObject(mode).get());
  }
  // Copied into a std::vector so that a list can be compared with a braced list of ids.
  std::vector<OdDbObjectId> ids(const OdArray<OdDbObjectId>& list) { return std::vector<OdDbObjectId>(list.begin(), list.end()); }
};

TEST_F(ViewportListsTest, ClosedViewportsJoinTheListsAndTheActiveOneMovesToTheFront)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  // The declarators are evaluated from left to right, so the viewports are appended in the order
  // a, b, c; the expected lists rely on this.
  const OdDbObjectId a = viewport(paper), b = viewport(paper), c = viewport(paper);
  OdDbLayoutPtr layout = layoutOf(paper, OdDbObject::kForWrite);
  OdArray<OdDbObjectId> list;
  layout->getViewportArray(list);
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b, c}), ids(list));
  EXPECT_EQ(a, layout->overallViewportId());
  EXPECT_EQ(a, layout->activeViewportId());

  // Activation goes from {a, b, c} to {c, a, b}: c is moved, not swapped with a, and the others
  // keep their order. The overall viewport stays a because it comes from the other list.
  layout->setActiveViewportId(c);
  EXPECT_EQ((std::vector<OdDbObjectId>{c, a, b}), ids(implOf(layout.get())->m_activation));
  EXPECT_EQ(c, layout->activeViewportId());
  EXPECT_EQ(a, layout->overallViewportId());

  // A viewport of another layout's block is refused and changes nothing.
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  const OdDbObjectId otherBlock = drawing->add(other.get());
  // The new block is let go here, since viewport() opens it again for write.
  other.release();
  const OdDbObjectId foreign = viewport(otherBlock);
  EXPECT_EQ(eInvalidInput, codeOf([&] { layout->setActiveViewportId(foreign); }));
  // The id of a block is refused for its class, with a different code from that of a viewport in
  // the wrong block.
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { layout->setActiveViewportId(paper); }));
  EXPECT_EQ((std::vector<OdDbObjectId>{c, a, b}), ids(implOf(layout.get())->m_activation));
}

TEST_F(ViewportListsTest, StaleListsAreRebuiltFromTheBlockKeepingTheActiveViewportFirst)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  const OdDbObjectId a = viewport(paper), b = viewport(paper), c = viewport(paper);
  OdDbLayoutPtr layout = layoutOf(paper, OdDbObject::kForWrite);
  OdDbLayoutImpl* impl = implOf(layout.get());
  impl->m_viewports.clear();
  impl->m_activation.clear();
  impl->m_activation.append(b);  // as a file of R2000 leaves them
  // Asking for the active viewport is what rebuilds the lists, so this call has to come before the
  // two checks below. Block order gives {a, b, c}; b, the one remembered id, stays in front of the
  // activation list and a and c follow in block order.
  EXPECT_EQ(b, layout->activeViewportId());
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b, c}), ids(impl->m_viewports));
  EXPECT_EQ((std::vector<OdDbObjectId>{b, a, c}), ids(impl->m_activation));
}

TEST_F(ViewportListsTest, NumbersSkipOrCountErasedViewports)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  const OdDbObjectId a = viewport(paper), b = viewport(paper), c = viewport(paper);
  { OdDbLayoutPtr layout = layoutOf(paper); OdArray<OdDbObjectId> list; layout->getViewportArray(list); }
  b.openObject(OdDbObject::kForWrite)->erase();
  OdDbViewportPtr vc = OdDbViewport::castFrom(c.openObject().get());
  // The second argument lets an erased object be opened; b was erased just above.
  OdDbViewportPtr vb = OdDbViewport::castFrom(b.openObject(OdDbObject::kForRead, true).get());
  // In {a, b, c} with b erased, c is number 2 when erased viewports are skipped and 3 when they
  // are counted. An erased viewport itself has no number: b gives -1 even when erased ones are
  // counted.
  EXPECT_EQ(2, odDbLayoutViewportNumber(vc.get(), true));
  EXPECT_EQ(3, odDbLayoutViewportNumber(vc.get(), false));
  EXPECT_EQ(-1, odDbLayoutViewportNumber(vb.get(), false));
  OdDbLayoutPtr layout = layoutOf(paper);
  OdArray<OdDbObjectId> list;
  layout->getViewportArray(list);
  EXPECT_EQ((std::vector<OdDbObjectId>{a, c}), ids(list));
}

// The overall viewport is the first one standing: an erased one stays in the list, and the
// viewport that would be numbered 1 on saving takes its place; with none standing, null.
TEST_F(ViewportListsTest, TheOverallViewportIsTheFirstOneNotErased)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  const OdDbObjectId a = viewport(paper), b = viewport(paper);
  // The layout is opened anew for each check and let go at the end of the statement, so it is not
  // held open while a viewport is erased.
  EXPECT_EQ(a, layoutOf(paper)->overallViewportId());
  a.openObject(OdDbObject::kForWrite)->erase();
  EXPECT_EQ(b, layoutOf(paper)->overallViewportId());
  OdDbViewportPtr vb = OdDbViewport::castFrom(b.openObject().get());
  EXPECT_EQ(1, odDbLayoutViewportNumber(vb.get(), true));
  // vb holds b open for read, so it is let go before b is opened for write.
  vb.release();
  b.openObject(OdDbObject::kForWrite)->erase();
  EXPECT_TRUE(layoutOf(paper)->overallViewportId().isNull());
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b}), ids(implOf(layoutOf(paper).get())->m_viewports));
  const OdDbObjectId c = viewport(paper);
  // The list is now {a, b, c} with a and b erased, so the first one standing is its last entry.
  EXPECT_EQ(c, layoutOf(paper)->overallViewportId());
}

// The walks over the two lists go in place from the first viewport on, erased ones skipped
// (or not), forward and back; outside the list an id is an invalid index.
TEST_F(ViewportListsTest, TheWalksOverTheListsSkipErasedViewportsAndEndAtEitherSide)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  const OdDbObjectId a = viewport(paper), b = viewport(paper), c = viewport(paper);
  {
    OdDbLayoutPtr layout = layoutOf(paper, OdDbObject::kForWrite);
    // Activation becomes {c, a, b}. The braces close the layout before a is erased and the layout
    // is opened again for read.
    layout->setActiveViewportId(c);
  }
  a.openObject(OdDbObject::kForWrite)->erase();
  OdDbLayoutPtr layout = layoutOf(paper);
  auto walked = [](OdDbObjectIterator* walk, bool forward, bool skipErased) {
    std::vector<OdDbObjectId> out;
    // The loop starts from wherever the walk stands and leaves it past the end, so a walk has to
    // be restarted or sought before it is used again.
    for (; !walk->done(); walk->step(forward, skipErased)) out.push_back(walk->objectId());
    return out;
  };
  OdDbObjectIteratorPtr walk = OdDbLayoutImpl::newViewportIterator(layout.get());
  // A new walk already stands on b, having passed the erased a at the front.
  EXPECT_EQ((std::vector<OdDbObjectId>{b, c}), walked(walk.get(), true, true));
  walk->start(true, false);
  EXPECT_EQ((std::vector<OdDbObjectId>{a, b, c}), walked(walk.get(), true, false));
  ASSERT_TRUE(walk->seek(c));
  // Going back from c gives c and b; a is erased, so the walk then runs off the front and has no
  // current id for the next check.
  EXPECT_EQ((std::vector<OdDbObjectId>{c, b}), walked(walk.get(), false, true));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { walk->objectId(); }));
  EXPECT_FALSE(walk->seek(paper));
  OdDbObjectIteratorPtr activation = OdDbLayoutImpl::newActivationIterator(layout.get());
  // The activation list {c, a, b} without the erased a.
  EXPECT_EQ((std::vector<OdDbObjectId>{c, b}), walked(activation.get(), true, true));
  ASSERT_TRUE(activation->seek(b));
  EXPECT_EQ(b, activation->entity(OdDbObject::kForRead, false)->objectId());
  EXPECT_EQ(c, layout->activeViewportId());
}

TEST_F(ViewportListsTest, TheModelLayoutsActiveViewportIsTheTablesFirstActiveRecord)
{
  OdDbViewportTablePtr table =
      OdDbViewportTable::castFrom(database->getViewportTableId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId first = table->activeViewportId();
  ASSERT_FALSE(first.isNull());
  std::vector<OdDbObjectId> added;
  // Two added records share the active name in different letter case, and a record of that name is
  // already in the table, so duplicates are accepted.
  for (const OdChar* name : {OD_T("Config1"), OD_T("*ACTIVE"), OD_T("*active")}) {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(name);
    added.push_back(table->add(record.get()));
  }
  EXPECT_EQ(first, table->activeViewportId());
  // The model layout takes its active viewport from the table, and it has no overall viewport.
  EXPECT_EQ(first, layoutOf(database->getModelSpaceId())->activeViewportId());
  EXPECT_TRUE(layoutOf(database->getModelSpaceId())->overallViewportId().isNull());

  // Config1 goes to the front, yet the first "*Active" record stays the active one.
  table->setActiveViewport(added[0]);
  EXPECT_EQ(first, table->activeViewportId());
  table->setActiveViewport(added[2]);
  // The record named "*active" now stands ahead of the first one, which shows that the name is
  // matched without regard to case.
  EXPECT_EQ(added[2], table->activeViewportId());
  EXPECT_EQ(eKeyNotFound, codeOf([&] { table->setActiveViewport(database->getModelSpaceId()); }));

  // Three records match in any case and are erased together. Config1 remains but does not count as
  // active, so the result is null; a second call finds no match and fails.
  table->eraseRecordsNamed(OD_T("*Active"));
  EXPECT_TRUE(table->activeViewportId().isNull());
  EXPECT_EQ(eKeyNotFound, codeOf([&] { table->eraseRecordsNamed(OD_T("*Active")); }));
}

TEST_F(ViewportListsTest, TheFrameAndExtentsAreTheRectangleAndTheOverallViewportHasNone)
{
  const OdDbObjectId paper = database->getPaperSpaceId();
  const OdDbObjectId overall = viewport(paper), inner = viewport(paper, 20.0);
  OdDbViewportPtr vp = OdDbViewport::castFrom(inner.openObject(OdDbObject::kForWrite).get());
  vp->setCenterPoint(OdGePoint3d(5, 5, 5));
  OdGeExtents3d extents;
  ASSERT_EQ(eOk, vp->getGeomExtents(extents));
  // The width is 20 and the height half of it, 10, around (5, 5, 5): x runs from 5 - 10 to 5 + 10,
  // y from 5 - 5 to 5 + 5, and z stays flat at 5.
  EXPECT_EQ(OdGePoint3d(-5, 0, 5), extents.minPoint());
  EXPECT_EQ(OdGePoint3d(15, 10, 5), extents.maxPoint());
  OdDbViewportPtr sheet = OdDbViewport::castFrom(overall.openObject().get());
  EXPECT_EQ(eNullExtents, sheet->getGeomExtents(extents));

  // Scaling about the origin doubles the size and also moves the centre, from (5, 5, 5) to (10,
  // 10, 10).
  ASSERT_EQ(eOk, vp->transformBy(OdGeMatrix3d::scaling(2.0)));
  EXPECT_DOUBLE_EQ(40.0, vp->width());
  EXPECT_DOUBLE_EQ(20.0, vp->height());
  EXPECT_EQ(OdGePoint3d(10, 10, 10), vp->centerPoint());
  // A projection that collapses the width changes nothing.
  OdGeMatrix3d flatten;
  // With this element zero, x no longer contributes and the width of 40 would shrink to 0. The
  // refusal is a returned code, not an exception, and the width is read again to show that nothing
  // was applied.
  flatten(0, 0) = 0.0;
  EXPECT_EQ(eInvalidInput, vp->transformBy(flatten));
  EXPECT_DOUBLE_EQ(40.0, vp->width());
}
