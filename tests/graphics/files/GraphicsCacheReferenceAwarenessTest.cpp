// What a cached block reference's contents and attributes were aware of, by viewport: after its
// recording in a view the viewport's awareness holds what the view was asked while the reference
// drew (a layer frozen in one viewport only shows in that viewport's) and is valid; the model
// space's container reads it of its child. An invalidation for one view takes that viewport's
// awareness, one for every view all of them; the next draw brings them back. The contents' own
// flags join the awareness.
#include <gtest/gtest.h>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsViewProps.h"
#include "graphics/gs/db/OdGsLayoutHelper.h"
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
    d.db->getScaleListDictionaryId(true);
    const OdDbObjectId paperSpace = d.db->getPaperSpaceId();
    addTwoViewports(*d.db, OdGePoint2d(1, 1), 4);
    const OdDbObjectId layout = OdDbBlockTableRecord::castFrom(paperSpace.openObject().get())->getLayoutId();
    helper = odGsSetupLayoutViews(layout, device.get(), &d.context);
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
    EXPECT_NE(0xFFFFFFFFu, flags);
    EXPECT_EQ(view == frozen, (flags & kFrozen) != 0);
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
// its awareness in the viewport.
TEST(GraphicsCacheReferenceAwareness, TheContentsFlagsJoinTheAwareness)
{
  RefDrawing d;
  const OdDbObjectId reference = d.reference(d.block(OD_T("PART"), 2), OdGePoint3d(0, 0, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGsBlockReferenceNode* node = c.node(reference);
  ASSERT_NE(nullptr, node);
  const OdUInt32 vp = OdUInt32(c.view->viewId());
  ASSERT_TRUE(node->isViewportValid(vp));
  EXPECT_EQ(0u, node->awareFlags(vp) & 0x20u);
  node->setImpl(new NotingImpl);
  node->dropRecording(c.view);
  EXPECT_FALSE(node->isViewportValid(vp));
  c.draw();
  ASSERT_EQ(node, c.node(reference));
  ASSERT_EQ(1, static_cast<NotingImpl*>(node->impl())->updates);
  EXPECT_TRUE(node->isViewportValid(vp));
  EXPECT_EQ(0x20u, node->awareFlags(vp) & 0x20u);
}

