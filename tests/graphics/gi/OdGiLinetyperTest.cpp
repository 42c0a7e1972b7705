// Tests of the linetype applier and the linetyper stage.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "graphics/gi/OdGiTextStyleTraits.h"
#include "graphics/gi/linetyper/OdGiLinetypeApplier.h"
#include "graphics/gi/linetyper/OdGiDgLinetyper.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeTraits.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
OdGiLinetyperDash element(double length)
{
  OdGiLinetyperDash d;
  d.length = length;
  return d;
}

OdGiLinetyperDashes pattern(std::initializer_list<double> lengths)
{
  OdGiLinetyperDashes p;
  for (double l : lengths) p.m_dashes.append(element(l));
  p.setPatternLength(0.0);
  return p;
}

// What a walk reported, as text: "s a b" for a dash, "p a" for a dot.
class Taker : public OdGiLinetypeApplier::SegTaker
{
public:
  std::vector<std::string> log;
  void addPoint(double t) override { log.push_back("p " + num(t)); }
  void addSegment(double a, double b) override { log.push_back("s " + num(a) + " " + num(b)); }
  void addElement(double t, const OdGiLinetyperDash&) override { log.push_back("e " + num(t)); }
  static std::string num(double v)
  {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(v) < 1e-12 ? 0.0 : v);
    return text;
  }
};

TEST(LinetypeApplier, LaysPatternsAlongCurves)
{
  GraphicsKitScope kit;
  struct Case
  {
    const char* name;
    std::initializer_list<double> elements;
    double length;
    bool closed;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"leading gap, partial pieces at both ends", {-1, 2, -1}, 10, false,
       {"s 0 0.5", "s 0.5 2.5", "s 4.5 6.5", "s 7.5 8.5"}},
      {"leading gap, no leftover", {-1, 2, -1}, 9, false, {"s 1 3", "s 5 7"}},
      {"a lone dash has no gap: continuous", {0.5}, 7, false, {"s 0 7"}},
      {"a lone gap: dots, the leftover split", {-1}, 9.5, false,
       {"p 0", "p 1.25", "p 2.25", "p 3.25", "p 4.25", "p 5.25", "p 6.25", "p 7.25", "p 8.25", "p 9.5"}},
      {"closed curves fit whole repetitions", {1, -1}, 9, true,
       {"s 0 0.9", "s 1.8 2.7", "s 3.6 4.5", "s 5.4 6.3", "s 7.2 8.1"}},
      {"shorter than one pattern: continuous", {3, -1}, 3.99, false, {"s 0 3.99"}},
      {"a million dashes per unit: continuous", {5e-7, -5e-7}, 1, false, {"s 0 1"}},
      {"zero length with a dash: one dot", {1, -1}, 0, false, {"p 0"}},
      {"no dash on a short curve: nothing", {0, -1}, 0.5, false, {}},
  };
  OdGiLinetypeApplierPtr applier = OdGiLinetypeApplier::createObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    applier->setLinetype(pattern(c.elements), 1.0);
    Taker taker;
    const bool walked = applier->apply(c.length, c.closed, taker, 0);
    EXPECT_EQ(!c.expected.empty(), walked);
    EXPECT_EQ(c.expected, taker.log);
  }
  Taker taker;
  EXPECT_THROW(applier->apply(std::nan(""), false, taker, 0), OdError);
}

TEST(LinetypeApplier, RepetitionsAreBounded)
{
  GraphicsKitScope kit;
  OdGiLinetypeApplierPtr applier = OdGiLinetypeApplier::createObject();
  applier->setLinetype(pattern({0.5, -0.5}), 1.0);
  Taker walked, continuous;
  applier->apply(50000.0, false, walked, 2);
  EXPECT_EQ(50001u, walked.log.size());   // two half dashes at the ends
  applier->apply(50001.0, false, continuous, 2);
  EXPECT_EQ(std::vector<std::string>{"s 0 50001"}, continuous.log);
}

OdDbStub* stub(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

// A linetype record: its dashes, or a flag for the special linetypes.
class LinetypeRecord : public OdGiDrawableImpl<>
{
public:
  OdGiLinetyperDashes m_pattern;
  OdUInt32 m_flags = 0;
  bool m_designFile = false;   // the dashes, as a record of the design-file kind
  mutable int m_opens = 0;
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    ++m_opens;
    if (m_flags) return m_flags;
    // The design-file linetyper asks through its own face: the dashes as one component.
    if (OdGiDgLinetypeTraitsPtr dg = OdGiDgLinetypeTraits::castFrom(traits)) {
      std::vector<double> lengths;
      for (const OdGiLinetyperDash& d : m_pattern.m_dashes) lengths.push_back(d.length);
      dg->setComponents(DgLinetypeComponents().append(testDgComponent(lengths)));
      return OdUInt32(OdGiLinetyper::kDesignFileKind);
    }
    OdGiLinetypeTraitsPtr linetype = OdGiLinetypeTraits::castFrom(traits);
    linetype->setLinetype(m_pattern.m_dashes, 0.0);
    return m_designFile ? OdUInt32(OdGiLinetyper::kDesignFileKind) : 0u;
  }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

// A text style record of text size 2.
class StyleRecord : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override
  {
    OdGiTextStyle style;
    style.setTextSize(2.0);
    OdGiTextStyleTraits::castFrom(traits)->setTextStyle(style);
    return 0;
  }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

class RecordContext : public TestGiContext
{
public:
  OdStaticRxObject<LinetypeRecord> m_dashed;
  OdStaticRxObject<StyleRecord> m_style;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub* id) const override
  {
    if (id == stub(1)) return OdSmartPtr<OdGiDrawable>(&m_dashed);
    if (id == stub(2)) return OdSmartPtr<OdGiDrawable>(&m_style);
    return OdSmartPtr<OdGiDrawable>();
  }
};

// Also keeps the shapes: their position, direction and number.
class ShapeSink : public RecordingSink
{
public:
  void emitShape(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d&, OdInt32 number,
                 const OdGiTextStyle*, const OdGeVector3d*) override
  {
    const OdGePoint3d p[2] = {position, OdGePoint3d(direction.x, direction.y, direction.z)};
    calls.push_back({"shape " + std::to_string(number), {p[0], p[1]}, false});
  }
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* v, const OdGiEdgeData*, const OdGiFaceData*,
                const OdGiVertexData*) override
  {
    calls.push_back({"mesh", std::vector<OdGePoint3d>(v, v + rows * columns), false});
  }
};

class LinetyperContext : public TestConveyorContext
{
public:
  OdStaticRxObject<RecordContext> m_records;
  OdUInt32 m_flags = 0;
  // When set, every change of the traits sets their linetype up on it again, as a view does.
  OdGiLinetyper* m_pFollower = nullptr;
  OdUInt32 drawContextFlags() const override { return m_flags; }
  void onTraitsModified() override
  {
    TestConveyorContext::onTraitsModified();
    if (m_pFollower) m_pFollower->setupLinetype(m_traits.m_lineType, 1.0, 0.0);
  }
  OdGiContext& giContext() const override { return const_cast<RecordContext&>(static_cast<const RecordContext&>(m_records)); }
};

class Linetyper : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  LinetyperContext m_context;
  OdGiLinetyperPtr m_node;
  OdGiConveyorEntryPoint m_entry;
  ShapeSink m_sink;
  void SetUp() override
  {
    m_context.m_records.m_dashed.m_pattern = pattern({1, -1});
    m_node = OdGiLinetyper::createObject();
    m_node->setDrawContext(&m_context);
    m_node->output().setDestination(m_sink);
    m_node->input().addSource(m_entry);
  }
  void TearDown() override { m_node->input().removeSource(m_entry); }
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
  // The lengths of the pieces the sink received.
  std::vector<double> pieces() const
  {
    std::vector<double> lengths;
    for (const auto& c : m_sink.calls) {
      double l = 0.0;
      for (size_t i = 1; i < c.points.size(); ++i) l += c.points[i].distanceTo(c.points[i - 1]);
      lengths.push_back(std::round(l * 1e6) / 1e6);
    }
    return lengths;
  }
};

TEST_F(Linetyper, DashesPolylinesAtTheScale)
{
  EXPECT_EQ(&m_sink, &in());   // continuous until set up
  EXPECT_EQ(0u, m_node->setupLinetype(stub(1), 2.0, 0.0));
  EXPECT_NE(&m_sink, &in());
  // A pattern of 4 units on 12: dashes of 2, the first one split between both ends.
  const OdGePoint3d line[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 8, 0)};
  in().emitPolyline(3, line);
  EXPECT_EQ(std::vector<double>({1, 2, 2, 1}), pieces());
  ASSERT_EQ(3u, m_sink.calls[1].points.size());   // the dash round the corner keeps it
  EXPECT_EQ(OdGePoint3d(4, 0, 0), m_sink.calls[1].points[1]);
  m_sink.calls.clear();
  const OdGePoint3d one(1, 1, 0);
  in().emitPolyline(1, &one);
  EXPECT_EQ(1u, m_sink.calls.size());
}

// A record of the design-file kind: the standard linetyper leaves it aside (its sources stay on
// the destination), the design-file linetyper dashes it through its own traits face, but passes
// lightweight polylines on whole.
TEST_F(Linetyper, TheDesignFileLinetyperDashesWhatTheStandardOneSetsAside)
{
  struct PlineSink : ShapeSink
  {
    void emitPline(const OdGiPolyline&, const OdGeMatrix3d*, OdUInt32, OdUInt32) override
    {
      calls.push_back({"pline", {}, false});
    }
  };
  m_context.m_records.m_dashed.m_designFile = true;
  EXPECT_EQ(OdUInt32(OdGiLinetyper::kDesignFileKind), m_node->setupLinetype(stub(1), 2.0, 0.0));
  EXPECT_EQ(&m_sink, &in());

  ASSERT_NE(nullptr, OdGiDgLinetyper::desc());
  EXPECT_EQ(OdGiLinetyper::desc(), OdGiDgLinetyper::desc()->getParentClass());
  OdGiDgLinetyperPtr second = OdGiDgLinetyper::createObject();
  ASSERT_FALSE(second.isNull());
  ASSERT_NE(nullptr, second->dgLinetypeTraits());
  EXPECT_TRUE(OdGiLinetypeTraits::castFrom(second->dgLinetypeTraits()).isNull()) << "a face of its own";
  m_node->input().removeSource(m_entry);
  m_node = second;
  PlineSink sink;
  m_node->setDrawContext(&m_context);
  m_node->output().setDestination(sink);
  m_node->input().addSource(m_entry);
  EXPECT_EQ(OdUInt32(OdGiLinetyper::kDesignFileKind), m_node->setupLinetype(stub(1), 2.0, 0.0));
  EXPECT_NE(static_cast<OdGiConveyorGeometry*>(&sink), &in());
  const OdGePoint3d line[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 8, 0)};
  in().emitPolyline(3, line);
  // Dash 2, gap 2 along 12: the dashes from 0, 4 and 8, the middle one from the corner.
  EXPECT_EQ("polyline 2\npolyline 2\npolyline 2\n", sink.log());
  sink.calls.clear();
  TestPolyline pline;
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(8, 0)};
  pline.bulges = {0.0, 0.0};
  pline.startWidths = {0.0, 0.0};
  pline.endWidths = {0.0, 0.0};
  in().emitPline(pline, nullptr, 0, 0);
  EXPECT_EQ("pline 0\n", sink.log()) << "passed on whole";
}

TEST_F(Linetyper, WidePolylinesAreDashedAtTheirWidth)
{
  m_node->setupLinetype(stub(1), 1.0, 0.0);   // 1 on, 1 off
  TestPolyline pline;
  // A straight segment from width 2 to width 4, 8 long: four dashes of 1, the first split
  // between the ends: five filled outlines.
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(8, 0)};
  pline.bulges = {0.0, 0.0};
  pline.startWidths = {2.0, 0.0};
  pline.endWidths = {4.0, 0.0};
  in().emitPline(pline, nullptr, 0, 0);
  ASSERT_EQ("polygon 4\npolygon 4\npolygon 4\npolygon 4\npolygon 4\n", m_sink.log());
  // The dash from 1.5 to 2.5: half widths 1.1875 and 1.3125 across the line.
  const auto& dash = m_sink.calls[1].points;
  EXPECT_NEAR(1.5, dash[0].x, 1e-9);
  EXPECT_NEAR(1.1875, dash[0].y, 1e-9);
  EXPECT_NEAR(1.3125, dash[1].y, 1e-9);
  EXPECT_NEAR(-1.3125, dash[2].y, 1e-9);
  EXPECT_NEAR(-1.1875, dash[3].y, 1e-9);

  // A half circle of constant width 1: the pattern is measured at the outer edge (radius 1.25
  // of 1), the outlines are rings that follow the arc (within the sampling's sag).
  m_sink.calls.clear();
  TestPolyline arc;
  arc.points = {OdGePoint2d(0, 0), OdGePoint2d(2, 0)};
  arc.bulges = {1.0, 0.0};
  arc.constantWidth = 1.0;
  in().emitPline(arc, nullptr, 0, 0);
  ASSERT_FALSE(m_sink.calls.empty());
  size_t polygons = 0;
  for (const auto& c : m_sink.calls) {
    ASSERT_EQ("polygon", c.kind);
    ++polygons;
    for (const OdGePoint3d& p : c.points) {
      const double r = p.distanceTo(OdGePoint3d(1, 0, 0));
      EXPECT_TRUE(std::fabs(r - 0.5) < 0.01 || std::fabs(r - 1.5) < 0.01) << r;
    }
  }
  EXPECT_EQ(3u, polygons);   // pi * 1.25 = 3.93 units: two whole dashes and two halves at the ends
  // Segments past the count are left; zero and NaN widths are drawn as plain dashes.
  m_sink.calls.clear();
  TestPolyline thin;
  thin.points = {OdGePoint2d(0, 0), OdGePoint2d(8, 0), OdGePoint2d(8, 8)};
  thin.bulges = {0.0, 0.0, 0.0};
  thin.startWidths = {std::nan(""), 0.0, 0.0};
  thin.endWidths = {0.0, 2.0, 0.0};
  in().emitPline(thin, nullptr, 0, 1);
  EXPECT_EQ("polyline 2\npolyline 2\npolyline 2\npolyline 2\npolyline 2\n", m_sink.log());
  m_sink.calls.clear();
  in().emitPline(thin, nullptr, 1, 1);
  EXPECT_EQ("polygon 4\npolygon 4\npolygon 4\npolygon 4\npolygon 4\n", m_sink.log());
  // Widths that are all zero draw as without width: the pattern starts again on each segment,
  // and with plinegen runs on round the corner, a dash over the vertex going out per segment.
  thin.startWidths = {0.0, 0.0, 0.0};
  thin.endWidths = {0.0, 0.0, 0.0};
  thin.points = {OdGePoint2d(0, 0), OdGePoint2d(7, 0), OdGePoint2d(7, 7)};
  m_sink.calls.clear();
  in().emitPline(thin, nullptr, 0, 0);
  EXPECT_EQ(std::vector<double>({1, 1, 1, 1, 1, 1, 1, 1}), pieces());
  thin.plinegen = true;
  m_sink.calls.clear();
  in().emitPline(thin, nullptr, 0, 0);
  EXPECT_EQ(std::vector<double>({0.5, 1, 1, 1, 1, 1, 1, 0.5}), pieces());
  thin.points = {OdGePoint2d(0, 0), OdGePoint2d(8, 0), OdGePoint2d(8, 8)};
  m_sink.calls.clear();
  in().emitPline(thin, nullptr, 0, 0);
  EXPECT_EQ(std::vector<double>({0.5, 1, 1, 1, 0.5, 0.5, 1, 1, 1, 0.5}), pieces());
  EXPECT_EQ(OdGePoint3d(8, 0, 0), m_sink.calls[4].points[1]);   // the dash over the vertex, in two
  EXPECT_EQ(OdGePoint3d(8, 0, 0), m_sink.calls[5].points[0]);
}

// Arcs of a polyline are dashed as arcs (a dash of a whole turn would be a circle) and, with
// per-segment markers, each segment's pieces carry the segment's marker.
TEST_F(Linetyper, PolylineArcsAreDashedAsArcsWithTheirSegmentsMarkers)
{
  m_node->setupLinetype(stub(1), 1.0, 0.0);   // 1 on, 1 off
  TestPolyline pline;
  // A half circle of radius 2 (length 2 pi) from (0, 0) to (4, 0), then a line back.
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4)};
  pline.bulges = {1.0, 0.0, 0.0};
  m_context.m_flags = 0x40;
  in().emitPline(pline, nullptr, 0, 0);
  ASSERT_FALSE(m_sink.calls.empty());
  size_t arcs = 0;
  for (const auto& c : m_sink.calls) {
    if (c.kind != "arc") continue;
    ++arcs;
    EXPECT_TRUE(c.points[0].isEqualTo(OdGePoint3d(2, 0, 0))) << c.points[0].x;   // its centre
  }
  EXPECT_EQ(4u, arcs);   // 2 pi long: dashes from 0.5 to 1.5, 2.5 to 3.5, 4.5 to 5.5 and the start
  std::vector<OdGsMarker> markers;   // as they change
  for (OdGsMarker m : m_context.m_markers)
    if (markers.empty() || markers.back() != m) markers.push_back(m);
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2}), markers);
  // A transform that stretches the arc: it is dashed as sampled polylines.
  m_sink.calls.clear();
  OdGeMatrix3d stretch;
  stretch.setToScaling(2.0, 1.0, 1.0);
  in().emitPline(pline, &stretch, 0, 1);
  ASSERT_FALSE(m_sink.calls.empty());
  for (const auto& c : m_sink.calls) EXPECT_EQ("polyline", c.kind);
}

TEST_F(Linetyper, WidePolylinesWithPlinegenRunThePatternOn)
{
  m_node->setupLinetype(stub(1), 1.0, 0.0);   // 1 on, 1 off
  TestPolyline pline;
  pline.plinegen = true;
  pline.constantWidth = 1.0;
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(5, 0), OdGePoint2d(5, 3)};
  pline.bulges = {0.0, 0.0, 0.0};
  // The extents of each outline.
  auto boxes = [this]() {
    std::vector<std::string> out;
    for (const auto& c : m_sink.calls) {
      OdGeExtents3d box;
      for (const OdGePoint3d& p : c.points) box.addPoint(p);
      char text[96];
      std::snprintf(text, sizeof text, "%g %g %g %g", box.minPoint().x, box.minPoint().y, box.maxPoint().x,
                    box.maxPoint().y);
      out.push_back(text);
    }
    return out;
  };
  in().emitPline(pline, nullptr, 0, 0);
  // Along 8 units: the dash from 5.5 to 6.5 lies 0.5 to 1.5 up the second segment.
  EXPECT_EQ((std::vector<std::string>{"0 -0.5 0.5 0.5", "1.5 -0.5 2.5 0.5", "3.5 -0.5 4.5 0.5",
                                      "4.5 0.5 5.5 1.5", "4.5 2.5 5.5 3"}),
            boxes());
  // A dash over the vertex: two outlines meeting there, each along its own segment.
  m_sink.calls.clear();
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4)};
  in().emitPline(pline, nullptr, 0, 0);
  EXPECT_EQ((std::vector<std::string>{"0 -0.5 0.5 0.5", "1.5 -0.5 2.5 0.5", "3.5 -0.5 4 0.5", "3.5 0 4.5 0.5",
                                      "3.5 1.5 4.5 2.5", "3.5 3.5 4.5 4"}),
            boxes());
  // A width that changes along a segment: dashed segment by segment instead.
  m_sink.calls.clear();
  pline.constantWidth = 0.0;
  pline.startWidths = {1.0, 1.0, 0.0};
  pline.endWidths = {2.0, 1.0, 0.0};
  in().emitPline(pline, nullptr, 0, 0);
  EXPECT_EQ(6u, m_sink.calls.size());
}

TEST_F(Linetyper, EmbeddedShapesSitInTheFrameOfTheirSegment)
{
  // dash 1, a shape of scale 0.5 lifted 0.25 to the left and turned a quarter, gap 1.
  OdGiLinetyperDashes p = pattern({1, 0, -1});
  p.m_dashes[1].flags = OdGiLinetyperDash::kShape;
  p.m_dashes[1].shapeNumber = 132;
  p.m_dashes[1].shapeScale = 0.5;
  p.m_dashes[1].shapeOffset = OdGeVector2d(0.0, 0.25);
  p.m_dashes[1].shapeRotation = 3.14159265358979323846 / 2;
  p.m_dashes[1].styleId = stub(2);
  m_context.m_records.m_dashed.m_pattern = p;
  m_node->setupLinetype(stub(1), 1.0, 0.0);
  // Up the Y axis, 4 long, in the XY plane: two repetitions; the first dash is split between
  // both ends, so the shapes sit at 0.5 and 2.5.
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 4, 0)};
  in().emitPolyline(2, line, &OdGeVector3d::kZAxis);
  std::vector<OdGePoint3d> at;
  for (const auto& c : m_sink.calls)
    if (c.kind == "shape 132") {
      at.push_back(c.points[0]);
      // Turned a quarter from the tangent (0, 1): (-1, 0), times 0.5 times the style's size 2.
      EXPECT_TRUE(c.points[1].isEqualTo(OdGePoint3d(-1, 0, 0))) << c.points[1].x << " " << c.points[1].y;
    }
  ASSERT_EQ(2u, at.size());
  EXPECT_TRUE(at[0].isEqualTo(OdGePoint3d(-0.25, 0.5, 0)));
  EXPECT_TRUE(at[1].isEqualTo(OdGePoint3d(-0.25, 2.5, 0)));
  // A style that does not open draws no shape.
  m_sink.calls.clear();
  p.m_dashes[1].styleId = stub(7);
  m_context.m_records.m_dashed.m_pattern = p;
  m_node->setupLinetype(stub(1), 2.0, 0.0);
  in().emitPolyline(2, line, &OdGeVector3d::kZAxis);
  for (const auto& c : m_sink.calls) EXPECT_EQ("polyline", c.kind);
}

TEST_F(Linetyper, FinePatternsAndUnknownRecordsAreContinuous)
{
  // 2 units at scale 1 against a minimum of 2: drawn; of 2.01: too fine.
  EXPECT_EQ(0u, m_node->setupLinetype(stub(1), 1.0, 2.0));
  EXPECT_NE(&m_sink, &in());
  EXPECT_EQ(OdUInt32(OdGiLinetyper::kTooFine), m_node->setupLinetype(stub(1), 1.0, 2.01));
  EXPECT_EQ(&m_sink, &in());
  EXPECT_EQ(OdUInt32(OdGiLinetyper::kContinuous | OdGiLinetyper::kTooFine), m_node->setupLinetype(stub(9), 1.0, 0.0));
  EXPECT_EQ(&m_sink, &in());
  m_context.m_records.m_dashed.m_flags = OdGiLinetyper::kByLayer;
  m_node->setupLinetype(stub(1), 3.0, 0.0);
  EXPECT_EQ(&m_sink, &in());
}

TEST_F(Linetyper, TheCacheOpensARecordOnce)
{
  m_node->enableCache();
  m_node->setupLinetype(stub(1), 1.0, 0.0);
  m_node->setupLinetype(stub(9), 1.0, 0.0);
  m_node->setupLinetype(stub(1), 2.0, 0.0);
  EXPECT_EQ(1, m_context.m_records.m_dashed.m_opens);
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(12, 0, 0)};
  in().emitPolyline(2, line);
  EXPECT_EQ(std::vector<double>({1, 2, 2, 1}), pieces());
}

TEST_F(Linetyper, BadCoordinatesAndDensePatternsStayBounded)
{
  m_context.m_records.m_dashed.m_pattern = pattern({5e-7, -5e-7});
  m_node->setupLinetype(stub(1), 1.0, 0.0);
  const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  in().emitPolyline(2, line);
  EXPECT_EQ(std::vector<double>({1}), pieces());
  m_sink.calls.clear();
  const OdGePoint3d bad[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(std::nan(""), 0, 0)};
  in().emitPolyline(2, bad);
  EXPECT_TRUE(m_sink.calls.empty());

  // Wide polylines: the dense pattern gives one outline per segment (with plinegen too: the
  // outline is split at the vertex); empty ones and those without a place draw nothing; a NaN bulge is straight.
  const double nan = std::nan("");
  TestPolyline wide;
  wide.constantWidth = 1.0;
  wide.points = {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)};
  wide.bulges = {nan, 0.0, 0.0};
  for (bool plinegen : {false, true}) {
    m_sink.calls.clear();
    wide.plinegen = plinegen;
    in().emitPline(wide, nullptr, 0, 0);
    EXPECT_EQ("polygon 4\npolygon 4\n", m_sink.log());
  }
  m_sink.calls.clear();
  TestPolyline empty;
  empty.constantWidth = 1.0;
  in().emitPline(empty, nullptr, 0, 0);
  TestPolyline lost;
  lost.constantWidth = 1.0;
  lost.points = {OdGePoint2d(0, 0), OdGePoint2d(nan, 0)};
  lost.bulges = {0.5, 0.0};
  in().emitPline(lost, nullptr, 0, 0);
  lost.plinegen = true;
  in().emitPline(lost, nullptr, 0, 0);
  EXPECT_LE(m_sink.calls.size(), 2u);

  // A long zigzag without width under the dense pattern, with plinegen: too many repetitions,
  // so drawn continuous, one piece per segment.
  TestPolyline zigzag;
  zigzag.plinegen = true;
  for (int i = 0; i <= 2000; ++i) {
    zigzag.points.push_back(OdGePoint2d(i, i % 2));
    zigzag.bulges.push_back(0.0);
  }
  m_sink.calls.clear();
  in().emitPline(zigzag, nullptr, 0, 0);
  EXPECT_EQ(2000u, m_sink.calls.size());
}

TEST_F(Linetyper, CirclesAreDashedWithWholeRepetitions)
{
  OdGeDoubleArray deviations;
  deviations.resize(5, 0.001);
  m_node->setDeviation(deviations);
  m_node->setupLinetype(stub(1), 1.0, 0.0);
  in().emitCircle(OdGePoint3d(0, 0, 0), 10.0, OdGeVector3d::kZAxis);
  const std::vector<double> dashes = pieces();
  // 2 pi 10 / 2 = 31.4: 31 repetitions, each dash stretched a little.
  ASSERT_EQ(31u, dashes.size());
  for (double d : dashes) EXPECT_NEAR(3.14159265 * 20 / 62, d, 1e-3);
}
TEST_F(Linetyper, DistortedPlinegenPiecesAreCutWhereSegmentsMeetWithTheirMarkers)
{
  m_node->setupLinetype(stub(1), 4.0, 0.0);   // 4 on, 4 off
  TestPolyline pline;
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(5, 0), OdGePoint2d(5, 2)};
  pline.bulges = {0.0, 0.0, 0.0};
  pline.plinegen = true;
  m_context.m_flags = 0x40;
  OdGeMatrix3d stretch;
  stretch.setToScaling(2.0, 1.0, 1.0);   // segments 10 and 2 long
  in().emitPline(pline, &stretch, 0, 0);
  // 12 long: dashes from 0 to 4 and from 8 to 12, cut at 10, where the segments meet.
  EXPECT_EQ(std::vector<double>({4, 2, 2}), pieces());
  std::vector<OdGsMarker> markers;   // as they change
  for (OdGsMarker m : m_context.m_markers)
    if (markers.empty() || markers.back() != m) markers.push_back(m);
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2}), markers);
  // Without markers the dash round the corner stays whole.
  m_context.m_flags = 0;
  m_sink.calls.clear();
  in().emitPline(pline, &stretch, 0, 0);
  EXPECT_EQ(std::vector<double>({4, 4}), pieces());
}

TEST_F(Linetyper, UnfilledShellsAndMeshesHaveTheirEdgesDashed)
{
  m_node->setupLinetype(stub(1), 1.0, 0.0);   // 1 on, 1 off
  const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                 OdGePoint3d(0, 10, 0)};
  const OdInt32 face[5] = {4, 0, 1, 2, 3};
  const OdGePoint3d grid[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0),
                               OdGePoint3d(10, 10, 0)};
  struct Case
  {
    OdGiFillType fill;
    OdUInt32 drawFlags;
    std::string shell, mesh;   // what the sink receives first
  };
  const Case cases[] = {{kOdGiFillNever, 0, "polyline", "polyline"},
                        {kOdGiFillAlways, 0, "shell", "mesh"},
                        {kOdGiFillAlways, 0x8000, "shell", "mesh"}};   // the fill, then dashed edges
  for (const Case& c : cases) {
    m_context.m_traits.m_fillType = c.fill;
    m_context.m_traits.m_drawFlags = c.drawFlags;
    m_sink.calls.clear();
    const int modified = m_context.m_traitsModified;
    in().emitShell(4, square, 5, face);
    // The secondary-colour fill is drawn with the colour changed and changed back.
    EXPECT_EQ(c.drawFlags ? modified + 2 : modified, m_context.m_traitsModified);
    ASSERT_FALSE(m_sink.calls.empty());
    EXPECT_EQ(c.shell, m_sink.calls.front().kind.substr(0, c.shell.size())) << c.fill << " " << c.drawFlags;
    if (c.fill == kOdGiFillNever || c.drawFlags) {
      EXPECT_EQ("polyline", m_sink.calls.back().kind);
      EXPECT_GT(m_sink.calls.size(), 10u);   // 40 long: 20 dashes
    }
    m_sink.calls.clear();
    in().emitMesh(2, 2, grid);
    ASSERT_FALSE(m_sink.calls.empty());
    EXPECT_EQ(c.mesh, m_sink.calls.front().kind);
  }
}

// Edges with linetypes of their own: each is dashed by its own, and one whose linetype is
// continuous (the stage is then out of the chain, yet its edges still reach it) is drawn whole.
TEST_F(Linetyper, EdgesOfShellsAndMeshesAreDashedByTheirOwnLinetypes)
{
  m_context.m_traits.m_fillType = kOdGiFillNever;
  m_context.m_pFollower = m_node.get();
  const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                 OdGePoint3d(0, 10, 0)};
  const OdInt32 face[5] = {4, 0, 1, 2, 3};
  const OdGePoint3d grid[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0),
                               OdGePoint3d(10, 10, 0)};
  // Dashed (1 on, 1 off), continuous (a record that does not open), dashed, continuous.
  OdDbStub* const linetypes[4] = {stub(1), stub(9), stub(1), stub(9)};
  OdGiEdgeData edges;
  edges.setLinetypes(linetypes);
  for (const bool mesh : {false, true}) {
    SCOPED_TRACE(mesh ? "mesh" : "shell");
    m_node->setupLinetype(stub(1), 1.0, 0.0);
    m_sink.calls.clear();
    if (mesh) in().emitMesh(2, 2, grid, &edges);
    else in().emitShell(4, square, 5, face, &edges);
    const std::vector<double> lengths = pieces();
    EXPECT_EQ(2, std::count(lengths.begin(), lengths.end(), 10.0));   // the continuous edges, whole
    EXPECT_GT(lengths.size(), 10u);                                   // the dashed ones: 5 or more each
    for (double l : lengths) EXPECT_TRUE(l == 10.0 || l <= 1.0) << l;
  }
  m_context.m_pFollower = nullptr;
}

TEST_F(Linetyper, ThickPolylinesAreDashedExtrudedByTheirThickness)
{
  m_node->setupLinetype(stub(1), 1.0, 0.0);   // 1 on, 1 off
  TestPolyline pline;
  // A half circle of radius 2 from (0, 0) to (4, 0), then a line up, 3 thick; with plinegen,
  // without, wide and (twice as large) placed by a uniform scale.
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4)};
  pline.bulges = {1.0, 0.0, 0.0};
  pline.thick = 3.0;
  OdGeMatrix3d twice;
  twice.setToScaling(2.0);
  struct Case
  {
    bool plinegen;
    double width;
    const OdGeMatrix3d* xfm;
    std::vector<std::string> kinds;   // the kinds of piece drawn
  };
  const Case cases[] = {{true, 0.0, nullptr, {"arc", "polyline"}},
                        {false, 0.0, nullptr, {"arc", "polyline"}},
                        {true, 0.5, nullptr, {"polygon"}},
                        {false, 0.0, &twice, {"arc", "polyline"}}};
  for (const Case& c : cases) {
    pline.plinegen = c.plinegen;
    pline.constantWidth = c.width;
    m_sink.calls.clear();
    in().emitPline(pline, c.xfm, 0, 0);
    ASSERT_FALSE(m_sink.calls.empty());
    std::vector<std::string> kinds;
    for (const auto& call : m_sink.calls) {
      EXPECT_TRUE(call.hasExtrusion) << call.kind;
      if (std::find(kinds.begin(), kinds.end(), call.kind) == kinds.end()) kinds.push_back(call.kind);
    }
    EXPECT_EQ(c.kinds, kinds) << c.plinegen << " " << c.width;
  }
}

// Also keeps the ends of every elliptical arc and NURBS curve, with the length between them.
class CurveSink : public ShapeSink
{
public:
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType, const OdGeVector3d* e) override
  {
    keep("ellipse", arc, e);
  }
  void emitNurbs(const OdGeNurbCurve3d& curve) override { keep("nurbs", curve, nullptr); }
  std::vector<double> lengths;

private:
  void keep(const char* kind, const OdGeCurve3d& curve, const OdGeVector3d* e)
  {
    OdGeInterval range;
    curve.getInterval(range);
    calls.push_back({kind, {curve.evalPoint(range.lowerBound()), curve.evalPoint(range.upperBound())}, e != nullptr});
    lengths.push_back(curve.length(range.lowerBound(), range.upperBound()));
  }
};

class AnalyticLinetyper : public Linetyper
{
protected:
  CurveSink m_curves;
  void SetUp() override
  {
    Linetyper::SetUp();
    m_node->output().setDestination(m_curves);
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.001);
    m_node->setDeviation(deviations);
    m_node->setupLinetype(stub(1), 1.0, 0.0);   // 1 on, 1 off
  }
  std::vector<std::string> kinds() const
  {
    std::vector<std::string> k;
    for (const auto& c : m_curves.calls) k.push_back(c.kind);
    return k;
  }
};

TEST_F(AnalyticLinetyper, CirclesAndArcsAreDashedAsArcs)
{
  EXPECT_FALSE(m_node->firstSwitch());
  m_node->setFirstSwitch(true);
  EXPECT_TRUE(m_node->firstSwitch());
  EXPECT_FALSE(m_node->secondSwitch());
  // 2 pi 10 long: 31 whole repetitions, each dash an arc of a 62nd of the turn.
  in().emitCircle(OdGePoint3d(1, 2, 0), 10.0, OdGeVector3d::kZAxis);
  ASSERT_EQ(std::vector<std::string>(31, "arc"), kinds());
  for (const auto& c : m_curves.calls) {
    EXPECT_TRUE(c.points[0].isEqualTo(OdGePoint3d(1, 2, 0)));
    EXPECT_NEAR(10.0, c.points[1].x, 1e-12);
    EXPECT_NEAR(6.283185307179586 / 62, c.points[1].y, 1e-9);
  }
  // A half turn of radius 2 (2 pi long) both ways round: arcs of positive sweep, the dashes from
  // 0 to 1, 2 to 3, 4 to 5 and 6 to the end.
  for (double sweep : {3.141592653589793, -3.141592653589793}) {
    m_curves.calls.clear();
    in().emitCircularArc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0), sweep,
                         kOdGiArcSimple, nullptr);
    double swept = 0.0;
    for (const auto& c : m_curves.calls) {
      EXPECT_EQ("arc", c.kind);
      EXPECT_GT(c.points[1].y, 0.0);
      swept += c.points[1].y * 2.0;
    }
    EXPECT_NEAR(6.283185307179586 - 3.0, swept, 1e-9) << sweep;
  }
  // Through three points: the circle; collinear points: their closed outline dashed, or, for an
  // arc, a point at the start.
  m_curves.calls.clear();
  in().emitCircleThroughPoints(OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0), OdGePoint3d(-10, 0, 0));
  EXPECT_EQ(std::vector<std::string>(31, "arc"), kinds());
  for (double y : {2.0, -2.0}) {   // half turns either way round
    m_curves.calls.clear();
    in().emitArcThroughPoints(OdGePoint3d(2, 0, 0), OdGePoint3d(0, y, 0), OdGePoint3d(-2, 0, 0));
    double swept = 0.0;
    for (const auto& c : m_curves.calls) swept += c.points[1].y * 2.0;
    EXPECT_NEAR(6.283185307179586 - 3.0, swept, 1e-9) << y;
  }
  m_curves.calls.clear();
  in().emitCircleThroughPoints(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(4, 0, 0));
  ASSERT_FALSE(m_curves.calls.empty());
  for (const auto& c : m_curves.calls) EXPECT_EQ("polyline", c.kind);
  m_curves.calls.clear();
  in().emitArcThroughPoints(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(4, 0, 0));
  ASSERT_EQ(1u, m_curves.calls.size());
  EXPECT_EQ(1u, m_curves.calls[0].points.size());
  // Switched off, circles reach the sink as their tessellation again.
  m_node->setFirstSwitch(false);
  m_curves.calls.clear();
  in().emitCircle(OdGePoint3d(0, 0, 0), 10.0, OdGeVector3d::kZAxis);
  ASSERT_FALSE(m_curves.calls.empty());
  for (const auto& c : m_curves.calls) EXPECT_EQ("polyline", c.kind);
}

TEST_F(AnalyticLinetyper, EllipsesAndNurbsCurvesAreDashedAsPiecesOfThemselves)
{
  m_node->setSecondSwitch(true);
  // A whole ellipse of radii 10 and 5 (about 48.4 long): 24 whole repetitions.
  const OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10.0, 5.0);
  in().emitEllipArc(ellipse, nullptr, kOdGiArcSimple, nullptr);
  ASSERT_EQ(std::vector<std::string>(24, "ellipse"), kinds());
  const double perimeter = ellipse.length();
  for (double l : m_curves.lengths) EXPECT_NEAR(perimeter / 48, l, 1e-3);
  // A NURBS line 10 long: dashes of 1 along it, as NURBS curves on it.
  m_curves.calls.clear();
  m_curves.lengths.clear();
  const OdGeNurbCurve3d line(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  in().emitNurbs(line);
  ASSERT_FALSE(m_curves.calls.empty());
  double dashed = 0.0;
  for (size_t i = 0; i < m_curves.calls.size(); ++i) {
    EXPECT_EQ("nurbs", m_curves.calls[i].kind);
    EXPECT_NEAR(0.0, m_curves.calls[i].points[0].y, 1e-12);
    dashed += m_curves.lengths[i];
  }
  EXPECT_NEAR(5.0, dashed, 1e-6);
  // Off: the simplifier's polylines.
  m_node->setSecondSwitch(false);
  m_curves.calls.clear();
  in().emitEllipArc(ellipse, nullptr, kOdGiArcSimple, nullptr);
  ASSERT_FALSE(m_curves.calls.empty());
  for (const auto& c : m_curves.calls) EXPECT_EQ("polyline", c.kind);
}
}  // namespace
