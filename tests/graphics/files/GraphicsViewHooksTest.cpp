// The view's hooks and cache queries on a drawing through the layout helper: forgetting what the
// models cached for a view makes the next update take every entity afresh, and derived views are
// called before each display pass.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSubDMesh.h"
#include "database/entities/OdDbXline.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/ThreeLines.h"

namespace {
// A view that notes the steps of its update: 'c' the update marks cleared, 'p' the models
// prepared, 'g' the geometry pass, 'b' the hook, 'v' the display pass regenerating, 'w' the
// display pass after a geometry pass, 'd' the first drawable of each pass. With a scene it
// answers the depth range [-100, 100].
class StepView : public OdGsBaseVectorizeView
{
public:
  std::string m_steps;
  bool m_scene = false;
  void clearUpdateMarks() override
  {
    m_steps += 'c';
    OdGsBaseVectorizeView::clearUpdateMarks();
  }
  void prepareModels() override
  {
    m_steps += 'p';
    OdGsBaseVectorizeView::prepareModels();
  }
  void regenerateDrawables(bool record) override
  {
    m_steps += 'g';
    OdGsBaseVectorizeView::regenerateDrawables(record);
  }
  void beforeDisplay() override { m_steps += 'b'; }
  void displayDrawables(bool regenerate) override
  {
    m_steps += regenerate ? 'v' : 'w';
    OdGsBaseVectorizeView::displayDrawables(regenerate);
  }
  void draw(const OdGiDrawable* drawable) override
  {
    if (m_steps.empty() || m_steps.back() != 'd') m_steps += 'd';
    OdGsBaseVectorizeView::draw(drawable);
  }
  bool sceneDepth(double* front, double* back) const override
  {
    if (!m_scene) return false;
    if (front) *front = 100.0;
    if (back) *back = -100.0;
    return true;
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
    appendThreeLines(db.get(), space.get());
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

// Each update that draws clears the marks, prepares the models and runs the hook once, before
// its first drawable; an update of a valid view runs none of them. A view that knows the depth
// of its scene draws a geometry pass before the hook and then displays without regenerating.
TEST(GraphicsViewHooks, TheStepsOfAnUpdateRunInOrder)
{
  for (bool scene : {false, true}) {
    SCOPED_TRACE(scene ? "a view with a scene depth" : "a plain view");
    StepDrawing d;
    ASSERT_TRUE(d.setUp());
    d.stepView()->m_scene = scene;
    const std::string once = scene ? "cpgdbwd" : "cpbvd";
    d.draw();
    EXPECT_EQ(once, d.stepView()->m_steps);
    d.draw();
    EXPECT_EQ(once, d.stepView()->m_steps);
    d.helper->viewAt(0)->invalidate();
    d.draw();
    EXPECT_EQ(once + once, d.stepView()->m_steps);
  }
}

// The geometry pass records every entity once and sends the device nothing: the device gets
// the drawing once, as it gets it from the plain view's redraw. The display pass already maps
// the depth the pass measured (the flat drawing, widened by one each way, to the depth range 0
// to 1): every point reaches the device at depth one half; mapped by the depth before the
// pass, it would lie at 1.
TEST(GraphicsViewHooks, TheGeometryPassMeasuresTheSceneForTheDisplayPass)
{
  StepDrawing d;
  ASSERT_TRUE(d.setUp());
  d.stepView()->m_scene = true;
  EXPECT_EQ(4u, d.draw()) << "each entity recorded once";
  const std::vector<OdGePoint3d> points = d.device->m_terminal.points;
  ASSERT_FALSE(points.empty());
  for (const OdGePoint3d& p : points) EXPECT_NEAR(0.5, p.z, 1e-9);
  double front = 0.0, back = 0.0;
  ASSERT_TRUE(d.stepView()->accumulatedDepth(&front, &back));
  EXPECT_EQ(front, back) << "a flat drawing";
  d.stepView()->m_scene = false;
  d.device->m_terminal.points.clear();
  d.helper->viewAt(0)->invalidate();
  EXPECT_EQ(0u, d.draw());
  EXPECT_EQ(points.size(), d.device->m_terminal.points.size());
}

namespace
{
// A mesh of one square face at level 0 (its edges drawn, its vertices as dots for selection
// only) and a line drawn after it, at x 0..10 and x 20, on a view looking down at (10, 5),
// through the layout helper on a device with or without the cache.
struct MeshAndLine
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdSmartPtr<CachePointDevice> device;
  OdGsDevicePtr helper;

  explicit MeshAndLine(bool cached)
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
    mesh->setDatabaseDefaults(db.get());
    OdGePoint3dArray vertices;
    vertices.append(OdGePoint3d(0, 0, 0));
    vertices.append(OdGePoint3d(10, 0, 0));
    vertices.append(OdGePoint3d(10, 10, 0));
    vertices.append(OdGePoint3d(0, 10, 0));
    OdArray<OdInt32> faces;
    for (OdInt32 i : {4, 0, 1, 2, 3}) faces.append(i);
    if (mesh->setMeshData(vertices, faces, 0) != eOk) return;
    space->appendEntity(mesh.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    line->setStartPoint(OdGePoint3d(20, 0, 0));
    line->setEndPoint(OdGePoint3d(20, 10, 0));
    space->appendEntity(line.get());
    context.setDatabase(db.get());
    device = OdRxObjectImpl<CachePointDevice>::createObject();
    device->m_cached = cached;
    helper = odGsSetupLayoutViews(space->getLayoutId(), device.get(), &context);
    if (helper.isNull() || helper->numViews() != 1) {
      helper = nullptr;
      return;
    }
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    helper->viewAt(0)->setView(OdGePoint3d(10, 5, 10), OdGePoint3d(10, 5, 0), OdGeVector3d::kYAxis, 40, 30);
  }

  // The points that reach the device on the second update, drawn again (from the cache when
  // the device keeps one).
  std::vector<OdGePoint3d> drawTwice()
  {
    helper->update();
    device->m_terminal.points.clear();
    helper->invalidate();
    helper->update();
    return device->m_terminal.points;
  }
};
}  // namespace

// Geometry for selection only (the mesh's vertex dots) never reaches the device, drawn afresh or
// played from the cache; what is drawn after it (the mesh's edges were drawn before) does: four
// edges and the line, two points each.
TEST(GraphicsViewHooks, GeometryForSelectionOnlyIsKeptFromTheDevice)
{
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cached" : "without the cache");
    MeshAndLine drawing(cached);
    ASSERT_FALSE(drawing.helper.isNull());
    const std::vector<OdGePoint3d> points = drawing.drawTwice();
    ASSERT_EQ(10u, points.size());
    for (size_t i = 0; i + 1 < points.size(); i += 2) EXPECT_FALSE(points[i] == points[i + 1]) << "no dot at " << i;
  }
}

// The extents measured by the bitmap device's view (its device stage stays wired to the hidden
// line stage, and the stages between pass everything on while measuring) hold what is drawn
// after geometry kept from the display: the mesh at x 0..10 and the line at x 20.
TEST(GraphicsViewHooks, ExtentsHoldWhatFollowsGeometryKeptFromTheDisplay)
{
  MeshAndLine drawing(false);
  ASSERT_FALSE(drawing.db.isNull());
  BitmapRenderOptions options;
  options.width = 80;
  options.height = 60;
  OdGeExtents3d eye;
  if (renderDatabaseBitmap(drawing.db.get(), options, &eye).isNull()) GTEST_SKIP() << "no bitmap device";
  ASSERT_TRUE(eye.isValidExtents());
  EXPECT_NEAR(20.0, eye.maxPoint().x - eye.minPoint().x, 1e-9);
  EXPECT_NEAR(10.0, eye.maxPoint().y - eye.minPoint().y, 1e-9);
}
