// Highlighting through the graphics cache, over a drawing made here and drawn through the layout
// helper: an entity highlighted through the model is drawn with its view highlighted, and
// only it; a highlight that goes leaves the others as they were; a sub-entity highlight gives
// the view the entity's highlight branch and no highlight of the whole; an entity's own
// highlight reaches the cache of the helper that draws it, and only while the helper lives.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/objects/render/OdDbLight.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/OdGsLightNode.h"
#include "graphics/gs/OdGsMaterialNode.h"
#include "graphics/gs/OdGsProbeTraits.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"
#include "tests/graphics/files/MarkedDashes.h"
#include "tests/graphics/files/ThreeLines.h"

namespace
{
// Per primitive that reaches the device: whether its view drew it highlighted and whether the
// view held a highlight branch.
class HighlightTerminal : public OdGiGeometrySimplifier
{
public:
  struct Drawn
  {
    bool highlighted;
    bool branch;
  };
  std::vector<Drawn> drawn;
  const OdGsBaseVectorizeView* view = nullptr;
  void polylineOut(OdInt32, const OdGePoint3d*) override { note(); }
  void polygonOut(OdInt32, const OdGePoint3d*, const OdGeVector3d*) override { note(); }

private:
  void note() { drawn.push_back({view && view->isHighlighted(), view && view->highlightBranch()}); }
};

class HighlightDevice : public CachePointDevice
{
public:
  HighlightTerminal m_highlights;
  HighlightDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_highlights.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return m_highlights; }
  void setHighlightByRegion(bool on) { setDeviceOption(kHighlightByRegion, on); }
  void setHighlightByMarker(bool on) { setDeviceOption(kHighlightByMarker, on); }
};

// Three lines of model space side by side, drawn in a view of the whole.
struct HighlightDrawing
{
  FrontEndKit kit;
  OdDbDatabasePtr db;
  std::vector<OdDbObjectId> lines;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdSmartPtr<OdRxObjectImpl<HighlightDevice>> device = OdRxObjectImpl<HighlightDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;
  OdGsBaseVectorizeView* view = nullptr;
  OdDbObjectId reference;   // with a reference: the reference of a block of the three lines
  std::vector<OdDbObjectId> attributes;
  OdDbObjectId hatch;
  // With a reference: model space holds a reference to a block of the three lines, with two
  // attributes, instead of the lines. With a hatch too: four dashes across a square above the
  // lines, the dash i + 1 drawn under the sub-entity marker i + 1.
  bool setUp(bool withReference = false, bool withHatch = false)
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true, 1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    if (withReference) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OD_T("LINES"));
      const OdDbObjectId blockId =
          OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
      lines = appendThreeLines(db.get(), block.get());
      OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
      insert->setDatabaseDefaults(db.get());
      insert->setBlockTableRecord(blockId);
      reference = space->appendEntity(insert.get());
      for (const OdChar* tag : {OD_T("ONE"), OD_T("TWO")}) {
        OdDbAttributePtr attribute = OdDbAttribute::createObject();
        attribute->setDatabaseDefaults(db.get());
        attribute->setTag(tag);
        attribute->setTextString(tag);
        attribute->setHeight(1.0);
        attribute->setPosition(OdGePoint3d(0, 12.0 + 3.0 * double(attributes.size()), 0));
        attributes.push_back(insert->appendAttribute(attribute.get()));
      }
    } else {
      lines = appendThreeLines(db.get(), space.get());
    }
    if (withHatch) {
      hatch = appendMarkedDashes(db.get(), space.get(), 0, 10.5, 4, 14.5);
      if (hatch.isNull()) return false;
    }
    context.setDatabase(db.get());
    helper = odGsSetupLayoutViews(space->getLayoutId(), device.get(), &context);
    if (helper.isNull() || helper->numViews() != 1) return false;
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    view = dynamic_cast<OdGsBaseVectorizeView*>(device->viewAt(0));
    device->m_highlights.view = view;
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    helper->viewAt(0)->setView(OdGePoint3d(12, 5, 10), OdGePoint3d(12, 5, 0), OdGeVector3d::kYAxis, 60, 45);
    return model && view;
  }
  // Draws what changed; per line, whether it was drawn highlighted (one primitive each).
  std::vector<bool> draw()
  {
    device->m_highlights.drawn.clear();
    helper->update();
    std::vector<bool> highlighted;
    for (const HighlightTerminal::Drawn& d : device->m_highlights.drawn) highlighted.push_back(d.highlighted);
    return highlighted;
  }
  // The model's highlight of the line's path from model space.
  void highlight(int line, bool on)
  {
    const IdPath space(db->getModelSpaceId().stub(), nullptr);
    const IdPath path(lines[size_t(line)].stub(), &space);
    model->highlight(path, on, nullptr);
  }
  const OdGsEntityNode* node(int line) const { return model->entityNode(lines[size_t(line)].stub(), false); }
  // The model's highlight of the hatch's sub-entity (marker -1: the whole hatch).
  void highlightHatch(OdGsMarker marker, bool on)
  {
    const IdPath space(db->getModelSpaceId().stub(), nullptr);
    const IdPath path(hatch.stub(), &space, marker);
    model->highlight(path, on, nullptr);
  }
  int highlightedCount()
  {
    const std::vector<bool> drawn = draw();
    return int(std::count(drawn.begin(), drawn.end(), true));
  }
};
}  // namespace

// Highlighted through the model, a line is drawn highlighted and the others not; its node
// carries the flags of a whole highlight while it is highlighted and none afterwards, and a
// highlight that goes leaves the other highlighted line as it was.
TEST(GraphicsCacheHighlight, AHighlightedEntityIsDrawnHighlightedUntilItsHighlightGoes)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp());
  struct Step
  {
    const char* name;
    int line;
    bool on;
    std::vector<bool> drawn;
  };
  const Step kSteps[] = {
      {"line 1 highlighted", 1, true, {false, true, false}},
      {"line 0 too", 0, true, {true, true, false}},
      {"line 1 no longer", 1, false, {true, false, false}},
      {"line 0 no longer", 0, false, {false, false, false}},
  };
  EXPECT_EQ((std::vector<bool>{false, false, false}), d.draw());
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    d.highlight(s.line, s.on);
    d.helper->invalidate();
    EXPECT_EQ(s.drawn, d.draw());
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(nullptr, d.node(i));
      EXPECT_EQ(bool(s.drawn[size_t(i)]), d.node(i)->hasFlags(OdGsNode::kHighlighted | OdGsNode::kHighlightedAll)) << i;
    }
    EXPECT_FALSE(d.view->isHighlighted()) << "the view is left as it was";
  }
}

// The model's change of a highlight redraws the entity by itself: the next update draws it
// highlighted without the device being invalidated whole.
TEST(GraphicsCacheHighlight, AHighlightAloneRedrawsTheEntityHighlighted)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp());
  d.draw();
  d.highlight(2, true);
  const std::vector<bool> drawn = d.draw();
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(drawn.back()) << "the last line is drawn highlighted";
  d.highlight(2, false);
  const std::vector<bool> after = d.draw();
  ASSERT_FALSE(after.empty());
  EXPECT_FALSE(after.back());
}

// A sub-entity marker highlights the entity in part: its node has the branch and the mark of a
// part, not the whole highlight; the view draws it with the branch and not highlighted as a
// whole. When the marker goes, so do the branch and both marks.
TEST(GraphicsCacheHighlight, ASubEntityHighlightGivesTheViewTheBranchAlone)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp());
  d.draw();
  const IdPath space(d.db->getModelSpaceId().stub(), nullptr);
  const IdPath marked(d.lines[1].stub(), &space, 1);
  d.model->highlight(marked, true, nullptr);
  const OdGsEntityNode* node = d.node(1);
  ASSERT_NE(nullptr, node);
  EXPECT_TRUE(node->hasFlags(OdGsNode::kHighlightBranch | OdGsNode::kHighlightedAll));
  EXPECT_FALSE(node->hasFlags(OdGsNode::kHighlighted));
  d.helper->invalidate();
  d.draw();
  const std::vector<HighlightTerminal::Drawn> drawn = d.device->m_highlights.drawn;
  ASSERT_EQ(3u, drawn.size());
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(drawn[i].highlighted);
    EXPECT_EQ(i == 1, drawn[i].branch);
  }
  EXPECT_EQ(nullptr, d.view->highlightBranch());
  d.model->highlight(marked, false, nullptr);
  EXPECT_FALSE(node->hasFlags(OdGsNode::kHighlightBranch));
  EXPECT_FALSE(node->hasFlags(OdGsNode::kHighlightedAll));
  EXPECT_EQ(nullptr, node->highlightRecord());
  d.helper->invalidate();
  d.draw();
  for (const HighlightTerminal::Drawn& x : d.device->m_highlights.drawn) EXPECT_FALSE(x.branch);
}

// A reference highlighted by a sub-entity marker n draws its attribute number n highlighted (the
// attributes numbered from 1 in their order) and nothing else of it; a marker that numbers no
// attribute highlights nothing. Drawn again from its recording, it shows the same.
TEST(GraphicsCacheHighlight, AReferencesMarkerHighlightsItsAttributeOfThatNumber)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp(true));
  const size_t all = d.draw().size();
  const IdPath space(d.db->getModelSpaceId().stub(), nullptr);
  // Per marker, which primitives are drawn highlighted.
  std::vector<std::vector<bool>> lit;
  for (OdGsMarker marker : {1, 2, 3}) {
    SCOPED_TRACE(marker);
    const IdPath marked(d.reference.stub(), &space, marker);
    d.model->highlight(marked, true, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
      d.helper->invalidate();
      const std::vector<bool> drawn = d.draw();
      ASSERT_EQ(all, drawn.size());
      if (pass == 0)
        lit.push_back(drawn);
      else
        EXPECT_EQ(lit.back(), drawn) << "played from the recording";
    }
    d.model->highlight(marked, false, nullptr);
    EXPECT_FALSE(d.view->isHighlighted()) << "the view is left as it was";
  }
  // The three lines come first, then the attributes in order.
  const auto count = [](const std::vector<bool>& v) { return size_t(std::count(v.begin(), v.end(), true)); };
  EXPECT_GT(count(lit[0]), 0u);
  EXPECT_GT(count(lit[1]), 0u);
  EXPECT_EQ(0u, count(lit[2])) << "no attribute 3";
  EXPECT_EQ(all - 3, count(lit[0]) + count(lit[1]));
  for (size_t i = 0; i < all; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(lit[0][i] && lit[1][i]);
    EXPECT_EQ(i >= 3, lit[0][i] || lit[1][i]) << "the lines are not highlighted, each attribute's text is";
    if (i > 0 && lit[0][i]) {
      EXPECT_TRUE(lit[0][i - 1] || i == 3) << "attribute 1 before attribute 2";
    }
  }
}

// The entity's own highlight, with no call on the model, reaches the cache that draws it: its
// node carries the whole highlight and the next update draws it again, highlighted; its
// unhighlight takes both away. Once the helper is gone, no cache answers for the entity.
TEST(GraphicsCacheHighlight, AnEntitysHighlightReachesTheCacheThatDrawsIt)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp());
  EXPECT_EQ((std::vector<bool>{false, false, false}), d.draw());
  struct Step
  {
    const char* name;
    bool on;
    std::vector<bool> drawn;
  };
  const Step kSteps[] = {
      {"highlighted", true, {false, true, false}},
      {"unhighlighted", false, {false, false, false}},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    OdDbEntityPtr line = OdDbEntity::castFrom(d.lines[1].openObject().get());
    ASSERT_FALSE(line.isNull());
    line->highlight(s.on);
    line.release();
    ASSERT_NE(nullptr, d.node(1));
    EXPECT_EQ(s.on, d.node(1)->hasFlags(OdGsNode::kHighlighted | OdGsNode::kHighlightedAll));
    const std::vector<bool> redrawn = d.draw();
    ASSERT_FALSE(redrawn.empty()) << "the change of the highlight alone redraws the entity";
    EXPECT_EQ(s.on, std::find(redrawn.begin(), redrawn.end(), true) != redrawn.end());
    d.helper->invalidate();
    EXPECT_EQ(s.drawn, d.draw());
  }
  OdDbEntityPtr line = OdDbEntity::castFrom(d.lines[1].openObject().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_NE(nullptr, odDbGsNodeLink().addToCache(line.get()));
  d.model = nullptr;
  d.view = nullptr;
  d.device->m_highlights.view = nullptr;
  d.helper.release();
  EXPECT_EQ(nullptr, odDbGsNodeLink().addToCache(line.get())) << "the helper's cache is no longer known";
  line->highlight();
}

// A device that plays a whole drawable's highlight from its recordings has only the region
// drawn again: the entity keeps its recording; any other device has the entity recorded anew.
// Either way the next update draws the line highlighted, and then not once the highlight goes.
TEST(GraphicsCacheHighlight, AHighlightByRegionKeepsTheRecording)
{
  for (const bool byRegion : {false, true}) {
    SCOPED_TRACE(byRegion ? "by region" : "recorded anew");
    HighlightDrawing d;
    d.device->setHighlightByRegion(byRegion);
    ASSERT_TRUE(d.setUp());
    d.draw();
    OdGsEntityNode* node = d.model->entityNode(d.lines[1].stub(), false);
    ASSERT_NE(nullptr, node);
    for (const bool on : {true, false}) {
      SCOPED_TRACE(on ? "highlighted" : "unhighlighted");
      ASSERT_NE(nullptr, node->metafile(*d.view, false, false));
      d.highlight(1, on);
      EXPECT_EQ(byRegion, node->metafile(*d.view, false, false) != nullptr);
      const std::vector<bool> redrawn = d.draw();
      EXPECT_EQ(on, std::find(redrawn.begin(), redrawn.end(), true) != redrawn.end());
      d.helper->invalidate();
      EXPECT_EQ((std::vector<bool>{false, on, false}), d.draw());
    }
  }
}

// The hatch draws each dash under its own marker. Highlighted by markers, only those dashes are
// drawn highlighted, from a recording made while they were highlighted, again and again; the
// whole hatch highlighted draws every dash so; a device that highlights by marker itself gets
// recordings without the markers' highlight.
TEST(GraphicsCacheHighlight, AMarkedSubEntityIsDrawnHighlightedAlone)
{
  for (const bool byMarker : {false, true}) {
    SCOPED_TRACE(byMarker ? "the device highlights by marker" : "the recording highlights");
    HighlightDrawing d;
    d.device->setHighlightByMarker(byMarker);
    ASSERT_TRUE(d.setUp(false, true));
    const std::vector<bool> plain = d.draw();
    ASSERT_EQ(7u, plain.size()) << "three lines and four dashes";
    EXPECT_EQ(0, std::count(plain.begin(), plain.end(), true));
    struct Step
    {
      const char* name;
      OdGsMarker marker;
      bool on;
      int highlighted;
    };
    const Step kSteps[] = {
        {"dash 2", 2, true, 1},          {"dashes 2 and 4", 4, true, 2}, {"dash 4", 2, false, 1},
        {"the whole hatch", -1, true, 4}, {"none", -1, false, 0},
    };
    for (const Step& s : kSteps) {
      SCOPED_TRACE(s.name);
      d.highlightHatch(s.marker, s.on);
      d.helper->invalidate();
      const int whole = s.marker < 1 && s.on ? 4 : 0;
      EXPECT_EQ(byMarker ? whole : s.highlighted, d.highlightedCount());
      d.helper->invalidate();
      EXPECT_EQ(byMarker ? whole : s.highlighted, d.highlightedCount()) << "played again";
      EXPECT_FALSE(d.view->isHighlighted()) << "the view is left as it was";
    }
  }
}

// Which changes of highlight keep the hatch's recording (only its region drawn again) and which
// have it recorded anew, by the device's flags: a whole drawable's change needs
// kHighlightByRegion, a sub-entity's (a branch begins or ends and the path has a marker)
// kHighlightByMarker, a change of both kinds (a marker added to a branch that exists, the whole
// highlighted over markers) both.
TEST(GraphicsCacheHighlight, TheDevicesFlagsChooseBetweenTheRegionAndARecordingAnew)
{
  struct Change
  {
    const char* name;
    OdGsMarker marker;
    bool on;
    bool region;   // needs kHighlightByRegion
    bool marker_;  // needs kHighlightByMarker
  };
  const Change kChanges[] = {
      {"the whole", -1, true, true, false},         {"no longer", -1, false, true, false},
      {"a first marker", 2, true, false, true},     {"a second marker", 3, true, true, true},
      {"the whole over markers", -1, true, true, true},
  };
  for (const OdUInt32 flags : {0u, 0x8u, 0x10u, 0x18u}) {
    SCOPED_TRACE(flags);
    HighlightDrawing d;
    d.device->setHighlightByRegion(flags & 0x8);
    d.device->setHighlightByMarker(flags & 0x10);
    ASSERT_TRUE(d.setUp(false, true));
    d.draw();
    OdGsEntityNode* node = d.model->entityNode(d.hatch.stub(), false);
    ASSERT_NE(nullptr, node);
    for (const Change& c : kChanges) {
      SCOPED_TRACE(c.name);
      ASSERT_NE(nullptr, node->metafile(*d.view, false, false));
      d.highlightHatch(c.marker, c.on);
      const bool kept = (!c.region || (flags & 0x8)) && (!c.marker_ || (flags & 0x10));
      EXPECT_EQ(kept, node->metafile(*d.view, false, false) != nullptr);
      d.draw();
    }
  }
}

// A path highlighted before anything is drawn: the highlight makes no node (the model keeps the
// path as a branch without one), and the drawable's node, made by its first draw, takes the
// branch and is drawn highlighted: a line of model space, a reference whole.
TEST(GraphicsCacheHighlight, APathOfANotYetDrawnDrawableIsDrawnHighlightedOnceItsNodeIsMade)
{
  for (bool reference : {false, true}) {
    SCOPED_TRACE(reference ? "a reference" : "a line");
    HighlightDrawing d;
    ASSERT_TRUE(d.setUp(reference));
    const OdDbObjectId id = reference ? d.reference : d.lines[1];
    const IdPath space(d.db->getModelSpaceId().stub(), nullptr);
    const IdPath path(id.stub(), &space);
    const size_t nodes = d.model->numNodes();
    d.model->highlight(path, true, nullptr);
    EXPECT_EQ(nodes, d.model->numNodes()) << "the highlight makes no node";
    EXPECT_EQ(nullptr, d.model->nodeOf(id.stub()));
    EXPECT_EQ(1u, d.model->highlightData().topLevel().m_count) << "the path is kept";
    const std::vector<bool> drawn = d.draw();
    ASSERT_GE(drawn.size(), 3u);
    const OdGsNode* node = d.model->nodeOf(id.stub());
    ASSERT_NE(nullptr, node);
    EXPECT_NE(nullptr, node->highlightRecord()) << "the new node takes the branch";
    EXPECT_TRUE(node->hasFlags(OdGsNode::kHighlighted | OdGsNode::kHighlightedAll));
    if (reference) {
      EXPECT_EQ(drawn.size(), size_t(std::count(drawn.begin(), drawn.end(), true)));
    } else {
      EXPECT_EQ((std::vector<bool>{false, true, false}), drawn);
    }
    // Taken away, it is drawn as the others again.
    d.model->highlight(path, false, nullptr);
    d.helper->invalidate();
    const std::vector<bool> after = d.draw();
    EXPECT_EQ(0, std::count(after.begin(), after.end(), true));
  }
}

// The node of a path's drawable is made on request where the model has none yet: in the
// container of the path's parent, once (a second request answers the same node); a path whose
// drawable does not open answers none and makes none.
TEST(GraphicsCacheHighlight, ThePathNodesNodeIsMadeOnRequestOnce)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp());
  const IdPath space(d.db->getModelSpaceId().stub(), nullptr);
  const IdPath path(d.lines[2].stub(), &space);
  ASSERT_EQ(nullptr, d.model->nodeOf(d.lines[2].stub())) << "not drawn yet";
  d.model->addContainer(d.db->getModelSpaceId().stub());
  const size_t nodes = d.model->numNodes();
  auto* node = dynamic_cast<OdGsEntityNode*>(odGsNodeForPathNode(path, *d.model));
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(node, d.model->nodeOf(d.lines[2].stub()));
  EXPECT_EQ(d.model->containerNode(d.db->getModelSpaceId().stub()), node->container());
  EXPECT_EQ(nodes + 1, d.model->numNodes());
  EXPECT_EQ(node, odGsNodeForPathNode(path, *d.model));
  EXPECT_EQ(nodes + 1, d.model->numNodes()) << "made once";
  const IdPath nothing(nullptr, &space);
  EXPECT_EQ(nullptr, odGsNodeForPathNode(nothing, *d.model));
  EXPECT_EQ(nodes + 1, d.model->numNodes());
  // The drawing draws the line through the node made for it.
  const std::vector<bool> drawn = d.draw();
  EXPECT_EQ(3u, drawn.size());
  EXPECT_EQ(node, d.model->nodeOf(d.lines[2].stub()));
}

// A path's drawable gets the node the model's factory gives it: model space its container (not
// an entity node of its own), a light a light node in its parent's container, a material a
// material node; asked again, each answers the same node.
TEST(GraphicsCacheHighlight, APathsNodeIsTheOneTheModelMakesForItsKindOfDrawable)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp());
  OdDbObjectId lightId;
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLightPtr light = OdDbLight::createObject();
    light->setLightType(2);
    light->setPosition(OdGePoint3d(5, 5, 5));
    lightId = space->appendOdDbEntity(light.get());
  }
  OdDbStub* spaceId = d.db->getModelSpaceId().stub();
  const IdPath space(spaceId, nullptr);
  OdGsNode* spaceNode = odGsNodeForPathNode(space, *d.model);
  ASSERT_NE(nullptr, spaceNode);
  EXPECT_EQ(d.model->containerNode(spaceId), spaceNode) << "model space nests its entities";
  EXPECT_EQ(nullptr, d.model->entityNode(spaceId, false));
  const size_t nodes = d.model->numNodes();

  const IdPath light(lightId.stub(), &space);
  auto* lightNode = dynamic_cast<OdGsLightNode*>(odGsNodeForPathNode(light, *d.model));
  ASSERT_NE(nullptr, lightNode);
  EXPECT_EQ(d.model->containerNode(spaceId), lightNode->container());

  OdDbStub* materialId = d.db->getMaterialGlobalId().stub();
  const IdPath material(materialId, nullptr);
  OdGsNode* materialNode = odGsNodeForPathNode(material, *d.model);
  ASSERT_NE(nullptr, materialNode);
  EXPECT_EQ(d.model->materialNode(materialId), materialNode);
  EXPECT_EQ(nullptr, d.model->entityNode(materialId, false));
  EXPECT_EQ(nodes + 2, d.model->numNodes());

  EXPECT_EQ(spaceNode, odGsNodeForPathNode(space, *d.model));
  EXPECT_EQ(lightNode, odGsNodeForPathNode(light, *d.model));
  EXPECT_EQ(materialNode, odGsNodeForPathNode(material, *d.model));
  EXPECT_EQ(nodes + 2, d.model->numNodes()) << "made once";
}

// The attributes are numbered in the reference's order, whatever the order their nodes were
// made in: an attribute erased and brought back is still number 1 in the reference's chain.
TEST(GraphicsCacheHighlight, AnAttributeBroughtBackKeepsItsNumber)
{
  HighlightDrawing d;
  ASSERT_TRUE(d.setUp(true));
  d.draw();
  const std::vector<OdDbStub*> inOrder{d.attributes[0].stub(), d.attributes[1].stub()};
  const auto chain = [&d] {
    const auto* node = dynamic_cast<const OdGsBlockReferenceNode*>(d.model->entityNode(d.reference.stub(), false));
    return node ? node->attributes() : std::vector<OdDbStub*>();
  };
  EXPECT_EQ(inOrder, chain());
  // Erased as an undoable step, brought back by its undo.
  d.db->startUndoRecord();
  ASSERT_EQ(eOk, d.attributes[0].openObject(OdDbObject::kForWrite)->erase(true));
  d.draw();
  EXPECT_EQ(std::vector<OdDbStub*>{d.attributes[1].stub()}, chain());
  d.db->undo();
  ASSERT_FALSE(d.attributes[0].isErased());
  d.draw();
  EXPECT_EQ(inOrder, chain());
}
