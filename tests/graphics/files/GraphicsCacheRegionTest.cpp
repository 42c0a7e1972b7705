// What a change of the drawing makes invalid through the layout helper and its graphics cache, on
// a device that redraws only its invalid rectangles: a changed or erased entity invalidates its
// own region (its device box, one pixel wider each way) and the next update draws and records
// that entity alone; an entity added, or a change the cache cannot place, redraws the whole view;
// a region is widened by half the lineweight's width; a paper layout's overall view stays valid
// when only a model-space entity changes; a changed block record invalidates its references'
// regions alone; a changed layer invalidates the regions of what was drawn under it (the
// references of a block whose definition it reached among them), and the redraw of a device that
// clears and draws its invalid rectangles shows what a fresh draw shows; a view drawn whole over
// another tells the device its rectangle before either draws (also one made invalid by a later
// view's layer changes), and a change made while the views draw is drawn again in the same
// update, a change at every draw keeps each update to a bounded number of passes, and one made
// before a draw fails stays invalid.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <tuple>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/ReferenceClip.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace graphicsCacheRegionTestFile {

namespace {
class RegionDevice : public CachePointDevice
{
public:
  bool supportPartialUpdate() const override { return true; }
};

OdDbObjectId appendRegionLine(OdDbDatabase* db, const OdDbObjectId& spaceId, const OdGePoint3d& a,
                              const OdGePoint3d& b)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(spaceId.openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(a);
  line->setEndPoint(b);
  return space->appendEntity(line.get());
}

// Ten short lines in a row in model space (line i from (10i, 0) to (10i + 5, 10)).
struct RegionDrawing
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  std::vector<OdDbObjectId> lines;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  RegionDrawing()
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    for (int i = 0; i < 10; ++i)
      lines.push_back(appendRegionLine(db.get(), db->getModelSpaceId(), OdGePoint3d(10.0 * i, 0, 0),
                                       OdGePoint3d(10.0 * i + 5, 10, 0)));
    context.setDatabase(db.get());
  }
  OdDbObjectId layoutOf(const OdDbObjectId& spaceId) const
  {
    return OdDbBlockTableRecord::castFrom(spaceId.openObject().get())->getLayoutId();
  }
};

struct RegionHelper
{
  OdSmartPtr<OdRxObjectImpl<RegionDevice>> device = OdRxObjectImpl<RegionDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  bool setUp(RegionDrawing& d, const OdDbObjectId& layoutId)
  {
    helper = odGsSetupLayoutViews(layoutId, device.get(), &d.context);
    if (helper.isNull() || helper->numViews() == 0) return false;
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    return model != nullptr;
  }
  OdGsBaseVectorizeView* view(int i) const { return dynamic_cast<OdGsBaseVectorizeView*>(helper->viewAt(i)); }
  void draw()
  {
    device->m_terminal.points.clear();
    model->resetCounters();
    helper->update();
  }
};

// The device box of a world box in the view, one pixel wider each way and half the lineweight's
// width in pixels.
OdGsDeviceRect regionIn(const OdGsBaseVectorizeView& view, const OdGeExtents3d& box, int pixels)
{
  const OdGeMatrix3d toDevice = view.worldToDeviceMatrix();
  OdGeExtents3d d;
  d.addPoint(toDevice * box.minPoint());
  d.addPoint(toDevice * box.maxPoint());
  const double h = pixels / 2.0;
  return OdGsDeviceRect(
      OdInt32(std::floor(d.minPoint().x - h - 1)), OdInt32(std::floor(d.minPoint().y - h - 1)),
      OdInt32(std::ceil(d.maxPoint().x + h + 1)), OdInt32(std::ceil(d.maxPoint().y + h + 1)));
}

void setRegionColour(const OdDbObjectId& id, OdUInt16 colour)
{
  OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get())->setColorIndex(colour);
}
}  // namespace

// A changed entity, then an erased one: the device's one invalid rectangle is the entity's
// region, the view draws again what meets it (the changed entity alone), and only the changed
// entity's node is recorded anew.
TEST(GraphicsCacheRegion, AChangedOrErasedEntityInvalidatesItsRegionAlone)
{
  RegionDrawing d;
  RegionHelper c;
  ASSERT_TRUE(c.setUp(d, d.layoutOf(d.db->getModelSpaceId())));
  ASSERT_EQ(1, c.helper->numViews());
  c.helper->viewAt(0)->setView(OdGePoint3d(50, 5, 10), OdGePoint3d(50, 5, 0), OdGeVector3d::kYAxis, 120, 90);
  c.draw();
  EXPECT_EQ(10u, c.model->regenerationCount());
  ASSERT_TRUE(c.helper->isValid());

  const OdGsEntityNode* node = c.model->entityNode(d.lines[3].stub(), false);
  ASSERT_NE(nullptr, node);
  OdGeExtents3d box;
  ASSERT_TRUE(node->worldExtents(c.view(0), box));
  const OdGsDeviceRect expected =
      regionIn(*c.view(0), box, c.view(0)->lineweightToPixels(node->maxLineweightUsed()));
  const OdUInt64 before = node->regenerationCount();
  setRegionColour(d.lines[3], 1);
  EXPECT_FALSE(c.helper->isValid()) << "the change reaches the view";
  ASSERT_EQ(1u, c.device->invalidRects().size()) << "the device is not invalid as a whole";
  EXPECT_TRUE(expected == c.device->invalidRects()[0]);
  c.draw();
  EXPECT_EQ(1u, c.model->regenerationCount()) << "the changed entity alone is recorded anew";
  EXPECT_EQ(before + 1, c.model->entityNode(d.lines[3].stub(), false)->regenerationCount());
  EXPECT_EQ(1u, c.model->drawnCount()) << "the view draws what meets the region";
  EXPECT_EQ(2u, c.device->m_terminal.points.size());
  EXPECT_TRUE(c.helper->isValid());

  // Erased: its region is drawn again, nothing is recorded.
  ASSERT_TRUE(c.model->entityNode(d.lines[6].stub(), false)->worldExtents(c.view(0), box));
  const OdGsDeviceRect gone = regionIn(*c.view(0), box, 0);
  d.lines[6].openObject(OdDbObject::kForWrite)->erase();
  ASSERT_EQ(1u, c.device->invalidRects().size());
  EXPECT_TRUE(gone == c.device->invalidRects()[0]);
  EXPECT_TRUE(c.model->isValidFor(c.view(0))) << "the cache placed the change";
  c.draw();
  EXPECT_EQ(0u, c.model->regenerationCount());
  EXPECT_EQ(0u, c.device->m_terminal.points.size()) << c.model->drawnCount() << " drawn";
  EXPECT_TRUE(c.helper->isValid());
}

// An added entity lies where the cache does not know yet: the whole view is drawn again, and
// the new entity alone is recorded. A changed layer that every entity lies on: the regions of
// them all, and every one is drawn again.
TEST(GraphicsCacheRegion, AnAddedEntityOrALayerOfEveryEntityRedrawsTheWholeView)
{
  RegionDrawing d;
  RegionHelper c;
  ASSERT_TRUE(c.setUp(d, d.layoutOf(d.db->getModelSpaceId())));
  c.helper->viewAt(0)->setView(OdGePoint3d(50, 5, 10), OdGePoint3d(50, 5, 0), OdGeVector3d::kYAxis, 120, 90);
  c.draw();
  appendRegionLine(d.db.get(), d.db->getModelSpaceId(), OdGePoint3d(0, 20, 0), OdGePoint3d(90, 20, 0));
  EXPECT_FALSE(c.helper->isValid());
  c.draw();
  EXPECT_EQ(1u, c.model->regenerationCount());
  EXPECT_EQ(11u, c.model->drawnCount());
  EXPECT_EQ(22u, c.device->m_terminal.points.size());
  ASSERT_TRUE(c.helper->isValid());

  OdDbLayerTableRecord::castFrom(d.db->getLayerZeroId().openObject(OdDbObject::kForWrite).get())
      ->setColorIndex(5);
  EXPECT_FALSE(c.model->isValidFor(c.view(0)));
  EXPECT_FALSE(c.helper->isValid());
  c.draw();
  EXPECT_EQ(11u, c.model->drawnCount());
  EXPECT_EQ(22u, c.device->m_terminal.points.size());
  EXPECT_TRUE(c.helper->isValid());
}

// With a lineweight table, the region grows by half the lineweight's width in pixels each way.
TEST(GraphicsCacheRegion, ARegionIsWidenedByHalfTheLineweight)
{
  RegionDrawing d;
  RegionHelper c;
  ASSERT_TRUE(c.setUp(d, d.layoutOf(d.db->getModelSpaceId())));
  c.helper->viewAt(0)->setView(OdGePoint3d(50, 5, 10), OdGePoint3d(50, 5, 0), OdGeVector3d::kYAxis, 120, 90);
  std::vector<OdUInt8> widths(24, 1);
  widths[OdGsExtAccum::lineweightIndex(100)] = 9;
  c.view(0)->setLineweightEnum(int(widths.size()), widths.data());
  c.draw();
  ASSERT_EQ(9, c.view(0)->lineweightToPixels(100));
  const OdGeExtents3d box(OdGePoint3d(20, 0, 0), OdGePoint3d(25, 10, 0));
  for (const int lineweight : {0, 100}) {
    SCOPED_TRACE(lineweight);
    c.draw();
    ASSERT_TRUE(c.helper->isValid());
    c.view(0)->invalidateExtents(box, lineweight);
    ASSERT_EQ(1u, c.device->invalidRects().size());
    EXPECT_TRUE(regionIn(*c.view(0), box, c.view(0)->lineweightToPixels(lineweight)) ==
                c.device->invalidRects()[0]);
  }
  const OdGsDeviceRect wide = c.device->invalidRects()[0];
  EXPECT_EQ(regionIn(*c.view(0), box, 0).m_min.x - 4, wide.m_min.x) << "half of 9 pixels, rounded out";
}

// A paper layout whose viewport shows model space: a model-space entity's change leaves the
// overall paper view valid; a change of a paper-space entity redraws its region there.
TEST(GraphicsCacheRegion, APaperLayoutsOverallViewIgnoresAModelSpaceChange)
{
  RegionDrawing d;
  const OdDbObjectId paperSpace = d.db->getPaperSpaceId();
  const OdDbObjectId layoutId = d.layoutOf(paperSpace);
  ASSERT_FALSE(layoutId.isNull());
  {
    // The sheet's overall viewport first, then one onto model space.
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(paperSpace.openObject(OdDbObject::kForWrite).get());
    for (const bool overall : {true, false}) {
      OdDbViewportPtr vp = OdDbViewport::createObject();
      vp->setDatabaseDefaults(d.db.get());
      vp->setCenterPoint(OdGePoint3d(5, 4, 0));
      vp->setWidth(overall ? 12 : 4);
      vp->setHeight(overall ? 9 : 3);
      vp->setViewCenter(overall ? OdGePoint2d(5, 4) : OdGePoint2d(50, 5));
      vp->setViewHeight(overall ? 9 : 60);
      paper->appendOdDbEntity(vp.get());
      vp->setOn();
    }
  }
  const OdDbObjectId paperLine =
      appendRegionLine(d.db.get(), paperSpace, OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
  RegionHelper c;
  ASSERT_TRUE(c.setUp(d, layoutId));
  c.draw();
  c.draw();
  ASSERT_TRUE(c.helper->isValid());
  int overall = -1, modelView = -1;
  for (int i = 0; i < c.helper->numViews(); ++i) {
    OdGsViewClientInfo info;
    c.helper->viewAt(i)->clientViewInfo(info);
    if (info.clientFlags & 2)
      overall = i;
    else if (c.view(i)->drawsDrawable(d.db->getModelSpaceId().stub()))
      modelView = i;
  }
  ASSERT_GE(overall, 0);
  ASSERT_GE(modelView, 0) << c.helper->numViews() << " views";
  setRegionColour(d.lines[3], 1);
  EXPECT_TRUE(c.model->isValidFor(c.view(overall))) << "the paper view does not draw model space";
  EXPECT_EQ(1u, c.device->invalidRects().size()) << "the entity's region in the viewport's view";
  c.draw();
  EXPECT_EQ(1u, c.model->regenerationCount()) << "the changed entity alone, in the viewport's view";
  EXPECT_TRUE(c.helper->isValid());
  setRegionColour(paperLine, 3);
  EXPECT_FALSE(c.view(overall)->isValid()) << "its region in the paper view";
  c.draw();
  EXPECT_EQ(1u, c.model->regenerationCount());
}

// A block record changed itself (its origin). An ordinary block: the one reference to it is
// placed as its region, so the device has that rectangle alone, the model stays valid for the
// view, the reference's container lists its children again, and the next update records and
// draws the reference alone. A block that depends on an
// external drawing: the view draws whole again (the reference recorded anew all the same). The
// reference moves with the origin: its new region is drawn in the same update.
TEST(GraphicsCacheRegion, AChangedBlockInvalidatesItsReferencesRegions)
{
  for (const bool dependent : {false, true}) {
    SCOPED_TRACE(dependent ? "dependent block" : "ordinary block");
    RegionDrawing d;
    OdDbObjectId blockId;
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OD_T("PART"));
      blockId = OdDbSymbolTable::castFrom(d.db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
                    ->add(block.get());
      if (dependent) block->setXrefBlockId(d.db->getPaperSpaceId());
    }
    appendRegionLine(d.db.get(), blockId, OdGePoint3d(0, 0, 0), OdGePoint3d(5, 10, 0));
    OdDbObjectId referenceId;
    {
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setDatabaseDefaults(d.db.get());
      reference->setBlockTableRecord(blockId);
      reference->setPosition(OdGePoint3d(30, 20, 0));
      referenceId = space->appendEntity(reference.get());
    }
    RegionHelper c;
    ASSERT_TRUE(c.setUp(d, d.layoutOf(d.db->getModelSpaceId())));
    c.helper->viewAt(0)->setView(OdGePoint3d(50, 5, 10), OdGePoint3d(50, 5, 0), OdGeVector3d::kYAxis, 120, 90);
    c.draw();
    ASSERT_EQ(11u, c.model->regenerationCount());
    ASSERT_TRUE(c.helper->isValid());
    ASSERT_NE(nullptr, c.model->blockNode(blockId.stub())) << "the reference drew the block";

    const OdGsEntityNode* node = c.model->entityNode(referenceId.stub(), false);
    ASSERT_NE(nullptr, node);
    OdGeExtents3d box;
    ASSERT_TRUE(node->worldExtents(c.view(0), box));
    const OdGsDeviceRect expected = regionIn(*c.view(0), box, 0);
    const OdGsContainerNode* space = node->container();
    ASSERT_NE(nullptr, space);
    const int slot = c.model->viewSlot(c.view(0), false);
    EXPECT_FALSE(space->needsRegen(slot));
    OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get())->setOrigin(OdGePoint3d(2, 0, 0));
    EXPECT_FALSE(c.helper->isValid());
    if (dependent) {
      EXPECT_FALSE(c.model->isValidFor(c.view(0))) << "the change is not placed";
    } else {
      EXPECT_TRUE(c.model->isValidFor(c.view(0))) << "the cache placed the change";
      EXPECT_TRUE(space->needsRegen(slot)) << "the container of the reference lists its children again";
      ASSERT_EQ(1u, c.device->invalidRects().size()) << "the device is not invalid as a whole";
      EXPECT_TRUE(expected == c.device->invalidRects()[0]);
    }
    c.draw();
    EXPECT_EQ(1u, c.model->regenerationCount()) << "the reference alone is recorded anew";
    // The reference moved with the block's origin: it is drawn where it was, then again with what
    // meets its new region.
    EXPECT_EQ(dependent ? 11u : 2u, c.model->drawnCount()) << "the view draws what meets the regions";
    EXPECT_EQ(dependent ? 22u : 4u, c.device->m_terminal.points.size());
    EXPECT_TRUE(c.helper->isValid());
  }
}

namespace
{
// What reached the device, one primitive each: its points (device pixels), colour and
// lineweight (a stroke grown wider is another stroke), and the view that drew it (not compared).
struct Stroke
{
  std::vector<OdGePoint3d> points;
  OdUInt32 colour = 0;
  OdDb::LineWeight lineweight = OdDb::kLnWt000;
  const OdGiConveyorContext* view = nullptr;
  bool operator<(const Stroke& o) const
  {
    if (colour != o.colour) return colour < o.colour;
    if (lineweight != o.lineweight) return lineweight < o.lineweight;
    return std::lexicographical_compare(points.begin(), points.end(), o.points.begin(), o.points.end(),
                                        [](const OdGePoint3d& a, const OdGePoint3d& b) {
                                          return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
                                        });
  }
  bool operator==(const Stroke& o) const { return !(*this < o) && !(o < *this); }
  // The stroke's box, its points' extents rounded out to whole pixels.
  OdGsDeviceRect box() const
  {
    OdGeExtents3d e;
    for (const OdGePoint3d& p : points) e.addPoint(p);
    return OdGsDeviceRect(OdInt32(std::floor(e.minPoint().x)), OdInt32(std::floor(e.minPoint().y)),
                          OdInt32(std::ceil(e.maxPoint().x)), OdInt32(std::ceil(e.maxPoint().y)));
  }
  bool meets(const OdGsDeviceRect& r) const
  {
    const OdGsDeviceRect b = box();
    return b.m_min.x <= r.m_max.x && b.m_max.x >= r.m_min.x && b.m_min.y <= r.m_max.y && b.m_max.y >= r.m_min.y;
  }
};

class StrokeTerminal : public OdGiGeometrySimplifier
{
public:
  std::vector<Stroke> strokes;
  // Called with each stroke as it arrives: a change made from inside a view's draw.
  std::function<void(const Stroke&)> onStroke;
  void polylineOut(OdInt32 n, const OdGePoint3d* p) override
  {
    Stroke s;
    s.points.assign(p, p + n);
    if (OdGiConveyorContext* context = drawContext()) {
      s.colour = context->effectiveTraits().m_color.color();
      s.lineweight = context->effectiveTraits().m_lineWeight;
      s.view = context;
    }
    strokes.push_back(s);
    if (onStroke) onStroke(s);
  }
  void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override { polylineOut(n, p); }
};

// A view that runs a given step once, after it took its frozen layers' changes.
class LayerHookView : public TerminalContextView<StrokeTerminal>
{
public:
  std::function<void()> afterLayerChanges;
  void propagateLayerChanges() override
  {
    TerminalContextView<StrokeTerminal>::propagateLayerChanges();
    if (!afterLayerChanges) return;
    const std::function<void()> step = afterLayerChanges;
    afterLayerChanges = nullptr;
    step();
  }
};

// A device that keeps a picture as a device that redraws its invalid rectangles does: as its
// screen pass starts it clears what it will draw again (everything when it is wholly invalid,
// else whatever meets its invalid rectangles), then what the views draw there goes on top of
// what stayed (a stroke drawn apart from the rectangles is not shown, also of a view that
// draws whole). It keeps the invalid rectangles of each screen pass.
class PictureDevice : public OdGsBaseVectorizeDevice
{
public:
  StrokeTerminal m_terminal;
  bool m_cached = true;
  std::vector<Stroke> m_picture;
  std::vector<std::vector<OdGsDeviceRect>> m_passes;
  bool m_invalidInGeometryPass = false;   // the next geometry pass makes the device invalid whole
  PictureDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_terminal.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
  bool usesGraphicsCache() const override { return m_cached; }
  // False: a device that draws whole at every update (its picture is what the last one drew).
  bool m_partial = true;
  bool supportPartialUpdate() const override { return m_partial; }
  // The invalid rectangles taken before one fails to be taken (negative: none fails).
  int m_rectsUntilFailure = -1;
  void invalidate(const OdGsDeviceRect& rect) override
  {
    if (m_rectsUntilFailure == 0) {
      m_rectsUntilFailure = -1;
      throw OdError(eOutOfMemory);
    }
    if (m_rectsUntilFailure > 0) --m_rectsUntilFailure;
    OdGsBaseVectorizeDevice::invalidate(rect);
  }
  using OdGsBaseVectorizeDevice::invalidate;
  // A device that draws whole: what it draws starts its picture anew.
  void update(OdGsDeviceRect* updatedRect) override
  {
    if (!m_partial && !isValid()) m_terminal.strokes.clear();
    OdGsBaseVectorizeDevice::update(updatedRect);
  }
  // The picture as a set of strokes.
  std::vector<Stroke> picture() const
  {
    std::vector<Stroke> p = m_partial ? m_picture : m_terminal.strokes;
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
  }

protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<LayerHookView>::createObject();
    view->m_terminal = &m_terminal;
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
  void updateGeometry() override
  {
    if (m_invalidInGeometryPass) invalidate();
    m_invalidInGeometryPass = false;
  }
  void updateScreen() override
  {
    const bool all = (deviceFlags() & kInvalid) != 0;
    const OdArray<OdGsDeviceRect> rects = invalidRects();
    m_passes.emplace_back(rects.begin(), rects.end());
    const auto redrawn = [&](const Stroke& s) {
      return all || std::any_of(rects.begin(), rects.end(), [&](const OdGsDeviceRect& r) { return s.meets(r); });
    };
    m_picture.erase(std::remove_if(m_picture.begin(), m_picture.end(), redrawn), m_picture.end());
    m_terminal.strokes.clear();
    OdGsBaseVectorizeDevice::updateScreen();
    std::copy_if(m_terminal.strokes.begin(), m_terminal.strokes.end(), std::back_inserter(m_picture), redrawn);
  }
};

struct PictureHelper
{
  OdSmartPtr<OdRxObjectImpl<PictureDevice>> device = OdRxObjectImpl<PictureDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  OdGsBaseVectorizeView* view = nullptr;
  bool setUp(RegionDrawing& d, bool cached = true)
  {
    device->m_cached = cached;
    if (!setUpModelLayoutView(*d.db, *device, d.context, helper, model, view)) return false;
    helper->viewAt(0)->setView(OdGePoint3d(50, 5, 10), OdGePoint3d(50, 5, 0), OdGeVector3d::kYAxis, 120, 90);
    return view && (model || !cached);
  }
  void draw()
  {
    if (model) model->resetCounters();
    helper->update();
  }
};

// The row of ten lines on layer 0 and two lines apart from it and from each other on the layer
// "PAIR": one up left, one down right.
struct PairDrawing : RegionDrawing
{
  OdDbObjectId pair;
  OdDbObjectId upLeft, downRight;
  PairDrawing()
  {
    pair = addLayer(db.get(), OD_T("PAIR"));
    upLeft = appendRegionLine(db.get(), db->getModelSpaceId(), OdGePoint3d(10, 30, 0), OdGePoint3d(15, 35, 0));
    downRight = appendRegionLine(db.get(), db->getModelSpaceId(), OdGePoint3d(80, -30, 0), OdGePoint3d(85, -25, 0));
    for (const OdDbObjectId& id : {upLeft, downRight})
      OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get())->setLayer(pair);
  }
};

// The region of the cached entity in the view, as the device gets it.
OdGsDeviceRect regionOfEntity(OdGsBaseModel& model, const OdGsBaseVectorizeView& view, const OdDbObjectId& id)
{
  const OdGsEntityNode* node = model.entityNode(id.stub(), false);
  OdGeExtents3d box;
  if (!node || !node->worldExtents(&view, box)) return OdGsDeviceRect();
  return regionIn(view, box, view.lineweightToPixels(node->maxLineweightUsed()));
}

// A second view of model space over the left half of the device, added after the helper's one
// (which covers the whole device), looking at (25, 5) at the same scale: the up-left line of
// the layer "PAIR" and the row's first lines lie in both views, drawn elsewhere in each.
bool addLeftView(PictureHelper& c, RegionDrawing& d)
{
  OdGsViewPtr left = c.device->createView();
  if (left.isNull()) return false;
  left->setViewport(OdGePoint2d(0, 0), OdGePoint2d(0.5, 1));
  left->setView(OdGePoint3d(25, 5, 10), OdGePoint3d(25, 5, 0), OdGeVector3d::kYAxis, 60, 90);
  OdSmartPtr<OdGiDrawable> space = d.context.openDrawable(d.db->getModelSpaceId().stub());
  if (space.isNull()) return false;
  left->add(space.get(), c.model);
  c.device->addView(left.get());
  return c.device->numViews() == 2;
}
// The helper's view and the left view set up and drawn: the left view, or null when that failed
// or the device is not valid afterwards.
OdGsBaseVectorizeView* drawnWithLeftView(PictureHelper& c, RegionDrawing& d)
{
  if (!c.setUp(d) || !addLeftView(c, d)) return nullptr;
  c.draw();
  return c.helper->isValid() ? dynamic_cast<OdGsBaseVectorizeView*>(c.device->viewAt(1)) : nullptr;
}
// The cached device's picture is the one a fresh draw without the cache makes, of the helper's
// view and, when asked, the left view (prepared as the cached one was).
void expectFreshPicture(const PictureHelper& c, RegionDrawing& d, bool leftView = false,
                        const std::vector<OdUInt8>* widths = nullptr,
                        const std::function<void(PictureHelper&)>& prepare = nullptr)
{
  PictureHelper fresh;
  ASSERT_TRUE(fresh.setUp(d, false));
  if (widths) fresh.view->setLineweightEnum(int(widths->size()), widths->data());
  if (leftView) {
    ASSERT_TRUE(addLeftView(fresh, d));
  }
  if (prepare) prepare(fresh);
  fresh.draw();
  const std::vector<Stroke> cached = c.device->picture(), plain = fresh.device->picture();
  EXPECT_FALSE(plain.empty());
  EXPECT_TRUE(cached == plain) << cached.size() << " strokes kept, " << plain.size() << " drawn fresh";
}

bool sameRects(std::vector<OdGsDeviceRect> a, const OdArray<OdGsDeviceRect>& given)
{
  std::vector<OdGsDeviceRect> b(given.begin(), given.end());
  const auto less = [](const OdGsDeviceRect& x, const OdGsDeviceRect& y) {
    return std::make_tuple(x.m_min.x, x.m_min.y, x.m_max.x, x.m_max.y) <
           std::make_tuple(y.m_min.x, y.m_min.y, y.m_max.x, y.m_max.y);
  };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
}  // namespace

// A change of a layer two lines lie on: the layer waits (the view is not valid, the device has
// no invalid rectangle yet); compared, the device's invalid rectangles are the two lines'
// regions, and the update draws those two alone. Turned off or on, they keep their recordings
// and their regions are drawn again; frozen, they are drawn again and draw nothing; thawed,
// what they drew while frozen tells no region: the whole view is drawn again.
TEST(GraphicsCacheRegion, ALayerChangeInvalidatesTheRegionsOfItsEntitiesAlone)
{
  PairDrawing d;
  PictureHelper c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  ASSERT_EQ(12u, c.model->regenerationCount());
  ASSERT_TRUE(c.helper->isValid());
  struct Case
  {
    const char* what;
    std::function<void(OdDbLayerTableRecord*)> change;
    bool regions;         // the two lines' regions, else the whole view
    OdUInt64 recorded;    // entities recorded anew
    OdUInt64 drawn;       // entities drawn
  };
  const Case cases[] = {
      {"the colour", [](OdDbLayerTableRecord* l) { l->setColorIndex(1); }, true, 2, 2},
      {"off", [](OdDbLayerTableRecord* l) { l->setIsOff(true); }, true, 0, 2},
      {"on", [](OdDbLayerTableRecord* l) { l->setIsOff(false); }, true, 0, 2},
      {"frozen", [](OdDbLayerTableRecord* l) { l->setIsFrozen(true); }, true, 2, 2},
      {"thawed", [](OdDbLayerTableRecord* l) { l->setIsFrozen(false); }, false, 2, 12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<OdGsDeviceRect> expected = {regionOfEntity(*c.model, *c.view, d.upLeft),
                                                  regionOfEntity(*c.model, *c.view, d.downRight)};
    k.change(openLayer(d.pair).get());
    EXPECT_FALSE(c.helper->isValid()) << "the layer waits to be compared";
    EXPECT_TRUE(c.device->invalidRects().empty());
    c.view->passLayerChanges();
    if (k.regions) {
      EXPECT_EQ(0u, c.device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid) << "not the whole device";
      EXPECT_TRUE(sameRects(expected, c.device->invalidRects())) << c.device->invalidRects().size() << " rectangles";
    } else {
      EXPECT_NE(0u, c.device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid) << "the whole view";
    }
    c.draw();
    EXPECT_EQ(k.recorded, c.model->regenerationCount());
    EXPECT_EQ(k.drawn, c.model->drawnCount());
    EXPECT_TRUE(c.helper->isValid());
  }
}

namespace
{
// The row of ten lines and two references of the block "PART" (one short line), far apart: one
// up left, one down right. The references lie on the layer "REFS"; the block's line lies on the
// layer "INNER" when asked, else on layer 0.
struct BlockPairDrawing : RegionDrawing
{
  OdDbObjectId refs, inner, blockId;
  std::vector<OdDbObjectId> references;
  explicit BlockPairDrawing(bool innerLayer = false)
  {
    refs = addLayer(db.get(), OD_T("REFS"));
    inner = addLayer(db.get(), OD_T("INNER"));
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OD_T("PART"));
      blockId = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
                    ->add(block.get());
    }
    const OdDbObjectId line = appendRegionLine(db.get(), blockId, OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0));
    if (innerLayer) OdDbEntity::castFrom(line.openObject(OdDbObject::kForWrite).get())->setLayer(inner);
    for (const OdGePoint3d& at : {OdGePoint3d(10, 30, 0), OdGePoint3d(80, -30, 0)}) {
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setDatabaseDefaults(db.get());
      reference->setBlockTableRecord(blockId);
      reference->setPosition(at);
      reference->setLayer(refs);
      references.push_back(space->appendEntity(reference.get()));
    }
  }
};

// Whether the rectangle lies inside the other.
bool inside(const OdGsDeviceRect& r, const OdGsDeviceRect& outer)
{
  return r.m_min.x >= outer.m_min.x && r.m_min.y >= outer.m_min.y && r.m_max.x <= outer.m_max.x &&
         r.m_max.y <= outer.m_max.y;
}
}  // namespace

// Two references of one block on the layer "REFS", far apart: a change of their layer, or of
// the layer "INNER" that only the block's line lies on, reaches the definition the block keeps
// for them, and the device's invalid rectangles are the two references' regions (each view's,
// with the left view too); the update records and draws them alone, and the picture is a fresh
// draw's (the colour or the grown lineweight shows).
TEST(GraphicsCacheRegion, ABlocksLayerChangeInvalidatesItsReferencesRegions)
{
  struct Change
  {
    const char* what;
    std::function<void(OdDbLayerTableRecord*)> change;
  };
  const Change changes[] = {{"colour", [](OdDbLayerTableRecord* l) { l->setColorIndex(4); }},
                            {"lineweight", [](OdDbLayerTableRecord* l) { l->setLineWeight(OdDb::kLnWt100); }}};
  for (const bool innerLayer : {false, true})
    for (const bool leftView : {false, true})
      for (const Change& k : changes) {
        SCOPED_TRACE(std::string(innerLayer ? "the block's line's layer, " : "the references' layer, ") +
                     (leftView ? "two views, " : "one view, ") + k.what);
        BlockPairDrawing d(innerLayer);
        PictureHelper c;
        ASSERT_TRUE(c.setUp(d));
        if (leftView) {
          ASSERT_TRUE(addLeftView(c, d));
        }
        c.draw();
        ASSERT_TRUE(c.helper->isValid());
        const OdGsBlockNode* block = c.model->blockNode(d.blockId.stub());
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(1u, block->sharedDefinitions().size()) << "the references share what the block drew";
        // Each view's regions of the references it drew, within the view.
        std::vector<OdGsDeviceRect> expected;
        for (int v = 0; v < c.device->numViews(); ++v) {
          const OdGsBaseVectorizeView* view = dynamic_cast<const OdGsBaseVectorizeView*>(c.device->viewAt(v));
          ASSERT_NE(nullptr, view);
          const OdGsDeviceRect within = view->deviceRect();
          for (const OdDbObjectId& reference : d.references) {
            OdGsDeviceRect r = regionOfEntity(*c.model, *view, reference);
            r = OdGsDeviceRect(std::max(r.m_min.x, within.m_min.x), std::max(r.m_min.y, within.m_min.y),
                               std::min(r.m_max.x, within.m_max.x), std::min(r.m_max.y, within.m_max.y));
            if (r.m_min.x > r.m_max.x || r.m_min.y > r.m_max.y) continue;
            expected.push_back(r);
          }
        }
        ASSERT_EQ(leftView ? 3u : 2u, expected.size()) << "the left view draws the up-left reference alone";
        k.change(openLayer(innerLayer ? d.inner : d.refs).get());
        EXPECT_FALSE(c.helper->isValid());
        c.view->passLayerChanges();
        EXPECT_EQ(0u, c.device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid) << "not the whole device";
        const OdArray<OdGsDeviceRect> rects = c.device->invalidRects();
        if (!leftView) {
          EXPECT_TRUE(sameRects(expected, rects)) << rects.size() << " rectangles";
        } else {
          for (const OdGsDeviceRect& r : expected)
            EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const OdGsDeviceRect& q) { return inside(r, q); }))
                << "a region of a reference is left valid";
          for (const OdGsDeviceRect& q : rects)
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const OdGsDeviceRect& r) { return inside(r, q); }))
                << "an invalid rectangle holds no reference";
        }
        EXPECT_TRUE(c.model->isValidFor(c.view)) << "the cache placed the change";
        c.draw();
        // Each view records both references again (the left view the one outside it too, as it
        // lists its container's children).
        EXPECT_EQ(OdUInt64(2 * c.device->numViews()), c.model->regenerationCount())
            << "the references alone are recorded anew";
        EXPECT_TRUE(c.helper->isValid());
        expectFreshPicture(c, d, leftView);
      }
}

// A second view over the left half freezes the references' layer: the left view draws again,
// and the helper's view, which kept what it drew, gets no invalid region right of the left half
// and draws nothing that lies wholly there (the down-right reference stays as it was drawn).
TEST(GraphicsCacheRegion, AViewsFrozenLayerLeavesTheOtherViewsRegionsValid)
{
  BlockPairDrawing d;
  PictureHelper c;
  OdGsBaseVectorizeView* left = drawnWithLeftView(c, d);
  ASSERT_NE(nullptr, left);
  left->freezeLayer(d.refs.stub());
  // The left view takes its change of the frozen layers as its update starts.
  left->propagateLayerChanges();
  const OdArray<OdGsDeviceRect> rects = c.device->invalidRects();
  EXPECT_TRUE(std::none_of(rects.begin(), rects.end(), [](const OdGsDeviceRect& r) { return r.m_max.x > 400; }))
      << "a region of the helper's view is invalid";
  c.draw();
  EXPECT_TRUE(c.helper->isValid());
  const std::vector<Stroke>& drawn = c.device->m_terminal.strokes;
  EXPECT_FALSE(drawn.empty()) << "the left view draws again";
  EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(),
                           [](const Stroke& s) { return !s.meets(OdGsDeviceRect(0, 0, 401, 600)); }))
      << "what lies right of the left half is drawn again";
}

// A change of the layer "PAIR" whose passing on fails as the device takes the first line's
// region: the failure goes on to the caller, and the next update shows what a fresh draw shows
// (nothing recorded under the layer's old colour is played again).
TEST(GraphicsCacheRegion, AFailureWhilePassingOnALayerChangeLeavesNothingStale)
{
  PairDrawing d;
  PictureHelper c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  ASSERT_TRUE(c.helper->isValid());
  openLayer(d.pair)->setColorIndex(1);
  c.device->m_rectsUntilFailure = 0;
  EXPECT_THROW(c.view->passLayerChanges(), OdError);
  EXPECT_EQ(-1, c.device->m_rectsUntilFailure) << "a region was asked for";
  c.draw();
  EXPECT_TRUE(c.helper->isValid());
  expectFreshPicture(c, d);
}

// The picture after each change of the layer is the one a fresh draw without the cache makes:
// nothing stale stays where the changed lines were, nothing else is lost. With a second view
// of model space inside the first, the change reaches the regions of its lines in both views
// before either draws, so each redraws what lies there.
TEST(GraphicsCacheRegion, ARedrawAfterALayerChangeShowsWhatAFreshDrawShows)
{
  for (const bool twoViews : {false, true}) {
    SCOPED_TRACE(twoViews ? "two views" : "one view");
    PairDrawing d;
    // One of the row's lines lies on the layer too: its region meets its neighbours'.
    OdDbEntity::castFrom(d.lines[4].openObject(OdDbObject::kForWrite).get())->setLayer(d.pair);
    PictureHelper c;
    ASSERT_TRUE(c.setUp(d));
    if (twoViews) {
      ASSERT_TRUE(addLeftView(c, d));
    }
    c.draw();
    const std::function<void(OdDbLayerTableRecord*)> changes[] = {
        [](OdDbLayerTableRecord* l) { l->setColorIndex(1); }, [](OdDbLayerTableRecord* l) { l->setIsOff(true); },
        [](OdDbLayerTableRecord* l) { l->setColorIndex(3); }, [](OdDbLayerTableRecord* l) { l->setIsOff(false); },
        [](OdDbLayerTableRecord* l) { l->setIsFrozen(true); }, [](OdDbLayerTableRecord* l) { l->setIsFrozen(false); },
        [](OdDbLayerTableRecord* l) { l->setColorIndex(5); }};
    int step = 0;
    for (const auto& change : changes) {
      SCOPED_TRACE(step++);
      change(openLayer(d.pair).get());
      c.draw();
      EXPECT_TRUE(c.helper->isValid());
      expectFreshPicture(c, d, twoViews);
    }
  }
}

// An entity that draws elsewhere than before, moved by a modification onto a line of "PAIR" or
// grown by the lineweight of its layer: the update draws its old region, where it was, and its
// new region, where it draws now (it invalidates that as it is drawn anew), so that what lies
// there is drawn again in the same update; nothing else is drawn again, the view is valid
// afterwards and the picture is the one a fresh draw without the cache makes.
TEST(GraphicsCacheRegion, AnEntityDrawnElsewhereRedrawsItsOldAndItsNewRegion)
{
  struct Case
  {
    const char* what;
    std::function<void(PairDrawing&)> change;
    std::function<std::vector<OdDbObjectId>(const PairDrawing&)> changed;
  };
  const Case cases[] = {
      {"moved by a modification",
       [](PairDrawing& d) {
         OdDbLinePtr line = OdDbLine::castFrom(d.lines[3].openObject(OdDbObject::kForWrite).get());
         line->setStartPoint(OdGePoint3d(8, 28, 0));
         line->setEndPoint(OdGePoint3d(17, 37, 0));
       },
       [](const PairDrawing& d) { return std::vector<OdDbObjectId>{d.lines[3]}; }},
      {"grown by its layer's lineweight", [](PairDrawing& d) { openLayer(d.pair)->setLineWeight(100); },
       [](const PairDrawing& d) { return std::vector<OdDbObjectId>{d.upLeft, d.downRight}; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PairDrawing d;
    PictureHelper c;
    ASSERT_TRUE(c.setUp(d));
    std::vector<OdUInt8> widths(24, 1);
    widths[OdGsExtAccum::lineweightIndex(100)] = 9;
    c.view->setLineweightEnum(int(widths.size()), widths.data());
    c.draw();
    ASSERT_TRUE(c.helper->isValid());
    std::vector<OdGsDeviceRect> expected;
    for (const OdDbObjectId& id : k.changed(d)) expected.push_back(regionOfEntity(*c.model, *c.view, id));
    k.change(d);
    c.device->m_passes.clear();
    c.draw();
    EXPECT_TRUE(c.helper->isValid()) << "the regions invalidated while the view drew outlive no update";
    EXPECT_TRUE(c.device->invalidRects().empty());
    OdArray<OdGsDeviceRect> drawn;
    for (const std::vector<OdGsDeviceRect>& pass : c.device->m_passes)
      for (const OdGsDeviceRect& r : pass) drawn.append(r);
    for (const OdDbObjectId& id : k.changed(d)) {
      expected.push_back(regionOfEntity(*c.model, *c.view, id));
      EXPECT_TRUE(c.model->entityNode(id.stub(), false)->hasFlags(OdGsEntityNode::kRegionInvalidated));
    }
    EXPECT_TRUE(sameRects(expected, drawn))
        << drawn.size() << " rectangles in " << c.device->m_passes.size() << " passes";
    EXPECT_EQ(2u, c.device->m_passes.size()) << "the old regions, then the new ones";
    expectFreshPicture(c, d, false, &widths);
    // Drawn again from what it recorded: no region is invalid.
    c.device->m_passes.clear();
    c.device->invalidate(OdGsDeviceRect(0, 0, 10, 10));
    c.draw();
    EXPECT_EQ(1u, c.device->m_passes.size());
    expectFreshPicture(c, d, false, &widths);
  }
}

// Moved a little, so that where it draws now overlaps where it drew, in one view and in two: the
// first screen pass draws the old regions, the second the new ones as they are (not merged with
// the old ones drawn already), and the kept picture holds every stroke once, as a fresh draw shows it.
TEST(GraphicsCacheRegion, AnEntityMovedALittleDrawsItsNewRegionAlone)
{
  for (const bool twoViews : {false, true}) {
    SCOPED_TRACE(twoViews ? "two views" : "one view");
    PairDrawing d;
    PictureHelper c;
    ASSERT_TRUE(c.setUp(d));
    if (twoViews) {
      ASSERT_TRUE(addLeftView(c, d));
    }
    c.draw();
    ASSERT_TRUE(c.helper->isValid());
    std::vector<const OdGsBaseVectorizeView*> views;
    for (int i = 0; i < c.device->numViews(); ++i)
      views.push_back(dynamic_cast<const OdGsBaseVectorizeView*>(c.device->viewAt(i)));
    std::vector<OdGsDeviceRect> old;
    for (const OdGsBaseVectorizeView* view : views) old.push_back(regionOfEntity(*c.model, *view, d.lines[3]));
    {
      OdDbLinePtr line = OdDbLine::castFrom(d.lines[3].openObject(OdDbObject::kForWrite).get());
      line->setStartPoint(OdGePoint3d(31, 0, 0));
      line->setEndPoint(OdGePoint3d(36, 11, 0));
    }
    c.device->m_passes.clear();
    c.draw();
    EXPECT_TRUE(c.helper->isValid());
    std::vector<OdGsDeviceRect> now;
    for (std::size_t i = 0; i < views.size(); ++i) {
      now.push_back(regionOfEntity(*c.model, *views[i], d.lines[3]));
      const OdGsDeviceRect &a = old[i], &b = now[i];
      ASSERT_TRUE(a.m_min.x <= b.m_max.x && b.m_min.x <= a.m_max.x && a.m_min.y <= b.m_max.y &&
                  b.m_min.y <= a.m_max.y && !(a == b))
          << "the regions overlap";
    }
    ASSERT_EQ(2u, c.device->m_passes.size()) << "the old regions, then the new ones";
    const auto pass = [&c](std::size_t i) {
      OdArray<OdGsDeviceRect> rects;
      for (const OdGsDeviceRect& r : c.device->m_passes[i]) rects.append(r);
      return rects;
    };
    // The old regions of two views lie close: the device draws them merged.
    const OdArray<OdGsDeviceRect> first = pass(0);
    for (const OdGsDeviceRect& r : old)
      EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&r](const OdGsDeviceRect& q) {
        return q.m_min.x <= r.m_min.x && q.m_min.y <= r.m_min.y && r.m_max.x <= q.m_max.x && r.m_max.y <= q.m_max.y;
      })) << "an old region in the first pass";
    EXPECT_TRUE(sameRects(now, pass(1))) << pass(1).size() << " rectangles in the second pass";
    std::vector<Stroke> kept = c.device->m_picture;
    std::sort(kept.begin(), kept.end());
    EXPECT_TRUE(std::adjacent_find(kept.begin(), kept.end()) == kept.end()) << "a stroke kept twice";
    expectFreshPicture(c, d, twoViews);
  }
}

// A device made invalid whole by the geometry pass of a partial update draws whole once, in the
// screen pass that follows.
TEST(GraphicsCacheRegion, ADeviceMadeInvalidByTheGeometryPassDrawsWholeOnce)
{
  PairDrawing d;
  PictureHelper c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  ASSERT_TRUE(c.helper->isValid());
  c.device->invalidate(OdGsDeviceRect(0, 0, 10, 10));
  c.device->m_invalidInGeometryPass = true;
  c.device->m_passes.clear();
  c.draw();
  EXPECT_TRUE(c.helper->isValid());
  ASSERT_EQ(1u, c.device->m_passes.size()) << "one screen pass";
  EXPECT_TRUE(c.device->m_passes[0].empty()) << "over the whole device";
  EXPECT_EQ(12u, c.model->drawnCount());
  expectFreshPicture(c, d);
}

// Moved across the whole device, in the first of two views: the region it draws now is the whole
// device, invalid whole while the views draw; both views draw again whole in the same update,
// are valid afterwards and show what a fresh draw shows.
TEST(GraphicsCacheRegion, AnEntityDrawnAcrossTheDeviceRedrawsEveryViewInTheSameUpdate)
{
  PairDrawing d;
  PictureHelper c;
  ASSERT_TRUE(c.setUp(d));
  ASSERT_TRUE(addLeftView(c, d));
  c.draw();
  ASSERT_TRUE(c.helper->isValid());
  {
    OdDbLinePtr line = OdDbLine::castFrom(d.lines[3].openObject(OdDbObject::kForWrite).get());
    line->setStartPoint(OdGePoint3d(-200, -100, 0));
    line->setEndPoint(OdGePoint3d(300, 100, 0));
  }
  ASSERT_EQ(0u, c.device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid);
  c.device->m_passes.clear();
  c.draw();
  EXPECT_TRUE(c.helper->isValid());
  EXPECT_EQ(0u, c.device->deviceFlags() & OdGsBaseVectorizeDevice::kInvalid);
  EXPECT_EQ(2u, c.device->m_passes.size()) << "the old region, then the whole device";
  expectFreshPicture(c, d, true);
}

namespace
{
// The line "PAIR" down right moved into the left view, narrow, so that where the left view
// draws it lies apart from where the helper's view does.
void moveIntoLeftView(const PairDrawing& d)
{
  OdDbLinePtr line = OdDbLine::castFrom(d.downRight.openObject(OdDbObject::kForWrite).get());
  line->setStartPoint(OdGePoint3d(20, 20, 0));
  line->setEndPoint(OdGePoint3d(21, 25, 0));
}

// Whether a rectangle of a screen pass holds the rectangle.
bool holds(const std::vector<OdGsDeviceRect>& pass, const OdGsDeviceRect& r)
{
  return std::any_of(pass.begin(), pass.end(), [&r](const OdGsDeviceRect& q) { return inside(r, q); });
}
}  // namespace

// The left view is drawn whole over the helper's view: an entity moved into it (it has no box
// of it there), its model dropping what it kept for it (the model asks it to draw whole), or
// its own frozen layer "PAIR". Its rectangle is invalid on the device before either view
// draws: one screen pass draws it in both views, and the picture is a fresh draw's.
TEST(GraphicsCacheRegion, AViewDrawnWholeInvalidatesItsRectangleForTheViewsUnderIt)
{
  enum Change { kMoved, kDropped, kFrozen };
  for (const Change change : {kMoved, kDropped, kFrozen}) {
    SCOPED_TRACE(change == kMoved ? "an entity moved into the left view"
                 : change == kDropped ? "the model dropped the left view's recordings"
                                      : "a layer frozen in the left view");
    PairDrawing d;
    PictureHelper c;
    OdGsBaseVectorizeView* left = drawnWithLeftView(c, d);
    ASSERT_NE(nullptr, left);
    if (change == kMoved) moveIntoLeftView(d);
    if (change == kDropped) {
      c.model->invalidate(left);
      ASSERT_FALSE(c.model->isValidFor(left));
    }
    if (change == kFrozen) left->freezeLayer(d.pair.stub());
    c.device->m_passes.clear();
    c.draw();
    EXPECT_TRUE(c.helper->isValid());
    ASSERT_EQ(1u, c.device->m_passes.size()) << "one screen pass";
    EXPECT_TRUE(holds(c.device->m_passes[0], left->deviceRect())) << "the left view's rectangle";
    expectFreshPicture(c, d, true, nullptr, [&](PictureHelper& fresh) {
      if (change == kFrozen) fresh.device->viewAt(1)->freezeLayer(d.pair.stub());
    });
  }
}

// The left view, a layer frozen in it, drops what the model kept for the helper's view as it
// takes that change, before any view draws: the helper's view, passed as valid before, draws
// whole too, in the one screen pass, and the picture is a fresh draw's.
TEST(GraphicsCacheRegion, AViewMadeInvalidByALaterViewsLayerChangesDrawsInTheFirstPass)
{
  PairDrawing d;
  PictureHelper c;
  OdGsBaseVectorizeView* left = drawnWithLeftView(c, d);
  ASSERT_NE(nullptr, left);
  bool dropped = false;
  dynamic_cast<LayerHookView*>(left)->afterLayerChanges = [&] {
    c.model->invalidate(c.view);
    dropped = true;
  };
  left->freezeLayer(d.pair.stub());
  c.device->m_passes.clear();
  c.draw();
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(c.helper->isValid());
  EXPECT_EQ(1u, c.device->m_passes.size()) << "one screen pass";
  expectFreshPicture(c, d, true, nullptr,
                     [&](PictureHelper& fresh) { fresh.device->viewAt(1)->freezeLayer(d.pair.stub()); });
}

namespace
{
// The change is made as the device gets the given stroke (counted from 1) that the view draws
// (any view: null) after the call; once.
void changeWhileDrawing(PictureHelper& c, const OdGiConveyorContext* view, int stroke, std::function<void()> change)
{
  auto left = std::make_shared<int>(stroke);
  c.device->m_terminal.onStroke = [&c, view, left, change](const Stroke& s) {
    if ((view && s.view != view) || --*left > 0) return;
    const std::function<void()> now = change;   // this function goes with the hook
    c.device->m_terminal.onStroke = nullptr;
    now();
  };
}
}  // namespace

// A change made while a view draws, after what it changed was drawn: line 8 (in the helper's
// view alone) recoloured while the one view draws whole, or while the left view draws after
// the helper's view drew the device's rectangle; the line "PAIR" down right moved into the
// left view (which has no box of it there) while the left view draws; what the model kept for
// the left view dropped while the helper's view draws. The update draws the changed regions
// again (the left view's rectangle, when it draws whole for the change, in the second pass),
// the device is valid afterwards and the picture is a fresh draw's. A device that draws whole
// at every update stays invalid and shows the change at the next.
TEST(GraphicsCacheRegion, AChangeWhileTheViewsDrawIsDrawnInTheSameUpdate)
{
  enum Change { kColour, kMove, kDrop };
  struct Case
  {
    const char* what;
    bool twoViews;
    bool partial;
    Change change;
    int changingView;   // the view whose draw changes the drawing (-1: any)
  };
  const Case cases[] = {{"one view drawing whole", false, true, kColour, -1},
                        {"the helper's view drawing a rectangle, the left view changing", true, true, kColour, 1},
                        {"moved into the left view as it draws", true, true, kMove, 1},
                        {"the left view's recordings dropped as the helper's view draws", true, true, kDrop, 0},
                        {"a device that draws whole", false, false, kColour, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PairDrawing d;
    PictureHelper c;
    c.device->m_partial = k.partial;
    ASSERT_TRUE(c.setUp(d));
    if (k.twoViews) {
      ASSERT_TRUE(addLeftView(c, d));
    }
    c.draw();
    ASSERT_TRUE(c.helper->isValid());
    const std::function<void()> change = [&] {
      if (k.change == kMove)
        moveIntoLeftView(d);
      else if (k.change == kDrop)
        c.model->invalidate(c.device->viewAt(1));
      else
        setRegionColour(d.lines[8], 6);
    };
    if (k.twoViews) {
      // Both views draw most of the device; the change comes with the first stroke of a view.
      c.device->invalidate(OdGsDeviceRect(0, 0, 790, 590));
      changeWhileDrawing(c, dynamic_cast<const OdGiConveyorContext*>(c.device->viewAt(k.changingView)), 1, change);
    } else {
      // Drawn whole; line 8 changes after it was drawn.
      c.device->invalidate();
      changeWhileDrawing(c, nullptr, 10, change);
    }
    c.device->m_passes.clear();
    c.draw();
    ASSERT_TRUE(c.device->m_terminal.onStroke == nullptr) << "the line changed while the views drew";
    if (k.change != kColour) {
      // The left view, drawn whole again for the change, told the device its rectangle.
      ASSERT_EQ(2u, c.device->m_passes.size()) << "its rectangle drawn again once";
      EXPECT_TRUE(holds(c.device->m_passes[1], dynamic_cast<OdGsBaseVectorizeView*>(c.device->viewAt(1))->deviceRect()))
          << "the left view's rectangle in the second pass";
    }
    if (!k.partial) {
      EXPECT_FALSE(c.helper->isValid()) << "the change waits for the next update";
      c.draw();
    }
    EXPECT_TRUE(c.helper->isValid());
    expectFreshPicture(c, d, k.twoViews);
  }
}

// A change at every draw of a view, at the first thing each screen pass draws: line 8
// recoloured (its region; line 2 when that first thing is line 8), or the device invalidated
// whole. Every update draws a bounded number of passes (a whole device once more at most) and
// what the last one invalidated waits for the next update, so the device is not valid
// afterwards; once the changes stop, one update makes it valid with a fresh draw's picture. On
// a device that draws whole, a change while its one view draws waits for the next update;
// dropping what the model kept for the left view while the helper's view draws reaches a view
// not drawn yet, which draws it: the device is valid.
TEST(GraphicsCacheRegion, AChangeAtEveryDrawKeepsEachUpdateBounded)
{
  // Line 8 recoloured or the device invalidated whole on a device that redraws its invalid
  // rectangles; line 8 recoloured or the left view's recordings dropped on one that draws whole.
  enum Change { kColour, kWhole, kColourDrawnWhole, kDropDrawnWhole };
  for (const Change change : {kColour, kWhole, kColourDrawnWhole, kDropDrawnWhole}) {
    SCOPED_TRACE(change == kColour             ? "line 8 recoloured"
                 : change == kWhole            ? "the device invalidated whole"
                 : change == kColourDrawnWhole ? "line 8 recoloured, a device that draws whole"
                                               : "a view not drawn yet dropped, a device that draws whole");
    const bool partial = change == kColour || change == kWhole, drop = change == kDropDrawnWhole;
    // The screen passes of each update at most: a whole device drawn once more at most.
    const size_t passes = change == kColour ? 3 : 2;
    PairDrawing d;
    PictureHelper c;
    c.device->m_partial = partial;
    ASSERT_TRUE(c.setUp(d));
    if (drop) {
      ASSERT_TRUE(addLeftView(c, d));
    }
    c.draw();
    ASSERT_TRUE(c.helper->isValid());
    int changes = 0;
    const OdGsDeviceRect line8 = regionOfEntity(*c.model, *c.view, d.lines[8]);
    c.device->m_terminal.onStroke = [&](const Stroke& s) {
      if (c.device->m_terminal.strokes.size() != 1) return;
      if (drop && s.view != dynamic_cast<const OdGiConveyorContext*>(c.device->viewAt(0))) return;
      ++changes;
      if (change == kWhole)
        c.device->invalidate();
      else if (!drop)
        setRegionColour(d.lines[s.meets(line8) ? 2 : 8], OdUInt16(1 + changes % 6));
      else if (changes == 1)
        c.model->invalidate(c.device->viewAt(1));
    };
    c.device->invalidate();
    for (int update = 0; update < (drop ? 1 : 2); ++update) {
      SCOPED_TRACE(update);
      c.device->m_passes.clear();
      changes = 0;
      c.draw();
      EXPECT_LT(0, changes);
      if (partial) {
        EXPECT_GE(passes, c.device->m_passes.size());
      }
      EXPECT_EQ(drop, c.helper->isValid());
    }
    c.device->m_terminal.onStroke = nullptr;
    c.draw();
    EXPECT_TRUE(c.helper->isValid());
    expectFreshPicture(c, d, drop);
  }
}

// A view whose draw fails after a change of line 8 (in the helper's view alone, drawn already
// outside the device's invalid rectangle): the failure goes on to the caller, the region of the
// change stays invalid on the device, and the next update shows what a fresh draw shows.
TEST(GraphicsCacheRegion, AChangeWhileTheViewsDrawOutlivesAFailedDraw)
{
  PairDrawing d;
  PictureHelper c;
  OdGsBaseVectorizeView* left = drawnWithLeftView(c, d);
  ASSERT_NE(nullptr, left);
  const OdGsDeviceRect line8 = regionOfEntity(*c.model, *c.view, d.lines[8]);
  ASSERT_FALSE(inside(line8, left->deviceRect()));
  c.device->invalidate(left->deviceRect());
  changeWhileDrawing(c, dynamic_cast<const OdGiConveyorContext*>(left), 1, [&] {
    setRegionColour(d.lines[8], 6);
    throw OdError(eInvalidInput);
  });
  EXPECT_THROW(c.draw(), OdError);
  EXPECT_FALSE(c.helper->isValid());
  EXPECT_TRUE(std::any_of(c.device->invalidRects().begin(), c.device->invalidRects().end(),
                          [&](const OdGsDeviceRect& r) { return inside(line8, r); }))
      << "the changed region is invalid";
  c.draw();
  EXPECT_TRUE(c.helper->isValid());
  expectFreshPicture(c, d, true);
}

// An entity changed or erased from inside the draw of its own stroke (its cached recording, a
// reference's contents or an attribute playing): the draw goes on without harm, the change is
// drawn at that update or the next, and the picture is a fresh draw's. Line 8 recoloured, line 0
// (the first child of the container) erased; the block's line recoloured or erased, the reference
// up left recoloured, while that reference draws; an attribute of it recoloured or erased while
// the attribute draws; a grid's attribute recoloured while its second cell draws.
// Each from the kept recordings and from recordings made anew.
TEST(GraphicsCacheRegion, AnEntityChangedWhileItsOwnRecordingPlaysIsDrawnAnew)
{
  enum Target { kLine8, kLine0, kBlockLine, kReference, kAttribute, kGridAttribute };
  enum Change { kColour, kErase, kWholeCache };
  struct Case
  {
    const char* what;
    Target target;
    Change change;
  };
  const Case cases[] = {{"line 8 recoloured", kLine8, kColour},
                        {"line 0 erased", kLine0, kErase},
                        {"the block's line recoloured", kBlockLine, kColour},
                        {"the block's line erased", kBlockLine, kErase},
                        {"the whole cache dropped while the block's line draws", kBlockLine, kWholeCache},
                        {"the reference recoloured", kReference, kColour},
                        {"the attribute recoloured", kAttribute, kColour},
                        {"the attribute erased", kAttribute, kErase},
                        {"the grid's attribute recoloured", kGridAttribute, kColour}};
  for (const bool anew : {false, true})
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.what) + (anew ? ", recorded anew first" : ""));
    BlockPairDrawing d;
    OdDbObjectId blockLine =
        OdDbBlockTableRecord::castFrom(d.blockId.openObject().get())->newIterator()->objectId();
    OdDbObjectId attribute, grid;
    if (k.target == kGridAttribute) {
      // Two cells side by side, between the references.
      OdDbMInsertBlockPtr g = OdDbMInsertBlock::createObject();
      g->setDatabaseDefaults(d.db.get());
      g->setBlockTableRecord(d.blockId);
      g->setPosition(OdGePoint3d(40, 30, 0));
      g->setColumnCount(2);
      g->setRowCount(1);
      g->setColumnSpacing(20.0);
      grid = OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
                 ->appendEntity(g.get());
    }
    if (k.target == kAttribute || k.target == kGridAttribute) {
      OdDbAttributePtr a = OdDbAttribute::createObject();
      a->setDatabaseDefaults(d.db.get());
      a->setTag(OD_T("TAG"));
      a->setTextString(OD_T("WWW"));
      a->setPosition(k.target == kAttribute ? OdGePoint3d(20, 30, 0) : OdGePoint3d(50, 30, 0));
      a->setHeight(2);
      const OdDbObjectId owner = k.target == kAttribute ? d.references[0] : grid;
      attribute = OdDbBlockReference::castFrom(owner.openObject(OdDbObject::kForWrite).get())->appendAttribute(a.get());
    }
    if (grid) {
      // Clipped about all of it: drawn cell by cell, each further cell with its own attribute node.
      OdGePoint2dArray boundary;
      for (const OdGePoint2d& p : {OdGePoint2d(-1, -1), OdGePoint2d(40, -1), OdGePoint2d(40, 8), OdGePoint2d(-1, 8)})
        boundary.append(p);
      clipReference(*OdDbBlockReference::castFrom(grid.openObject(OdDbObject::kForWrite).get()), boundary, true);
    }
    const OdDbObjectId changed = k.target == kLine8       ? d.lines[8]
                                 : k.target == kLine0     ? d.lines[0]
                                 : k.target == kBlockLine ? blockLine
                                 : k.target == kReference ? d.references[0]
                                                          : attribute;
    // The stroke that sets the change off: one of the changed entity, or of the reference it lies in.
    const OdDbObjectId drawn = k.target == kBlockLine       ? d.references[0]
                               : k.target == kGridAttribute ? grid
                                                            : changed;
    PictureHelper c;
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    ASSERT_TRUE(c.helper->isValid());
    OdGsDeviceRect region = regionOfEntity(*c.model, *c.view, drawn);
    ASSERT_TRUE(region.m_max.x > region.m_min.x);
    // The grid's second cell: the right half of the grid.
    if (k.target == kGridAttribute) region.m_min.x = (region.m_min.x + region.m_max.x) / 2;
    // Changed at every stroke there (recorded anew in the same update, it is changed again while
    // its fresh recording plays), erased once.
    const size_t nodes = c.model->numNodes();
    int changes = 0;
    c.device->m_terminal.onStroke = [&](const Stroke& s) {
      if (!s.meets(region) || (k.change == kErase && changes > 0)) return;
      ++changes;
      if (k.change == kErase)
        changed.openObject(OdDbObject::kForWrite)->erase();
      else if (k.change == kWholeCache)
        c.model->invalidate();
      else
        setRegionColour(changed, OdUInt16(1 + changes));
    };
    // Played from the recordings of the first draw (or recorded anew, every recording dropped),
    // then from what the first play kept of them.
    if (anew) c.model->invalidate();
    for (int update = 0; update < 2; ++update) {
      SCOPED_TRACE(update);
      if (k.change == kErase && changes > 0) break;
      c.device->invalidate();
      c.draw();
      EXPECT_LT(0, changes);
    }
    // An erased entity's node, set aside while it drew, is gone once the draw ended (the block's
    // line has none in the model).
    const bool nodeGoes = k.change == kErase && k.target != kBlockLine;
    EXPECT_EQ(nodes - (nodeGoes ? 1 : 0), c.model->numNodes());
    c.device->m_terminal.onStroke = nullptr;
    c.draw();
    EXPECT_TRUE(c.helper->isValid());
    expectFreshPicture(c, d);
  }
}

}  // namespace graphicsCacheRegionTestFile
}  // namespace
