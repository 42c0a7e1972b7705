// A root container's list of children: filled from what its drawable draws, merged again when
// drawables were added, purged of erased children, given up when the drawable draws geometry of
// its own or the view aborts; and its flags per view.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/OdGsTransformStack.h"
#include "graphics/gi/OdGiPathNode.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
OdDbStub* stubOf(std::uintptr_t n) { return reinterpret_cast<OdDbStub*>(n * 16); }

// A drawable by id that draws nothing.
class IdDrawable : public OdGiDrawable
{
public:
  explicit IdDrawable(OdDbStub* id) : m_id(id) {}
  void addRef() override {}
  void release() override {}
  bool isPersistent() const override { return m_id != nullptr; }
  OdDbStub* id() const override { return m_id; }
  void setGsNode(OdGsCache*) override {}
  OdGsCache* gsNode() const override { return nullptr; }
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
  void viewportDraw(OdGiViewportDraw*) const override {}

private:
  OdDbStub* m_id;
};

// A block: draws the drawables of the listed ids in order (0: one without an id), and a line of
// its own when asked to.
class BlockDrawable : public IdDrawable
{
public:
  BlockDrawable() : IdDrawable(stubOf(1)) {}
  std::vector<std::uintptr_t> m_ids;
  bool m_line = false;
  // A normal pushed (and popped) before the nested drawables, or around them.
  enum Push { kNone, kBefore, kAround } m_push = kNone;
  OdGeVector3d m_normal = OdGeVector3d(1, 1, 1).normal();
  // The context's model-to-world and world-to-model transforms under the push, and after it.
  mutable OdGeMatrix3d m_pushedToWorld, m_pushedToModel, m_poppedToWorld;
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    if (m_push != kNone) {
      wd->geometry().pushModelTransform(m_normal);
      m_pushedToWorld = wd->geometry().getModelToWorldTransform();
      m_pushedToModel = wd->geometry().getWorldToModelTransform();
    }
    if (m_push == kBefore) wd->geometry().popModelTransform();
    for (std::uintptr_t n : m_ids) {
      IdDrawable nested(n ? stubOf(n) : nullptr);
      wd->geometry().draw(&nested);
    }
    if (m_push == kAround) wd->geometry().popModelTransform();
    if (m_push != kNone) m_poppedToWorld = wd->geometry().getModelToWorldTransform();
    if (m_line) {
      const OdGePoint3d points[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
      wd->geometry().polyline(2, points);
    }
    return true;
  }
};

// The path of a drawable drawn at the top.
class TopPath : public OdGiPathNode
{
public:
  explicit TopPath(OdDbStub* id) : m_id(id) {}
  const OdGiPathNode* parent() const override { return nullptr; }
  OdDbStub* persistentDrawableId() const override { return m_id; }
  const OdGiDrawable* transientDrawable() const override { return nullptr; }
  OdGsMarker selectionMarker() const override { return -1; }

private:
  OdDbStub* m_id;
};

// A view that aborts once it has been asked the given number of times, drawing on the path.
class AbortingDraw : public RecordingWorldDraw
{
public:
  const OdGiPathNode* m_pPath = nullptr;
  const OdGiPathNode* currentGiPath() const override { return m_pPath; }
  mutable int m_askedLeft = -1;
  bool regenAbort() const override
  {
    if (m_askedLeft < 0) return false;
    if (m_askedLeft == 0) return true;
    --m_askedLeft;
    return false;
  }
};

// The ids of the list, in order ('*' after a child waiting for the purge).
std::string listOf(const OdGsContainerNode& container)
{
  std::string text;
  const OdGsEntityNode* prev = nullptr;
  for (const OdGsEntityNode* child = container.firstChild(); child; prev = child, child = child->nextChild()) {
    EXPECT_EQ(prev, child->previousChild()) << "linked both ways";
    EXPECT_TRUE(child->hasFlags(OdGsNode::kChild));
    if (!text.empty()) text += ' ';
    text += std::to_string(reinterpret_cast<std::uintptr_t>(child->drawableId()) / 16);
    if (child->hasFlags(OdGsContainerNode::kChildPurged)) text += '*';
  }
  EXPECT_EQ(prev, container.lastChild());
  return text;
}

// The list's nodes, in order.
std::vector<const OdGsEntityNode*> childrenOf(const OdGsContainerNode& container)
{
  std::vector<const OdGsEntityNode*> nodes;
  for (const OdGsEntityNode* child = container.firstChild(); child; child = child->nextChild()) nodes.push_back(child);
  return nodes;
}

struct Fixture
{
  OdSmartPtr<OdGsBaseModel> model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  OdStaticRxObject<AbortingDraw> view;
  BlockDrawable block;
  OdGsContainerNode* container = nullptr;
  Fixture()
  {
    model->addContainer(stubOf(1));
    container = model->containerNode(stubOf(1));
  }
  bool update() { return container->updateChildren(&view, &block); }
};
}  // namespace

TEST(GsContainerChildren, TheFirstUpdateListsWhatTheDrawableDrawsAndALaterOneKeepsIt)
{
  Fixture f;
  EXPECT_FALSE(f.container->hasFlags(OdGsNode::kValid)) << "not valid before its first update";
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  EXPECT_EQ("2 3 4", listOf(*f.container));
  EXPECT_TRUE(f.container->hasFlags(OdGsNode::kValid));
  EXPECT_EQ(3u, f.container->childCount());
  EXPECT_EQ(1u, f.container->listingCount());
  EXPECT_EQ(f.container, f.model->entityNode(stubOf(3), false)->container());
  // Valid: the drawable is not drawn again.
  f.block.m_ids = {9};
  ASSERT_TRUE(f.update());
  EXPECT_EQ("2 3 4", listOf(*f.container));
  EXPECT_EQ(1u, f.container->listingCount());
  // Another context, another regeneration type: listed again.
  OdStaticRxObject<RecordingGiContext> other;
  f.view.setContext(&other);
  ASSERT_TRUE(f.update());
  EXPECT_EQ("9", listOf(*f.container));
  f.block.m_ids = {2};
  f.view.m_regenType = kOdGiForExtents;
  ASSERT_TRUE(f.update());
  EXPECT_EQ("2", listOf(*f.container));
  EXPECT_EQ(3u, f.container->listingCount());
  ASSERT_TRUE(f.update());
  EXPECT_EQ(3u, f.container->listingCount());
}

TEST(GsContainerChildren, AddedDrawablesAreMergedWhereTheDrawableDrawsThemKeepingTheOtherNodes)
{
  Fixture f;
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  const OdGsEntityNode* three = f.model->entityNode(stubOf(3), false);
  // Two drawables join (one drawn between the old ones, as an unerased entity is).
  f.block.m_ids = {5, 2, 3, 6, 4};
  f.model->onAdded(stubOf(5), stubOf(1));
  f.model->onAdded(stubOf(6), stubOf(1));
  EXPECT_TRUE(f.container->hasFlags(OdGsContainerNode::kMergeChildren));
  ASSERT_TRUE(f.update());
  EXPECT_EQ("5 2 3 6 4", listOf(*f.container));
  EXPECT_EQ(three, f.model->entityNode(stubOf(3), false)) << "the node stays";
  EXPECT_FALSE(f.container->hasFlags(OdGsContainerNode::kMergeChildren));
  EXPECT_EQ(2u, f.container->listingCount());

  // A merge over a drawable that draws the known children in another order lists it afresh.
  f.block.m_ids = {4, 3, 2, 5, 6, 7};
  f.model->onAdded(stubOf(7), stubOf(1));
  ASSERT_TRUE(f.update());
  EXPECT_EQ("4 3 2 5 6 7", listOf(*f.container));
  EXPECT_EQ(three, f.model->entityNode(stubOf(3), false));
  // A change of the container itself (its draw order) lists it afresh at the next update.
  f.block.m_ids = {7, 6, 5, 4, 3, 2};
  f.model->onModified(stubOf(1), nullptr);
  EXPECT_FALSE(f.container->hasFlags(OdGsNode::kValid));
  ASSERT_TRUE(f.update());
  EXPECT_EQ("7 6 5 4 3 2", listOf(*f.container));
  EXPECT_EQ(three, f.model->entityNode(stubOf(3), false));
}

TEST(GsContainerChildren, AMergePassKeepsTheChildrenDrawnInOrderAndLinksANewOneWhereItIsDrawn)
{
  Fixture f;
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  const std::vector<const OdGsEntityNode*> before = childrenOf(*f.container);
  // The same children again: each is kept, none is linked.
  OdGsContainerNode::MergePass same(*f.container);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], same.keep(stubOf(i + 2)));
  EXPECT_TRUE(same.passedAll());
  EXPECT_EQ("2 3 4", listOf(*f.container));
  // A new drawable drawn after 2: the next child is not its node, so it is linked before 3.
  OdGsContainerNode::MergePass added(*f.container);
  EXPECT_EQ(before[0], added.keep(stubOf(2)));
  EXPECT_EQ(nullptr, added.keep(stubOf(5)));
  added.link(f.model->entityNode(stubOf(5), true, stubOf(1)));
  EXPECT_FALSE(added.passedAll());
  EXPECT_EQ(before[1], added.keep(stubOf(3)));
  EXPECT_EQ(before[2], added.keep(stubOf(4)));
  EXPECT_TRUE(added.passedAll());
  EXPECT_EQ("2 5 3 4", listOf(*f.container));
}

TEST(GsContainerChildren, AnErasedChildLeavesTheHeadAtOnceAndOtherwiseAtThePurge)
{
  Fixture f;
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  const size_t nodes = f.model->numNodes();
  f.block.m_ids = {2, 4};
  f.model->onErased(stubOf(3), stubOf(1));
  EXPECT_EQ(nullptr, f.model->entityNode(stubOf(3), false));
  EXPECT_EQ("2 3* 4", listOf(*f.container)) << "left for the purge";
  EXPECT_EQ(1u, f.container->purgeCount());
  EXPECT_EQ(nodes, f.model->numNodes()) << "the node lives until the purge";
  EXPECT_EQ(2u, f.container->childCount());
  f.block.m_ids = {4};
  f.model->onErased(stubOf(2), stubOf(1));
  EXPECT_EQ("3* 4", listOf(*f.container)) << "the head leaves at once";
  EXPECT_EQ(nodes - 1, f.model->numNodes());
  ASSERT_TRUE(f.update());
  EXPECT_EQ("4", listOf(*f.container));
  EXPECT_EQ(0u, f.container->purgeCount());
  EXPECT_EQ(nodes - 2, f.model->numNodes());
  EXPECT_EQ(1u, f.container->listingCount()) << "a purge lists nothing";
  // A container emptied by the model keeps its purge and is listed again.
  f.block.m_ids = {4, 5};
  f.model->invalidate(OdGsBaseModel::kInvalidateAll);
  EXPECT_EQ("", listOf(*f.container));
  ASSERT_TRUE(f.update());
  EXPECT_EQ("4 5", listOf(*f.container));
}

TEST(GsContainerChildren, ANodeThatTakesAChildsPlaceTakesItsPlaceInTheList)
{
  Fixture f;
  f.model->setResolvers([](OdDbStub*) { return stubOf(1); },
                        [](OdDbStub* id) { return id == stubOf(3) ? stubOf(8) : nullptr; });
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  f.model->noteRecorded(stubOf(3));
  f.model->mInsertNode(stubOf(4), true);
  EXPECT_EQ("2 3 4", listOf(*f.container));
  EXPECT_TRUE(f.container->firstChild()->nextChild()->isBlockReference());
  EXPECT_EQ(f.model->entityNode(stubOf(4), false), f.container->lastChild());
}

TEST(GsContainerChildren, OwnGeometryAnUnnamedChildOrAnAbortGiveTheListUp)
{
  struct Case
  {
    const char* what;
    std::vector<std::uintptr_t> ids;
    bool line;
    int abortAfter;
  };
  const Case cases[] = {
      {"a line of its own", {2, 3}, true, -1},
      {"a drawable without an id", {2, 0, 3}, false, -1},
      {"a drawable drawn twice", {2, 3, 2}, false, -1},
      {"the view aborts", {2, 3}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.block.m_ids = c.ids;
    f.block.m_line = c.line;
    f.view.m_askedLeft = c.abortAfter;
    EXPECT_FALSE(f.update());
    EXPECT_EQ("", listOf(*f.container));
    const bool aborted = c.abortAfter >= 0;
    EXPECT_EQ(!aborted, f.container->hasFlags(OdGsNode::kValid));
    EXPECT_EQ(!aborted, f.container->drawsOwnGeometry());
    // Not listed again until it changes; an aborted listing is done again.
    f.view.m_askedLeft = -1;
    f.block.m_line = false;
    f.block.m_ids = {2, 3};
    EXPECT_EQ(aborted, f.update());
    EXPECT_EQ(aborted ? 2u : 1u, f.container->listingCount());
    f.model->onModified(stubOf(1), nullptr);
    EXPECT_TRUE(f.update());
    EXPECT_EQ("2 3", listOf(*f.container));
  }
}

TEST(GsContainerChildren, ViewFlagsMarkChildrenInvalidPerViewAndKeepTheirAwareness)
{
  Fixture f;
  EXPECT_TRUE(f.container->needsRegen(0)) << "a missing entry";
  EXPECT_TRUE(f.container->needsRegen(5));
  f.container->markInvalid(true, 2);
  EXPECT_FALSE(f.container->needsRegen(2));
  EXPECT_EQ(0x7fffffffu, f.container->viewportFlags(2));
  EXPECT_TRUE(f.container->needsRegen(1)) << "grown entries are invalid";
  f.container->setAwareness(2, 0xffffffffu);
  EXPECT_EQ(0x7fffffffu, f.container->viewportFlags(2)) << "bit 31 kept";
  f.container->setAwareness(4, 0x15);
  EXPECT_EQ(0x15u, f.container->viewportFlags(4)) << "a new entry is valid";
  f.container->markInvalid(false, -1);
  EXPECT_TRUE(f.container->needsRegen(2));
  EXPECT_TRUE(f.container->needsRegen(4));
  EXPECT_EQ(0x80000015u, f.container->viewportFlags(4));

  // Added, changed and erased children make every view's children invalid.
  f.block.m_ids = {2, 3};
  ASSERT_TRUE(f.update());
  const auto allValid = [&] {
    f.container->markInvalid(true, 2);
    f.container->markInvalid(true, 4);
  };
  allValid();
  f.model->onModified(stubOf(2), stubOf(1));
  EXPECT_TRUE(f.container->needsRegen(2) && f.container->needsRegen(4)) << "changed";
  allValid();
  f.model->onAdded(stubOf(5), stubOf(1));
  EXPECT_TRUE(f.container->needsRegen(2) && f.container->needsRegen(4)) << "added";
  allValid();
  f.container->invalidate(nullptr, &f, 0);
  EXPECT_TRUE(f.container->needsRegen(2)) << "a view's invalidation";
}

TEST(GsContainerChildren, AMergeOverTheSameChildrenKeepsEveryNodeAndMakesNone)
{
  Fixture f;
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  const std::vector<const OdGsEntityNode*> before = childrenOf(*f.container);
  const size_t nodes = f.model->numNodes();
  // Told of a drawable it already lists: merged again, over the same children. The list is not
  // filled afresh: an aborted walk still resumes where it stopped.
  f.container->setResumeChild(f.model->entityNode(stubOf(3), false));
  f.model->onAdded(stubOf(3), stubOf(1));
  ASSERT_TRUE(f.container->hasFlags(OdGsContainerNode::kMergeChildren));
  ASSERT_TRUE(f.update());
  EXPECT_EQ(2u, f.container->listingCount());
  EXPECT_EQ(before[1], f.container->resumeChild());
  EXPECT_EQ("2 3 4", listOf(*f.container));
  EXPECT_EQ(nodes, f.model->numNodes());
  EXPECT_EQ(before, childrenOf(*f.container));
}

// A reference to the block being drawn (its block is on the view's path) would draw the block
// again: no listing makes a child for it.
TEST(GsContainerChildren, AReferenceToTheDrawnBlockMakesNoChild)
{
  Fixture f;
  f.model->setResolvers([](OdDbStub*) { return stubOf(1); },
                        [](OdDbStub* id) { return id == stubOf(3) ? stubOf(1) : nullptr; });
  TopPath path(stubOf(1));
  f.view.m_pPath = &path;
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  EXPECT_EQ("2 4", listOf(*f.container));
  EXPECT_EQ(nullptr, f.model->entityNode(stubOf(3), false));
  // Nor a merge, nor the draw-order listing.
  f.block.m_ids = {2, 5, 3, 4};
  f.model->onAdded(stubOf(5), stubOf(1));
  ASSERT_TRUE(f.update());
  EXPECT_EQ("2 5 4", listOf(*f.container));
  f.block.m_ids = {4, 3, 5, 2};
  f.container->rebuildDrawOrder();
  ASSERT_TRUE(f.update());
  EXPECT_EQ("4 5 2", listOf(*f.container));
  EXPECT_EQ(nullptr, f.model->entityNode(stubOf(3), false));
}

// A child added at the front (addition mode 1), or a new drawing order, makes the next update
// link the list again in the drawable's own drawing order: the nodes stay, a drawable without
// one is merged in, and no child keeps the front mark.
TEST(GsContainerChildren, AChildAtTheFrontOrANewOrderLinksTheListAgainInDrawingOrder)
{
  Fixture f;
  f.block.m_ids = {2, 3, 4};
  ASSERT_TRUE(f.update());
  const std::vector<const OdGsEntityNode*> kept = childrenOf(*f.container);
  const size_t nodes = f.model->numNodes();
  f.model->setAdditionMode(1);
  f.block.m_ids = {2, 5, 3, 4};
  f.model->onAdded(stubOf(5), stubOf(1));
  EXPECT_EQ("5 2 3 4", listOf(*f.container));
  EXPECT_TRUE(f.container->firstChild()->hasFlags(OdGsContainerNode::kFrontInserted));
  EXPECT_FALSE(f.container->hasFlags(OdGsContainerNode::kMergeChildren));
  EXPECT_TRUE(f.container->needsRegen(0));
  EXPECT_EQ(nodes + 1, f.model->numNodes());
  const auto check = [&](const char* list, size_t listings) {
    EXPECT_EQ(list, listOf(*f.container));
    EXPECT_TRUE(f.container->hasFlags(OdGsNode::kValid));
    EXPECT_EQ(listings, f.container->listingCount());
    for (const OdGsEntityNode* child = f.container->firstChild(); child; child = child->nextChild())
      EXPECT_FALSE(child->hasFlags(OdGsContainerNode::kFrontInserted));
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], f.model->entityNode(stubOf(i + 2), false));
  };
  ASSERT_TRUE(f.update());
  check("2 5 3 4", 2);
  EXPECT_EQ(nodes + 1, f.model->numNodes());
  ASSERT_TRUE(f.update());
  EXPECT_EQ(2u, f.container->listingCount()) << "linked once";

  // A new order of the same children: the nodes are linked again, none is made.
  f.block.m_ids = {4, 3, 2, 5};
  f.container->rebuildDrawOrder();
  EXPECT_TRUE(f.container->needsRegen(0));
  ASSERT_TRUE(f.update());
  check("4 3 2 5", 3);
  EXPECT_EQ(nodes + 1, f.model->numNodes());
  // A drawable not told of yet is merged in where it is drawn; one no longer drawn leaves.
  f.block.m_ids = {4, 6, 3, 5};
  f.container->rebuildDrawOrder();
  ASSERT_TRUE(f.update());
  check("4 6 3 5", 4);
  // Geometry of its own now: the list is given up.
  f.block.m_line = true;
  f.container->rebuildDrawOrder();
  EXPECT_FALSE(f.update());
  EXPECT_EQ("", listOf(*f.container));
  EXPECT_TRUE(f.container->drawsOwnGeometry());
}

TEST(GsContainerChildren, TheListingKeepsTheTransformsTheDrawablePushes)
{
  const OdGeVector3d normal = OdGeVector3d(1, 1, 1).normal();
  const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(normal);
  // The stack itself: a push multiplies onto the top; popping a normal's push gives back the
  // matrix before it.
  OdGsTransformStack stack;
  EXPECT_EQ(OdGeMatrix3d::kIdentity, stack.modelToWorld());
  EXPECT_TRUE(stack.isIdentity());
  const OdGeMatrix3d moved = OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0));
  stack.push(moved);
  EXPECT_FALSE(stack.isIdentity());
  stack.push(normal);
  EXPECT_TRUE((moved * plane).isEqualTo(stack.modelToWorld()));
  EXPECT_TRUE((moved * plane).inverse().isEqualTo(stack.worldToModel()));
  stack.pop();
  EXPECT_TRUE(moved.isEqualTo(stack.modelToWorld()));
  stack.pop();
  stack.pop();
  EXPECT_EQ(OdGeMatrix3d::kIdentity, stack.modelToWorld());

  struct Case
  {
    const char* what;
    BlockDrawable::Push push;
    bool listed;
  };
  const Case cases[] = {
      {"pushed and popped before the nested drawables", BlockDrawable::kBefore, true},
      {"the nested drawables drawn under the push", BlockDrawable::kAround, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.block.m_ids = {2, 3};
    f.block.m_push = c.push;
    f.block.m_normal = normal;
    EXPECT_EQ(c.listed, f.update());
    EXPECT_EQ(c.listed ? "2 3" : "", listOf(*f.container));
    EXPECT_EQ(!c.listed, f.container->drawsOwnGeometry());
    EXPECT_TRUE(plane.isEqualTo(f.block.m_pushedToWorld));
    EXPECT_TRUE(plane.inverse().isEqualTo(f.block.m_pushedToModel));
    EXPECT_EQ(OdGeMatrix3d::kIdentity, f.block.m_poppedToWorld);
    // The merge keeps the transforms as the fill does.
    if (!c.listed) continue;
    f.block.m_ids = {2, 4, 3};
    f.model->onAdded(stubOf(4), stubOf(1));
    EXPECT_TRUE(f.update());
    EXPECT_EQ("2 4 3", listOf(*f.container));
    EXPECT_TRUE(plane.isEqualTo(f.block.m_pushedToWorld));
  }
}
