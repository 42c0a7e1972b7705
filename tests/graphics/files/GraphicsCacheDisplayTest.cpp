// How a cached container chooses the children a view shows, over a real drawing drawn through the
// layout helper: a view that holds the whole of its index shows every child without asking the
// index; a view that holds part of it shows what the index finds, as a device without the cache
// draws it; a device that redraws invalid rectangles draws only the children in them, and a thick
// line whose stroke reaches into one; the container's unordered display shows what the index
// finds in the index's order; a reference to the drawn block inside it is no child; the device's
// last view walks with the model purging empty children.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "frontend/kit.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"

namespace
{
// A device that redraws only its invalid rectangles when told to, and culls nothing when told to.
class PartialPointDevice : public CachePointDevice
{
public:
  bool m_partial = false;
  bool supportPartialUpdate() const override { return m_partial; }
  void setNoCulling(bool on) { setDeviceOption(kNoCulling, on); }
};

OdDbObjectId appendRowLine(OdDbDatabase* db, const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(a);
  line->setEndPoint(b);
  return space->appendEntity(line.get());
}

// Thirty short lines in a row along x (line i from (10i, 0) to (10i + 5, 10)) and, drawn last, a
// long line across them all at y = 50.
struct RowDrawing
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  std::vector<OdDbObjectId> lines;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  RowDrawing()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    for (int i = 0; i < 30; ++i)
      lines.push_back(appendRowLine(db.get(), OdGePoint3d(10.0 * i, 0, 0), OdGePoint3d(10.0 * i + 5, 10, 0)));
    lines.push_back(appendRowLine(db.get(), OdGePoint3d(0, 50, 0), OdGePoint3d(300, 50, 0)));
    context.setDatabase(db.get());
  }
};

struct RowView
{
  OdSmartPtr<OdRxObjectImpl<PartialPointDevice>> device = OdRxObjectImpl<PartialPointDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  OdGsBaseVectorizeView* view = nullptr;
  bool setUp(RowDrawing& d, const OdGePoint3d& target, double field, bool cached = true)
  {
    device->m_cached = cached;
    if (!setUpModelLayoutView(*d.db, *device, d.context, helper, model, view)) return false;
    helper->viewAt(0)->setView(target + OdGeVector3d::kZAxis * 10.0, target, OdGeVector3d::kYAxis, field,
                               field * 0.75);
    return view && (model || !cached);
  }
  void draw()
  {
    device->m_terminal.points.clear();
    if (model) model->resetCounters();
    helper->update();
  }
  OdSiSpatialIndex* index(RowDrawing& d) const { return model->spatialIndex(view, d.db->getModelSpaceId().stub(), false); }
  OdGsContainerNode* space(RowDrawing& d) const { return model->containerNode(d.db->getModelSpaceId().stub()); }
};
}  // namespace

// The whole drawing in view: the redraw plays every child without a query of the index. Zoomed
// on a few lines: the index is asked, the others are passed over, and the device gets what a
// device without the cache gets.
TEST(GraphicsCacheDisplay, AViewHoldingTheWholeIndexAsksItNothing)
{
  RowDrawing d;
  RowView c;
  // The index's box is a cube on the drawing's lower corner: the view holds it whole.
  ASSERT_TRUE(c.setUp(d, OdGePoint3d(150, 150, 0), 800));
  c.draw();
  ASSERT_NE(nullptr, c.index(d));
  c.index(d)->resetCounters();
  c.helper->invalidate();
  c.draw();
  EXPECT_EQ(0u, c.index(d)->visitedNodes()) << "the view holds the whole index";
  EXPECT_EQ(31u, c.model->drawnCount());
  EXPECT_EQ(0u, c.model->culledCount());

  c.helper->viewAt(0)->setView(OdGePoint3d(25, 5, 10), OdGePoint3d(25, 5, 0), OdGeVector3d::kYAxis, 40, 30);
  c.draw();
  EXPECT_GT(c.index(d)->visitedNodes(), 0u);
  EXPECT_GT(c.model->culledCount(), 20u);
  EXPECT_EQ(31u, c.model->drawnCount() + c.model->culledCount());
  RowView plain;
  ASSERT_TRUE(plain.setUp(d, OdGePoint3d(25, 5, 0), 40, false));
  plain.helper->viewAt(0)->setView(OdGePoint3d(25, 5, 10), OdGePoint3d(25, 5, 0), OdGeVector3d::kYAxis, 40, 30);
  plain.draw();
  EXPECT_FALSE(plain.device->m_terminal.points.empty());
  EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points);
}

// A device without culling shows every child of a view zoomed on a few lines, asking the index
// nothing, in list order; the clipper leaves what a culling device draws. Its invalid rectangles
// do not choose children either. Its option leaves the device's own invalid bit alone.
TEST(GraphicsCacheDisplay, ADeviceWithoutCullingShowsEveryChildInOrder)
{
  RowDrawing d;
  RowView culling, all;
  ASSERT_TRUE(culling.setUp(d, OdGePoint3d(25, 5, 0), 40));
  ASSERT_TRUE(all.setUp(d, OdGePoint3d(25, 5, 0), 40));
  all.device->setNoCulling(true);
  EXPECT_TRUE(all.device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid) << "still wholly invalid";
  culling.draw();
  all.draw();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "the redraw" : "a redraw of invalid rectangles");
    all.device->m_partial = culling.device->m_partial = pass == 1;
    for (RowView* c : {&culling, &all}) {
      if (pass == 0)
        c->helper->invalidate();
      else
        c->helper->invalidate(OdGsDeviceRect(0, 0, 100, 100));
      if (c->index(d)) c->index(d)->resetCounters();
      c->draw();
    }
    EXPECT_GT(culling.model->culledCount(), 0u);
    EXPECT_EQ(0u, all.model->culledCount());
    EXPECT_EQ(31u, all.model->drawnCount());
    if (all.index(d)) {
      EXPECT_EQ(0u, all.index(d)->visitedNodes());
    }
    if (pass == 0) {
      EXPECT_TRUE(culling.device->m_terminal.points == all.device->m_terminal.points);
    }
  }
}

// A device that redraws two invalid rectangles gets the children that meet them, each once (a
// short line and the long one); the others are passed over.
TEST(GraphicsCacheDisplay, SeveralInvalidRectanglesDrawTheChildrenInThemOnly)
{
  RowDrawing d;
  RowView c;
  ASSERT_TRUE(c.setUp(d, OdGePoint3d(150, 25, 0), 400));
  c.draw();
  c.device->m_partial = true;
  const OdGeMatrix3d toDevice = c.view->worldToDeviceMatrix();
  // Small rectangles about the middle of line 3 and a point of the long line far from it.
  const auto around = [&](const OdGePoint3d& p) {
    const OdGePoint3d m = toDevice * p;
    return OdGsDeviceRect(long(m.x) - 1, long(m.y) - 1, long(m.x) + 1, long(m.y) + 1);
  };
  c.device->invalidate(around(OdGePoint3d(32.5, 5, 0)));
  c.device->invalidate(around(OdGePoint3d(250, 50, 0)));
  ASSERT_EQ(2u, c.device->invalidRects().size());
  // The rectangles leave the view valid: it is told to draw again, keeping them.
  c.view->markInvalid();
  c.draw();
  EXPECT_EQ(2u, c.model->drawnCount());
  EXPECT_EQ(29u, c.model->culledCount());
  EXPECT_EQ(4u, c.device->m_terminal.points.size()) << "two lines";
}

// Invalid rectangles alone make a view that is valid itself draw again: the children in them
// are drawn, the others passed over, and the view is valid after.
TEST(GraphicsCacheDisplay, InvalidRectanglesAloneRedrawTheChildrenInThem)
{
  RowDrawing d;
  RowView c;
  ASSERT_TRUE(c.setUp(d, OdGePoint3d(150, 25, 0), 400));
  c.draw();
  ASSERT_TRUE(c.view->isValid());
  c.device->m_partial = true;
  const OdGePoint3d m = c.view->worldToDeviceMatrix() * OdGePoint3d(32.5, 5, 0);
  c.device->invalidate(OdGsDeviceRect(long(m.x) - 1, long(m.y) - 1, long(m.x) + 1, long(m.y) + 1));
  ASSERT_EQ(1u, c.device->invalidRects().size());
  EXPECT_FALSE(c.view->isValid());
  c.draw();
  EXPECT_EQ(1u, c.model->drawnCount());
  EXPECT_EQ(30u, c.model->culledCount());
  EXPECT_EQ(2u, c.device->m_terminal.points.size()) << "line 3";
  EXPECT_TRUE(c.device->invalidRects().empty());
  EXPECT_TRUE(c.view->isValid());
  c.draw();
  EXPECT_TRUE(c.device->m_terminal.points.empty()) << "nothing is invalid";
}

// The container's unordered display: what the index finds inside the shape is shown in the
// index's order (the long line, which straddles the index's middle, before the short ones that
// lie on one side of it, which it follows in the list) and marked as found; with a box about the first five lines only those.
TEST(GraphicsCacheDisplay, TheUnorderedDisplayShowsWhatTheIndexFindsInItsOrder)
{
  RowDrawing d;
  RowView c;
  ASSERT_TRUE(c.setUp(d, OdGePoint3d(150, 25, 0), 400));
  c.draw();
  OdGsContainerNode* space = c.space(d);
  ASSERT_NE(nullptr, space);
  std::vector<OdDbStub*> shown;
  const auto show = [&](OdGsEntityNode& node) { shown.push_back(node.drawableId()); };
  const OdUInt64 stamp = odGsNewCacheEpoch();
  ASSERT_TRUE(space->displayFound(c.view, OdSiOverallSpace(), stamp, show, [] { return false; }));
  ASSERT_EQ(31u, shown.size());
  const auto at = [&](const OdDbObjectId& id) { return std::find(shown.begin(), shown.end(), id.stub()) - shown.begin(); };
  EXPECT_LT(at(d.lines.back()), at(d.lines.front())) << "the index's order, not the list's";
  for (const OdDbObjectId& id : d.lines) EXPECT_TRUE(c.model->entityNode(id.stub(), false)->foundBy(c.view, stamp));

  shown.clear();
  const OdUInt64 boxStamp = odGsNewCacheEpoch();
  ASSERT_TRUE(space->displayFound(c.view, OdSi::Extent3d(OdGePoint3d(-1, -1, -1), OdGePoint3d(46, 11, 1)), boxStamp,
                                  show, [] { return false; }));
  std::sort(shown.begin(), shown.end());
  std::vector<OdDbStub*> five;
  for (int i = 0; i < 5; ++i) five.push_back(d.lines[size_t(i)].stub());
  std::sort(five.begin(), five.end());
  EXPECT_EQ(five, shown);
  EXPECT_FALSE(c.model->entityNode(d.lines[5].stub(), false)->foundBy(c.view, boxStamp));

  // A stop after the first child shows one.
  shown.clear();
  ASSERT_TRUE(space->displayFound(c.view, OdSiOverallSpace(), odGsNewCacheEpoch(), show,
                                  [&] { return !shown.empty(); }));
  EXPECT_EQ(1u, shown.size());
}

// The ordered selection: with two shapes the entries found by either are marked once; a single
// shape that holds the index's extents asks nothing (every child is shown).
TEST(GraphicsCacheDisplay, TheOrderedSelectionMarksWhatAnyShapeFinds)
{
  RowDrawing d;
  RowView c;
  ASSERT_TRUE(c.setUp(d, OdGePoint3d(150, 25, 0), 400));
  c.draw();
  OdGsContainerNode* space = c.space(d);
  ASSERT_NE(nullptr, space);
  const OdSi::Extent3d first(OdGePoint3d(-1, -1, -1), OdGePoint3d(6, 11, 1));
  const OdSi::Extent3d last(OdGePoint3d(289, -1, -1), OdGePoint3d(296, 11, 1));
  const OdUInt64 stamp = odGsNewCacheEpoch();
  ASSERT_TRUE(space->selectChildren(c.view, {&first, &last}, stamp));
  std::vector<size_t> found;
  for (size_t i = 0; i < d.lines.size(); ++i)
    if (c.model->entityNode(d.lines[i].stub(), false)->foundBy(c.view, stamp)) found.push_back(i);
  EXPECT_EQ((std::vector<size_t>{0, 29}), found);

  const OdSiOverallSpace everything;
  c.index(d)->resetCounters();
  EXPECT_FALSE(space->selectChildren(c.view, {&everything}, odGsNewCacheEpoch()));
  EXPECT_EQ(0u, c.index(d)->visitedNodes());
  EXPECT_TRUE(space->selectChildren(c.view, {&everything, &first}, odGsNewCacheEpoch())) << "two shapes: queried";
}

// An invalid rectangle 10 units (20 pixels) below the long line and 30 above the short ones:
// with the long line thin, the redraw draws nothing there; with it 2.11 mm wide at a quarter of
// a pixel per hundredth (52 pixels), its stroke reaches into the rectangle and the redraw draws
// it (and only it), as the first draw did. The long line's node and the container keep its
// lineweight; drawn again thinner, the node keeps the new one.
TEST(GraphicsCacheDisplay, AThickLineJustOutsideAnInvalidRectangleIsRedrawn)
{
  for (const bool thick : {false, true}) {
    SCOPED_TRACE(thick ? "2.11 mm" : "thin");
    RowDrawing d;
    if (thick) {
      OdDbEntityPtr line = OdDbEntity::castFrom(d.lines.back().openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(line.isNull());
      ASSERT_EQ(eOk, line->setLineWeight(OdInt16(211)));
    }
    RowView c;
    ASSERT_TRUE(c.setUp(d, OdGePoint3d(150, 25, 0), 400));
    c.helper->viewAt(0)->setLineweightToDcScale(0.25);
    c.draw();
    const OdGsEntityNode* node = c.model->entityNode(d.lines.back().stub(), false);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(thick ? 211 : 25, node->maxLineweightUsed()) << "the default lineweight when thin";
    EXPECT_EQ(thick ? 23 : 7, c.space(d)->maxLineweightIndex());
    std::vector<OdGePoint3d> longLine;
    for (size_t i = c.device->m_terminal.points.size() - 2; i < c.device->m_terminal.points.size(); ++i)
      longLine.push_back(c.device->m_terminal.points[i]);
    c.device->m_partial = true;
    const OdGePoint3d m = c.view->worldToDeviceMatrix() * OdGePoint3d(252, 40, 0);
    c.device->invalidate(OdGsDeviceRect(long(m.x) - 1, long(m.y) - 1, long(m.x) + 1, long(m.y) + 1));
    c.draw();
    EXPECT_EQ(thick ? 1u : 0u, c.model->drawnCount());
    if (thick)
      EXPECT_TRUE(longLine == c.device->m_terminal.points) << c.device->m_terminal.points.size() << " points";
    else
      EXPECT_TRUE(c.device->m_terminal.points.empty());
    // Drawn again with lineweight 0, the node keeps the new width only; the container keeps the
    // widest it took.
    {
      OdDbEntityPtr line = OdDbEntity::castFrom(d.lines.back().openObject(OdDbObject::kForWrite).get());
      ASSERT_EQ(eOk, line->setLineWeight(OdInt16(0)));
    }
    c.device->m_partial = false;
    c.draw();
    EXPECT_EQ(0, c.model->entityNode(d.lines.back().stub(), false)->maxLineweightUsed());
    EXPECT_EQ(thick ? 23 : 7, c.space(d)->maxLineweightIndex());
  }
}

namespace
{
OdDbObjectId appendRowReference(OdDbDatabase* db, const OdDbObjectId& blockId, const OdGePoint3d& at)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(db);
  reference->setBlockTableRecord(blockId);
  reference->setPosition(at);
  return space->appendEntity(reference.get());
}
}  // namespace

// A reference to the block a view draws, inside that block, would draw the block again: the
// listing of the block's container makes no child of it, at the first listing and when it is
// merged in; the device gets what a device without the cache gets, at the first draw and the
// redraw.
TEST(GraphicsCacheDisplay, AReferenceToTheDrawnBlockInsideItIsNoChild)
{
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "appended after the first draw" : "there at the first draw");
    RowDrawing d;
    OdDbObjectId self;
    if (!later) self = appendRowReference(d.db.get(), d.db->getModelSpaceId(), OdGePoint3d(0, 100, 0));
    RowView c;
    ASSERT_TRUE(c.setUp(d, OdGePoint3d(150, 150, 0), 800));
    c.draw();
    if (later) {
      self = appendRowReference(d.db.get(), d.db->getModelSpaceId(), OdGePoint3d(0, 100, 0));
      c.draw();
    }
    const OdGsEntityNode* node = c.model->entityNode(self.stub(), false);
    EXPECT_TRUE(!node || !node->hasFlags(OdGsNode::kChild));
    EXPECT_EQ(31u, c.space(d)->childCount() - (node ? 1u : 0u));
    RowView plain;
    ASSERT_TRUE(plain.setUp(d, OdGePoint3d(150, 150, 0), 800, false));
    plain.draw();
    EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points)
        << plain.device->m_terminal.points.size() << " points without the cache, "
        << c.device->m_terminal.points.size() << " with it";
    c.helper->invalidate();
    c.draw();
    EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points) << "the redraw";
  }
}

namespace
{
// Notes, per primitive that reaches the device, whether the model purges empty children then.
struct PurgeModeTerminal : OdGiGeometrySimplifier
{
  const OdGsBaseModel* model = nullptr;
  std::vector<bool> purging;
  void polylineOut(OdInt32, const OdGePoint3d*) override { purging.push_back(model && model->purgeEmptyChildren()); }
  void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override { polylineOut(n, p); }
};

class PurgeModeDevice : public PartialPointDevice
{
public:
  PurgeModeTerminal m_purge;
  PurgeModeDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_purge.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return m_purge; }
};
}  // namespace

// The model purges empty children while the device's last view walks a root container, and
// only then: with one view for all of its children, with two for the second view's; the flag is
// clear again after the update.
TEST(GraphicsCacheDisplay, TheLastViewOfTheDeviceWalksWithThePurgeOfEmptyChildren)
{
  RowDrawing d;
  const OdDbObjectId layout =
      OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject().get())->getLayoutId();
  auto device = OdRxObjectImpl<PurgeModeDevice>::createObject();
  OdGsDevicePtr helper = odGsSetupLayoutViews(layout, device.get(), &d.context);
  ASSERT_FALSE(helper.isNull());
  ASSERT_EQ(1, helper->numViews());
  auto* model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
  ASSERT_NE(nullptr, model);
  device->m_purge.model = model;
  helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
  helper->viewAt(0)->setView(OdGePoint3d(150, 25, 10), OdGePoint3d(150, 25, 0), OdGeVector3d::kYAxis, 400, 300);
  helper->update();
  EXPECT_EQ(std::vector<bool>(31, true), device->m_purge.purging);
  EXPECT_FALSE(model->purgeEmptyChildren());

  // A second view of model space on the same device.
  OdGsViewPtr second = helper->createView();
  helper->addView(second.get());
  OdGiDrawablePtr space = d.context.openDrawable(d.db->getModelSpaceId().stub());
  ASSERT_TRUE(second->add(space.get(), model));
  second->setViewport(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  second->setView(OdGePoint3d(150, 25, 10), OdGePoint3d(150, 25, 0), OdGeVector3d::kYAxis, 400, 300);
  device->m_purge.purging.clear();
  helper->invalidate();
  helper->update();
  std::vector<bool> expected(31, false);
  expected.resize(62, true);
  EXPECT_EQ(expected, device->m_purge.purging);
  EXPECT_FALSE(model->purgeEmptyChildren());
}
