// Tests of the design-file linetyper: set-up from a design-file record, strokes with widths,
// cuts and caps, and point symbols at strokes, ends and vertices.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeTraits.h"
#include "graphics/gi/linetyper/OdGiDgLinetyper.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
OdDbStub* dgId(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }
const double kHalfPi = 1.5707963267948966;

// A design-file linetype record (id 1): its components and pattern length, counted opens.
class DgRecord : public OdGiDrawableImpl<>
{
public:
  DgLinetypeComponents m_components;
  double m_patternLength = 0.0;
  bool m_raise = false;   // raises after filling the components
  mutable int m_opens = 0;
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    ++m_opens;
    OdGiDgLinetypeTraitsPtr dg = OdGiDgLinetypeTraits::castFrom(traits);
    dg->setComponents(m_components);
    if (m_raise) throw OdError(eInvalidInput);
    dg->setPatternLength(m_patternLength);
    return OdGiLinetyper::kDesignFileKind;
  }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

// A symbol (id 2): a line from the origin to (1, 0), counted draws.
class UnitSymbol : public OdGiDrawableImpl<>
{
public:
  mutable int m_draws = 0;
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw* draw) const override
  {
    ++m_draws;
    const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    draw->geometry().polyline(2, line);
    return true;
  }
};

class DgRecords : public TestGiContext
{
public:
  OdStaticRxObject<DgRecord> m_linetype;
  OdStaticRxObject<UnitSymbol> m_symbol;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    if (id == dgId(1)) return OdSmartPtr<OdGiDrawable>(&m_linetype);
    if (id == dgId(2)) return OdSmartPtr<OdGiDrawable>(&m_symbol);
    return OdSmartPtr<OdGiDrawable>();
  }
};

// A view whose model-to-eye transform scales by a factor.
class ScalingViewport : public OdGiViewport
{
public:
  double m_scale = 1.0;
  void addRef() override {}
  void release() override {}
  OdGeMatrix3d getModelToEyeTransform() const override { return OdGeMatrix3d::scaling(m_scale); }
  OdGeMatrix3d getEyeToModelTransform() const override { return OdGeMatrix3d::scaling(1.0 / m_scale); }
  OdGeMatrix3d getWorldToEyeTransform() const override { return getModelToEyeTransform(); }
  OdGeMatrix3d getEyeToWorldTransform() const override { return getEyeToModelTransform(); }
  void getViewportDcCorners(OdGePoint2d&, OdGePoint2d&) const override {}
};

class DgContext : public TestConveyorContext
{
public:
  OdStaticRxObject<DgRecords> m_records;
  ScalingViewport m_viewport;
  const OdGiViewport* giViewport() const override { return &m_viewport; }
  OdGiContext& giContext() const override { return const_cast<DgRecords&>(static_cast<const DgRecords&>(m_records)); }
};

DgLinetypeStroke stroke(double length, bool dash = true)
{
  DgLinetypeStroke s;
  s.m_flags = dash ? OdUInt32(DgLinetypeStroke::kDash) : 0u;
  s.m_length = length;
  return s;
}

DgLinetypeStroke wide(double length, double startWidth, double endWidth, OdInt32 mode, OdInt32 cap, OdUInt32 flags = 0)
{
  DgLinetypeStroke s = stroke(length);
  s.m_flags |= flags;
  s.m_startWidth = startWidth;
  s.m_endWidth = endWidth;
  s.m_widthMode = mode;
  s.m_capMode = cap;
  return s;
}

DgLinetypeComponent componentOf(std::initializer_list<DgLinetypeStroke> strokes, double length = 1.0)
{
  DgLinetypeComponent c;
  c.m_length = length;
  for (const DgLinetypeStroke& s : strokes) c.m_strokes.append(s);
  return c;
}

std::string pointText(const OdGePoint3d& p)
{
  char t[64];
  auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : std::round(v * 1e4) / 1e4; };
  std::snprintf(t, sizeof t, "(%g,%g)", clean(p.x), clean(p.y));
  return t;
}

// Each call as its kind and points.
std::vector<std::string> dgCalls(const RecordingSink& sink)
{
  std::vector<std::string> out;
  for (const RecordingSink::Call& c : sink.calls) {
    std::string line = c.kind + " " + std::to_string(c.points.size());
    for (const OdGePoint3d& p : c.points) line += " " + pointText(p);
    out.push_back(line);
  }
  return out;
}

class DgLinetyper : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  DgContext m_context;
  OdGiDgLinetyperPtr m_node;
  OdGiConveyorEntryPoint m_entry;
  RecordingSink m_sink;
  void SetUp() override
  {
    m_node = OdGiDgLinetyper::createObject();
    m_node->setDrawContext(&m_context);
    m_node->output().setDestination(m_sink);
    m_node->input().addSource(m_entry);
  }
  void TearDown() override { m_node->input().removeSource(m_entry); }
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
  DgRecord& record() { return m_context.m_records.m_linetype; }
  // Sets the linetype up anew with the components and draws the polyline.
  std::vector<std::string> draw(const std::vector<DgLinetypeComponent>& components,
                                const std::vector<OdGePoint3d>& line, double scale = 1.0)
  {
    record().m_components.clear();
    for (const DgLinetypeComponent& c : components) record().m_components.append(c);
    m_node->setupLinetype(nullptr, 1.0, 0.0);   // forget the last set-up
    m_node->setupLinetype(dgId(1), scale, 0.0);
    m_sink.calls.clear();
    in().emitPolyline(OdInt32(line.size()), line.data(), nullptr, nullptr, -1);
    return dgCalls(m_sink);
  }
};

// The set-up: the view's scale enters the linetype scale; a repeated set-up does nothing; a
// record without components is continuous; a pattern length below the minimum is too fine,
// none at all never.
TEST_F(DgLinetyper, SetUpFromTheDesignFileRecord)
{
  m_context.m_viewport.m_scale = 2.0;
  record().m_components.append(componentOf({stroke(1), stroke(1, false)}));
  EXPECT_EQ(OdUInt32(OdGiLinetyper::kDesignFileKind), m_node->setupLinetype(dgId(1), 0.5, 0.0));
  EXPECT_EQ(1.0, m_node->dgLinetypeTraits()->linetypeScale()) << "0.5 times the view's 2";
  EXPECT_NE(static_cast<OdGiConveyorGeometry*>(&m_sink), &in());
  m_node->setupLinetype(dgId(1), 0.5, 0.0);
  EXPECT_EQ(1, record().m_opens) << "the same id at the same scale";

  record().m_components.clear();
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  EXPECT_TRUE(m_node->setupLinetype(dgId(1), 2.0, 0.0) & OdGiLinetyper::kContinuous) << "no components";
  EXPECT_EQ(static_cast<OdGiConveyorGeometry*>(&m_sink), &in());

  record().m_components.append(componentOf({stroke(0.05), stroke(0.05, false)}));
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  EXPECT_FALSE(m_node->setupLinetype(dgId(1), 0.5, 10.0) & OdGiLinetyper::kTooFine) << "no pattern length";
  record().m_patternLength = 0.1;
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  EXPECT_TRUE(m_node->setupLinetype(dgId(1), 0.5, 0.2) & OdGiLinetyper::kTooFine) << "0.1 below 0.2";
  EXPECT_EQ(static_cast<OdGiConveyorGeometry*>(&m_sink), &in());
  EXPECT_EQ(OdUInt32(OdGiLinetyper::kContinuous), m_node->setupLinetype(dgId(9), 1.0, 0.0) & ~0x4000u)
      << "an id that does not open";
}

// With the cache on a record is opened and its symbols recorded once per id, until the cache
// is cleared.
TEST_F(DgLinetyper, CachedDefinitionsUntilTheCacheIsCleared)
{
  DgLinetypeStroke symbolic = stroke(1);
  symbolic.m_symbolId = dgId(2);
  symbolic.m_symbolPosition = 1;
  record().m_components.append(componentOf({symbolic, stroke(1, false)}));
  m_node->enableCache();
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  m_node->setupLinetype(dgId(9), 1.0, 0.0);
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  EXPECT_EQ(1, record().m_opens);
  EXPECT_EQ(1, m_context.m_records.m_symbol.m_draws);
  m_node->clearCache();
  m_node->setupLinetype(dgId(9), 1.0, 0.0);
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  EXPECT_EQ(2, record().m_opens);
  EXPECT_EQ(2, m_context.m_records.m_symbol.m_draws);
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)};
  m_sink.calls.clear();
  in().emitPolyline(2, line, nullptr, nullptr, -1);
  EXPECT_EQ((std::vector<std::string>{"polyline 2 (0,0) (1,0)", "polyline 2 (0,0) (1,0)"}), dgCalls(m_sink))
      << "the dash and its symbol";
}

// A record that raises during its set-up leaves no definition half made current: the next
// set-up of that id at that scale reads the record again, with or without the cache.
TEST_F(DgLinetyper, RaisingRecordIsReadAgain)
{
  DgLinetypeStroke symbolic = stroke(1);
  symbolic.m_symbolId = dgId(2);
  symbolic.m_symbolPosition = 1;
  for (bool cached : {true, false}) {
    SCOPED_TRACE(cached ? "cached" : "uncached");
    if (cached) m_node->enableCache();
    else m_node->disableCache();
    record().m_opens = 0;
    record().m_raise = false;
    record().m_components.clear();
    record().m_components.append(componentOf({symbolic, stroke(1, false)}));
    m_node->setupLinetype(dgId(1), 1.0, 0.0);
    m_node->clearCache();   // the id stays the last one set up
    record().m_raise = true;
    EXPECT_THROW(m_node->setupLinetype(dgId(1), 2.0, 0.0), OdError);
    EXPECT_EQ(0.0, m_node->dgLinetypeTraits()->patternLength());
    record().m_raise = false;
    m_node->setupLinetype(dgId(1), 2.0, 0.0);
    EXPECT_EQ(3, record().m_opens) << "read again";
    const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)};
    m_sink.calls.clear();
    in().emitPolyline(2, line, nullptr, nullptr, -1);
    EXPECT_EQ((std::vector<std::string>{"polyline 2 (0,0) (2,0)", "polyline 2 (0,0) (2,0)"}), dgCalls(m_sink))
        << "the dash at scale 2 and its symbol";
  }
}

// Strokes: widths, width modes, caps and cuts, on a straight piece from (0,0) to (4,0) unless
// told otherwise.
TEST_F(DgLinetyper, StrokesWithWidthsCapsAndCuts)
{
  using S = DgLinetypeStroke;
  const OdGePoint3d o(0, 0, 0), e(4, 0, 0);
  struct Case
  {
    const char* name;
    DgLinetypeComponent component;
    std::vector<OdGePoint3d> line;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"width mode 0 draws a line even with widths", componentOf({wide(4, 1, 1, 0, 0)}, 0), {o, e},
       {"polyline 2 (0,0) (4,0)"}},
      {"growing from 0 without the flag: no width", componentOf({wide(4, 0, 2, 3, 0)}, 0), {o, e},
       {"polyline 2 (0,0) (4,0)"}},
      {"growing from 0 with the flag: from a point to width 2", componentOf({wide(4, 0, 2, 3, 0, S::kWidthGrows)}, 0),
       {o, e}, {"polygon 4 (0,0) (4,-1) (4,1) (0,0)"}},
      {"shrinking without the flag: constant width 2", componentOf({wide(4, 2, 1, 3, 0)}, 0), {o, e},
       {"polygon 4 (0,-1) (4,-1) (4,1) (0,1)"}},
      {"left side only: the right edge on the centreline", componentOf({wide(4, 1, 1, 1, 0)}, 0), {o, e},
       {"polygon 4 (0,0) (4,0) (4,0.5) (0,0.5)"}},
      {"extended caps: a rectangle 5 long", componentOf({wide(4, 1, 1, 3, 2)}, 0), {o, e},
       {"polygon 8 (0,-0.5) (4,-0.5) (4.5,-0.5) (4.5,0.5) (4,0.5) (0,0.5) (-0.5,0.5) (-0.5,-0.5)"}},
      {"open caps: the two edges", componentOf({wide(4, 1, 1, 3, 1)}, 0), {o, e},
       {"polyline 2 (0,-0.5) (4,-0.5)", "polyline 2 (4,0.5) (0,0.5)"}},
      // The end cut leaves the right edge round the corner and nothing of the left one.
      {"open caps cut past a corner: the edges as they are left",
       componentOf({wide(6, 1, 1, 3, 1), stroke(1, false)}), {o, e, OdGePoint3d(4, 0.3, 0)},
       {"polyline 3 (0,-0.5) (4.5,-0.5) (4.5,0.3)"}},
      {"arc caps of 8 points: a half circle at each end", componentOf({wide(4, 2, 2, 3, 4)}, 0), {o, e},
       {"polygon 16 (0,-1) (4,-1) (4.4339,-0.901) (4.7818,-0.6235) (4.9749,-0.2225) (4.9749,0.2225) "
        "(4.7818,0.6235) (4.4339,0.901) (4,1) (0,1) (-0.4339,0.901) (-0.7818,0.6235) (-0.9749,0.2225) "
        "(-0.9749,-0.2225) (-0.7818,-0.6235) (-0.4339,-0.901)"}},
      {"a right-angle corner lies root 2 half widths out", componentOf({wide(8, 2, 2, 3, 0)}, 0),
       {o, e, OdGePoint3d(4, 4, 0)}, {"polygon 6 (0,-1) (5,-1) (5,4) (3,4) (3,1) (0,1)"}},
      {"a dash past the curve's end is cut there", componentOf({wide(3, 1, 1, 3, 0), stroke(1, false)}),
       {o, OdGePoint3d(2, 0, 0)}, {"polygon 4 (0,-0.5) (2,-0.5) (2,0.5) (0,0.5)"}},
      // The uncut dash runs from -0.5 to 1.5, its widths interpolated over it and its extended
      // end cap: half width 1/6 at the cut.
      {"a dash cut at the start by the phase keeps the uncut stroke's width",
       [] {
         DgLinetypeComponent c = componentOf({wide(2, 0, 2, 3, 2, S::kWidthGrows), stroke(1, false)});
         c.m_phase = 0.5;
         return c;
       }(),
       {o, OdGePoint3d(1, 0, 0)}, {"polygon 4 (0,-0.1667) (1,-0.5) (1,0.5) (0,0.1667)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, draw({c.component}, c.line));
  }
}

// Components side by side: each offset along its own copy of the polyline, mitred at the corner.
TEST_F(DgLinetyper, ComponentsWithDifferentOffsets)
{
  DgLinetypeComponent left = componentOf({stroke(1)}, 0), right = left;
  left.m_offset = 1.0;
  right.m_offset = -0.5;
  EXPECT_EQ((std::vector<std::string>{"polyline 3 (0,2) (2,2) (2,4)", "polyline 3 (0,-1) (5,-1) (5,4)"}),
            draw({left, right}, {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0)}, 2.0));
}

// Symbols: placed at their stroke (start, end, middle), turned by their rotation, at the
// curve's start and end (pulled back by its size) and at vertices along the bisector, cut with
// their stroke at the curve's end. The unit symbol shows its origin and x axis.
TEST_F(DgLinetyper, SymbolsAtStrokesEndsAndVertices)
{
  auto symbolAt = [](double length, OdInt32 position, OdUInt32 flags, double rotation = 0.0) {
    DgLinetypeStroke s = stroke(length, length > 0.0);
    s.m_symbolId = dgId(2);
    s.m_symbolPosition = position;
    s.m_symbolFlags = flags;
    s.m_symbolRotation = rotation;
    return s;
  };
  using S = DgLinetypeStroke;
  const OdGePoint3d o(0, 0, 0);
  struct Case
  {
    const char* name;
    DgLinetypeComponent component;
    std::vector<OdGePoint3d> line;
    double scale;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"in the middle of its dash", componentOf({symbolAt(4, 3, 0), stroke(1, false)}), {o, OdGePoint3d(4, 0, 0)}, 1,
       {"polyline 2 (0,0) (4,0)", "polyline 2 (2,0) (3,0)"}},
      {"turned a quarter", componentOf({symbolAt(4, 3, 0, kHalfPi), stroke(1, false)}), {o, OdGePoint3d(4, 0, 0)}, 1,
       {"polyline 2 (0,0) (4,0)", "polyline 2 (2,0) (2,1)"}},
      {"at its stroke's end", componentOf({symbolAt(4, 2, 0), stroke(1, false)}), {o, OdGePoint3d(4, 0, 0)}, 1,
       {"polyline 2 (0,0) (4,0)", "polyline 2 (4,0) (5,0)"}},
      {"fixed direction while the curve turns", componentOf({symbolAt(4, 1, S::kSymbolIgnoresDirection),
                                                             stroke(1, false)}),
       {o, OdGePoint3d(0, 4, 0)}, 1, {"polyline 2 (0,0) (0,4)", "polyline 2 (0,0) (1,0)"}},
      {"at the start of a curve along -x", componentOf({stroke(1), stroke(1, false), symbolAt(0, 0, S::kSymbolAtStart)}),
       {o, OdGePoint3d(-2, 0, 0)}, 1, {"polyline 2 (0,0) (-1,0)", "polyline 2 (0,0) (-1,0)"}},
      {"at the end, pulled back by its size", componentOf({stroke(1), stroke(1, false), symbolAt(0, 0, S::kSymbolAtEnd)}),
       {o, OdGePoint3d(8, 0, 0)}, 2, {"polyline 2 (0,0) (2,0)", "polyline 2 (4,0) (6,0)", "polyline 2 (6,0) (8,0)"}},
      {"at a corner along the bisector",
       componentOf({stroke(1), stroke(1, false), symbolAt(0, 0, S::kSymbolAtVertices)}),
       {o, OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0)}, 1,
       {"polyline 2 (0,0) (1,0)", "polyline 2 (2,0) (2,1)", "polyline 2 (2,0) (2.7071,0.7071)"}},
      {"cut with its dash at the curve's end", componentOf({symbolAt(3, 3, 0), stroke(1, false)}),
       {o, OdGePoint3d(2, 0, 0)}, 1, {"polyline 2 (0,0) (2,0)", "polyline 2 (1.5,0) (2,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, draw({c.component}, c.line, c.scale));
  }
  // A circle in segment mode is one curve: no vertex symbols at its tessellation's corners.
  DgLinetypeComponent vertexSymbols = componentOf({stroke(1), stroke(1, false), symbolAt(0, 0, S::kSymbolAtVertices)});
  vertexSymbols.m_flags = DgLinetypeComponent::kSegmentMode;
  record().m_components.clear();
  record().m_components.append(vertexSymbols);
  m_node->setupLinetype(nullptr, 1.0, 0.0);
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  m_sink.calls.clear();
  in().emitCircle(o, 3.0, OdGeVector3d::kZAxis, nullptr);
  size_t symbols = 0;   // a unit symbol on the circle reaches out of it
  for (const RecordingSink::Call& call : m_sink.calls)
    for (const OdGePoint3d& p : call.points)
      if (p.distanceTo(o) > 3.05) {
        ++symbols;
        break;
      }
  EXPECT_FALSE(m_sink.calls.empty());
  EXPECT_EQ(0u, symbols);
}

// Bad input: an unopened symbol is left out, the rest drawn; a long line is walked in bounded
// work.
TEST_F(DgLinetyper, BadInputAndBounds)
{
  DgLinetypeStroke lost = stroke(1);
  lost.m_symbolId = dgId(8);
  lost.m_symbolPosition = 3;
  record().m_components.append(componentOf({lost, stroke(1, false)}));
  m_node->setupLinetype(dgId(1), 1.0, 0.0);
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)};
  in().emitPolyline(2, line, nullptr, nullptr, -1);
  EXPECT_EQ((std::vector<std::string>{"polyline 2 (0,0) (1,0)"}), dgCalls(m_sink));
  m_sink.calls.clear();
  const OdGePoint3d far[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1e6, 0, 0)};
  in().emitPolyline(2, far, nullptr, nullptr, -1);
  EXPECT_TRUE(m_sink.calls.empty()) << "more than 50000 iterations: the component fails";
  const OdGePoint3d zero[2] = {OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0)};
  in().emitPolyline(2, zero, nullptr, nullptr, -1);
  EXPECT_TRUE(m_sink.calls.empty()) << "no length";
  // A zigzag of 40000 segments 0.5 long: 10000 dashes, each round one corner.
  std::vector<OdGePoint3d> zigzag;
  for (int i = 0; i <= 40000; ++i) zigzag.emplace_back(i * 0.3, (i % 2) * 0.4, 0.0);
  in().emitPolyline(OdInt32(zigzag.size()), zigzag.data(), nullptr, nullptr, -1);
  ASSERT_EQ(10000u, m_sink.calls.size());
  EXPECT_EQ(3u, m_sink.calls[1].points.size());
  EXPECT_TRUE(m_sink.calls[1].points[0].isEqualTo(zigzag[4])) << "the second dash from length 2";
}

}  // namespace
