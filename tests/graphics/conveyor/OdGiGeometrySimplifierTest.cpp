// Tests of the geometry simplifier: fill decisions, straight primitives and curve tessellation.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeVector3d.h"
#include "geometry/OdGeExtents3d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/OdRxObjectImpl.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError_InvalidIndex.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/support/TestMath.h"

namespace
{

// Records the final outputs.
class RecordingSimplifier : public OdGiGeometrySimplifier
{
public:
  RecordingSink out;
  std::string fills;   // the fill type in force at each polygon
  void polylineOut(OdInt32 n, const OdGePoint3d* p) override { out.emitPolyline(n, p, nullptr, nullptr, -1); }
  void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override
  {
    fills += traits() ? char('0' + int(traits()->fillType())) : '-';
    out.emitPolygon(n, p, nullptr, nullptr);
  }
};

class Simplifier : public ::testing::Test
{
protected:
  TestConveyorContext m_context;
  RecordingSimplifier m_s;
  void SetUp() override
  {
    m_s.setDrawContext(&m_context);
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.01);
    m_s.setDeviation(deviations);
  }
};

// The largest distance of a chain's chord midpoints from the circle of the centre and radius.
double largestChordGap(const std::vector<OdGePoint3d>& points, const OdGePoint3d& center, double radius)
{
  double gap = 0.0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const OdGePoint3d mid = points[i] + (points[i + 1] - points[i]) * 0.5;
    gap = std::max(gap, radius - mid.distanceTo(center));
  }
  return gap;
}

TEST_F(Simplifier, CircleChainIsClosedAndWithinTheDeviation)
{
  const OdGePoint3d center(5, 5, 0);
  m_s.emitCircle(center, 10.0, OdGeVector3d::kZAxis, nullptr);
  ASSERT_EQ(1u, m_s.out.calls.size());
  const auto& c = m_s.out.calls[0];
  EXPECT_EQ("polyline", c.kind);
  ASSERT_GT(c.points.size(), 10u);
  EXPECT_EQ(c.points.front(), c.points.back());   // exactly closed
  for (const OdGePoint3d& p : c.points) EXPECT_NEAR(10.0, p.distanceTo(center), 1e-9);
  EXPECT_LE(largestChordGap(c.points, center, 10.0), 0.01 + 1e-12);
}

TEST_F(Simplifier, FilledCircleGoesOutAsPolygon)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  m_s.emitCircle(OdGePoint3d(), 1.0, OdGeVector3d::kZAxis, nullptr);
  ASSERT_EQ(1u, m_s.out.calls.size());
  EXPECT_EQ("polygon", m_s.out.calls[0].kind);
}

TEST_F(Simplifier, DegenerateCirclesAndArcsBecomeStraight)
{
  const OdGePoint3d a(0, 0, 0), b(1, 1, 0), c(2, 2, 0);
  m_s.emitCircleThroughPoints(a, b, c, nullptr);
  m_s.emitArcThroughPoints(a, b, c, kOdGiArcSimple, nullptr);
  m_s.emitCircularArc(OdGePoint3d(), 0.005, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, kPi, kOdGiArcSimple,
                      nullptr);
  EXPECT_EQ("polyline 3\npolyline 2\npolyline 2\n", m_s.out.log());
  EXPECT_EQ(c, m_s.out.calls[1].points[1]);
}

TEST_F(Simplifier, ArcTypesCloseTheChain)
{
  const OdGePoint3d center(0, 0, 0);
  m_s.emitCircularArc(center, 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, kPi / 2, kOdGiArcChord, nullptr);
  m_s.emitCircularArc(center, 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, kPi / 2, kOdGiArcSector, nullptr);
  ASSERT_EQ(2u, m_s.out.calls.size());
  const auto& chord = m_s.out.calls[0].points;
  EXPECT_EQ(chord.front(), chord.back());
  const auto& sector = m_s.out.calls[1].points;
  EXPECT_EQ(center, sector[sector.size() - 2]);   // the centre, then back to the start
  EXPECT_EQ(sector.front(), sector.back());
  EXPECT_EQ(chord.size() + 1, sector.size());
}

TEST_F(Simplifier, ArcThroughPointsEndsOnItsPoints)
{
  const OdGePoint3d a(1, 0, 0), b(0, 1, 0), c(-1, 0, 0);
  m_s.emitArcThroughPoints(a, b, c, kOdGiArcSimple, nullptr);
  ASSERT_EQ(1u, m_s.out.calls.size());
  EXPECT_EQ(a, m_s.out.calls[0].points.front());
  EXPECT_EQ(c, m_s.out.calls[0].points.back());
  EXPECT_LE(largestChordGap(m_s.out.calls[0].points, OdGePoint3d(), 1.0), 0.01 + 1e-12);
}

TEST_F(Simplifier, EllipseChainStaysOnTheEllipseWithinTheDeviation)
{
  const OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 20.0, 5.0, 0.0,
                               kPi);
  m_s.emitEllipArc(ellipse, nullptr, kOdGiArcSimple, nullptr);
  ASSERT_EQ(1u, m_s.out.calls.size());
  const auto& points = m_s.out.calls[0].points;
  ASSERT_GT(points.size(), 4u);
  EXPECT_TRUE(points.front().isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(points.back().isEqualTo(OdGePoint3d(-20, 0, 0)));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // Each chord's midpoint lies within the deviation inside the ellipse.
    const OdGePoint3d m = points[i] + (points[i + 1] - points[i]) * 0.5;
    const double t = std::atan2(m.y / 5.0, m.x / 20.0);
    const OdGePoint3d onCurve(20 * std::cos(t), 5 * std::sin(t), 0);
    EXPECT_LE(m.distanceTo(onCurve), 0.01 + 1e-9);
  }
}

TEST_F(Simplifier, ExtrudedPolylineBecomesMeshOfTwoRows)
{
  const OdGePoint3d p[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  const OdGeVector3d none(0, 0, 0), up(0, 0, 2);
  m_s.emitPolyline(2, p, nullptr, &none, -1);   // a zero extrusion counts as none
  m_s.emitPolyline(2, p, nullptr, &up, -1);
  // The mesh's edges: the vertical edge at each point then the rows.
  EXPECT_EQ("polyline 2\npolyline 2\npolyline 2\npolyline 2\npolyline 2\n", m_s.out.log());
}

TEST_F(Simplifier, LightweightPolylinesDrawTheirSegmentCount)
{
  TestPolyline pline;
  pline.points = {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0), OdGePoint2d(3, 0)};
  pline.bulges = {0.0, 0.0, 0.0, 0.0};
  struct Case
  {
    OdUInt32 first, count;
    double from, to;
  };
  for (const Case& c : {Case{0, 0, 0, 3}, Case{1, 1, 1, 2}, Case{1, 2, 1, 3}, Case{2, 5, 2, 3}}) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.count));
    m_s.out.calls.clear();
    m_s.emitPline(pline, nullptr, c.first, c.count);
    ASSERT_EQ(1u, m_s.out.calls.size());
    EXPECT_EQ(c.from, m_s.out.calls[0].points.front().x);
    EXPECT_EQ(c.to, m_s.out.calls[0].points.back().x);
  }
}

// Corner i of a straight segment's quad: 0 and 1 across its start (1 on the left), 2 and 3
// across its end (2 on the left); the quad goes out from corner 1.
const OdGePoint3d& corner(const std::vector<OdGePoint3d>& quad, int i) { return quad[(i + 3) % 4]; }

// The quads a wide polyline leaves, as their corner lists.
std::vector<std::vector<OdGePoint3d>> quadsOf(const RecordingSink& sink)
{
  std::vector<std::vector<OdGePoint3d>> quads;
  for (const auto& call : sink.calls)
    if (call.kind == "polygon" && call.points.size() == 4) quads.push_back(call.points);
  return quads;
}

TEST_F(Simplifier, WideStraightSegmentsAreMitredWhereTheyMeet)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;   // the polyline's fill on (FILLMODE 1)
  struct Case
  {
    const char* name;
    std::vector<OdGePoint2d> points;
    bool closed;
    double width;   // constant width; 0: the per-segment widths below
    std::vector<double> startWidths, endWidths;
    // The first quad's end corners 2 and 3, and whether it shares them with the next.
    OdGePoint2d corner2, corner3;
    bool mitred;
  };
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1.0, {}, {}, {9.5, 0.5}, {10.5, -0.5}, true},
      {"open corner", {{0, 0}, {10, 0}, {10, 10}}, false, 2.0, {}, {}, {9, 1}, {11, -1}, true},
      {"collinear", {{0, 0}, {10, 0}, {20, 0}}, false, 1.0, {}, {}, {10, 0.5}, {10, -0.5}, false},
      // A turn sharper than twice the arc sine of a quarter keeps its overlapping quads.
      {"hairpin", {{0, 0}, {10, 0}, {0, 1}}, false, 1.0, {}, {}, {10, 0.5}, {10, -0.5}, false},
      // Widths of their own: mitred while the mitre stays within twice the wider end.
      {"widening", {{0, 0}, {10, 0}, {10, 10}}, false, 0.0, {2, 4}, {2, 4}, {8, 1}, {12, -1}, true},
      {"from nothing", {{0, 0}, {10, 0}, {10, 10}}, false, 0.0, {2, 0}, {2, 2}, {10, 1}, {10, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPolyline pline;
    pline.points = c.points;
    pline.bulges.assign(c.points.size(), 0.0);
    pline.closed = c.closed;
    pline.constantWidth = c.width;
    pline.startWidths = c.startWidths;
    pline.endWidths = c.endWidths;
    m_s.out.calls.clear();
    m_s.emitPline(pline, nullptr, 0, 0);
    const auto quads = quadsOf(m_s.out);
    const size_t segments = c.closed ? c.points.size() : c.points.size() - 1;
    ASSERT_EQ(segments, quads.size());
    EXPECT_TRUE(corner(quads[0], 2).isEqualTo(OdGePoint3d(c.corner2.x, c.corner2.y, 0)));
    EXPECT_TRUE(corner(quads[0], 3).isEqualTo(OdGePoint3d(c.corner3.x, c.corner3.y, 0)));
    // Mitred quads share their corners, the closing one included: no notch at any vertex.
    for (size_t q = 0; c.mitred && q < segments; ++q) {
      if (q + 1 == segments && !c.closed) break;
      const auto& next = quads[(q + 1) % segments];
      EXPECT_TRUE(corner(quads[q], 3).isEqualTo(corner(next, 0))) << q;
      EXPECT_TRUE(corner(quads[q], 2).isEqualTo(corner(next, 1))) << q;
    }
  }
}

TEST_F(Simplifier, WideArcsMeetTheirStraightNeighboursOnTheRadial)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  // A straight run, a half circle to the left and back: every piece of width 2.
  TestPolyline pline;
  pline.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  pline.bulges = {0.0, 1.0, 0.0, 0.0};
  pline.constantWidth = 2.0;
  m_s.emitPline(pline, nullptr, 0, 0);
  const auto quads = quadsOf(m_s.out);
  ASSERT_GT(quads.size(), 4u);
  const auto& first = quads.front();
  const auto& ringStart = quads[1];
  const auto& ringEnd = quads[quads.size() - 2];
  const auto& last = quads.back();
  // The straight quad ends where the ring starts, across the arc's start radial.
  // (The ring's quads go outer edge first, then back along the inner one.)
  EXPECT_TRUE(corner(first, 2).isEqualTo(ringStart[3]));
  EXPECT_TRUE(corner(first, 3).isEqualTo(ringStart[0]));
  EXPECT_TRUE(corner(last, 0).isEqualTo(ringEnd[1]));
  EXPECT_TRUE(corner(last, 1).isEqualTo(ringEnd[2]));
  // A width beyond the arc's diameter is drawn as the diameter: the inner edge is the centre.
  TestPolyline fat;
  fat.points = {{0, 0}, {10, 0}};
  fat.bulges = {1.0, 0.0};
  fat.constantWidth = 30.0;
  m_s.out.calls.clear();
  m_s.emitPline(fat, nullptr, 0, 0);
  for (const auto& quad : quadsOf(m_s.out)) {
    EXPECT_TRUE(quad[2].isEqualTo(OdGePoint3d(5, 0, 0)));
    EXPECT_NEAR(10.0, quad[0].distanceTo(OdGePoint3d(5, 0, 0)), 1e-9);
  }
}

// A wide arc whose radius dwarfs the deviation, or whose points are not numbers, is drawn with a
// bounded ring of quads (no count beyond what an int holds, no endless loop).
TEST_F(Simplifier, WideArcsOfAnyRadiusGetABoundedRing)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  for (double far : {1e9, 1e200, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(far);
    TestPolyline pline;
    pline.points = {{0, 0}, {far, 0}};
    pline.bulges = {1.0, 0.0};
    pline.constantWidth = 1.0;
    m_s.out.calls.clear();
    m_s.emitPline(pline, nullptr, 0, 0);
    EXPECT_LE(quadsOf(m_s.out).size(), 1024u);
  }
}

// Wide segments keep the polyline's fill: filled with FILLMODE 1, outlined with FILLMODE 0.
TEST_F(Simplifier, WideSegmentsKeepThePolylinesFill)
{
  TestPolyline pline;
  pline.points = {{0, 0}, {10, 0}, {10, 10}};
  pline.bulges = {0.0, 1.0, 0.0};
  pline.constantWidth = 2.0;
  for (OdGiFillType fill : {kOdGiFillAlways, kOdGiFillNever}) {
    m_context.m_traits.m_fillType = fill;
    m_s.fills.clear();
    m_s.emitPline(pline, nullptr, 0, 0);
    ASSERT_FALSE(m_s.fills.empty());
    EXPECT_EQ(std::string(m_s.fills.size(), char('0' + int(fill))), m_s.fills);
    EXPECT_EQ(fill, m_context.m_traits.m_fillType);
  }
}

TEST_F(Simplifier, ThinArcsStayArcsBetweenTheRunsOfTheirPolyline)
{
  TestPolyline pline;
  pline.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  pline.bulges = {0.0, 1.0, 0.0, 0.0};
  m_s.emitPline(pline, nullptr, 0, 0);
  ASSERT_EQ(3u, m_s.out.calls.size()) << m_s.out.log();
  EXPECT_EQ(2u, m_s.out.calls[0].points.size());
  EXPECT_EQ(2u, m_s.out.calls[2].points.size());
  // The half circle about (10, 5), counter-clockwise: through (15, 5).
  const auto& arc = m_s.out.calls[1].points;
  ASSERT_GT(arc.size(), 4u);
  EXPECT_TRUE(arc.front().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(arc.back().isEqualTo(OdGePoint3d(10, 10, 0)));
  for (const OdGePoint3d& p : arc) {
    EXPECT_NEAR(5.0, p.distanceTo(OdGePoint3d(10, 5, 0)), 1e-9);
    EXPECT_GE(p.x, 10.0 - 1e-9);
  }
}

// With selection markers asked for, each segment goes out alone under its own marker.
class MarkingContext : public TestConveyorContext
{
public:
  OdUInt32 drawContextFlags() const override { return 0x40; }
};

TEST_F(Simplifier, WithSelectionMarkersEachSegmentIsItsOwnRun)
{
  MarkingContext marking;
  m_s.setDrawContext(&marking);
  TestPolyline pline;
  pline.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  pline.bulges = {0.0, 0.0, 0.0, 0.0};
  m_s.emitPline(pline, nullptr, 0, 0);
  EXPECT_EQ("polyline 2\npolyline 2\npolyline 2\n", m_s.out.log());
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2, 3}), marking.m_markers);
  m_s.setDrawContext(&m_context);
}

// A device whose views draw nothing anywhere: a view to answer the render mode.
class ModeOnlyDevice : public OdGsBaseVectorizeDevice
{
public:
  RecordingSink m_sink;
  OdGiConveyorGeometry& destGeometry() override { return m_sink; }
};

class ShadedMarkingContext : public MarkingContext
{
public:
  const OdGsView* m_view = nullptr;
  const OdGsView* gsView() const override { return m_view; }
};

TEST_F(Simplifier, InShadedViewsThickSegmentsAreMeshFacesMarkedEach)
{
  GraphicsKitScope kit;
  OdSmartPtr<ModeOnlyDevice> device = OdRxObjectImpl<ModeOnlyDevice>::createObject();
  OdGsViewPtr view = device->createView();
  ShadedMarkingContext shaded;
  shaded.m_view = view.get();
  shaded.m_traits.m_fillType = kOdGiFillAlways;
  TestPolyline pline;
  pline.points = {{0, 0}, {1, 0}, {3, 0}, {3, 1}};
  pline.bulges = {0.0, 0.0, 0.0, 0.0};
  pline.thick = 2.0;
  // Flat shaded: the run becomes a mesh of two rows whose faces (the segments' walls, of area
  // 1 x 2, 2 x 2 and 1 x 2) carry the segments' markers.
  view->setMode(kFlatShaded);
  m_s.setDrawContext(&shaded);
  ASSERT_EQ(OdInt32(kFlatShaded), m_s.renderMode());
  m_s.emitPline(pline, nullptr, 0, 0);
  double area = 0.0;
  for (const auto& c : m_s.out.calls) {
    if (c.kind != "polygon") continue;
    for (size_t i = 1; i + 1 < c.points.size(); ++i)
      area += (c.points[i] - c.points[0]).crossProduct(c.points[i + 1] - c.points[0]).length() / 2.0;
    for (const OdGePoint3d& p : c.points) EXPECT_TRUE(p.z == 0.0 || p.z == 2.0) << p.z;
  }
  EXPECT_NEAR(8.0, area, 1e-9) << m_s.out.log();
  std::vector<OdGsMarker> distinct;
  for (OdGsMarker m : shaded.m_markers)
    if (distinct.empty() || distinct.back() != m) distinct.push_back(m);
  EXPECT_EQ((std::vector<OdGsMarker>{1, 2, 3}), std::vector<OdGsMarker>(distinct.begin(), distinct.begin() + std::min<size_t>(3, distinct.size())));
  m_s.setDrawContext(&m_context);
}

TEST_F(Simplifier, ShortPolygonsBecomePolylinesAndInfiniteLinesVanish)
{
  const OdGePoint3d p[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
  m_s.OdGiGeometrySimplifier::polygonOut(2, p, nullptr);   // the default output
  m_s.emitXline(p[0], p[1]);
  m_s.emitRay(p[0], p[1]);
  m_s.emitMetafile(p[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, true, false);
  EXPECT_EQ("polyline 2\n", m_s.out.log());
}

TEST_F(Simplifier, SecondaryFillDrawsFaceThenOutline)
{
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  m_context.m_traits.m_drawFlags = 0x8000;
  const OdGePoint3d p[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  m_s.emitPolygon(3, p, nullptr, nullptr);
  EXPECT_EQ("polygon 3\npolyline 4\n", m_s.out.log());
}

TEST_F(Simplifier, ShellFacesAndWires)
{
  const OdGePoint3d v[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const OdInt32 faces[5] = {4, 0, 1, 2, 3};
  m_s.emitShell(4, v, 5, faces, nullptr, nullptr, nullptr);   // not filled: the closed outline
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  m_s.emitShell(4, v, 5, faces, nullptr, nullptr, nullptr);   // filled: two triangles
  EXPECT_EQ("polyline 5\npolygon 3\npolygon 3\n", m_s.out.log());
}

TEST_F(Simplifier, FilledFacesWithHolesAreTriangulatedAroundThem)
{
  // A concave outline (an L of area 3) with a square hole of area 0.25 cut into its foot.
  const OdGePoint3d v[10] = {OdGePoint3d(0, 0, 0),    OdGePoint3d(2, 0, 0),    OdGePoint3d(2, 1, 0),
                             OdGePoint3d(1, 1, 0),    OdGePoint3d(1, 2, 0),    OdGePoint3d(0, 2, 0),
                             OdGePoint3d(1.25, 0.25, 0), OdGePoint3d(1.75, 0.25, 0), OdGePoint3d(1.75, 0.75, 0),
                             OdGePoint3d(1.25, 0.75, 0)};
  const OdInt32 faces[12] = {6, 0, 1, 2, 3, 4, 5, -4, 6, 9, 8, 7};
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  m_s.emitShell(10, v, 12, faces, nullptr, nullptr, nullptr);
  double area = 0.0;
  for (const auto& c : m_s.out.calls) {
    if (c.kind != "polygon") continue;
    ASSERT_EQ(3u, c.points.size());
    const OdGeVector3d n = (c.points[1] - c.points[0]).crossProduct(c.points[2] - c.points[0]);
    area += n.length() / 2.0;
    // No triangle covers the hole's centre or the notch of the L.
    for (const OdGePoint3d& probe : {OdGePoint3d(1.5, 0.5, 0), OdGePoint3d(1.5, 1.5, 0)}) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) {
        const OdGeVector3d e = c.points[(k + 1) % 3] - c.points[k], w = probe - c.points[k];
        s += e.x * w.y - e.y * w.x > 0 ? 1 : -1;
      }
      EXPECT_NE(3.0, std::fabs(s));
    }
  }
  EXPECT_NEAR(2.75, area, 1e-9);
}

// The filled triangles of the calls from first to end, each as its three points.
std::vector<std::vector<OdGePoint3d>> trianglesOf(const RecordingSink& out, size_t first, size_t end)
{
  std::vector<std::vector<OdGePoint3d>> triangles;
  for (size_t i = first; i < end; ++i)
    if (out.calls[i].kind == "polygon") triangles.push_back(out.calls[i].points);
  return triangles;
}

// Whether a triangle's inside holds the point.
bool covers(const std::vector<OdGePoint3d>& t, const OdGePoint3d& probe)
{
  double s = 0.0;
  for (int k = 0; k < 3; ++k) {
    const OdGeVector3d e = t[(k + 1) % 3] - t[k], w = probe - t[k];
    s += e.x * w.y - e.y * w.x > 0 ? 1 : -1;
  }
  return std::fabs(s) == 3.0;
}

// A face of the same loops at another place takes the triangles of the first one met; a face
// whose points lie elsewhere, with loops of the same sizes, gets triangles of its own.
TEST_F(Simplifier, FacesOfOneShapeAtOtherPlacesShareTheirTriangles)
{
  const OdGePoint3d l[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 0),
                            OdGePoint3d(1, 1, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(0, 2, 0)};
  auto face = [&](const OdGeVector3d& at, const OdGePoint3d& holeCorner) {
    std::vector<OdGePoint3d> v(l, l + 6);
    for (const OdGeVector3d& d : {OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0.5, 0), OdGeVector3d(0.5, 0.5, 0),
                                  OdGeVector3d(0.5, 0, 0)})
      v.push_back(holeCorner + d);
    for (OdGePoint3d& p : v) p += at;
    return v;
  };
  const OdInt32 faces[12] = {6, 0, 1, 2, 3, 4, 5, -4, 6, 7, 8, 9};
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  const OdGeVector3d far(1000.3, -7.1, 0);
  const std::vector<OdGePoint3d> a = face(OdGeVector3d(), OdGePoint3d(1.25, 0.25, 0));
  const std::vector<OdGePoint3d> b = face(far, OdGePoint3d(1.25, 0.25, 0));
  const std::vector<OdGePoint3d> c = face(OdGeVector3d(), OdGePoint3d(0.25, 1.25, 0));   // the hole in the other arm
  m_s.emitShell(10, a.data(), 12, faces, nullptr, nullptr, nullptr);
  const size_t second = m_s.out.calls.size();
  m_s.emitShell(10, b.data(), 12, faces, nullptr, nullptr, nullptr);
  const size_t third = m_s.out.calls.size();
  m_s.emitShell(10, c.data(), 12, faces, nullptr, nullptr, nullptr);
  const auto first = trianglesOf(m_s.out, 0, second), moved = trianglesOf(m_s.out, second, third);
  const auto other = trianglesOf(m_s.out, third, m_s.out.calls.size());
  ASSERT_EQ(first.size(), moved.size());
  for (size_t t = 0; t < moved.size(); ++t)
    for (int k = 0; k < 3; ++k) EXPECT_TRUE((moved[t][k] - far).isEqualTo(first[t][k], OdGeTolerance{1e-9, 1e-9})) << t;
  double area = 0.0;
  for (const auto& t : other) {
    area += (t[1] - t[0]).crossProduct(t[2] - t[0]).length() / 2.0;
    EXPECT_FALSE(covers(t, OdGePoint3d(0.5, 1.5, 0))) << "a triangle over the hole";
  }
  EXPECT_NEAR(2.75, area, 1e-9);
}

TEST_F(Simplifier, FaceListsThatRunPastTheirEndRaise)
{
  const OdGePoint3d v[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  const OdInt32 longCount[4] = {7, 0, 1, 2};
  const OdInt32 pastVertices[4] = {3, 0, 1, 5};
  for (const OdInt32* faces : {longCount, pastVertices}) {
    for (OdGiFillType fill : {kOdGiFillNever, kOdGiFillAlways}) {
      m_context.m_traits.m_fillType = fill;
      try {
        m_s.emitShell(3, v, 4, faces, nullptr, nullptr, nullptr);
        ADD_FAILURE();
      } catch (const OdError& e) {
        EXPECT_EQ(eInvalidIndex, e.code());
      }
    }
  }
}

TEST_F(Simplifier, MissingDeviationAndBadIndicesRaise)
{
  OdGeDoubleArray one;
  one.append(0.5);
  m_s.setDeviation(one);
  EXPECT_THROW(m_s.deviationFor(kOdGiMaxDevForCurve, OdGePoint3d()), OdError_InvalidIndex);
  const OdGePoint3d v[1] = {OdGePoint3d()};
  m_s.setVertexData(1, v);
  const OdInt32 bad[2] = {0, 3};
  try {
    m_s.polylineOutIndexed(2, bad);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
}

TEST_F(Simplifier, QuickTextIsItsBox)
{
  m_context.m_giContext.m_quickText = true;
  OdGiTextStyle style;
  const OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 1, 0));
  m_s.emitTextWithExtents(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, u"abc", 3, false, &style,
                          nullptr, &box);
  EXPECT_EQ("polygon 4\n", m_s.out.log());
  EXPECT_EQ(OdGePoint3d(3, 1, 0), m_s.out.calls[0].points[2]);
  EXPECT_EQ(kOdGiFillNever, m_context.m_traits.m_fillType);
}
}  // namespace
