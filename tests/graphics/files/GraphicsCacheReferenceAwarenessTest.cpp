// What a cached block reference's contents and attributes were aware of, by viewport: after its
// recording in a view the viewport's awareness holds what the view was asked while the reference
// drew (a layer frozen in one viewport only shows in that viewport's) and is valid; the model
// space's container reads it of its child. An invalidation for one view takes that viewport's
// awareness, one for every view all of them; the next draw brings them back. The contents' own
// flags join the awareness; a reference whose awareness is not valid makes its container aware
// of everything. A block's shared definition keeps its entries by viewport identifier and forgets
// a closed view's, whose identifier the next view takes.
#include <gtest/gtest.h>
#include <vector>
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsSharedRefDefinition.h"
#include "graphics/gs/OdGsViewProps.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/ReferenceSelection.h"

namespace
{
// A reference alone in model space, of a block with a line on layer 0 and one on layer "SOME",
// seen through two viewports of the paper layout.
struct TwoViewports
{
  RefDrawing d;
  OdDbObjectId some, reference;
  OdSmartPtr<CachePointDevice> device{OdRxObjectImpl<CachePointDevice>::createObject().get()};
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  std::vector<OdGsBaseVectorizeView*> views;   // those that draw model space

  bool setUp()
  {
    some = d.layer(OD_T("SOME"), false);
    const OdDbObjectId block = d.block(OD_T("PART"), 1);
    d.line(block, OdGePoint3d(0, 1, 0), OdGePoint3d(2, 1.5, 0), some);
    reference = d.reference(block, OdGePoint3d(0, 0, 0));
    helper =
        odGsSetupLayoutViews(addTwoViewports(*d.db, OdGePoint2d(1, 1), 4).layout, device.get(), &d.context);
    if (helper.isNull()) return false;
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    for (int i = 0; i < helper->numViews(); ++i) {
      auto* view = dynamic_cast<OdGsBaseVectorizeView*>(helper->viewAt(i));
      if (view && view->drawsDrawable(d.db->getModelSpaceId().stub())) views.push_back(view);
    }
    return model && views.size() == 2;
  }
  void draw()
  {
    helper->invalidate();
    helper->update();
  }
  OdGsBlockReferenceNode* node() const
  {
    return dynamic_cast<OdGsBlockReferenceNode*>(model->entityNode(reference.stub(), false));
  }
  static OdUInt32 vp(const OdGsBaseVectorizeView* view) { return OdUInt32(view->viewId()); }
  // What the model space's container holds for the view: its children's awareness there.
  OdUInt32 containerFlags(const OdGsBaseVectorizeView* view) const
  {
    const OdGsContainerNode* container = model->containerNode(d.db->getModelSpaceId().stub());
    return container ? container->viewportFlags(model->viewSlot(view, false)) : 0xFFFFFFFFu;
  }
};

// A reference alone in model space, of a block of two lines, drawn once in the model layout's
// view.
struct OneReference
{
  RefDrawing d;
  OdDbObjectId reference;
  RefView c;
  OdGsBlockReferenceNode* node = nullptr;
  OdUInt32 vp = 0;  // the view's viewport identifier

  // False unless the reference's awareness in the viewport is valid after the draw.
  bool setUp()
  {
    reference = d.reference(d.block(OD_T("PART"), 2), OdGePoint3d(0, 0, 0));
    if (!c.setUp(d)) return false;
    c.draw();
    node = c.node(reference);
    vp = OdUInt32(c.view->viewId());
    return node && node->isViewportValid(vp);
  }
  // What the model space's container holds for the view: its children's awareness there.
  OdUInt32 containerFlags() const
  {
    const OdGsContainerNode* container = c.model->containerNode(d.db->getModelSpaceId().stub());
    return container ? container->viewportFlags(c.model->viewSlot(c.view, false)) : 0xFFFFFFFFu;
  }
};

const OdUInt32 kFrozen = OdGsViewProps::kFrozenLayers;
}  // namespace

// "SOME" frozen in the second viewport only: there the reference drew under a frozen layer, in
// the first not; each viewport's awareness says so, and the container of model space reads it
// in each view. Thawed, the second viewport's awareness no longer holds the frozen layers.
TEST(GraphicsCacheReferenceAwareness, ALayerFrozenInOneViewportShowsInThatViewportsAwareness)
{
  TwoViewports t;
  ASSERT_TRUE(t.setUp());
  OdGsBaseVectorizeView* const thawed = t.views[0];
  OdGsBaseVectorizeView* const frozen = t.views[1];
  ASSERT_NE(t.vp(thawed), t.vp(frozen));
  frozen->freezeLayer(t.some.stub());
  t.draw();
  OdGsBlockReferenceNode* node = t.node();
  ASSERT_NE(nullptr, node);
  for (const OdGsBaseVectorizeView* view : t.views) {
    SCOPED_TRACE(view == frozen ? "frozen there" : "thawed there");
    const OdUInt32 flags = node->awareFlags(t.vp(view));
    EXPECT_TRUE(node->isViewportValid(t.vp(view)));
    // The lines ask for the regeneration type; the frozen layer shows where it is frozen.
    EXPECT_EQ(OdGsViewProps::kRegenerationType | (view == frozen ? kFrozen : 0u), flags);
    EXPECT_EQ(flags, t.containerFlags(view) & 0x7FFFFFFFu) << "the container's child is the reference alone";
  }
  frozen->thawLayer(t.some.stub());
  t.draw();
  ASSERT_EQ(node, t.node());
  EXPECT_TRUE(node->isViewportValid(t.vp(frozen)));
  EXPECT_EQ(0u, node->awareFlags(t.vp(frozen)) & kFrozen);
  EXPECT_EQ(0u, t.containerFlags(frozen) & kFrozen);
}

// Invalidated for one view, the reference's awareness in that viewport is no longer valid, in
// the other it is; invalidated for every view, none is known. Each draw brings them back.
TEST(GraphicsCacheReferenceAwareness, AnInvalidationTakesTheAwarenessOfItsViewports)
{
  TwoViewports t;
  ASSERT_TRUE(t.setUp());
  t.draw();
  OdGsBlockReferenceNode* node = t.node();
  ASSERT_NE(nullptr, node);
  const OdUInt32 first = t.vp(t.views[0]), second = t.vp(t.views[1]);
  const OdUInt32 flags = node->awareFlags(second);
  ASSERT_TRUE(node->isViewportValid(first) && node->isViewportValid(second));
  node->invalidate(nullptr, t.views[1], 0);
  EXPECT_TRUE(node->isViewportValid(first));
  EXPECT_FALSE(node->isViewportValid(second));
  t.draw();
  ASSERT_EQ(node, t.node());
  EXPECT_TRUE(node->isViewportValid(second)) << "recorded again there";
  EXPECT_EQ(flags, node->awareFlags(second));
  node->invalidate();
  for (const OdUInt32 vp : {first, second}) {
    EXPECT_FALSE(node->isViewportValid(vp)) << vp;
    EXPECT_EQ(0xFFFFFFFFu, node->awareFlags(vp)) << vp << ": none known";
  }
  t.draw();
  EXPECT_TRUE(node->isViewportValid(first) && node->isViewportValid(second));
}

// Contents whose update answers 0x20: after the reference is recorded again that flag is among
// its awareness in the viewport, which the model space's container reads.
TEST(GraphicsCacheReferenceAwareness, TheContentsFlagsJoinTheAwareness)
{
  OneReference o;
  ASSERT_TRUE(o.setUp());
  OdGsBlockReferenceNode* node = o.node;
  EXPECT_EQ(0u, node->awareFlags(o.vp) & 0x20u);
  node->setImpl(new NotingImpl);
  node->dropRecording(o.c.view);
  EXPECT_FALSE(node->isViewportValid(o.vp));
  o.c.draw();
  ASSERT_EQ(node, o.c.node(o.reference));
  ASSERT_EQ(1, static_cast<NotingImpl*>(node->impl())->updates);
  EXPECT_TRUE(node->isViewportValid(o.vp));
  EXPECT_EQ(0x20u, node->awareFlags(o.vp) & 0x20u);
  const OdUInt32 held = o.containerFlags() & 0x7FFFFFFFu;
  EXPECT_EQ(0x20u, held & 0x20u);
  EXPECT_EQ(node->awareFlags(o.vp), held) << "the container's child is the reference alone";
}

// The view closed, a new view of model space takes its identifier: the block's shared
// definition forgot the closed view's entry and is updated for the new view, whose picture (the
// line on "SOME" too, frozen in the closed view alone) is the one a draw without the cache makes.
TEST(GraphicsCacheReferenceAwareness, ANewViewOnAClosedViewsIdentifierUpdatesTheSharedDefinition)
{
  RefDrawing d;
  const OdDbObjectId some = d.layer(OD_T("SOME"), false);
  const OdDbObjectId block = d.block(OD_T("PART"), 2);
  d.line(block, OdGePoint3d(0, 1, 0), OdGePoint3d(2, 1.5, 0), some);
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(0, 0, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.view->freezeLayer(some.stub());
  c.draw();
  auto* definition = dynamic_cast<OdGsSharedRefDefinition*>(c.definition(reference));
  ASSERT_NE(nullptr, definition);
  const OdGsBlockNode* blockNode = c.model->blockNode(block.stub());
  ASSERT_NE(nullptr, blockNode);
  ASSERT_EQ(1u, blockNode->sharedDefinitions().size());
  ASSERT_EQ(definition, blockNode->sharedDefinitions().begin()->second) << "the block keeps its definition";
  const OdUInt32 id = OdUInt32(c.view->viewId());
  ASSERT_TRUE(definition->viewFlags().isViewportValid(id));
  OdGsViewClientInfo info;
  c.view->clientViewInfo(info);
  ASSERT_TRUE(c.helper->eraseView(c.view));
  c.view = nullptr;
  ASSERT_EQ(definition, blockNode->sharedDefinitions().begin()->second);
  EXPECT_FALSE(definition->viewFlags().isViewportValid(id)) << "forgotten with the view";

  OdGsViewPtr view = c.helper->createView(&info, false);
  c.helper->addView(view.get());
  OdSmartPtr<OdGiDrawable> space = d.context.openDrawable(d.db->getModelSpaceId().stub());
  ASSERT_TRUE(view->add(space.get(), c.model));
  view->setView(OdGePoint3d(10, 5, 10), OdGePoint3d(10, 5, 0), OdGeVector3d::kYAxis, 60, 45);
  c.view = dynamic_cast<OdGsBaseVectorizeView*>(view.get());
  ASSERT_EQ(id, OdUInt32(c.view->viewId())) << "the closed view's identifier taken again";
  c.draw();
  EXPECT_EQ(definition, c.definition(reference)) << "the reference shares the block's definition again";
  EXPECT_TRUE(definition->viewFlags().isViewportValid(id)) << "updated for the new view";
  RefView plain;
  ASSERT_TRUE(plain.setUp(d, false));
  plain.draw();
  EXPECT_FALSE(plain.device->m_terminal.points.empty());
  EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points) << "points without the cache";
}

// A reference whose awareness in the viewport is not valid (as one the view skipped, or one whose
// entry went while its recording stayed) counts as aware of everything in the model space's
// container: what its next recording there will depend on is not known, and the flags its entry
// kept are no longer the answer.
TEST(GraphicsCacheReferenceAwareness, AReferenceWithoutValidAwarenessMakesItsContainerAwareOfEverything)
{
  OneReference o;
  ASSERT_TRUE(o.setUp());
  OdGsBlockReferenceNode* node = o.node;
  const OdUInt32 recorded = node->awareFlags(o.vp);
  ASSERT_EQ(recorded, o.containerFlags() & 0x7FFFFFFFu) << "the container's child is the reference alone";
  ASSERT_NE(0x7FFFFFFFu, recorded);
  node->setViewportValid(false, o.vp);
  o.c.draw();
  ASSERT_EQ(node, o.c.node(o.reference));
  ASSERT_NE(nullptr, node->recordingFor(o.c.view, o.c.view->cacheEpoch())) << "played from its recording";
  ASSERT_FALSE(node->isViewportValid(o.vp));
  ASSERT_EQ(recorded, node->awareFlags(o.vp)) << "the entry keeps its flags";
  EXPECT_EQ(0x7FFFFFFFu, o.containerFlags() & 0x7FFFFFFFu);
}

// The shared definition keeps its entries by viewport identifier, not by the view's slot in the
// model: with the slots given to the second viewport's view first and to the first's last (its
// slot the second's identifier), invalidated for the first view the definition's entry of the
// first viewport goes and the second's stays.
TEST(GraphicsCacheReferenceAwareness, TheSharedDefinitionIsKeyedByViewportIdentifier)
{
  TwoViewports t;
  ASSERT_TRUE(t.setUp());
  OdGsBaseVectorizeView* const first = t.views[0];
  OdGsBaseVectorizeView* const second = t.views[1];
  t.model->viewSlot(second, true);
  for (int i = 0; i < t.helper->numViews(); ++i)
    if (t.helper->viewAt(i) != first && t.helper->viewAt(i) != second)
      t.model->viewSlot(t.helper->viewAt(i), true);
  t.draw();
  ASSERT_EQ(t.vp(second), OdUInt32(t.model->viewSlot(first, false)))
      << "the first view's slot the second's identifier";
  OdGsBlockReferenceNode* node = t.node();
  ASSERT_NE(nullptr, node);
  ASSERT_TRUE(node->impl() && node->impl()->isSharedReference());
  auto* definition = dynamic_cast<OdGsSharedRefDefinition*>(
      static_cast<OdGsSharedReferenceImpl*>(node->impl())->definition());
  ASSERT_NE(nullptr, definition);
  ASSERT_TRUE(definition->viewFlags().isViewportValid(t.vp(first)) &&
              definition->viewFlags().isViewportValid(t.vp(second)));
  definition->invalidateViewCache(*first);
  EXPECT_FALSE(definition->viewFlags().isViewportValid(t.vp(first)));
  EXPECT_TRUE(definition->viewFlags().isViewportValid(t.vp(second)));
}
