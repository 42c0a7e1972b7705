// The view's hooks and cache queries on a drawing through the layout helper: forgetting what the
// models cached for a view makes the next update take every entity afresh, and derived views are
// called before each display pass.
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbXline.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/db/OdGiContextForDbDatabase.h"
#include "graphics/gs/db/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"

namespace {
// A view that notes its hook ('b') and the first drawable of each display pass ('d').
class StepView : public OdGsBaseVectorizeView
{
public:
  std::string m_steps;
  void beforeDisplay() override { m_steps += 'b'; }
  void draw(const OdGiDrawable* drawable) override
  {
    if (m_steps.empty() || m_steps.back() != 'd') m_steps += 'd';
    OdGsBaseVectorizeView::draw(drawable);
  }
};

class StepDevice : public CachePointDevice
{
protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<StepView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

// Three lines and an xline in model space, drawn through the layout helper on a cached device.
struct StepDrawing
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdSmartPtr<OdRxObjectImpl<StepDevice>> device = OdRxObjectImpl<StepDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  StepDrawing()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < 3; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(db.get());
      line->setStartPoint(OdGePoint3d(10.0 * i, 0, 0));
      line->setEndPoint(OdGePoint3d(10.0 * i + 5, 10, 0));
      space->appendEntity(line.get());
    }
    OdDbXlinePtr xline = OdDbXline::createObject();
    xline->setDatabaseDefaults(db.get());
    xline->setOriginPoint(OdGePoint3d(0, 20, 0));
    xline->setDirection(OdGeVector3d::kXAxis);
    space->appendEntity(xline.get());
    context.setDatabase(db.get());
  }
  bool setUp()
  {
    const OdDbObjectId layoutId =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->getLayoutId();
    helper = odGsSetupLayoutViews(layoutId, device.get(), &context);
    if (helper.isNull() || helper->numViews() != 1) return false;
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    helper->viewAt(0)->setView(OdGePoint3d(15, 5, 10), OdGePoint3d(15, 5, 0), OdGeVector3d::kYAxis, 40, 30);
    return model != nullptr && stepView() != nullptr;
  }
  StepView* stepView() const { return dynamic_cast<StepView*>(helper->viewAt(0)); }
  OdUInt64 draw()
  {
    model->resetCounters();
    helper->update();
    return model->regenerationCount();
  }
};
}  // namespace

// A plain invalidation plays what the view recorded; forgetting the view's cached geometry
// first leaves those recordings behind, and each entity is taken again from what its node keeps
// for every view (none of these asked anything of the viewport, so none is recorded anew).
TEST(GraphicsViewHooks, ForgettingTheCachedViewportGeometryLeavesTheViewsRecordingsBehind)
{
  StepDrawing d;
  ASSERT_TRUE(d.setUp());
  EXPECT_EQ(4u, d.draw());
  d.helper->viewAt(0)->invalidate();
  EXPECT_EQ(0u, d.draw()) << "an invalidated view plays what it cached";
  EXPECT_EQ(0u, d.model->sharedMetafileCount());
  d.helper->viewAt(0)->invalidateCachedViewportGeometry();
  d.helper->viewAt(0)->invalidate();
  EXPECT_EQ(0u, d.draw());
  EXPECT_EQ(4u, d.model->sharedMetafileCount());
  d.helper->viewAt(0)->invalidate();
  d.draw();
  EXPECT_EQ(0u, d.model->sharedMetafileCount()) << "and keeps what it took then";
}

// Each update that draws runs the hook once, before its first drawable; an update of a valid
// view runs neither.
TEST(GraphicsViewHooks, TheHookRunsBeforeEachDisplayPass)
{
  StepDrawing d;
  ASSERT_TRUE(d.setUp());
  d.draw();
  EXPECT_EQ("bd", d.stepView()->m_steps);
  d.draw();
  EXPECT_EQ("bd", d.stepView()->m_steps);
  d.helper->viewAt(0)->invalidate();
  d.draw();
  EXPECT_EQ("bdbd", d.stepView()->m_steps);
}
