// Tests of the layer traits taker: what a layer writes, what it draws, and the defaults.
#include <gtest/gtest.h>
#include <map>
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/conveyor/vectorizer/OdGiLayerTraitsTaker.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace layer_taker_test
{
OdDbStub* stub(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

const OdGePoint3d kLine[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};

// A layer that writes its traits through both interfaces it is handed, sets traits a layer has
// no say in, and draws in world and viewport drawing.
class DrawingLayer : public OdGiDrawableImpl<>
{
public:
  OdDbStub* m_id = stub(20);
  mutable int m_worldDraws = 0;
  mutable int m_viewportDraws = 0;
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_id; }
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    OdGiLayerTraitsPtr layer = OdGiLayerTraits::castFrom(traits);
    // The two casts are tried one after the other and not as alternatives, because the layer
    // traits taker offers both interfaces. Colour and linetype arrive through the first,
    // lineweight and transparency through the second, and all end in the same record.
    if (!layer.isNull()) {
      layer->setColor(OdCmEntityColor::fromIndex(4));
      layer->setLinetype(stub(30));
    }
    OdGiSubEntityTraitsPtr sub = OdGiSubEntityTraits::castFrom(traits);
    if (!sub.isNull()) {
      sub->setLineWeight(OdDb::kLnWt070);
      sub->setTransparency(0x2000080);
      sub->setFillType(kOdGiFillAlways);   // not a layer trait: ignored
      sub->setThickness(5.0);              // likewise
      sub->setLayer(stub(99));             // likewise
    }
    // The layer reports itself off, so entities on it are drawn only by a vectorizer with
    // kDrawLayerOff set.
    return OdGiLayerTraits::kPlottable | OdGiLayerTraits::kIsOff;
  }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    ++m_worldDraws;
    wd->geometry().polyline(2, kLine, nullptr, -1);
    wd->geometry().circle(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis);
    return false;   // asks for viewport drawing
  }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    ++m_viewportDraws;
    vd->geometry().polylineEye(2, kLine);
    vd->geometry().polyline(2, kLine, nullptr, -1);
  }
};

class LayerContext : public TestGiContext
{
public:
  // Plain pointers without ownership: the drawables belong to the fixture. An id that is not in
  // the map gives a null result, which the test of unknown layers relies on.
  std::map<OdDbStub*, OdGiDrawable*> m_drawables;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    auto found = m_drawables.find(id);
    return found == m_drawables.end() ? OdSmartPtr<OdGiDrawable>() : OdSmartPtr<OdGiDrawable>(found->second);
  }
};

// An entity on the drawing layer, its colour and lineweight by layer.
class EntityOnLayer : public OdGiDrawableImpl<>
{
public:
  OdDbStub* m_layer = stub(20);
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    OdGiSubEntityTraitsPtr t = OdGiSubEntityTraits::castFrom(traits);
    t->setLayer(m_layer);
    // Index 256 is by layer, so the colour seen later must have come from the layer.
    t->setColor(256);
    t->setLineWeight(OdDb::kLnWtByLayer);
    t->setTransparency(0);   // by layer
    return kDrawableIsAnEntity;
  }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    wd->geometry().polyline(2, kLine, nullptr, -1);
    return true;
  }
};

class NotingVectorizer : public OdGiBaseVectorizer
{
public:
  std::vector<OdGiSubEntityTraitsValues> m_seen;
  int m_resolves = 0;
  void onTraitsModified() override { m_seen.push_back(effectiveTraits()); }
  // Counts the call and leaves the work to the base class. The counter lets a test tell whether
  // asking for the effective traits caused a new resolution or gave back the held result.
  void resolveTraits(const OdGiSubEntityTraitsValues* byBlock, OdGiSubEntityTraitsValues& traits) override
  {
    ++m_resolves;
    OdGiBaseVectorizer::resolveTraits(byBlock, traits);
  }
};

class LayerTaker : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdStaticRxObject<LayerContext> m_context;
  OdStaticRxObject<DrawingLayer> m_layer;
  NotingVectorizer m_v;
  RecordingSink m_sink;
  void SetUp() override
  {
    m_context.m_drawables[m_layer.m_id] = &m_layer;
    m_v.setContext(&m_context);
    m_v.output().setDestination(m_sink);
    // Needed because m_layer reports itself off; otherwise the entities of these tests would not
    // be drawn and there would be nothing to check.
    m_v.setVectorizerFlags(OdGiBaseVectorizer::kDrawLayerOff, true);
    m_v.startVectorization();
  }
  void TearDown() override { m_v.finishVectorization(); }
};

TEST_F(LayerTaker, TheLayerWritesOnlyLayerTraitsAndItsDrawingReachesNoConveyor)
{
  OdStaticRxObject<EntityOnLayer> entity;
  m_v.draw(&entity);
  // The layer drew in world and then in viewport drawing; none of it came out.
  EXPECT_EQ(1, m_layer.m_worldDraws);
  EXPECT_EQ(1, m_layer.m_viewportDraws);
  // The single line is the entity's own. The layer's two world primitives and two viewport
  // primitives would have added four more.
  EXPECT_EQ("polyline 2\n", m_sink.log());
  const OdGiLayerTraitsData& held = m_v.layerTraits();
  EXPECT_EQ(OdGiLayerTraits::kPlottable | OdGiLayerTraits::kIsOff, held.m_flags);
  EXPECT_EQ(OdCmEntityColor::fromIndex(4), held.m_color);
  EXPECT_EQ(stub(30), held.m_linetype);
  // This value was written through the entity traits interface and the colour through the layer
  // interface; both are found in the one held record.
  EXPECT_EQ(OdDb::kLnWt070, held.m_lineweight);
  EXPECT_EQ(0x2000080u, held.m_transparency);
  ASSERT_EQ(1u, m_v.m_seen.size());
  const OdGiSubEntityTraitsValues& seen = m_v.m_seen[0];
  EXPECT_EQ(OdCmEntityColor::fromIndex(4), seen.m_color);
  EXPECT_EQ(OdDb::kLnWt070, seen.m_lineWeight);
  EXPECT_EQ(0x2000080u, seen.m_transparency);
  EXPECT_EQ(stub(20), seen.m_layer);              // the layer's own setLayer changed nothing
  // The layer asked for kOdGiFillAlways and a thickness of 5. Neither may reach the entity, which
  // keeps the values it would have had without them.
  EXPECT_EQ(kOdGiFillNever, seen.m_fillType);
  EXPECT_EQ(0.0, seen.m_thickness);
  // The off state is still noted in the traits even though the entity was drawn.
  EXPECT_EQ(OdGiSubEntityTraitsValues::kLayerOff, seen.m_layerFlags);
}

TEST_F(LayerTaker, ANullOrUnknownLayerGivesTheDefaults)
{
  // One id is null and the other is missing from the context's map. Both must end in the same
  // defaults.
  for (OdDbStub* id : {static_cast<OdDbStub*>(nullptr), stub(77)}) {
    m_v.startVectorization();
    OdStaticRxObject<EntityOnLayer> first;
    // Without this first draw the held record might already contain the defaults, and the checks
    // below would prove nothing. It puts colour 4, linetype 30 and the off flag there, all of
    // which must be gone afterwards.
    m_v.draw(&first);   // the drawing layer's traits are held now
    OdStaticRxObject<EntityOnLayer> entity;
    entity.m_layer = id;
    m_v.draw(&entity);
    const OdGiLayerTraitsData& held = m_v.layerTraits();
    EXPECT_EQ(OdUInt32(OdGiLayerTraits::kPlottable), held.m_flags);
    EXPECT_EQ(OdCmEntityColor::fromIndex(7), held.m_color);
    EXPECT_EQ(OdDb::kLnWtByLwDefault, held.m_lineweight);
    EXPECT_EQ(kOdGiTransparencyOpaque, held.m_transparency);
    EXPECT_EQ(nullptr, held.m_linetype);
  }
}

TEST_F(LayerTaker, DrawQueriesAreTheOwnersAndTheTraitsTheTakersOwn)
{
  OdGiLayerTraitsTaker taker;
  EXPECT_EQ(OdGiLayerTraits::desc(), taker.isA());
  // The taker is addressed as the world draw object a layer would be handed, so the queries below
  // go through that interface.
  OdGiWorldDraw& wd = taker;
  EXPECT_EQ(&odGiDummyContext(), wd.context());   // without an owner
  EXPECT_THROW(static_cast<OdGiViewportDraw&>(taker).viewport(), OdError);
  taker.setOwner(&m_v);
  EXPECT_EQ(&m_context, wd.context());
  // A class with several bases has them at different addresses, so the taker is converted to the
  // same base type before the pointers are compared. Equality shows that a drawing layer writes to
  // the taker and not to the owner's traits.
  EXPECT_EQ(static_cast<OdGiSubEntityTraits*>(&taker), &wd.subEntityTraits());
  m_v.setLineTypeScale(3.0);
  EXPECT_EQ(3.0, wd.subEntityTraits().lineTypeScale());   // forwarded to the owner's traits
  // The argument type picks the overload that takes a colour index. The value is read back both as
  // an index and as a full colour, to show that the two agree.
  taker.setColor(OdUInt16(2));
  EXPECT_EQ(2, static_cast<OdGiLayerTraits&>(taker).color());
  EXPECT_EQ(OdCmEntityColor::fromIndex(2), taker.data().m_color);
  taker.reset();
  // After the reset the colour is back at index 7, the same default that an unknown layer gives.
  EXPECT_EQ(OdCmEntityColor::fromIndex(7), taker.data().m_color);
}

TEST(VectorizerAuxColor, TheAuxiliaryColourIsKeptWithoutAChangeBit)
{
  GraphicsKitScope kit;
  NotingVectorizer v;
  v.startVectorization();
  EXPECT_EQ(OdCmEntityColor::fromIndex(7), v.secondaryTrueColor());
  // Resolves whatever is pending after the start, so that the count taken next is at rest. If one
  // of the setters below marked a change, the second call would resolve again and the counts would
  // differ.
  v.effectiveTraits();
  const int resolves = v.m_resolves;
  v.setSecondaryTrueColor(OdCmEntityColor(10, 20, 30));
  v.setFillPlane(&OdGeVector3d::kZAxis);   // accepted and ignored
  v.effectiveTraits();
  EXPECT_EQ(resolves, v.m_resolves);
  EXPECT_EQ(OdCmEntityColor(10, 20, 30), v.secondaryTrueColor());
  OdGeVector3d normal;
  // No plane is reported even though one was set just before.
  EXPECT_FALSE(v.fillPlane(normal));
  v.finishVectorization();
}
}  // namespace layer_taker_test
