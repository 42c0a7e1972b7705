// The cache nodes of a graphics model: the model's list of its nodes, the kinds of node an
// entity's node becomes, and the records of a layer node.
#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <vector>
#include "graphics/gi/OdGiLayerTraits.h"
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
OdDbStub* nodeStub(std::uintptr_t n) { return reinterpret_cast<OdDbStub*>(n * 16); }

// The model's list, in order, as the kinds of its nodes: 'B' block, 'C' container, 'L' layer,
// 'E' entity, 'R' block reference, 'M' multiple insert.
std::string kindsOf(const OdGsBaseModel& model)
{
  std::string kinds;
  const OdGsNode* prev = nullptr;
  for (const OdGsNode* n = model.firstNode(); n; prev = n, n = n->nextNode()) {
    EXPECT_EQ(prev, n->previousNode()) << "linked both ways";
    if (dynamic_cast<const OdGsMInsertBlockNode*>(n)) kinds += 'M';
    else if (dynamic_cast<const OdGsBlockReferenceNode*>(n)) kinds += 'R';
    else if (dynamic_cast<const OdGsEntityNode*>(n)) kinds += 'E';
    else if (dynamic_cast<const OdGsBlockNode*>(n)) kinds += 'B';
    else if (dynamic_cast<const OdGsContainerNode*>(n)) kinds += 'C';
    else if (dynamic_cast<const OdGsLayerNode*>(n)) kinds += 'L';
    else kinds += '?';
  }
  EXPECT_EQ(kinds.size(), model.numNodes());
  return kinds;
}

// A model whose "drawing" has a model space (1) holding a line (2) and a reference (3) to a
// block (4) that holds a circle (5), on a layer (6).
OdSmartPtr<OdGsBaseModel> smallModel()
{
  auto model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  model->setResolvers([](OdDbStub* id) { return id == nodeStub(5) ? nodeStub(4) : nodeStub(1); },
                      [](OdDbStub* id) { return id == nodeStub(3) ? nodeStub(4) : nullptr; });
  return model;
}
}  // namespace

TEST(GsNodes, TheModelListsItsNodesWithBlockNodesFirstAndAReferenceBecomesABlockReferenceNode)
{
  OdSmartPtr<OdGsBaseModel> model = smallModel();
  const int view = 0;
  model->addContainer(nodeStub(1));
  OdGsContainerNode* space = model->containerNode(nodeStub(1));
  ASSERT_NE(nullptr, space);
  EXPECT_TRUE(space->hasFlags(OdGsNode::kContainer | OdGsNode::kRootContainer | OdGsNode::kPersistent));
  OdGsEntityNode* line = model->entityNode(nodeStub(2), true, nodeStub(1));
  model->entityNode(nodeStub(3), true, nodeStub(1));
  EXPECT_EQ(space, line->container());
  EXPECT_EQ(2u, space->childCount());
  model->noteLayer(nodeStub(6), nodeStub(2), OdGiLayerTraitsData());
  EXPECT_EQ("LEEC", kindsOf(*model));

  // The reference was recorded with its block: its node takes the place of the entity node,
  // with what it recorded, and the block's node goes to the front.
  OdGiGeometryMetafilePtr recording = OdGiGeometryMetafile::createObject();
  model->entityNode(nodeStub(3), false)->setMetafile(&view, 7, recording.get());
  model->countRegeneration(nodeStub(3));
  model->noteNested(nodeStub(5), nodeStub(3));
  model->noteRecorded(nodeStub(3));
  EXPECT_EQ("BRLEC", kindsOf(*model));
  auto* reference = dynamic_cast<OdGsBlockReferenceNode*>(model->entityNode(nodeStub(3), false));
  ASSERT_NE(nullptr, reference);
  EXPECT_TRUE(reference->isBlockReference());
  EXPECT_EQ(model->blockNode(nodeStub(4)), reference->blockNode());
  EXPECT_TRUE(model->blockNode(nodeStub(4))->isBlockNode());
  EXPECT_EQ(1u, model->blockNode(nodeStub(4))->inserts().count(nodeStub(3)));
  EXPECT_EQ(recording.get(), reference->metafileFor(&view, 7));
  EXPECT_EQ(1u, reference->regenerationCount()) << "the count goes with the recordings";
  EXPECT_EQ(1u, model->regenerationCount());
  EXPECT_EQ(nullptr, reference->metafileFor(&view, 8)) << "another state of the view";

  // A multiple insert drawn from its first cell: its node takes the place once.
  OdGsMInsertBlockNode* grid = model->mInsertNode(nodeStub(3), true);
  ASSERT_NE(nullptr, grid);
  EXPECT_EQ(grid, model->mInsertNode(nodeStub(3), true));
  EXPECT_EQ(grid, model->entityNode(nodeStub(3), false));
  EXPECT_EQ(model->blockNode(nodeStub(4)), grid->blockNode());
  EXPECT_EQ(recording.get(), grid->metafileFor(&view, 7));
  EXPECT_EQ("BMLEC", kindsOf(*model));
  EXPECT_EQ(nullptr, model->mInsertNode(nodeStub(2), false));

  // A change inside the block drops the reference's recording alone.
  model->entityNode(nodeStub(2), false)->setMetafile(&view, 7, recording.get());
  model->onModified(nodeStub(5), nodeStub(4));
  EXPECT_EQ(nullptr, grid->metafileFor(&view, 7));
  EXPECT_EQ(recording.get(), model->entityNode(nodeStub(2), false)->metafileFor(&view, 7));

  // Erased entities and layers leave the list; the container counts one child less.
  model->onErased(nodeStub(2), nodeStub(1));
  EXPECT_EQ(nullptr, model->entityNode(nodeStub(2), false));
  EXPECT_EQ(1u, space->childCount());
  model->onModified(nodeStub(6), nullptr);
  ASSERT_NE(nullptr, model->firstPendingLayer());
  model->onErased(nodeStub(6), nullptr);
  EXPECT_EQ(nullptr, model->firstPendingLayer()) << "an erased layer leaves the changed layers";
  EXPECT_EQ(nullptr, model->layerNode(nodeStub(6)));
  EXPECT_EQ("BMC", kindsOf(*model));
  model->deleteAllNodes();
  EXPECT_EQ("", kindsOf(*model));
}

TEST(GsNodes, EachViewHasItsSlotAndAViewThatGoesTakesItsMetafilesAlong)
{
  OdSmartPtr<OdGsBaseModel> model = smallModel();
  const int a = 0, b = 0;
  model->addContainer(nodeStub(1));
  OdGsEntityNode* line = model->entityNode(nodeStub(2), true, nodeStub(1));
  OdGiGeometryMetafilePtr ma = OdGiGeometryMetafile::createObject(), mb = OdGiGeometryMetafile::createObject();
  line->setMetafile(&a, 1, ma.get());
  line->setMetafile(&b, 1, mb.get());
  EXPECT_EQ(0, model->viewSlot(&a, false));
  EXPECT_EQ(1, model->viewSlot(&b, false));
  EXPECT_TRUE(line->hasFlags(OdGsNode::kArrayMode | OdGsNode::kViewportMode));
  const OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0));
  line->setWorldExtents(&a, &box);
  EXPECT_TRUE(line->hasFlags(OdGsNode::kInIndex));
  ASSERT_NE(nullptr, model->spatialIndex(&a, nodeStub(1), false));
  OdGeExtents3d ext;
  EXPECT_TRUE(line->extents(ext));
  EXPECT_FALSE(line->extentsUndefined());

  model->forgetView(&a);
  EXPECT_EQ(-1, model->viewSlot(&a, false));
  EXPECT_EQ(nullptr, line->metafileFor(&a, 1));
  EXPECT_EQ(mb.get(), line->metafileFor(&b, 1));
  EXPECT_TRUE(line->extentsUndefined());
  const int c = 0;
  EXPECT_EQ(0, model->viewSlot(&c, true)) << "a free slot is taken again";
  EXPECT_EQ(nullptr, line->metafileFor(&c, 1));
  line->invalidate(nullptr, &b, 0);
  EXPECT_EQ(nullptr, line->metafileFor(&b, 1));
}

TEST(GsNodes, ALayerNodeKeepsOneRecordOrOnePerViewport)
{
  OdGsLayerNode layer(nullptr, nodeStub(6));
  EXPECT_FALSE(layer.isUpToDate(0)) << "never filled";
  EXPECT_FALSE(layer.isUpToDate(2)) << "no viewport records";
  EXPECT_EQ(OdGsLayerNode::kUnfilled, layer.layerTraits(0).m_flags);

  OdGiLayerTraitsData traits;
  traits.m_lineweight = OdDb::kLnWt050;
  // Viewport independent: five unfilled viewport records, and viewport 5 reads the common one.
  layer.setTraits(5, traits, false);
  EXPECT_TRUE(layer.isUpToDate(5));
  EXPECT_EQ(OdDb::kLnWt050, layer.layerTraits(5).m_lineweight);
  EXPECT_TRUE(layer.isUsed(0));

  // Viewport dependent: records 1 to 3, the first two unfilled.
  OdGsLayerNode perViewport(nullptr, nodeStub(7));
  perViewport.setTraits(3, traits, true);
  EXPECT_TRUE(perViewport.isUpToDate(3));
  EXPECT_FALSE(perViewport.isUpToDate(1));
  EXPECT_FALSE(perViewport.isUsed(2));
  EXPECT_FALSE(perViewport.isUpToDate(0)) << "the common record is not filled";
  try {
    perViewport.layerTraits(4);
    ADD_FAILURE() << "past the viewport records";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  perViewport.markOutOfDate(3);
  EXPECT_FALSE(perViewport.isUpToDate(3));
  EXPECT_TRUE(perViewport.isUsed(3));
  perViewport.markOutOfDate(9);   // past the records: nothing
  layer.markAllOutOfDate();
  EXPECT_FALSE(layer.isUpToDate(0));

  // With a view nothing goes; without one every record is unfilled again.
  const int view = 0;
  perViewport.invalidate(nullptr, &view, 0);
  EXPECT_TRUE(perViewport.isUsed(3));
  perViewport.invalidate(nullptr, nullptr, 0);
  EXPECT_FALSE(perViewport.isUpToDate(3));
  EXPECT_FALSE(perViewport.isUsed(0));

  // Two records compare as the XOR of their flag words when the other fields are alike, else -1;
  // the transparency is not compared, the plot-style name only when it is named by id.
  struct Case
  {
    const char* what;
    std::function<void(OdGiLayerTraitsData&)> change;
    OdInt64 answer;
  };
  OdDbStub* const someId = reinterpret_cast<OdDbStub*>(std::uintptr_t(0x90));
  const std::vector<Case> cases = {
      {"alike", [](OdGiLayerTraitsData&) {}, 0},
      {"transparency", [](OdGiLayerTraitsData& t) { t.m_transparency = 7; }, 0},
      {"plotted flag", [](OdGiLayerTraitsData& t) { t.m_flags ^= OdGiLayerTraits::kPlottable; }, OdGiLayerTraits::kPlottable},
      {"flags", [](OdGiLayerTraitsData& t) { t.m_flags ^= 0x80000401u; }, 0x80000401},
      {"lineweight", [](OdGiLayerTraitsData& t) { t.m_lineweight = OdDb::kLnWt025; }, -1},
      {"colour", [](OdGiLayerTraitsData& t) { t.m_color = OdCmEntityColor::fromIndex(3); }, -1},
      {"linetype", [&](OdGiLayerTraitsData& t) { t.m_linetype = someId; }, -1},
      {"material", [&](OdGiLayerTraitsData& t) { t.m_material = someId; }, -1},
      {"plot-style name by id", [&](OdGiLayerTraitsData& t) { t.m_plotStyleNameId = someId; }, -1},
      {"plot-style name type",
       [&](OdGiLayerTraitsData& t) {
         t.m_plotStyleNameType = OdDb::kPlotStyleNameByLayer;
         t.m_plotStyleNameId = someId;
       },
       -1},
  };
  OdGiLayerTraitsData byLayer = traits;
  byLayer.m_plotStyleNameType = OdDb::kPlotStyleNameByLayer;
  for (const Case& c : cases) {
    OdGiLayerTraitsData other = traits;
    c.change(other);
    EXPECT_EQ(c.answer, OdGsLayerNode::compareTraits(traits, other)) << c.what;
  }
  OdGiLayerTraitsData otherName = byLayer;
  otherName.m_plotStyleNameId = someId;
  EXPECT_EQ(0, OdGsLayerNode::compareTraits(byLayer, otherName)) << "a name not named by id is not compared";
}

// A layer noted for an entity recorded in a viewport covers that viewport with its records: what
// is recorded under it there counts as made under its present traits, while a viewport it was
// never noted in counts as changed.
TEST(GsNodes, ALayerNotedInAViewportCoversIt)
{
  OdSmartPtr<OdGsBaseModel> model = smallModel();
  OdGiLayerTraitsData traits;
  traits.m_flags = OdGiLayerTraits::kPlottable;
  model->noteLayer(nodeStub(6), nodeStub(2), traits, 0);
  ASSERT_NE(nullptr, model->layerNode(nodeStub(6)));
  OdGsEntityNode::Metafile recorded;
  recorded.m_first.m_pLayer = const_cast<OdGsLayerNode*>(model->layerNode(nodeStub(6)));
  EXPECT_FALSE(recorded.usesChangedLayer(0));
  EXPECT_TRUE(recorded.usesChangedLayer(3)) << "never noted there";
  model->noteLayer(nodeStub(6), nodeStub(2), traits, 3);
  for (const OdUInt32 vp : {0u, 1u, 3u}) EXPECT_FALSE(recorded.usesChangedLayer(vp)) << vp;
  EXPECT_TRUE(recorded.usesChangedLayer(4));
  EXPECT_EQ(OdGiLayerTraits::kPlottable, model->layerNode(nodeStub(6))->layerTraits(3).m_flags) << "the common record";
}

TEST(GsNodes, TheSharedDefinitionsOfABlocksEntitiesLiveInItsBlockNode)
{
  OdSmartPtr<OdGsBaseModel> model = smallModel();
  const int view = 0;
  model->addContainer(nodeStub(1));
  model->entityNode(nodeStub(3), true, nodeStub(1));
  model->noteNested(nodeStub(5), nodeStub(3));
  const OdGiSubEntityTraitsValues outer;
  model->setSharedGeometry(nodeStub(5), &view, 1, outer, nullptr, std::make_unique<OdGsSharedGeometry>());
  ASSERT_NE(nullptr, model->blockNode(nodeStub(4)));
  EXPECT_FALSE(model->blockNode(nodeStub(4))->definitions().empty());
  EXPECT_NE(nullptr, model->sharedGeometry(nodeStub(5), &view, 1, outer, nullptr));
  EXPECT_EQ(nullptr, model->sharedGeometry(nodeStub(5), &view, 2, outer, nullptr)) << "another state of the view";
  OdGiSubEntityTraitsValues source;
  EXPECT_EQ(nullptr, model->sharedGeometry(nodeStub(5), &view, 1, outer, &source)) << "another by-block source";
  model->onModified(nodeStub(5), nodeStub(4));
  EXPECT_EQ(nullptr, model->sharedGeometry(nodeStub(5), &view, 1, outer, nullptr)) << "the entity changed";

  // An entity whose block the model does not know is kept by the model itself.
  model->setSharedGeometry(nodeStub(9), &view, 1, outer, nullptr, std::make_unique<OdGsSharedGeometry>());
  EXPECT_NE(nullptr, model->sharedGeometry(nodeStub(9), &view, 1, outer, nullptr));
  model->forgetView(&view);
  EXPECT_EQ(nullptr, model->sharedGeometry(nodeStub(9), &view, 1, outer, nullptr));
}

// What a grid's cell drew of the whole block is kept by the block's node under the block's id,
// counted there, and goes with any change inside the block.
TEST(GsNodes, TheWholeBlocksRecordingOfAGridLivesInItsBlockNodeUntilTheBlockChanges)
{
  OdSmartPtr<OdGsBaseModel> model = smallModel();
  const int view = 0;
  model->addContainer(nodeStub(1));
  model->entityNode(nodeStub(3), true, nodeStub(1));
  model->noteRecorded(nodeStub(3));
  const OdGiSubEntityTraitsValues outer;
  EXPECT_EQ(nullptr, model->blockGeometry(nodeStub(4), &view, 1, outer, nullptr));
  model->setBlockGeometry(nodeStub(4), &view, 1, outer, nullptr, std::make_unique<OdGsSharedGeometry>());
  model->countSharedRecord(nodeStub(4));
  model->countSharedPlay(nodeStub(4));
  model->countSharedPlay(nodeStub(4));
  ASSERT_NE(nullptr, model->blockNode(nodeStub(4)));
  EXPECT_EQ(1u, model->blockNode(nodeStub(4))->recordCount());
  EXPECT_EQ(2u, model->blockNode(nodeStub(4))->playCount());
  EXPECT_NE(nullptr, model->blockGeometry(nodeStub(4), &view, 1, outer, nullptr));
  EXPECT_EQ(nullptr, model->blockGeometry(nodeStub(4), &view, 2, outer, nullptr)) << "another state of the view";
  EXPECT_EQ(nullptr, model->sharedGeometry(nodeStub(5), &view, 1, outer, nullptr)) << "not an entity's";
  model->resetCounters();
  EXPECT_EQ(0u, model->blockNode(nodeStub(4))->recordCount() + model->blockNode(nodeStub(4))->playCount());
  // The block's circle changes (no reference drew it nested): the block's parent id tells.
  model->onModified(nodeStub(5), nodeStub(4));
  EXPECT_EQ(nullptr, model->blockGeometry(nodeStub(4), &view, 1, outer, nullptr));
}

// The attributes of a reference (7 and 8, owned by the reference 3) have entity nodes in the
// reference's container; the reference's node keeps, per view, what follows its own recording,
// drops it with the attributes' recordings when it is invalidated, and takes their nodes along
// when it is erased.
TEST(GsNodes, AReferencesAttributeNodesFollowItsRecordingAndGoWithIt)
{
  auto model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  model->setResolvers(
      [](OdDbStub* id) { return id == nodeStub(5) ? nodeStub(4) : id == nodeStub(7) || id == nodeStub(8) ? nodeStub(3) : nodeStub(1); },
      [](OdDbStub* id) { return id == nodeStub(3) ? nodeStub(4) : nullptr; });
  const int view = 0, other = 0;
  model->addContainer(nodeStub(1));
  model->entityNode(nodeStub(3), true, nodeStub(1));
  EXPECT_TRUE(model->isBlockReference(nodeStub(3)));
  EXPECT_FALSE(model->isBlockReference(nodeStub(7)));
  model->noteNested(nodeStub(7), nodeStub(3));
  EXPECT_EQ(nodeStub(3), model->nestedOwner(nodeStub(7)));
  EXPECT_EQ(nullptr, model->nestedOwner(nodeStub(8))) << "not drawn yet";
  model->noteRecorded(nodeStub(3));
  auto* reference = dynamic_cast<OdGsBlockReferenceNode*>(model->entityNode(nodeStub(3), false));
  ASSERT_NE(nullptr, reference);
  OdGsEntityNode* first = model->attributeNode(nodeStub(7), nodeStub(3));
  OdGsEntityNode* second = model->attributeNode(nodeStub(8), nodeStub(3));
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, model->attributeNode(nodeStub(7), nodeStub(3)));
  EXPECT_EQ(reference->container(), second->container());
  OdGiGeometryMetafilePtr recording = OdGiGeometryMetafile::createObject();
  const auto record = [&] {
    first->setMetafile(&view, 7, recording.get());
    second->setMetafile(&view, 7, recording.get());
    second->setMetafile(&other, 7, recording.get());
    reference->setPieces(&view, 7,
                         {{nodeStub(7), nullptr, nullptr}, {nullptr, recording, nullptr}, {nodeStub(8), nullptr, nullptr}});
  };
  record();
  ASSERT_NE(nullptr, reference->pieces(&view, 7));
  EXPECT_EQ(3u, reference->pieces(&view, 7)->size());
  EXPECT_EQ(nullptr, reference->pieces(&view, 8)) << "another state of the view";
  EXPECT_EQ(nullptr, reference->pieces(&other, 7));
  EXPECT_EQ((std::vector<OdDbStub*>{nodeStub(7), nodeStub(8)}), reference->attributes());

  // The view's recording goes, with its attributes'; the other view keeps its own.
  reference->invalidate(nullptr, &view, 0);
  EXPECT_EQ(nullptr, reference->pieces(&view, 7));
  EXPECT_EQ(nullptr, first->metafileFor(&view, 7));
  EXPECT_EQ(nullptr, second->metafileFor(&view, 7));
  EXPECT_EQ(recording.get(), second->metafileFor(&other, 7));
  // An attribute changes: its node alone loses its recording.
  record();
  model->onModified(nodeStub(8), nodeStub(3));
  EXPECT_EQ(nullptr, second->metafileFor(&view, 7));
  EXPECT_EQ(recording.get(), first->metafileFor(&view, 7));
  EXPECT_NE(nullptr, reference->pieces(&view, 7));
  // No pieces: the view's entry goes.
  reference->setPieces(&view, 7, {});
  EXPECT_EQ(nullptr, reference->pieces(&view, 7));

  record();
  // The block's node, and the node through which the attributes' owner hears of their changes.
  EXPECT_EQ("BBEERC", kindsOf(*model));
  EXPECT_EQ(1u, model->blockNode(nodeStub(4))->inserts().count(nodeStub(3)));
  model->onErased(nodeStub(3), nodeStub(1));
  EXPECT_EQ(0u, model->blockNode(nodeStub(4))->inserts().count(nodeStub(3))) << "it leaves the block it drew";
  EXPECT_EQ(nullptr, model->entityNode(nodeStub(7), false));
  EXPECT_EQ(nullptr, model->entityNode(nodeStub(8), false));
  EXPECT_EQ("BBC", kindsOf(*model));
  EXPECT_EQ(0u, model->containerNode(nodeStub(1))->childCount());
}

TEST(GsNodes, TheModelsInvalidationHintsViewsAndStoredValues)
{
  OdSmartPtr<OdGsBaseModel> model = smallModel();
  const int a = 0, b = 0;
  model->addContainer(nodeStub(1));
  OdGsEntityNode* line = model->entityNode(nodeStub(2), true, nodeStub(1));
  OdGiGeometryMetafilePtr recording = OdGiGeometryMetafile::createObject();
  const auto record = [&] {
    line->setMetafile(&a, 1, recording.get());
    line->setMetafile(&b, 1, recording.get());
  };
  record();
  for (int hint : {0, 1, 3, 4}) {
    model->invalidate(hint);
    EXPECT_EQ(recording.get(), line->metafileFor(&a, 1)) << "hint " << hint;
  }
  for (int hint : {-1, 5}) {
    try {
      model->invalidate(hint);
      ADD_FAILURE() << "hint " << hint;
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidInput, e.code());
    }
  }
  model->invalidateView(&a, 0x7ffff);
  EXPECT_EQ(nullptr, line->metafileFor(&a, 1));
  EXPECT_EQ(recording.get(), line->metafileFor(&b, 1)) << "the other view keeps its recording";
  record();
  model->invalidate(static_cast<const OdGsView*>(nullptr));
  EXPECT_EQ(nullptr, line->metafileFor(&b, 1)) << "every view";

  // Everything: the recordings and the changed layers.
  record();
  model->noteLayer(nodeStub(6), nodeStub(2), OdGiLayerTraitsData());
  model->onModified(nodeStub(6), nullptr);
  model->invalidate(OdGsBaseModel::kInvalidateAll);
  EXPECT_EQ(nullptr, line->metafileFor(&a, 1));
  EXPECT_EQ(nullptr, model->firstPendingLayer());
  EXPECT_FALSE(model->layerNode(nodeStub(6))->isUsed(0));

  // Use counts: a view whose count falls to 0 is forgotten.
  record();
  model->addView(&a);
  model->addView(&a);
  EXPECT_EQ(2, model->viewUseCount(&a));
  model->removeView(&a);
  EXPECT_EQ(recording.get(), line->metafileFor(&a, 1));
  model->removeView(&a);
  EXPECT_EQ(0, model->viewUseCount(&a));
  EXPECT_EQ(nullptr, line->metafileFor(&a, 1));

  EXPECT_EQ(7, model->renderMode()) << "none";
  EXPECT_EQ(0, model->renderType());
  EXPECT_EQ(0, model->additionMode());
  EXPECT_EQ(0u, model->clientValue());
  EXPECT_TRUE(model->transform().isEqualTo(OdGeMatrix3d::kIdentity));
  model->setClientValue(42);
  model->setAdditionMode(1);
  EXPECT_EQ(42u, model->clientValue());
  EXPECT_EQ(1, model->additionMode());
  EXPECT_EQ(nullptr, model->visualStyleId());
  EXPECT_THROW(model->setVisualStyle(static_cast<const OdGiVisualStyle*>(nullptr)), OdError) << "no style set";
}

TEST(GsNodes, AnEntityNodesExtentsAreTheUnionOfItsViewsBoxesAndNeverBeyond1e10)
{
  OdSmartPtr<OdGsBaseModel> model = smallModel();
  const int a = 0, b = 0;
  model->addContainer(nodeStub(1));
  OdGsEntityNode* line = model->entityNode(nodeStub(2), true, nodeStub(1));
  OdGeExtents3d ext;
  EXPECT_FALSE(line->extents(ext));
  EXPECT_TRUE(line->extentsUndefined());
  const OdGeExtents3d boxA(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)), boxB(OdGePoint3d(-2, 0, 0), OdGePoint3d(0, 3, 0));
  line->setWorldExtents(&a, &boxA);
  line->setWorldExtents(&b, &boxB);
  ASSERT_TRUE(line->extents(ext));
  EXPECT_TRUE(ext.minPoint().isEqualTo(OdGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(1, 3, 0)));
  EXPECT_TRUE(line->hasFlags(OdGsEntityNode::kExtentsValid));
  line->forgetWorldExtents(&b);
  ASSERT_TRUE(line->extents(ext));
  EXPECT_TRUE(ext.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));

  const OdGeExtents3d far(OdGePoint3d(0, 0, 0), OdGePoint3d(2e10, 1, 0));
  line->setWorldExtents(&b, &far);
  EXPECT_TRUE(line->hasFlags(OdGsEntityNode::kExtentsValid | OdGsEntityNode::kExtentsOutOfRange));
  EXPECT_FALSE(line->extents(ext)) << "drawn, never reported";
  EXPECT_FALSE(line->extentsUndefined());
  line->invalidate();
  EXPECT_TRUE(line->extentsUndefined());
  EXPECT_FALSE(line->hasFlags(OdGsEntityNode::kExtentsOutOfRange));
}

// Every node made on the free store comes from the node allocator (chunk allocator 0) and holds
// a reference on it; the last node's deletion gives the allocator back.
TEST(GsNodes, NodesComeFromTheNodeAllocatorAndHoldItUntilTheLastOneGoes)
{
  auto refs = []() -> int {
    CAllocator* allocator = odGiChunkAllocatorPeek(0);
    if (!allocator) return 0;
    const int n = allocator->addRef();
    allocator->releaseRef();
    return n - 1;
  };
  const int before = refs();
  {
    OdSmartPtr<OdGsBaseModel> model = smallModel();
    model->addContainer(nodeStub(1));
    model->entityNode(nodeStub(2), true, nodeStub(1));
    model->entityNode(nodeStub(3), true, nodeStub(1));
    ASSERT_GE(model->numNodes(), 3u);
    CAllocator* nodes = odGiChunkAllocatorPeek(0);
    ASSERT_NE(nullptr, nodes);
    EXPECT_EQ(before + int(model->numNodes()), refs());
    for (const OdGsNode* n = model->firstNode(); n; n = n->nextNode())
      EXPECT_TRUE(nodes->owns(n)) << "from the node allocator";
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(model->firstNode()) % 16) << "aligned";
  }
  EXPECT_EQ(before, refs());
  if (before == 0) {
    EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(0));
  }
}
