// Every layout of every DWG and DXF sample drawn through the layout helpers into a recording
// device: model space through a plan view fitted to what it holds lands where the bare
// vectorizer puts it (mapped back from pixels, within 1% of the diagonal); each paper viewport
// draws inside its rectangle on the device, at the viewport's scale, and nothing of the
// layers it freezes; a viewport clipped to an entity draws inside the outline of that entity,
// tessellated at the sheet view's deviation. Bad layouts and contexts give their codes.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "database/layouts/OdDbLayoutPaperPE.h"
#include "runtime/OdRxClass.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "runtime/gi/OdGiDrawable.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/files/ModelSpacesThatDrawNothing.h"
#include "tests/support/test_data.h"

namespace
{
// The end of a conveyor: every point that arrives, with the view drawing it and the layer of
// the primitive; texts arrive as the strokes and outlines of their fonts.
class PointTerminal : public OdGiGeometrySimplifier
{
public:
  // One recorded vertex. The coordinates are whatever the owner feeds in: device pixels when the
  // terminal ends a layout device, world units when it ends a DirectDrawer.
  struct Point
  {
    // Only compared by address, never dereferenced. It stays null for a DirectDrawer, which does
    // not set m_view.
    const void* view;
    OdDbStub* layer;
    OdGePoint3d p;
  };
  std::vector<Point> m_points;
  // Counts calls of polylineOut and polygonOut, even where their points were dropped as not
  // finite. Infinite lines and rays are not counted.
  size_t m_primitives = 0;
  // Once set it stays set. An infinite line has no end points to record, so the tests use this
  // flag to skip comparing extents that could not agree.
  bool m_infinite = false;
  const void* m_view = nullptr;
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { add(n, points); }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*) override { add(n, points); }
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override { m_infinite = true; }
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override { m_infinite = true; }
  // The extents of one view's points, or of the whole recording when no view is given. With
  // nothing recorded the result stays invalid, which callers detect through isValidExtents().
  OdGeExtents3d box(const void* view = nullptr) const
  {
    OdGeExtents3d b;
    for (const Point& p : m_points)
      if (!view || p.view == view) b.addPoint(p.p);
    return b;
  }

private:
  void add(OdInt32 n, const OdGePoint3d* points)
  {
    ++m_primitives;
    // The layer is read from the traits in force at the moment the primitive arrives, so the
    // drawing view or vectorizer must be attached as draw context by then; without one the layer
    // is null.
    OdDbStub* layer = drawContext() ? drawContext()->effectiveTraits().m_layer : nullptr;
    // Points with an infinite or NaN x or y are left out, since a single one would spoil the
    // extents; z is not checked.
    for (OdInt32 i = 0; i < n; ++i)
      if (std::isfinite(points[i].x) && std::isfinite(points[i].y)) m_points.push_back({m_view, layer, points[i]});
  }
};

class RecordingLayoutDevice;

// A view that tells the device's terminal who draws.
class TaggingView : public OdGsBaseVectorizeView
{
public:
  // Borrowed from the device, which sets it in createViewObject(). The begin and end overrides use
  // it without a null check.
  PointTerminal* m_terminal = nullptr;
  int m_perViewport = 0;   // drawables that drew per viewport (what the bare vectorizer leaves out)
  // Passes the base class's result on unchanged, so counting does not alter what is drawn. A false
  // result is what marks a drawable as drawing per viewport.
  bool drawContents(OdUInt32 flags, const OdGiDrawable* drawable) override
  {
    const bool world = OdGsBaseVectorizeView::drawContents(flags, drawable);
    if (!world) ++m_perViewport;
    return world;
  }
  // The base class opens the vectorization first and only then is the view attached to the
  // terminal. endViewVectorization() undoes this in reverse order, so the terminal refers to a
  // view only while that view is vectorizing.
  void beginViewVectorization() override
  {
    OdGsBaseVectorizeView::beginViewVectorization();
    m_terminal->setDrawContext(this);
    // The tag is the address of this object as a vectorize view. Code that looks for a view's
    // points must compare with an OdGsBaseVectorizeView pointer, because an OdGsView pointer to
    // the same object may hold another address.
    m_terminal->m_view = this;
  }
  void endViewVectorization() override
  {
    m_terminal->setDrawContext(nullptr);
    m_terminal->m_view = nullptr;
    OdGsBaseVectorizeView::endViewVectorization();
  }
};

class RecordingLayoutDevice : public OdGsBaseVectorizeDevice
{
public:
  // One terminal serves all views of the device, so their points lie mixed in one list and are
  // told apart by their tag. Nothing clears it: a second update() adds to the points of the first.
  PointTerminal m_terminal;
  RecordingLayoutDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);   // pixels
    m_terminal.setDeviation(deviations);
  }
  // The views' geometry leaves the conveyor here, already in device coordinates, which is why the
  // deviations above are in pixels.
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }

protected:
  OdGsViewPtr createViewObject() override
  {
    // The terminal is handed over before the view leaves this method, so the view can never begin
    // vectorizing without one.
    auto view = OdRxObjectImpl<TaggingView>::createObject();
    view->m_terminal = &m_terminal;
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

// The bare vectorizer: world coordinates straight into a terminal.
class DirectDrawer : public OdGiBaseVectorizer
{
public:
  PointTerminal m_terminal;
  // Geometry is not scaled to a device here, so the deviation is in world units. It goes both to
  // the model-to-view step and to the terminal, so a curve is held to the same tolerance wherever
  // it is broken into chords.
  DirectDrawer(OdGiContext* context, double deviation)
  {
    setContext(context);
    output().setDestination(m_terminal);
    OdGeDoubleArray deviations;
    deviations.resize(5, deviation);
    modelToViewProc().setDeviation(deviations);
    m_terminal.setDeviation(deviations);
  }
  // The terminal gets its draw context only between start and finish, where the traits are
  // meaningful. Points add up over repeated calls, so the tests use a new drawer for each
  // measurement.
  void drawAll(OdGiDrawable* drawable)
  {
    startVectorization();
    m_terminal.setDrawContext(this);
    draw(drawable);
    m_terminal.setDrawContext(nullptr);
    finishVectorization();
  }
};

class LayoutDrawing : public SampleDrawingTest
{
protected:
  // Collects layout ids by walking the block table rather than the layout dictionary. Model space,
  // blocks without a layout id and ids that no longer open are passed over, so the callers may
  // open what they get.
  std::vector<OdDbObjectId> paperLayouts()
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
      if (block.isNull() || block->objectId() == m_db->getModelSpaceId() || block->getLayoutId().isNull()) continue;
      if (!block->getLayoutId().openObject().isNull()) ids.push_back(block->getLayoutId());
    }
    return ids;
  }
};

TEST_P(LayoutDrawing, ModelSpaceThroughTheDeviceIsWhereTheVectorizerPutsIt)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  // The recording device stays accessible beside the helper that wraps it: the helper is driven
  // through onSize() and update(), and the result is read from device->m_terminal.
  auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
  OdGsDevicePtr helper = space->getLayoutId().isNull() ? OdGsDevicePtr()
                                                        : odGsSetupLayoutViews(space->getLayoutId(), device.get(), &m_context);
  if (helper.isNull()) GTEST_SKIP() << "model space has no layout";
  OdGsModelLayoutHelper* model = dynamic_cast<OdGsModelLayoutHelper*>(helper.get());
  ASSERT_NE(nullptr, model);
  if (helper->numViews() == 0) GTEST_SKIP() << "no *Active viewport record";
  helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
  OdGsViewPtr view = model->activeView();
  ASSERT_FALSE(view.isNull());
  OdGsBaseVectorizeView* v = dynamic_cast<OdGsBaseVectorizeView*>(view.get());
  TaggingView* tagging = dynamic_cast<TaggingView*>(v);
  ASSERT_NE(nullptr, tagging);
  // What the bare vectorizer draws of model space; a plan view over it, with a margin.
  OdSmartPtr<OdGiDrawable> drawable = m_context.openDrawable(space->objectId().stub());
  // The size of the drawing is not known yet, so this first pass uses a fixed, very fine
  // deviation. Its extents give the diagonal from which the second pass takes a deviation in
  // proportion: a diagonal of 1000 units gives 0.01.
  DirectDrawer measure(&m_context, 1e-6);
  measure.drawAll(drawable.get());
  const OdGeExtents3d first = measure.m_terminal.box();
  // Samples whose model space is expected to give no points, each with its reason. Any other
  // sample with invalid extents is meant to be noticed at the check below.
  static const modelSpaceRows::Row kDrawNothing[] = {
      MC_EMPTY_MODEL_SPACES,
      {"dwg/r12/TD1.DWG", "its entities are in paper space"},
      {"dwg/r2000/PolyLine2D.dwg", "its entities are in paper space"},
      {"dxf/ascii/r2000/PolyLine2D.dxf", "its entities are in paper space"},
      {"dwg/r12/SHAPE1.DWG", "its one shape's file ES.shx is not in the data folder"}};
  MC_EXPECT_MODEL_SPACE_DRAWN(kDrawNothing, GetParam(), first.isValidExtents());
  const double w = first.maxPoint().x - first.minPoint().x, h = first.maxPoint().y - first.minPoint().y;
  const double diagonal = std::hypot(w, h);
  // Written as a negated comparison so that a NaN diagonal is skipped too. A diagonal of zero
  // would make both the deviation and the tolerance zero.
  if (!(diagonal > 1e-9) || !std::isfinite(diagonal)) GTEST_SKIP() << "model space is a point";
  DirectDrawer direct(&m_context, diagonal * 1e-5);
  direct.drawAll(drawable.get());
  const OdGeExtents3d expected = direct.m_terminal.box();
  const OdGePoint3d centre = expected.minPoint() + (expected.maxPoint() - expected.minPoint()) / 2.0;
  // From here on the test's own camera replaces the one the helper took from the *Active record,
  // so the result does not depend on how the drawing was last viewed.
  view->setViewport(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  // The camera sits one unit above the centre and looks straight down. The field is 1.2 times the
  // extents, a margin of a tenth on each side: a drawing of 100 by 50 units gets a field of 120 by
  // 60. The lower bound keeps the field above zero for a drawing that is a single horizontal or
  // vertical line.
  view->setView(OdGePoint3d(centre.x, centre.y, 1), OdGePoint3d(centre.x, centre.y, 0), OdGeVector3d::kYAxis,
                std::max(w, 1e-9) * 1.2, std::max(h, 1e-9) * 1.2);
  const double tolerance = diagonal * 0.01;
  // The view measures what it shows in its eye coordinates (the target at the origin), before
  // and after it was drawn.
  const auto measuresIt = [&](const char* when) {
    OdGeExtents3d eye;
    ASSERT_TRUE(v->viewExtents(eye)) << when;
    // Extents are still required to exist, but their values are not compared when the bare
    // vectorizer met infinite lines or left out drawables that draw per viewport.
    if (direct.m_terminal.m_infinite || tagging->m_perViewport) return;
    EXPECT_NEAR(expected.minPoint().x - centre.x, eye.minPoint().x, tolerance) << when;
    EXPECT_NEAR(expected.minPoint().y - centre.y, eye.minPoint().y, tolerance) << when;
    EXPECT_NEAR(expected.maxPoint().x - centre.x, eye.maxPoint().x, tolerance) << when;
    EXPECT_NEAR(expected.maxPoint().y - centre.y, eye.maxPoint().y, tolerance) << when;
  };
  measuresIt("before");
  const auto started = std::chrono::steady_clock::now();
  helper->update();
  RecordProperty("updateMicroseconds",
                 int(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1e6));
  EXPECT_TRUE(helper->isValid());
  EXPECT_TRUE(v->isValid()) << "measuring does not invalidate";
  measuresIt("after");
  RecordProperty("primitives", int(device->m_terminal.m_primitives));
  ASSERT_FALSE(device->m_terminal.m_points.empty());
  const OdGsDeviceRect r = v->deviceRect();
  // Maps pixels back to world units so that the drawn extents can be set against those of the bare
  // vectorizer, with one tolerance for both.
  const OdGeMatrix3d back = view->worldToDeviceMatrix().inverse();
  OdGeExtents3d drawn;
  size_t outside = 0;
  for (const PointTerminal::Point& p : device->m_terminal.m_points) {
    // One pixel of slack on each side allows for points that lie on the clipping edge. A point
    // further out means that the view did not clip.
    if (p.p.x < r.m_min.x - 1 || p.p.x > r.m_max.x + 1 || p.p.y < r.m_min.y - 1 || p.p.y > r.m_max.y + 1) ++outside;
    // In a plan view x and y do not depend on depth, so the device z is replaced by zero before
    // mapping back and the world z is dropped afterwards.
    OdGePoint3d world = back * OdGePoint3d(p.p.x, p.p.y, 0.0);
    drawn.addPoint(OdGePoint3d(world.x, world.y, 0.0));
  }
  EXPECT_EQ(0u, outside) << "points outside the view's rectangle";
  RecordProperty("perViewport", tagging->m_perViewport);
  // Rays and lines are cut at the view's edge; what draws per viewport the bare vectorizer
  // does not draw.
  if (direct.m_terminal.m_infinite || tagging->m_perViewport) return;
  EXPECT_NEAR(expected.minPoint().x, drawn.minPoint().x, tolerance);
  EXPECT_NEAR(expected.minPoint().y, drawn.minPoint().y, tolerance);
  EXPECT_NEAR(expected.maxPoint().x, drawn.maxPoint().x, tolerance);
  EXPECT_NEAR(expected.maxPoint().y, drawn.maxPoint().y, tolerance);
}

TEST_P(LayoutDrawing, PaperViewportsDrawInsideTheirRectangleAtTheirScale)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  int viewports = 0, styled = 0;
  double paperMicroseconds = 0.0;
  for (const OdDbObjectId& layoutId : paperLayouts()) {
    // A new device for each layout keeps the recorded points of one layout from being counted for
    // the next.
    auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
    OdGsDevicePtr helper = odGsSetupLayoutViews(layoutId, device.get(), &m_context);
    OdGsPaperLayoutHelper* paper = dynamic_cast<OdGsPaperLayoutHelper*>(helper.get());
    // The cast also gives null for a null helper, so this covers a failed setup as well as a
    // helper of the wrong kind.
    ASSERT_NE(nullptr, paper);
    helper->onSize(OdGsDeviceRect(0, 700, 1000, 0));
    const auto started = std::chrono::steady_clock::now();
    helper->update();
    paperMicroseconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1e6;
    OdGsViewPtr overall = paper->overallView();
    ASSERT_FALSE(overall.isNull());
    double ox, oy;
    // Pixels per paper unit of the sheet, the measure against which the densities of the viewports
    // are set below.
    dynamic_cast<OdGsBaseVectorizeView*>(overall.get())->pixelDensity(ox, oy);
    for (int i = 0; i < helper->numViews(); ++i) {
      OdGsBaseVectorizeView* v = dynamic_cast<OdGsBaseVectorizeView*>(helper->viewAt(i));
      OdGsViewClientInfo info;
      v->clientViewInfo(info);
      // Views without this flag are passed over; those with it must name an OdDbViewport that
      // opens.
      if (!(info.clientFlags & 1)) continue;
      OdDbViewportPtr vp = OdDbViewport::castFrom(OdDbObjectId(info.viewportObjectId).openObject().get());
      ASSERT_FALSE(vp.isNull());
      ++viewports;
      // Scale: model units per paper unit as the viewport states it.
      double vx, vy;
      v->pixelDensity(vx, vy);
      // A viewport 10 paper units high that shows 200 model units gives 0.05. If the sheet has 50
      // pixels per paper unit, the viewport's view must then have 2.5 pixels per model unit, and
      // 2.5 / 50 is 0.05 again.
      const double scale = vp->height() / vp->viewHeight();
      // The tolerance is relative, because scales differ by orders of magnitude between drawings.
      EXPECT_NEAR(scale, vy / oy, 1e-6 * std::fabs(scale)) << "viewport " << i;
      // Render setup: the view keeps what its viewport names, its visual style among it.
      ASSERT_NE(nullptr, v->viewportProperties());
      const OdGsViewportProperties::Record* setup = v->viewportProperties()->record();
      ASSERT_NE(nullptr, setup) << "viewport " << i;
      EXPECT_EQ(vp->brightness(), setup->brightness) << "viewport " << i;
      const OdDbObjectId style = vp->visualStyle();
      EXPECT_EQ(style.stub(), setup->visualStyle) << "viewport " << i;
      // The id in the setup record must match even if the style is null or no longer opens. The
      // view itself is held to the style only when the object can be read.
      if (!style.isNull() && !style.openObject().isNull()) {
        EXPECT_EQ(style.stub(), v->visualStyleId()) << "viewport " << i;
        ++styled;
      }
      const OdGsDeviceRect r = v->deviceRect();
      size_t outside = 0, frozen = 0;
      OdArray<OdDbObjectId> frozenLayers;
      vp->getFrozenLayerList(frozenLayers);
      for (const PointTerminal::Point& p : device->m_terminal.m_points) {
        // The terminal holds the points of the sheet and of the other viewports as well. Only
        // those tagged with this view are measured against its rectangle and its frozen layers.
        if (p.view != v) continue;
        if (p.p.x < r.m_min.x - 1 || p.p.x > r.m_max.x + 1 || p.p.y < r.m_min.y - 1 || p.p.y > r.m_max.y + 1) ++outside;
        // Layers are compared by stub, so a point counts when the effective layer of its primitive
        // is one that this viewport freezes, even if other viewports show that layer.
        for (const OdDbObjectId& l : frozenLayers) frozen += l.stub() == p.layer ? 1 : 0;
      }
      EXPECT_EQ(0u, outside) << "viewport " << i << " draws outside its rectangle";
      EXPECT_EQ(0u, frozen) << "viewport " << i << " draws layers it freezes";
    }
  }
  RecordProperty("viewports", viewports);
  RecordProperty("viewportsWithVisualStyle", styled);
  RecordProperty("updateMicroseconds", int(paperMicroseconds));
}

// Runs each LayoutDrawing test once for each sample found in the two folders, with the file name
// as its parameter.
INSTANTIATE_TEST_SUITE_P(Samples, LayoutDrawing, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());

// The first DWG sample the kit reads, or null.
OdDbDatabasePtr firstDwg(FrontEndKit& kit)
{
  kit.host().meter().setQuiet(true);
  for (const std::string& f : mc_sample_params({"dwg"}, {".dwg"})) {
    // An empty name stands for no file and is not worth a read.
    if (f.empty()) continue;
    OdDbDatabasePtr db;
    std::string error;
    // A sample that cannot be read throws. The error is caught and kept as text, so that one
    // unreadable file does not stop the search for a usable one.
    try {
      db = kit.host().readFile(from_utf8(mc_data_path(f)));
    } catch (const OdError& e) {
      error = "error " + std::to_string(int(e.code()));
    }
    if (MC_LOADED_OR_REFUSED(f, !db.isNull(), error)) return db;
  }
  return OdDbDatabasePtr();
}

// Draws the same model space twice, first with links from the entities to the device and then
// without, and changes an entity after each drawing.
TEST(LayoutHelperLinks, AChangedEntityMakesTheDeviceDrawAgainUnlessLinksAreOff)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = firstDwg(kit);
  if (db.isNull()) {
    MC_REQUIRE_DATA();
    FAIL() << "no DWG sample loads";
  }
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbObjectIteratorPtr it = space->newIterator();
  if (it->done()) GTEST_SKIP() << "model space is empty";
  const OdDbObjectId entityId = it->objectId();
  for (const bool links : {true, false}) {
    // The context and the device are made anew for each pass, so a link made in the first pass
    // cannot affect the result of the second.
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db.get());
    context.setNoLinks(!links);
    auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
    OdGsDevicePtr helper = odGsSetupLayoutViews(space->getLayoutId(), device.get(), &context);
    helper->onSize(OdGsDeviceRect(0, 100, 100, 0));
    helper->update();
    ASSERT_TRUE(helper->isValid());
    {
      OdDbEntityPtr entity = OdDbEntity::castFrom(entityId.openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(entity.isNull());
      entity->setColorIndex(3);
    }
    // With links the change must have reached the device, which is then no longer valid. Without
    // them the device does not learn of it and still reports valid.
    EXPECT_EQ(!links, helper->isValid()) << (links ? "linked" : "not linked");
    helper->update();
    EXPECT_TRUE(helper->isValid());
  }
}

TEST(LayoutHelperLinks, ADatabaseThatGoesTakesTheViewsWithIt)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = firstDwg(kit);
  if (db.isNull()) {
    MC_REQUIRE_DATA();
    FAIL() << "no DWG sample loads";
  }
  // Declared before the device and the helper, so it is destroyed after them: they refer to it
  // while they live.
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
  OdGsDevicePtr helper = odGsSetupActiveLayoutViews(device.get(), &context);
  helper->onSize(OdGsDeviceRect(0, 100, 100, 0));
  helper->update();
  // Ensures that the zero after the release shows views being removed rather than views that never
  // existed.
  ASSERT_GT(helper->numViews(), 0);
  // The database can only go if this was the last reference, so the test must not hold any other
  // smart pointer to it here. The checks below show that the context forgets the database and the
  // helper drops its views without being told by the caller.
  db.release();
  EXPECT_EQ(nullptr, context.database());
  EXPECT_EQ(0, helper->numViews());
  // A helper left without views must still accept an invalidate and an update and end up valid.
  helper->invalidate();
  helper->update();
  EXPECT_TRUE(helper->isValid());
}

// The second viewport of the R2000 sample's paper layout clipped to an entity that the caller
// makes around the viewport's centre (paper units), drawn on a device of the given size. The
// drawing is read anew through the kit.
class ClippedSheet
{
public:
  // Builds the clipped drawing in memory only; nothing is drawn until draw(). The callback is
  // called at most once, with the viewport's centre and its shorter side in paper units.
  ClippedSheet(FrontEndKit& kit, const std::function<OdDbEntityPtr(const OdGePoint3d& centre, double size)>& clipEntity)
  {
    kit.host().meter().setQuiet(true);
    m_db = kit.host().readFile(from_utf8(mc_data_path(kSample)));
    // Opened for write because the clip entity is appended to paper space further down.
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(m_db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject().get());
    OdArray<OdDbObjectId> viewports;
    layout->getViewportArray(viewports);
    // Leaves m_layoutId null, so ready() reports false. The tests assert ready() before they call
    // draw().
    if (viewports.size() < 2) return;
    // The first entry of the array is the overall viewport of the sheet, so the second is the
    // first one that shows model space.
    m_clippedId = viewports[1];
    m_layoutId = layout->objectId();
    OdDbViewportPtr vp = OdDbViewport::castFrom(m_clippedId.openObject(OdDbObject::kForWrite).get());
    m_centre = vp->centerPoint();
    // The shorter side is used so that an outline given in fractions of the size fits the viewport
    // in both directions.
    m_size = std::min(vp->width(), vp->height());
    OdDbEntityPtr entity = clipEntity(m_centre, m_size);
    entity->setDatabaseDefaults(m_db.get());
    // The entity must be in the database before it can serve as a clip, since the viewport keeps
    // only its id. Appending it to paper space is what supplies that id.
    vp->setNonRectClipEntityId(paper->appendOdDbEntity(entity.get()));
    vp->setNonRectClipOn();
  }
  static constexpr const char* kSample = "dwg/r2000/sample_AC1015.dwg";
  bool ready() const { return !m_layoutId.isNull(); }
  // Sets the helper up on a new device of width by 0.7 width pixels and updates it.
  void draw(int width)
  {
    // The old helper goes before the device it draws on is replaced. A new device also starts with
    // an empty recording, so the points of an earlier draw() are not counted again.
    m_helper.release();
    m_device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
    m_context.setDatabase(m_db.get());
    m_helper = odGsSetupLayoutViews(m_layoutId, m_device.get(), &m_context);
    m_helper->onSize(OdGsDeviceRect(0, int(0.7 * width), width, 0));
    m_helper->update();
  }
  // Call only after draw(): without a helper the cast gives null and is dereferenced. The pointer
  // is borrowed and is not to be kept across the next draw().
  OdGsBaseVectorizeView* overall() const
  {
    return dynamic_cast<OdGsBaseVectorizeView*>(dynamic_cast<OdGsPaperLayoutHelper*>(m_helper.get())->overallView().get());
  }
  OdGsView* clipped() const
  {
    // The clipped view is found by the id of its viewport rather than by position, so the order in
    // which the helper makes its views does not matter. Null means that the viewport got no view.
    for (int i = 0; i < m_helper->numViews(); ++i) {
      OdGsViewClientInfo info;
      m_helper->viewAt(i)->clientViewInfo(info);
      if (info.viewportObjectId == m_clippedId.stub()) return m_helper->viewAt(i);
    }
    return nullptr;
  }
  // The points the clipped viewport drew, in pixels.
  std::vector<OdGePoint3d> clippedPoints() const
  {
    std::vector<OdGePoint3d> points;
    // The cast is needed for the comparison below, since the recorded tag is the address of the
    // vectorize view and not of its OdGsView part.
    const void* view = dynamic_cast<OdGsBaseVectorizeView*>(clipped());
    for (const PointTerminal::Point& p : m_device->m_terminal.m_points)
      if (p.view == view) points.push_back(p.p);
    return points;
  }

  // Members are destroyed in reverse order of declaration: the helper first, then the device, the
  // context and last the database. Keep this order, as each of them uses those above it.
  OdDbDatabasePtr m_db;
  OdDbObjectId m_layoutId, m_clippedId;
  OdGePoint3d m_centre;
  double m_size = 0.0;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
  OdSmartPtr<RecordingLayoutDevice> m_device;
  OdGsDevicePtr m_helper;
};

OdDbEntityPtr clipCircle(const OdGePoint3d& centre, double size)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(centre);
  // A viewport of 10 by 8 paper units gives a size of 8 and a radius of 2.4, well inside the half
  // height of 4, so the circle and not the rectangle does the clipping.
  circle->setRadius(0.3 * size);
  return circle;
}

TEST(LayoutHelperClip, AViewportClippedToACircleDrawsInsideIt)
{
  MC_REQUIRE_SAMPLE(ClippedSheet::kSample);
  FrontEndKit kit;
  ClippedSheet sheet(kit, clipCircle);
  ASSERT_TRUE(sheet.ready());
  sheet.draw(1000);
  OdGsBaseVectorizeView* overall = sheet.overall();
  // Centre and radius are brought to pixels, because the recorded points are in pixels. The radius
  // uses the vertical density for both directions, as the sheet has one scale.
  const OdGePoint3d c = overall->worldToDeviceMatrix() * sheet.m_centre;
  double ox, oy;
  overall->pixelDensity(ox, oy);
  const double r = 0.3 * sheet.m_size * oy;
  ASSERT_NE(nullptr, sheet.clipped());
  size_t inside = 0, outside = 0;
  for (const OdGePoint3d& p : sheet.clippedPoints()) {
    // The circle is tessellated within the overall view's deviation (half a pixel).
    (std::hypot(p.x - c.x, p.y - c.y) <= r + 1.0 ? inside : outside)++;
  }
  // Without this the check that follows would also hold for a viewport that draws nothing.
  EXPECT_GT(inside, 0u) << "the viewport shows model space inside the circle";
  EXPECT_EQ(0u, outside);
}

// The clip loop of a circle is tessellated within the sheet view's deviation for circles: on a
// smaller device (a coarser deviation) it has fewer points, its chords within the deviation in
// either case and not much finer.
TEST(LayoutHelperClip, TheLoopOfACircleFollowsTheSheetViewsDeviation)
{
  MC_REQUIRE_SAMPLE(ClippedSheet::kSample);
  FrontEndKit kit;
  ClippedSheet sheet(kit, clipCircle);
  ASSERT_TRUE(sheet.ready());
  // The point count of the loop on the previous, larger device. Zero in the first pass, where
  // there is nothing to compare with.
  int finer = 0;
  // The larger device must come first, since each later count is expected to be smaller than the
  // one before.
  for (int width : {1000, 100}) {
    SCOPED_TRACE(width);
    sheet.draw(width);
    OdGsBaseVectorizeView* overall = sheet.overall();
    double ox, oy;
    overall->pixelDensity(ox, oy);
    const OdGePoint3d c = overall->worldToDeviceMatrix() * sheet.m_centre;
    const double r = 0.3 * sheet.m_size * oy;
    // The view states its deviation in the units of the sheet; multiplied by the density it
    // becomes pixels, like the radius and the loop.
    const double deviation = overall->deviation(kOdGiMaxDevForCircle, sheet.m_centre) * oy;
    OdArray<int> counts;
    OdGePoint2dArray vertices;
    ASSERT_NE(nullptr, sheet.clipped());
    sheet.clipped()->viewportClipRegion(counts, vertices);
    ASSERT_EQ(1u, counts.size());
    double gap = 0.0;
    for (unsigned int i = 0; i + 1 < vertices.size(); ++i) {
      const OdGePoint2d middle = vertices[i] + (vertices[i + 1] - vertices[i]) / 2.0;
      // The middle of a chord is where it lies furthest inside the circle. For a radius of 200
      // pixels and a middle 199.6 pixels from the centre the gap is 0.4, and the largest gap is
      // kept.
      gap = std::max(gap, r - std::hypot(middle.x - c.x, middle.y - c.y));
    }
    EXPECT_LE(gap, deviation * (1 + 1e-9));
    // The lower bound shows that the deviation really governs the count. For a radius of 200 and a
    // deviation of 0.5 pixels, 45 equal chords are enough and leave a gap of about 0.49; a loop
    // much finer than needed would fail here.
    EXPECT_GT(gap, deviation / 2.0);
    if (finer) {
      EXPECT_LT(counts[0], finer);
    }
    finer = counts[0];
  }
}

// The corners of a quadrilateral around the centre, in outline order.
std::vector<OdGePoint3d> quadrilateral(const OdGePoint3d& centre, double size)
{
  // The sides are uneven, so a loop with its corners mixed up or mirrored would clip a visibly
  // different area. No corner is more than 0.35 of the size from the centre in either direction,
  // which keeps the shape inside the viewport.
  return {centre + OdGeVector3d(-0.3, -0.25, 0) * size, centre + OdGeVector3d(0.35, -0.2, 0) * size,
          centre + OdGeVector3d(0.3, 0.3, 0) * size, centre + OdGeVector3d(-0.25, 0.3, 0) * size};
}

// An entity that draws one filled polygon with its outline (draw flag 0x8000).
class OutlinedPolygon : public OdDbEntity
{
public:
  // The entity cannot be made without an impl object; OutlinedPolygonObject below supplies it
  // together with the entity.
  explicit OutlinedPolygon(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  std::vector<OdGePoint3d> m_corners;
  // The traits are set first because they apply to the geometry that follows them. Returning true
  // says that the drawing is complete and nothing is left to draw per viewport.
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    draw->subEntityTraits().setDrawFlags(0x8000);
    draw->subEntityTraits().setFillType(kOdGiFillAlways);
    draw->geometry().polygon(OdInt32(m_corners.size()), m_corners.data());
    return true;
  }
};
typedef OdObjectWithImpl<OutlinedPolygon, OdDbEntityImpl> OutlinedPolygonObject;

// A viewport clipped to a filled polygon drawn with its outline, or to a thick 2D solid, has one
// loop and draws the same picture as one clipped to a closed polyline through the same corners.
TEST(LayoutHelperClip, AFilledPolygonOrAThickSolidClipsAsItsOutlineDoes)
{
  MC_REQUIRE_SAMPLE(ClippedSheet::kSample);
  FrontEndKit kit;
  // The polyline's picture is the reference. Its corners come from quadrilateral(), as do those of
  // the other two entities, so any difference in the result comes from the kind of entity and not
  // from its shape.
  ClippedSheet outline(kit, [](const OdGePoint3d& centre, double size) {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    const std::vector<OdGePoint3d> corners = quadrilateral(centre, size);
    for (unsigned int i = 0; i < corners.size(); ++i) polyline->addVertexAt(i, OdGePoint2d(corners[i].x, corners[i].y));
    polyline->setClosed(true);
    return OdDbEntityPtr(polyline);
  });
  ASSERT_TRUE(outline.ready());
  outline.draw(1000);
  const std::vector<OdGePoint3d> expected = outline.clippedPoints();
  // An empty reference would match any case that draws nothing.
  ASSERT_FALSE(expected.empty());
  struct Case
  {
    const char* name;
    std::function<OdDbEntityPtr(const OdGePoint3d&, double)> entity;
  } cases[] = {{"filled polygon with its outline",
                [](const OdGePoint3d& centre, double size) {
                  // A new object already carries one reference. Attaching takes that reference
                  // over instead of adding another, so the polygon is freed when the last smart
                  // pointer goes.
                  OdSmartPtr<OutlinedPolygon> polygon(static_cast<OutlinedPolygon*>(new OutlinedPolygonObject()),
                                                      kOdRxObjAttach);
                  polygon->m_corners = quadrilateral(centre, size);
                  return OdDbEntityPtr(polygon);
                }},
               {"thick solid", [](const OdGePoint3d& centre, double size) {
                  OdDbSolidPtr solid = OdDbSolid::createObject();
                  const std::vector<OdGePoint3d> corners = quadrilateral(centre, size);
                  const int order[4] = {0, 1, 3, 2};   // a solid's third and fourth corners cross over
                  // Point 2 of the solid gets corner 3 and point 3 gets corner 2, which makes the
                  // solid cover the same quadrilateral instead of a bow tie.
                  for (int i = 0; i < 4; ++i) solid->setPointAt(i, corners[size_t(order[i])]);
                  // The thickness gives the solid depth along its normal. Seen from above, its
                  // sides fall on the outline, so the clip must still come out as a single loop.
                  static_cast<OdDbSolidImpl*>(OdDbObjectImpl::getImpl(solid.get()))->setThickness(0.1 * size);
                  return OdDbEntityPtr(solid);
                }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor reads the drawing again, so the clip entity of one case is not present in
    // the next.
    ClippedSheet sheet(kit, c.entity);
    ASSERT_TRUE(sheet.ready());
    sheet.draw(1000);
    OdArray<int> counts;
    OdGePoint2dArray vertices;
    sheet.clipped()->viewportClipRegion(counts, vertices);
    EXPECT_EQ(1u, counts.size());
    const std::vector<OdGePoint3d> drawn = sheet.clippedPoints();
    // The sizes are compared first, since the loop below indexes both lists. The points must agree
    // one by one in the order they were drawn, which is stricter than covering the same area.
    ASSERT_EQ(expected.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
      ASSERT_TRUE(drawn[i].isEqualTo(expected[i], OdGeTolerance{1e-6, 1e-6})) << "point " << i;
  }
}

TEST(LayoutHelperInput, BadLayoutsAndContextsGiveTheirCodes)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = firstDwg(kit);
  if (db.isNull()) {
    MC_REQUIRE_DATA();
    FAIL() << "no DWG sample loads";
  }
  // The contexts outlive the device that holds them.
  OdStaticRxObject<OdGiContextForDbDatabase> empty, context;
  auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
  // One device is used for all the failing calls. The last check of this test then shows that none
  // of them left a view on it.
  EXPECT_EQ(eNoDatabase, resultOf([&] { odGsSetupActiveLayoutViews(device.get(), &empty); }));
  EXPECT_EQ(eNoDatabase, resultOf([&] { odGsSetupActiveLayoutViews(device.get(), nullptr); }));
  context.setDatabase(db.get());
  EXPECT_EQ(eNullObjectPointer, resultOf([&] { odGsSetupActiveLayoutViews(nullptr, &context); }));
  // The layout id is checked on its own here: both the device and the context are usable by now.
  EXPECT_EQ(eNullObjectId, resultOf([&] { odGsSetupLayoutViews(OdDbObjectId(), device.get(), &context); }));
  // An object that is not a layout.
  EXPECT_EQ(eNotThatKindOfClass, resultOf([&] { odGsSetupLayoutViews(db->getLayerZeroId(), device.get(), &context); }));
  // A paper layout whose block record is gone.
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(layout.isNull());
  // Cuts the layout's link to its block record. The change stays in this in-memory copy of the
  // drawing.
  layout->setBlockTableRecordId(OdDbObjectId());
  const OdDbObjectId layoutId = layout->objectId();
  // Ends the write access before the helper opens the layout by the id kept above.
  layout.release();
  EXPECT_EQ(eInvalidOwnerObject, resultOf([&] { odGsSetupLayoutViews(layoutId, device.get(), &context); }));
  EXPECT_EQ(0, device->numViews());
}
}  // namespace

namespace
{
TEST(LayoutHelperRenderSetup, AViewportGivenAnotherVisualStyleIsReadAgainAtTheNextUpdate)
{
  const std::string sample = "dwg/r2007/sample_AC1021.dwg";
  MC_REQUIRE_SAMPLE(sample);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(sample)));
  ASSERT_FALSE(db.isNull());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  const OdDbObjectId layoutId = paper->getLayoutId();
  paper.release();
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
  OdGsDevicePtr helper = odGsSetupLayoutViews(layoutId, device.get(), &context);
  helper->onSize(OdGsDeviceRect(0, 700, 1000, 0));
  helper->update();
  OdGsBaseVectorizeView* styled = nullptr;
  OdDbObjectId viewportId;
  // Stops at the first view that belongs to a viewport with a visual style. Both the view and the
  // viewport's id are kept, so the change can be made on the entity and looked for in the view.
  for (int i = 0; i < helper->numViews() && !styled; ++i) {
    OdGsViewClientInfo info;
    helper->viewAt(i)->clientViewInfo(info);
    OdDbViewportPtr vp = OdDbViewport::castFrom(OdDbObjectId(info.viewportObjectId).openObject().get());
    if ((info.clientFlags & 1) && !vp.isNull() && !vp->visualStyle().isNull()) {
      styled = dynamic_cast<OdGsBaseVectorizeView*>(helper->viewAt(i));
      viewportId = vp->objectId();
    }
  }
  if (!styled) GTEST_SKIP() << "no viewport with a visual style";
  ASSERT_NE(nullptr, styled->visualStyleId());
  // Another of the drawing's visual styles.
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  ASSERT_FALSE(named.isNull());
  OdDbDictionaryPtr styles = OdDbDictionary::castFrom(named->getAt(OD_T("ACAD_VISUALSTYLE")).openObject().get());
  ASSERT_FALSE(styles.isNull());
  OdDbObjectId other;
  // Takes the first of these styles that the drawing has and that the view does not already use.
  // Choosing the current style would make the checks below meaningless.
  for (const OdChar* name : {OD_T("Realistic"), OD_T("Conceptual"), OD_T("Hidden")}) {
    const OdDbObjectId id = styles->getAt(name);
    if (!id.isNull() && id.stub() != styled->visualStyleId()) {
      other = id;
      break;
    }
  }
  ASSERT_FALSE(other.isNull());
  {
    OdDbViewportPtr vp = OdDbViewport::castFrom(viewportId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(vp.isNull());
    vp->setVisualStyle(other);
  }
  // The view must not have taken the new style yet. This is what shows that the update below, and
  // not the setter, brings the change in.
  EXPECT_NE(other.stub(), styled->visualStyleId()) << "read at the next update";
  helper->update();
  EXPECT_EQ(other.stub(), styled->visualStyleId());
  // The style is held in two places, the view itself and its setup record, and both must follow
  // the change.
  EXPECT_EQ(other.stub(), styled->viewportProperties()->record()->visualStyle);
}
}  // namespace

namespace
{
// The helpers give their views the whole view of a viewport record or entity through the view
// protocol: besides the camera, its render mode and its clipping planes. The overall viewport's
// view is put in plan view whatever the overall viewport holds.
TEST(LayoutHelperViews, ViewsTakeRenderModeAndClippingOfTheirViewportsAndTheSheetStaysInPlan)
{
  const std::string sample = "dwg/r2000/sample_AC1015.dwg";
  MC_REQUIRE_SAMPLE(sample);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(sample)));
  ASSERT_FALSE(db.isNull());
  OdDbViewportTablePtr table = OdDbViewportTable::castFrom(db->getViewportTableId().openObject().get());
  ASSERT_FALSE(table.isNull());
  {
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(table->getAt(OD_T("*Active"), OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    active->setRenderMode(3);
    active->setFrontClipDistance(2.0);
    active->setFrontClipEnabled(true);
    // The clip is kept away from the eye so that the distance of 2.0 set above is the one that
    // counts.
    active->setFrontClipAtEye(false);
  }
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  const OdDbObjectId layoutId = paper->getLayoutId();
  OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  ASSERT_GE(viewports.size(), 2u);
  {
    OdDbViewportPtr overall = OdDbViewport::castFrom(viewports[0].openObject(OdDbObject::kForWrite).get());
    // A slanted direction that the sheet's view has to ignore. Without it the plan view check
    // below could pass merely because the viewport already looked straight down.
    overall->setViewDirection(OdGeVector3d(1, 1, 1));
    OdDbViewportPtr vp = OdDbViewport::castFrom(viewports[1].openObject(OdDbObject::kForWrite).get());
    vp->setRenderMode(2);
    // Negative on purpose: the view must carry the sign through, which the check for -5.0
    // confirms.
    vp->setBackClipDistance(-5.0);
    vp->setBackClipOn();
  }
  paper.release();
  layout.release();
  table.release();

  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  {
    // The model layout gets a device of its own, which goes at the end of this scope before the
    // paper layout is set up.
    auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
    OdGsDevicePtr model = odGsSetupLayoutViews(
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->getLayoutId(), device.get(), &context);
    ASSERT_GE(model->numViews(), 1);
    OdGsView* view = model->viewAt(0);
    EXPECT_EQ(OdGiRenderMode(3), view->mode());
    EXPECT_TRUE(view->isFrontClipped());
    EXPECT_DOUBLE_EQ(2.0, view->frontClip());
    EXPECT_FALSE(view->isBackClipped());
  }
  auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
  OdGsDevicePtr helper = odGsSetupLayoutViews(layoutId, device.get(), &context);
  OdGsPaperLayoutHelper* paperHelper = dynamic_cast<OdGsPaperLayoutHelper*>(helper.get());
  ASSERT_NE(nullptr, paperHelper);
  OdGsViewPtr sheet = paperHelper->overallView();
  ASSERT_FALSE(sheet.isNull());
  // The vector from target to position points at the viewer, so along the Z axis it means a view
  // from above.
  EXPECT_TRUE((sheet->position() - sheet->target()).normal().isEqualTo(OdGeVector3d::kZAxis))
      << "the sheet is seen from above";
  EXPECT_EQ(OdGiRenderMode(0), sheet->mode());
  // Guards the checks inside the loop, which would otherwise be passed over silently if no view
  // stood for the viewport.
  bool found = false;
  for (int i = 0; i < helper->numViews(); ++i) {
    OdGsViewClientInfo info;
    helper->viewAt(i)->clientViewInfo(info);
    if (info.viewportObjectId != viewports[1].stub()) continue;
    found = true;
    EXPECT_EQ(OdGiRenderMode(2), helper->viewAt(i)->mode());
    EXPECT_TRUE(helper->viewAt(i)->isBackClipped());
    EXPECT_DOUBLE_EQ(-5.0, helper->viewAt(i)->backClip());
  }
  EXPECT_TRUE(found);
}
}  // namespace

namespace
{
// A host's paper extension that draws the paper itself and leaves border and margins alone.
class CountingPaperPE : public OdDbLayoutPaperPE
{
public:
  int paper = 0, border = 0, margins = 0;
  // The comma counts the call and then returns true, which tells the caller that the part has been
  // drawn. The two below return false, so the helper still draws border and margins itself.
  bool drawPaper(const OdDbLayout*, OdGiWorldDraw*, const OdGePoint3d[4]) override { return ++paper, true; }
  bool drawBorder(const OdDbLayout*, OdGiWorldDraw*, const OdGePoint3d[4]) override { return ++border, false; }
  bool drawMargins(const OdDbLayout*, OdGiWorldDraw*, const OdGePoint3d[4]) override { return ++margins, false; }
};

// The overall view of a paper layout draws the layout's sheet first: the paper and the printable
// area at their corners, unless the context plots; a host's paper extension draws instead.
TEST(LayoutHelperPaper, TheSheetViewDrawsThePaperAndItsMarginsUnlessPlotting)
{
  const std::string sample = "dwg/r2000/sample_AC1015.dwg";
  MC_REQUIRE_SAMPLE(sample);
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path(sample)));
  ASSERT_FALSE(db.isNull());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  const OdDbObjectId layoutId = paper->getLayoutId();
  paper.release();
  OdGePoint3d sheet[4], printable[4];
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject().get());
    // Fills both arrays with corner points in paper space: the sheet's outline and the printable
    // area within it.
    OdDbLayoutImpl::getImpl(layout.get())->getPaperImage(sheet, printable);
  }
  // Points 0 and 2 are opposite corners. With a sheet of no width the corners would fall together
  // and finding them would prove nothing.
  ASSERT_GT(sheet[2].x - sheet[0].x, 1e-6) << "the sample's layout has a paper size";

  // How many of the corners reach the terminal from the sheet view, and how many primitives.
  auto draw = [&](bool plotting, size_t& primitives) {
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db.get());
    context.setPlotGeneration(plotting);
    auto device = OdRxObjectImpl<RecordingLayoutDevice>::createObject();
    OdGsDevicePtr helper = odGsSetupLayoutViews(layoutId, device.get(), &context);
    OdGsPaperLayoutHelper* paperHelper = dynamic_cast<OdGsPaperLayoutHelper*>(helper.get());
    EXPECT_NE(nullptr, paperHelper);
    if (!paperHelper) return 0;
    helper->onSize(OdGsDeviceRect(0, 700, 1000, 0));
    helper->update();
    OdGsBaseVectorizeView* overall = dynamic_cast<OdGsBaseVectorizeView*>(paperHelper->overallView().get());
    const OdGeMatrix3d toDevice = overall->worldToDeviceMatrix();
    int found = 0;
    for (const OdGePoint3d* corners : {sheet, printable})
      for (int i = 0; i < 4; ++i) {
        const OdGePoint3d c = toDevice * corners[i];
        // Searches the sheet view's points only, since a viewport's contents could touch a corner
        // by chance. The break counts a corner once, however many primitives pass through it.
        for (const PointTerminal::Point& p : device->m_terminal.m_points)
          if (p.view == overall && std::hypot(p.p.x - c.x, p.p.y - c.y) < 1e-6) {
            ++found;
            break;
          }
      }
    // Covers all views of the device, so the number says nothing by itself. The checks below use
    // only the differences between runs on the same drawing.
    primitives = device->m_terminal.m_primitives;
    return found;
  };
  size_t shown = 0, plotted = 0, hosted = 0;
  EXPECT_EQ(8, draw(false, shown)) << "every corner of the paper and of its printable area";
  EXPECT_EQ(0, draw(true, plotted)) << "no paper when plotting";
  // The drawing's own contents are the same in both runs, so they cancel out and leave one
  // primitive each for paper, border and margins.
  EXPECT_EQ(plotted + 3, shown) << "the paper, its border and its margins";

  OdStaticRxObject<CountingPaperPE> pe;
  // The extension is attached to the layout class, not to one layout, and it lives on this test's
  // stack. It must be detached before the test ends, so nothing between the two calls may leave
  // the test early.
  OdDbLayout::desc()->attachExtension(OdDbLayoutPaperPE::desc(), &pe);
  draw(false, hosted);
  OdDbLayout::desc()->detachExtension(OdDbLayoutPaperPE::desc());
  EXPECT_EQ(1, pe.paper);
  EXPECT_EQ(1, pe.border);
  EXPECT_EQ(1, pe.margins);
  // Compared with the first run only the paper is missing, as the host's drawPaper() adds no
  // geometry. The border and the margins were declined and so are still drawn, which leaves two
  // more primitives than when plotting.
  EXPECT_EQ(shown - 1, hosted) << "the host drew the paper";
}
}  // namespace
