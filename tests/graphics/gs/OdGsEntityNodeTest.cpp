// An entity node keeps its metafiles by what they asked of the views that drew them: once for
// all views, once per regeneration type or once per viewport, and lends a metafile from one
// viewport to another whose asked-for properties are equal. Playing a metafile passes over the
// geometry of layers that are off or not plotted.
#include <gtest/gtest.h>
#include <cstdint>
#include <utility>
#include <vector>
#include "graphics/gi/OdGiLayerTraits.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsEntityNode.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gs/OdGsViewProps.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// Each test takes one node and three views from a fixture, hands the node metafiles made by hand
// or geometry through storeGeometry, and then asks for them back view by view. Answers are
// compared by address, so a test sees which recording serves a view and not merely that one does.
// Lookups with both arguments true may borrow from another viewport, while lookups with both false
// show just what is kept for the view itself. View settings go through update() into the model's
// view properties, which must be filled before metafiles are stored. The later tests turn to
// playing, changed layers and the chain of elements. Ids are small numbers times 16, used as
// distinct non-null addresses.
OdDbStub* entityStub(std::uintptr_t n) { return reinterpret_cast<OdDbStub*>(n * 16); }

// A view whose regeneration type the test sets, and that notes each recording it is handed to
// play with the play mode in force.
class StoreView : public OdGsBaseVectorizeView
{
public:
  OdGiRegenType m_type = kOdGiStandardDisplay;
  std::vector<std::pair<const OdGiGeometryMetafile*, int>> m_played;
  OdGiRegenType regenType() const override { return m_type; }
  // The play mode is noted during the call, because the node puts the old mode back once playing
  // ends and a later look would miss it. Just the address of the recording is kept, so the
  // metafile must outlive the comparison.
  void playMetafile(const OdGiGeometryMetafile& recording) override { m_played.emplace_back(&recording, playMode()); }
};

class StoreDevice : public OdGsBaseVectorizeDevice
{
public:
  RecordingSink m_sink;
  OdGiConveyorGeometry& destGeometry() override { return m_sink; }

protected:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<StoreView>::createObject();
    // The returned pointer needs its own reference to the view, since the local one is released
    // when the function returns.
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};

class PlotContext : public TestGiContext
{
public:
  // Tests flip this between plays to switch plotting on and off without rebuilding the views.
  bool m_plot = false;
  bool plotGeneration() const override { return m_plot; }
};

// Three views of one device in one model; a line's node in model space.
struct StoreFixture
{
  // Members are destroyed in reverse order, so the kit and the context, whose address the device
  // receives, must stay declared ahead of the device, the model and the views.
  GraphicsKitScope kit;
  OdStaticRxObject<PlotContext> context;
  OdSmartPtr<StoreDevice> device = OdRxObjectImpl<StoreDevice>::createObject();
  OdSmartPtr<OdGsBaseModel> model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  std::vector<OdGsViewPtr> views;
  // Borrowed from the model, and valid while the model keeps the node.
  OdGsEntityNode* node = nullptr;
  // The same client flags go to all three views, so a test can't mix kinds of view within one
  // fixture.
  explicit StoreFixture(OdUInt32 clientFlags = 0)
  {
    device->setUserGiContext(&context);
    OdGsViewClientInfo info;
    info.clientFlags = clientFlags;
    for (int i = 0; i < 3; ++i) {
      views.push_back(device->createView(&info));
      device->addView(views.back().get());
      // Equal rectangles keep the views alike, so that whatever one test changes in a view is the
      // only difference that can stop lending.
      views.back()->setViewport(OdGsDeviceRect(0, 0, 400, 300));
    }
    // The container with id 1 comes first, because the node with id 2 is then made as its child.
    model->addContainer(entityStub(1));
    node = model->entityNode(entityStub(2), true, entityStub(1));
  }
  // The cast relies on createViewObject making every view a StoreView; a view of another class
  // would give a null pointer here.
  StoreView& view(int i) { return *dynamic_cast<StoreView*>(views[size_t(i)].get()); }
  // The view's id doubles as the index of its entry when metafiles are kept by viewport.
  OdUInt32 vp(int i) { return OdUInt32(view(i).viewId()); }
  void update()
  {
    // Call this after changing a view's type or camera, or the model still holds the properties
    // from before the change.
    for (int i = 0; i < 3; ++i) model->updateViewProps(view(i));
  }
  // The asked-for flags are set directly instead of being gathered by drawing, and each call makes
  // fresh geometry, so two recordings with equal flags still differ by address.
  static OdGsEntityNode::MetafilePtr recording(OdUInt32 flags)
  {
    auto m = std::make_shared<OdGsEntityNode::Metafile>();
    m->m_nAwareFlags = flags;
    m->m_first.m_pGeometry = OdGiGeometryMetafile::createObject();
    return m;
  }
};
}  // namespace

TEST(GsEntityNodeStorage, OnlyTheRegenerationTypeAskedStoresOneMetafilePerType)
{
  // Asking for the render mode alone must lead to the same storage as asking for the regeneration
  // type.
  for (OdUInt32 asked : {OdUInt32(OdGsViewProps::kRegenerationType), OdUInt32(OdGsViewProps::kRenderMode)}) {
    StoreFixture f;
    // Views 0 and 1 keep the standard type, which leaves two types among three views.
    f.view(2).m_type = kOdGiHideOrShadeCommand;
    f.update();
    const auto standard = StoreFixture::recording(asked), shaded = StoreFixture::recording(asked);
    f.node->setMetafileForView(f.view(0), standard);
    EXPECT_EQ(OdGsEntityNode::kByRegenerationType, f.node->storage()) << asked;
    EXPECT_EQ(standard.get(), f.node->metafile(f.view(1), true, true)) << "the same type serves another view";
    EXPECT_EQ(nullptr, f.node->metafile(f.view(2), true, true)) << "another type has none yet";
    f.node->setMetafileForView(f.view(2), shaded);
    EXPECT_EQ(standard.get(), f.node->metafile(f.view(0), true, true));
    EXPECT_EQ(shaded.get(), f.node->metafile(f.view(2), true, true));
    // The flags are reported for the kind of storage and not as asked: a recording that asked for
    // the render mode also answers with the regeneration type.
    EXPECT_EQ(OdUInt32(OdGsViewProps::kRegenerationType), f.node->awareFlags(f.vp(1)));
    // One reference is the local variable and the other the node's entry. A third would mean that
    // serving view 1 had stored another copy.
    EXPECT_EQ(2, standard.use_count()) << "stored once";
    EXPECT_EQ(2, shaded.use_count()) << "stored once";
  }
}

TEST(GsEntityNodeStorage, NothingAskedStoresOneMetafileForAllViewsUntilAViewHasFrozenLayers)
{
  StoreFixture f;
  f.update();
  const auto plain = StoreFixture::recording(0);
  f.node->setMetafileForView(f.view(0), plain);
  EXPECT_EQ(OdGsEntityNode::kOneForAllViews, f.node->storage());
  // The recording was set through view 0 alone, yet all three views must get the same address.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(plain.get(), f.node->metafile(f.view(i), true, true)) << i;
  EXPECT_EQ(0u, f.node->awareFlags(f.vp(2)));

  // A view with a frozen layer keeps its own: the metafiles are then kept by viewport.
  f.views[1]->freezeLayer(entityStub(9));
  const auto frozen = StoreFixture::recording(0);
  // This recording asked for nothing, so the frozen layer alone moves the node to storage by
  // viewport. No update() follows the freeze.
  f.node->setMetafileForView(f.view(1), frozen);
  EXPECT_EQ(OdGsEntityNode::kByViewport, f.node->storage());
  EXPECT_EQ(frozen.get(), f.node->metafile(f.view(1), false, false));
}

// Geometry a view recorded is stored with the view's state: the context, the render mode and
// the frozen layers it was drawn under, and the viewport when the view is an overall view.
TEST(GsEntityNodeStorage, StoredGeometryTakesTheViewsStateAndNoGeometryStoresNothing)
{
  struct Case
  {
    const char* what;
    OdUInt32 clientFlags;
    bool frozen;
    OdGsEntityNode::Storage storage;
    OdUInt32 flags;
  };
  // A frozen layer changes how the metafile is kept but adds no asked-for flag, while an overall
  // view changes both.
  const Case cases[] = {
      {"a plain view", 0, false, OdGsEntityNode::kOneForAllViews, 0},
      {"a view with a frozen layer", 0, true, OdGsEntityNode::kByViewport, 0},
      {"an overall view", 0x2, false, OdGsEntityNode::kByViewport, OdGsViewProps::kViewportId},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StoreFixture f(k.clientFlags);
    if (k.frozen) f.views[0]->freezeLayer(entityStub(9));
    f.update();
    OdGsEntityNode::DataElement data;
    // The element has no geometry yet, and the null extents must be accepted as well.
    f.node->storeGeometry(f.view(0), nullptr, data);
    EXPECT_EQ(nullptr, f.node->metafile(f.view(0), false, false)) << "no geometry, no metafile";
    data.m_pGeometry = OdGiGeometryMetafile::createObject();
    const OdGeExtents3d box(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
    f.node->storeGeometry(f.view(0), &box, data);
    EXPECT_EQ(k.storage, f.node->storage());
    const OdGsEntityNode::Metafile* stored = f.node->metafile(f.view(0), false, false);
    ASSERT_NE(nullptr, stored);
    // The stored metafile shares the geometry it was given; equal addresses rule out a copy.
    EXPECT_EQ(data.m_pGeometry.get(), stored->m_first.m_pGeometry.get());
    EXPECT_EQ(k.flags, stored->m_nAwareFlags);
    EXPECT_EQ(box.minPoint(), stored->m_extents.minPoint());
    EXPECT_EQ(box.maxPoint(), stored->m_extents.maxPoint());
    EXPECT_EQ(static_cast<const void*>(&f.context), stored->m_context);
    EXPECT_EQ(int(f.views[0]->mode()), stored->m_renderMode);
    EXPECT_FALSE(stored->m_plotting);
    // The list holds just the layers frozen in the view, here one or none.
    EXPECT_EQ(k.frozen ? 1u : 0u, stored->m_frozenLayers.size());
  }
}

TEST(GsEntityNodeStorage, AnArrayByTypeBecomesOneByViewportForTheViewsWithoutFrozenLayers)
{
  StoreFixture f;
  f.view(2).m_type = kOdGiHideOrShadeCommand;
  f.views[1]->freezeLayer(entityStub(9));
  f.update();
  const auto standard = StoreFixture::recording(OdGsViewProps::kRegenerationType);
  const auto shaded = StoreFixture::recording(OdGsViewProps::kRegenerationType);
  f.node->setMetafileForView(f.view(0), standard);
  f.node->setMetafileForView(f.view(2), shaded);
  // One call made for view 0 fills the entries of the other views too, each by its own type: view
  // 0 gets the standard recording and view 2 the shaded one.
  f.node->makeViewportDependent(f.view(0));
  EXPECT_EQ(OdGsEntityNode::kByViewport, f.node->storage());
  EXPECT_EQ(standard.get(), f.node->metafile(f.view(0), false, false));
  // View 1 has the standard type, so a borrowing lookup could hide the gap; both arguments are
  // false to show that its own entry is empty.
  EXPECT_EQ(nullptr, f.node->metafile(f.view(1), false, false)) << "frozen layers: not carried over";
  EXPECT_EQ(shaded.get(), f.node->metafile(f.view(2), false, false));
}

TEST(GsEntityNodeStorage, ACameraAwareMetafileIsLentOnlyToAViewportWithTheSameCamera)
{
  StoreFixture f;
  // View 2 looks from (0, 0, 5), while views 0 and 1 keep the camera they were created with and so
  // stay equal.
  f.views[2]->setView(OdGePoint3d(0, 0, 5), OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, 1, 1);
  f.update();
  const auto camera = StoreFixture::recording(OdGsViewProps::kCameraLocation);
  f.node->setMetafileForView(f.view(0), camera);
  EXPECT_EQ(OdGsEntityNode::kByViewport, f.node->storage());
  EXPECT_EQ(camera.get(), f.node->metafile(f.view(1), true, true)) << "the same camera";
  // The borrowing lookup above has a side effect: it writes the lent metafile into the borrower's
  // entry, where a plain lookup now finds it.
  EXPECT_EQ(camera.get(), f.node->metafile(f.view(1), false, false)) << "now kept for that viewport too";
  EXPECT_EQ(nullptr, f.node->metafile(f.view(2), true, true)) << "another camera location";
  EXPECT_EQ(OdUInt32(OdGsViewProps::kCameraLocation), f.node->awareFlags(f.vp(1)));

  // A viewport whose drawables changed since its update borrows nothing.
  f.node->setMetafileAt(f.vp(1), nullptr);
  // The cameras of views 0 and 1 are still equal, so this change bit alone must stop the lending.
  f.model->viewProps(f.vp(1)).m_changed |= OdGsViewProps::kDrawablesChanged;
  EXPECT_EQ(nullptr, f.node->metafile(f.view(1), true, true));
  EXPECT_EQ(0x7ffffu, f.node->awareFlags(f.vp(1))) << "an empty entry";
  try {
    // An index beyond the array throws, unlike an empty entry within it, which still returns
    // flags.
    f.node->awareFlags(f.vp(2) + 5);
    ADD_FAILURE() << "past the array";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
}

TEST(GsEntityNodeStorage, AMetafileThatAskedForTheFrozenLayersIsNeverLent)
{
  StoreFixture f;
  f.update();
  const auto frozen = StoreFixture::recording(OdGsViewProps::kFrozenLayers);
  f.node->setMetafileForView(f.view(0), frozen);
  // All three views have equal properties here, so it is the flag itself that forbids lending.
  EXPECT_EQ(nullptr, f.node->metafile(f.view(1), true, true));
}

TEST(GsEntityNodeStorage, InAViewInsideAnOverallViewGeometryOnALayerFrozenSomewhereIsNotLent)
{
  StoreFixture paper(0x1);
  paper.update();
  OdGsLayerNode layer(paper.model.get(), entityStub(7));
  layer.setFlags(OdGsLayerNode::kFrozenSomewhere, true);
  const auto onFrozen = StoreFixture::recording(OdGsViewProps::kCameraLocation);
  // The layer must be set before the metafile is stored, because storing looks at it and widens
  // the asked-for flags.
  onFrozen->m_first.m_pLayer = &layer;
  paper.node->setMetafileForView(paper.view(0), onFrozen);
  // The frozen-layers flag is added to the caller's own metafile, and that flag then blocks
  // lending although the cameras are equal.
  EXPECT_EQ(OdUInt32(OdGsViewProps::kCameraLocation | OdGsViewProps::kFrozenLayers), onFrozen->m_nAwareFlags);
  EXPECT_EQ(nullptr, paper.node->metafile(paper.view(1), true, true));
}

TEST(GsEntityNodeStorage, AViewsInvalidationEmptiesItsEntryOnlyForTheAskedProperties)
{
  StoreFixture f;
  f.update();
  const auto camera = StoreFixture::recording(OdGsViewProps::kCameraLocation);
  f.node->setMetafileForView(f.view(0), camera);
  f.node->setMetafileForView(f.view(1), camera);
  // The recording asked for the camera and not for the corners, so this invalidation has to leave
  // it in place.
  f.node->invalidate(nullptr, &f.view(0), OdGsViewProps::kViewportCorners);
  EXPECT_EQ(camera.get(), f.node->metafile(f.view(0), false, false));
  f.node->invalidate(nullptr, &f.view(0), OdGsViewProps::kCameraLocation);
  EXPECT_EQ(nullptr, f.node->metafile(f.view(0), false, false));
  EXPECT_EQ(camera.get(), f.node->metafile(f.view(1), false, false)) << "the other viewport keeps it";
  // Without arguments everything is dropped, and the storage falls back to its starting kind.
  f.node->invalidate();
  EXPECT_EQ(OdGsEntityNode::kOneForAllViews, f.node->storage());
  EXPECT_EQ(nullptr, f.node->metafile(f.view(1), false, false));
}

TEST(GsEntityNodeStorage, OffLayersPlayOnlyInMode2AndUnplottedOnesAreSkippedWhilePlotting)
{
  StoreFixture f;
  f.update();
  OdGsLayerNode off(f.model.get(), entityStub(7)), unplotted(f.model.get(), entityStub(8));
  OdGiLayerTraitsData traits;
  // This layer is off but plottable and the next is on but not plottable, so each is hidden by one
  // rule alone.
  traits.m_flags = OdGiLayerTraits::kIsOff | OdGiLayerTraits::kPlottable;
  off.setTraits(0, traits, false);
  traits.m_flags = 0;
  unplotted.setTraits(0, traits, false);
  // Geometry without a layer, on the layer that is off, on the one that is not plotted, and an
  // element without geometry.
  const auto m = StoreFixture::recording(0);
  // The references to earlier elements are used again after later appends, so appending must not
  // move elements that already exist.
  OdGsEntityNode::DataElement& second = m->appendElement();
  second.m_pLayer = &off;
  second.m_pGeometry = OdGiGeometryMetafile::createObject();
  OdGsEntityNode::DataElement& third = m->appendElement();
  third.m_pLayer = &unplotted;
  third.m_pGeometry = OdGiGeometryMetafile::createObject();
  // This element has no geometry, so it must add nothing to the played list, even in mode 2 where
  // its layer plays.
  m->appendElement().m_pLayer = &off;
  f.node->setMetafileForView(f.view(0), m);
  const OdGiGeometryMetafile* plain = m->m_first.m_pGeometry.get();
  struct Case
  {
    int mode;
    bool plot;
    std::vector<const OdGiGeometryMetafile*> played;
  };
  const Case cases[] = {
      {0, false, {plain, third.m_pGeometry.get()}},
      {1, false, {plain, third.m_pGeometry.get()}},
      {2, false, {plain, second.m_pGeometry.get(), third.m_pGeometry.get()}},
      {0, true, {plain}},
      {1, true, {plain}},
      {2, true, {plain, second.m_pGeometry.get()}},
  };
  for (const Case& c : cases) {
    StoreView& view = f.view(1);
    view.m_played.clear();
    f.context.m_plot = c.plot;
    // No case uses 7, so a mode left behind by playing would show in the last check.
    view.setPlayMode(7);
    EXPECT_TRUE(f.node->playMetafile(view, c.mode));
    std::vector<const OdGiGeometryMetafile*> played;
    for (const auto& p : view.m_played) {
      played.push_back(p.first);
      EXPECT_EQ(c.mode, p.second) << "the mode in force while it plays";
    }
    EXPECT_EQ(c.played, played) << "mode " << c.mode << (c.plot ? ", plotting" : "");
    EXPECT_EQ(7, view.playMode()) << "restored";
  }
}

TEST(GsEntityNodeStorage, AMetafileOnAChangedLayerGoesWithEveryEntryThatLendsIt)
{
  StoreFixture f;
  f.update();
  OdGsLayerNode layer(f.model.get(), entityStub(7));
  // Taking traits gives the layer an up-to-date record, so the first two checks find nothing
  // changed.
  layer.setTraits(0, OdGiLayerTraitsData(), false);
  const auto m = StoreFixture::recording(OdGsViewProps::kCameraLocation);
  m->m_first.m_pLayer = &layer;
  f.node->setMetafileForView(f.view(0), m);
  // After this lookup two entries hold the same metafile, one stored and one lent.
  ASSERT_EQ(m.get(), f.node->metafile(f.view(1), true, true));
  EXPECT_FALSE(f.node->layersChanged(f.view(0)));
  f.node->propagateLayerChanges(f.view(0));
  EXPECT_EQ(m.get(), f.node->metafile(f.view(1), false, false)) << "the layer is up to date";
  layer.markOutOfDate(0);
  EXPECT_TRUE(f.node->layersChanged(f.view(0)));
  EXPECT_TRUE(m->usesChangedLayer(0));
  // The call names view 0, yet the entry of view 1 must be emptied as well, or it would go on
  // playing geometry of the outdated layer.
  f.node->propagateLayerChanges(f.view(0));
  EXPECT_EQ(nullptr, f.node->metafile(f.view(0), false, false));
  EXPECT_EQ(nullptr, f.node->metafile(f.view(1), false, false)) << "the lent copy goes too";
}

// An element plays by its layer's flags for the viewport: without a layer always; on a layer
// that is off only in mode 2; on one that is not plotted not while plotting; a layer whose
// traits were never taken hides nothing; a viewport the layer keeps no record for plays by the
// layer's own record.
TEST(GsEntityNodeStorage, AnElementPlaysByItsLayersFlagsForTheViewport)
{
  StoreFixture f;
  OdGsLayerNode layer(f.model.get(), entityStub(7));
  struct Case
  {
    const char* what;
    bool hasLayer;
    OdUInt32 flags;   // the layer's own record; 0xFFFFFFFF: never filled
    int mode;
    bool plotting;
    bool plays;
  };
  // Both values are plottable, so the off cases fail to play because of the off bit and not
  // because of plotting.
  const OdUInt32 on = OdGiLayerTraits::kPlottable, off = OdGiLayerTraits::kIsOff | OdGiLayerTraits::kPlottable;
  const Case cases[] = {
      {"no layer", false, 0, 0, true, true},
      {"on", true, on, 0, false, true},
      {"on, plotting", true, on, 1, true, true},
      {"off", true, off, 0, false, false},
      {"off, selecting", true, off, 1, false, false},
      {"off, mode 2", true, off, 2, false, true},
      {"off, mode 2, plotting", true, off, 2, true, true},
      {"not plotted", true, 0, 0, false, true},
      {"not plotted, plotting", true, 0, 0, true, false},
      {"never filled", true, 0xFFFFFFFF, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdGiLayerTraitsData traits;
    traits.m_flags = c.flags;
    // One layer serves all cases, its own record being overwritten each time.
    layer.setTraits(0, traits, false);
    OdGsEntityNode::DataElement element;
    if (c.hasLayer) element.m_pLayer = &layer;
    EXPECT_EQ(c.plays, element.playsIn(0, c.mode, c.plotting));
    // Viewport 3 has no record, so the answer must match viewport 0. The never-filled value has
    // the off bit set too, so it has to be recognised before single bits are tested, or the
    // element would be hidden.
    EXPECT_EQ(c.plays, element.playsIn(3, c.mode, c.plotting)) << "a viewport without a record";
  }
}

// A chain copied holds the same layers and geometry in the same order, and a copy over a longer
// chain frees what it no longer holds.
TEST(GsEntityNodeStorage, AChainCopiedHoldsTheSameLayersAndGeometry)
{
  StoreFixture f;
  OdGsLayerNode a(f.model.get(), entityStub(7)), b(f.model.get(), entityStub(8));
  OdGsEntityNode::DataElement chain;
  chain.m_pGeometry = OdGiGeometryMetafile::createObject();
  OdGsEntityNode::DataElement& second = chain.append();
  second.m_pLayer = &a;
  second.m_pGeometry = OdGiGeometryMetafile::createObject();
  chain.append().m_pLayer = &b;
  OdGsEntityNode::DataElement copy;
  // With these three appended elements the copy is four long against three in the source, so
  // assigning must also cut the surplus.
  copy.append().append();
  copy.append();
  copy.assignChain(chain);
  std::vector<std::pair<const OdGsLayerNode*, const OdGiGeometryMetafile*>> original, copied;
  for (const OdGsEntityNode::DataElement* e = &chain; e; e = e->m_pNext) original.emplace_back(e->m_pLayer, e->m_pGeometry.get());
  for (const OdGsEntityNode::DataElement* e = &copy; e; e = e->m_pNext) copied.emplace_back(e->m_pLayer, e->m_pGeometry.get());
  // The count proves that the source chain is whole, and the comparison after it then covers
  // length, order and addresses together.
  EXPECT_EQ(3u, original.size());
  EXPECT_EQ(original, copied);
}
