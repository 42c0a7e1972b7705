// Copies of cache nodes over a real drawing: a reference's clone plays the picture of the
// original (its own recording, the contents' entities from its own clone of the contents, its
// attributes), finds the block node through the model and keeps playing it after the original
// went with its erased reference; a clipped grid's clone holds a clone of each cell's
// contents and plays the grid's picture past the original.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsCollectionImpl.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdGsReferenceImpl.h"
#include "graphics/gs/OdGsSubitemNode.h"
#include "tests/graphics/files/GridDrawing.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace graphicsCacheCloneTestFile {

namespace
{
// The node and what it holds go with the pointer.
struct NodeDelete
{
  void operator()(OdGsEntityNode* node) const { odGsDeleteNode(node); }
};
template <class Node>
using NodeCopy = std::unique_ptr<Node, NodeDelete>;

// A view that, given a play, runs it in its update in place of drawing its drawables (the
// cache's model is in force there).
class NodePlayView : public ReplayView
{
public:
  std::function<bool(NodePlayView&)> play;
  bool played = false;
  void draw(const OdGiDrawable* drawable) override
  {
    if (!play) return ReplayView::draw(drawable);
    played = play(*this);
  }
};

class NodePlayDevice : public CachePointDevice
{
public:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<NodePlayView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

void useNodePlayDevice(RefView& c) { c.device = OdRxObjectImpl<NodePlayDevice>::createObject().get(); }

// What an update of the view plays, as points reaching the device.
std::vector<OdGePoint3d> played(RefView& c, const std::function<bool(NodePlayView&)>& play)
{
  auto& view = dynamic_cast<NodePlayView&>(*c.view);
  view.play = play;
  view.played = false;
  c.draw();
  view.play = nullptr;
  EXPECT_TRUE(view.played);
  return c.device->m_terminal.points;
}

// What an update of the view plays of the node's recording.
std::vector<OdGePoint3d> picture(RefView& c, OdGsEntityNode& node)
{
  return played(c, [&node](NodePlayView& view) { return view.playRecordingOf(node); });
}

void erase(const OdDbObjectId& id)
{
  ASSERT_EQ(eOk, id.openObject(OdDbObject::kForWrite)->erase());
}

// The contents' entity nodes, in their order.
std::vector<OdGsEntityNode*> contents(const OdGsBlockReferenceNodeImpl* impl)
{
  std::vector<OdGsEntityNode*> nodes;
  for (OdGsEntityNode* n = impl ? impl->firstEntity() : nullptr; n; n = odGsNextContent(*n)) nodes.push_back(n);
  return nodes;
}

// Each copy is a node of its own of the same entity, a child of its list.
void expectCopiedContents(const OdGsBlockReferenceNodeImpl* original, const OdGsBlockReferenceNodeImpl* copy)
{
  const std::vector<OdGsEntityNode*> from = contents(original), to = contents(copy);
  ASSERT_EQ(from.size(), to.size());
  for (size_t i = 0; i < from.size(); ++i) {
    EXPECT_NE(from[i], to[i]);
    EXPECT_EQ(from[i]->drawableId(), to[i]->drawableId());
    EXPECT_TRUE(to[i]->hasFlags(OdGsNode::kChild));
  }
}
}  // namespace

// A reference's clone (a small block's list of its own, a large block's container, a shared
// definition) plays the original's picture, with the contents' entities and an attribute; it
// is among the block node's inserts with the original; after the reference is erased and the
// original gone it still plays that picture.
TEST(GraphicsCacheClone, AReferencesClonePlaysTheOriginalsPictureAndOutlivesIt)
{
  enum Kind { kList, kContainer, kShared };
  struct Case
  {
    const char* what;
    int lines;
    bool attribute;
    Kind kind;
  };
  const Case cases[] = {
      {"a small clipped block with an attribute", 3, true, kList},
      {"a large clipped block with an attribute", 70, true, kContainer},
      {"a small block shared, with an attribute", 3, true, kShared},
      {"a small block shared", 3, false, kShared},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("PART"), k.lines);
    const OdDbObjectId reference = d.reference(block, OdGePoint3d(4, 3, 0));
    if (k.attribute) {
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setDatabaseDefaults(d.db.get());
      attribute->setTag(OD_T("TAG"));
      attribute->setTextString(OD_T("TAG"));
      attribute->setHeight(0.5);
      attribute->setPosition(OdGePoint3d(4.2, 3.5, 0));
      d.open(reference)->appendAttribute(attribute.get());
    }
    // A clipped reference keeps contents of its own (it shares none): the clip cuts the block's
    // lines across.
    if (k.kind != kShared) {
      OdGePoint2dArray boundary;
      for (const OdGePoint2d& p : {OdGePoint2d(-1, -1), OdGePoint2d(1.5, -1), OdGePoint2d(1.5, 8), OdGePoint2d(-1, 8)})
        boundary.append(p);
      clipReference(*d.open(reference), boundary, true);
    }
    RefView c;
    useNodePlayDevice(c);
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    OdGsBlockReferenceNode* original = c.node(reference);
    ASSERT_NE(nullptr, original);
    ASSERT_NE(nullptr, original->impl());
    switch (k.kind) {
      case kList: ASSERT_NE(nullptr, dynamic_cast<OdGsCollectionImpl*>(original->impl())); break;
      case kContainer: ASSERT_NE(nullptr, dynamic_cast<OdGsReferenceImpl*>(original->impl())); break;
      case kShared: ASSERT_TRUE(original->impl()->isSharedReference()); break;
    }
    const std::vector<OdGePoint3d> drawn = picture(c, *original);
    ASSERT_FALSE(drawn.empty());

    NodeCopy<OdGsBlockReferenceNode> copy(odGsCloneNode(*original));
    ASSERT_NE(nullptr, copy->impl());
    EXPECT_NE(original->impl(), copy->impl());
    EXPECT_EQ(original->impl()->isSharedReference(), copy->impl()->isSharedReference());
    if (k.kind == kShared)
      EXPECT_EQ(static_cast<OdGsSharedReferenceImpl*>(original->impl())->definition(),
                static_cast<OdGsSharedReferenceImpl*>(copy->impl())->definition());
    else
      expectCopiedContents(original->impl(), copy->impl());
    EXPECT_TRUE(copy->isBlockReference());
    EXPECT_FALSE(copy->hasFlags(OdGsNode::kAttached));
    ASSERT_NE(nullptr, copy->blockNode());
    EXPECT_EQ(original->blockNode(), copy->blockNode());
    EXPECT_EQ(c.model->blockNode(copy->blockId()), copy->blockNode());
    EXPECT_EQ(original->attributes(), copy->attributes());
    if (k.attribute) {
      EXPECT_NE(original->firstAttribute(), copy->firstAttribute());
    }
    OdGeExtents3d from, to;
    ASSERT_TRUE(original->extents(from));
    ASSERT_TRUE(copy->extents(to));
    EXPECT_TRUE(from.minPoint() == to.minPoint() && from.maxPoint() == to.maxPoint());
    EXPECT_TRUE(drawn == picture(c, *copy)) << "the clone plays the original's picture";
    // The clone's pieces play the block's entities from its own contents.
    const std::vector<OdGsBlockReferenceNode::Piece>* pieces = copy->pieces(c.view, c.view->cacheEpoch()).get();
    ASSERT_NE(nullptr, pieces);
    size_t subitems = 0;
    for (const OdGsBlockReferenceNode::Piece& p : *pieces)
      if (p.subitem) {
        ++subitems;
        EXPECT_EQ(copy->impl(), p.subitem->impl);
      }
    EXPECT_EQ(size_t(k.lines), subitems);

    erase(reference);
    c.draw();
    EXPECT_EQ(nullptr, c.node(reference)) << "the original went";
    EXPECT_TRUE(drawn == picture(c, *copy)) << "the clone outlives the original";
    // The block node stays the model's; the erased reference left its inserts, the clone with it.
    ASSERT_NE(nullptr, copy->blockNode());
    EXPECT_EQ(c.model->blockNode(copy->blockId()), copy->blockNode());
    EXPECT_EQ(0u, copy->blockNode()->inserts().count(reference.stub()));
  }
}

namespace
{
// Contents that count the copies of them alive.
class CountedImpl : public NotingImpl
{
public:
  static int s_alive;
  CountedImpl() { ++s_alive; }
  ~CountedImpl() override { --s_alive; }
  OdGsBlockReferenceNodeImpl* clone() const override { return new CountedImpl; }
};
int CountedImpl::s_alive = 0;
}  // namespace

// A reference's copy that fails at its attributes, after it cloned the contents, throws and
// keeps no clone of them (nor of the attributes copied before: the leak checker sees any).
TEST(GraphicsCacheClone, AReferencesCopyFailingAtItsAttributesKeepsNoCloneOfItsContents)
{
  {
    OdGsBlockReferenceNode source(nullptr, nullptr, nullptr);
    source.setImpl(new CountedImpl);
    OdGsEntityNode copied(nullptr, nullptr, nullptr);
    FailingCopyNode failing(nullptr);
    source.chainAttribute(&copied);
    source.chainAttribute(&failing);
    EXPECT_THROW(odGsCloneNode(source), std::runtime_error);
    EXPECT_EQ(1, CountedImpl::s_alive) << "the source's contents alone";
    source.unchainAttributes();
  }
  EXPECT_EQ(0, CountedImpl::s_alive);
}

// A clipped grid keeps one implementation per cell: its clone has a clone of each, a list of
// nodes of its own, and plays the grid's picture, also after the grid was erased and its node
// went.
TEST(GraphicsCacheClone, AClippedGridsClonePlaysEveryCellOfItsOwn)
{
  GridDrawing g(true);
  useNodePlayDevice(g.c);
  ASSERT_TRUE(g.draw());
  OdGsMInsertBlockNode* original = g.node();
  ASSERT_NE(nullptr, original->cells());
  const std::vector<OdGePoint3d> drawn = picture(g.c, *original);
  ASSERT_FALSE(drawn.empty());
  NodeCopy<OdGsMInsertBlockNode> copy(odGsCloneNode(*original));
  ASSERT_NE(nullptr, copy->cells());
  const std::vector<OdGsMInsertBlockNode::Cell>& from = *original->cells();
  const std::vector<OdGsMInsertBlockNode::Cell>& to = *copy->cells();
  ASSERT_EQ(from.size(), to.size());
  ASSERT_EQ(size_t(6), to.size());
  for (size_t i = 0; i < from.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "cell " << i);
    EXPECT_NE(from[i].impl, to[i].impl);
    expectCopiedContents(from[i].impl, to[i].impl);
    EXPECT_FALSE(contents(to[i].impl).empty());
  }
  EXPECT_EQ(original->columns(), copy->columns());
  EXPECT_EQ(original->rows(), copy->rows());
  EXPECT_TRUE(drawn == picture(g.c, *copy));
  erase(g.grid);
  g.c.draw();
  EXPECT_EQ(nullptr, g.node()) << "the original went";
  EXPECT_TRUE(drawn == picture(g.c, *copy));
  for (const OdGsMInsertBlockNode::Cell& cell : to) EXPECT_EQ(size_t(2), contents(cell.impl).size());
}

}  // namespace graphicsCacheCloneTestFile
}  // namespace
