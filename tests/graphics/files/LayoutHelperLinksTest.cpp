// Tests of the layout helpers' links to the viewport objects their views show: the objects name
// their views, a changed viewport or viewport record sets its view up again at the next update,
// an erased viewport takes its view from the device and an unerased one puts it back; a helper
// that goes leaves no link behind. The set-up also gives the layout's active viewport a sun.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/layouts/OdDbEnsureSun.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "geometry/OdGeExtents3d.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace layoutHelperLinksTestFile {

namespace
{
const char kSample[] = "dwg/r2000/sample_AC1015.dwg";

OdDbObjectId paperLayoutId(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  return paper.isNull() ? OdDbObjectId() : paper->getLayoutId();
}

OdDbObjectId modelLayoutId(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  return model.isNull() ? OdDbObjectId() : model->getLayoutId();
}

OdDbDatabasePtr readSample(FrontEndKit& kit)
{
  kit.host().meter().setQuiet(true);
  return kit.host().readFile(from_utf8(mc_data_path(kSample)));
}

// A helper for the layout over a new device, sized and drawn once.
OdGsDevicePtr drawnHelper(const OdDbObjectId& layoutId, OdGsDevice* device, OdGiContextForDbDatabase& context)
{
  OdGsDevicePtr helper = odGsSetupLayoutViews(layoutId, device, &context);
  helper->onSize(OdGsDeviceRect(0, 700, 1000, 0));
  helper->update();
  return helper;
}

int reactorCount(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
  return object.isNull() ? -1 : int(object->reactors().size());
}

int indexOfViewport(OdGsDevice* helper, const OdDbObjectId& id)
{
  for (int i = 0; i < helper->numViews(); ++i) {
    OdGsViewClientInfo info;
    helper->viewAt(i)->clientViewInfo(info);
    if (info.viewportObjectId == id.stub()) return i;
  }
  return -1;
}

TEST(LayoutHelperViewLinks, PaperViewsFollowTheirViewportsAndLeaveNoLinkBehind)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  const OdDbObjectId layoutId = paperLayoutId(db.get());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
  ASSERT_FALSE(layout.isNull());
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  ASSERT_GE(viewports.size(), 2u);
  const OdDbObjectId shown = viewports[1];
  const int reactorsBefore = reactorCount(shown);

  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
  {
    OdGsDevicePtr helper = drawnHelper(layoutId, device.get(), context);
    const int index = indexOfViewport(helper.get(), shown);
    ASSERT_GT(index, 0);
    OdGsView* view = helper->viewAt(index);
    EXPECT_EQ(reactorsBefore + 1, reactorCount(shown));
    {
      OdDbViewportPtr vp = OdDbViewport::castFrom(shown.openObject().get());
      EXPECT_EQ(view, vp->gsView()) << "the viewport names its view";
      // The overall viewport names the view that draws its paper space: the last one while the
      // layout draws its viewports first.
      OdDbViewportPtr overall = OdDbViewport::castFrom(viewports[0].openObject().get());
      const int paperView = layout->drawViewportsFirst() ? helper->numViews() - 1 : 0;
      EXPECT_EQ(helper->viewAt(paperView), overall->gsView());
    }
    EXPECT_FALSE(OdDbObjectId(layout->activeViewportId()).isNull());
    OdDbObjectPtr active = layout->activeViewportId().openObject();
    OdDbViewportPtr activeVp = OdDbViewport::castFrom(active.get());
    if (!activeVp.isNull()) {
      EXPECT_FALSE(activeVp->sunId().isNull()) << "the set-up gives the active viewport a sun";
    }
    active.release();
    activeVp.release();

    // A new view centre reaches the view at the next update, not before.
    const OdGePoint3d before = view->target();
    OdGePoint2d center;
    {
      OdDbViewportPtr vp = OdDbViewport::castFrom(shown.openObject(OdDbObject::kForWrite).get());
      center = vp->viewCenter() + OdGeVector2d(7.0, -3.0);
      vp->setViewCenter(center);
    }
    EXPECT_EQ(before, view->target());
    helper->update();
    EXPECT_FALSE(before.isEqualTo(view->target())) << "the view takes the new centre";

    helper->update();
    EXPECT_TRUE(helper->isValid());
  }
  // The helper went: the viewports hold no link and name no view.
  EXPECT_EQ(reactorsBefore, reactorCount(shown));
  {
    OdDbViewportPtr vp = OdDbViewport::castFrom(shown.openObject().get());
    EXPECT_EQ(nullptr, vp->gsView());
  }

  // Erasing the viewport takes its view from the device. (The drawing keeps no undo: the erased
  // viewport is let go, and the helper that goes afterwards finds nothing to unlink.)
  auto second = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
  OdGsDevicePtr helper = drawnHelper(layoutId, second.get(), context);
  const int views = helper->numViews();
  ASSERT_GT(indexOfViewport(helper.get(), shown), 0);
  {
    OdDbObjectPtr vp = shown.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, vp->erase(true));
  }
  EXPECT_EQ(views - 1, helper->numViews());
  EXPECT_EQ(-1, indexOfViewport(helper.get(), shown));
  helper->update();
  EXPECT_TRUE(helper->isValid());
  helper.release();
}

// A drawing that goes before its paper helper: with links the views go with it; without links
// the helper only hears that it went and keeps its views. Either way the helper, going
// afterwards, opens nothing of the drawing (its overall viewport went with it).
TEST(LayoutHelperViewLinks, APaperHelperLeavesADrawingThatWentFirstAloneWithOrWithoutLinks)
{
  MC_REQUIRE_SAMPLE(kSample);
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "links" : "no links");
    FrontEndKit kit;
    OdDbDatabasePtr db = readSample(kit);
    ASSERT_FALSE(db.isNull());
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db.get());
    context.setNoLinks(!links);
    auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
    OdGsDevicePtr helper = drawnHelper(paperLayoutId(db.get()), device.get(), context);
    const int views = helper->numViews();
    ASSERT_GT(views, 1);
    db.release();
    ASSERT_EQ(nullptr, context.database()) << "the drawing went";
    EXPECT_EQ(links ? 0 : views, helper->numViews());
    helper.release();
  }
}

TEST(LayoutHelperViewLinks, AModelViewTakesItsChangedRecordAtTheNextUpdateAndLinksCanBeOff)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  OdDbViewportTablePtr table = OdDbViewportTable::castFrom(db->getViewportTableId().openObject().get());
  ASSERT_FALSE(table.isNull());
  const OdDbObjectId recordId = table->getAt(OD_T("*Active"));
  ASSERT_FALSE(recordId.isNull());
  table.release();

  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "links" : "no links");
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db.get());
    context.setNoLinks(!links);
    auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
    OdGsDevicePtr helper = drawnHelper(modelLayoutId(db.get()), device.get(), context);
    ASSERT_GE(helper->numViews(), 1);
    OdGsView* view = helper->viewAt(0);
    OdGsViewClientInfo info;
    view->clientViewInfo(info);
    EXPECT_EQ(recordId.stub(), info.viewportObjectId);
    EXPECT_EQ(0, info.acadWindowId);
    {
      OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(recordId.openObject().get());
      EXPECT_EQ(links ? static_cast<void*>(view) : nullptr, record->gsView());
      EXPECT_FALSE(record->sunId().isNull()) << "the set-up gives the active record a sun";
    }
    const OdGePoint3d before = view->target();
    {
      OdDbViewportTableRecordPtr record =
          OdDbViewportTableRecord::castFrom(recordId.openObject(OdDbObject::kForWrite).get());
      record->setCenterPoint(record->centerPoint() + OdGeVector2d(11.0, 5.0));
    }
    helper->update();
    EXPECT_EQ(links, !before.isEqualTo(view->target()));
  }
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(recordId.openObject().get());
  EXPECT_EQ(nullptr, record->gsView());
}

TEST(LayoutHelperViewLinks, ASunIsGivenOnlyWhereNoneIs)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  odDbEnsureSun(nullptr);
  odDbEnsureLayoutSun(nullptr);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paperLayoutId(db.get()).openObject().get());
  ASSERT_FALSE(layout.isNull());
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  ASSERT_GE(viewports.size(), 2u);
  // The model's active record gets a sun; a viewport that is not the overall one then gets a
  // copy of it, the overall one a new one.
  OdDbLayoutPtr model = OdDbLayout::castFrom(modelLayoutId(db.get()).openObject().get());
  odDbEnsureLayoutSun(model.get());
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::castFrom(model->activeViewportId().openObject().get());
  ASSERT_FALSE(record.isNull());
  const OdDbObjectId modelSun = record->sunId();
  ASSERT_FALSE(modelSun.isNull());
  for (OdUInt32 i : {0u, 1u}) {
    OdDbViewportPtr vp = OdDbViewport::castFrom(viewports[i].openObject().get());
    ASSERT_FALSE(vp.isNull());
    const bool had = !vp->sunId().isNull();
    const OdDbObjectId old = vp->sunId();
    odDbEnsureSun(vp.get());
    EXPECT_FALSE(vp->sunId().isNull()) << i;
    if (had) {
      EXPECT_EQ(old, vp->sunId()) << i;
    }
    EXPECT_NE(modelSun, vp->sunId()) << "a copy, not the record's own";
    const OdDbObjectId given = vp->sunId();
    odDbEnsureSun(vp.get());
    EXPECT_EQ(given, vp->sunId()) << "a sun is kept";
  }
  // An object outside a drawing is left alone.
  OdDbViewportPtr loose = OdDbViewport::createObject();
  odDbEnsureSun(loose.get());
  EXPECT_TRUE(loose->sunId().isNull());
}
}  // namespace

namespace
{
// A paper layout without a paper size takes the default page set-up when a helper is set up for
// it, plotted to fit its extents, and the paper-space limits become the paper's printable area.
TEST(LayoutHelperPaperSetup, ALayoutWithoutPaperTakesTheDefaultPageSetupPlottedToFit)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  const OdDbObjectId layoutId = paperLayoutId(db.get());
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    OdDbLayoutImpl* impl = OdDbLayoutImpl::getImpl(layout.get());
    impl->m_paperWidth = 0.0;
    impl->m_paperHeight = 0.0;
    impl->m_plotType = 5;
  }
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
  OdGsDevicePtr helper = odGsSetupLayoutViews(layoutId, device.get(), &context);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
  double width = 0.0, height = 0.0;
  layout->getPlotPaperSize(width, height);
  const bool metric = db->getMEASUREMENT() != 0;
  EXPECT_NEAR(metric ? 210.0 : 215.9, width, 1e-9);
  EXPECT_NEAR(metric ? 297.0 : 279.4, height, 1e-9);
  EXPECT_EQ(OdDbPlotSettings::kExtents, layout->plotType());
  EXPECT_EQ(0, layout->stdScaleType());
  OdGePoint3d paper[4], printable[4];
  OdDbLayoutImpl::getImpl(layout.get())->getPaperImage(paper, printable);
  OdGeExtents3d area;
  for (const OdGePoint3d& p : printable) area.addPoint(p);
  EXPECT_TRUE(db->getPLIMMIN().isEqualTo(OdGePoint2d(area.minPoint().x, area.minPoint().y)));
  EXPECT_TRUE(db->getPLIMMAX().isEqualTo(OdGePoint2d(area.maxPoint().x, area.maxPoint().y)));

  // A layout with paper is left as it is.
  const double plimmin = db->getPLIMMIN().x;
  {
    OdDbLayoutPtr writable = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
    OdDbLayoutImpl::getImpl(writable.get())->m_plotType = 5;
  }
  helper = odGsSetupLayoutViews(layoutId, OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject().get(), &context);
  layout = OdDbLayout::castFrom(layoutId.openObject().get());
  EXPECT_EQ(OdDbPlotSettings::kLayout, layout->plotType());
  EXPECT_EQ(plimmin, db->getPLIMMIN().x);
}
}  // namespace

namespace
{
// A paper layout without viewports gets a new overall viewport in its block when a
// helper is set up for it, zoomed to the extents of paper space; the overall view shows it.
TEST(LayoutHelperPaperSetup, ALayoutWithoutAnOverallViewportGetsOneZoomedToItsExtents)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  const OdDbObjectId layoutId = paperLayoutId(db.get());
  OdDbObjectId erasedOverall;
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
    ASSERT_FALSE(layout.isNull());
    erasedOverall = layout->overallViewportId();
    ASSERT_FALSE(erasedOverall.isNull());
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    for (const OdDbObjectId& id : viewports) id.openObject(OdDbObject::kForWrite)->erase();
  }
  {
    // As a layout read without viewports: its lists are empty.
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
    OdDbLayoutImpl::getImpl(layout.get())->m_viewports.clear();
    OdDbLayoutImpl::getImpl(layout.get())->m_activation.clear();
    // Paper space holds one line.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(10, 20, 0));
    line->setEndPoint(OdGePoint3d(110, 70, 0));
    space->appendEntity(line.get());
  }
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
  OdGsDevicePtr helper = odGsSetupLayoutViews(layoutId, device.get(), &context);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  ASSERT_EQ(1u, viewports.size());
  const OdDbObjectId made = viewports[0];
  EXPECT_NE(erasedOverall, made);
  OdDbViewportPtr overall = OdDbViewport::castFrom(made.openObject().get());
  ASSERT_FALSE(overall.isNull());
  EXPECT_EQ(layout->getBlockTableRecordId(), overall->ownerId());
  EXPECT_EQ(db->getCLAYER(), overall->layerId()) << "the drawing's default entity settings";
  // Zoomed to what paper space holds, a fiftieth more.
  EXPECT_NEAR(60.0, overall->viewCenter().x, 1e-9);
  EXPECT_NEAR(45.0, overall->viewCenter().y, 1e-9);
  EXPECT_NEAR(1.02 * 50.0, overall->viewHeight(), 1e-9);
  ASSERT_EQ(1, helper->numViews());
  OdGsViewClientInfo info;
  helper->viewAt(0)->clientViewInfo(info);
  EXPECT_EQ(made.stub(), info.viewportObjectId);

  // A layout that has its overall viewport keeps it.
  helper = odGsSetupLayoutViews(layoutId, OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject().get(), &context);
  layout = OdDbLayout::castFrom(layoutId.openObject().get());
  layout->getViewportArray(viewports);
  ASSERT_EQ(1u, viewports.size());
  EXPECT_EQ(made, viewports[0]);
}
}  // namespace

namespace
{
// A paper layout that is not the current one, whose overall viewport is erased in the session:
// the set-up makes one new viewport, zoomed to what the layout's own block holds (not the
// current paper space), and a second set-up keeps it.
TEST(LayoutHelperPaperSetup, AnErasedOverallViewportOfAnotherLayoutIsReplacedOnceFromItsOwnBlock)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  OdDbObjectId layoutId;
  OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId(false).openObject().get());
  ASSERT_FALSE(layouts.isNull());
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done() && layoutId.isNull(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(it->objectId().openObject().get());
    if (!layout.isNull() && layout->getBlockTableRecordId() != db->getModelSpaceId() &&
        layout->getBlockTableRecordId() != db->getPaperSpaceId())
      layoutId = it->objectId();
  }
  if (layoutId.isNull()) GTEST_SKIP() << kSample << " has no second paper layout";
  layouts.release();
  const auto appendTo = [&](const OdDbObjectId& blockId, const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    space->appendEntity(line.get());
  };
  OdDbObjectId blockId, erasedOverall;
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
    blockId = layout->getBlockTableRecordId();
    erasedOverall = layout->overallViewportId();
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    for (const OdDbObjectId& id : viewports) id.openObject(OdDbObject::kForWrite)->erase();
  }
  // The layout's block holds only one line of its own; the current paper space another far off.
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      it->objectId().openObject(OdDbObject::kForWrite)->erase();
  }
  appendTo(blockId, OdGePoint3d(10, 20, 0), OdGePoint3d(110, 70, 0));
  appendTo(db->getPaperSpaceId(), OdGePoint3d(5000, 5000, 0), OdGePoint3d(5400, 5300, 0));
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdDbObjectId made;
  for (int round = 0; round < 2; ++round) {
    OdGsDevicePtr helper =
        odGsSetupLayoutViews(layoutId, OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject().get(), &context);
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    ASSERT_EQ(1u, viewports.size()) << "set-up " << round + 1 << " made one viewport in all";
    if (round == 0) made = viewports[0];
    EXPECT_EQ(made, viewports[0]);
    EXPECT_NE(erasedOverall, made);
    EXPECT_EQ(made, layout->overallViewportId());
    OdGsViewClientInfo info;
    helper->viewAt(0)->clientViewInfo(info);
    EXPECT_EQ(made.stub(), info.viewportObjectId);
  }
  OdDbViewportPtr overall = OdDbViewport::castFrom(made.openObject().get());
  ASSERT_FALSE(overall.isNull());
  EXPECT_EQ(blockId, overall->ownerId());
  EXPECT_NEAR(60.0, overall->viewCenter().x, 1e-9);
  EXPECT_NEAR(45.0, overall->viewCenter().y, 1e-9);
  EXPECT_NEAR(1.02 * 50.0, overall->viewHeight(), 1e-9);
}
}  // namespace

namespace
{
int visibleViews(OdGsDevice* helper)
{
  int visible = 0;
  for (int i = 0; i < helper->numViews(); ++i)
    if (helper->viewAt(i)->isVisible()) ++visible;
  return visible;
}

// The sample's layout with one viewport more than the sample has, appended last (null: the
// layout's block does not open).
OdDbObjectId appendViewport(const OdDbObjectId& layoutId)
{
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
  OdDbBlockTableRecordPtr paper =
      OdDbBlockTableRecord::castFrom(layout->getBlockTableRecordId().openObject(OdDbObject::kForWrite).get());
  EXPECT_FALSE(paper.isNull());
  if (paper.isNull()) return OdDbObjectId();
  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setCenterPoint(OdGePoint3d(5, 5, 0));
  vp->setWidth(4);
  vp->setHeight(3);
  vp->setViewHeight(30);
  vp->setViewCenter(OdGePoint2d(0, 0));
  return paper->appendOdDbEntity(vp.get());
}

// The visible views of viewports that are shown through MAXACTVP: all but the last view, which
// draws paper space after the viewports.
int visibleCountedViews(OdGsDevice* helper)
{
  int visible = 0;
  for (int i = 0; i + 1 < helper->numViews(); ++i)
    if (helper->viewAt(i)->isVisible()) ++visible;
  return visible;
}

// The sample read, its layout given one viewport more, and a helper drawn over it on request.
class LayoutHelperMaxActvp : public ::testing::Test
{
protected:
  void SetUp() override
  {
    MC_REQUIRE_SAMPLE(kSample);
    db = readSample(kit);
    ASSERT_FALSE(db.isNull());
    layoutId = paperLayoutId(db.get());
    ASSERT_FALSE(appendViewport(layoutId).isNull());
    context.setDatabase(db.get());
  }
  OdGsDevicePtr drawn() { return drawnHelper(layoutId, device.get(), context); }

  FrontEndKit kit;
  OdDbDatabasePtr db;
  OdDbObjectId layoutId;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdSmartPtr<OdRxObjectImpl<OdGsBaseVectorizeDevice>> device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
};

// A change of MAXACTVP reaches the paper helper: at its next update the views beyond the new
// limit are hidden (the overall view counts), and shown again when the limit grows. The view
// that draws paper space after the viewports is not counted and stays visible.
TEST_F(LayoutHelperMaxActvp, AChangedMaxActvpShowsAndHidesTheViewportViewsAtTheNextUpdate)
{
  OdGsDevicePtr helper = drawn();
  const int all = visibleViews(helper.get());
  ASSERT_GE(all, 3);
  OdGsView* last = helper->viewAt(helper->numViews() - 1);
  OdGsViewClientInfo info;
  last->clientViewInfo(info);
  ASSERT_EQ(6u, info.clientFlags) << "the sample's layout draws its viewports first";
  db->setMAXACTVP(2);   // the least MAXACTVP takes
  EXPECT_FALSE(helper->isValid());
  helper->update();
  EXPECT_EQ(3, visibleViews(helper.get()));
  EXPECT_TRUE(helper->viewAt(0)->isVisible()) << "the overall view";
  EXPECT_TRUE(helper->viewAt(1)->isVisible()) << "the first viewport's view";
  EXPECT_TRUE(last->isVisible()) << "the paper-space-last view";
  db->setMAXACTVP(64);
  helper->update();
  EXPECT_EQ(all, visibleViews(helper.get()));
}

// With MAXACTVP one below the sheet's viewports, the last viewport has no view. Its first
// viewport erased, the last one takes its place at the next update; undone, the first one's view
// is back at its index and visible, and MAXACTVP hides the view beyond the limit again; erased
// again, the hidden view is shown in its place. A viewport turned off hides its view at the
// next update and gives its place to the next one.
TEST_F(LayoutHelperMaxActvp, AnErasedAndUnerasedViewportKeepsMaxActvpViewsVisible)
{
  OdArray<OdDbObjectId> viewports;
  OdDbLayout::castFrom(layoutId.openObject().get())->getViewportArray(viewports);
  ASSERT_GE(viewports.size(), 3u);
  const int most = int(viewports.size()) - 1;
  db->setMAXACTVP(OdInt16(most));
  OdGsDevicePtr helper = drawn();
  const OdDbObjectId first = viewports[1], last = viewports[viewports.size() - 1];
  const int firstIndex = indexOfViewport(helper.get(), first);
  ASSERT_GT(firstIndex, 0);
  ASSERT_EQ(-1, indexOfViewport(helper.get(), last)) << "beyond MAXACTVP at the set-up";
  ASSERT_EQ(most, visibleCountedViews(helper.get()));

  db->startUndoRecord();
  ASSERT_EQ(eOk, first.openObject(OdDbObject::kForWrite)->erase(true));
  EXPECT_EQ(-1, indexOfViewport(helper.get(), first));
  helper->update();
  ASSERT_GT(indexOfViewport(helper.get(), last), 0) << "the last viewport takes the erased one's place";
  EXPECT_TRUE(helper->viewAt(indexOfViewport(helper.get(), last))->isVisible());
  EXPECT_EQ(most, visibleCountedViews(helper.get()));

  db->undo();
  ASSERT_FALSE(first.isErased());
  EXPECT_EQ(firstIndex, indexOfViewport(helper.get(), first)) << "back at its index";
  helper->update();
  EXPECT_TRUE(helper->viewAt(firstIndex)->isVisible());
  EXPECT_FALSE(helper->viewAt(indexOfViewport(helper.get(), last))->isVisible()) << "beyond MAXACTVP again";
  EXPECT_EQ(most, visibleCountedViews(helper.get()));

  // Erased again, the hidden view of the last viewport is shown in its place.
  db->startUndoRecord();
  ASSERT_EQ(eOk, first.openObject(OdDbObject::kForWrite)->erase(true));
  helper->update();
  EXPECT_TRUE(helper->viewAt(indexOfViewport(helper.get(), last))->isVisible()) << "erased again";
  EXPECT_EQ(most, visibleCountedViews(helper.get()));
  db->undo();
  helper->update();
  ASSERT_EQ(firstIndex, indexOfViewport(helper.get(), first));

  OdDbViewport::castFrom(first.openObject(OdDbObject::kForWrite).get())->setOff();
  helper->update();
  EXPECT_FALSE(helper->viewAt(firstIndex)->isVisible()) << "turned off";
  EXPECT_TRUE(helper->viewAt(indexOfViewport(helper.get(), last))->isVisible()) << "within MAXACTVP now";
  EXPECT_EQ(most, visibleCountedViews(helper.get()));
}
}  // namespace

namespace
{
// The border of a viewport entity's view shows only while the viewport itself would be drawn:
// its layer frozen hides it.
TEST(LayoutHelperViewLinks, AViewportBorderIsHiddenWithTheViewportsLayer)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
  OdGsDevicePtr helper = drawnHelper(paperLayoutId(db.get()), device.get(), context);
  ASSERT_GE(helper->numViews(), 2);
  OdGsView* view = helper->viewAt(1);
  OdGsViewClientInfo info;
  view->clientViewInfo(info);
  OdDbViewportPtr vp = OdDbViewport::castFrom(OdDbObjectId(info.viewportObjectId).openObject().get());
  ASSERT_FALSE(vp.isNull());
  EXPECT_FALSE(view->isViewportBorderVisible()) << "off unless asked";
  view->setViewportBorderVisibility(true);
  EXPECT_TRUE(view->isViewportBorderVisible());
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(vp->layerId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layer.isNull());
    layer->setIsFrozen(true);
  }
  // The view takes the layer's new state when it draws.
  helper->update();
  EXPECT_FALSE(view->isViewportBorderVisible());
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(vp->layerId().openObject(OdDbObject::kForWrite).get());
    layer->setIsFrozen(false);
  }
  helper->update();
  EXPECT_TRUE(view->isViewportBorderVisible());
  // A view of no viewport object has only its flag.
  OdGsViewPtr loose = device->createView();
  loose->setViewportBorderVisibility(true);
  EXPECT_TRUE(loose->isViewportBorderVisible());
}
}  // namespace

namespace
{
// The model helper watches the viewport table: when the table changes, the view of its first
// "*Active" record becomes the active view.
TEST(LayoutHelperViewLinks, AChangedViewportTableMakesItsFirstActiveRecordsViewActive)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  OdDbObjectId firstId;
  {
    OdDbViewportTablePtr table =
        OdDbViewportTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(table.isNull());
    firstId = table->activeViewportId();
    ASSERT_FALSE(firstId.isNull());
    OdDbViewportTableRecordPtr second = OdDbViewportTableRecord::createObject();
    second->setName(OD_T("*Active"));
    table->add(second.get());
  }
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
  OdGsDevicePtr helper = drawnHelper(modelLayoutId(db.get()), device.get(), context);
  OdGsLayoutHelper* model = dynamic_cast<OdGsModelLayoutHelper*>(helper.get());
  ASSERT_NE(nullptr, model);
  ASSERT_GE(model->numViews(), 2);
  const int last = model->numViews() - 1;
  model->setActiveViewport(model->viewAt(last));
  ASSERT_EQ(model->viewAt(last), model->activeView().get());
  {
    OdDbViewportTablePtr table =
        OdDbViewportTable::castFrom(db->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportTableRecordPtr other = OdDbViewportTableRecord::createObject();
    other->setName(OD_T("Other"));
    table->add(other.get());
  }
  OdGsViewClientInfo info;
  model->activeView()->clientViewInfo(info);
  EXPECT_EQ(firstId.stub(), info.viewportObjectId);
}
}  // namespace

namespace
{
// A viewport added to the layout after the set-up gets a view at the next update, linked to it.
TEST(LayoutHelperViewLinks, AViewportAddedToTheLayoutGetsAViewAtTheNextUpdate)
{
  MC_REQUIRE_SAMPLE(kSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = readSample(kit);
  ASSERT_FALSE(db.isNull());
  const OdDbObjectId layoutId = paperLayoutId(db.get());
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
  OdGsDevicePtr helper = drawnHelper(layoutId, device.get(), context);
  const int views = helper->numViews();
  const OdDbObjectId added = appendViewport(layoutId);
  ASSERT_FALSE(added.isNull());
  EXPECT_EQ(views, helper->numViews()) << "not before the update";
  helper->update();
  ASSERT_EQ(views + 1, helper->numViews());
  const int index = indexOfViewport(helper.get(), added);
  ASSERT_GT(index, 0);
  OdDbViewportPtr vp = OdDbViewport::castFrom(added.openObject().get());
  EXPECT_EQ(helper->viewAt(index), vp->gsView());
  helper->update();
  EXPECT_EQ(views + 1, helper->numViews()) << "a known viewport gets no second view";
}
}  // namespace

// The sample, read once per test, with the host that reads it.
class LayoutHelperLineweights : public ::testing::Test
{
protected:
  void SetUp() override
  {
    MC_REQUIRE_SAMPLE(kSample);
    m_db = readSample(m_kit);
    ASSERT_FALSE(m_db.isNull());
  }
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
};

// Model views show lineweights in the screen widths of the host's LWDISPSCALE (a width of 30
// times the scale for the widest index) while LWDISPLAY is on, none while it is off; a change of
// LWDISPLAY reaches them at the next update; a plotting context shows none whatever it says.
TEST_F(LayoutHelperLineweights, ModelViewsFollowLwdisplayAtTheNextUpdateUnlessPlotting)
{
  OdDbDatabase* db = m_db.get();
  m_kit.host().setLWDISPSCALE(0.35);
  const int widest = int(std::floor(0.35 * 30 + 0.5));   // 11 pixels for 2.11 mm
  for (const bool plotting : {false, true}) {
    SCOPED_TRACE(plotting ? "plotting" : "on screen");
    db->setLWDISPLAY(true);
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db);
    context.setPlotGeneration(plotting);
    auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
    OdGsDevicePtr helper = drawnHelper(modelLayoutId(db), device.get(), context);
    ASSERT_GE(helper->numViews(), 1);
    auto widthOf = [&](int lineweight) {
      return dynamic_cast<OdGsBaseVectorizeView*>(helper->viewAt(0))->lineweightToPixels(lineweight);
    };
    EXPECT_EQ(plotting ? 0 : widest, widthOf(211));
    EXPECT_EQ(plotting ? 0 : int(std::floor(0.35 * 2 + 0.5)), widthOf(5));
    db->setLWDISPLAY(false);
    helper->update();
    EXPECT_EQ(0, widthOf(211)) << "LWDISPLAY off";
    db->setLWDISPLAY(true);
    helper->update();
    EXPECT_EQ(plotting ? 0 : widest, widthOf(211)) << "LWDISPLAY on again";
  }
}

// Paper views draw lineweights at the sheet's scale: none with LWDISPLAY off on screen, a
// hundredth of the overall view's pixels per paper unit over the paper-to-limits scale with it
// on; a plot shows them only when it prints lineweights, and scales them with a custom scale
// when it scales lineweights (1:2 gives half of 1:1). The sheet's view clears the device and
// keeps its own linetype scale.
TEST_F(LayoutHelperLineweights, PaperViewsTakeTheSheetsScaleAndAPlotItsOwn)
{
  OdDbDatabase* db = m_db.get();
  const OdDbObjectId layoutId = paperLayoutId(db);
  ASSERT_FALSE(layoutId.isNull());
  OdDbPlotSettingsValidator* validator = m_kit.host().plotSettingsValidator();
  ASSERT_NE(nullptr, validator);
  struct Case
  {
    const char* name;
    bool lwdisplay, plotting, printLineweights, scaleLineweights;
    double denominator;   // of the custom plot scale 1:denominator
    double factor;        // of the sheet's scale; -1: none at all
  } cases[] = {
      {"screen, LWDISPLAY off", false, false, false, false, 1.0, -1.0},
      {"screen, LWDISPLAY on", true, false, false, false, 1.0, 1.0},
      {"plot without lineweights", false, true, false, false, 1.0, -1.0},
      {"plot with lineweights", false, true, true, false, 2.0, 1.0},
      {"plot scaling lineweights 1:1", false, true, true, true, 1.0, 1.0},
      {"plot scaling lineweights 1:2", false, true, true, true, 2.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->setLWDISPLAY(c.lwdisplay);
    double toLimits = 0.0;
    {
      OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
      layout->setPrintLineweights(c.printLineweights);
      layout->setShowPlotStyles(false);
      layout->setScaleLineweights(c.scaleLineweights);
      ASSERT_EQ(eOk, validator->setUseStandardScale(layout.get(), false));
      ASSERT_EQ(eOk, validator->setCustomPrintScale(layout.get(), 1.0, c.denominator));
      toLimits = OdDbLayoutImpl::getImpl(layout.get())->paperToLimitsScale();
    }
    ASSERT_GT(std::fabs(toLimits), 1e-10);
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db);
    context.setPlotGeneration(c.plotting);
    auto device = OdRxObjectImpl<OdGsBaseVectorizeDevice>::createObject();
    OdGsDevicePtr helper = drawnHelper(layoutId, device.get(), context);
    ASSERT_GE(helper->numViews(), 2) << "the sheet and a viewport";
    const OdGeMatrix3d toDevice = helper->viewAt(0)->worldToDeviceMatrix();
    const double sheet = 0.01 * std::max(std::fabs(toDevice(0, 0)), std::fabs(toDevice(1, 1))) / toLimits;
    const double expected = c.factor < 0 ? 0.0 : sheet * c.factor;
    for (int i = 0; i < helper->numViews(); ++i)
      EXPECT_NEAR(expected, helper->viewAt(i)->lineweightToDcScale(), 1e-12 * std::max(1.0, expected)) << "view " << i;
    EXPECT_EQ(1, helper->viewAt(0)->clearMode()) << "the sheet clears the device";
    EXPECT_EQ(1.0, dynamic_cast<OdGsBaseVectorizeView*>(helper->viewAt(0))->linetypeScaleMultiplier());
  }
}

}  // namespace layoutHelperLinksTestFile
}  // namespace
