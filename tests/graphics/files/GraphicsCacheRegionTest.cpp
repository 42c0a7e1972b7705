// What a change of the drawing makes invalid through the layout helper and its graphics cache, on
// a device that redraws only its invalid rectangles: a changed or erased entity invalidates its
// own region (its device box, one pixel wider each way) and the next update draws and records
// that entity alone; an entity added, or a change the cache cannot place, redraws the whole view;
// a region is widened by half the lineweight's width; a paper layout's overall view stays valid
// when only a model-space entity changes; a changed block record invalidates its references'
// regions alone.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/db/OdGiContextForDbDatabase.h"
#include "graphics/gs/db/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"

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
// the new entity alone is recorded. A changed layer is no entity's region: the view asks the
// model and draws whole again.
TEST(GraphicsCacheRegion, AnAddedEntityOrAChangedLayerRedrawsTheWholeView)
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
// external drawing: the view draws whole again (the reference recorded anew all the same).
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
    EXPECT_EQ(dependent ? 11u : 1u, c.model->drawnCount()) << "the view draws what meets the region";
    EXPECT_EQ(dependent ? 22u : 2u, c.device->m_terminal.points.size());
    EXPECT_TRUE(c.helper->isValid());
  }
}
