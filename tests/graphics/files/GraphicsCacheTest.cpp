// The graphics cache over real drawings: every layout of every DWG and DXF sample drawn twice
// through the layout helpers into a device whose views cache what entities draw. The redraw
// plays every entity's metafile (no entity is drawn anew) and gives the device exactly what the
// first draw gave; after one entity of model space changes, only that entity is drawn anew.
// Drawings made here show what appending, erasing and freezing do to the cache, and changes
// inside block definitions.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNodeImpl.h"
#include "graphics/gs/OdGsProbeTraits.h"
#include "graphics/gi/OdGiMapperData.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/ReferenceClip.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/graphics/files/ModelSpacesThatDrawNothing.h"
#include "tests/support/test_data.h"

namespace
{
// Every point that reaches the device, in order, the number of primitives and the colour and
// linetype of each.
class CacheTerminal : public OdGiGeometrySimplifier
{
public:
  std::vector<OdGePoint3d> m_points;
  std::vector<std::pair<OdUInt32, OdDbStub*>> m_traits;
  size_t m_primitives = 0;
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override { add(n, points); }
  void polygonOut(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*) override { add(n, points); }
  void emitXline(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    const OdGePoint3d p[2] = {a, b};
    add(2, p);
  }
  void emitRay(const OdGePoint3d& a, const OdGePoint3d& b) override { emitXline(a, b); }
  void clear()
  {
    m_points.clear();
    m_traits.clear();
    m_primitives = 0;
  }

private:
  void add(OdInt32 n, const OdGePoint3d* points)
  {
    ++m_primitives;
    m_points.insert(m_points.end(), points, points + n);
    if (OdGiConveyorContext* context = drawContext())
      m_traits.emplace_back(context->effectiveTraits().m_color.color(), context->effectiveTraits().m_lineType);
  }
};

class CacheView : public TerminalContextView<CacheTerminal>
{
public:
  // The regeneration type the view draws in (set by a test).
  OdGiRegenType m_regenType = kOdGiStandardDisplay;
  OdGiRegenType regenType() const override
  {
    OdGsBaseVectorizeView::regenType();
    return m_regenType;
  }
  // Set by a test: the vectorizer takes this layer's traits just before the frozen-layer step,
  // as if something on the layer had just been drawn. The layer traits it holds before and
  // after the step are kept.
  OdDbStub* m_layerHeldAtTheStep = nullptr;
  OdGiLayerTraitsData m_layerTraitsBeforeTheStep, m_layerTraitsAfterTheStep;
  void propagateLayerChanges() override
  {
    if (m_layerHeldAtTheStep) {
      setLayer(m_layerHeldAtTheStep);
      effectiveTraits();
    }
    m_layerTraitsBeforeTheStep = layerTraits();
    OdGsBaseVectorizeView::propagateLayerChanges();
    m_layerTraitsAfterTheStep = layerTraits();
  }
};

class CacheDevice : public OdGsBaseVectorizeDevice
{
public:
  CacheTerminal m_terminal;
  CacheDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_terminal.setDeviation(deviations);
  }
  bool m_cached = true;
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
  bool usesGraphicsCache() const override { return m_cached; }

protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<CacheView>::createObject();
    view->m_terminal = &m_terminal;
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

OdResult resultOfCall(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// Points equal to the bit, NaN equal to NaN.
size_t firstDifference(const std::vector<OdGePoint3d>& a, const std::vector<OdGePoint3d>& b)
{
  const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (!same(a[i].x, b[i].x) || !same(a[i].y, b[i].y) || !same(a[i].z, b[i].z)) return i;
  return a.size() == b.size() ? size_t(-1) : std::min(a.size(), b.size());
}

struct CachedLayout
{
  OdSmartPtr<OdRxObjectImpl<CacheDevice>> device = OdRxObjectImpl<CacheDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  // Draws the whole device again: the regenerations it took.
  OdUInt64 redraw()
  {
    device->m_terminal.clear();
    model->resetCounters();
    helper->invalidate();
    helper->update();
    return model->regenerationCount();
  }
};

bool setUp(CachedLayout& c, const OdDbObjectId& layoutId, OdGiContextForDbDatabase* context)
{
  c.helper = odGsSetupLayoutViews(layoutId, c.device.get(), context);
  if (c.helper.isNull() || c.helper->numViews() == 0) return false;
  c.model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(c.helper.get())->gsModel());
  c.helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
  return c.model != nullptr;
}

// The model's list of nodes after a draw: block nodes first, every node counted once, each
// cached reference known to its block's node, each entity node with its container.
void expectNodeList(const OdGsBaseModel& model)
{
  size_t nodes = 0, blocks = 0, layers = 0, entities = 0, containers = 0;
  bool pastBlocks = false;
  for (const OdGsNode* n = model.firstNode(); n; n = n->nextNode()) {
    ++nodes;
    if (n->isBlockNode()) {
      ++blocks;
      EXPECT_FALSE(pastBlocks) << "block nodes stay at the front";
    } else {
      pastBlocks = true;
    }
    if (dynamic_cast<const OdGsLayerNode*>(n)) ++layers;
    if (n->isContainer()) ++containers;
    if (const auto* container = dynamic_cast<const OdGsContainerNode*>(n)) {
      // What a block draws is its list of children, each a node of the container's.
      const bool block =
          !OdDbBlockTableRecord::castFrom(OdDbObjectId(container->drawableId()).openObject().get()).isNull();
      EXPECT_EQ(!block, container->drawsOwnGeometry()) << "a block lists its entities";
      OdUInt32 live = 0;
      for (const OdGsEntityNode* child = container->firstChild(); child; child = child->nextChild()) {
        EXPECT_EQ(container, child->container());
        if (!child->hasFlags(OdGsContainerNode::kChildPurged)) ++live;
      }
      // A reference's attributes are nodes of the container too, drawn by their reference.
      for (const OdGsNode* other = model.firstNode(); other; other = other->nextNode())
        if (const auto* entity = dynamic_cast<const OdGsEntityNode*>(other))
          if (entity->container() == container && model.isBlockReference(model.nestedOwner(entity->drawableId())))
            ++live;
      EXPECT_EQ(container->childCount(), live) << "every child of the container is in its list";
    }
    if (const auto* entity = dynamic_cast<const OdGsEntityNode*>(n)) {
      ++entities;
      // A layout's sheet nests nothing: the view draws it through its own entity node.
      const bool sheet = !OdDbLayout::castFrom(OdDbObjectId(entity->drawableId()).openObject().get()).isNull();
      EXPECT_EQ(!sheet, entity->container() != nullptr) << "drawn by a container, or by a view";
      EXPECT_EQ(entity, model.nodeOf(entity->drawableId()));
    }
    if (const auto* reference = dynamic_cast<const OdGsBlockReferenceNode*>(n)) {
      ASSERT_NE(nullptr, reference->blockNode()) << "a reference knows its block's node";
      EXPECT_EQ(1u, reference->blockNode()->inserts().count(reference->drawableId()));
    }
  }
  EXPECT_EQ(model.numNodes(), nodes);
  EXPECT_EQ(model.numBlockNodes(), blocks);
  EXPECT_EQ(model.numLayerNodes(), layers);
  EXPECT_EQ(model.numEntityNodes(), entities);
  EXPECT_LE(1u, containers) << "the drawables the views draw";
}

// Times the model's containers drew their drawables to list their children.
OdUInt64 listings(const OdGsBaseModel& model)
{
  OdUInt64 count = 0;
  for (const OdGsNode* n = model.firstNode(); n; n = n->nextNode())
    if (const auto* container = dynamic_cast<const OdGsContainerNode*>(n)) count += container->listingCount();
  return count;
}

}  // namespace

class GraphicsCache : public SampleDrawingTest
{
protected:
  std::vector<OdDbObjectId> layouts()
  {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
      if (block.isNull() || block->getLayoutId().isNull()) continue;
      if (block->objectId() == m_db->getModelSpaceId())
        ids.insert(ids.begin(), block->getLayoutId());
      else if (!block->getLayoutId().openObject().isNull())
        ids.push_back(block->getLayoutId());
    }
    return ids;
  }
};

TEST_P(GraphicsCache, ARedrawPlaysEveryEntityAndAChangedEntityAloneIsDrawnAgain)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  const std::vector<OdDbObjectId> ids = layouts();
  if (ids.empty()) GTEST_SKIP() << "no layouts";
  double firstSeconds = 0.0, redrawSeconds = 0.0;
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE("layout " + std::to_string(i));
    CachedLayout c;
    if (!setUp(c, ids[i], &m_context)) continue;
    auto started = std::chrono::steady_clock::now();
    c.helper->update();
    firstSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<OdGePoint3d> first = c.device->m_terminal.m_points;
    const std::vector<std::pair<OdUInt32, OdDbStub*>> firstTraits = c.device->m_terminal.m_traits;
    const size_t primitives = c.device->m_terminal.m_primitives;
    const OdUInt64 drawn = c.model->regenerationCount();
    expectNodeList(*c.model);
    {
      // The same layout drawn without the cache gives the device the same.
      CachedLayout plain;
      plain.device->m_cached = false;
      ASSERT_TRUE(setUp(plain, ids[i], &m_context));
      plain.helper->update();
      EXPECT_EQ(0u, plain.model->regenerationCount());
      EXPECT_EQ(primitives, plain.device->m_terminal.m_primitives) << "primitives without the cache";
      EXPECT_EQ(size_t(-1), firstDifference(first, plain.device->m_terminal.m_points)) << "without the cache";
      EXPECT_TRUE(firstTraits == plain.device->m_terminal.m_traits) << "colours and linetypes without the cache";
    }
    const OdUInt64 listed = listings(*c.model);
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(0u, c.redraw()) << "of " << drawn << " entities drawn at first";
    EXPECT_EQ(listed, listings(*c.model)) << "a redraw walks the containers' children";
    redrawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(primitives, c.device->m_terminal.m_primitives);
    EXPECT_EQ(size_t(-1), firstDifference(first, c.device->m_terminal.m_points)) << "first point that differs";
    EXPECT_TRUE(firstTraits == c.device->m_terminal.m_traits) << "colours and linetypes redrawn";
    if (i != 0 || drawn == 0) continue;
    // Model space: one entity changes colour; its node alone is drawn again, in each view.
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
    // The first entity that takes the change (a proxy keeps its colour).
    bool changed = false;
    OdDbStub* changedId = nullptr;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && !changed; it->step()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
      if (entity.isNull()) continue;
      const OdUInt16 colour = entity->colorIndex() == 1 ? 2 : 1;
      entity->setColorIndex(colour);
      changed = entity->colorIndex() == colour;
      changedId = it->objectId().stub();
    }
    if (!changed) continue;
    EXPECT_FALSE(c.helper->isValid()) << "the change reaches the device";
    const OdGsEntityNode* node = c.model->entityNode(changedId, false);
    const OdUInt64 before = node ? node->regenerationCount() : 0;
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(OdUInt64(c.helper->numViews()), c.model->regenerationCount());
    EXPECT_EQ(listed, listings(*c.model)) << "model space's children are walked, not listed again";
    // Drawn anew: that entity's node, once in each view that draws it.
    node = c.model->entityNode(changedId, false);
    ASSERT_NE(nullptr, node) << "the changed entity has a node";
    EXPECT_TRUE(node->hasFlags(OdGsNode::kChild)) << "a child of model space's container";
    expectNodeList(*c.model);
    EXPECT_EQ(before + c.model->regenerationCount(), node->regenerationCount()) << "the changed entity's node alone";
    EXPECT_EQ(size_t(-1), firstDifference(first, c.device->m_terminal.m_points)) << "a colour moves nothing";
  }
  RecordProperty("firstDrawMicroseconds", int(firstSeconds * 1e6));
  RecordProperty("redrawMicroseconds", int(redrawSeconds * 1e6));
}

// Model space of every sample, with a multiple insert of one of its blocks added: drawn and
// redrawn as without the cache, the grid's cells playing the first cell's recording where they
// can. Then the layer of its first entity that was drawn changes colour, then is frozen; each
// time only the entities recorded under that layer are drawn again, and the device gets what a
// device without the cache gets.
TEST_P(GraphicsCache, ALayerChangeRedrawsTheEntitiesOnItAsWithoutTheCache)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  const std::vector<OdDbObjectId> ids = layouts();
  if (ids.empty()) GTEST_SKIP() << "no layouts";
  // Filled by the first draw that needs it otherwise, which drops the whole cache.
  m_db->getScaleListDictionaryId(true);
  // A multiple insert of 3 columns and 2 rows of the drawing's first block with entities, in
  // model space (the samples have none of their own).
  {
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
      if (block.isNull() || block->isLayout() || block->isFromExternalReference() || block->newIterator()->done())
        continue;
      OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
      grid->setDatabaseDefaults(m_db.get());
      grid->setBlockTableRecord(block->objectId());
      grid->setColumnCount(3);
      grid->setRowCount(2);
      grid->setColumnSpacing(10.0);
      grid->setRowSpacing(-7.0);
      OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
          ->appendOdDbEntity(grid.get());
      break;
    }
  }
  CachedLayout c;
  if (!setUp(c, ids[0], &m_context)) GTEST_SKIP() << "no view of model space";
  c.helper->update();
  const OdUInt64 all = c.model->regenerationCount();
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  const auto expectAsPlain = [&](const char* what) {
    CachedLayout plain;
    plain.device->m_cached = false;
    ASSERT_TRUE(setUp(plain, ids[0], &m_context));
    plain.helper->update();
    EXPECT_EQ(size_t(-1), firstDifference(plain.device->m_terminal.m_points, c.device->m_terminal.m_points)) << what;
    EXPECT_TRUE(plain.device->m_terminal.m_traits == c.device->m_terminal.m_traits) << what;
  };
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
  int grids = 0, played = 0;
  OdDbObjectId layerId;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull()) continue;
    if (const OdGsMInsertBlockNode* node = c.model->mInsertNode(it->objectId().stub(), false)) {
      ++grids;
      played += node->playedCells();
    }
    if (layerId.isNull() && c.model->layerNode(entity->layerId().stub())) layerId = entity->layerId();
  }
  RecordProperty("multipleInserts", grids);
  RecordProperty("cellsPlayed", played);
  expectAsPlain("the first draw");
  EXPECT_EQ(0u, c.redraw());
  expectAsPlain("the redraw");
  // The multiple insert added above draws in every sample with a block of entities.
  static const modelSpaceRows::Row kDrawNothing[] = {MC_EMPTY_MODEL_SPACES,
                                                     {"dwg/r12/TD1.DWG", "its entities are in paper space"}};
  MC_EXPECT_MODEL_SPACE_DRAWN(kDrawNothing, GetParam(), !layerId.isNull());
  const auto afterChange = [&](const char* what, const std::function<void(OdDbLayerTableRecord*)>& change) {
    SCOPED_TRACE(what);
    const size_t users = c.model->layerNode(layerId.stub())->users().size();
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(layerId.openObject(OdDbObject::kForWrite).get());
      ASSERT_FALSE(layer.isNull());
      change(layer.get());
    }
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_LE(c.model->regenerationCount(), users * views) << "the entities recorded under the layer";
    if (users < all) {
      EXPECT_LT(c.model->regenerationCount(), all);
    }
    expectAsPlain(what);
  };
  afterChange("the colour", [](OdDbLayerTableRecord* layer) { layer->setColorIndex(layer->colorIndex() == 1 ? 2 : 1); });
  if (c.model->layerNode(layerId.stub())) afterChange("frozen", [](OdDbLayerTableRecord* layer) { layer->setIsFrozen(true); });
}

INSTANTIATE_TEST_SUITE_P(Samples, GraphicsCache, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf"})),
                         McSampleName());

namespace
{
// Zooms the view into the lower left quarter of what it draws (of its field when it draws
// nothing).
void zoomToCorner(OdGsView* view)
{
  const OdGePoint3d position = view->position(), target = view->target();
  const OdGeVector3d up = view->upVector();
  const OdGeVector3d direction = position - target;
  OdGePoint3d centre = target;
  double w = view->fieldWidth() / 2.0, h = view->fieldHeight() / 2.0;
  OdGsBaseVectorizeView* base = dynamic_cast<OdGsBaseVectorizeView*>(view);
  OdGeExtents3d eye;
  if (base && base->viewExtents(eye) && eye.maxPoint().x > eye.minPoint().x && eye.maxPoint().y > eye.minPoint().y) {
    w = (eye.maxPoint().x - eye.minPoint().x) / 2.0;
    h = (eye.maxPoint().y - eye.minPoint().y) / 2.0;
    centre = base->getEyeToWorldTransform() *
             OdGePoint3d(eye.minPoint().x + w / 2.0, eye.minPoint().y + h / 2.0, (eye.minPoint().z + eye.maxPoint().z) / 2.0);
  } else {
    const OdGeVector3d x = up.crossProduct(direction).normal();
    centre = target - x * (w / 2.0) - up * (h / 2.0);
  }
  view->setView(centre + direction, centre, up, w, h,
                view->isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
}

// What the device received.
struct Output
{
  std::vector<OdGePoint3d> points;
  std::vector<std::pair<OdUInt32, OdDbStub*>> traits;
  size_t primitives = 0;
  OdUInt64 drawn = 0;
  OdUInt64 culled = 0;
};

Output updateAndTake(CachedLayout& c)
{
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  return {c.device->m_terminal.m_points, c.device->m_terminal.m_traits, c.device->m_terminal.m_primitives,
          c.model->drawnCount(), c.model->culledCount()};
}

void expectSameOutput(const Output& a, const Output& b, const char* what)
{
  EXPECT_EQ(a.primitives, b.primitives) << what;
  EXPECT_EQ(size_t(-1), firstDifference(a.points, b.points)) << what;
  EXPECT_TRUE(a.traits == b.traits) << what;
}
}  // namespace

// Model space drawn, then zoomed into a corner: the entities outside the corner are skipped
// through the spatial index, and the device gets what it gets with the index off.
TEST_P(GraphicsCache, AViewZoomedToACornerSkipsWhatLiesOutsideAndDrawsTheSame)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  const std::vector<OdDbObjectId> ids = layouts();
  if (ids.empty()) GTEST_SKIP() << "no layouts";
  CachedLayout indexed, plain;
  if (!setUp(indexed, ids[0], &m_context)) GTEST_SKIP() << "no views";
  ASSERT_TRUE(setUp(plain, ids[0], &m_context));
  plain.model->enableSpatialIndex(false);
  {
    // A first draw of the layout loads what drawing it needs (fonts, linetypes), so that the
    // two timed draws below differ only by the measuring of what the entities draw.
    CachedLayout warm;
    ASSERT_TRUE(setUp(warm, ids[0], &m_context));
    warm.model->enableSpatialIndex(false);
    updateAndTake(warm);
  }
  auto started = std::chrono::steady_clock::now();
  const Output whole = updateAndTake(indexed);
  const double measuredSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(0u, whole.culled) << "nothing is measured before the first draw";
  started = std::chrono::steady_clock::now();
  const Output wholePlain = updateAndTake(plain);
  const double plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  expectSameOutput(whole, wholePlain, "the whole view");
  RecordProperty("firstDrawMeasuredMicroseconds", int(measuredSeconds * 1e6));
  RecordProperty("firstDrawUnmeasuredMicroseconds", int(plainSeconds * 1e6));
  for (int i = 0; i < indexed.helper->numViews(); ++i) {
    zoomToCorner(indexed.helper->viewAt(i));
    zoomToCorner(plain.helper->viewAt(i));
  }
  const Output corner = updateAndTake(indexed), cornerPlain = updateAndTake(plain);
  expectSameOutput(corner, cornerPlain, "zoomed with and without the index");
  EXPECT_EQ(corner.drawn + corner.culled, cornerPlain.drawn) << "every entity is drawn or skipped";
  EXPECT_EQ(0u, cornerPlain.culled);
  RecordProperty("drawnWithIndex", int(corner.drawn));
  RecordProperty("drawnWithoutIndex", int(cornerPlain.drawn));
  // The zoomed view again: what it skipped stays skipped, the output stays the same.
  indexed.helper->invalidate();
  const Output again = updateAndTake(indexed);
  expectSameOutput(corner, again, "zoomed, redrawn");
  EXPECT_GE(again.culled, corner.culled) << "entities measured in the corner may be skipped now";
}

namespace
{
const std::string kSmallSample = "dwg/r2000/sample_AC1015.dwg";

OdDbDatabasePtr loadSample(FrontEndKit& kit, const std::string& sample = kSmallSample)
{
  kit.host().meter().setQuiet(true);
  return kit.host().readFile(from_utf8(mc_data_path(sample)));
}

OdDbObjectId appendLine(OdDbDatabase* db, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(start);
  line->setEndPoint(end);
  return space->appendOdDbEntity(line.get());
}
}  // namespace

// What changes of a drawing do to the cache: an appended entity is drawn alone, an erased one
// costs nothing and is gone, a layer frozen in the view draws everything again, a changed layer
// the entities recorded under it.
TEST(GraphicsCacheChanges, AppendEraseFreezeAndLayerChanges)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  CachedLayout c;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  const OdUInt64 all = c.model->regenerationCount();
  ASSERT_GT(all, 0u);
  const std::vector<OdGePoint3d> first = c.device->m_terminal.m_points;

  const OdGsContainerNode* container = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, container);
  const OdUInt64 listed = container->listingCount();
  EXPECT_EQ(1u, listed) << "listed at the first draw";
  const OdUInt32 children = container->childCount();
  const OdDbObjectId lineId = appendLine(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(views, c.model->regenerationCount()) << "the appended line alone";
  EXPECT_GT(c.device->m_terminal.m_points.size(), first.size());
  EXPECT_EQ(listed + 1, container->listingCount()) << "the line is merged into the list once";
  EXPECT_EQ(children + 1, container->childCount());
  ASSERT_NE(nullptr, c.model->entityNode(lineId.stub(), false));
  EXPECT_EQ(c.model->entityNode(lineId.stub(), false), container->lastChild()) << "drawn last";

  {
    OdDbObjectPtr line = lineId.openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(line.isNull());
    line->erase();
  }
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(0u, c.model->regenerationCount()) << "nothing is drawn for an erased entity";
  EXPECT_EQ(size_t(-1), firstDifference(first, c.device->m_terminal.m_points));
  EXPECT_EQ(children, container->childCount());
  EXPECT_EQ(0u, container->purgeCount()) << "purged at the update";
  expectNodeList(*c.model);

  c.helper->viewAt(0)->freezeLayer(db->getLayerZeroId().stub());
  EXPECT_GT(c.redraw(), 0u) << "the view's state changed: what it caches is drawn again";
  c.helper->viewAt(0)->thawLayer(db->getLayerZeroId().stub());
  c.redraw();
  EXPECT_EQ(0u, c.redraw());

  // Layer 0 has a node: turned off or on, the entities recorded by layer play by it, the others
  // recorded under it (references) are drawn again, the rest played.
  OdDbStub* const zero = db->getLayerZeroId().stub();
  ASSERT_NE(nullptr, c.model->layerNode(zero));
  OdUInt64 onLayerZero = 0, byLayerZero = 0;
  for (OdDbStub* user : c.model->layerNode(zero)->users()) {
    const OdGsEntityNode* node = c.model->entityNode(user, false);
    ++(node && node->playsByLayer() ? byLayerZero : onLayerZero);
  }
  EXPECT_GT(byLayerZero, 0u) << "entities recorded by layer";
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(db->getLayerZeroId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layer.isNull());
    layer->setIsOff(!layer->isOff());
  }
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(onLayerZero * views, c.model->regenerationCount()) << "the entities on layer 0 not recorded by it";
  EXPECT_LT(c.model->regenerationCount(), all);
  CachedLayout plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(setUp(plain, space->getLayoutId(), &context));
  plain.helper->update();
  EXPECT_EQ(size_t(-1), firstDifference(plain.device->m_terminal.m_points, c.device->m_terminal.m_points))
      << "as without the cache";
  EXPECT_TRUE(plain.device->m_terminal.m_traits == c.device->m_terminal.m_traits);
}

namespace
{
class IdReactor : public OdGsSelectionReactor
{
public:
  std::vector<OdDbStub*> m_ids;
  bool selected(const OdGiDrawableDesc& desc) override
  {
    m_ids.push_back(desc.persistId);
    return true;
  }
};
}  // namespace

// A paper layout's views: paper space nests its entities and has a root container; the sheet
// nests nothing and is drawn through an entity node of its own, played at a redraw and drawn
// again, alone, when the layout changes.
TEST(GraphicsCacheChanges, ALayoutsSheetIsAnEntityNodeAndPaperSpaceAContainer)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  const OdDbObjectId layoutId = paper->getLayoutId();
  paper.release();
  CachedLayout c;
  ASSERT_TRUE(setUp(c, layoutId, &context));
  c.helper->update();
  ASSERT_NE(nullptr, c.model->containerNode(db->getPaperSpaceId().stub()));
  EXPECT_EQ(nullptr, c.model->containerNode(layoutId.stub()));
  const OdGsEntityNode* sheet = c.model->entityNode(layoutId.stub(), false);
  ASSERT_NE(nullptr, sheet);
  EXPECT_EQ(nullptr, sheet->container());
  EXPECT_EQ(1u, sheet->regenerationCount()) << "drawn once, by the sheet's view";
  const std::vector<OdGePoint3d> first = c.device->m_terminal.m_points;
  EXPECT_EQ(0u, c.redraw());
  EXPECT_EQ(size_t(-1), firstDifference(first, c.device->m_terminal.m_points)) << "played as drawn";
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(layoutId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(layout.isNull());
    layout->setLimCheck(!layout->getLimCheck());
  }
  EXPECT_FALSE(c.helper->isValid()) << "the change reaches the device";
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(1u, c.model->regenerationCount()) << "the sheet alone";
  EXPECT_EQ(2u, c.model->entityNode(layoutId.stub(), false)->regenerationCount());
  EXPECT_EQ(size_t(-1), firstDifference(first, c.device->m_terminal.m_points));
}

// Selection in a perspective view finds a line where the view shows it: its far end drawn
// nearer the middle, not where a parallel view would put it. The container's index is asked
// with the frustum through the window: of the children with a box only the line is tested;
// with the back clip plane before the front one no child with a box is.
// A new draw order of model space lists its container again; its entities are played, not
// drawn again, in the new order.
TEST(GraphicsCacheChanges, ANewDrawOrderListsTheContainerAgainAndPlaysItsEntities)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  OdDbObjectId first;
  {
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    first = it->objectId();
  }
  {
    OdDbBlockTableRecordPtr writable = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(writable->getSortentsTable(true).isNull());
  }
  CachedLayout c;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &context));
  c.helper->update();
  const OdGsContainerNode* container = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, container);
  const OdUInt64 listed = container->listingCount();
  {
    OdDbBlockTableRecordPtr writable = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdArray<OdDbObjectId> ids;
    ids.append(first);
    writable->getSortentsTable(false)->moveToTop(ids);
  }
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(0u, c.model->regenerationCount()) << "every entity played";
  EXPECT_LT(listed, container->listingCount()) << "listed again";
  EXPECT_EQ(c.model->entityNode(first.stub(), false), container->lastChild()) << "drawn last now";
}

// A real drawing whose model space a sort-entities table orders: the container lists its
// children in the table's order, and a new order links the same nodes again in the new order
// (the container stays valid meanwhile, no node is made): every entity is played, and the device
// gets what a device without the cache gets.
TEST(GraphicsCacheChanges, ANewDrawOrderLinksTheSameNodesAgainInTheTablesOrder)
{
  const std::string sample = "dwg/r2000/TS1.dwg";
  MC_REQUIRE_SAMPLE(sample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit, sample);
  ASSERT_FALSE(db.isNull());
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  const auto openSpace = [&](OdDbObject::OpenMode mode) {
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(mode).get());
  };
  const auto tableOrder = [&] {
    OdArray<OdDbObjectId> ids;
    openSpace(OdDbObject::kForRead)->getSortentsTable(false)->getFullDrawOrder(ids);
    std::vector<OdDbStub*> stubs;
    for (const OdDbObjectId& id : ids) stubs.push_back(id.stub());
    return stubs;
  };
  ASSERT_FALSE(openSpace(OdDbObject::kForRead)->getSortentsTable(false).isNull()) << "the sample orders model space";
  CachedLayout c;
  ASSERT_TRUE(setUp(c, openSpace(OdDbObject::kForRead)->getLayoutId(), &context));
  c.helper->update();
  const OdGsContainerNode* container = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, container);
  const auto children = [&] {
    std::vector<OdDbStub*> ids;
    for (const OdGsEntityNode* child = container->firstChild(); child; child = child->nextChild()) {
      EXPECT_FALSE(child->hasFlags(OdGsContainerNode::kFrontInserted));
      ids.push_back(child->drawableId());
    }
    return ids;
  };
  const std::vector<OdDbStub*> first = tableOrder();
  ASSERT_GT(first.size(), 4u);
  ASSERT_NE(first, [&] {
    std::vector<OdDbStub*> appended;
    for (OdDbObjectIteratorPtr it = openSpace(OdDbObject::kForRead)->newIterator(); !it->done(); it->step())
      appended.push_back(it->objectId().stub());
    return appended;
  }()) << "the table changes the order";
  EXPECT_EQ(first, children());
  std::vector<const OdGsEntityNode*> nodes;
  for (OdDbStub* id : first) nodes.push_back(c.model->entityNode(id, false));
  const size_t nodeCount = c.model->numNodes();
  const OdUInt64 listed = container->listingCount();
  {
    OdArray<OdDbObjectId> moved;
    for (size_t i = 0; i < 3; ++i) moved.append(OdDbObjectId(first[i]));
    openSpace(OdDbObject::kForWrite)->getSortentsTable(false)->moveToTop(moved);
  }
  EXPECT_TRUE(container->hasFlags(OdGsNode::kValid)) << "the list is kept to be linked again";
  const std::vector<OdDbStub*> second = tableOrder();
  ASSERT_NE(first, second);
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(0u, c.model->regenerationCount()) << "every entity played";
  EXPECT_EQ(listed + 1, container->listingCount()) << "listed once more";
  EXPECT_EQ(second, children());
  EXPECT_EQ(nodeCount, c.model->numNodes()) << "no node made";
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(nodes[i], c.model->entityNode(first[i], false));
  CachedLayout plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(setUp(plain, openSpace(OdDbObject::kForRead)->getLayoutId(), &context));
  plain.helper->update();
  ASSERT_FALSE(plain.device->m_terminal.m_points.empty());
  EXPECT_EQ(size_t(-1), firstDifference(plain.device->m_terminal.m_points, c.device->m_terminal.m_points));
  EXPECT_TRUE(plain.device->m_terminal.m_traits == c.device->m_terminal.m_traits);
}

TEST(GraphicsCacheSelection, APerspectiveViewSelectsWhereItDrawsTheLine)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  const OdGePoint3d centre(1e5, 1e5, 0);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  CachedLayout c;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &context));
  OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
  ASSERT_NE(nullptr, view);
  view->setView(centre + OdGeVector3d::kZAxis * 50.0, centre, OdGeVector3d::kYAxis, 10.0, 10.0, OdGsView::kPerspective);
  const double f = view->focalLength();
  ASSERT_GT(f, 0.0);
  // From the middle to a point as far behind the target as the eye is before it.
  const OdGePoint3d far = centre + OdGeVector3d(4, 2, -f);
  const OdDbObjectId lineId = appendLine(db.get(), centre, far);
  c.helper->update();
  const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
  const OdGePoint3d shown = toDevice * far, parallel = toDevice * (centre + OdGeVector3d(4, 2, 0));
  ASSERT_GT(OdGePoint2d(shown.x, shown.y).distanceTo(OdGePoint2d(parallel.x, parallel.y)), 10.0);
  const auto select = [&](const OdGePoint3d& at) {
    IdReactor reactor;
    const OdGePoint2d window[2] = {OdGePoint2d(at.x - 2, at.y - 2), OdGePoint2d(at.x + 2, at.y + 2)};
    view->select(window, 2, &reactor, OdGiSelectProc::kCrossing);
    return reactor.m_ids;
  };
  const std::vector<OdDbStub*> line = {lineId.stub()}, none;
  EXPECT_EQ(line, select(shown));
  EXPECT_EQ(none, select(parallel));
  // The children without a box for the view are not in its index: they are always tested.
  const OdGsContainerNode* container = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, container);
  OdUInt64 unboxed = 0;
  for (OdGsEntityNode* child = container->firstChild(); child; child = child->nextChild()) {
    OdGeExtents3d box;
    if (!child->worldExtents(view, box)) ++unboxed;
  }
  ASSERT_LT(unboxed + 10u, container->childCount());
  c.model->resetCounters();
  EXPECT_EQ(line, select(shown));
  EXPECT_EQ(unboxed + 1u, c.model->drawnCount()) << "the line tested, the other boxed children passed over";
  view->setEnableFrontClip(true);
  view->setFrontClip(1.0);
  view->setEnableBackClip(true);
  view->setBackClip(2.0);
  c.model->resetCounters();
  EXPECT_EQ(none, select(shown));
  EXPECT_EQ(unboxed, c.model->drawnCount()) << "no boxed child tested";
}

// A selection passes over a cached line by its recorded box when the box, as the view draws it,
// lies apart from the window, and plays it when the window meets it: in a parallel and in a
// perspective view.
TEST(GraphicsCacheSelection, ALineWhoseBoxLiesApartIsPassedOverInParallelAndPerspective)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective}) {
    SCOPED_TRACE(projection == OdGsView::kParallel ? "parallel" : "perspective");
    FrontEndKit kit;
    OdDbDatabasePtr db = loadSample(kit);
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db.get());
    const OdGePoint3d centre(1e5, 1e5, 0);
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    CachedLayout c;
    ASSERT_TRUE(setUp(c, space->getLayoutId(), &context));
    OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
    ASSERT_NE(nullptr, view);
    view->setView(centre + OdGeVector3d::kZAxis * 50.0, centre, OdGeVector3d::kYAxis, 10.0, 10.0, projection);
    const double f = view->focalLength();
    ASSERT_GT(f, 0.0);
    const OdGePoint3d far = centre + OdGeVector3d(4, 2, -f);
    const OdDbObjectId lineId = appendLine(db.get(), centre, far);
    c.helper->update();
    const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
    const auto select = [&](const OdGePoint3d& at, OdUInt64& culled) {
      IdReactor reactor;
      const OdGePoint3d d = toDevice * at;
      const OdGePoint2d window[2] = {OdGePoint2d(d.x - 2, d.y - 2), OdGePoint2d(d.x + 2, d.y + 2)};
      c.model->resetCounters();
      view->select(window, 2, &reactor, OdGiSelectProc::kCrossing);
      culled = c.model->culledCount();
      return reactor.m_ids;
    };
    const std::vector<OdDbStub*> line = {lineId.stub()}, none;
    OdUInt64 culledAtLine = 0, culledAway = 0;
    EXPECT_EQ(line, select(far, culledAtLine));
    // As far from the middle on the other side: the line's box does not reach there.
    EXPECT_EQ(none, select(centre - OdGeVector3d(4, 2, 0), culledAway));
    EXPECT_EQ(culledAtLine + 1, culledAway) << "the line passed over by its box";
  }
}

// Selection through a view whose entities are cached: a line alone in the view is found by a
// crossing window at its middle and by a window around it, not by a window that holds only part
// of it; the selection plays the metafiles and leaves the view valid.
TEST(GraphicsCacheSelection, WindowsAndCrossingsFindTheLine)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  const OdGePoint3d start(1e5, 1e5, 0), end(1e5 + 4, 1e5 + 2, 0);
  const OdDbObjectId lineId = appendLine(db.get(), start, end);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  CachedLayout c;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &context));
  OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
  ASSERT_NE(nullptr, view);
  const OdGePoint3d centre = start + (end - start) / 2.0;
  view->setView(centre + OdGeVector3d::kZAxis, centre, OdGeVector3d::kYAxis, 10.0, 10.0);
  c.helper->update();
  ASSERT_TRUE(view->isValid());
  const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
  const OdGePoint3d a = toDevice * start, b = toDevice * end, m = toDevice * centre;
  const auto select = [&](std::vector<OdGePoint2d> points, int mode) {
    IdReactor reactor;
    c.model->resetCounters();
    view->select(points.data(), int(points.size()), &reactor, mode);
    EXPECT_EQ(0u, c.model->regenerationCount()) << "selection plays the cache";
    return reactor.m_ids;
  };
  const std::vector<OdDbStub*> line = {lineId.stub()}, none;
  EXPECT_EQ(line, select({OdGePoint2d(m.x - 2, m.y - 2), OdGePoint2d(m.x + 2, m.y + 2)}, OdGiSelectProc::kCrossing));
  EXPECT_EQ(line, select({OdGePoint2d(m.x, m.y)}, OdGiSelectProc::kPoint));
  EXPECT_EQ(line, select({OdGePoint2d(std::min(a.x, b.x) - 5, std::min(a.y, b.y) - 5),
                          OdGePoint2d(std::max(a.x, b.x) + 5, std::max(a.y, b.y) + 5)},
                         OdGiSelectProc::kWindow));
  EXPECT_EQ(none, select({OdGePoint2d(m.x - 2, m.y - 2), OdGePoint2d(m.x + 2, m.y + 2)}, OdGiSelectProc::kWindow));
  EXPECT_EQ(none, select({OdGePoint2d(m.x + 50, m.y + 50), OdGePoint2d(m.x + 60, m.y + 60)},
                         OdGiSelectProc::kCrossing));
  EXPECT_TRUE(view->isValid()) << "selecting leaves the view as it was";
  EXPECT_EQ(eInvalidInput, resultOfCall([&] { IdReactor r; view->select(nullptr, 2, &r, OdGiSelectProc::kCrossing); }));
}

// The spatial index through a real drawing: a corner of model space draws fewer entities; a
// line moved into the corner, and erased again, shows and goes; selection finds what it finds
// with the index off, visiting fewer entities.
TEST(GraphicsCacheIndex, MovedAndErasedEntitiesAndSelectionInAZoomedView)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  const OdDbObjectId spaceId = db->getModelSpaceId();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject().get());
  CachedLayout indexed, plain;
  ASSERT_TRUE(setUp(indexed, space->getLayoutId(), &context));
  ASSERT_TRUE(setUp(plain, space->getLayoutId(), &context));
  plain.model->enableSpatialIndex(false);
  OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(indexed.helper->viewAt(0));
  OdGsBaseVectorizeView* plainView = dynamic_cast<OdGsBaseVectorizeView*>(plain.helper->viewAt(0));
  ASSERT_TRUE(view && plainView);
  // A line far off in the drawing; the first draw measures everything.
  const OdGePoint3d target = view->target();
  const OdDbObjectId lineId = appendLine(db.get(), target + OdGeVector3d(1e6, 1e6, 0), target + OdGeVector3d(1e6 + 1, 1e6, 0));
  updateAndTake(indexed);
  updateAndTake(plain);
  zoomToCorner(view);
  zoomToCorner(plainView);
  const Output corner = updateAndTake(indexed), cornerPlain = updateAndTake(plain);
  expectSameOutput(corner, cornerPlain, "the corner");
  EXPECT_LT(corner.drawn, cornerPlain.drawn) << "fewer entities drawn in the corner";
  EXPECT_GT(corner.culled, 0u);

  // Moved into the middle of the corner: its old box must not keep it out.
  const OdGePoint3d middle = view->target();
  {
    OdDbLinePtr line = OdDbLine::castFrom(lineId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(line.isNull());
    line->setStartPoint(middle);
    line->setEndPoint(middle + OdGeVector3d(view->fieldWidth() / 10.0, 0, 0));
  }
  const Output moved = updateAndTake(indexed), movedPlain = updateAndTake(plain);
  expectSameOutput(moved, movedPlain, "the line moved in");
  EXPECT_GT(moved.primitives, corner.primitives) << "the moved line shows";
  // Selection around it finds it, and only what the index off finds.
  const OdGePoint3d m = view->worldToDeviceMatrix() * middle;
  const std::vector<OdGePoint2d> window = {OdGePoint2d(m.x - 3, m.y - 3), OdGePoint2d(m.x + 3, m.y + 3)};
  const auto select = [&](CachedLayout& c, OdGsBaseVectorizeView* v) {
    IdReactor reactor;
    c.model->resetCounters();
    v->select(window.data(), 2, &reactor, OdGiSelectProc::kCrossing);
    std::sort(reactor.m_ids.begin(), reactor.m_ids.end());
    return reactor.m_ids;
  };
  const std::vector<OdDbStub*> found = select(indexed, view);
  const OdUInt64 visited = indexed.model->drawnCount();
  EXPECT_EQ(found, select(plain, plainView));
  EXPECT_TRUE(std::find(found.begin(), found.end(), lineId.stub()) != found.end());
  EXPECT_LT(visited, plain.model->drawnCount()) << "selection visits fewer entities";

  {
    OdDbObjectPtr line = lineId.openObject(OdDbObject::kForWrite);
    line->erase();
  }
  const Output erased = updateAndTake(indexed);
  expectSameOutput(erased, corner, "the line erased");
  expectSameOutput(erased, updateAndTake(plain), "the line erased, index off");
}

// The bitmap device zoomed into a corner after a first draw: the same pixels with the index on
// (entities skipped) and off.
TEST(GraphicsCacheIndex, TheBitmapOfAZoomedCornerIsTheSameWithoutTheIndex)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  const auto render = [&](bool index, OdUInt64& culled) {
    BitmapRenderOptions options;
    options.afterUpdate = [&](OdGsDevice* helper, int updates) {
      OdGsBaseModel* model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper)->gsModel());
      if (!model) return false;
      if (updates > 0) {
        culled = model->culledCount();
        return false;
      }
      model->enableSpatialIndex(index);
      model->resetCounters();
      for (int i = 0; i < helper->numViews(); ++i) zoomToCorner(helper->viewAt(i));
      return true;
    };
    OdGiRasterImagePtr image = renderDatabaseBitmap(db.get(), options);
    return image.isNull() ? std::vector<std::uint8_t>() : bitmapToRgb(*image);
  };
  OdUInt64 culled = 0, culledPlain = 0;
  const std::vector<std::uint8_t> indexed = render(true, culled), plain = render(false, culledPlain);
  ASSERT_FALSE(indexed.empty());
  EXPECT_GT(bitmapInkPixels(indexed, 0xFFFFFF), 0u) << "the corner shows something";
  EXPECT_TRUE(indexed == plain) << "the same pixels";
  EXPECT_GT(culled, 0u);
  EXPECT_EQ(culledPlain, 0u);
}

namespace
{
// A drawing made here: a block PART (three lines and a circle of the block's colour) inserted
// 100 times (turned, red and green, some scaled), a block OUTER (a line and a reference to PART)
// inserted 5 times, and 10 lines of model space.
struct BlockDrawing
{
  OdDbDatabasePtr db;
  OdDbObjectId part, outer, partLine, outerLine, dashes;
  static constexpr OdUInt64 kParts = 100, kOuters = 5, kLines = 10;

  OdDbObjectId addBlock(const OdChar* name)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  }
  static OdDbObjectId addEntity(const OdDbObjectId& blockId, OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject(OdDbObject::kForWrite).get());
    return block->appendEntity(entity);
  }
  static OdDbObjectId addLine(const OdDbObjectId& blockId, const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return addEntity(blockId, line.get());
  }
  static void addReference(const OdDbObjectId& spaceId, const OdDbObjectId& blockId, const OdGePoint3d& at, double angle,
                           OdUInt16 colour = 256, double scale = 1.0, const OdDbObjectId& linetype = OdDbObjectId())
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(at);
    reference->setRotation(angle);
    reference->setColorIndex(colour);
    reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
    if (!linetype.isNull()) reference->setLinetype(linetype);
    addEntity(spaceId, reference.get());
  }

  // Dashed: the circle takes the block's linetype and the red references are dashed.
  explicit BlockDrawing(FrontEndKit& kit, bool dashedReferences = false) : db(kit.host().createDatabase(true, 1))
  {
    part = addBlock(OD_T("PART"));
    partLine = addLine(part, OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
    addLine(part, OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0));
    addLine(part, OdGePoint3d(4, 3, 0), OdGePoint3d(0, 0, 0));
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(2, 1, 0));
    circle->setRadius(0.5);
    circle->setColorIndex(0);   // by block
    if (dashedReferences) circle->setLinetype(db->getLinetypeByBlockId());
    addEntity(part, circle.get());
    OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(OD_T("DASHES"));
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 0.3);
    dashed->setDashLengthAt(1, -0.2);
    dashed->setPatternLength(0.5);
    dashes = OdDbSymbolTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get())->add(dashed.get());
    outer = addBlock(OD_T("OUTER"));
    outerLine = addLine(outer, OdGePoint3d(-1, -1, 0), OdGePoint3d(6, -1, 0));
    addReference(outer, part, OdGePoint3d(0, 0, 0), 0.0);
    const OdDbObjectId space = db->getModelSpaceId();
    for (OdUInt64 i = 0; i < kParts; ++i)
      addReference(space, part, OdGePoint3d(double(i % 10) * 6.0, double(i / 10) * 5.0, 0), double(i) * 0.1,
                   i % 2 ? 1 : 3, i % 3 ? 1.0 : 0.75, i % 2 && dashedReferences ? dashes : OdDbObjectId());
    for (OdUInt64 i = 0; i < kOuters; ++i) addReference(space, outer, OdGePoint3d(double(i) * 9.0, -12.0, 0), 0.0);
    for (OdUInt64 i = 0; i < kLines; ++i)
      addLine(space, OdGePoint3d(double(i) * 6.0, -20.0, 0), OdGePoint3d(double(i) * 6.0 + 4.0, -18.0, 0));
  }
  OdDbObjectId layout() const
  {
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->getLayoutId();
  }
};

// The whole drawing in the view.
void lookAtBlockDrawing(CachedLayout& c)
{
  for (int i = 0; i < c.helper->numViews(); ++i)
    c.helper->viewAt(i)->setView(OdGePoint3d(27, 6, 10), OdGePoint3d(27, 6, 0), OdGeVector3d::kYAxis, 90, 70);
}

// The drawing's model space in a cached device, the whole drawing in its view.
bool setUpBlockDrawing(CachedLayout& c, const BlockDrawing& d, OdGiContextForDbDatabase& context)
{
  context.setDatabase(d.db.get());
  if (!setUp(c, d.layout(), &context)) return false;
  lookAtBlockDrawing(c);
  return true;
}

// The cached device got what the device without the cache got: the same points, colours and
// linetypes.
void expectDrawnAs(const CachedLayout& plain, const CachedLayout& c)
{
  const CacheTerminal& drawn = plain.device->m_terminal;
  EXPECT_EQ(size_t(-1), firstDifference(drawn.m_points, c.device->m_terminal.m_points))
      << "points without the cache";
  EXPECT_TRUE(drawn.m_traits == c.device->m_terminal.m_traits) << "colours and linetypes without the cache";
}
// The device got what a device without the cache gets: the same points, colours and linetypes.
// The views of that device are set up as the cached one's (prepare, when given, after the
// camera).
void expectAsWithoutTheCache(const CachedLayout& c, const OdDbObjectId& layoutId, OdGiContextForDbDatabase* context,
                             const std::function<void(CachedLayout&)>& prepare = nullptr)
{
  CachedLayout plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(setUp(plain, layoutId, context));
  lookAtBlockDrawing(plain);
  if (prepare) prepare(plain);
  plain.helper->update();
  expectDrawnAs(plain, c);
}
// A first draw and a redraw, each as a device without the cache draws.
void drawTwiceAsWithoutTheCache(CachedLayout& c, const BlockDrawing& d, OdGiContextForDbDatabase& context)
{
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  c.helper->update();
  expectAsWithoutTheCache(c, d.layout(), &context);
  c.redraw();
  expectAsWithoutTheCache(c, d.layout(), &context);
}
}  // namespace

// A block's entities are drawn once and played for each reference that draws them alike; a
// change inside a block definition draws again the references that show it (nested ones too)
// and nothing else, records the changed entity alone, and the references show the new
// geometry as a device without the cache does; the block nodes know the references.
// What a drawable draws is recorded before the view's transform: an entity that asked nothing
// of the view is played again after a camera change instead of being drawn anew, and draws as
// without the cache. References are recorded for each view state.
TEST(GraphicsCacheSharing, ACameraChangeDrawsAgainOnlyTheEntitiesThatAreNotShared)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  // Every entity is drawn in every camera: none is left out by the index.
  c.model->enableSpatialIndex(false);
  c.helper->update();
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  const OdUInt64 references = (d.kParts + d.kOuters) * views;
  ASSERT_GE(c.model->regenerationCount(), references + d.kLines * views);
  for (int turn = 0; turn < 2; ++turn) {
    for (int i = 0; i < c.helper->numViews(); ++i)
      c.helper->viewAt(i)->setView(OdGePoint3d(20, 3, 10), OdGePoint3d(20, 3, 0), OdGeVector3d::kYAxis, 60, 50);
    EXPECT_EQ(references, c.redraw()) << "the lines are played, turn " << turn;
    EXPECT_EQ(d.kLines * views, c.model->sharedMetafileCount()) << turn;
    lookAtBlockDrawing(c);
    EXPECT_EQ(references, c.redraw()) << "back: the lines are played, turn " << turn;
    EXPECT_EQ(d.kLines * views, c.model->sharedMetafileCount()) << turn;
    expectAsWithoutTheCache(c, d.layout(), &context);
  }
  EXPECT_EQ(0u, c.redraw()) << "an unchanged view plays everything";
  EXPECT_EQ(0u, c.model->sharedMetafileCount());
}

TEST(GraphicsCacheBlocks, AChangeInsideABlockRedrawsItsReferencesAlone)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  const OdUInt64 references = (d.kParts + d.kOuters) * views;
  c.helper->update();
  EXPECT_EQ((d.kParts + d.kOuters + d.kLines) * views, c.model->regenerationCount());
  // The block's entities are recorded once for each set of traits and axis lengths they are
  // drawn under (PART's four under the red and the green references, each at scale 1 and 0.75,
  // and under the reference inside OUTER; OUTER's line) and played for every other reference,
  // turned or moved.
  const OdUInt64 partEntities = 4, traitSets = 5;
  EXPECT_EQ((partEntities * traitSets + 1) * views, c.model->sharedRecordCount());
  EXPECT_EQ(((d.kParts + d.kOuters) * partEntities + d.kOuters) * views - c.model->sharedRecordCount(),
            c.model->sharedPlayCount());
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(0u, c.redraw());
  ASSERT_NE(nullptr, c.model->blockNode(d.part.stub()));
  ASSERT_NE(nullptr, c.model->blockNode(d.outer.stub()));
  EXPECT_EQ(d.kParts + d.kOuters, c.model->blockNode(d.part.stub())->inserts().size()) << "direct and nested";
  EXPECT_EQ(d.kOuters, c.model->blockNode(d.outer.stub())->inserts().size());

  const auto afterChange = [&](const char* what, OdUInt64 expected, OdUInt64 recorded,
                               const std::function<void()>& change) {
    SCOPED_TRACE(what);
    const std::vector<OdGePoint3d> before = c.device->m_terminal.m_points;
    change();
    EXPECT_FALSE(c.helper->isValid()) << "the change reaches the device";
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(expected, c.model->regenerationCount());
    EXPECT_EQ(recorded * views, c.model->sharedRecordCount()) << "block entities recorded";
    const std::vector<OdGePoint3d> now = c.device->m_terminal.m_points;
    EXPECT_NE(size_t(-1), firstDifference(before, now)) << "the new geometry shows";
    expectAsWithoutTheCache(c, d.layout(), &context);
    EXPECT_EQ(0u, c.redraw());
  };
  afterChange("a line of the nested block moves", references, traitSets, [&] {
    OdDbLinePtr line = OdDbLine::castFrom(d.partLine.openObject(OdDbObject::kForWrite).get());
    line->setEndPoint(OdGePoint3d(5, 0, 0));
  });
  afterChange("a line of the outer block moves", d.kOuters * views, 1, [&] {
    OdDbLinePtr line = OdDbLine::castFrom(d.outerLine.openObject(OdDbObject::kForWrite).get());
    line->setEndPoint(OdGePoint3d(7, -1, 0));
  });
  afterChange("a line joins the nested block", references, traitSets,
              [&] { BlockDrawing::addLine(d.part, OdGePoint3d(0, 3, 0), OdGePoint3d(4, 3, 0)); });
  afterChange("a line of the nested block is erased", references, 0, [&] {
    ASSERT_EQ(eOk, d.partLine.openObject(OdDbObject::kForWrite)->erase());
  });
  afterChange("the outer block is erased: its references draw nothing", d.kOuters * views, 0, [&] {
    ASSERT_EQ(eOk, d.outer.openObject(OdDbObject::kForWrite)->erase());
  });
  // The references of the erased outer block are still known to the nested block's node (a
  // reference stays known to the blocks it drew until it is erased): they are drawn again too.
  afterChange("the nested block is erased", references, 0, [&] {
    ASSERT_EQ(eOk, d.part.openObject(OdDbObject::kForWrite)->erase());
  });
  c.redraw();
  EXPECT_EQ(d.kLines * 2, c.device->m_terminal.m_points.size()) << "the lines of model space alone";
}

// A multiple insert of 4 columns and 5 rows draws its block's entities itself, not as nested
// drawables: a change inside the block draws it again all the same, as a device without the
// cache draws it.
TEST(GraphicsCacheBlocks, AMultipleInsertIsDrawnAgainWhenItsBlockChanges)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setBlockTableRecord(d.part);
  grid->setPosition(OdGePoint3d(0, 35, 0));
  grid->setRotation(0.3);
  grid->setColorIndex(5);
  grid->setColumnCount(4);
  grid->setRowCount(5);
  grid->setColumnSpacing(6.0);
  grid->setRowSpacing(-5.0);
  BlockDrawing::addEntity(d.db->getModelSpaceId(), grid.get());
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  EXPECT_EQ((d.kParts + d.kOuters + d.kLines + 1) * views, c.model->regenerationCount());
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(0u, c.redraw());
  const std::vector<OdGePoint3d> before = c.device->m_terminal.m_points;
  {
    OdDbLinePtr line = OdDbLine::castFrom(d.partLine.openObject(OdDbObject::kForWrite).get());
    line->setEndPoint(OdGePoint3d(5, 0, 0));
  }
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ((d.kParts + d.kOuters + 1) * views, c.model->regenerationCount()) << "the grid too";
  EXPECT_NE(size_t(-1), firstDifference(before, c.device->m_terminal.m_points));
  expectAsWithoutTheCache(c, d.layout(), &context);
}

// A circle of the block's linetype under dashed references, and lines under them: drawn as a
// device without the cache draws them, before and after a change inside the block.
TEST(GraphicsCacheBlocks, ByBlockLinetypesUnderDashedReferencesDrawAsWithoutTheCache)
{
  FrontEndKit kit;
  BlockDrawing d(kit, true);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  drawTwiceAsWithoutTheCache(c, d, context);
  {
    OdDbLinePtr line = OdDbLine::castFrom(d.partLine.openObject(OdDbObject::kForWrite).get());
    line->setEndPoint(OdGePoint3d(5, 0, 0));
  }
  c.device->m_terminal.clear();
  c.helper->update();
  expectAsWithoutTheCache(c, d.layout(), &context);
}

// A block that holds a reference to itself: a reference to it draws the block once (the inner
// reference draws nothing of it), cached or not, and a redraw plays it.
TEST(GraphicsCacheBlocks, ABlockThatHoldsAReferenceToItselfIsDrawnOnce)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  BlockDrawing::addReference(d.part, d.part, OdGePoint3d(10, 0, 0), 0.0);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  drawTwiceAsWithoutTheCache(c, d, context);
  EXPECT_EQ(0u, c.redraw());
}

namespace
{
// A multiple insert of the block in model space, turned, scaled and coloured.
OdDbObjectId addGrid(const BlockDrawing& d, const OdDbObjectId& blockId, int columns, int rows, double columnSpacing,
                     double rowSpacing, double scale = 1.0)
{
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setBlockTableRecord(blockId);
  grid->setPosition(OdGePoint3d(0, 35, 0));
  grid->setRotation(0.3);
  grid->setScaleFactors(OdGeScale3d(scale, scale, scale));
  grid->setColorIndex(5);
  grid->setColumnCount(OdInt16(columns));
  grid->setRowCount(OdInt16(rows));
  grid->setColumnSpacing(columnSpacing);
  grid->setRowSpacing(rowSpacing);
  return BlockDrawing::addEntity(d.db->getModelSpaceId(), grid.get());
}
}  // namespace

// A multiple insert recorded for the cache draws its block in its first cell and plays that
// recording in every other cell, as a device without the cache draws the grid; a block whose
// drawing cannot be played (a by-block linetype) is drawn in every cell; a redraw plays the
// insert's metafile and touches no cell. A grid of one cell (or of cells on one another) has the
// box of a reference placed as it is; a spaced one reaches further.
TEST(GraphicsCacheMInsert, TheFirstCellDrawsTheBlockAndTheOthersPlayIt)
{
  struct Case
  {
    const char* what;
    int columns, rows;
    double columnSpacing, rowSpacing, scale;
    bool byBlockLinetype;
    int drawn;   // cells that draw the block
  };
  const Case cases[] = {
      {"one cell", 1, 1, 6.0, 5.0, 1.0, false, 1},
      {"4 columns, 3 rows", 4, 3, 6.0, 5.0, 1.0, false, 1},
      {"one row, negative spacing, scaled", 5, 1, -7.0, 0.0, 0.5, false, 1},
      {"one column, no row spacing", 1, 4, 0.0, 0.0, 2.0, false, 1},
      {"a by-block linetype in the block", 3, 2, 6.0, -5.0, 1.0, true, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FrontEndKit kit;
    BlockDrawing d(kit, k.byBlockLinetype);
    const OdDbObjectId gridId = addGrid(d, d.part, k.columns, k.rows, k.columnSpacing, k.rowSpacing, k.scale);
    // A reference placed as the grid: its box is that of the grid's first cell.
    OdDbBlockReferencePtr cell = OdDbBlockReference::createObject();
    cell->setBlockTableRecord(d.part);
    cell->setPosition(OdGePoint3d(0, 35, 0));
    cell->setRotation(0.3);
    cell->setScaleFactors(OdGeScale3d(k.scale, k.scale, k.scale));
    cell->setColorIndex(5);
    const OdDbObjectId cellId = BlockDrawing::addEntity(d.db->getModelSpaceId(), cell.get());
    cell.release();
    // The first dashed draw fills the drawing's scale list, which drops the whole cache.
    d.db->getScaleListDictionaryId(true);
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    CachedLayout c;
    ASSERT_TRUE(setUpBlockDrawing(c, d, context));
    c.helper->update();
    const OdGsMInsertBlockNode* node = c.model->mInsertNode(gridId.stub(), false);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(k.columns, node->columns());
    EXPECT_EQ(k.rows, node->rows());
    EXPECT_EQ(k.drawn, node->drawnCells());
    EXPECT_EQ(k.columns * k.rows - k.drawn, node->playedCells());
    EXPECT_EQ(nullptr, node->cells()) << "drawn once, no cells kept";
    // The grid's box in the view: its first cell's when the cells lie on it (one cell, or no
    // spacing), further otherwise.
    {
      const void* view = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
      const OdGsEntityNode* first = c.model->entityNode(cellId.stub(), false);
      ASSERT_NE(nullptr, first);
      OdGeExtents3d gridBox, cellBox;
      ASSERT_TRUE(node->extentsInView(view, gridBox));
      ASSERT_TRUE(first->extentsInView(view, cellBox));
      const bool same =
          gridBox.minPoint().isEqualTo(cellBox.minPoint()) && gridBox.maxPoint().isEqualTo(cellBox.maxPoint());
      EXPECT_EQ((k.columns - 1) * k.columnSpacing == 0.0 && (k.rows - 1) * k.rowSpacing == 0.0, same);
      EXPECT_TRUE(gridBox.contains(cellBox));
    }
    expectAsWithoutTheCache(c, d.layout(), &context);
    EXPECT_EQ(0u, c.redraw());
    EXPECT_EQ(k.drawn, node->drawnCells()) << "the redraw played the insert's metafile";
    // The grid changes: it is recorded again with its new cells.
    {
      OdDbMInsertBlockPtr grid = OdDbMInsertBlock::castFrom(gridId.openObject(OdDbObject::kForWrite).get());
      grid->setColumnCount(OdInt16(k.columns + 1));
    }
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(OdUInt64(c.helper->numViews()), c.model->regenerationCount()) << "the grid alone";
    EXPECT_EQ((k.columns + 1) * k.rows, node->drawnCells() + node->playedCells());
    expectAsWithoutTheCache(c, d.layout(), &context);
  }
}

// A multiple insert with an extension dictionary that holds more than its clip (annotation
// scales) draws itself as it does without the cache: it has no node.
TEST(GraphicsCacheMInsert, AGridWithAnExtensionDictionaryDrawsItself)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId gridId = addGrid(d, d.part, 3, 3, 6.0, 5.0);
  gridId.openObject(OdDbObject::kForWrite)->createExtensionDictionary();
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  c.helper->update();
  EXPECT_EQ(nullptr, c.model->mInsertNode(gridId.stub(), false));
  expectAsWithoutTheCache(c, d.layout(), &context);
}

// A clipped multiple insert is drawn cell by cell under its clip, as a device without the cache
// draws it: every cell draws the block and keeps an implementation of the block's contents of
// its own, row by row; a redraw plays the insert's metafile. With its clip disabled the grid is
// drawn once again and keeps no cells.
TEST(GraphicsCacheMInsert, AClippedGridKeepsOneImplementationPerCell)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId gridId = addGrid(d, d.part, 3, 2, 6.0, 5.0);
  const auto clip = [&](bool enabled) {
    clipReference(*OdDbBlockReference::castFrom(gridId.openObject(OdDbObject::kForWrite).get()), enabled);
  };
  clip(true);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  c.helper->update();
  const OdGsMInsertBlockNode* node = c.model->mInsertNode(gridId.stub(), false);
  ASSERT_NE(nullptr, node) << "a clipped grid has a node";
  ASSERT_NE(nullptr, node->cells());
  ASSERT_EQ(6u, node->cells()->size());
  std::vector<const OdGsBlockReferenceNodeImpl*> impls;
  for (const OdGsMInsertBlockNode::Cell& cell : *node->cells()) {
    ASSERT_NE(nullptr, cell.impl);
    EXPECT_NE(nullptr, cell.impl->firstEntity()) << "the cell lists the block";
    EXPECT_TRUE(std::find(impls.begin(), impls.end(), cell.impl) == impls.end()) << "one implementation per cell";
    impls.push_back(cell.impl);
  }
  EXPECT_EQ(node->cells()->front().impl->firstEntity(), node->firstEntity()) << "the first cell's contents";
  EXPECT_EQ(6, node->drawnCells());
  EXPECT_EQ(0, node->playedCells());
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(0u, c.redraw());
  expectAsWithoutTheCache(c, d.layout(), &context);
  clip(false);
  c.device->m_terminal.clear();
  c.helper->update();
  node = c.model->mInsertNode(gridId.stub(), false);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(nullptr, node->cells()) << "drawn once, the grid keeps no cells";
  EXPECT_EQ(1, node->drawnCells());
  EXPECT_EQ(5, node->playedCells());
  expectAsWithoutTheCache(c, d.layout(), &context);
}

// The by-block circle of a grid or a reference of colour 5 takes the insert's colour, clipped or
// not, cached or not. Unclipped, the 3 cells of the grid draw 3 times what the reference draws
// in colour 5; the clip holds the first cell whole and none of the others, so the clipped grid
// draws in colour 5 what the clipped reference placed as its first cell draws.
TEST(GraphicsCacheMInsert, ByBlockEntitiesOfAClippedInsertTakeItsColour)
{
  const OdCmEntityColor blue = OdCmEntityColor::fromIndex(5);
  const auto blues = [&](const CachedLayout& c) {
    return std::count_if(c.device->m_terminal.m_traits.begin(), c.device->m_terminal.m_traits.end(),
                         [&](const std::pair<OdUInt32, OdDbStub*>& t) { return t.first == blue.color(); });
  };
  for (bool clipped : {false, true}) {
    std::ptrdiff_t drawn[2] = {0, 0};   // by the reference, by the grid
    for (bool grid : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (grid ? "a grid" : "a reference") << (clipped ? ", clipped" : ""));
      FrontEndKit kit;
      BlockDrawing d(kit);
      OdDbObjectId insertId;
      if (grid) {
        insertId = addGrid(d, d.part, 3, 1, 6.0, 5.0);
      } else {
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(d.part);
        reference->setPosition(OdGePoint3d(0, 35, 0));
        reference->setRotation(0.3);
        reference->setColorIndex(5);
        insertId = BlockDrawing::addEntity(d.db->getModelSpaceId(), reference.get());
      }
      if (clipped) {
        OdGePoint2dArray boundary;
        for (const OdGePoint2d& p : {OdGePoint2d(-1, -1), OdGePoint2d(5, -1), OdGePoint2d(5, 4), OdGePoint2d(-1, 4)})
          boundary.append(p);
        clipReference(*OdDbBlockReference::castFrom(insertId.openObject(OdDbObject::kForWrite).get()), boundary,
                      true);
      }
      OdStaticRxObject<OdGiContextForDbDatabase> context;
      CachedLayout c;
      ASSERT_TRUE(setUpBlockDrawing(c, d, context));
      c.helper->update();
      CachedLayout plain;
      plain.device->m_cached = false;
      ASSERT_TRUE(setUp(plain, d.layout(), &context));
      lookAtBlockDrawing(plain);
      plain.helper->update();
      drawn[grid] = blues(plain);
      EXPECT_LT(0, drawn[grid]) << "the circle in colour 5";
      EXPECT_EQ(drawn[grid], blues(c)) << "cached";
      expectAsWithoutTheCache(c, d.layout(), &context);
    }
    EXPECT_EQ(clipped ? drawn[0] : 3 * drawn[0], drawn[1]);
  }
}

// A grid whose counts are stored negative draws one cell in each, as the insert itself does.
TEST(GraphicsCacheMInsert, NegativeCountsDrawOneCell)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId gridId = addGrid(d, d.part, -3, -2, 6.0, 5.0);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  c.helper->update();
  const OdGsMInsertBlockNode* node = c.model->mInsertNode(gridId.stub(), false);
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(1, node->columns());
  EXPECT_EQ(1, node->rows());
  expectAsWithoutTheCache(c, d.layout(), &context);
}

// Two multiple inserts of one block drawn alike: the block's node keeps what the first one's
// first cell drew, and every cell of the second plays it; a change inside the block draws both
// again, the block recorded once more.
TEST(GraphicsCacheMInsert, GridsOfOneBlockPlayTheCellTheBlocksNodeKeeps)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId firstId = addGrid(d, d.part, 3, 2, 6.0, 5.0);
  const OdDbObjectId secondId = addGrid(d, d.part, 2, 2, -6.0, 5.0, 0.5);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  const int views = c.helper->numViews();
  const auto expectCells = [&](int firstDrawn, const char* what) {
    SCOPED_TRACE(what);
    const OdGsMInsertBlockNode* first = c.model->mInsertNode(firstId.stub(), false);
    const OdGsMInsertBlockNode* second = c.model->mInsertNode(secondId.stub(), false);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(firstDrawn, first->drawnCells());
    EXPECT_EQ(6 - firstDrawn, first->playedCells());
    EXPECT_EQ(0, second->drawnCells()) << "the second grid draws no cell";
    EXPECT_EQ(4, second->playedCells());
    expectAsWithoutTheCache(c, d.layout(), &context);
  };
  c.helper->update();
  expectCells(1, "first draw");
  EXPECT_EQ(0u, c.redraw());
  {
    OdDbLinePtr line = OdDbLine::castFrom(d.partLine.openObject(OdDbObject::kForWrite).get());
    line->setEndPoint(OdGePoint3d(5, 0, 0));
  }
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(OdUInt64(d.kParts + d.kOuters + 2) * OdUInt64(views), c.model->regenerationCount()) << "both grids";
  expectCells(1, "after a change inside the block");
}

namespace
{
// A reference to PART in model space, blue, with two attributes: one of the reference's colour,
// one red.
struct TaggedReference
{
  OdDbObjectId reference;
  OdDbObjectId attributes[2];
};

// An attribute appended to the reference (opened for write) at the point, its text its tag.
OdDbObjectId appendAttribute(const BlockDrawing& d, const OdDbObjectId& referenceId, const OdChar* tag,
                             const OdGePoint3d& at, OdUInt16 colour = 256)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(referenceId.openObject(OdDbObject::kForWrite).get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setDatabaseDefaults(d.db.get());
  attribute->setTag(tag);
  attribute->setTextString(tag);
  attribute->setHeight(0.8);
  attribute->setPosition(at);
  attribute->setColorIndex(colour);
  return reference->appendAttribute(attribute.get());
}

TaggedReference addTaggedReference(const BlockDrawing& d, const OdGePoint3d& at, double angle)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(d.part);
  reference->setPosition(at);
  reference->setRotation(angle);
  reference->setColorIndex(5);
  TaggedReference tagged;
  tagged.reference = BlockDrawing::addEntity(d.db->getModelSpaceId(), reference.get());
  reference.release();
  const OdChar* const tags[2] = {OD_T("SIZE"), OD_T("PART-NO")};
  for (int i = 0; i < 2; ++i)
    tagged.attributes[i] = appendAttribute(d, tagged.reference, tags[i], at + OdGeVector3d(0.0, -1.0 - i, 0.0),
                                           i == 0 ? 0 : 1);
  return tagged;
}
}  // namespace

// The attributes of a reference are nodes of their own, chained by the reference's node and
// recorded when their reference is: a changed attribute is drawn again alone while its
// reference's recording is played; a changed reference draws its attributes again with it; an
// erased attribute leaves the reference's chain, an erased reference takes its attributes' nodes
// with it. Each time the device gets what a device
// without the cache gets.
TEST(GraphicsCacheAttributes, AChangedAttributeAloneIsDrawnAgainAndItsReferenceIsPlayed)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const TaggedReference tagged[3] = {addTaggedReference(d, OdGePoint3d(0, 28, 0), 0.0),
                                     addTaggedReference(d, OdGePoint3d(14, 28, 0), 0.5),
                                     addTaggedReference(d, OdGePoint3d(28, 28, 0), 1.0)};
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  EXPECT_EQ((d.kParts + d.kOuters + d.kLines + 3) * views, c.model->regenerationCount())
      << "an attribute is drawn in its reference's regeneration";
  const auto referenceNode = [&](const TaggedReference& t) {
    return dynamic_cast<const OdGsBlockReferenceNode*>(c.model->entityNode(t.reference.stub(), false));
  };
  for (const TaggedReference& t : tagged) {
    const OdGsBlockReferenceNode* reference = referenceNode(t);
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ((std::vector<OdDbStub*>{t.attributes[0].stub(), t.attributes[1].stub()}), reference->attributes());
    // The reference's node chains its attributes' nodes, in their order.
    const OdGsEntityNode* chained = reference->firstAttribute();
    for (const OdDbObjectId& a : t.attributes) {
      const OdGsEntityNode* attribute = c.model->entityNode(a.stub(), false);
      EXPECT_EQ(attribute, chained);
      chained = chained ? chained->nextAttribute() : nullptr;
      ASSERT_NE(nullptr, attribute);
      EXPECT_EQ(views, attribute->regenerationCount());
      EXPECT_EQ(reference->container(), attribute->container());
      EXPECT_FALSE(attribute->hasFlags(OdGsNode::kInIndex)) << "played by the reference, not found in the index";
    }
    EXPECT_EQ(nullptr, chained);
  }
  expectNodeList(*c.model);
  // The box of what a reference drew in the view covers its attributes.
  {
    const void* view = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
    OdGeExtents3d reference, attribute;
    ASSERT_TRUE(referenceNode(tagged[0])->extentsInView(view, reference));
    ASSERT_TRUE(c.model->entityNode(tagged[0].attributes[1].stub(), false)->extentsInView(view, attribute));
    EXPECT_TRUE(reference.contains(attribute));
  }
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(0u, c.redraw());
  expectAsWithoutTheCache(c, d.layout(), &context);

  // The regeneration counts of the references and their attributes.
  const auto counts = [&] {
    std::vector<OdUInt64> n;
    for (const TaggedReference& t : tagged) {
      const OdGsEntityNode* reference = c.model->entityNode(t.reference.stub(), false);
      n.push_back(reference ? reference->regenerationCount() : 0);
      for (const OdDbObjectId& a : t.attributes) {
        const OdGsEntityNode* attribute = c.model->entityNode(a.stub(), false);
        n.push_back(attribute ? attribute->regenerationCount() : 0);
      }
    }
    return n;
  };
  // After the change, the nodes at the positions risen (reference i at 3i, its attributes after
  // it) are drawn once more in each view, the others not.
  const auto afterChange = [&](const char* what, const std::vector<size_t>& risen, const std::function<void()>& change) {
    SCOPED_TRACE(what);
    const std::vector<OdUInt64> before = counts();
    const std::vector<OdGePoint3d> shown = c.device->m_terminal.m_points;
    const std::vector<std::pair<OdUInt32, OdDbStub*>> colours = c.device->m_terminal.m_traits;
    change();
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(views, c.model->regenerationCount());
    const std::vector<OdUInt64> after = counts();
    for (size_t i = 0; i < before.size(); ++i) {
      const bool rises = std::find(risen.begin(), risen.end(), i) != risen.end();
      if (after[i] != 0) {
        EXPECT_EQ(before[i] + (rises ? views : 0), after[i]) << "node " << i;
      }
    }
    EXPECT_TRUE(firstDifference(shown, c.device->m_terminal.m_points) != size_t(-1) ||
                colours != c.device->m_terminal.m_traits)
        << "the change shows";
    expectAsWithoutTheCache(c, d.layout(), &context);
    EXPECT_EQ(0u, c.redraw());
    expectAsWithoutTheCache(c, d.layout(), &context);
  };
  afterChange("an attribute's text changes", {4}, [&] {
    OdDbAttributePtr attribute = OdDbAttribute::castFrom(tagged[1].attributes[0].openObject(OdDbObject::kForWrite).get());
    attribute->setTextString(OD_T("LARGE"));
  });
  afterChange("a reference changes colour", {6, 7, 8}, [&] {
    OdDbEntityPtr reference = OdDbEntity::castFrom(tagged[2].reference.openObject(OdDbObject::kForWrite).get());
    reference->setColorIndex(3);
  });
  afterChange("an attribute joins a reference: the reference is drawn again with it", {3, 4, 5},
              [&] { appendAttribute(d, tagged[1].reference, OD_T("NOTE"), OdGePoint3d(14, 25, 0)); });
  EXPECT_EQ(3u, referenceNode(tagged[1])->attributes().size());
  afterChange("an attribute is erased: the reference is drawn again with the other", {0, 1}, [&] {
    ASSERT_EQ(eOk, tagged[0].attributes[1].openObject(OdDbObject::kForWrite)->erase());
  });
  ASSERT_NE(nullptr, referenceNode(tagged[0]));
  EXPECT_EQ(std::vector<OdDbStub*>{tagged[0].attributes[0].stub()}, referenceNode(tagged[0])->attributes());
  EXPECT_EQ(nullptr, c.model->entityNode(tagged[0].attributes[1].stub(), false));
  ASSERT_EQ(eOk, tagged[0].reference.openObject(OdDbObject::kForWrite)->erase());
  c.helper->update();
  EXPECT_EQ(nullptr, c.model->entityNode(tagged[0].reference.stub(), false));
  EXPECT_EQ(nullptr, c.model->entityNode(tagged[0].attributes[0].stub(), false)) << "gone with its reference";
  expectNodeList(*c.model);
}

// A multiple insert of 3 columns and 2 rows with two attributes draws each attribute in every
// cell, each cell's recording kept apart: cached and redrawn it shows what a device without the
// cache shows; a changed attribute is drawn again in its six cells alone (the grid's recording
// and the other attribute are played), and the next redraw plays it all.
TEST(GraphicsCacheAttributes, AGridsChangedAttributeIsDrawnAgainInEachCellAlone)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId gridId = addGrid(d, d.part, 3, 2, 6.0, 5.0);
  const OdDbObjectId attributes[2] = {appendAttribute(d, gridId, OD_T("ROW"), OdGePoint3d(0.5, 35.5, 0)),
                                      appendAttribute(d, gridId, OD_T("NOTE"), OdGePoint3d(0.5, 34.5, 0), 1)};
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(0u, c.redraw());
  expectAsWithoutTheCache(c, d.layout(), &context);
  const auto regenerations = [&](const OdDbObjectId& id) {
    const OdGsEntityNode* node = c.model->entityNode(id.stub(), false);
    return node ? node->regenerationCount() : OdUInt64(-1);
  };
  const auto* grid = dynamic_cast<const OdGsBlockReferenceNode*>(c.model->entityNode(gridId.stub(), false));
  ASSERT_NE(nullptr, grid);
  EXPECT_EQ((std::vector<OdDbStub*>{attributes[0].stub(), attributes[1].stub()}), grid->attributes());
  const OdUInt64 gridBefore = regenerations(gridId);
  const OdUInt64 otherBefore = regenerations(attributes[1]);
  const OdUInt64 changedBefore = regenerations(attributes[0]);
  {
    OdDbAttributePtr attribute = OdDbAttribute::castFrom(attributes[0].openObject(OdDbObject::kForWrite).get());
    attribute->setTextString(OD_T("ROW 12"));
  }
  const std::vector<OdGePoint3d> shown = c.device->m_terminal.m_points;
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(views, c.model->regenerationCount()) << "the changed attribute alone";
  EXPECT_EQ(gridBefore, regenerations(gridId)) << "the grid's recording is played";
  EXPECT_EQ(otherBefore, regenerations(attributes[1]));
  EXPECT_EQ(changedBefore + views, regenerations(attributes[0]));
  EXPECT_NE(size_t(-1), firstDifference(shown, c.device->m_terminal.m_points)) << "the new text shows";
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(0u, c.redraw());
  expectAsWithoutTheCache(c, d.layout(), &context);
}

// A multiple insert with attributes has a node: it draws the grid once and then the attributes
// in every cell, as the insert does without the cache, and chains the attributes in the
// insert's order; a redraw plays it all. Clipped, its node draws it cell by cell, the
// attributes inside the clip, also as without the cache.
TEST(GraphicsCacheAttributes, AGridWithAttributesHasANodeThatDrawsThemInEveryCell)
{
  for (bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "not clipped");
    FrontEndKit kit;
    BlockDrawing d(kit);
    const OdDbObjectId gridId = addGrid(d, d.part, 3, 2, 6.0, 5.0);
    const OdDbObjectId attributes[2] = {
        appendAttribute(d, gridId, OD_T("ROW"), OdGePoint3d(0.5, 35.5, 0)),
        appendAttribute(d, gridId, OD_T("NOTE"), OdGePoint3d(0.5, 34.5, 0), 1)};
    if (clipped) {
      OdGePoint2dArray boundary;
      for (const OdGePoint2d& p :
           {OdGePoint2d(-1, -1), OdGePoint2d(9, -1), OdGePoint2d(9, 3), OdGePoint2d(-1, 3)})
        boundary.append(p);
      clipReference(*OdDbBlockReference::castFrom(gridId.openObject(OdDbObject::kForWrite).get()), boundary,
                    true);
    }
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    CachedLayout c;
    ASSERT_TRUE(setUpBlockDrawing(c, d, context));
    c.helper->update();
    const OdGsMInsertBlockNode* node = c.model->mInsertNode(gridId.stub(), false);
    ASSERT_NE(nullptr, node);
    const auto* reference =
        dynamic_cast<const OdGsBlockReferenceNode*>(c.model->entityNode(gridId.stub(), false));
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ((std::vector<OdDbStub*>{attributes[0].stub(), attributes[1].stub()}), reference->attributes());
    EXPECT_EQ(clipped, node->cells() != nullptr);
    expectAsWithoutTheCache(c, d.layout(), &context);
    EXPECT_EQ(0u, c.redraw());
    expectAsWithoutTheCache(c, d.layout(), &context);
  }
}

// Samples whose model space holds many references of one block, all drawn alike.
class GraphicsCacheSampleBlocks : public SampleDrawingTest
{
};

// The block with the most references in model space is recorded once: its node records what
// its entities draw for the first reference and plays it for every other one, each reference
// drawn once. An edit of one of the block's entities draws every reference again, that entity
// recorded anew and the others still played.
TEST_P(GraphicsCacheSampleBlocks, ABlockIsRecordedOnceForItsReferencesAndAnEditRedrawsEveryOne)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
  std::map<OdDbStub*, std::vector<OdDbObjectId>> referencesOf;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->objectId().openObject().get());
    if (!reference.isNull() && OdDbMInsertBlock::castFrom(reference.get()).isNull())
      referencesOf[reference->blockTableRecord().stub()].push_back(it->objectId());
  }
  auto most = std::max_element(referencesOf.begin(), referencesOf.end(),
                               [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
  ASSERT_NE(referencesOf.end(), most);
  const std::vector<OdDbObjectId>& references = most->second;
  ASSERT_LE(5u, references.size()) << "many references of one block";
  {
    OdDbEntityPtr first = OdDbEntity::castFrom(references[0].openObject().get());
    for (const OdDbObjectId& id : references) {
      OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
      ASSERT_TRUE(e->layerId() == first->layerId() && e->color() == first->color() &&
                  e->linetypeId() == first->linetypeId() && e->lineWeight() == first->lineWeight() &&
                  e->linetypeScale() == first->linetypeScale() && e->transparency() == first->transparency())
          << "the references are drawn alike";
    }
  }
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(OdDbObjectId(most->first).openObject().get());
  std::vector<OdDbObjectId> entities;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) entities.push_back(it->objectId());
  block.release();

  CachedLayout c;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &m_context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  const OdUInt64 n = references.size();
  c.helper->update();
  const OdGsBlockNode* node = c.model->blockNode(most->first);
  ASSERT_NE(nullptr, node);
  ASSERT_EQ(n, node->inserts().size()) << "no other cached entity draws the block";
  for (const OdDbObjectId& id : references) {
    const OdGsEntityNode* reference = c.model->entityNode(id.stub(), false);
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(views, reference->regenerationCount());
  }
  // Each entity of the block that can be kept is recorded once in each view.
  const OdUInt64 kept = node->recordCount() / views;
  ASSERT_LT(0u, kept) << "something of the block is kept";
  EXPECT_EQ(kept * views, node->recordCount());
  EXPECT_LE(kept, OdUInt64(entities.size()));
  EXPECT_EQ((n - 1) * kept * views, node->playCount()) << "played for every other reference";
  RecordProperty("references", int(n));
  RecordProperty("keptEntities", int(kept));
  RecordProperty("blockEntities", int(entities.size()));
  EXPECT_EQ(0u, c.redraw());

  // An edit of the block's first entity that moves.
  bool moved = false;
  for (size_t i = 0; i < entities.size() && !moved; ++i) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(entities[i].openObject(OdDbObject::kForWrite).get());
    moved = !entity.isNull() && entity->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0.25, 0.0, 0.0))) == eOk;
  }
  ASSERT_TRUE(moved);
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(n * views, c.model->regenerationCount()) << "every reference, nothing else";
  for (const OdDbObjectId& id : references) EXPECT_EQ(2 * views, c.model->entityNode(id.stub(), false)->regenerationCount());
  EXPECT_LE(node->recordCount(), views) << "the moved entity alone is recorded again";
  EXPECT_EQ(n * kept * views, node->recordCount() + node->playCount());
  EXPECT_EQ(0u, c.redraw());
}

// The first reference of the sample's model space with attributes: its attributes have nodes
// of their own; one changes its text and is drawn again alone, its reference played, and the
// device gets what a device without the cache gets.
TEST_P(GraphicsCacheSampleBlocks, AReferencesChangedAttributeAloneIsDrawnAgain)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject().get());
  OdDbObjectId referenceId, attributeId;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && attributeId.isNull(); it->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->objectId().openObject().get());
    if (reference.isNull() || !OdDbMInsertBlock::castFrom(reference.get()).isNull()) continue;
    OdDbObjectIteratorPtr attributes = reference->attributeIterator();
    if (attributes->done()) continue;
    referenceId = it->objectId();
    attributeId = attributes->objectId();
  }
  ASSERT_FALSE(attributeId.isNull()) << "a reference with attributes";
  CachedLayout c;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &m_context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  const auto* reference = dynamic_cast<const OdGsBlockReferenceNode*>(c.model->entityNode(referenceId.stub(), false));
  ASSERT_NE(nullptr, reference);
  const std::vector<OdDbStub*> attributes = reference->attributes();
  ASSERT_FALSE(attributes.empty());
  EXPECT_EQ(attributeId.stub(), attributes[0]);
  const OdGsEntityNode* attribute = c.model->entityNode(attributeId.stub(), false);
  ASSERT_NE(nullptr, attribute);
  const OdUInt64 referenceCount = reference->regenerationCount(), attributeCount = attribute->regenerationCount();
  {
    OdDbAttributePtr changed = OdDbAttribute::castFrom(attributeId.openObject(OdDbObject::kForWrite).get());
    changed->setTextString(changed->textString() + OD_T("-2"));
  }
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(views, c.model->regenerationCount()) << "the attribute alone";
  EXPECT_EQ(referenceCount, reference->regenerationCount());
  EXPECT_EQ(attributeCount + views, attribute->regenerationCount());
  CachedLayout plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(setUp(plain, space->getLayoutId(), &m_context));
  plain.helper->update();
  EXPECT_EQ(size_t(-1), firstDifference(plain.device->m_terminal.m_points, c.device->m_terminal.m_points))
      << "as without the cache";
  EXPECT_TRUE(plain.device->m_terminal.m_traits == c.device->m_terminal.m_traits);
  EXPECT_EQ(0u, c.redraw());
}

INSTANTIATE_TEST_SUITE_P(Samples, GraphicsCacheSampleBlocks,
                         ::testing::Values(std::string("dxf/ascii/r12/example_r12.dxf"),
                                           std::string("dwg/r2000/example_2000.dwg"),
                                           std::string("dwg/r2010/example_2010.dwg")),
                         McSampleName());

namespace
{
// The block drawing with a line of its own on a layer of its own, the layer as the caller sets
// it before the drawing is set up for a cached layout.
struct LineOnLayer
{
  FrontEndKit kit;
  BlockDrawing d{kit};
  OdDbObjectId layerId, lineId;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  bool setUp(const OdChar* name, const std::function<void(OdDbLayerTableRecord&)>& layerSetup)
  {
    layerId = addLayer(d.db.get(), name);
    layerSetup(*openLayer(layerId));
    lineId = appendLine(d.db.get(), OdGePoint3d(20, 2, 0), OdGePoint3d(30, 9, 0));
    OdDbEntity::castFrom(lineId.openObject(OdDbObject::kForWrite).get())->setLayer(layerId);
    return setUpBlockDrawing(c, d, context);
  }
};
}  // namespace

// The lines of model space on a layer of their own: a change of that layer's colour, linetype
// or freezing redraws those lines alone, as a device without the cache draws them; a change of
// the layer that draws nothing differently (its description) redraws nothing, nor does turning
// it off or on (the lines play by their layer); once an entity of a block lies on the layer, the
// references to the block are redrawn too.
TEST(GraphicsCacheLayers, ALayerChangeRedrawsTheEntitiesOnThatLayerAlone)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId layerId = addLayer(d.db.get(), OD_T("LINES"));
  std::vector<OdDbObjectId> lines;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (!OdDbLine::castFrom(it->entity().get()).isNull()) lines.push_back(it->objectId());
  }
  ASSERT_EQ(size_t(d.kLines), lines.size());
  for (const OdDbObjectId& id : lines) OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get())->setLayer(layerId);
  // The first dashed draw fills the drawing's scale list, a change the cache cannot place (it
  // drops everything): made here, before the counts.
  d.db->getScaleListDictionaryId(true);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  ASSERT_NE(nullptr, c.model->layerNode(layerId.stub()));
  EXPECT_EQ(size_t(d.kLines), c.model->layerNode(layerId.stub())->users().size());

  const auto afterChange = [&](const char* what, OdUInt64 expected, const std::function<void()>& change) {
    SCOPED_TRACE(what);
    change();
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(expected * views, c.model->regenerationCount());
    expectAsWithoutTheCache(c, d.layout(), &context);
    EXPECT_EQ(0u, c.redraw());
  };
  afterChange("the colour", d.kLines, [&] { openLayer(layerId)->setColorIndex(2); });
  const size_t shown = c.device->m_terminal.m_points.size();
  afterChange("frozen", d.kLines, [&] { openLayer(layerId)->setIsFrozen(true); });
  EXPECT_EQ(shown - d.kLines * 2 * views, c.device->m_terminal.m_points.size()) << "the lines are gone";
  afterChange("thawed", d.kLines, [&] { openLayer(layerId)->setIsFrozen(false); });
  afterChange("the linetype", d.kLines, [&] { openLayer(layerId)->setLinetypeObjectId(d.dashes); });
  const size_t dashed = c.device->m_terminal.m_points.size();
  afterChange("switched off: the lines play by their layer, not drawn again", 0,
              [&] { openLayer(layerId)->setIsOff(true); });
  EXPECT_LT(c.device->m_terminal.m_points.size(), dashed) << "the lines are hidden";
  afterChange("switched on again: the lines play", 0, [&] { openLayer(layerId)->setIsOff(false); });
  EXPECT_EQ(dashed, c.device->m_terminal.m_points.size());
  afterChange("not plotted: nothing drawn again", 0, [&] { openLayer(layerId)->setIsPlottable(false); });
  afterChange("switched off once more", 0, [&] { openLayer(layerId)->setIsOff(true); });
  {
    // Nothing drawn changes: the view stays as it is on the screen.
    SCOPED_TRACE("the description");
    openLayer(layerId)->setDescription(OD_T("lines of the test"));
    EXPECT_FALSE(c.helper->isValid()) << "the layer waits to be compared";
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(0u, c.model->regenerationCount());
    EXPECT_TRUE(c.device->m_terminal.m_points.empty()) << "nothing drawn again";
    EXPECT_TRUE(c.helper->isValid());
    EXPECT_EQ(0u, c.redraw());
    expectAsWithoutTheCache(c, d.layout(), &context);
  }
  afterChange("a line of the nested block joins the layer", d.kParts + d.kOuters, [&] {
    OdDbEntity::castFrom(d.partLine.openObject(OdDbObject::kForWrite).get())->setLayer(layerId);
  });
  afterChange("switched on: every reference, the lines play", d.kParts + d.kOuters,
              [&] { openLayer(layerId)->setIsOff(false); });
  afterChange("off with the references: they are drawn again, the lines play", d.kParts + d.kOuters,
              [&] { openLayer(layerId)->setIsOff(true); });
  afterChange("an unused layer changes: nothing the model knows of, everything again",
              d.kLines + d.kParts + d.kOuters, [&] { openLayer(addLayer(d.db.get(), OD_T("UNUSED")))->setColorIndex(3); });
}

// A change of a layer that no entity of a block drew under keeps what the block recorded for
// sharing: a multiple insert of it drawn again afterwards plays that recording in its cells and
// records nothing; once the block's line lies on the layer, a change of the layer takes it.
TEST(GraphicsCacheLayers, ALayerChangeKeepsTheBlocksRecordingsMadeUnderOtherLayers)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId layerId = addLayer(d.db.get(), OD_T("LINES"));
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (!OdDbLine::castFrom(it->entity().get()).isNull())
        OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get())->setLayer(layerId);
  }
  const OdDbObjectId gridId = addGrid(d, d.part, 3, 2, 6.0, 5.0);
  d.db->getScaleListDictionaryId(true);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  c.helper->update();
  ASSERT_NE(nullptr, c.model->mInsertNode(gridId.stub(), false));
  // Counted from the change on: its update, then the grid changed and drawn again.
  OdInt16 columns = 3;
  const auto gridAfter = [&](const std::function<void()>& change) {
    c.model->resetCounters();
    change();
    c.device->m_terminal.clear();
    c.helper->update();
    expectAsWithoutTheCache(c, d.layout(), &context);
    c.device->m_terminal.clear();
    OdDbMInsertBlock::castFrom(gridId.openObject(OdDbObject::kForWrite).get())->setColumnCount(++columns);
    c.helper->update();
    expectAsWithoutTheCache(c, d.layout(), &context);
  };
  gridAfter([&] { openLayer(layerId)->setColorIndex(2); });
  EXPECT_EQ(0u, c.model->sharedRecordCount()) << "the cells play what the block recorded";
  EXPECT_LT(0u, c.model->sharedPlayCount());
  gridAfter([&] { OdDbEntity::castFrom(d.partLine.openObject(OdDbObject::kForWrite).get())->setLayer(layerId); });
  gridAfter([&] { openLayer(layerId)->setColorIndex(3); });
  EXPECT_LT(0u, c.model->sharedRecordCount()) << "the block's line drew under the layer";
}

// A line on a layer that is off when it is first drawn is recorded all the same: turned on,
// the layer shows it without drawing it again, and turned off it hides it again, each time as
// a device without the cache draws.
TEST(GraphicsCacheLayers, ALineFirstDrawnOnALayerThatIsOffShowsWhenTheLayerIsTurnedOn)
{
  LineOnLayer l;
  ASSERT_TRUE(l.setUp(OD_T("HIDDEN"), [](OdDbLayerTableRecord& layer) { layer.setIsOff(true); }));
  CachedLayout& c = l.c;
  BlockDrawing& d = l.d;
  const OdDbObjectId layerId = l.layerId, lineId = l.lineId;
  OdGiContextForDbDatabase& context = l.context;
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  expectAsWithoutTheCache(c, d.layout(), &context);
  const size_t hidden = c.device->m_terminal.m_points.size();
  const OdGsEntityNode* node = c.model->entityNode(lineId.stub(), false);
  ASSERT_NE(nullptr, node);
  EXPECT_TRUE(node->playsByLayer());
  const auto afterChange = [&](const char* what, bool off) {
    SCOPED_TRACE(what);
    openLayer(layerId)->setIsOff(off);
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(0u, c.model->regenerationCount()) << "played, not drawn again";
    expectAsWithoutTheCache(c, d.layout(), &context);
    EXPECT_EQ(0u, c.redraw());
  };
  afterChange("turned on", false);
  EXPECT_EQ(hidden + 2 * views, c.device->m_terminal.m_points.size()) << "the line is shown";
  afterChange("turned off", true);
  EXPECT_EQ(hidden, c.device->m_terminal.m_points.size()) << "the line is hidden";
  // Turned on with another colour: the line is drawn again.
  {
    OdDbLayerTableRecordPtr layer = openLayer(layerId);
    layer->setIsOff(false);
    layer->setColorIndex(3);
  }
  c.device->m_terminal.clear();
  c.model->resetCounters();
  c.helper->update();
  EXPECT_EQ(views, c.model->regenerationCount()) << "the colour changed too";
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(hidden + 2 * views, c.device->m_terminal.m_points.size());
}

// A line on a layer is recorded by layer: the view's recording is a chain of one element, under
// the layer's node, holding the geometry. Turned off and on again, the layer hides and shows
// that same geometry without the line being drawn again; its colour changed, the line is
// recorded anew.
TEST(GraphicsCacheLayers, ARecordingByLayerHoldsTheGeometryUnderTheLayersNode)
{
  LineOnLayer l;
  ASSERT_TRUE(l.setUp(OD_T("ELEMENTS"), [](OdDbLayerTableRecord&) {}));
  CachedLayout& c = l.c;
  const OdDbObjectId layerId = l.layerId, lineId = l.lineId;
  c.helper->update();
  const auto* view = dynamic_cast<const OdGsBaseVectorizeView*>(c.helper->viewAt(0));
  ASSERT_NE(nullptr, view);
  const OdGsEntityNode* node = c.model->entityNode(lineId.stub(), false);
  ASSERT_NE(nullptr, node);
  const auto chain = [&]() { return node->recordingFor(view, view->cacheEpoch()); };
  ASSERT_NE(nullptr, chain());
  EXPECT_EQ(c.model->layerNode(layerId.stub()), chain()->m_pLayer);
  EXPECT_EQ(nullptr, chain()->m_pNext) << "one layer, one element";
  const OdGiGeometryMetafile* geometry = chain()->m_pGeometry.get();
  ASSERT_NE(nullptr, geometry);
  EXPECT_NE(nullptr, geometry->firstRecord());
  // The metafile kept by what it asked of the views carries the chain, under the layer as it
  // is now in every viewport that recorded it.
  for (int i = 0; i < c.helper->numViews(); ++i) {
    const auto* other = dynamic_cast<const OdGsBaseVectorizeView*>(c.helper->viewAt(i));
    ASSERT_NE(nullptr, other);
    const OdGsEntityNode::Metafile* stored = const_cast<OdGsEntityNode*>(node)->metafile(*other, false, true);
    if (!stored) continue;
    EXPECT_EQ(chain()->m_pLayer, stored->m_first.m_pLayer) << i;
    EXPECT_FALSE(stored->usesChangedLayer(OdUInt32(other->viewId()))) << i;
  }
  const size_t shown = c.device->m_terminal.m_points.size();
  for (const bool off : {true, false}) {
    SCOPED_TRACE(off ? "turned off" : "turned on again");
    openLayer(layerId)->setIsOff(off);
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(0u, c.model->regenerationCount()) << "played, not drawn again";
    ASSERT_NE(nullptr, chain());
    EXPECT_EQ(geometry, chain()->m_pGeometry.get()) << "the same recording";
    EXPECT_EQ(0u, c.redraw());
    EXPECT_EQ(off, c.device->m_terminal.m_points.size() < shown) << "hidden while the layer is off";
  }
  EXPECT_EQ(shown, c.device->m_terminal.m_points.size());
  openLayer(layerId)->setColorIndex(3);
  c.model->resetCounters();
  c.helper->update();
  EXPECT_LT(0u, c.model->regenerationCount()) << "a colour is drawn anew";
  ASSERT_NE(nullptr, chain());
  EXPECT_NE(geometry, chain()->m_pGeometry.get());
}

// A record that plays nothing: it makes a geometry hold something.
class NoRecord : public OdGiGeometryMetafile::Record
{
public:
  void play(OdGiConveyorGeometry&, OdGiConveyorContext&) const override {}
};

// The model splits a recording by layer, told of the layer alone (onLayerChanged) or of the
// traits in force (onTraitsChanged), alike: the first element, empty, takes the first layer;
// the same layer again changes nothing; another layer after geometry begins a new element,
// which, still empty, takes the next layer in its place; at the end a last element that came
// out empty lets its geometry go, the first keeps what it recorded. Told of no layer alone, it
// passes over a drawable without a layer.
TEST(GraphicsCacheLayers, TheModelSplitsARecordingByLayer)
{
  LineOnLayer l;
  ASSERT_TRUE(l.setUp(OD_T("FIRST"), [](OdDbLayerTableRecord&) {}));
  CachedLayout& c = l.c;
  c.helper->update();
  auto* view = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
  ASSERT_NE(nullptr, view);
  const OdDbObjectId second = addLayer(l.d.db.get(), OD_T("SECOND"));
  c.model->noteLayer(second.stub(), l.lineId.stub(), OdGiLayerTraitsData());
  const OdGsLayerNode* first = c.model->layerNode(l.layerId.stub());
  const OdGsLayerNode* next = c.model->layerNode(second.stub());
  ASSERT_TRUE(first && next);
  struct Entry
  {
    const char* name;
    bool traits;   // the traits in force (no material), else the traits step
  };
  for (const Entry& e : {Entry{"the traits step", false}, Entry{"the traits in force", true}}) {
    SCOPED_TRACE(e.name);
    const auto tell = [&](OdDbStub* layerId) {
      if (e.traits)
        c.model->onTraitsChanged(layerId, nullptr, *view);
      else
        c.model->onLayerChanged(layerId, *view);
    };
    OdGsEntityNode::DataElement chain;
    chain.m_pGeometry = OdGiGeometryMetafile::createObject();
    view->beginMetafile(*chain.m_pGeometry);
    c.model->beginRecording(*view, chain);
    tell(l.layerId.stub());
    EXPECT_EQ(first, chain.m_pLayer);
    ASSERT_EQ(nullptr, chain.m_pNext) << "the empty first element took the layer";
    const OdGiGeometryMetafile* recorded = chain.m_pGeometry.get();
    chain.m_pGeometry->setFirstRecord(new NoRecord);
    tell(l.layerId.stub());
    EXPECT_EQ(nullptr, chain.m_pNext) << "the same layer";
    if (!e.traits) {
      tell(nullptr);
      EXPECT_EQ(nullptr, chain.m_pNext) << "no layer";
      EXPECT_EQ(first, chain.m_pLayer);
    }
    tell(second.stub());
    ASSERT_NE(nullptr, chain.m_pNext);
    EXPECT_EQ(next, chain.m_pNext->m_pLayer);
    ASSERT_FALSE(chain.m_pNext->m_pGeometry.isNull());
    tell(l.layerId.stub());
    EXPECT_EQ(first, chain.m_pNext->m_pLayer) << "the empty element takes the layer";
    EXPECT_EQ(nullptr, chain.m_pNext->m_pNext);
    c.model->endRecording();
    EXPECT_TRUE(chain.m_pNext->m_pGeometry.isNull()) << "empty, let go";
    EXPECT_EQ(recorded, chain.m_pGeometry.get());
    EXPECT_NE(nullptr, recorded->firstRecord());
    // The model records no more.
    tell(second.stub());
    EXPECT_EQ(nullptr, chain.m_pNext->m_pNext);
  }
}

// The metafile kept for a line on a layer that is not plotted, recorded on the screen, plays
// its geometry while the context does not generate a plot and skips it while it does.
TEST(GraphicsCacheLayers, AnUnplottedLayersGeometryIsSkippedOnlyWhilePlotting)
{
  LineOnLayer l;
  ASSERT_TRUE(l.setUp(OD_T("NOT PLOTTED"), [](OdDbLayerTableRecord& layer) { layer.setIsPlottable(false); }));
  CachedLayout& c = l.c;
  const OdDbObjectId lineId = l.lineId;
  OdGiContextForDbDatabase& context = l.context;
  c.helper->update();
  auto* view = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
  ASSERT_NE(nullptr, view);
  OdGsEntityNode* node = c.model->entityNode(lineId.stub(), false);
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, node->metafile(*view, false, true));
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    context.setPlotGeneration(false);
    EXPECT_TRUE(node->playMetafile(*view, mode)) << "on the screen";
    context.setPlotGeneration(true);
    EXPECT_FALSE(node->playMetafile(*view, mode)) << "in a plot";
  }
  context.setPlotGeneration(false);
}

// An entity of a block on a dashed layer, under references turned and scaled, is drawn as a
// device without the cache draws it (its dashes are laid out under each reference).
TEST(GraphicsCacheLayers, ABlockEntityOnADashedLayerDrawsAsWithoutTheCache)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId layerId = addLayer(d.db.get(), OD_T("DASHED"));
  openLayer(layerId)->setLinetypeObjectId(d.dashes);
  OdDbEntity::castFrom(d.partLine.openObject(OdDbObject::kForWrite).get())->setLayer(layerId);
  addGrid(d, d.part, 3, 2, 6.0, 5.0);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  drawTwiceAsWithoutTheCache(c, d, context);
}

namespace
{
// A layer answering by its own world draw: with viewport overrides its traits are taken per
// viewport. The rest is the context's drawable for it.
class LayerByItsOwnDraw : public OdGiDrawable
{
public:
  OdSmartPtr<OdGiDrawable> m_inner;
  OdDbLayerTableRecordPtr m_layer;
  bool isPersistent() const override { return m_inner->isPersistent(); }
  OdDbStub* id() const override { return m_inner->id(); }
  void setGsNode(OdGsCache* node) override { m_inner->setGsNode(node); }
  OdGsCache* gsNode() const override { return m_inner->gsNode(); }
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override { return m_inner->setAttributes(traits); }
  bool worldDraw(OdGiWorldDraw* worldDraw) const override { return m_layer->worldDraw(worldDraw); }
  void viewportDraw(OdGiViewportDraw* viewportDraw) const override { m_inner->viewportDraw(viewportDraw); }
};

// A database context in which one drawable can fail to open and layers can answer by their own
// world draw.
class LayersContext : public OdGiContextForDbDatabase
{
public:
  OdDbStub* m_failing = nullptr;
  bool m_layersDrawThemselves = false;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    if (id && id == m_failing) throw OdError(eInvalidInput);
    OdSmartPtr<OdGiDrawable> drawable = OdGiContextForDbDatabase::drawableById(id);
    if (!m_layersDrawThemselves || drawable.isNull()) return drawable;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(OdDbObjectId(id).openObject().get());
    if (layer.isNull()) return drawable;
    OdSmartPtr<LayerByItsOwnDraw> own = OdRxObjectImpl<LayerByItsOwnDraw>::createObject();
    own->m_inner = drawable;
    own->m_layer = layer;
    return own;
  }
};

// The block drawing's lines on a layer of their own, shown on its paper layout through two
// viewports onto model space (each a view of the device, besides the sheet's overall view),
// every view looking at the whole drawing.
struct LinesInTwoViewports
{
  FrontEndKit kit;
  BlockDrawing d{kit};
  OdDbObjectId layerId, layoutId;
  std::vector<OdDbObjectId> lines;
  OdStaticRxObject<LayersContext> context;
  CachedLayout c;
  std::vector<int> modelViews;   // the device's views that draw model space
  std::vector<OdDbObjectId> viewports;  // the viewport entities onto model space
  // With the viewports' own cameras: each viewport entity looks at the whole drawing and its
  // view takes that from it, as a layout is drawn in use.
  bool setUp(bool viewportCameras = false)
  {
    layerId = addLayer(d.db.get(), OD_T("LINES"));
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (!OdDbLine::castFrom(it->entity().get()).isNull()) lines.push_back(it->objectId());
    for (const OdDbObjectId& id : lines) OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get())->setLayer(layerId);
    const PaperViewports paper =
        viewportCameras ? addTwoViewports(*d.db, OdGePoint2d(27, 6), 70) : addTwoViewports(*d.db);
    layoutId = paper.layout;
    viewports = paper.viewports;
    context.setDatabase(d.db.get());
    if (!::setUp(c, layoutId, &context)) return false;
    if (!viewportCameras) lookAtBlockDrawing(c);
    for (int i = 0; i < c.helper->numViews(); ++i)
      if (view(i)->drawsDrawable(d.db->getModelSpaceId().stub())) modelViews.push_back(i);
    return modelViews.size() == 2;
  }
  OdGsBaseVectorizeView* view(int i) const { return dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(i)); }
  OdUInt32 viewportOf(int i) const { return OdUInt32(view(i)->viewId()); }
  // The device's view of a viewport entity (-1: none).
  int viewOf(const OdDbObjectId& viewport) const
  {
    for (int i = 0; i < c.helper->numViews(); ++i) {
      OdGsViewClientInfo info;
      c.helper->viewAt(i)->clientViewInfo(info);
      if (info.viewportObjectId == viewport.stub()) return i;
    }
    return -1;
  }
  // Freezes or thaws a layer in a viewport entity, through its own list.
  static void freezeIn(const OdDbObjectId& viewport, const OdDbObjectId& layer, bool freeze)
  {
    OdDbViewportPtr vp = OdDbViewport::castFrom(viewport.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(vp.isNull());
    OdArray<OdDbObjectId> layers;
    layers.append(layer);
    if (freeze)
      vp->freezeLayersInViewport(layers);
    else
      vp->thawLayersInViewport(layers);
  }
  // A device without the cache set up from the layout as it is now (its views take their
  // cameras and frozen layers from the viewport entities) draws what the cached one drew.
  void expectAsANewDeviceWithoutTheCache()
  {
    CachedLayout plain;
    plain.device->m_cached = false;
    ASSERT_TRUE(::setUp(plain, layoutId, &context));
    plain.helper->update();
    expectDrawnAs(plain, c);
  }
  // The recording the node keeps for the view now (null: none).
  const OdGsEntityNode::DataElement* recording(const OdDbObjectId& id, int i) const
  {
    const OdGsEntityNode* node = c.model->entityNode(id.stub(), false);
    return node ? node->recordingFor(view(i), view(i)->cacheEpoch()) : nullptr;
  }
  void update()
  {
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
  }
  // An update that draws as without the cache: the entities it recorded and those it played
  // from a recording another viewport lent.
  std::pair<OdUInt64, OdUInt64> updateAsWithoutTheCache()
  {
    update();
    const std::pair<OdUInt64, OdUInt64> counts(c.model->regenerationCount(), c.model->sharedMetafileCount());
    expectAsWithoutTheCache(c, layoutId, &context);
    return counts;
  }
};
}  // namespace

// The pass of a layer change reaches every view of the device: the layer's colour changed, the
// pass invalidates its node (out of date in both viewports until entities record under it
// again) and takes the lines' recordings in both views, while the references keep theirs; the
// update then records the lines alone (in one view, the other viewport borrowing what it asked
// alike) and draws as without the cache.
TEST(GraphicsCacheLayers, ALayerChangeReachesEveryViewOfTheDevice)
{
  LinesInTwoViewports l;
  ASSERT_TRUE(l.setUp());
  CachedLayout& c = l.c;
  l.update();
  l.update();
  ASSERT_EQ(0u, c.model->regenerationCount());
  const OdGsLayerNode* layer = c.model->layerNode(l.layerId.stub());
  ASSERT_NE(nullptr, layer);
  OdDbObjectId reference;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(l.d.db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && reference.isNull(); it->step())
      if (!OdDbBlockReference::castFrom(it->entity().get()).isNull()) reference = it->objectId();
  }
  std::vector<const OdGsEntityNode::DataElement*> kept;
  for (int i : l.modelViews) {
    EXPECT_TRUE(layer->isUpToDate(l.viewportOf(i)));
    ASSERT_NE(nullptr, l.recording(l.lines[0], i));
    kept.push_back(l.recording(reference, i));
    ASSERT_NE(nullptr, kept.back());
  }

  openLayer(l.layerId)->setColorIndex(4);
  ASSERT_TRUE(layer->isPending());
  c.model->processPendingLayers(*l.view(l.modelViews[0]));
  EXPECT_FALSE(layer->isPending());
  EXPECT_EQ(nullptr, c.model->firstPendingLayer());
  EXPECT_TRUE(c.model->changedLayers().empty()) << "the lists serve the pass alone";
  for (size_t k = 0; k < l.modelViews.size(); ++k) {
    const int i = l.modelViews[k];
    SCOPED_TRACE(i);
    EXPECT_FALSE(layer->isUpToDate(l.viewportOf(i))) << "invalidated";
    for (const OdDbObjectId& line : l.lines) EXPECT_EQ(nullptr, l.recording(line, i)) << "the lines' recordings went";
    EXPECT_EQ(kept[k], l.recording(reference, i)) << "the reference did not use the layer";
  }
  const std::pair<OdUInt64, OdUInt64> counts = l.updateAsWithoutTheCache();
  EXPECT_EQ(OdUInt64(l.lines.size()), counts.first) << "recorded in one view";
  EXPECT_EQ(OdUInt64(l.lines.size()), counts.second) << "and lent to the other";
  for (int i : l.modelViews) EXPECT_TRUE(layer->isUpToDate(l.viewportOf(i))) << "filled again";
  EXPECT_EQ(0u, c.redraw());
}

// An update starts holding no layer: a layer whose traits differ by viewport, the last one an
// update drew under, does not make the first entity the next update records belong to one
// viewport. The first line, moved, is recorded in one view and lent to the other.
TEST(GraphicsCacheLayers, TheFirstEntityOfAnUpdateIsNotBoundToAViewportByTheLayerLastHeld)
{
  LinesInTwoViewports l;
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(l.d.db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbLine::castFrom(it->entity().get()).isNull()) it->objectId().openObject(OdDbObject::kForWrite)->erase();
  }
  l.context.m_layersDrawThemselves = true;
  ASSERT_TRUE(l.setUp());
  CachedLayout& c = l.c;
  ASSERT_LE(2u, l.lines.size());
  const OdDbObjectId perViewport = addLayer(l.d.db.get(), OD_T("PER VIEWPORT"));
  OdCmColor red;
  red.setColorIndex(1);
  openLayer(perViewport)->setColor(red, l.viewports[0]);
  OdDbEntity::castFrom(l.lines.back().openObject(OdDbObject::kForWrite).get())->setLayer(perViewport);
  l.update();
  l.update();
  ASSERT_EQ(0u, c.model->regenerationCount());
  OdDbLine::castFrom(l.lines.front().openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(3, -17, 0));
  const std::pair<OdUInt64, OdUInt64> counts = l.updateAsWithoutTheCache();
  EXPECT_EQ(1u, counts.first) << "recorded in one view";
  EXPECT_EQ(1u, counts.second) << "and lent to the other";
}

// A layer whose traits fail to come while the pending layers are compared stays pending with
// its records as they were, and its line keeps its recordings; the change of the layer compared
// before it reaches both views all the same (its lines lose their recordings). Once the layer
// opens again the update draws as without the cache.
TEST(GraphicsCacheLayers, ALayerThatFailsStaysPendingAndTheChangesComparedBeforeItReachTheViews)
{
  LinesInTwoViewports l;
  ASSERT_TRUE(l.setUp());
  CachedLayout& c = l.c;
  const OdDbObjectId failing = addLayer(l.d.db.get(), OD_T("FAILING"));
  OdDbEntity::castFrom(l.lines[0].openObject(OdDbObject::kForWrite).get())->setLayer(failing);
  l.updateAsWithoutTheCache();
  const OdGsLayerNode* failed = c.model->layerNode(failing.stub());
  ASSERT_NE(nullptr, failed);
  // Changed first, the failing layer comes second in the list.
  openLayer(failing)->setColorIndex(2);
  openLayer(l.layerId)->setColorIndex(4);
  ASSERT_EQ(c.model->layerNode(l.layerId.stub()), c.model->firstPendingLayer());
  l.context.m_failing = failing.stub();
  EXPECT_THROW(c.model->processPendingLayers(*l.view(l.modelViews[0])), OdError);
  l.context.m_failing = nullptr;
  EXPECT_EQ(failed, c.model->firstPendingLayer()) << "still pending";
  EXPECT_TRUE(failed->isPending());
  EXPECT_TRUE(failed->isUpToDate(0)) << "its records as they were";
  EXPECT_TRUE(c.model->changedLayers().empty());
  for (int i : l.modelViews) {
    SCOPED_TRACE(i);
    EXPECT_NE(nullptr, l.recording(l.lines[0], i)) << "not compared yet";
    EXPECT_EQ(nullptr, l.recording(l.lines[1], i)) << "the change compared before reached the view";
  }
  l.updateAsWithoutTheCache();
  EXPECT_EQ(nullptr, c.model->firstPendingLayer());
  EXPECT_EQ(0u, c.redraw());
}

// A viewport's record of a layer whose traits depend on the viewport, which no view of that
// viewport takes anew (no view has it), is not kept as it was: the layer turned off, the layer's
// node is invalidated, and the views draw as without the cache.
TEST(GraphicsCacheLayers, AViewportsRecordThatNoViewTakesAnewCountsAsChanged)
{
  LinesInTwoViewports l;
  ASSERT_TRUE(l.setUp());
  CachedLayout& c = l.c;
  l.update();
  OdUInt32 unseen = 0;
  for (int i = 0; i < c.helper->numViews(); ++i) unseen = std::max(unseen, l.viewportOf(i) + 1);
  openLayer(l.layerId)->setIsOff(true);
  OdGsLayerNode* layer = c.model->firstPendingLayer();
  ASSERT_EQ(c.model->layerNode(l.layerId.stub()), layer);
  layer->setTraits(unseen, layer->layerTraits(0), true);
  ASSERT_TRUE(layer->isUpToDate(unseen));
  c.model->processPendingLayers(*l.view(l.modelViews[0]));
  EXPECT_FALSE(layer->isUpToDate(unseen)) << "not kept with its old flag word";
  l.updateAsWithoutTheCache();
}

// A line of a block on the changed layer: every reference to the block, nested ones too, is
// recorded again in both views (they drew the line), and both draw as without the cache.
TEST(GraphicsCacheLayers, ALayerChangeOfABlocksEntityReachesItsReferencesInEveryView)
{
  LinesInTwoViewports l;
  ASSERT_TRUE(l.setUp());
  CachedLayout& c = l.c;
  OdDbEntity::castFrom(l.d.partLine.openObject(OdDbObject::kForWrite).get())->setLayer(l.layerId);
  l.updateAsWithoutTheCache();
  ASSERT_EQ(0u, c.redraw());
  openLayer(l.layerId)->setColorIndex(5);
  EXPECT_EQ(OdUInt64((l.d.kParts + l.d.kOuters) * l.modelViews.size() + l.lines.size()),
            l.updateAsWithoutTheCache().first);
  EXPECT_EQ(0u, c.redraw());
}

// A circle asks for the regeneration type: kept once per type. Drawn in a view in one type and
// then, the camera moved, in another, its layer's colour changed while the view draws in the
// second: back in the first type and camera, the view draws the circle in the new colour, as
// without the cache (the metafile of the first type went with the change).
TEST(GraphicsCacheLayers, ALayerChangeTakesTheMetafilesOfEveryRegenerationType)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId layerId = addLayer(d.db.get(), OD_T("CIRCLES"));
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(d.db.get());
    circle->setCenter(OdGePoint3d(25, 5, 0));
    circle->setRadius(2);
    circle->setLayer(layerId);
    space->appendOdDbEntity(circle.get());
  }
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  const auto inType = [](CachedLayout& layout, OdGiRegenType type, bool moved) {
    for (int i = 0; i < layout.helper->numViews(); ++i) {
      auto* view = dynamic_cast<CacheView*>(layout.helper->viewAt(i));
      ASSERT_NE(nullptr, view);
      view->m_regenType = type;
      if (moved) view->setView(OdGePoint3d(26, 6, 10), OdGePoint3d(26, 6, 0), OdGeVector3d::kYAxis, 90, 70);
    }
  };
  const auto drawIn = [&](OdGiRegenType type, bool moved) {
    SCOPED_TRACE(moved ? "moved" : "first camera");
    inType(c, type, moved);
    if (!moved) lookAtBlockDrawing(c);
    c.device->m_terminal.clear();
    c.helper->update();
    expectAsWithoutTheCache(c, d.layout(), &context, [&](CachedLayout& plain) { inType(plain, type, moved); });
  };
  drawIn(kOdGiStandardDisplay, false);
  drawIn(kOdGiHideOrShadeCommand, true);
  openLayer(layerId)->setColorIndex(3);
  drawIn(kOdGiHideOrShadeCommand, true);
  drawIn(kOdGiStandardDisplay, false);
}

// A layer turned off or on changes only its flag word: the record takes it and stays up to
// date, the lines recorded by layer keep their recordings in both views and play by the flag,
// as without the cache.
TEST(GraphicsCacheLayers, ALayerTurnedOffKeepsItsRecordAndTheRecordingsByLayer)
{
  LinesInTwoViewports l;
  ASSERT_TRUE(l.setUp());
  CachedLayout& c = l.c;
  l.update();
  const OdGsLayerNode* layer = c.model->layerNode(l.layerId.stub());
  ASSERT_NE(nullptr, layer);
  std::vector<const OdGsEntityNode::DataElement*> kept;
  for (int i : l.modelViews) kept.push_back(l.recording(l.lines[0], i));
  for (const bool off : {true, false}) {
    SCOPED_TRACE(off ? "off" : "on");
    openLayer(l.layerId)->setIsOff(off);
    EXPECT_EQ(0u, l.updateAsWithoutTheCache().first);
    EXPECT_EQ(off, (layer->layerTraits(0).m_flags & OdGiLayerTraits::kIsOff) != 0) << "the new flag word";
    for (size_t k = 0; k < l.modelViews.size(); ++k) {
      EXPECT_TRUE(layer->isUpToDate(l.viewportOf(l.modelViews[k])));
      EXPECT_EQ(kept[k], l.recording(l.lines[0], l.modelViews[k]));
    }
  }
}

// A layer frozen in one view (its frozen-layer list) regenerates what lay on it in that view
// alone: the other view, drawn again too by this device that redraws whole, plays the
// recordings it had; each draws as a device without the cache with the same list, the layer
// frozen and thawed again. With a line of a block on the layer too, the freeze
// records again every reference that drew it: the references lose what they shared, and the
// other view, drawn in the same update by this device that redraws whole, records its own
// again (at the thaw the block's shared definitions go, and with them what the other
// viewport's references played).
TEST(GraphicsCacheLayers, ALayerFrozenInOneViewRegeneratesThatViewAlone)
{
  for (const bool inBlock : {false, true}) {
    SCOPED_TRACE(inBlock ? "a block's line on the layer too" : "the lines alone");
    LinesInTwoViewports l;
    ASSERT_TRUE(l.setUp());
    CachedLayout& c = l.c;
    if (inBlock) OdDbEntity::castFrom(l.d.partLine.openObject(OdDbObject::kForWrite).get())->setLayer(l.layerId);
    l.update();
    l.update();
    const int frozenIn = l.modelViews[1], other = l.modelViews[0];
    std::vector<const OdGsEntityNode::DataElement*> kept;
    for (const OdDbObjectId& line : l.lines) kept.push_back(l.recording(line, other));
    const OdUInt64 references = inBlock ? l.d.kParts + l.d.kOuters : 0;
    const size_t shown = c.device->m_terminal.m_points.size();
    for (const bool frozen : {true, false}) {
      SCOPED_TRACE(frozen ? "frozen" : "thawed");
      if (frozen)
        c.helper->viewAt(frozenIn)->freezeLayer(l.layerId.stub());
      else
        c.helper->viewAt(frozenIn)->thawLayer(l.layerId.stub());
      l.update();
      if (frozen || !inBlock) {
        EXPECT_EQ(OdUInt64(l.lines.size()) + references * 2,
                  c.model->regenerationCount() + c.model->sharedMetafileCount())
            << "what lay on the layer, in that view alone, and the references";
        EXPECT_TRUE(c.helper->isValid()) << "every view drawn in the update";
      }
      if (!inBlock) {
        for (size_t k = 0; k < l.lines.size(); ++k) EXPECT_EQ(kept[k], l.recording(l.lines[k], other));
      }
      if (inBlock && frozen)
        EXPECT_LT(c.device->m_terminal.m_points.size(), shown - l.lines.size() * 2) << "the block's line hidden too";
      else
        EXPECT_EQ(frozen ? shown - l.lines.size() * 2 : shown, c.device->m_terminal.m_points.size());
      expectAsWithoutTheCache(c, l.layoutId, &l.context, [&](CachedLayout& plain) {
        if (frozen) plain.helper->viewAt(frozenIn)->freezeLayer(l.layerId.stub());
      });
    }
  }
}

// Plotting, the recordings are not split by layer and the second viewport takes the first
// one's: a layer frozen in either viewport takes the lines on it from that viewport's picture,
// as a device without the cache draws it.
TEST(GraphicsCacheLayers, ALayerFrozenWhereTheRecordingsWereLentLeavesThePicture)
{
  for (const size_t at : {size_t(0), size_t(1)}) {
    SCOPED_TRACE(at);
    LinesInTwoViewports l;
    ASSERT_TRUE(l.setUp());
    l.context.setPlotGeneration(true);
    CachedLayout& c = l.c;
    l.update();
    l.update();
    const int frozenIn = l.modelViews[at];
    c.helper->viewAt(frozenIn)->freezeLayer(l.layerId.stub());
    l.update();
    expectAsWithoutTheCache(c, l.layoutId, &l.context, [&](CachedLayout& plain) {
      plain.helper->viewAt(frozenIn)->freezeLayer(l.layerId.stub());
    });
  }
}

// Layers frozen and thawed one at a time in one viewport: each update draws again in that
// viewport only the lines on the layer frozen or thawed (recorded, or lent by the other viewport
// once the lists are alike again), the other viewport and the references keep their recordings,
// and both draw as a device without the cache with the same frozen layers. The same whether the
// layers are frozen in the view's own list, or in the viewport entity's (as a drawing keeps
// them, the layout drawn as in use: each view takes its camera from its viewport), which the
// layout helper gives to the view at the next update; the viewport entity, changed, is then
// drawn anew on the sheet too, and a device without the cache that went through the same
// changes draws the same, as does one set up from the layout as it then is.
TEST(GraphicsCacheLayers, LayersFrozenInOneViewportRecordOnlyTheirEntitiesThere)
{
  for (const bool inTheEntity : {false, true}) {
    SCOPED_TRACE(inTheEntity ? "in the viewport entity" : "in the view");
    LinesInTwoViewports l;
    ASSERT_TRUE(l.setUp(inTheEntity));
    CachedLayout& c = l.c;
    // Half of the lines on a second layer.
    const OdDbObjectId second = addLayer(l.d.db.get(), OD_T("OTHER"));
    const size_t half = l.lines.size() / 2;
    for (size_t k = half; k < l.lines.size(); ++k)
      OdDbEntity::castFrom(l.lines[k].openObject(OdDbObject::kForWrite).get())->setLayer(second);
    CachedLayout alongside;  // without the cache, through the same changes
    alongside.device->m_cached = false;
    ASSERT_TRUE(setUp(alongside, l.layoutId, &l.context));
    alongside.helper->update();
    l.update();
    l.update();
    ASSERT_EQ(0u, c.model->regenerationCount());
    const OdDbObjectId viewport = l.viewports[1];
    const int frozenIn = l.viewOf(viewport), other = l.viewOf(l.viewports[0]);
    ASSERT_TRUE(frozenIn >= 0 && other >= 0);
    const size_t shown = c.device->m_terminal.m_points.size();
    OdDbObjectId reference;
    {
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(l.d.db->getModelSpaceId().openObject().get());
      for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && reference.isNull(); it->step())
        if (!OdDbBlockReference::castFrom(it->entity().get()).isNull()) reference = it->objectId();
    }
    std::vector<const OdGsEntityNode::DataElement*> kept;
    for (const OdDbObjectId& line : l.lines) kept.push_back(l.recording(line, other));
    const OdGsEntityNode::DataElement* keptReference = l.recording(reference, frozenIn);
    ASSERT_NE(nullptr, keptReference);
    struct Step
    {
      OdDbObjectId layer;
      bool freeze;
      OdUInt64 drawn;  // lines drawn again
    };
    const OdUInt64 first = half, rest = l.lines.size() - half;
    // At the thaw of LINES the first line on OTHER is drawn again too: recorded after the lines
    // on LINES, it noted the layer whose traits were still held.
    const Step steps[] = {
        {l.layerId, true, first}, {second, true, rest}, {l.layerId, false, first + 1}, {second, false, rest}};
    std::vector<OdDbStub*> frozen;
    size_t hidden = 0;  // lines frozen in the viewport
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.freeze ? "freeze " : "thaw ") +
                   (step.layer == second ? "OTHER" : "LINES"));
      const size_t onTheLayer = step.layer == second ? rest : first;
      if (step.freeze) {
        frozen.push_back(step.layer.stub());
        hidden += onTheLayer;
      } else {
        frozen.erase(std::find(frozen.begin(), frozen.end(), step.layer.stub()));
        hidden -= onTheLayer;
      }
      if (inTheEntity)
        LinesInTwoViewports::freezeIn(viewport, step.layer, step.freeze);
      else if (step.freeze)
        c.helper->viewAt(frozenIn)->freezeLayer(step.layer.stub());
      else
        c.helper->viewAt(frozenIn)->thawLayer(step.layer.stub());
      l.update();
      EXPECT_EQ(step.drawn + (inTheEntity ? 1 : 0),
                c.model->regenerationCount() + c.model->sharedMetafileCount())
          << "the lines on the layer, in that viewport alone";
      EXPECT_EQ(shown - hidden * 2, c.device->m_terminal.m_points.size())
          << "the frozen lines are hidden there";
      for (size_t k = 0; k < l.lines.size(); ++k) EXPECT_EQ(kept[k], l.recording(l.lines[k], other));
      EXPECT_EQ(keptReference, l.recording(reference, frozenIn)) << "drawn under no changed layer";
      if (inTheEntity) {
        alongside.device->m_terminal.clear();
        alongside.helper->update();
        expectDrawnAs(alongside, c);
        l.expectAsANewDeviceWithoutTheCache();
      } else {
        expectAsWithoutTheCache(c, l.layoutId, &l.context, [&](CachedLayout& plain) {
          for (OdDbStub* layer : frozen) plain.helper->viewAt(frozenIn)->freezeLayer(layer);
        });
      }
    }
    EXPECT_EQ(0u, c.redraw());
  }
}

// A layer frozen and thawed again in a viewport entity draws its lines with its colour and
// linetype again, cached as without the cache, also when the vectorizer held the layer's traits
// at the frozen-layer step: the step lets them go (they would be those of before the change),
// and the lines on the layer take them anew.
TEST(GraphicsCacheLayers, ALayerFrozenAndThawedInAViewportEntityDrawsWithItsTraits)
{
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "the layer held at the step" : "no layer held");
    LinesInTwoViewports l;
    ASSERT_TRUE(l.setUp(true));
    CachedLayout& c = l.c;
    {
      OdDbLayerTableRecordPtr layer = openLayer(l.layerId);
      layer->setColorIndex(1);
      layer->setLinetypeObjectId(l.d.dashes);
    }
    CachedLayout plain;
    plain.device->m_cached = false;
    ASSERT_TRUE(setUp(plain, l.layoutId, &l.context));
    const OdUInt32 red = OdCmEntityColor::fromIndex(1).color();
    // The dashes of the lines in red.
    const auto dashesDrawn = [&] {
      size_t n = 0;
      for (const auto& traits : c.device->m_terminal.m_traits) n += traits.first == red;
      return n;
    };
    l.update();
    const size_t before = dashesDrawn();
    ASSERT_GT(before, 0u);
    const int frozenIn = l.viewOf(l.viewports[0]);
    ASSERT_GE(frozenIn, 0);
    CacheView* view = dynamic_cast<CacheView*>(l.view(frozenIn));
    ASSERT_NE(nullptr, view);
    for (const bool freeze : {true, false}) {
      SCOPED_TRACE(freeze ? "frozen" : "thawed");
      if (held) view->m_layerHeldAtTheStep = l.layerId.stub();
      LinesInTwoViewports::freezeIn(l.viewports[0], l.layerId, freeze);
      // The whole device draws, the lines of both viewports counted.
      c.helper->invalidate();
      l.update();
      if (held) {
        EXPECT_EQ(red, view->m_layerTraitsBeforeTheStep.m_color.color()) << "held at the step";
      }
      const OdGiLayerTraitsData none;
      EXPECT_EQ(none.m_flags, view->m_layerTraitsAfterTheStep.m_flags);
      EXPECT_EQ(none.m_color.color(), view->m_layerTraitsAfterTheStep.m_color.color());
      EXPECT_EQ(nullptr, view->m_layerTraitsAfterTheStep.m_linetype) << "no layer's traits after the step";
      if (freeze) {
        EXPECT_LT(dashesDrawn(), before) << "only the other viewport's";
      } else {
        EXPECT_EQ(before, dashesDrawn()) << "red and dashed again";
      }
      plain.device->m_terminal.clear();
      plain.helper->invalidate();
      plain.helper->update();
      expectDrawnAs(plain, c);
    }
  }
}

// The linetyper keeps the linetypes it read between updates: lines on a dashed layer redrawn
// with the cache show the dashes of the linetype as it is now after each change of its dashes
// (first longer, then back), as a device without the cache draws them.
TEST(GraphicsCacheLayers, ALinetypesChangedDashesShowAtTheNextUpdate)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  const OdDbObjectId layerId = addLayer(d.db.get(), OD_T("DASHED"));
  openLayer(layerId)->setLinetypeObjectId(d.dashes);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (!OdDbLine::castFrom(it->entity().get()).isNull())
      OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get())->setLayer(layerId);
  d.db->getScaleListDictionaryId(true);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  drawTwiceAsWithoutTheCache(c, d, context);
  const size_t before = c.device->m_terminal.m_points.size();
  const auto setDashes = [&](double dash, double gap) {
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::castFrom(d.dashes.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(linetype.isNull());
    linetype->setDashLengthAt(0, dash);
    linetype->setDashLengthAt(1, gap);
    linetype->setPatternLength(dash - gap);
  };
  setDashes(1.2, -0.8);
  Output longer = updateAndTake(c);
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_LT(longer.points.size(), before) << "fewer, longer dashes";
  c.redraw();
  expectAsWithoutTheCache(c, d.layout(), &context);
  setDashes(0.3, -0.2);
  updateAndTake(c);
  expectAsWithoutTheCache(c, d.layout(), &context);
  EXPECT_EQ(before, c.device->m_terminal.m_points.size()) << "the first dashes again";
}

// The probe learns only whether a drawable sets material properties of its own (a mapper): a
// line of the drawing's default traits and material leaves it untouched, one with a mapper
// touches it. A path node from the cache names a drawn line by its id, with no sub-entity,
// and leads the model to the line's node.
TEST(GraphicsCacheProbes, TheMaterialProbeAndThePathNode)
{
  FrontEndKit kit;
  BlockDrawing d(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  CachedLayout c;
  ASSERT_TRUE(setUpBlockDrawing(c, d, context));
  c.helper->update();
  OdDbObjectId lineId;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && lineId.isNull(); it->step())
      if (!OdDbLine::castFrom(it->entity().get()).isNull()) lineId = it->objectId();
  }
  ASSERT_FALSE(lineId.isNull());
  const auto touches = [&] {
    OdDbEntityPtr line = OdDbEntity::castFrom(lineId.openObject().get());
    OdDbEntityDrawable drawable(line.get());
    OdStaticRxObject<OdGiMSTraits_Stub> probe;
    drawable.setAttributes(&probe);
    return probe.touched();
  };
  EXPECT_FALSE(touches()) << "colour, layer, linetype and the default material";
  {
    OdDbEntityPtr line = OdDbEntity::castFrom(lineId.openObject(OdDbObject::kForWrite).get());
    line->setMaterial(d.db->getMaterialGlobalId());
  }
  EXPECT_FALSE(touches()) << "a material of its own is an ordinary trait";
  {
    OdDbEntityPtr line = OdDbEntity::castFrom(lineId.openObject(OdDbObject::kForWrite).get());
    OdGiMapperData mapper;
    line->setMaterialMapper(&mapper);
  }
  EXPECT_TRUE(touches()) << "a mapper of its own";

  // A material of the drawing asks the probe for material traits and sets its properties there.
  {
    OdDbMaterialPtr material = OdDbMaterial::castFrom(d.db->getMaterialGlobalId().openObject().get());
    ASSERT_FALSE(material.isNull());
    OdStaticRxObject<OdGiMSTraits_Stub> probe;
    EXPECT_EQ(nullptr, dynamic_cast<OdGiMaterialTraits*>(static_cast<OdGiDrawableTraits*>(&probe)));
    material->setAttributes(&probe);
    EXPECT_TRUE(probe.touched()) << "the material's properties";
    OdGiMaterialTraitsPtr traits = OdGiMaterialTraits::castFrom(&probe);
    ASSERT_FALSE(traits.isNull());
    EXPECT_EQ(OdGiMaterialTraits::desc(), traits->isA()) << "the stub answers the interface's class";
    OdStaticRxObject<OdGiMaterialTraits_Stub> stub;
    EXPECT_FALSE(stub.touched());
    stub.setFinalGather(0);
    EXPECT_TRUE(stub.touched()) << "the last setter too";
  }

  OdDbEntityPtr line = OdDbEntity::castFrom(lineId.openObject().get());
  OdDbEntityDrawable drawable(line.get());
  const PathNodeFromCache path(&drawable);
  EXPECT_EQ(-1, path.selectionMarker());
  EXPECT_EQ(nullptr, path.parent());
  EXPECT_EQ(lineId.stub(), path.persistentDrawableId());
  EXPECT_EQ(&drawable, path.transientDrawable());
  EXPECT_EQ(c.model->entityNode(lineId.stub(), false), odGsNodeForPathNode(path, *c.model));
  EXPECT_NE(nullptr, odGsNodeForPathNode(path, *c.model));
  const PathNodeFromCache none(nullptr);
  EXPECT_EQ(nullptr, none.persistentDrawableId());
  EXPECT_EQ(nullptr, odGsNodeForPathNode(none, *c.model));
  for (int type = 0; type <= 12; ++type)
    EXPECT_EQ(type == 1 || type == 2 || type == 3 || type == 10, odGsIsLightType(type)) << type;
}

namespace
{
// A database context that reports an abort once it has been asked the given number of times.
class AbortingContext : public OdGiContextForDbDatabase
{
public:
  mutable int m_askedLeft = -1;
  bool regenerationAborted() const override
  {
    if (m_askedLeft < 0) return false;
    if (m_askedLeft == 0) return true;
    --m_askedLeft;
    return false;
  }
};
}  // namespace

// A draw aborted while model space lists or walks its children: the container knows where the
// walk stopped, and the next draw gives the device what a device without the cache gets.
TEST(GraphicsCacheChanges, AnAbortedListingOrWalkIsMadeGoodByTheNextDraw)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<AbortingContext> context;
  context.setDatabase(db.get());
  const OdDbObjectId layoutId =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get())->getLayoutId();
  CachedLayout plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(setUp(plain, layoutId, &context));
  plain.helper->update();
  const std::vector<OdGePoint3d> expected = plain.device->m_terminal.m_points;
  ASSERT_FALSE(expected.empty());
  for (int askedBeforeAbort : {2, 6, 40}) {
    SCOPED_TRACE("aborted after " + std::to_string(askedBeforeAbort) + " questions");
    CachedLayout c;
    ASSERT_TRUE(setUp(c, layoutId, &context));
    context.m_askedLeft = askedBeforeAbort;
    c.helper->update();
    context.m_askedLeft = -1;
    c.redraw();
    EXPECT_EQ(size_t(-1), firstDifference(expected, c.device->m_terminal.m_points)) << "after an aborted first draw";
    expectNodeList(*c.model);
    // Aborted in the middle of a cached walk.
    const OdGsContainerNode* space = c.model->containerNode(db->getModelSpaceId().stub());
    ASSERT_NE(nullptr, space);
    ASSERT_GT(space->childCount(), 20u);
    context.m_askedLeft = askedBeforeAbort;
    c.redraw();
    context.m_askedLeft = -1;
    if (askedBeforeAbort == 40) {
      EXPECT_NE(nullptr, space->resumeChild()) << "where the walk stopped";
    }
    EXPECT_EQ(0u, c.redraw());
    EXPECT_EQ(nullptr, space->resumeChild());
    EXPECT_EQ(size_t(-1), firstDifference(expected, c.device->m_terminal.m_points)) << "after an aborted redraw";
  }
}

// An entity between others erased and unerased by undo: the purge takes its node out, the merge
// puts a new one back where the block draws the entity, and the device gets what it got at first, in
// the same order.
TEST(GraphicsCacheChanges, AnUnerasedEntityReturnsToItsPlaceInTheList)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdDbObjectId lines[3];
  for (int i = 0; i < 3; ++i) lines[i] = appendLine(db.get(), OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0));
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  CachedLayout c;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &context));
  const OdUInt64 views = OdUInt64(c.helper->numViews());
  c.helper->update();
  const std::vector<OdGePoint3d> first = c.device->m_terminal.m_points;
  const OdGsContainerNode* container = c.model->containerNode(db->getModelSpaceId().stub());
  ASSERT_NE(nullptr, container);
  const auto listOrder = [container] {
    std::vector<OdDbStub*> order;
    for (const OdGsEntityNode* child = container->firstChild(); child; child = child->nextChild())
      order.push_back(child->drawableId());
    return order;
  };
  const std::vector<OdDbStub*> order = listOrder();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(lines[1].stub(), order[order.size() - 2]);
  const OdUInt64 listed = container->listingCount();
  for (bool erasing : {true, false}) {
    SCOPED_TRACE(erasing ? "erased" : "unerased");
    if (erasing) {
      // Erased as an undoable step, unerased by its undo.
      db->startUndoRecord();
      OdDbObjectPtr line = lines[1].openObject(OdDbObject::kForWrite);
      ASSERT_FALSE(line.isNull());
      ASSERT_EQ(eOk, line->erase(true));
    } else {
      db->undo();
      ASSERT_FALSE(lines[1].isErased());
    }
    c.device->m_terminal.clear();
    c.model->resetCounters();
    c.helper->update();
    EXPECT_EQ(erasing ? 0u : views, c.model->regenerationCount()) << "only the unerased line is drawn anew";
    EXPECT_EQ(erasing, c.model->nodeOf(lines[1].stub()) == nullptr);
  }
  EXPECT_TRUE(order == listOrder()) << "the list in its first order";
  EXPECT_EQ(0u, container->purgeCount());
  EXPECT_LE(listed + 1, container->listingCount()) << "merged";
  EXPECT_EQ(size_t(-1), firstDifference(first, c.device->m_terminal.m_points));
  expectNodeList(*c.model);
}

// A recording made while not plotting is not played while plotting: a line on a layer that is
// not plotted is in the drawing on screen, and out of the plot as it is without the cache.
TEST(GraphicsCacheChanges, PlottingLeavesOutTheUnplottedLayerThatTheScreenShowed)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  ASSERT_FALSE(db.isNull());
  const OdDbObjectId layerId = addLayer(db.get(), OD_T("NOT PLOTTED"));
  openLayer(layerId)->setIsPlottable(false);
  {
    OdDbEntityPtr line = OdDbEntity::castFrom(
        appendLine(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)).openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(line.isNull());
    ASSERT_EQ(eOk, line->setLayer(layerId));
  }
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  const OdDbObjectId modelLayout = space->getLayoutId();
  // What the screen and the plot draw without the cache.
  std::vector<OdGePoint3d> uncached[2];
  for (int plotting = 0; plotting < 2; ++plotting) {
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(db.get());
    context.setPlotGeneration(plotting != 0);
    CachedLayout plain;
    plain.device->m_cached = false;
    ASSERT_TRUE(setUp(plain, modelLayout, &context));
    plain.helper->update();
    uncached[plotting] = plain.device->m_terminal.m_points;
  }
  const std::vector<OdGePoint3d>& screen = uncached[0];
  const std::vector<OdGePoint3d>& plot = uncached[1];
  ASSERT_FALSE(plot.empty());
  ASSERT_GT(screen.size(), plot.size()) << "the line is on the screen only";

  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  CachedLayout c;
  ASSERT_TRUE(setUp(c, modelLayout, &context));
  c.helper->update();
  EXPECT_EQ(size_t(-1), firstDifference(screen, c.device->m_terminal.m_points)) << "on screen";
  context.setPlotGeneration(true);
  c.redraw();
  EXPECT_EQ(size_t(-1), firstDifference(plot, c.device->m_terminal.m_points)) << "the screen's recording is not played in the plot";
  context.setPlotGeneration(false);
  c.redraw();
  EXPECT_EQ(size_t(-1), firstDifference(screen, c.device->m_terminal.m_points)) << "back on screen";
}

// A cached view played again and again, whole, zoomed onto a corner (entities cut at its edges)
// and back: every redraw sends the device what a draw without the cache sends it.
TEST(GraphicsCacheClipping, RedrawsWholeZoomedOntoACornerAndBackDrawAsWithoutTheCache)
{
  MC_REQUIRE_SAMPLE(kSmallSample);
  FrontEndKit kit;
  OdDbDatabasePtr db = loadSample(kit);
  ASSERT_FALSE(db.isNull());
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  ASSERT_FALSE(space.isNull());
  CachedLayout c, plain;
  plain.device->m_cached = false;
  ASSERT_TRUE(setUp(c, space->getLayoutId(), &context));
  ASSERT_TRUE(setUp(plain, space->getLayoutId(), &context));
  ASSERT_EQ(c.helper->numViews(), plain.helper->numViews());
  const auto compare = [&](const char* what) {
    plain.helper->invalidate();
    const Output expected = updateAndTake(plain);
    ASSERT_FALSE(expected.points.empty()) << what;
    for (int pass = 0; pass < 3; ++pass) {
      c.helper->invalidate();
      const Output cached = updateAndTake(c);
      expectSameOutput(expected, cached, what);
    }
  };
  compare("whole");
  // A circle about the middle of what the view draws, which the corner's edges cut: recorded
  // whole inside the field, then played into the corner.
  OdGsBaseVectorizeView* first = dynamic_cast<OdGsBaseVectorizeView*>(c.helper->viewAt(0));
  ASSERT_NE(nullptr, first);
  OdGeExtents3d eye;
  ASSERT_TRUE(first->viewExtents(eye));
  const OdGePoint3d middle =
      first->getEyeToWorldTransform() * (eye.minPoint() + (eye.maxPoint() - eye.minPoint()) / 2.0);
  {
    OdDbBlockTableRecordPtr writable =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(db.get());
    circle->setCenter(middle);
    circle->setRadius((eye.maxPoint().x - eye.minPoint().x) / 10.0);
    writable->appendOdDbEntity(circle.get());
  }
  compare("whole, with the circle");
  struct Camera
  {
    OdGePoint3d position, target;
    OdGeVector3d up;
    double width, height;
  };
  std::vector<Camera> whole;
  for (int i = 0; i < c.helper->numViews(); ++i) {
    OdGsView* v = c.helper->viewAt(i);
    whole.push_back({v->position(), v->target(), v->upVector(), v->fieldWidth(), v->fieldHeight()});
    zoomToCorner(v);
    zoomToCorner(plain.helper->viewAt(i));
  }
  compare("zoomed onto a corner");
  for (int i = 0; i < c.helper->numViews(); ++i) {
    const Camera& k = whole[size_t(i)];
    c.helper->viewAt(i)->setView(k.position, k.target, k.up, k.width, k.height);
    plain.helper->viewAt(i)->setView(k.position, k.target, k.up, k.width, k.height);
  }
  compare("back");
}
