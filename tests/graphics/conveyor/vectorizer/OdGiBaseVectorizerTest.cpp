// Tests of the base vectorizer: what drawables send, traits resolution and the extents vectorizer.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/conveyor/vectorizer/OdGiExtCalc.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiLayerTraits.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
const double kPi = 3.14159265358979323846;

// Makes a distinct id from a small number. It points at no object and serves only for comparison
// and as a map key, so it must not be dereferenced.
OdDbStub* stub(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// A layer record as a drawable: it writes its traits and answers its state flags.
class TestLayer : public OdGiDrawableImpl<>
{
public:
  OdDbStub* m_id = nullptr;
  OdUInt32 m_flags = OdGiLayerTraits::kPlottable;
  OdCmEntityColor m_color = OdCmEntityColor::fromIndex(3);
  OdDb::LineWeight m_lineweight = OdDb::kLnWt050;
  bool isPersistent() const override { return true; }
  OdDbStub* id() const override { return m_id; }
  // Colour and lineweight go out through the traits object, but the layer's state (off, frozen,
  // plottable, layer zero) goes out as the return value. The flags are returned even when the
  // traits are not layer traits.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    OdGiLayerTraitsPtr layer = OdGiLayerTraits::castFrom(traits);
    if (!layer.isNull()) {
      layer->setColor(m_color);
      layer->setLineweight(m_lineweight);
    }
    return m_flags;
  }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

// A context that opens the test layers and counts the opens.
class LayerContext : public TestGiContext
{
public:
  // The map does not own the layers; they are objects of the fixture or the test and have to
  // outlive the drawing.
  std::map<OdDbStub*, TestLayer*> m_layers;
  // Mutable because drawableById() is const. It goes up before the lookup, so a request for an
  // unknown id counts as well.
  mutable int m_opens = 0;
  bool m_plotting = false;
  OdDb::LineWeight m_defaultLineWeight = OdDb::kLnWt025;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    ++m_opens;
    auto found = m_layers.find(id);
    return found == m_layers.end() ? OdSmartPtr<OdGiDrawable>() : OdSmartPtr<OdGiDrawable>(found->second);
  }
  bool plotGeneration() const override { return m_plotting; }
  OdDb::LineWeight defaultLineWeight() const override { return m_defaultLineWeight; }
};

// A drawable whose traits and geometry come from two functions.
class LambdaDrawable : public OdGiDrawableImpl<>
{
public:
  // Both functions start as ones that do nothing, since calling an empty std::function would
  // throw. A test replaces just the one it needs.
  std::function<void(OdGiSubEntityTraits&)> m_traits = [](OdGiSubEntityTraits&) {};
  std::function<void(OdGiWorldDraw&)> m_draw = [](OdGiWorldDraw&) {};
  OdUInt32 m_flags = kDrawableIsAnEntity;
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    // The cast doubles as the test: when the traits are of another kind, m_traits is not called
    // and only the flags are returned.
    if (OdGiSubEntityTraitsPtr t = OdGiSubEntityTraits::castFrom(traits)) m_traits(*t);
    return m_flags;
  }
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    m_draw(*wd);
    return true;
  }
};

// The vectorizer with its output recorded and the effective traits noted per primitive.
class NotingVectorizer : public OdGiBaseVectorizer
{
public:
  std::vector<OdGiSubEntityTraitsValues> m_seen;
  // The resolved traits are copied at the moment of the callback, so later changes to the
  // vectorizer's traits leave the earlier entries as they were.
  void onTraitsModified() override { m_seen.push_back(effectiveTraits()); }
};

class Vectorizer : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdStaticRxObject<LayerContext> m_context;
  OdStaticRxObject<TestLayer> m_layer0, m_layerA;
  NotingVectorizer m_v;
  RecordingSink m_sink;
  // Context, layers and output are all in place before vectorization starts. The layers differ in
  // colour, index 3 for layer zero and index 5 for layer A, so a resolved colour shows which layer
  // it was taken from.
  void SetUp() override
  {
    m_layer0.m_id = stub(10);
    // Added with |= so that the layer stays plottable.
    m_layer0.m_flags |= OdGiLayerTraits::kIsLayerZero;
    m_layerA.m_id = stub(11);
    m_layerA.m_color = OdCmEntityColor::fromIndex(5);
    m_context.m_layers[stub(10)] = &m_layer0;
    m_context.m_layers[stub(11)] = &m_layerA;
    m_v.setContext(&m_context);
    m_v.output().setDestination(m_sink);
    m_v.startVectorization();
  }
  void TearDown() override { m_v.finishVectorization(); }
};

const OdGePoint3d kLine[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};

TEST_F(Vectorizer, RecordsWhatTheDrawableSends)
{
  OdStaticRxObject<LambdaDrawable> d;
  d.m_draw = [](OdGiWorldDraw& wd) {
    wd.geometry().polyline(2, kLine, nullptr, -1);
    wd.geometry().circle(OdGePoint3d(), 2.0, OdGeVector3d::kZAxis);
    wd.geometry().polyline(0, kLine, nullptr, -1);   // nothing
    wd.geometry().polygon(0, nullptr);               // nothing
    wd.geometry().mesh(0, 3, kLine, nullptr, nullptr, nullptr);   // nothing
  };
  m_v.draw(&d);
  // The three empty calls leave no line at all. The number after "circle" is not the radius:
  // circles of radius 1 are logged as "circle 2" as well.
  EXPECT_EQ("polyline 2\ncircle 2\n", m_sink.log());
}

// A drawable whose world draw asks for a viewport draw, which notes what the context answers and
// draws one line each in model, eye and device coordinates.
class ViewportDrawable : public OdGiDrawableImpl<>
{
public:
  mutable int m_viewportDraws = 0;
  mutable bool m_noViewport = false;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return kDrawableIsAnEntity; }
  // Returning false is the request for the viewport draw. Whether it is granted depends on the
  // vectorizer's flags.
  bool worldDraw(OdGiWorldDraw* wd) const override
  {
    wd->geometry().polyline(2, kLine, nullptr, -1);
    return false;
  }
  void viewportDraw(OdGiViewportDraw* vd) const override
  {
    ++m_viewportDraws;
    // Asking for the viewport is expected to throw here, and catching the error lets the rest of
    // the draw go on. An OdError with any other code leaves m_noViewport false, which fails the
    // test that reads it.
    try {
      vd->viewport();
    } catch (const OdError& e) {
      m_noViewport = e.code() == eNotApplicable;
    }
    EXPECT_EQ(0u, vd->sequenceNumber());
    EXPECT_FALSE(vd->isValidId(0));
    EXPECT_EQ(nullptr, vd->viewportObjectId());
    vd->geometry().circle(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis);
    vd->geometry().polylineEye(2, kLine);
    vd->geometry().polylineDc(2, kLine);
  }
};

// The world-draw-only flag, set from construction, keeps the viewport draw from being asked;
// cleared, the viewport draw runs and its eye and device primitives reach the output too.
TEST_F(Vectorizer, ViewportDrawRunsOnlyWithoutTheWorldDrawOnlyFlag)
{
  EXPECT_TRUE(m_v.vectorizerFlags() & OdGiBaseVectorizer::kWorldDrawOnly);
  EXPECT_NE(nullptr, m_v.queryProtocol(OdGiViewportDraw::desc()));
  EXPECT_NE(nullptr, m_v.queryProtocol(OdGiViewportGeometry::desc()));
  OdStaticRxObject<ViewportDrawable> d;
  m_v.draw(&d);
  EXPECT_EQ(0, d.m_viewportDraws);
  EXPECT_EQ("polyline 2\n", m_sink.log());
  // The second argument clears the flag named by the first; the drawable itself is not changed
  // between the two draws.
  m_v.setVectorizerFlags(OdGiBaseVectorizer::kWorldDrawOnly, false);
  m_v.draw(&d);
  EXPECT_EQ(1, d.m_viewportDraws);
  EXPECT_TRUE(d.m_noViewport);
  // The log is not cleared between the draws. The first line is from the first draw; the other
  // four are the second draw's world line, circle, eye line and device line.
  EXPECT_EQ("polyline 2\npolyline 2\ncircle 2\npolyline 2\npolyline 2\n", m_sink.log());
}

TEST_F(Vectorizer, UnconnectedOutputDrawsNothing)
{
  // This vectorizer has neither context nor output. The single entry in m_seen shows that traits
  // are still worked out for the line although nothing receives it.
  NotingVectorizer lone;
  lone.startVectorization();
  OdStaticRxObject<LambdaDrawable> d;
  d.m_draw = [](OdGiWorldDraw& wd) { wd.geometry().polyline(2, kLine, nullptr, -1); };
  lone.draw(&d);
  EXPECT_EQ(1u, lone.m_seen.size());
  lone.finishVectorization();
}

TEST_F(Vectorizer, ModelTransformsApplyToTheGeometryThatFollows)
{
  OdStaticRxObject<LambdaDrawable> d;
  d.m_draw = [](OdGiWorldDraw& wd) {
    wd.geometry().pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
    wd.geometry().polyline(2, kLine, nullptr, -1);
    // Pushed transforms combine, and the latest acts first on the points: the circle's centre is
    // scaled and then moved, so it lands at (10, 0, 0). Each push needs its own pop, or the last
    // line would not start at the origin again.
    wd.geometry().pushModelTransform(OdGeMatrix3d::scaling(2, 1, 1));
    wd.geometry().circle(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis);   // an ellipse under this scaling
    const OdGePoint3d world[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0)};
    wd.geometry().worldLine(world);
    wd.geometry().popModelTransform();
    wd.geometry().popModelTransform();
    wd.geometry().polyline(2, kLine, nullptr, -1);
  };
  m_v.draw(&d);
  EXPECT_EQ("polyline 2\nellipse 2\npolyline 2\npolyline 2\n", m_sink.log());
  EXPECT_TRUE(m_sink.calls[0].points[0].isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(m_sink.calls[1].points[0].isEqualTo(OdGePoint3d(10, 0, 0)));
  // The second recorded value of the ellipse is an axis vector and not a point. It is stretched
  // from 1 to 2 but takes no part in the move by 10.
  EXPECT_NEAR(2.0, m_sink.calls[1].points[1].x, 1e-12);
  EXPECT_TRUE(m_sink.calls[2].points[1].isEqualTo(OdGePoint3d(0, 1, 0)));   // world points stay put
  EXPECT_TRUE(m_sink.calls[3].points[0].isEqualTo(OdGePoint3d(0, 0, 0)));
}

TEST_F(Vectorizer, ThicknessGivesTheExtrusion)
{
  OdStaticRxObject<LambdaDrawable> d;
  // The length of 5 is deliberate only in that the normal need not be a unit vector; the checks
  // ask whether an extrusion is given, not how long it is.
  const OdGeVector3d normal(0, 0, 5);
  d.m_draw = [&](OdGiWorldDraw& wd) { wd.geometry().circle(OdGePoint3d(), 1.0, normal); };
  m_v.draw(&d);
  // The first draw ran with traits that set nothing, so it had thickness 0 and no extrusion. Only
  // the traits differ in the second.
  d.m_traits = [](OdGiSubEntityTraits& t) { t.setThickness(2.0); };
  m_v.draw(&d);
  ASSERT_EQ(2u, m_sink.calls.size());
  EXPECT_FALSE(m_sink.calls[0].hasExtrusion);
  EXPECT_TRUE(m_sink.calls[1].hasExtrusion);
}

struct TextCase { const char* name; double height; double oblique; OdGePoint3d up; OdGePoint3d dir; };
// A slant moves the top of the text sideways by height * tan(angle) and keeps its height: for
// height 2 and 10 degrees the up vector is about (0.353, 2, 0). At 90 degrees the tangent has no
// usable value, so upright text is expected.
const TextCase kTextCases[] = {
  {"height 0 draws with height 1", 0.0, 0.0, OdGePoint3d(0, 1, 0), OdGePoint3d(1, 0, 0)},
  {"90 degrees slant is ignored", 2.0, kPi / 2, OdGePoint3d(0, 2, 0), OdGePoint3d(2, 0, 0)},
  {"10 degrees shears the up vector", 2.0, 10 * kPi / 180, OdGePoint3d(2 * std::tan(10 * kPi / 180), 2, 0),
   OdGePoint3d(2, 0, 0)},
};

TEST_F(Vectorizer, TextVectorsCarrySizeAndSlant)
{
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, since the checks below read the first recorded call.
    m_sink.calls.clear();
    OdGiTextStyle style;
    style.setTextSize(c.height);
    // The style's own normalisation would drop 90 degrees already; the vectors are checked here.
    style.setObliquingAngle(c.oblique);
    OdStaticRxObject<LambdaDrawable> d;
    d.m_draw = [&](OdGiWorldDraw& wd) {
      wd.geometry().text(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"A", 1, true, &style);
    };
    m_v.draw(&d);
    ASSERT_EQ(1u, m_sink.calls.size());
    // For text, the recorded points 1 and 2 are the direction and the up vector, both carrying the
    // text size as their length or height.
    EXPECT_TRUE(m_sink.calls[0].points[1].isEqualTo(c.dir));
    EXPECT_TRUE(m_sink.calls[0].points[2].isEqualTo(c.up));
  }
}

TEST_F(Vectorizer, ByBlockOutsideABlockGivesTheDefaults)
{
  OdStaticRxObject<LambdaDrawable> d;
  d.m_traits = [](OdGiSubEntityTraits& t) {
    // Colour index 0 means by block, and here no block reference encloses the entity. The
    // fallbacks checked below are colour 7, lineweight 0, the dictionary's default plot style and
    // opaque.
    t.setColor(0);
    t.setLineWeight(OdDb::kLnWtByBlock);
    t.setPlotStyleName(OdDb::kPlotStyleNameByBlock, nullptr);
    t.setTransparency(kOdGiTransparencyByBlock);
  };
  d.m_draw = [](OdGiWorldDraw& wd) { wd.geometry().polyline(2, kLine, nullptr, -1); };
  m_v.draw(&d);
  ASSERT_EQ(1u, m_v.m_seen.size());
  const OdGiSubEntityTraitsValues& t = m_v.m_seen[0];
  EXPECT_EQ(OdCmEntityColor::fromIndex(7), t.m_color);
  EXPECT_EQ(OdDb::kLnWt000, t.m_lineWeight);
  EXPECT_EQ(OdDb::kPlotStyleNameIsDictDefault, t.m_plotStyleNameType);
  EXPECT_EQ(kOdGiTransparencyOpaque, t.m_transparency);
}

TEST_F(Vectorizer, ByLayerTakesTheLayerAndItsDefaultLineweight)
{
  // The layer's own lineweight is made by layer too, so the lookup goes from the entity to the
  // layer and, finding no width there, to the context's default of kLnWt025.
  m_layerA.m_lineweight = OdDb::kLnWtByLayer;
  OdStaticRxObject<LambdaDrawable> d;
  d.m_traits = [](OdGiSubEntityTraits& t) {
    t.setLayer(stub(11));
    // Colour index 256 means by layer, so the result is layer A's index 5.
    t.setColor(256);
    t.setLineWeight(OdDb::kLnWtByLayer);
  };
  d.m_draw = [](OdGiWorldDraw& wd) { wd.geometry().polyline(2, kLine, nullptr, -1); };
  m_v.draw(&d);
  ASSERT_EQ(1u, m_v.m_seen.size());
  EXPECT_EQ(OdCmEntityColor::fromIndex(5), m_v.m_seen[0].m_color);
  EXPECT_EQ(OdDb::kLnWt025, m_v.m_seen[0].m_lineWeight);   // by layer, by layer again, default
}

TEST_F(Vectorizer, UnchangedTraitsAreNotResolvedAgain)
{
  OdStaticRxObject<LambdaDrawable> d;
  d.m_traits = [](OdGiSubEntityTraits& t) { t.setLayer(stub(11)); };
  d.m_draw = [](OdGiWorldDraw& wd) {
    wd.geometry().polyline(2, kLine, nullptr, -1);
    wd.subEntityTraits().setLayer(stub(11));   // the same value: no change bit
    wd.geometry().polyline(2, kLine, nullptr, -1);
  };
  m_v.draw(&d);
  m_v.draw(&d);
  // The count covers everything since the fixture was built: two draws with two lines each, all on
  // layer A, cost one open. Code that sets the layer's change bit for an equal value would raise
  // it.
  EXPECT_EQ(1, m_context.m_opens);   // consecutive entities on one layer open it once
  EXPECT_EQ(4u, m_sink.calls.size());
}

TEST_F(Vectorizer, LayerZeroInsideABlockTakesTheReferenceLayerAndItsState)
{
  OdStaticRxObject<LambdaDrawable> inner, reference;
  // In a block, layer zero stands for the layer of the reference and colour 0 for its colour. The
  // inner line therefore resolves to layer 11 with colour 1, not to layer A's own colour 5.
  inner.m_traits = [](OdGiSubEntityTraits& t) {
    t.setLayer(stub(10));
    t.setColor(0);
  };
  inner.m_draw = [](OdGiWorldDraw& wd) { wd.geometry().polyline(2, kLine, nullptr, -1); };
  reference.m_flags = kDrawableIsAnEntity | kDrawableIsCompoundObject;
  reference.m_traits = [](OdGiSubEntityTraits& t) {
    t.setLayer(stub(11));
    t.setColor(1);
  };
  reference.m_draw = [&](OdGiWorldDraw& wd) {
    wd.geometry().draw(&inner);
    // Drawn after the nested entity to show that its traits do not leak out into the rest of the
    // reference.
    wd.geometry().polygon(2, kLine);   // the reference's own traits again
  };
  m_v.draw(&reference);
  ASSERT_EQ(2u, m_v.m_seen.size());
  EXPECT_EQ(stub(11), m_v.m_seen[0].m_layer);
  EXPECT_EQ(OdCmEntityColor::fromIndex(1), m_v.m_seen[0].m_color);   // by block: the reference's colour
  EXPECT_EQ(stub(11), m_v.m_seen[1].m_layer);
  // With the reference's layer off, the nested entity is not drawn although its own layer is on.
  m_layerA.m_flags |= OdGiLayerTraits::kIsOff;
  m_sink.calls.clear();
  // A layer already opened is held and not read again while the layer stays the same, so
  // vectorization is started afresh for the changed flag to be seen.
  m_v.startVectorization();
  m_v.draw(&reference);
  EXPECT_TRUE(m_sink.calls.empty());
}

TEST_F(Vectorizer, NonPlottingLayerIsHiddenOnlyWhilePlotting)
{
  // The cast makes the complement an unsigned 32-bit value like the flags, so every other bit is
  // kept.
  m_layerA.m_flags &= ~OdUInt32(OdGiLayerTraits::kPlottable);
  OdStaticRxObject<LambdaDrawable> d;
  d.m_traits = [](OdGiSubEntityTraits& t) { t.setLayer(stub(11)); };
  d.m_draw = [](OdGiWorldDraw& wd) { wd.geometry().polyline(2, kLine, nullptr, -1); };
  m_v.draw(&d);
  EXPECT_EQ(1u, m_sink.calls.size());
  m_context.m_plotting = true;
  m_v.startVectorization();
  m_v.draw(&d);
  // The sink was not cleared, so the count of 1 is still the line drawn before plotting; the
  // second draw added nothing.
  EXPECT_EQ(1u, m_sink.calls.size());
}

TEST_F(Vectorizer, AutomaticMarkersIgnoreTheDrawable)
{
  m_v.setVectorizerFlags(OdGiBaseVectorizer::kAutoSelectionMarkers, true);
  OdStaticRxObject<LambdaDrawable> d;
  OdGsMarker inside = 0;
  d.m_draw = [&](OdGiWorldDraw& wd) {
    wd.subEntityTraits().setSelectionMarker(77);
    inside = m_v.selectionMarker();
  };
  // Markers run on from draw to draw, so the test compares with the value just before the draw and
  // not with a fixed number. The drawable's 77 has no effect, and the new marker stays in place
  // after the draw.
  const OdGsMarker before = m_v.selectionMarker();
  m_v.draw(&d);
  EXPECT_EQ(before + 1, inside);
  EXPECT_EQ(before + 1, m_v.selectionMarker());
}

// Two points are taken as opposite corners: (0, 0) and (2, 1) give five points, passing through
// (0, 1) and then (2, 1) and ending where they began.
TEST_F(Vectorizer, TwoPointClipBoundaryFrameIsAClosedRectangle)
{
  OdGiClipBoundary boundary;
  // Asks for the frame itself to be drawn. The recorded call is examined after both push and pop,
  // so the test does not fix which of the two emits it.
  boundary.m_bDrawBoundary = true;
  boundary.m_Points.append(OdGePoint2d(0, 0));
  boundary.m_Points.append(OdGePoint2d(2, 1));
  m_v.pushClipBoundary(&boundary);
  m_v.popClipBoundary();
  ASSERT_EQ(1u, m_sink.calls.size());
  const auto& p = m_sink.calls[0].points;
  ASSERT_EQ(5u, p.size());
  EXPECT_EQ(p.front(), p.back());
  EXPECT_EQ(OdGePoint3d(0, 1, 0), p[1]);
  EXPECT_EQ(OdGePoint3d(2, 1, 0), p[2]);
}

TEST_F(Vectorizer, ClipFrameDropsLoopsBackOntoEarlierPoints)
{
  struct FrameCase { const char* name; int coincident; std::vector<int> frame; };
  // The frame column holds indices into m_Points, the last repeating the first to close the frame.
  // With P6 on P1 the result is P7, P8, P9, so P0 goes along with the loop; with P8 on P1 it is
  // P0, P8, P9.
  const FrameCase cases[] = {
    {"P6 on P1", 6, {7, 8, 9, 7}},
    {"P8 on P1", 8, {0, 8, 9, 0}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_sink.calls.clear();
    OdGiClipBoundary boundary;
    boundary.m_bDrawBoundary = true;
    // The points (i, i * i) lie on a parabola, so no two coincide and no three are in line. The
    // only coincidence is the one made on the next line.
    for (int i = 0; i < 10; ++i) boundary.m_Points.append(OdGePoint2d(i, i * i));
    boundary.m_Points[OdUInt32(c.coincident)] = boundary.m_Points[1];
    m_v.pushClipBoundary(&boundary);
    m_v.popClipBoundary();
    ASSERT_EQ(1u, m_sink.calls.size());
    const auto& p = m_sink.calls[0].points;
    ASSERT_EQ(c.frame.size(), p.size());
    for (size_t k = 0; k < p.size(); ++k) {
      // Boundary points are two-dimensional; the frame is expected in the plane z = 0.
      const OdGePoint2d& q = boundary.m_Points[OdUInt32(c.frame[k])];
      EXPECT_EQ(OdGePoint3d(q.x, q.y, 0), p[k]) << k;
    }
  }
}

TEST(OdGiExtCalc, StatedExtentsOnOffLayersAndReset)
{
  GraphicsKitScope kit;
  OdStaticRxObject<LayerContext> context;
  OdStaticRxObject<TestLayer> off;
  off.m_id = stub(12);
  // The layer is both off and frozen, yet the box below is expected to be filled: the extents
  // calculation does not leave out entities on such layers.
  off.m_flags |= OdGiLayerTraits::kIsOff | OdGiLayerTraits::kIsFrozen;
  context.m_layers[stub(12)] = &off;
  OdGiExtCalc calc;
  calc.setContext(&context);
  OdStaticRxObject<LambdaDrawable> d;
  d.m_traits = [](OdGiSubEntityTraits& t) { t.setLayer(stub(12)); };
  d.m_draw = [](OdGiWorldDraw& wd) {
    EXPECT_EQ(kOdGiForExtents, wd.regenType());
    const OdGePoint3d corners[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 3, 4)};
    wd.geometry().setExtents(corners);
    // Had this circle counted, the box would reach x = 110. The stated corners alone make up the
    // result.
    wd.geometry().circle(OdGePoint3d(100, 0, 0), 10.0, OdGeVector3d::kZAxis);   // aborted
  };
  OdGeExtents3d box;
  calc.resetExtents();
  // With nothing drawn since the reset there is no box, and getExtents() says so by returning
  // false.
  EXPECT_FALSE(calc.getExtents(box));
  calc.draw(&d);
  ASSERT_TRUE(calc.getExtents(box));
  EXPECT_EQ(OdGePoint3d(0, 0, 0), box.minPoint());
  EXPECT_EQ(OdGePoint3d(2, 3, 4), box.maxPoint());
  calc.resetExtents();
  EXPECT_FALSE(calc.getExtents(box));
}
}  // namespace
