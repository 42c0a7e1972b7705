// Tests of the plot generator and its strokes: lineweights as polygons with end and join
// shapes, plot-style linetypes, fill patterns, and bad input.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdPsPlotStyleValues.h"
#include "graphics/gi/plotgen/OdGiPlotGenerator.h"
#include "graphics/gi/plotgen/OdGiPlotStrokes.h"
#include "runtime/OdError.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
double area(const RecordingSink::Call& c)
{
  double a = 0.0;
  for (size_t i = 0; i < c.points.size(); ++i) {
    const OdGePoint3d& p = c.points[i];
    const OdGePoint3d& q = c.points[(i + 1) % c.points.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2;
}

// The strokes alone, into a sink.
class Strokes : public ::testing::Test
{
protected:
  RecordingSink m_sink;
  OdGiPlotStrokes m_strokes;
  void SetUp() override { m_strokes.setDestination(&m_sink); }
  void draw(std::vector<OdGePoint3d> points, double lineweight, bool closed, int ends, int join)
  {
    m_sink.calls.clear();
    m_strokes.setLineweight(lineweight);
    m_strokes.wide(OdInt32(points.size()), points.data(), closed, ends, ends, join);
  }
};

TEST_F(Strokes, SquareEndsReachHalfTheWidthBeyondTheLine)
{
  draw({{0, 0, 0}, {20, 0, 0}}, 10, false, 1, 5);
  ASSERT_EQ("polygon 4\npolygon 4\npolygon 4\n", m_sink.log());
  EXPECT_DOUBLE_EQ(50.0, area(m_sink.calls[0]));    // 10 x 5 before the start
  EXPECT_DOUBLE_EQ(200.0, area(m_sink.calls[1]));   // 20 long, 10 wide
  EXPECT_DOUBLE_EQ(50.0, area(m_sink.calls[2]));    // and beyond the end
  for (const OdGePoint3d& p : m_sink.calls[0].points) EXPECT_LE(p.x, 0.0);
  for (const OdGePoint3d& p : m_sink.calls[2].points) EXPECT_GE(p.x, 20.0);
}

TEST_F(Strokes, EndStylesAndThinLimit)
{
  struct Case
  {
    const char* name;
    double lineweight;
    int ends;
    std::string log;
  };
  const Case cases[] = {
      {"butt: no end shape", 10, 0, "polygon 4\n"},
      {"round ends: circles", 10, 2, "polygon 32\npolygon 4\npolygon 32\n"},
      {"object ends are round too", 10, 4, "polygon 32\npolygon 4\npolygon 32\n"},
      {"diamond ends: triangles", 10, 3, "polygon 3\npolygon 4\npolygon 3\n"},
      {"1.25 units is a plain polyline", 1.25, 1, "polyline 2\n"},
      {"1.26 units is a polygon", 1.26, 0, "polygon 4\n"},
      {"zero lineweight", 0, 1, "polyline 2\n"},
      {"no lineweight", -1, 1, "polyline 2\n"},
      {"NaN lineweight", std::nan(""), 1, "polyline 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw({{0, 0, 0}, {20, 0, 0}}, c.lineweight, false, c.ends, 5);
    EXPECT_EQ(c.log, m_sink.log());
  }
  // The circles have the half width as radius.
  draw({{0, 0, 0}, {20, 0, 0}}, 10, false, 2, 5);
  for (const OdGePoint3d& p : m_sink.calls[0].points) EXPECT_NEAR(5.0, p.distanceTo(OdGePoint3d()), 1e-9);
}

TEST_F(Strokes, JoinsOnTheOuterSide)
{
  // A right angle with a miter: the tip lies h * sqrt(2) from the corner, outside the turn.
  draw({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}}, 10, false, 0, 0);
  ASSERT_EQ("polygon 4\npolygon 4\npolygon 4\n", m_sink.log());
  const auto& miter = m_sink.calls[2].points;
  EXPECT_TRUE(miter[0].isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_NEAR(5.0 * std::sqrt(2.0), miter[2].distanceTo(OdGePoint3d(20, 0, 0)), 1e-9);
  EXPECT_GT(miter[2].x, 20.0);
  EXPECT_LT(miter[2].y, 0.0);

  struct Case
  {
    const char* name;
    std::vector<OdGePoint3d> points;
    int join;
    std::string log;
  };
  const Case cases[] = {
      {"bevel", {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}}, 1, "polygon 4\npolygon 4\npolygon 3\n"},
      {"round", {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}}, 2, "polygon 4\npolygon 4\npolygon 32\n"},
      {"straight on: no join", {{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}, 0, "polygon 4\npolygon 4\n"},
      {"segments shorter than half the width: no join", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 0,
       "polygon 4\npolygon 4\n"},
      {"a zero-length segment keeps the previous one", {{0, 0, 0}, {20, 0, 0}, {20, 0, 0}, {20, 20, 0}}, 1,
       "polygon 4\npolygon 4\npolygon 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw(c.points, 10, false, 0, c.join);
    EXPECT_EQ(c.log, m_sink.log());
  }
  // A near turn back with a miter: the tip stays within ten half widths of the corner.
  draw({{0, 0, 0}, {20, 0, 0}, {0, 0.01, 0}}, 10, false, 0, 0);
  ASSERT_EQ(3u, m_sink.calls.size());
  EXPECT_NEAR(50.0, m_sink.calls[2].points[2].distanceTo(OdGePoint3d(20, 0, 0)), 1e-9);
  // A U-turn: the join lies beyond the turning point.
  draw({{0, 0, 0}, {20, 0, 0}, {0, 0.001, 0}}, 10, false, 0, 3);
  ASSERT_EQ(3u, m_sink.calls.size());
  EXPECT_NEAR(25.0, m_sink.calls[2].points[2].x, 1e-3);
}

TEST_F(Strokes, ClosedOutlinesJoinAtEveryVertexOnce)
{
  // A square, closed by its first point: four sides and four joins, no end shapes.
  draw({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {0, 0, 0}}, 10, true, 1, 1);
  EXPECT_EQ("polygon 4\npolygon 4\npolygon 3\npolygon 4\npolygon 3\npolygon 4\npolygon 3\npolygon 3\n",
            m_sink.log());
  std::set<std::pair<double, double>> corners;
  for (const auto& c : m_sink.calls)
    if (c.points.size() == 3) corners.insert({c.points[0].x, c.points[0].y});
  EXPECT_EQ(4u, corners.size());
  // One point is a round dot.
  draw({{3, 4, 0}}, 10, false, 0, 0);
  EXPECT_EQ("polygon 32\n", m_sink.log());
}

// The plot generator between an entry point and a sink.
class PlotGenerator : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  TestConveyorContext m_context;
  OdGiPlotGeneratorPtr m_node;
  OdGiConveyorEntryPoint m_entry;
  RecordingSink m_sink;
  void SetUp() override
  {
    m_node = OdGiPlotGenerator::createObject();
    m_node->setDrawContext(&m_context);
    m_node->output().setDestination(m_sink);
    m_node->input().addSource(m_entry);
  }
  void TearDown() override { m_node->input().removeSource(m_entry); }
  OdGiConveyorGeometry& in() { return m_entry.destination(); }
  void style(int linetype, double lineweightMm, int fill = 73, int ends = 4, int joins = 5)
  {
    OdPsPlotStyleValues values;
    values.linetype = OdUInt16(linetype);
    values.lineweight = lineweightMm;
    values.fillStyle = OdUInt16(fill);
    values.lineEndStyle = OdUInt16(ends);
    values.lineJoinStyle = OdUInt16(joins);
    m_node->setPlotStyle(values);
  }
  std::vector<std::pair<double, double>> pieces() const
  {
    std::vector<std::pair<double, double>> out;
    for (const auto& c : m_sink.calls)
      out.push_back({std::round(c.points.front().x * 1e6) / 1e6, std::round(c.points.back().x * 1e6) / 1e6});
    return out;
  }
};

TEST_F(PlotGenerator, ObjectLinetypeDrawsSolidAtTheLineweight)
{
  EXPECT_EQ(48.0, m_node->resolution());
  EXPECT_TRUE(m_node->enabled());
  style(31, 25.4 * 10 / 48);   // 10 output units
  EXPECT_NEAR(10.0, m_node->lineweight(), 1e-12);
  const OdGePoint3d line[3] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
  in().emitPolyline(3, line);
  EXPECT_EQ("polygon 32\npolygon 4\npolygon 4\npolygon 32\npolygon 32\n", m_sink.log());   // round ends and join

  // A drawing context with a lineweight scale: millimetres times the scale times 100.
  struct ScaledContext : TestConveyorContext
  {
    double lineweightScale() const override { return 0.02; }
  } scaled;
  m_node->setDrawContext(&scaled);
  style(31, 0.5);
  EXPECT_NEAR(1.0, m_node->lineweight(), 1e-12);
  m_node->setDrawContext(&m_context);

  // 0.25 mm at 48 dots per inch is 0.4724 units: thin.
  m_sink.calls.clear();
  style(31, 0.25);
  EXPECT_NEAR(0.4724, m_node->lineweight(), 1e-4);
  in().emitPolyline(3, line);
  EXPECT_EQ("polyline 3\n", m_sink.log());
}

TEST_F(PlotGenerator, PlotLinetypesFitWholeRepetitions)
{
  m_node->setResolution(100);
  style(4, 0.25);   // 14 on, 36 off
  const OdGePoint3d line[2] = {{0, 0, 0}, {100, 0, 0}};
  in().emitPolyline(2, line);
  EXPECT_EQ((std::vector<std::pair<double, double>>{{0, 14}, {50, 64}}), pieces());
  // Stretched: 110 units hold two repetitions of 55.
  m_sink.calls.clear();
  const OdGePoint3d longer[2] = {{0, 0, 0}, {110, 0, 0}};
  in().emitPolyline(2, longer);
  EXPECT_EQ((std::vector<std::pair<double, double>>{{0, 15.4}, {55, 70.4}}), pieces());

  // Thick: the dashes are wide and only the line's outer ends get the end shape.
  m_sink.calls.clear();
  style(4, 2.54, 73, 1, 5);   // 10 units, square ends
  in().emitPolyline(2, line);
  EXPECT_EQ("polygon 4\npolygon 4\npolygon 4\npolygon 4\n", m_sink.log());
  EXPECT_NEAR(-5.0, m_sink.calls[0].points[1].x, 1e-9);   // the start square before 0
  double right = 0.0;
  for (const OdGePoint3d& p : m_sink.calls[3].points) right = std::max(right, p.x);
  EXPECT_NEAR(69.0, right, 1e-9);   // the end square beyond the second dash

  // The identical table entries.
  OdGeDoubleArray a, b;
  for (auto pair : {std::make_pair(2, 22), std::make_pair(12, 23), std::make_pair(28, 29)}) {
    ASSERT_TRUE(odGiPlotStyleLinetype(pair.first, a));
    ASSERT_TRUE(odGiPlotStyleLinetype(pair.second, b));
    EXPECT_EQ(a, b);
  }
  EXPECT_FALSE(odGiPlotStyleLinetype(31, a));
}

TEST_F(PlotGenerator, PolygonOutlinesAndFills)
{
  const OdGePoint3d square[4] = {{0, 0, 0}, {48, 0, 0}, {48, 48, 0}, {0, 48, 0}};
  // Solid outline: closed, round at every corner whatever the join style.
  style(0, 25.4 * 10 / 48, 73, 1, 0);
  in().emitPolygon(4, square);
  EXPECT_EQ("polygon 4\npolygon 4\npolygon 32\npolygon 4\npolygon 32\npolygon 4\npolygon 32\npolygon 32\n",
            m_sink.log());

  // Filled polygons pass as they are.
  m_sink.calls.clear();
  m_context.m_traits.m_fillType = kOdGiFillAlways;
  in().emitPolygon(4, square);
  EXPECT_EQ("polygon 4\n", m_sink.log());

  // Fill style 66 at 48 dots per inch: lines 4.8 apart both ways.
  m_sink.calls.clear();
  style(31, 0.25, 66);
  in().emitPolygon(4, square);
  std::set<double> xs, ys;
  for (const auto& c : m_sink.calls) {
    ASSERT_EQ(2u, c.points.size());
    if (std::fabs(c.points[0].y - c.points[1].y) < 1e-9) ys.insert(std::round(c.points[0].y * 1000) / 1000);
    if (std::fabs(c.points[0].x - c.points[1].x) < 1e-9) xs.insert(std::round(c.points[0].x * 1000) / 1000);
  }
  ASSERT_GE(ys.size(), 9u);
  ASSERT_GE(xs.size(), 9u);
  EXPECT_NEAR(4.8, *std::next(ys.begin(), 2) - *std::next(ys.begin(), 1), 1e-9);
  EXPECT_NEAR(4.8, *std::next(xs.begin(), 2) - *std::next(xs.begin(), 1), 1e-9);
}

TEST_F(PlotGenerator, WhatPassesAndWhatIsDropped)
{
  style(31, 0.25);
  in().emitXline(OdGePoint3d(), OdGePoint3d(1, 0, 0));
  in().emitRay(OdGePoint3d(), OdGePoint3d(1, 0, 0));
  EXPECT_EQ("", m_sink.log());
  // A circle arrives broken down.
  in().emitCircle(OdGePoint3d(), 10, OdGeVector3d::kZAxis);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ("polyline", m_sink.calls[0].kind);
  // Shells with per-vertex colours and texts in TrueType styles keep their own look.
  m_sink.calls.clear();
  const OdGePoint3d triangle[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  const OdInt32 faces[4] = {3, 0, 1, 2};
  const OdCmEntityColor colours[3];
  OdGiVertexData coloured;
  coloured.setTrueColors(colours);
  in().emitShell(3, triangle, 4, faces, nullptr, nullptr, &coloured);
  OdGiTextStyle trueType;
  const OdChar text[] = {'A', 0};
  in().emitText(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, text, 1, false, &trueType, nullptr);
  EXPECT_EQ("shell 3\ntext 3\n", m_sink.log());
  // Without colours the shell is broken down: its edges come out as polylines.
  m_sink.calls.clear();
  in().emitShell(3, triangle, 4, faces, nullptr, nullptr, nullptr);
  ASSERT_FALSE(m_sink.calls.empty());
  for (const auto& c : m_sink.calls) EXPECT_EQ("polyline", c.kind);
  // Disabled, the stage is out of the chain.
  m_node->enable(false);
  EXPECT_FALSE(m_node->enabled());
  EXPECT_EQ(&m_sink, &in());
  m_node->enable(true);
  EXPECT_NE(&m_sink, &in());
}

TEST_F(PlotGenerator, BadInputGivesBoundedResults)
{
  EXPECT_EQ(eInvalidIndex, resultOf([&] { style(32, 0.25); }));
  EXPECT_EQ(eInvalidInput, resultOf([&] { m_node->setResolution(std::nan("")); }));
  EXPECT_EQ(eInvalidInput, resultOf([&] { m_node->setResolution(0.0); }));
  EXPECT_EQ(48.0, m_node->resolution());

  // An empty polyline or polygon draws nothing.
  style(4, 5.0);
  in().emitPolyline(0, nullptr);
  in().emitPolygon(0, nullptr);
  EXPECT_EQ("", m_sink.log());

  // NaN coordinates and NaN lineweights: something bounded, no throw.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const OdGePoint3d bad[3] = {{0, 0, 0}, {nan, 0, 0}, {10, 0, 0}};
  for (double lineweight : {nan, 0.0, 5.0, std::numeric_limits<double>::infinity()}) {
    m_sink.calls.clear();
    style(4, lineweight);
    EXPECT_NO_THROW(in().emitPolyline(3, bad));
    EXPECT_NO_THROW(in().emitPolygon(3, bad));
    EXPECT_LE(m_sink.calls.size(), 16u);
  }

  // A pattern of a million dashes per unit is drawn continuous.
  m_sink.calls.clear();
  m_node->setResolution(1e-6);
  style(1, 0.0);
  const OdGePoint3d line[2] = {{0, 0, 0}, {1000, 0, 0}};
  in().emitPolyline(2, line);
  EXPECT_LE(m_sink.calls.size(), 50002u);
  m_sink.calls.clear();
  style(66 - 65 + 1, 0.0, 66);   // fill lines 1e-7 apart: beyond the stroker's limit
  const OdGePoint3d square[4] = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
  in().emitPolygon(4, square);
  EXPECT_EQ("", m_sink.log());
}
}  // namespace
