// The implementations that keep a block reference's contents in the graphics cache, over real
// drawings drawn through the layout helper: a list for a block of fewer than 60 entities and
// attributes, a container for a larger one; references alike in traits and axis lengths share
// one definition of their block (turned, moved or mirrored), others do not (scaled, other
// traits, clipped, sheared); a dropped shared reference comes back on the same definition; a
// block holding a reference to itself lists no node for it; an entity that drew nothing leaves
// a list under the model's purge and comes back at the next fill. Every drawing draws as a
// device without the cache draws it. In a view that replays metafiles, entities and references
// are tested for selection by their nodes; a shared reference tests its definition in the
// definition's frame, and a turned one takes the exact box of its contents by playing them. A
// changed entity of a block is recorded again alone, in a shared definition as in a reference's
// own contents; a reference half outside the view plays only the entities of its block that
// meet the view (one wide line just beyond the field shows nothing: the view clips at its
// field). An entity of a block that asks the transform it is drawn under is not shared.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsCollectionImpl.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdGsReferenceImpl.h"
#include "graphics/gs/OdGsSharedRefDefinition.h"
#include "graphics/gs/OdGsSharedRefKey.h"
#include "graphics/gs/OdGsSharedReferenceImpl.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "graphics/gs/OdGsSubitemNode.h"
#include "graphics/gs/OdSiBBox.h"
#include "graphics/gs/OdSiSelectVisitor.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/GridDrawing.h"
#include "tests/graphics/files/ReferenceClip.h"
#include "tests/graphics/files/ReferenceSelection.h"

namespace
{
// The cached draw reached the device as a draw without the cache does.
void expectAsWithoutTheCache(RefDrawing& d, const RefView& c)
{
  RefView plain;
  ASSERT_TRUE(plain.setUp(d, false));
  plain.draw();
  EXPECT_FALSE(plain.device->m_terminal.points.empty());
  EXPECT_TRUE(plain.device->m_terminal.points == c.device->m_terminal.points) << "points without the cache";
}

size_t listed(const OdGsBlockReferenceNodeImpl* impl)
{
  size_t n = 0;
  for (OdGsEntityNode* e = impl ? impl->firstEntity() : nullptr; e; e = static_cast<OdGsSubitemNode*>(e)->nextEntity())
    ++n;
  return n;
}
}  // namespace

// 59 entities and no attribute: a list; 59 and one attribute on the reference: a container
// (attributes count toward the limit of 60). The reference drawn shares a definition whose
// contents are of that kind, and the block's entities keep their recordings in it.
TEST(GraphicsCacheReferenceImpl, SixtyEntitiesAndAttributesChooseAContainer)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 59);
  const OdDbObjectId bare = d.reference(block, OdGePoint3d(0, 0, 0));
  const OdDbObjectId attributed = d.reference(block, OdGePoint3d(10, 0, 0));
  {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(d.db.get());
    attribute->setTag(OD_T("TAG"));
    attribute->setTextString(OD_T("A"));
    d.open(attributed)->appendAttribute(attribute.get());
  }
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  expectAsWithoutTheCache(d, c);
  struct Case
  {
    OdDbObjectId reference;
    int count;
    bool container;
  };
  for (const Case& k : {Case{bare, 59, false}, Case{attributed, 60, true}}) {
    OdSmartPtr<OdGiDrawable> drawable = d.context.openDrawable(k.reference.stub());
    ASSERT_FALSE(drawable.isNull());
    EXPECT_EQ(k.count, countBlockEntities(drawable.get(), 60, *c.model));
    EXPECT_EQ(std::min(k.count, 30), countBlockEntities(drawable.get(), 30, *c.model)) << "the count stops at the limit";
    OdGsBlockReferenceNodeImpl* made = createBlockReferenceImpl(*c.model, drawable.get());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(k.container, dynamic_cast<OdGsReferenceImpl*>(made) != nullptr) << k.count;
    EXPECT_EQ(!k.container, dynamic_cast<OdGsCollectionImpl*>(made) != nullptr) << k.count;
    made->release();
  }
  // Both drawn references have the same traits and scale: one definition, a list (the first
  // reference drawn made it).
  auto* shared = dynamic_cast<OdGsSharedRefDefinition*>(c.definition(bare));
  ASSERT_NE(nullptr, shared);
  EXPECT_EQ(shared, c.definition(attributed));
  EXPECT_NE(nullptr, dynamic_cast<OdGsCollectionImpl*>(shared->inner()));
  EXPECT_EQ(59u, listed(shared));
  size_t recorded = 0;
  for (OdGsEntityNode* e = shared->firstEntity(); e; e = static_cast<OdGsSubitemNode*>(e)->nextEntity())
    if (!static_cast<OdGsSubitemNode*>(e)->recordings().empty()) ++recorded;
  EXPECT_EQ(59u, recorded) << "every line recorded in the definition";
  EXPECT_EQ(1u, c.model->blockNode(block.stub())->sharedDefinitions().size());
}

// A second reference of a block changed one way against the first: whether both draw one
// shared definition. Turned, moved and mirrored share; scaled (beyond 1e-10) or with other
// traits do not; a clipped reference shares nothing.
TEST(GraphicsCacheReferenceImpl, ReferencesShareByTraitsAndAxisLengths)
{
  struct Case
  {
    const char* what;
    std::function<void(RefDrawing&, OdDbBlockReference&)> change;
    bool same;         // one definition for both
    bool sharesAtAll;  // the second reference shares a definition
  };
  const auto clip = [](RefDrawing&, OdDbBlockReference& r) { clipReference(r); };
  const std::vector<Case> cases = {
      {"turned and moved", [](RefDrawing&, OdDbBlockReference& r) { r.setRotation(0.7); }, true, true},
      {"mirrored", [](RefDrawing&, OdDbBlockReference& r) { r.setScaleFactors(OdGeScale3d(-1, 1, 1)); }, true, true},
      {"scaled within 1e-10", [](RefDrawing&, OdDbBlockReference& r) { r.setScaleFactors(OdGeScale3d(1 + 1e-11, 1, 1)); },
       true, true},
      {"scaled", [](RefDrawing&, OdDbBlockReference& r) { r.setScaleFactors(OdGeScale3d(2, 1, 1)); }, false, true},
      {"coloured", [](RefDrawing&, OdDbBlockReference& r) { r.setColorIndex(3); }, false, true},
      {"on another layer", [](RefDrawing& d, OdDbBlockReference& r) { r.setLayer(d.layer(OD_T("OTHER"), false)); },
       false, true},
      {"another linetype scale", [](RefDrawing&, OdDbBlockReference& r) { r.setLinetypeScale(2.0); }, false, true},
      {"another lineweight", [](RefDrawing&, OdDbBlockReference& r) { r.setLineWeight(OdDb::kLnWt050); }, false, true},
      {"transparent", [](RefDrawing&, OdDbBlockReference& r) { r.setTransparency(0x2000080u); }, false, true},
      {"clipped", clip, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("PART"), 3);
    const OdDbObjectId first = d.reference(block, OdGePoint3d(0, 0, 0));
    const OdDbObjectId second = d.reference(block, OdGePoint3d(12, 3, 0));
    k.change(d, *d.open(second));
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    expectAsWithoutTheCache(d, c);
    ASSERT_NE(nullptr, c.definition(first));
    ASSERT_NE(nullptr, c.impl(second));
    EXPECT_EQ(k.sharesAtAll, c.impl(second)->isSharedReference());
    EXPECT_EQ(k.same, c.definition(first) == c.definition(second));
    EXPECT_EQ(k.same || !k.sharesAtAll ? 1u : 2u, c.model->blockNode(block.stub())->sharedDefinitions().size());
  }
}

// The key: a plot style counts only while a plot is made; scales within 1e-10 are equal; the
// ordering is strict. A transform whose axes are not perpendicular, or one of whose axes has no
// length, is never split into a placement.
TEST(GraphicsCacheReferenceImpl, TheKeyAndThePlacementSplit)
{
  OdGiSubEntityTraitsValues traits;
  OdGiSubEntityTraitsValues styled = traits;
  styled.m_plotStyleNameType = OdDb::kPlotStyleNameById;
  styled.m_plotStyleNameId = reinterpret_cast<OdDbStub*>(&styled);
  const double one[3] = {1, 1, 1}, almost[3] = {1 + 1e-11, 1, 1}, two[3] = {2, 1, 1};
  const auto same = [](const OdGsSharedRefKey& a, const OdGsSharedRefKey& b) { return !(a < b) && !(b < a); };
  EXPECT_TRUE(same(OdGsSharedRefKey(traits, false, one), OdGsSharedRefKey(styled, false, one)));
  EXPECT_FALSE(same(OdGsSharedRefKey(traits, true, one), OdGsSharedRefKey(styled, true, one)));
  EXPECT_TRUE(same(OdGsSharedRefKey(traits, false, one), OdGsSharedRefKey(traits, false, almost)));
  EXPECT_TRUE(OdGsSharedRefKey(traits, false, one) < OdGsSharedRefKey(traits, false, two));
  EXPECT_FALSE(OdGsSharedRefKey(traits, false, two) < OdGsSharedRefKey(traits, false, one));

  OdGePoint3d origin;
  OdGeVector3d axes[3];
  double scale[3];
  OdGeMatrix3d turned = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(-2.0, 3.0, 1.0);
  turned.setTranslation(OdGeVector3d(4, 5, 6));
  ASSERT_TRUE(odGsSplitPlacement(turned, origin, axes, scale));
  EXPECT_NEAR(2.0, scale[0], 1e-12);
  EXPECT_NEAR(3.0, scale[1], 1e-12);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(4, 5, 6)));
  OdGeMatrix3d sheared;
  sheared.setCoordSystem(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(0.5, 1, 0), OdGeVector3d::kZAxis);
  EXPECT_FALSE(odGsSplitPlacement(sheared, origin, axes, scale)) << "sheared";
  OdGeMatrix3d flat = OdGeMatrix3d::scaling(1.0, 1e-11, 1.0);
  EXPECT_FALSE(odGsSplitPlacement(flat, origin, axes, scale)) << "an axis of no length";
}

// An invalidated reference lets its shared implementation go; its next draw makes one on the
// same definition, the block being unchanged. A block change clears the block's definitions.
TEST(GraphicsCacheReferenceImpl, AnInvalidatedReferenceComesBackOnTheSameDefinition)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 4);
  const OdDbObjectId first = d.reference(block, OdGePoint3d(0, 0, 0));
  const OdDbObjectId second = d.reference(block, OdGePoint3d(5, 5, 0));
  d.open(second)->setRotation(1.0);
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGsBlockReferenceNodeImpl* definition = c.definition(first);
  ASSERT_NE(nullptr, definition);
  EXPECT_EQ(definition, c.definition(second));
  EXPECT_EQ(3, definition->numRefs()) << "the block node's map and two references";
  c.node(first)->invalidate();
  EXPECT_EQ(nullptr, c.impl(first));
  EXPECT_EQ(2, definition->numRefs());
  c.draw();
  EXPECT_EQ(definition, c.definition(first));
  expectAsWithoutTheCache(d, c);

  d.line(block, OdGePoint3d(0, 3, 0), OdGePoint3d(1, 3, 0));
  c.draw();
  expectAsWithoutTheCache(d, c);
  ASSERT_NE(nullptr, c.definition(first));
  EXPECT_EQ(5u, listed(c.definition(first))) << "a new definition lists the new line";
  EXPECT_EQ(1u, c.model->blockNode(block.stub())->sharedDefinitions().size());
}

// A block holding a line and a reference to itself: the reference to it in model space lists
// the line alone (the inner reference would draw the block again).
TEST(GraphicsCacheReferenceImpl, ABlockHoldingItselfStopsAtTheSecondLevel)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("SELF"), 1);
  d.reference(block, OdGePoint3d(3, 0, 0), block);
  const OdDbObjectId outer = d.reference(block, OdGePoint3d(0, 0, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  expectAsWithoutTheCache(d, c);
  ASSERT_NE(nullptr, c.definition(outer));
  EXPECT_EQ(1u, listed(c.definition(outer)));
}

// A line on a frozen layer draws nothing: under the model's purge (the device's last view walks
// with it) the definition's next update takes it out of the list and marks the list to be
// filled again; the fill after that lists it again.
TEST(GraphicsCacheReferenceImpl, AnEntityThatDrewNothingIsPurgedAndListedAgain)
{
  RefDrawing d;
  const OdDbObjectId frozen = d.layer(OD_T("FROZEN"), true);
  const OdDbObjectId block = d.block(OD_T("PART"), 1);
  const OdDbObjectId hidden = d.line(block, OdGePoint3d(0, 2, 0), OdGePoint3d(2, 2, 0), frozen);
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(0, 0, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  expectAsWithoutTheCache(d, c);
  auto* definition = dynamic_cast<OdGsSharedRefDefinition*>(c.definition(reference));
  ASSERT_NE(nullptr, definition);
  auto* list = dynamic_cast<OdGsCollectionImpl*>(definition->inner());
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(2u, listed(list));
  ASSERT_NE(nullptr, list->subitem(hidden.stub()));
  EXPECT_TRUE(list->subitem(hidden.stub())->hasFlags(OdGsSubitemNode::kDrewNothing));

  const auto again = [&] {
    definition->invalidateViewCache(*c.view);
    c.node(reference)->invalidate();
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(definition, c.definition(reference));
  };
  again();
  EXPECT_EQ(1u, listed(list));
  EXPECT_EQ(nullptr, list->subitem(hidden.stub()));
  EXPECT_TRUE(list->state() & OdGsCollectionImpl::kRebuild);
  again();
  EXPECT_EQ(2u, listed(list)) << "filled again";
  EXPECT_NE(nullptr, list->subitem(hidden.stub()));
}

// Highlighting inside a reference asks for its first entity: a definition that other references
// hold too is first replaced by a private copy of its contents, which the reference keeps until
// it is invalidated. Destroying the node's subitems lets a shared reference go.
TEST(GraphicsCacheReferenceImpl, HighlightingInsideASharedReferenceMakesItsDefinitionPrivate)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 3);
  const OdDbObjectId first = d.reference(block, OdGePoint3d(0, 0, 0));
  const OdDbObjectId second = d.reference(block, OdGePoint3d(6, 0, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGsBlockReferenceNodeImpl* shared = c.definition(first);
  ASSERT_NE(nullptr, shared);
  ASSERT_EQ(shared, c.definition(second));
  ASSERT_EQ(3, shared->numRefs());
  ASSERT_NE(nullptr, c.node(first)->firstEntityForHighlight());
  OdGsBlockReferenceNodeImpl* own = c.definition(first);
  EXPECT_NE(shared, own);
  EXPECT_FALSE(own->isSharedDefinition());
  EXPECT_EQ(3u, listed(own)) << "a copy of the shared contents";
  EXPECT_EQ(2, shared->numRefs());
  EXPECT_EQ(shared, c.definition(second));
  // The table holds the definition too: the other reference gets a copy of its own as well.
  ASSERT_NE(nullptr, c.node(second)->firstEntityForHighlight());
  EXPECT_NE(shared, c.definition(second));
  EXPECT_EQ(1, shared->numRefs());
  c.node(first)->invalidate();
  c.draw();
  expectAsWithoutTheCache(d, c);
  EXPECT_EQ(shared, c.definition(first)) << "back on the shared definition";
  EXPECT_EQ(2, shared->numRefs());
  c.node(first)->destroySubitems();
  EXPECT_EQ(nullptr, c.impl(first));
  EXPECT_EQ(1, shared->numRefs());
}

// A reference's first entity is its implementation's, none without an implementation or
// contents; the next update of the contents makes a shared implementation again, or fills the
// private one that a clipped reference keeps (no sharing under a clip).
TEST(GraphicsCacheReferenceImpl, TheContentsUpdateMakesAnImplementationAndAnswersItsFirstEntity)
{
  for (bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "plain");
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("PART"), 3);
    const OdDbObjectId reference = d.reference(block, OdGePoint3d(0, 0, 0));
    if (clipped) clipReference(*d.open(reference));
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    for (int turn = 0; turn < 2; ++turn) {
      c.draw();
      expectAsWithoutTheCache(d, c);
      OdGsBlockReferenceNode* node = c.node(reference);
      ASSERT_NE(nullptr, node);
      ASSERT_NE(nullptr, node->impl()) << turn;
      EXPECT_EQ(!clipped, node->impl()->isSharedReference()) << turn;
      EXPECT_EQ(node->impl()->firstEntity(), node->firstEntity()) << turn;
      EXPECT_EQ(3u, listed(node->impl())) << turn;
      // A shared implementation goes with the destroyed contents; a private one stays, empty.
      node->destroySubitems();
      EXPECT_EQ(clipped, node->impl() != nullptr);
      EXPECT_EQ(nullptr, node->firstEntity());
      node->invalidate();
    }
  }
}

// A block of 70 lines and an attribute definition that is not constant: the shared definition's
// contents are a container that is no root, holding a node for each line (the attribute
// definition draws nothing inside a block and is no child), each with its recording. A line
// erased from the block leaves the children at the next draw; one added joins them.
TEST(GraphicsCacheReferenceImpl, ALargeBlockIsAContainerThatIsNoRoot)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("BIG"), 70);
  {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setDatabaseDefaults(d.db.get());
    definition->setTag(OD_T("TAG"));
    definition->setTextString(OD_T("X"));
    OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get())->appendEntity(definition.get());
  }
  const OdDbObjectId first = d.reference(block, OdGePoint3d(0, 0, 0));
  const OdDbObjectId second = d.reference(block, OdGePoint3d(4, 8, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  expectAsWithoutTheCache(d, c);
  auto* shared = dynamic_cast<OdGsSharedRefDefinition*>(c.definition(first));
  ASSERT_NE(nullptr, shared);
  EXPECT_EQ(shared, c.definition(second));
  auto* contents = dynamic_cast<OdGsReferenceImpl*>(shared->inner());
  ASSERT_NE(nullptr, contents);
  ASSERT_NE(nullptr, contents->container());
  EXPECT_FALSE(contents->container()->hasFlags(OdGsNode::kRootContainer));
  EXPECT_EQ(nullptr, c.model->containerNode(block.stub())) << "the model knows no container of the block";
  const auto children = [&] {
    size_t n = 0, recorded = 0;
    for (OdGsEntityNode* e = contents->container()->firstChild(); e; e = e->nextChild(), ++n)
      if (!static_cast<OdGsSubitemNode*>(e)->recordings().empty()) ++recorded;
    return std::make_pair(n, recorded);
  };
  EXPECT_EQ(std::make_pair(size_t(70), size_t(70)), children());

  OdDbObjectIteratorPtr it = OdDbBlockTableRecord::castFrom(block.openObject().get())->newIterator();
  const OdDbObjectId erased = it->objectId();
  ASSERT_EQ(eOk, erased.openObject(OdDbObject::kForWrite)->erase());
  c.draw();
  expectAsWithoutTheCache(d, c);
  EXPECT_EQ(shared, c.definition(first)) << "the definition stays";
  EXPECT_EQ(std::make_pair(size_t(69), size_t(69)), children());
  EXPECT_EQ(nullptr, contents->subitem(erased.stub()));
  const OdDbObjectId added = d.line(block, OdGePoint3d(0, 9, 0), OdGePoint3d(3, 9, 0));
  c.draw();
  expectAsWithoutTheCache(d, c);
  EXPECT_EQ(std::make_pair(size_t(70), size_t(70)), children());
  EXPECT_NE(nullptr, contents->subitem(added.stub()));
}

// A layer's change of colour takes the definitions whose contents were drawn on it and leaves
// the others: the block drawn on another layer is not drawn again (its definition stays, with
// what its entities recorded). A definition drawn for references on the layer takes every
// definition of its block with it: the reference to that block on another layer draws it again.
TEST(GraphicsCacheReferenceImpl, ALayerChangeTakesOnlyTheDefinitionsThatUsedIt)
{
  RefDrawing d;
  const OdDbObjectId red = d.layer(OD_T("RED"), false), blue = d.layer(OD_T("BLUE"), false);
  const OdDbObjectId onRed = d.block(OD_T("ONRED"), 0), onBlue = d.block(OD_T("ONBLUE"), 0);
  const OdDbObjectId plain = d.block(OD_T("PLAIN"), 2);
  d.line(onRed, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), red);
  d.line(onBlue, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), blue);
  const OdDbObjectId refRed = d.reference(onRed, OdGePoint3d(0, 0, 0));
  const OdDbObjectId refBlue = d.reference(onBlue, OdGePoint3d(4, 0, 0));
  const OdDbObjectId refPlain = d.reference(plain, OdGePoint3d(8, 0, 0));
  const OdDbObjectId refPlainOnRed = d.reference(plain, OdGePoint3d(12, 0, 0));
  d.open(refPlainOnRed)->setLayer(red);
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  const OdGsBlockReferenceNodeImpl* redDefinition = c.definition(refRed);
  const OdGsBlockReferenceNodeImpl* blueDefinition = c.definition(refBlue);
  ASSERT_NE(nullptr, redDefinition);
  ASSERT_NE(nullptr, blueDefinition);
  const OdGsBlockReferenceNodeImpl* plainDefinition = c.definition(refPlain);
  ASSERT_NE(nullptr, plainDefinition);
  ASSERT_EQ(2u, c.model->blockNode(plain.stub())->sharedDefinitions().size()) << "one per layer of the references";

  OdDbLayerTableRecord::castFrom(red.openObject(OdDbObject::kForWrite).get())->setColorIndex(5);
  const OdUInt64 blueRecords = c.model->blockNode(onBlue.stub())->recordCount();
  const OdUInt64 plainRecords = c.model->blockNode(plain.stub())->recordCount();
  c.draw();
  expectAsWithoutTheCache(d, c);
  EXPECT_EQ(blueDefinition, c.definition(refBlue)) << "drawn on another layer: kept";
  EXPECT_EQ(blueRecords, c.model->blockNode(onBlue.stub())->recordCount()) << "its entities are not drawn again";
  EXPECT_NE(nullptr, c.definition(refRed));
  EXPECT_EQ(2u, c.model->blockNode(plain.stub())->sharedDefinitions().size()) << "made again for the red layer";
  EXPECT_EQ(2 * plainRecords, c.model->blockNode(plain.stub())->recordCount())
      << "the block's definitions went with the red one: both recorded again, as at first";
  ASSERT_NE(nullptr, c.definition(refPlainOnRed));
  EXPECT_NE(plainDefinition, c.definition(refPlainOnRed));
}

// A block's contents update with the block as the current drawable (and what was drawn before
// as current again after); contents not yet filled under a path that already draws the block
// are not updated (0), contents already filled are.
TEST(GraphicsCacheReferenceImpl, ContentsUpdateWithTheirBlockAsTheCurrentDrawable)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 2);
  d.reference(block, OdGePoint3d(0, 0, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGsBaseVectorizeView& view = *c.view;
  ASSERT_EQ(nullptr, view.currentGiPath());
  OdGsSubitemNode filled(c.model, block.stub());
  struct Case
  {
    const char* name;
    OdGsEntityNode* innerFirst;
    OdUInt32 innerResult;
    int innerUpdates;
  } cases[] = {
      {"not filled: the block holds itself", nullptr, 0u, 0},
      {"filled", &filled, 0x20u, 1},
  };
  for (const Case& k : cases) {
    OdUInt32 nested = 0xdead;
    NotingImpl* inner = new NotingImpl(k.innerFirst);
    NotingImpl* outer = new NotingImpl(nullptr, [&](OdGsBaseVectorizeView& v) {
      OdGeExtents3d e;
      OdUInt32 w = 0;
      nested = inner->update(v, block.stub(), e, w, *c.model);
    });
    OdGeExtents3d extents;
    OdUInt32 maxLineweight = 0;
    EXPECT_EQ(0x20u, outer->update(view, block.stub(), extents, maxLineweight, *c.model)) << k.name;
    EXPECT_EQ(std::vector<OdDbStub*>{block.stub()}, outer->path) << k.name;
    EXPECT_EQ(k.innerResult, nested) << k.name;
    EXPECT_EQ(k.innerUpdates, inner->updates) << k.name;
    if (k.innerUpdates) {
      EXPECT_EQ(std::vector<OdDbStub*>(2, block.stub()), inner->path) << k.name;
    }
    EXPECT_EQ(nullptr, view.currentGiPath()) << k.name << ": the path is back";
    inner->release();
    outer->release();
  }
}

namespace
{
// A view noting the transforms cached block contents tell it of, in order.
class HookView : public OdGsBaseVectorizeView
{
public:
  std::vector<std::string> told;
  void pushOutputTransform(const OdGeMatrix3d& xfm, int purpose) override
  {
    told.push_back("push " + std::to_string(purpose));
    pushed.push_back(xfm);
  }
  void popOutputTransform(int purpose) override { told.push_back("pop " + std::to_string(purpose)); }
  std::vector<OdGeMatrix3d> pushed;
};

class HookDevice : public CachePointDevice
{
public:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<HookView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

// A drawing of one reference in model space drawn once through a HookView, its notes cleared;
// and a placement for a shared reference, turned a quarter and moved.
struct HookedLayout
{
  RefDrawing d;
  const OdGeVector3d axes[3] = {OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), OdGeVector3d::kZAxis};
  const OdGePoint3d origin = OdGePoint3d(4, 5, 6);
  OdGeMatrix3d placement() const
  {
    OdGeMatrix3d m;
    m.setCoordSystem(origin, axes[0], axes[1], axes[2]);
    return m;
  }
  OdSmartPtr<OdRxObjectImpl<HookDevice>> device = OdRxObjectImpl<HookDevice>::createObject();
  OdGsDevicePtr helper;
  HookView* view = nullptr;
  OdGsBaseModel* model = nullptr;
  OdGeMatrix3d before;   // the view's model transform after the draw
  bool setUp()
  {
    d.reference(d.block(OD_T("PART"), 2), OdGePoint3d(0, 0, 0));
    const OdDbObjectId layout =
        OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject().get())->getLayoutId();
    helper = odGsSetupLayoutViews(layout, device.get(), &d.context);
    if (helper.isNull() || helper->numViews() != 1) return false;
    view = dynamic_cast<HookView*>(device->viewAt(0));
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    if (!view || !model) return false;
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    helper->update();
    view->told.clear();
    before = view->getModelToWorldTransform();
    return true;
  }
  // A shared reference placed so on the definition, which notes into the view's notes.
  template <class Definition>
  OdGsSharedReferenceImpl* share(Definition* definition)
  {
    definition->told = &view->told;
    return new OdGsSharedReferenceImpl(*model, definition, axes, origin);
  }
};

// A definition noting the model transform it draws and plays under.
class PlacedImpl : public NotingImpl
{
public:
  std::vector<std::string>* told = nullptr;
  std::vector<OdGeMatrix3d> under;
  bool fail = false;
  void display(OdGsBaseVectorizeView& view) override { note(view, "display"); }
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override { note(view, "play " + std::to_string(mode)); }

private:
  void note(OdGsBaseVectorizeView& view, const std::string& what)
  {
    told->push_back(what);
    under.push_back(view.getModelToWorldTransform());
    if (fail) throw std::runtime_error("definition failed");
  }
};
}  // namespace

// A shared reference displays and plays its definition under its placement: pushed on the
// view's geometry and told to the view's output hooks as a drawing (1), popped after, also when
// the definition throws. A reference without definition tells the view nothing.
TEST(GraphicsCacheReferenceImpl, ASharedReferenceDrawsItsDefinitionUnderItsPlacement)
{
  HookedLayout hooked;
  ASSERT_TRUE(hooked.setUp());
  HookView* view = hooked.view;

  PlacedImpl* definition = new PlacedImpl;
  OdGsSharedReferenceImpl* shared = hooked.share(definition);
  shared->display(*view);
  shared->playSubitems(*view, 2);
  EXPECT_EQ((std::vector<std::string>{"push 1", "display", "pop 1", "push 1", "play 2", "pop 1"}), view->told);
  ASSERT_EQ(2u, view->pushed.size());
  for (const OdGeMatrix3d& m : view->pushed) EXPECT_TRUE(m.isEqualTo(hooked.placement())) << "the hook's matrix";
  ASSERT_EQ(2u, definition->under.size());
  for (const OdGeMatrix3d& m : definition->under) EXPECT_TRUE(m.isEqualTo(hooked.before * hooked.placement())) << "the geometry's";
  EXPECT_TRUE(view->getModelToWorldTransform().isEqualTo(hooked.before)) << "popped";

  view->told.clear();
  definition->fail = true;
  EXPECT_THROW(shared->display(*view), std::runtime_error);
  EXPECT_EQ((std::vector<std::string>{"push 1", "display", "pop 1"}), view->told) << "popped on a throw";
  EXPECT_TRUE(view->getModelToWorldTransform().isEqualTo(hooked.before)) << "popped on a throw";

  view->told.clear();
  shared->destroy();
  shared->display(*view);
  shared->playSubitems(*view, 1);
  EXPECT_TRUE(view->told.empty()) << "no definition";
  shared->release();
  definition->release();
}

namespace
{
// A view whose current traits can be set, with work of its own after it displays its drawables
// (the device's output still connected).
class TraitsView : public OdGsBaseVectorizeView
{
public:
  const OdGiSubEntityTraitsValues* forced = nullptr;
  std::function<void()> after;
  void displayDrawables(bool regenerate) override
  {
    OdGsBaseVectorizeView::displayDrawables(regenerate);
    if (after) after();
  }
  const OdGiSubEntityTraitsValues& effectiveTraits() const override
  {
    return forced ? *forced : OdGsBaseVectorizeView::effectiveTraits();
  }
};

class TraitsDevice : public CachePointDevice
{
public:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<TraitsView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

// The pieces of the reference's recording for the view in its present state that play block
// entities from the implementation's nodes.
std::vector<const OdGsSubitemPiece*> subitemPieces(const RefView& c, const OdDbObjectId& reference)
{
  std::vector<const OdGsSubitemPiece*> found;
  const OdGsBlockReferenceNode* node = c.node(reference);
  const auto* pieces = node ? node->pieces(c.view, c.view->cacheEpoch()).get() : nullptr;
  if (pieces)
    for (const OdGsBlockReferenceNode::Piece& p : *pieces)
      if (p.subitem) found.push_back(p.subitem.get());
  return found;
}
}  // namespace

// A node of a shared definition plays, as its metafile, what its entity recorded for the view
// under the view's current traits: a reference at the origin, unturned, drew just that. Under
// other traits it plays nothing.
TEST(GraphicsCacheReferenceImpl, ASubitemNodePlaysWhatItsEntityRecordedUnderTheCurrentTraits)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 3);
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(0, 0, 0));
  OdSmartPtr<OdRxObjectImpl<TraitsDevice>> device = OdRxObjectImpl<TraitsDevice>::createObject();
  RefView c;
  c.device = device.get();
  ASSERT_TRUE(c.setUp(d));
  auto* view = dynamic_cast<TraitsView*>(c.view);
  ASSERT_NE(nullptr, view);
  c.draw();
  const std::vector<OdGePoint3d> drawn = device->m_terminal.points;
  ASSERT_FALSE(drawn.empty());
  const std::vector<const OdGsSubitemPiece*> pieces = subitemPieces(c, reference);
  ASSERT_EQ(3u, pieces.size()) << "each line of the block played from the definition";
  OdGsBlockReferenceNodeImpl* definition = c.definition(reference);
  ASSERT_NE(nullptr, definition);
  ASSERT_EQ(nullptr, pieces[0]->byBlockSource());

  const OdGiSubEntityTraitsValues outer = pieces[0]->outer;
  OdGiSubEntityTraitsValues other = outer;
  other.m_color = OdCmEntityColor::fromIndex(6);
  struct Case
  {
    const char* what;
    const OdGiSubEntityTraitsValues* traits;
    bool plays;
  };
  for (const Case& k : {Case{"the traits drawn under", &outer, true}, Case{"other traits", &other, false}}) {
    SCOPED_TRACE(k.what);
    size_t played = 0, mark = 0;
    view->after = [&] {
      mark = device->m_terminal.points.size();
      view->forced = k.traits;
      for (OdGsEntityNode* e = definition->firstEntity(); e; e = odGsNextContent(*e))
        if (static_cast<OdGsSubitemNode*>(e)->playMetafile(*view, 0)) ++played;
      view->forced = nullptr;
    };
    c.draw();
    view->after = nullptr;
    EXPECT_EQ(k.plays ? 3u : 0u, played);
    const std::vector<OdGePoint3d>& points = device->m_terminal.points;
    ASSERT_LE(mark, points.size());
    EXPECT_TRUE(std::vector<OdGePoint3d>(points.begin(), points.begin() + long(mark)) == drawn);
    const std::vector<OdGePoint3d> after(points.begin() + long(mark), points.end());
    EXPECT_TRUE((k.plays ? drawn : std::vector<OdGePoint3d>()) == after) << "what the reference drew";
  }
}

// References of one block sharing a definition record, for the block's entities, pieces that
// play them from the definition's nodes, and every redraw reaches the device as a draw without
// the cache does: unchanged, with a layer of a block entity turned off and on, frozen and thawed,
// a reference moved, an entity of the block changed. A redraw with nothing changed records
// nothing anew.
TEST(GraphicsCacheReferenceImpl, SharedReferencesPlayTheirBlockFromTheDefinitionAsWithoutTheCache)
{
  RefDrawing d;
  const OdDbObjectId hatched = d.layer(OD_T("HATCHED"), false);
  const OdDbObjectId block = d.block(OD_T("PART"), 2);
  const OdDbObjectId onLayer = d.line(block, OdGePoint3d(0, 1, 0), OdGePoint3d(1, 2, 0), hatched);
  const OdDbObjectId first = d.reference(block, OdGePoint3d(0, 0, 0));
  const OdDbObjectId second = d.reference(block, OdGePoint3d(6, 2, 0));
  d.open(second)->setRotation(0.6);
  const OdDbObjectId third = d.reference(block, OdGePoint3d(2, 6, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  expectAsWithoutTheCache(d, c);
  const auto setLayer = [&](bool off, bool frozen) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(hatched.openObject(OdDbObject::kForWrite).get());
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
  };
  struct Case
  {
    const char* what;
    std::function<void()> change;
    size_t pieces;   // of each reference
  };
  const std::vector<Case> cases = {
      {"unchanged", [] {}, 3},
      {"a block entity's layer off", [&] { setLayer(true, false); }, 3},
      {"and on again", [&] { setLayer(false, false); }, 3},
      {"frozen", [&] { setLayer(false, true); }, 3},
      {"thawed", [&] { setLayer(false, false); }, 3},
      {"a reference moved", [&] { d.open(third)->setPosition(OdGePoint3d(3, 7, 0)); }, 3},
      {"an entity of the block changed",
       [&] { OdDbLine::castFrom(onLayer.openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(2, 3, 0)); },
       3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.change();
    c.draw();
    expectAsWithoutTheCache(d, c);
    ASSERT_NE(nullptr, c.definition(first));
    EXPECT_EQ(c.definition(first), c.definition(second));
    EXPECT_EQ(c.definition(first), c.definition(third));
    for (const OdDbObjectId& r : {first, second, third}) EXPECT_EQ(k.pieces, subitemPieces(c, r).size());
    // Drawn again with nothing changed: played, nothing recorded.
    const OdUInt64 records = c.model->sharedRecordCount();
    const OdUInt64 regenerations = c.model->blockNode(block.stub())->recordCount();
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(records, c.model->sharedRecordCount());
    EXPECT_EQ(regenerations, c.model->blockNode(block.stub())->recordCount());
  }
}

// An entity node of a definition lets its recordings go as it is invalidated: for the view
// given, or for every view. The reference whose pieces played them is recorded again at its
// next draw, and draws as without the cache.
TEST(GraphicsCacheReferenceImpl, AnInvalidatedSubitemNodeLetsItsRecordingsGo)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 2);
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(1, 1, 0));
  RefView c;
  ASSERT_TRUE(c.setUp(d));
  for (const void* view : {static_cast<const void*>(c.view), static_cast<const void*>(nullptr)}) {
    SCOPED_TRACE(view ? "for the view" : "for every view");
    c.draw();
    OdGsBlockReferenceNodeImpl* definition = c.definition(reference);
    ASSERT_NE(nullptr, definition);
    auto* node = static_cast<OdGsSubitemNode*>(definition->firstEntity());
    ASSERT_NE(nullptr, node);
    ASSERT_FALSE(node->recordings().empty());
    node->invalidate(nullptr, view, 0);
    EXPECT_TRUE(node->recordings().empty());
    const OdUInt64 records = c.model->sharedRecordCount();
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_LT(records, c.model->sharedRecordCount()) << "recorded again";
    EXPECT_FALSE(static_cast<OdGsSubitemNode*>(c.definition(reference)->firstEntity())->recordings().empty());
  }
}

// Two references of one block, placed apart, turned and scaled differently, each on a
// definition of its own or, clipped (no sharing under a clip), with contents of its own (a list
// for a small block, a container for a large one): the block's entities keep their recordings
// there, and the references pieces that play them. Every redraw reaches the device as a draw
// without the cache does. A redraw with nothing changed records nothing; an entity of the block
// changed is recorded again alone, once for each reference, the others played; a reference
// moved or turned records its own contents again, or plays its definition's; a block entity's
// layer turned off and on again hides it and shows it.
TEST(GraphicsCacheReferenceImpl, AChangedBlockEntityIsRecordedAgainAlone)
{
  struct Kind
  {
    const char* what;
    int lines;
    bool clipped;
  };
  for (const Kind& kind :
       {Kind{"shared", 3, false}, Kind{"a list", 3, true}, Kind{"a container", 61, true}}) {
    SCOPED_TRACE(kind.what);
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("PART"), kind.lines);
    const OdDbObjectId changed = d.line(block, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 3, 0));
    const OdDbObjectId side = d.layer(OD_T("SIDE"), false);
    d.line(block, OdGePoint3d(0.5, 0, 0), OdGePoint3d(0.5, 2, 0), side);
    const OdUInt64 entities = OdUInt64(kind.lines) + 2;
    const OdDbObjectId first = d.reference(block, OdGePoint3d(1, 1, 0));
    const OdDbObjectId second = d.reference(block, OdGePoint3d(12, 3, 0));
    d.open(second)->setRotation(0.6);
    d.open(second)->setScaleFactors(OdGeScale3d(2, 2, 1));
    // The clip cuts the block's lines across.
    OdGePoint2dArray boundary;
    for (const OdGePoint2d& p :
         {OdGePoint2d(-1, -1), OdGePoint2d(1.5, -1), OdGePoint2d(1.5, 8), OdGePoint2d(-1, 8)})
      boundary.append(p);
    if (kind.clipped)
      for (const OdDbObjectId& r : {first, second}) clipReference(*d.open(r), boundary, true);
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    expectAsWithoutTheCache(d, c);
    for (const OdDbObjectId& r : {first, second}) {
      ASSERT_NE(nullptr, c.impl(r));
      EXPECT_EQ(!kind.clipped, c.impl(r)->isSharedReference());
      EXPECT_EQ(entities, subitemPieces(c, r).size()) << "each entity of the block played from the contents";
    }
    if (!kind.clipped)
      EXPECT_NE(c.definition(first), c.definition(second));
    else if (kind.lines < 60)
      EXPECT_NE(nullptr, dynamic_cast<OdGsCollectionImpl*>(c.impl(first)));
    else
      EXPECT_NE(nullptr, dynamic_cast<OdGsReferenceImpl*>(c.impl(first)));
    struct Case
    {
      const char* what;
      std::function<void()> change;
      OdUInt64 records;  // entities recorded anew
      OdUInt64 plays;    // and played from the contents as a reference was recorded again
      bool counted = true;
    };
    const OdUInt64 moved = kind.clipped ? entities : 0;
    const auto sideOff = [&](bool off) {
      OdDbLayerTableRecord::castFrom(side.openObject(OdDbObject::kForWrite).get())->setIsOff(off);
    };
    const std::vector<Case> cases = {
        {"unchanged", [] {}, 0, 0},
        {"an entity of the block changed",
         [&] {
           OdDbLine::castFrom(changed.openObject(OdDbObject::kForWrite).get())
               ->setEndPoint(OdGePoint3d(1.2, 4, 0));
         },
         2, 2 * (entities - 1)},
        {"a reference moved", [&] { d.open(first)->setPosition(OdGePoint3d(3, 2, 0)); }, moved,
         entities - moved},
        {"a reference turned", [&] { d.open(second)->setRotation(1.1); }, moved, entities - moved},
        {"a block entity's layer off", [&] { sideOff(true); }, 0, 0, false},
        {"and on again", [&] { sideOff(false); }, 0, 0, false},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      k.change();
      const OdUInt64 records = c.model->sharedRecordCount();
      const OdUInt64 plays = c.model->sharedPlayCount();
      c.draw();
      expectAsWithoutTheCache(d, c);
      if (!k.counted) continue;
      EXPECT_EQ(records + k.records, c.model->sharedRecordCount());
      EXPECT_EQ(plays + k.plays, c.model->sharedPlayCount());
      for (const OdDbObjectId& r : {first, second}) EXPECT_EQ(entities, subitemPieces(c, r).size());
    }
  }
}

// A reference inside a block shows another block, empty at first: the outer reference, shared
// or with contents of its own (clipped), draws what later joins the inner block, as a draw
// without the cache does.
TEST(GraphicsCacheReferenceImpl, ABlockNestedInTheBlockShowsWhatJoinsItLater)
{
  for (bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "contents of its own" : "shared");
    RefDrawing d;
    const OdDbObjectId inner = d.block(OD_T("INNER"), 0);
    const OdDbObjectId outer = d.block(OD_T("OUTER"), 2);
    d.reference(inner, OdGePoint3d(0, 0, 0), outer);
    const OdDbObjectId reference = d.reference(outer, OdGePoint3d(1, 1, 0));
    if (clipped) clipReference(*d.open(reference));
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    expectAsWithoutTheCache(d, c);
    ASSERT_NE(nullptr, c.impl(reference));
    EXPECT_EQ(!clipped, c.impl(reference)->isSharedReference());
    d.line(inner, OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0));
    c.draw();
    expectAsWithoutTheCache(d, c);
  }
}

namespace
{
// A reference to a block of lines along x, turned and scaled; clipped when asked by a rectangle
// wider than the block (from (-5, -5) to (right, 5)), so that every line is drawn.
OdDbObjectId placeRow(RefDrawing& d, const OdDbObjectId& block, const OdGePoint3d& at, double rotation,
                      const OdGeScale3d& scale, bool clipped, double right)
{
  const OdDbObjectId reference = d.reference(block, at);
  d.open(reference)->setRotation(rotation);
  d.open(reference)->setScaleFactors(scale);
  OdGePoint2dArray boundary;
  for (const OdGePoint2d& p :
       {OdGePoint2d(-5, -5), OdGePoint2d(right, -5), OdGePoint2d(right, 5), OdGePoint2d(-5, 5)})
    boundary.append(p);
  if (clipped) clipReference(*d.open(reference), boundary, true);
  return reference;
}
}  // namespace

// A reference half outside the view (its field spans x from -20 to 40 and y from -17.5 to
// 27.5), shared or with contents of its own (clipped): its first draw plays every entity of its
// block; a redraw plays only those whose boxes, under the reference's transform, meet the view,
// and reaches the device as a draw without the cache does. A reference wholly inside passes
// over none.
TEST(GraphicsCacheReferenceImpl, AReferenceHalfOutsideTheViewPlaysOnlyThePiecesInside)
{
  struct Case
  {
    const char* what;
    OdGePoint3d at;
    double rotation;
    bool clipped;
    OdUInt64 apart;  // of the block's six lines, at x = 0, 10 ... 50 in the block
  };
  const Case cases[] = {
      {"shared, moved right", OdGePoint3d(25, 0, 0), 0.0, false, 4},
      {"shared, turned upward", OdGePoint3d(0, 0, 0), M_PI / 2, false, 3},
      {"its own contents, moved right", OdGePoint3d(25, 0, 0), 0.0, true, 4},
      {"its own contents, turned upward", OdGePoint3d(0, 0, 0), M_PI / 2, true, 3},
      {"inside", OdGePoint3d(-15, 0, 0), 0.0, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("ROW"), 0);
    for (int i = 0; i < 6; ++i) d.line(block, OdGePoint3d(10.0 * i, 0, 0), OdGePoint3d(10.0 * i, 1, 0));
    // The inside reference stays inside the view without the others.
    const OdGeScale3d scale = k.apart == 0 ? OdGeScale3d(0.5, 0.5, 1) : OdGeScale3d(1, 1, 1);
    const OdDbObjectId reference = placeRow(d, block, k.at, k.rotation, scale, k.clipped, 60);
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    expectAsWithoutTheCache(d, c);
    ASSERT_NE(nullptr, c.impl(reference));
    EXPECT_EQ(!k.clipped, c.impl(reference)->isSharedReference());
    ASSERT_EQ(6u, subitemPieces(c, reference).size());
    EXPECT_EQ(0u, c.view->culledPieceCount()) << "a fresh recording plays whole";
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(k.apart, c.view->culledPieceCount());
  }
}

// A block of 60 lines (x = 0.5, 1.5 ... 59.5 in the block, y from 0 to 1) keeps its contents in
// a container whose index holds each line's box in the block's coordinates. A reference half
// outside the view (its field spans x from -20 to 40 and y from -17.5 to 27.5), shared or with
// contents of its own (clipped), moved, turned, or turned by 30 degrees and scaled by 2 and 0.5
// (its own contents then see the view's field skewed): its redraw plays only the lines the
// index finds inside, as a draw without the cache does. A line of the block moved into the view
// moves its box in the index and is played.
TEST(GraphicsCacheReferenceImpl, AReferenceHalfOutsideTheViewPlaysOnlyWhatItsIndexFindsInside)
{
  struct Case
  {
    const char* what;
    OdGePoint3d at;
    double rotation;
    OdGeScale3d scale;
    bool clipped;
    OdUInt64 apart;
  };
  const OdGeScale3d plain(1, 1, 1), skewing(2, 0.5, 1);
  const Case cases[] = {
      {"shared, moved right", OdGePoint3d(25, 0, 0), 0.0, plain, false, 45},
      {"its own contents, moved right", OdGePoint3d(25, 0, 0), 0.0, plain, true, 45},
      {"shared, turned upward", OdGePoint3d(0, -0.5, 0), M_PI / 2, plain, false, 32},
      {"its own contents, turned upward", OdGePoint3d(0, -0.5, 0), M_PI / 2, plain, true, 32},
      {"shared, turned and scaled", OdGePoint3d(0, 0, 0), M_PI / 6, skewing, false, 37},
      {"its own contents, turned and scaled", OdGePoint3d(0, 0, 0), M_PI / 6, skewing, true, 37},
      {"inside", OdGePoint3d(-15, 0, 0), 0.0, OdGeScale3d(0.5, 0.5, 1), false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("ROW"), 0);
    std::vector<OdDbObjectId> lines;
    for (int i = 0; i < 60; ++i) lines.push_back(d.line(block, OdGePoint3d(i + 0.5, 0, 0), OdGePoint3d(i + 0.5, 1, 0)));
    const OdDbObjectId reference = placeRow(d, block, k.at, k.rotation, k.scale, k.clipped, 65);
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    expectAsWithoutTheCache(d, c);
    ASSERT_NE(nullptr, c.impl(reference));
    ASSERT_EQ(!k.clipped, c.impl(reference)->isSharedReference());
    auto* contents = dynamic_cast<OdGsReferenceImpl*>(
        k.clipped ? c.impl(reference) : static_cast<OdGsSharedRefDefinition*>(c.definition(reference))->inner());
    ASSERT_NE(nullptr, contents);
    ASSERT_NE(nullptr, contents->container());
    ASSERT_EQ(60u, subitemPieces(c, reference).size());
    EXPECT_EQ(0u, c.view->culledPieceCount()) << "a fresh recording plays whole";
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(k.apart, c.view->culledPieceCount());
    if (!k.clipped || k.rotation != 0.0) continue;

    // The last line, far outside, moves into the view: its box moves in the index.
    const auto boxOf = [&](const OdDbObjectId& line) {
      OdGeExtents3d box;
      const OdGsSubitemNode* node = contents->subitem(line.stub());
      EXPECT_TRUE(node && node->worldExtents(c.view, box));
      return box;
    };
    const auto found = [&](const OdGeExtents3d& where) {
      struct Found : OdSiVisitor
      {
        std::vector<OdDbStub*> ids;
        void visit(OdSiEntity* entity, bool) override { ids.push_back(OdGsEntityNode::nodeOfEntry(entity)->drawableId()); }
      } visitor;
      OdSiSpatialIndex* index = contents->container()->spatialIndex(c.view, false);
      EXPECT_NE(nullptr, index);
      if (index) index->query(OdSi::Extent3d(where.minPoint(), where.maxPoint()), visitor);
      return visitor.ids;
    };
    const OdGeExtents3d far(OdGePoint3d(59.4, -0.1, -0.1), OdGePoint3d(59.6, 1.1, 0.1));
    const OdGeExtents3d near(OdGePoint3d(2.9, -0.1, -0.1), OdGePoint3d(3.1, 1.1, 0.1));
    EXPECT_EQ(OdGePoint3d(59.5, 1, 0), boxOf(lines.back()).maxPoint());
    EXPECT_EQ(std::vector<OdDbStub*>{lines.back().stub()}, found(far));
    OdDbLine::castFrom(lines.back().openObject(OdDbObject::kForWrite).get())->setStartPoint(OdGePoint3d(3, 0, 0));
    OdDbLine::castFrom(lines.back().openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(3, 1, 0));
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(OdGePoint3d(3, 0, 0), boxOf(lines.back()).minPoint());
    EXPECT_TRUE(found(far).empty());
    EXPECT_EQ(std::vector<OdDbStub*>{lines.back().stub()}, found(near));
    const OdUInt64 before = c.view->culledPieceCount();
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(k.apart - 1, c.view->culledPieceCount() - before) << "the moved line is played";
  }
}

// A reference whose block's lines lie at x = 25, 35 ... 75 in a view whose field ends at
// x = 40 (a pixel is 0.075 units; lineweights at a fifth of a pixel per hundredth), and a line
// of the block at x = 40.6, 8 pixels beyond the field's edge, thin or 1.00 mm wide (20
// pixels): the view clips lines to its field by their middles, so even the wide line shows
// nothing, and the redraw passes over its piece with the four lines wholly outside, reaching
// the device as a draw without the cache does.
TEST(GraphicsCacheReferenceImpl, AThickBlockLineJustOutsideTheFieldIsPassedOver)
{
  for (const bool thick : {false, true}) {
    SCOPED_TRACE(thick ? "1.00 mm" : "thin");
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("ROW"), 0);
    for (int i = 0; i < 6; ++i) d.line(block, OdGePoint3d(10.0 * i, 0, 0), OdGePoint3d(10.0 * i, 1, 0));
    const OdDbObjectId edge = d.line(block, OdGePoint3d(15.6, 0, 0), OdGePoint3d(15.6, 1, 0));
    ASSERT_EQ(eOk, OdDbEntity::castFrom(edge.openObject(OdDbObject::kForWrite).get())
                       ->setLineWeight(thick ? OdDb::kLnWt100 : OdDb::kLnWt000));
    d.reference(block, OdGePoint3d(25, 0, 0));
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    c.helper->viewAt(0)->setLineweightToDcScale(0.2);
    c.draw();
    EXPECT_EQ(0u, c.view->culledPieceCount());
    for (const OdGePoint3d& p : c.device->m_terminal.points) EXPECT_GE(800.0, p.x) << "clipped at the field's edge";
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(5u, c.view->culledPieceCount());
  }
}

// A reference whose block holds a 1.00 mm line, without an attribute, with a thin one and with
// a 2.11 mm one: the reference's node keeps the widest lineweight it drew, the block's line
// before its attributes as much as the attributes.
TEST(GraphicsCacheReferenceImpl, AReferenceKeepsItsWidestLineweightAcrossItsAttributes)
{
  struct Case
  {
    const char* name;
    bool attribute;
    OdDb::LineWeight weight;
    int index;
  };
  for (const Case& k : {Case{"no attribute", false, OdDb::kLnWtByLayer, 17},
                        Case{"a thin attribute", true, OdDb::kLnWtByLayer, 17},
                        Case{"a 2.11 mm attribute", true, OdDb::kLnWt211, 23}}) {
    SCOPED_TRACE(k.name);
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("WIDE"), 0);
    const OdDbObjectId wide = d.line(block, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0));
    ASSERT_EQ(eOk, OdDbEntity::castFrom(wide.openObject(OdDbObject::kForWrite).get())->setLineWeight(OdDb::kLnWt100));
    const OdDbObjectId reference = d.reference(block, OdGePoint3d(0, 0, 0));
    if (k.attribute) {
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setDatabaseDefaults(d.db.get());
      attribute->setTag(OD_T("TAG"));
      attribute->setTextString(OD_T("A"));
      attribute->setPosition(OdGePoint3d(0, 2, 0));
      ASSERT_EQ(eOk, attribute->setLineWeight(k.weight));
      d.open(reference)->appendAttribute(attribute.get());
    }
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    ASSERT_NE(nullptr, c.node(reference));
    EXPECT_EQ(k.index, c.node(reference)->maxLineweightIndex());
    EXPECT_EQ(OdGsExtAccum::lineweightOfIndex(k.index), c.node(reference)->maxLineweightUsed());
    expectAsWithoutTheCache(d, c);
  }
}

namespace
{
// An entity that draws a line from its point one unit along the world's x axis, whatever the
// transform it is drawn under: it asks the model-to-world transform, or the world-to-model one.
class WorldBound : public OdDbEntity
{
public:
  explicit WorldBound(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  OdGePoint3d m_at;
  bool m_asksToModel = false;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    OdGiWorldGeometry& geometry = draw->geometry();
    const OdGeMatrix3d toModel =
        m_asksToModel ? geometry.getWorldToModelTransform() : geometry.getModelToWorldTransform().inverse();
    const OdGePoint3d line[2] = {m_at, toModel * (toModel.inverse() * m_at + OdGeVector3d::kXAxis)};
    geometry.polyline(2, line);
    return true;
  }
};
typedef OdObjectWithImpl<WorldBound, OdDbEntityImpl> WorldBoundObject;
}  // namespace

// A block holding an entity that draws by the transform it is drawn under and a line, under two
// references turned apart that share one definition: the entity is not kept for sharing (each
// reference draws it under its own transform), the line is; both draws reach the device as a
// draw without the cache does.
TEST(GraphicsCacheReferenceImpl, AnEntityThatAsksItsTransformIsNotShared)
{
  for (const bool asksToModel : {false, true}) {
    SCOPED_TRACE(asksToModel ? "world to model" : "model to world");
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("PART"), 0);
    const OdDbObjectId line = d.line(block, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0));
    OdSmartPtr<WorldBound> bound(static_cast<WorldBound*>(new WorldBoundObject()), kOdRxObjAttach);
    bound->setDatabaseDefaults(d.db.get());
    bound->m_at = OdGePoint3d(1, 1, 0);
    bound->m_asksToModel = asksToModel;
    const OdDbObjectId boundId =
        OdDbBlockTableRecord::castFrom(block.openObject(OdDbObject::kForWrite).get())->appendEntity(bound.get());
    const OdDbObjectId first = d.reference(block, OdGePoint3d(0, 0, 0));
    const OdDbObjectId second = d.reference(block, OdGePoint3d(8, 2, 0));
    d.open(second)->setRotation(M_PI / 2);
    RefView c;
    ASSERT_TRUE(c.setUp(d));
    for (int turn = 0; turn < 2; ++turn) {
      c.draw();
      expectAsWithoutTheCache(d, c);
      ASSERT_NE(nullptr, c.definition(first));
      EXPECT_EQ(c.definition(first), c.definition(second));
      const OdGsSubitemNode* item = c.definition(first)->subitem(boundId.stub());
      ASSERT_NE(nullptr, item);
      EXPECT_TRUE(item->recordings().empty()) << "drawn by each reference itself";
      ASSERT_NE(nullptr, c.definition(first)->subitem(line.stub()));
      EXPECT_FALSE(c.definition(first)->subitem(line.stub())->recordings().empty()) << "the line is shared";
    }
  }
}

// In a view that replays metafiles an entity is tested by its node: the metafile kept for the
// view is played in selection mode, under the world-to-eye output transform (given back
// after);
// a window on the line hits it, one inside its box but off the line misses and marks the node,
// and a node excluded from selection is never hit. The base view finds the same.
TEST(GraphicsCacheNodeSelection, AReplayingViewTestsAnEntityThroughItsNode)
{
  RefDrawing d;
  const OdDbObjectId line = d.line(d.db->getModelSpaceId(), OdGePoint3d(2, 2, 0), OdGePoint3d(18, 8, 0));
  RefView c;
  c.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  auto* view = dynamic_cast<ReplayView*>(c.view);
  ASSERT_NE(nullptr, view);
  OdGsEntityNode* node = c.model->entityNode(line.stub(), false);
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, node->metafile(*view, false, true)) << "a metafile kept for the view";
  RefView plain;
  ASSERT_TRUE(plain.setUp(d));
  plain.draw();
  const std::vector<OdDbStub*> hit = {line.stub()}, none;
  const OdGePoint3d onLine(10, 5, 0), offLine(16, 3, 0);

  view->outputs.clear();
  EXPECT_EQ(hit, selectAt(c, onLine));
  EXPECT_FALSE(missed(node));
  EXPECT_EQ((std::vector<int>{1}), view->modes) << "played by the node in selection mode";
  ASSERT_EQ(2u, view->outputs.size());
  EXPECT_TRUE(view->outputs[0].isEqualTo(view->getWorldToEyeTransform()));
  EXPECT_TRUE(view->outputs[1].isEqualTo(OdGeMatrix3d::kIdentity)) << "given back";
  EXPECT_EQ(hit, selectAt(plain, onLine)) << "as the base view";

  view->modes.clear();
  EXPECT_EQ(none, selectAt(c, offLine));
  EXPECT_TRUE(missed(node)) << "tested inside its box, and missed ";
  EXPECT_EQ((std::vector<int>{1}), view->modes);
  EXPECT_EQ(none, selectAt(plain, offLine));
  EXPECT_EQ(hit, selectAt(c, onLine));
  EXPECT_FALSE(missed(node)) << "hit again";

  node->setSelectable(false);
  view->modes.clear();
  EXPECT_EQ(none, selectAt(c, onLine));
  EXPECT_TRUE(missed(node));
  EXPECT_TRUE(view->modes.empty()) << "nothing played";
  node->setSelectable(true);
  EXPECT_EQ(hit, selectAt(c, onLine));

  // In perspective the output transform still ends in eye coordinates: the perspective is the
  // conveyor's, after the clipper that replayed geometry joins.
  c.view->setView(OdGePoint3d(10, 5, 30), OdGePoint3d(10, 5, 0), OdGeVector3d::kYAxis, 60, 45, OdGsView::kPerspective);
  c.draw();
  view->outputs.clear();
  EXPECT_EQ(hit, selectAt(c, onLine));
  ASSERT_EQ(2u, view->outputs.size());
  EXPECT_TRUE(view->outputs[0].isEqualTo(view->getWorldToEyeTransform()));
  EXPECT_FALSE(view->outputs[0].isEqualTo(view->perspectiveMatrix() * view->getWorldToEyeTransform()));
}

// A hit inside a shared reference reports the block's entities, as a view without the cache
// does: a reference turned and scaled selects where it draws its block and not where the block
// would lie unturned (inside its box: tested, and missed). The base view finds the same.
TEST(GraphicsCacheNodeSelection, AHitInsideATurnedScaledSharedReferenceReportsTheBlocksEntities)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("PART"), 2);
  const OdDbObjectId plainRef = d.reference(block, OdGePoint3d(2, 2, 0));
  const OdDbObjectId turned = d.reference(block, OdGePoint3d(10, 6, 0));
  const OdDbObjectId twin = d.reference(block, OdGePoint3d(18, 2, 0));
  for (const OdDbObjectId& r : {turned, twin}) {
    d.open(r)->setRotation(0.6);
    d.open(r)->setScaleFactors(OdGeScale3d(2, 2, 2));
  }
  RefView c;
  c.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  ASSERT_NE(nullptr, c.definition(turned)) << "shared";
  EXPECT_EQ(c.definition(turned), c.definition(twin));
  EXPECT_NE(c.definition(turned), c.definition(plainRef));
  RefView plain;
  ASSERT_TRUE(plain.setUp(d));
  plain.draw();
  expectHitsWhereTheTurnedBlockDraws(d, c, plain, turned, block, OdGePoint3d(12, 6.5, 0));
  const OdGePoint3d onLine = d.open(turned)->blockTransform() * OdGePoint3d(1, 0.25, 0);
  const std::vector<OdDbStub*> hit = d.entities(block);
  EXPECT_EQ(hit, selectAt(c, OdGePoint3d(3, 2.25, 0))) << "in the reference that shares nothing with it";
  RefView uncached;
  ASSERT_TRUE(uncached.setUp(d, false));
  uncached.draw();
  EXPECT_EQ(hit, selectAt(uncached, onLine));
}

namespace {
// The drawing drawn in a view that replays the cache's metafiles and in a view without the cache.
bool drawReplayingAndPlain(RefDrawing& d, RefView& c, RefView& plain)
{
  c.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
  if (!c.setUp(d) || !plain.setUp(d, false)) return false;
  c.draw();
  plain.draw();
  return true;
}
}  // namespace

// A reference to an empty block has neither extents nor contents. A plain reference is tested
// by drawing it anew whatever the cache keeps of it: its test is made and misses, also while its
// viewport's awareness is not valid and without a recording for the view in its present state.
// A grid, tested through its recordings, misses at once; in those states it answers false,
// leaving the test to the caller.
TEST(GraphicsCacheNodeSelection, AReferenceWithoutExtentsOrContentsMissesAtOnce)
{
  for (const bool isGrid : {false, true}) {
    SCOPED_TRACE(isGrid ? "a grid" : "a plain reference");
    RefDrawing d;
    const OdDbObjectId empty = d.block(OD_T("EMPTY"), 0);
    const OdDbObjectId reference =
        isGrid ? appendGrid(d, empty, OdGePoint3d(3, 3, 0), 2, 2, 4.0, 9.0)->objectId()
               : d.reference(empty, OdGePoint3d(3, 3, 0));
    d.line(d.db->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    RefView c;
    c.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    OdGsBlockReferenceNode* node = c.node(reference);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(!isGrid, node->drawnAnewForSelection(*c.view));
    ASSERT_FALSE(node->hasFlags(OdGsEntityNode::kExtentsValid));
    ASSERT_EQ(nullptr, node->firstEntity());
    OdSiSelectVisitor visitor(c.view, nullptr, OdGiSelectProc::kCrossing, 1);
    node->setFlags(OdGsEntityNode::kSelectionMissed, false);
    EXPECT_TRUE(node->select(*c.view, visitor, nullptr, OdGiSelectProc::kCrossing));
    EXPECT_TRUE(missed(node));
    EXPECT_EQ(std::vector<OdDbStub*>(), selectAt(c, OdGePoint3d(3, 3, 0)));
    const OdUInt32 vp = OdUInt32(c.view->viewId());
    ASSERT_TRUE(node->isViewportValid(vp));
    node->setViewportValid(false, vp);
    ASSERT_NE(nullptr, node->metafileFor(c.view, c.view->cacheEpoch()));
    node->setFlags(OdGsEntityNode::kSelectionMissed, false);
    EXPECT_EQ(!isGrid, node->select(*c.view, visitor, nullptr, OdGiSelectProc::kCrossing))
        << "no valid awareness";
    EXPECT_EQ(!isGrid, missed(node));
    node->setViewportValid(true, vp);
    EXPECT_TRUE(node->select(*c.view, visitor, nullptr, OdGiSelectProc::kCrossing));
    c.view->invalidateCachedViewportGeometry();
    node->invalidate();
    node->setFlags(OdGsEntityNode::kSelectionMissed, false);
    EXPECT_EQ(!isGrid, node->select(*c.view, visitor, nullptr, OdGiSelectProc::kCrossing)) << "no recording";
    EXPECT_EQ(!isGrid, missed(node));
  }
}

// A plain reference whose viewport's awareness is not valid, or that lost its recording for the
// view, is still tested by its own draw: a window on its block's line reports what a view without
// the cache reports and marks the reference hit, a window beside the line marks it missed.
TEST(GraphicsCacheNodeSelection, APlainReferenceWithoutAValidRecordingIsTestedByItsDraw)
{
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "its recording dropped" : "its awareness not valid");
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("PART"), 2);
    const OdDbObjectId reference = d.reference(block, OdGePoint3d(2, 2, 0));
    RefView c, plain;
    ASSERT_TRUE(drawReplayingAndPlain(d, c, plain));
    OdGsBlockReferenceNode* node = c.node(reference);
    ASSERT_NE(nullptr, node);
    // On the block's first line, and inside the reference's box above both lines.
    const OdGePoint3d onLine(3, 2.25, 0), beside(2.2, 2.5, 0);
    ASSERT_FALSE(selectAt(plain, onLine).empty());
    ASSERT_TRUE(selectAt(plain, beside).empty());
    if (dropped)
      node->dropRecording(c.view);
    else
      node->setViewportValid(false, OdUInt32(c.view->viewId()));
    EXPECT_TRUE(selectAt(c, beside).empty());
    EXPECT_TRUE(missed(node));
    EXPECT_EQ(selectAt(plain, onLine), selectAt(c, onLine));
    EXPECT_FALSE(missed(node)) << "hit";
  }
}

namespace
{
// A definition noting the region it is tested with and the transform it is tested under.
class RegionImpl : public NotingImpl
{
public:
  std::vector<std::string>* told = nullptr;
  const OdSiShape* region = nullptr;
  bool regionMeetsProbe = false;
  OdGeExtents3d probe;
  OdGeMatrix3d under;
  bool select(OdGsBaseVectorizeView& view, OdSiSelectVisitor&, const OdSiShape& shape, bool, int) override
  {
    told->push_back("select");
    region = &shape;
    regionMeetsProbe = shape.intersects(probe, false, odGeDefaultTolerance);
    under = view.getModelToWorldTransform();
    return true;
  }
};
}  // namespace

// A shared reference tests its definition in the definition's frame: under its placement
// (told to the view's hooks as a selection, 5) and with a copy of the region taken back by the
// placement, so that the region about a point the reference draws meets the point's place in
// the definition, and not the same world point there. The regions of everything and of nothing
// are passed as they are.
TEST(GraphicsCacheNodeSelection, ASharedReferenceTestsItsDefinitionInTheDefinitionsFrame)
{
  HookedLayout hooked;
  ASSERT_TRUE(hooked.setUp());
  HookView* view = hooked.view;

  RegionImpl* definition = new RegionImpl;
  OdGsSharedReferenceImpl* shared = hooked.share(definition);
  OdSiSelectVisitor visitor(view, nullptr, OdGiSelectProc::kCrossing, 1);
  const OdGePoint3d inDefinition(3, 1, 0);
  const OdGePoint3d drawn = hooked.placement() * inDefinition;   // (3, 8, 6)
  const OdGeVector3d half(0.1, 0.1, 0.1);
  const OdSi::BBox region(drawn - half, drawn + half);
  struct Probe
  {
    const char* what;
    OdGePoint3d at;
    bool meets;
  };
  for (const Probe& p : {Probe{"the point's place in the definition", inDefinition, true},
                         Probe{"the world point itself", drawn, false}}) {
    SCOPED_TRACE(p.what);
    view->told.clear();
    definition->probe = OdGeExtents3d(p.at - half / 2, p.at + half / 2);
    EXPECT_TRUE(shared->select(*view, visitor, region, true, OdGiSelectProc::kCrossing));
    EXPECT_EQ((std::vector<std::string>{"push 5", "select", "pop 5"}), view->told);
    EXPECT_EQ(p.meets, definition->regionMeetsProbe);
    EXPECT_NE(static_cast<const OdSiShape*>(&region), definition->region) << "a copy";
    EXPECT_TRUE(definition->under.isEqualTo(hooked.before * hooked.placement()));
  }
  EXPECT_TRUE(view->getModelToWorldTransform().isEqualTo(hooked.before)) << "popped";
  const OdSiOverallSpace everything;
  const OdSiNoSpace nothing;
  for (const OdSiShape* singleton : {static_cast<const OdSiShape*>(&everything), static_cast<const OdSiShape*>(&nothing)}) {
    shared->select(*view, visitor, *singleton, false, OdGiSelectProc::kCrossing);
    EXPECT_EQ(singleton, definition->region) << "passed as it is";
  }
  shared->release();
  definition->release();
}

namespace
{
// Contents of one segment in the definition's frame: its box as their extents; played, the
// segment is drawn and the mode noted (or the play fails, when told to).
class SegmentImpl : public NotingImpl
{
public:
  const OdGePoint3d ends[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0.6, 0)};
  std::vector<int> plays;
  bool fail = false;
  OdUInt32 updateSubitems(OdGsBaseVectorizeView&, const OdGiDrawable&, OdGeExtents3d& extents,
                          OdUInt32&) override
  {
    extents.addPoint(ends[0]);
    extents.addPoint(ends[1]);
    return 0x20;
  }
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override
  {
    plays.push_back(mode);
    if (fail) throw std::runtime_error("contents failed");
    view.rawGeometry().polyline(2, ends);
  }
};

bool sameBox(const OdGeExtents3d& a, const OdGeExtents3d& b)
{
  const OdGeTolerance tol{1e-9, 1e-9};
  return a.minPoint().isEqualTo(b.minPoint(), tol) && a.maxPoint().isEqualTo(b.maxPoint(), tol);
}
}  // namespace

// A shared reference measures its contents in its own frame while the reference holding it is
// recorded (under that reference's transform). Turned (no axis along a coordinate axis) in a
// view that replays metafiles, it plays them (mode 2) with the replay output untransformed and
// takes their exact box, tighter than the box transformed whole; unturned, turned a quarter, or
// in the base view it plays nothing. What the measuring play draws reaches neither the
// reference's recording nor the device: every draw, the first and the one played from the
// recording, is as without the cache. A failing play passes its exception on with the view's
// output transform and conveyor given back. The model's accumulator keeps nothing of the view.
TEST(GraphicsCacheReferenceImpl, ATurnedSharedReferenceInAReplayingViewTakesTheExactBoxOfItsContents)
{
  const double pi = 3.14159265358979323846;
  struct Case
  {
    const char* name;
    double angle;
    bool replaying;
    bool fail;
    bool measured;
  };
  const Case cases[] = {
      {"turned 30 degrees, replaying", pi / 6, true, false, true},
      {"unturned, replaying", 0.0, true, false, false},
      {"turned a quarter, replaying", pi / 2, true, false, false},
      {"turned 30 degrees, base view", pi / 6, false, false, false},
      {"turned 30 degrees, the play fails", pi / 6, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("PART"), 2);
    const OdDbObjectId reference = d.reference(block, OdGePoint3d(3, 1, 0));
    d.open(reference)->setRotation(0.4);
    RefView c;
    if (k.replaying) c.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
    ASSERT_TRUE(c.setUp(d));
    c.draw();
    OdGsBlockReferenceNode* node = c.node(reference);
    ASSERT_NE(nullptr, node);
    auto* replay = dynamic_cast<ReplayView*>(c.view);
    ASSERT_EQ(k.replaying, replay != nullptr);
    const OdGeMatrix3d output = OdGeMatrix3d::translation(OdGeVector3d(7, 8, 9));
    if (replay) {
      replay->setOutputTransform(output);
      replay->outputs.clear();
    }

    const double cos = std::cos(k.angle), sin = std::sin(k.angle);
    const OdGeVector3d axes[3] = {OdGeVector3d(cos, sin, 0), OdGeVector3d(-sin, cos, 0),
                                  OdGeVector3d::kZAxis};
    const OdGePoint3d origin(4, 5, 0);
    OdGeMatrix3d placement;
    placement.setCoordSystem(origin, axes[0], axes[1], axes[2]);
    SegmentImpl* contents = new SegmentImpl;
    contents->fail = k.fail;
    OdGsSharedReferenceImpl* shared = new OdGsSharedReferenceImpl(*c.model, contents, axes, origin);
    OdGeExtents3d box;
    int measures = 0;
    node->setImpl(new NotingImpl(nullptr, [&](OdGsBaseVectorizeView& v) {
      ++measures;
      const OdGeMatrix3d before = v.getModelToWorldTransform();
      OdSmartPtr<OdGiDrawable> drawable = v.openDrawable(block.stub());
      OdUInt32 lineweight = 0;
      if (k.fail) {
        EXPECT_THROW(shared->updateSubitems(v, *drawable, box, lineweight), std::runtime_error);
      } else {
        EXPECT_EQ(0x20u, shared->updateSubitems(v, *drawable, box, lineweight));
      }
      EXPECT_TRUE(v.getModelToWorldTransform().isEqualTo(before)) << "the placement popped";
    }));
    node->invalidate();
    c.draw();
    expectAsWithoutTheCache(d, c);
    c.draw();
    expectAsWithoutTheCache(d, c);
    EXPECT_EQ(1, measures) << "while the reference was recorded";

    EXPECT_EQ(k.measured ? std::vector<int>{2} : std::vector<int>(), contents->plays);
    if (replay) {
      EXPECT_TRUE(replay->output.isEqualTo(output)) << "the output transform given back";
      EXPECT_EQ(k.measured ? 2u : 0u, replay->outputs.size());
      if (replay->outputs.size() == 2) {
        EXPECT_TRUE(replay->outputs[0].isEqualTo(OdGeMatrix3d::kIdentity)) << "measured untransformed";
        EXPECT_TRUE(replay->outputs[1].isEqualTo(output));
      }
    }
    if (!k.fail) {
      OdGeExtents3d whole(contents->ends[0], contents->ends[0]);
      whole.addPoint(contents->ends[1]);
      whole.transformBy(placement);
      const OdGePoint3d a = placement * contents->ends[0], b = placement * contents->ends[1];
      OdGeExtents3d exact(a, a);
      exact.addPoint(b);
      ASSERT_TRUE(box.isValidExtents());
      EXPECT_TRUE(sameBox(k.measured ? exact : whole, box));
      if (k.measured) {
        EXPECT_FALSE(sameBox(exact, whole)) << "tighter than the box transformed whole";
      }
    }
    shared->release();
    contents->release();
    if (!k.measured || k.fail) continue;
    // The model's accumulator outlives the view it measured for: a curve it measures later
    // asks that view nothing.
    const OdSmartPtr<OdGsBaseModel> model(c.model);
    c.helper.release();
    c.device.release();
    c.view = nullptr;
    OdGsExtAccum& accum = model->extentsAccumulator();
    accum.setExtents(OdGeExtents3d());
    accum.geometry().emitNurbs(OdGeNurbCurve3d(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 1, 0))));
    OdGeExtents3d curve;
    EXPECT_TRUE(accum.getExtents(curve));
  }
}

// The entities of a large block's contents keep boxes in the block's coordinates for their
// container's index alone: their nodes have no world extents of their own, and a replaying view
// selects the reference as the base view does, on its lines (their entities) and off them.
TEST(GraphicsCacheNodeSelection, ALargeBlocksContentsHaveNoWorldExtentsAndSelectAsWithoutTheCache)
{
  RefDrawing d;
  const OdDbObjectId block = d.block(OD_T("BIG"), 70);
  const OdDbObjectId reference = d.reference(block, OdGePoint3d(10, 1, 0));
  d.open(reference)->setScaleFactors(OdGeScale3d(0.5, 0.5, 0.5));
  RefView c;
  c.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
  ASSERT_TRUE(c.setUp(d));
  c.draw();
  OdGsBlockReferenceNodeImpl* impl = c.definition(reference) ? c.definition(reference) : c.impl(reference);
  ASSERT_NE(nullptr, impl);
  auto* shared = dynamic_cast<OdGsSharedRefDefinition*>(impl);
  auto* contents = dynamic_cast<OdGsReferenceImpl*>(shared ? shared->inner() : impl);
  ASSERT_NE(nullptr, contents);
  ASSERT_NE(nullptr, contents->container());
  size_t boxed = 0;
  for (OdGsEntityNode* e = contents->container()->firstChild(); e; e = e->nextChild()) {
    OdGeExtents3d box;
    if (e->worldExtents(c.view, box)) ++boxed;
    EXPECT_FALSE(e->hasFlags(OdGsEntityNode::kExtentsValid));
    EXPECT_TRUE(e->extentsUndefined());
    EXPECT_FALSE(e->extents(box));
  }
  EXPECT_EQ(size_t(70), boxed) << "each in the container's index";
  RefView plain;
  ASSERT_TRUE(plain.setUp(d, false));
  plain.draw();
  for (const OdGePoint3d& at : {OdGePoint3d(10.5, 2, 0), OdGePoint3d(10.1, 1, 0), OdGePoint3d(16, 3, 0)}) {
    SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
    EXPECT_EQ(selectAt(plain, at), selectAt(c, at));
  }
  // At (10.5, 2) line i of the block lies at y = 1.125 + 0.05 i, a quarter up for each unit
  // along: a window 0.03 units about the point crosses lines 17 and 18 alone.
  const OdGePoint3d at(10.5, 2, 0);
  const double pixels = 0.03 * (c.view->worldToDeviceMatrix() * (at + OdGeVector3d(1, 0, 0)) -
                                c.view->worldToDeviceMatrix() * at)
                                   .length();
  const std::vector<OdDbStub*> entities = d.entities(block);
  EXPECT_EQ((std::vector<OdDbStub*>{entities[17], entities[18]}), selectAt(c, at, pixels));
  EXPECT_EQ(selectAt(plain, at, pixels), selectAt(c, at, pixels));
}

// A grid of a large block, drawn once or cell by cell, tested by the grid's node in a replaying
// view: crossing windows on a line of each cell report the grid, one between two lines inside a
// cell's box and one beside the grid report nothing; a window about one cell does not hold the
// grid, a window about the grid does. All as the view without the cache. Drawn cell by cell,
// each cell keeps the block's contents in a container indexed in the block's coordinates.
TEST(GraphicsCacheNodeSelection, AGridOfALargeBlockSelectsAsWithoutTheCache)
{
  // Line i of the block runs from (0, 0.1 i) to (2, 0.1 i + 0.5); the cells lie 4 and 9 apart.
  const OdGeVector3d cell10(0, 9, 0), cell11(4, 9, 0);
  const OdGePoint3d onLine(3, -6 + 2.0 + 0.25, 0), betweenLines(3, -6 + 2.0 + 0.3, 0);
  struct Window
  {
    const char* name;
    OdGePoint3d at;
    double half;  // in the drawing's units
    int mode;
    bool hits;
  };
  const Window windows[] = {
      {"on a line of cell (0, 0)", onLine, 0.02, OdGiSelectProc::kCrossing, true},
      {"on a line of cell (1, 0)", onLine + cell10, 0.02, OdGiSelectProc::kCrossing, true},
      {"on a line of cell (1, 1)", onLine + cell11, 0.02, OdGiSelectProc::kCrossing, true},
      {"between two lines in cell (1, 1)", betweenLines + cell11, 0.02, OdGiSelectProc::kCrossing, false},
      {"beside the grid", OdGePoint3d(12, 0, 0), 0.5, OdGiSelectProc::kCrossing, false},
      {"a window about cell (0, 0)", OdGePoint3d(3, -6 + 3.7, 0), 3.9, OdGiSelectProc::kWindow, false},
      {"a window about the grid", OdGePoint3d(5, -6 + 8.2, 0), 12.0, OdGiSelectProc::kWindow, true},
      {"a crossing window about the grid", OdGePoint3d(5, -6 + 8.2, 0), 12.0, OdGiSelectProc::kCrossing, true},
  };
  for (const bool byCells : {false, true}) {
    SCOPED_TRACE(byCells ? "drawn cell by cell" : "drawn once");
    RefDrawing d;
    const OdDbObjectId block = d.block(OD_T("BIG"), 70);
    // 2 columns 4 apart and 2 rows 9 apart; clipped about all of it, it is drawn cell by cell.
    OdDbMInsertBlockPtr insert = appendGrid(d, block, OdGePoint3d(2, -6, 0), 2, 2, 4.0, 9.0);
    if (byCells) clipToRectangle(*insert, OdGePoint2d(-1, -1), OdGePoint2d(7, 18));
    const OdDbObjectId grid = insert->objectId();
    insert.release();
    RefView c, plain;
    ASSERT_TRUE(drawReplayingAndPlain(d, c, plain));
    auto* node = dynamic_cast<OdGsMInsertBlockNode*>(c.node(grid));
    ASSERT_NE(nullptr, node);
    EXPECT_FALSE(node->drawnAnewForSelection(*c.view));
    ASSERT_EQ(byCells, node->cells() != nullptr);
    if (byCells) {
      ASSERT_EQ(size_t(4), node->cells()->size());
      for (const OdGsMInsertBlockNode::Cell& cell : *node->cells()) {
        auto* contents = dynamic_cast<OdGsReferenceImpl*>(cell.impl);
        ASSERT_NE(nullptr, contents) << "the contents in a container";
        ASSERT_NE(nullptr, contents->container());
      }
    }
    for (const Window& w : windows) {
      SCOPED_TRACE(w.name);
      const double pixels = w.half * (c.view->worldToDeviceMatrix() * (w.at + OdGeVector3d(1, 0, 0)) -
                                      c.view->worldToDeviceMatrix() * w.at)
                                         .length();
      const std::vector<OdDbStub*> expected = selectAt(plain, w.at, pixels, w.mode);
      EXPECT_EQ(w.hits ? std::vector<OdDbStub*>{grid.stub()} : std::vector<OdDbStub*>(), expected)
          << "without the cache";
      EXPECT_EQ(expected, selectAt(c, w.at, pixels, w.mode));
      EXPECT_EQ(!w.hits, missed(node));
    }
  }
}
