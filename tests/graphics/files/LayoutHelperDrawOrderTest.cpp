// Tests of the paper helper's draw order: while the layout draws its viewports first, a second
// view of the overall viewport, last on the device, draws the paper-space block after every
// viewport view; with the flag off the overall view draws it first. The flag is read at every
// update; viewport views added later go before that last view, which MAXACTVP leaves out.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"
#include "tests/support/test_data.h"

namespace
{
const char kDrawOrderSample[] = "dwg/r2000/sample_AC1015.dwg";

// What drew an entity: the view, and the block that owns the entity.
struct Drawn
{
  const OdGsView* view;
  OdDbObjectId owner;
};

// A view that logs the owner of every entity it draws, in drawing order.
class OwnerLoggingView : public OdGsBaseVectorizeView
{
public:
  std::vector<Drawn>* m_log = nullptr;
  bool drawContents(OdUInt32 flags, const OdGiDrawable* drawable) override
  {
    if (drawable && drawable->id()) {
      OdDbObjectPtr object = OdDbObjectId(drawable->id()).openObject();
      if (!object.isNull()) m_log->push_back({this, object->ownerId()});
    }
    return OdGsBaseVectorizeView::drawContents(flags, drawable);
  }
};

class OwnerLoggingDevice : public OdGsBaseVectorizeDevice
{
public:
  std::vector<Drawn> m_log;

protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<OwnerLoggingView>::createObject();
    view->m_log = &m_log;
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

class LayoutHelperDrawOrder : public ::testing::Test
{
protected:
  void SetUp() override
  {
    MC_REQUIRE_SAMPLE(kDrawOrderSample);
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().readFile(from_utf8(mc_data_path(kDrawOrderSample)));
    ASSERT_FALSE(m_db.isNull());
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(m_db->getPaperSpaceId().openObject().get());
    ASSERT_FALSE(paper.isNull());
    m_layoutId = paper->getLayoutId();
    m_context.setDatabase(m_db.get());
    m_device = OdRxObjectImpl<OwnerLoggingDevice>::createObject();
  }
  void TearDown() override
  {
    m_helper.release();
    m_device.release();
  }
  void setFlag(bool on)
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    layout->setDrawViewportsFirst(on);
  }
  void setUpHelper()
  {
    m_helper = odGsSetupLayoutViews(m_layoutId, m_device.get(), &m_context);
    m_helper->onSize(OdGsDeviceRect(0, 700, 1000, 0));
  }
  // One update, logged; every view redraws.
  void update()
  {
    m_device->m_log.clear();
    m_helper->invalidate();
    m_helper->update();
  }
  OdDbObjectId paperBlock() const
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    return layout->getBlockTableRecordId();
  }
  // Positions in the log of the paper-space entities and of the model-space ones.
  void positions(std::vector<size_t>& paper, std::vector<size_t>& model) const
  {
    const OdDbObjectId paperId = paperBlock(), modelId = m_db->getModelSpaceId();
    for (size_t i = 0; i < m_device->m_log.size(); ++i) {
      if (m_device->m_log[i].owner == paperId) paper.push_back(i);
      if (m_device->m_log[i].owner == modelId) model.push_back(i);
    }
  }
  OdUInt32 clientFlags(int index) const
  {
    OdGsViewClientInfo info;
    m_helper->viewAt(index)->clientViewInfo(info);
    return info.clientFlags;
  }
  OdGsView* overallViewportsView() const
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject().get());
    OdDbViewportPtr overall = OdDbViewport::castFrom(layout->overallViewportId().openObject().get());
    return overall.isNull() ? nullptr : overall->gsView();
  }
  int overallDrawables() const
  {
    const OdGsBaseVectorizeView* overall = dynamic_cast<const OdGsBaseVectorizeView*>(m_helper->viewAt(0));
    return overall ? overall->numDrawables() : -1;
  }

  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdDbObjectId m_layoutId;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
  OdSmartPtr<OwnerLoggingDevice> m_device;
  OdGsDevicePtr m_helper;
};

// The flag on, off and on again at later updates: the paper block is drawn after every
// viewport, then before them, then after them again by the same last view.
TEST_F(LayoutHelperDrawOrder, ThePaperBlockIsDrawnAfterTheViewportsWhileTheFlagIsOn)
{
  setFlag(true);
  setUpHelper();
  const int views = m_helper->numViews();
  ASSERT_GE(views, 2) << "the sample's layout has viewports";
  OdGsView* last = nullptr;
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on ? "flag on" : "flag off");
    setFlag(on);
    update();
    std::vector<size_t> paper, model;
    positions(paper, model);
    ASSERT_FALSE(paper.empty());
    ASSERT_FALSE(model.empty());
    if (on) {
      EXPECT_GT(paper.front(), model.back()) << "paper space after every viewport";
      ASSERT_EQ(views + 1, m_helper->numViews());
      EXPECT_EQ(6u, clientFlags(views)) << "the paper-space-last view";
      EXPECT_TRUE(last == nullptr || last == m_helper->viewAt(views)) << "the same view again";
      last = m_helper->viewAt(views);
      for (const Drawn& d : m_device->m_log)
        if (d.owner == paperBlock()) {
          EXPECT_EQ(last, d.view);
        }
      EXPECT_EQ(last, overallViewportsView());
      // It sees the sheet as the overall view does.
      EXPECT_TRUE(m_helper->viewAt(0)->target().isEqualTo(last->target()));
      EXPECT_DOUBLE_EQ(m_helper->viewAt(0)->fieldWidth(), last->fieldWidth());
      EXPECT_DOUBLE_EQ(m_helper->viewAt(0)->fieldHeight(), last->fieldHeight());
      EXPECT_EQ(0, last->clearMode()) << "the last view does not clear the viewports drawn before it";
    } else {
      EXPECT_LT(paper.back(), model.front()) << "paper space before the viewports";
      EXPECT_EQ(views, m_helper->numViews()) << "the last view leaves the device";
      EXPECT_EQ(m_helper->viewAt(0), overallViewportsView());
    }
    EXPECT_EQ(2, overallDrawables()) << "the sheet and paper space, back after the update";
  }
  // A point outside every viewport makes the overall view active, not the last view.
  OdGsLayoutHelper* layoutHelper = dynamic_cast<OdGsLayoutHelper*>(m_helper.get());
  ASSERT_NE(nullptr, layoutHelper);
  layoutHelper->setActiveViewport(OdGePoint2d(-100.0, -100.0));
  EXPECT_EQ(m_helper->viewAt(0), layoutHelper->activeView().get());
  // The helper goes: the overall viewport names no view.
  m_helper.release();
  EXPECT_EQ(nullptr, overallViewportsView());
}

// A viewport added while the flag is on gets its view just before the paper-space-last view.
TEST_F(LayoutHelperDrawOrder, ANewViewportsViewGoesJustBeforeThePaperSpaceLastView)
{
  setFlag(true);
  setUpHelper();
  update();
  const int views = m_helper->numViews();
  ASSERT_EQ(6u, clientFlags(views - 1));
  OdGsView* last = m_helper->viewAt(views - 1);
  OdDbObjectId added;
  {
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(paperBlock().openObject(OdDbObject::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(5, 5, 0));
    vp->setWidth(4);
    vp->setHeight(3);
    vp->setViewHeight(30);
    added = paper->appendOdDbEntity(vp.get());
  }
  update();
  ASSERT_EQ(views + 1, m_helper->numViews());
  EXPECT_EQ(last, m_helper->viewAt(views)) << "still last";
  OdGsViewClientInfo info;
  m_helper->viewAt(views - 1)->clientViewInfo(info);
  EXPECT_EQ(added.stub(), info.viewportObjectId);
  std::vector<size_t> paper, model;
  positions(paper, model);
  ASSERT_FALSE(paper.empty());
  ASSERT_FALSE(model.empty());
  EXPECT_GT(paper.front(), model.back());
}

// Without links the flag works all the same, and the overall viewport forgets the helper's
// views when the helper goes.
TEST_F(LayoutHelperDrawOrder, WithoutLinksTheOverallViewportForgetsTheViewsWhenTheHelperGoes)
{
  m_context.setNoLinks(true);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "flag on" : "flag off");
    setFlag(on);
    m_device = OdRxObjectImpl<OwnerLoggingDevice>::createObject();
    setUpHelper();
    update();
    const int last = m_helper->numViews() - 1;
    EXPECT_EQ(on ? m_helper->viewAt(last) : m_helper->viewAt(0), overallViewportsView());
    std::vector<size_t> paper, model;
    positions(paper, model);
    ASSERT_FALSE(paper.empty());
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(on, paper.front() > model.back());
    m_helper.release();
    EXPECT_EQ(nullptr, overallViewportsView());
  }
}
}  // namespace
