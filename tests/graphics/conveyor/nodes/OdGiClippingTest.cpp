// Tests of the clipping stages: the orthogonal clipper with its spatial filter and prism
// intersector, and the clip stages of the model-to-view processor.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorEntryPoint.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/conveyor/nodes/OdGiOrthoClipper.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/conveyor/nodes/ClipperFixture.h"

namespace
{
// Twice the signed area of a closed outline in XY.
double area2(const std::vector<OdGePoint3d>& p)
{
  // Shoelace sum: each edge from u to v adds the cross product of its ends, so a counter-clockwise
  // outline comes out positive and a clockwise one negative. The unit square gives 2. An empty
  // outline gives 0, because the loop body with its modulo is not entered. Z is ignored.
  double a = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const OdGePoint3d& u = p[i];
    // The modulo joins the last point to the first. An outline that already repeats its first
    // point stays correct, since an edge between equal points adds nothing.
    const OdGePoint3d& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

bool within(const OdGePoint3d& p, double x0, double y0, double x1, double y1)
{
  // Cut points are computed, so they may miss an edge by rounding; the edges themselves count as
  // inside. A not-a-number coordinate fails the comparisons and so is reported as not within.
  const double e = 1e-9;
  return p.x >= x0 - e && p.x <= x1 + e && p.y >= y0 - e && p.y <= y1 + e;
}

// TEST_F builds identifiers from the fixture's name, which a template with arguments cannot give;
// the typedef supplies a plain one.
typedef ClipperFixture<RecordingSink> Clipper;

TEST_F(Clipper, WithoutBoundaryItIsNotInThePath)
{
  // The destination is asked for anew at each step. The source was linked in SetUp before there
  // was a boundary, so setting or clearing one has to reroute a link that already exists.
  EXPECT_EQ(&m_sink, &in());
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 10)});
  EXPECT_NE(&m_sink, &in());
  boundary({});
  EXPECT_EQ(&m_sink, &in());
}

TEST_F(Clipper, RectangleKeepsWholeCurvesInsideAndCutsCrossingOnes)
{
  // Two points stand for the opposite corners of an upright rectangle, lower left first.
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 10)});
  in().emitCircle(OdGePoint3d(5, 5, 0), 1.0, OdGeVector3d::kZAxis);        // inside: passes whole
  in().emitCircle(OdGePoint3d(50, 5, 0), 1.0, OdGeVector3d::kZAxis);       // outside: dropped
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ("circle", m_sink.calls[0].kind);
  m_sink.calls.clear();
  // The circle spans x from 8 to 12, so the edge at x = 10 runs through its centre and only the
  // left half may remain.
  in().emitCircle(OdGePoint3d(10, 5, 0), 2.0, OdGeVector3d::kZAxis);       // crossing: cut
  ASSERT_FALSE(m_sink.calls.empty());
  // Staying within the rectangle is not enough: a cut that stopped short of the edge would pass
  // that check too. At least one kept point has to lie on x = 10.
  bool reachedEdge = false;
  for (const auto& c : m_sink.calls) {
    EXPECT_EQ("polyline", c.kind);
    for (const OdGePoint3d& p : c.points) {
      EXPECT_TRUE(within(p, 0, 0, 10, 10)) << p.x << " " << p.y;
      reachedEdge = reachedEdge || std::fabs(p.x - 10.0) < 1e-9;
    }
  }
  EXPECT_TRUE(reachedEdge);
}

TEST_F(Clipper, PolylinesAreCutAtTheBoundaryAndTheZLimits)
{
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)})
    square.append(p);
  // The same square given by its four corners, this time with Z limited to 0..1. The line below
  // enters at x = 0 and leaves at y = 10, and its middle vertex has to survive between the two
  // cuts.
  m_clipper->setBoundary(square, true, 0.0, true, 1.0);
  const OdGePoint3d line[3] = {OdGePoint3d(-5, 5, 0.5), OdGePoint3d(5, 5, 0.5), OdGePoint3d(5, 15, 0.5)};
  in().emitPolyline(3, line);
  ASSERT_EQ(1u, m_sink.calls.size());
  const auto& p = m_sink.calls[0].points;
  ASSERT_EQ(3u, p.size());
  EXPECT_EQ(OdGePoint3d(0, 5, 0.5), p[0]);
  EXPECT_EQ(OdGePoint3d(5, 5, 0.5), p[1]);
  EXPECT_EQ(OdGePoint3d(5, 10, 0.5), p[2]);
  m_sink.calls.clear();
  // Seen in XY this segment is a single point inside the square, so only the Z limits can cut it:
  // -1..3 becomes 0..1.
  const OdGePoint3d rising[2] = {OdGePoint3d(5, 5, -1), OdGePoint3d(5, 5, 3)};
  in().emitPolyline(2, rising);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ(OdGePoint3d(5, 5, 0), m_sink.calls[0].points[0]);
  EXPECT_EQ(OdGePoint3d(5, 5, 1), m_sink.calls[0].points[1]);
}

// Two corners: a polyline whose points lie strictly inside passes as it came, one that meets or
// crosses the edges or holds a point without a place goes through the cutting as before.
TEST_F(Clipper, CornersPassAPolylineInsideWholeAndCutTheOthers)
{
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 10)}, true, -1.0, true, 1.0);
  const OdGePoint3d inside[3] = {OdGePoint3d(1, 1, 0), OdGePoint3d(9, 1, 0.5), OdGePoint3d(9, 9, -0.5)};
  in().emitPolyline(3, inside);
  ASSERT_EQ(1u, m_sink.calls.size());
  ASSERT_EQ(3u, m_sink.calls[0].points.size());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(inside[i], m_sink.calls[0].points[size_t(i)]);
  // Each case sends one segment. When points is 0 nothing may come out, and first is not looked
  // at.
  struct Case
  {
    const char* what;
    OdGePoint3d a, b;
    size_t points;       // in the one polyline kept (0: nothing kept)
    OdGePoint3d first;   // its first point
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"crossing the right edge", OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0), 2, OdGePoint3d(5, 5, 0)},
      {"crossing the upper Z limit", OdGePoint3d(5, 5, 0), OdGePoint3d(5, 5, 3), 2, OdGePoint3d(5, 5, 0)},
      {"from the left edge", OdGePoint3d(0, 5, 0), OdGePoint3d(5, 5, 0), 2, OdGePoint3d(0, 5, 0)},
      {"with a point without a place", OdGePoint3d(5, nan, 0), OdGePoint3d(5, 5, 0), 0, OdGePoint3d()},
      {"outside", OdGePoint3d(20, 5, 0), OdGePoint3d(25, 5, 0), 0, OdGePoint3d()},
  };
  for (const Case& c : cases) {
    m_sink.calls.clear();
    const OdGePoint3d line[2] = {c.a, c.b};
    in().emitPolyline(2, line);
    // Leaves the case here because the checks below index the first call, which does not exist
    // when nothing was kept.
    if (c.points == 0) {
      EXPECT_TRUE(m_sink.calls.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(1u, m_sink.calls.size()) << c.what;
    ASSERT_EQ(c.points, m_sink.calls[0].points.size()) << c.what;
    EXPECT_EQ(c.first, m_sink.calls[0].points[0]) << c.what;
    for (const OdGePoint3d& p : m_sink.calls[0].points)
      EXPECT_TRUE(within(p, 0, 0, 10, 10) && p.z >= -1.0 && p.z <= 1.0) << c.what;
  }
}

// What the stage measures to sort it is counted when it is not sorted inside; told that what
// comes lay inside, it passes such primitives whole unmeasured, and still cuts polylines.
TEST_F(Clipper, MeasuredInsidePassesMeasuredPrimitivesWholeAndCountsThoseSortedApart)
{
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 10)});
  // Reading the counter also resets it, so each expectation below covers just the primitives sent
  // since the previous read.
  EXPECT_EQ(0u, m_clipper->takeMeasuredApart());
  in().emitCircle(OdGePoint3d(5, 5, 0), 1.0, OdGeVector3d::kZAxis);
  EXPECT_EQ(0u, m_clipper->takeMeasuredApart()) << "inside";
  in().emitCircle(OdGePoint3d(10, 5, 0), 2.0, OdGeVector3d::kZAxis);
  in().emitCircle(OdGePoint3d(50, 5, 0), 1.0, OdGeVector3d::kZAxis);
  EXPECT_EQ(2u, m_clipper->takeMeasuredApart()) << "crossing and outside";
  EXPECT_EQ(0u, m_clipper->takeMeasuredApart()) << "taken";
  m_sink.calls.clear();
  // From here the caller vouches for what it sends. The circle that was cut before, reaching to x
  // = 12, now arrives whole as a circle.
  m_clipper->setMeasuredInside(true);
  in().emitCircle(OdGePoint3d(10, 5, 0), 2.0, OdGeVector3d::kZAxis);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ("circle", m_sink.calls[0].kind) << "passed whole";
  EXPECT_EQ(0u, m_clipper->takeMeasuredApart()) << "not measured";
  m_sink.calls.clear();
  const OdGePoint3d crossing[2] = {OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0)};
  in().emitPolyline(2, crossing);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ(OdGePoint3d(10, 5, 0), m_sink.calls[0].points[1]) << "polylines are cut exactly";
  // The promise holds until it is withdrawn; afterwards the same circle is measured, cut and
  // counted again.
  m_clipper->setMeasuredInside(false);
  m_sink.calls.clear();
  in().emitCircle(OdGePoint3d(10, 5, 0), 2.0, OdGeVector3d::kZAxis);
  ASSERT_FALSE(m_sink.calls.empty());
  EXPECT_EQ("polyline", m_sink.calls[0].kind) << "cut again";
  EXPECT_EQ(1u, m_clipper->takeMeasuredApart());
}

TEST_F(Clipper, ConcaveBoundaryCutsPolygonsToItsArea)
{
  // An L of area 75 inside the square 0..10.
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5), OdGePoint2d(5, 5), OdGePoint2d(5, 10),
            OdGePoint2d(0, 10)});
  // The square overlaps the L by 1 on every outer side, so the result must be the whole L: 10 x 5
  // for the foot plus 5 x 5 for the upright, 75 in all.
  const OdGePoint3d square[4] = {OdGePoint3d(-1, -1, 0), OdGePoint3d(11, -1, 0), OdGePoint3d(11, 11, 0),
                                 OdGePoint3d(-1, 11, 0)};
  in().emitPolygon(4, square);
  double area = 0.0;
  for (const auto& c : m_sink.calls) {
    EXPECT_EQ("polygon", c.kind);
    // The concave result may arrive in several pieces, so their areas are summed. Taking the
    // absolute value per piece keeps pieces of opposite winding from cancelling out.
    area += std::fabs(area2(c.points)) / 2.0;
  }
  EXPECT_NEAR(75.0, area, 1e-9);
  // A line into the notch stops at its edge.
  m_sink.calls.clear();
  // At y = 7 the L reaches only from x = 0 to 5, so the segment from 2 to 8 has to end at 5
  // although it never leaves the surrounding square.
  const OdGePoint3d across[2] = {OdGePoint3d(2, 7, 0), OdGePoint3d(8, 7, 0)};
  in().emitPolyline(2, across);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ(OdGePoint3d(5, 7, 0), m_sink.calls[0].points[1]);
}

TEST_F(Clipper, RotatedSquarePassesInsideCurvesWholeAndCutsCrossingOnes)
{
  // This square stands on its corner: its points satisfy |x - 5| + |y - 5| <= 10. Its sides are
  // about 7.07 from the centre and its corners 10, so a circle of radius 1 fits inside while one
  // of radius 8 crosses each side but misses the corners.
  boundary({OdGePoint2d(5, -5), OdGePoint2d(15, 5), OdGePoint2d(5, 15), OdGePoint2d(-5, 5)});
  in().emitCircle(OdGePoint3d(5, 5, 0), 1.0, OdGeVector3d::kZAxis);
  ASSERT_EQ(1u, m_sink.calls.size());
  EXPECT_EQ("circle", m_sink.calls[0].kind);
  m_sink.calls.clear();
  in().emitCircle(OdGePoint3d(5, 5, 0), 8.0, OdGeVector3d::kZAxis);   // crosses all four sides
  ASSERT_FALSE(m_sink.calls.empty());
  for (const RecordingSink::Call& call : m_sink.calls) {
    EXPECT_EQ("polyline", call.kind);
    for (const OdGePoint3d& p : call.points) EXPECT_LE(std::fabs(p.x - 5) + std::fabs(p.y - 5), 10.0 + 1e-9);
  }
}

TEST_F(Clipper, InfiniteLinesBecomeSegmentsInside)
{
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 10)});
  in().emitXline(OdGePoint3d(0, 5, 0), OdGePoint3d(1, 5, 0));
  // The ray starts in the middle and runs up to y = 10, hence length 5. Extended backwards like
  // the line above, it would measure 10.
  in().emitRay(OdGePoint3d(5, 5, 0), OdGePoint3d(5, 6, 0));
  ASSERT_EQ(2u, m_sink.calls.size());
  EXPECT_NEAR(10.0, m_sink.calls[0].points[0].distanceTo(m_sink.calls[0].points[1]), 1e-9);
  EXPECT_NEAR(5.0, m_sink.calls[1].points[0].distanceTo(m_sink.calls[1].points[1]), 1e-9);
}

TEST_F(Clipper, BadBoundariesAndCoordinates)
{
  const OdGePoint2d one(1, 1);
  // One point is neither a pair of corners nor an outline, so it raises, whereas an empty list
  // simply removes the boundary.
  EXPECT_THROW(m_clipper->setBoundary(1, &one, false, 0.0, false, 0.0), OdError);
  // A boundary without area keeps nothing.
  boundary({OdGePoint2d(3, 3), OdGePoint2d(3, 3)});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The bad point sits in the middle, so both segments of the polyline touch it and neither has
  // two usable ends.
  const OdGePoint3d line[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(nan, 1, 0), OdGePoint3d(5, 5, 0)};
  in().emitPolyline(3, line);
  in().emitCircle(OdGePoint3d(3, 3, 0), 1.0, OdGeVector3d::kZAxis);
  in().emitPolygon(3, line);
  EXPECT_TRUE(m_sink.calls.empty());
  // Not-a-number points never come out of a cut (a rectangle passes what lies inside it whole,
  // as an unclipped chain would).
  boundary({OdGePoint2d(-10, -10), OdGePoint2d(10, -10), OdGePoint2d(0, 10)});
  // The sink is known to be empty here, so the loop below sees only what the triangle let through.
  // It may be nothing at all; the test asks only that no kept point is not finite.
  in().emitPolyline(3, line);
  in().emitPolygon(3, line);
  for (const auto& c : m_sink.calls)
    for (const OdGePoint3d& p : c.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  // Corners given right-to-left and top-to-bottom reject everything from then on.
  boundary({OdGePoint2d(0, 10), OdGePoint2d(10, 0)});
  // A valid rectangle does not lift the rejection: even the circle at its centre is dropped. SetUp
  // creates a new clipper for each test, so the state does not carry over to others.
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 10)});
  m_sink.calls.clear();
  in().emitCircle(OdGePoint3d(5, 5, 0), 1.0, OdGeVector3d::kZAxis);
  EXPECT_TRUE(m_sink.calls.empty());
}

class ModelToView : public ::testing::Test
{
protected:
  // Declared first, so it is set up before the other members and destroyed after them.
  GraphicsKitScope m_kit;
  TestConveyorContext m_context;
  OdGiModelToViewProcPtr m_proc;
  OdGiConveyorEntryPoint m_model, m_eye;
  RecordingSink m_sink;
  void SetUp() override
  {
    m_proc = OdGiModelToViewProc::createObject();
    m_proc->setDrawContext(&m_context);
    m_proc->modelInput().addSource(m_model);
    m_proc->eyeInput().addSource(m_eye);
    m_proc->output().setDestination(m_sink);
  }
  // Members are destroyed in reverse order, so both entry points go before the processor does.
  // Unlinking them here keeps it from being left with sources that no longer exist.
  void TearDown() override
  {
    m_proc->modelInput().removeSource(m_model);
    m_proc->eyeInput().removeSource(m_eye);
  }
  OdGePoint3d through(const OdGePoint3d& p)
  {
    m_sink.calls.clear();
    m_model.destination().emitPolyline(1, &p);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one. The fallback below then avoids indexing an empty list.
    EXPECT_EQ(1u, m_sink.calls.size());
    return m_sink.calls.empty() ? OdGePoint3d() : m_sink.calls[0].points[0];
  }
  // The one polyline that the segment becomes.
  std::vector<OdGePoint3d> cut(const OdGePoint3d (&line)[2])
  {
    m_sink.calls.clear();
    m_model.destination().emitPolyline(2, line);
    EXPECT_EQ(1u, m_sink.calls.size());
    return m_sink.calls.empty() ? std::vector<OdGePoint3d>() : m_sink.calls[0].points;
  }
  static OdGiClipBoundary rectangle(double x0, double y0, double x1, double y1)
  {
    OdGiClipBoundary b;
    b.m_Points.append(OdGePoint2d(x0, y0));
    b.m_Points.append(OdGePoint2d(x1, y1));
    return b;
  }
};

TEST_F(ModelToView, TransformsApplyModelThenOutput)
{
  EXPECT_EQ(&m_sink, &m_model.destination());   // identities leave the stage out of the path
  m_proc->setEyeToOutputTransform(OdGeMatrix3d::scaling(2.0));
  m_proc->pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
  // The model translation comes first, then the output scale: (1, 1) moves to (2, 1) and doubles
  // to (4, 2). The other order would give (3, 2).
  EXPECT_EQ(OdGePoint3d(4, 2, 0), through(OdGePoint3d(1, 1, 0)));
  m_proc->popModelTransform();
  EXPECT_EQ(OdGePoint3d(2, 2, 0), through(OdGePoint3d(1, 1, 0)));
  const OdGeMatrix3d view = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis);
  m_proc->setWorldToEyeTransform(view);
  // The model stack is empty again, so eye to model is just the inverse of the view rotation. The
  // output scale, still set, has no part in it.
  EXPECT_TRUE(m_proc->eyeToModelTransform().isEqualTo(view.inverse()));
}

TEST_F(ModelToView, DeviationsFromArrayAndSource)
{
  OdGeDoubleArray five;
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) five.append(v);
  m_proc->setDeviation(five);
  EXPECT_EQ(3.0, m_proc->modelDeviation().deviation(kOdGiMaxDevForBoundary, OdGePoint3d()));
  EXPECT_EQ(5.0, m_proc->eyeDeviation().deviation(kOdGiMaxDevForFacet, OdGePoint3d()));
  EXPECT_EQ(0.0, m_proc->deviation().deviation(kOdGiMaxDevForFacet, OdGePoint3d()));
  // The array has five entries, so type 5 is one past the end and raises.
  EXPECT_THROW(m_proc->modelDeviation().deviation(OdGiDeviationType(5), OdGePoint3d()), OdError_InvalidIndex);
  struct Source : OdGiDeviation
  {
    double deviation(const OdGiDeviationType, const OdGePoint3d& p) const override { return p.x; }
  } source;
  m_proc->setDeviation(&source);
  m_proc->pushModelTransform(OdGeMatrix3d::scaling(2.0));
  EXPECT_EQ(12.0, m_proc->modelDeviation().deviation(kOdGiMaxDevForCurve, OdGePoint3d(3, 0, 0)));
  m_proc->popModelTransform();
}

TEST_F(ModelToView, ClipBoundariesNestAndUnwind)
{
  // A pop without a matching push raises.
  EXPECT_THROW(m_proc->popClipBoundary(), OdError);
  OdGiClipBoundary outer = rectangle(0, 0, 10, 10);
  m_proc->pushClipBoundary(&outer);
  EXPECT_TRUE(m_proc->isClipping());
  const OdGePoint3d line[2] = {OdGePoint3d(-5, 5, 0), OdGePoint3d(15, 5, 0)};
  EXPECT_EQ(std::vector<OdGePoint3d>({OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0)}), cut(line));
  // A nested boundary inside the outer one cuts further; one beside it rejects everything.
  OdGiClipBoundary inner = rectangle(2, 2, 4, 8);
  m_proc->pushClipBoundary(&inner);
  EXPECT_EQ(std::vector<OdGePoint3d>({OdGePoint3d(2, 5, 0), OdGePoint3d(4, 5, 0)}), cut(line));
  OdGiClipBoundary beside = rectangle(20, 20, 30, 30);
  m_proc->pushClipBoundary(&beside);
  // This rectangle shares no area with the 2..4 by 2..8 region still in force, so nothing can
  // pass.
  EXPECT_TRUE(m_proc->isClippedOut());
  // Pushes made while everything is clipped out still count. The three pops below remove these two
  // and then the rectangle beside, which brings back the state with outer and inner.
  m_proc->pushClipBoundary(&inner);
  m_proc->pushClipBoundary(&inner);
  for (int i = 0; i < 3; ++i) m_proc->popClipBoundary();
  EXPECT_FALSE(m_proc->isClippedOut());
  m_proc->popClipBoundary();
  m_proc->popClipBoundary();
  EXPECT_FALSE(m_proc->isClipping());
  EXPECT_EQ(std::vector<OdGePoint3d>({line[0], line[1]}), cut(line));
}

TEST_F(ModelToView, ClipInsideABlockTransformAndAZeroScale)
{
  // A reference at (100, 0) scaled by 2 whose clip is its block's square 0..5.
  const OdGeMatrix3d block = OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)) * OdGeMatrix3d::scaling(2.0);
  // The block scales first and then moves, so its square 0..5 covers x from 100 to 110. The line
  // from -1 to 9 becomes 98 to 118 and is cut to those limits.
  m_proc->pushModelTransform(block);
  OdGiClipBoundary clip = rectangle(0, 0, 5, 5);
  // The boundary is given in the block's own coordinates, so both matrices lead back into the
  // block.
  clip.m_xInverseBlockRefXForm = block.inverse();
  clip.m_xToClipSpace = block.inverse();
  m_proc->pushClipBoundary(&clip);
  const OdGePoint3d line[2] = {OdGePoint3d(-1, 1, 0), OdGePoint3d(9, 1, 0)};
  EXPECT_EQ(std::vector<OdGePoint3d>({OdGePoint3d(100, 2, 0), OdGePoint3d(110, 2, 0)}), cut(line));
  // Unwinds in the reverse order of the pushes: the clip goes before the transform it was set up
  // under.
  m_proc->popClipBoundary();
  m_proc->popModelTransform();
  // A zero scale collapses geometry to a point and has no inverse: the answers stay bounded.
  m_proc->pushModelTransform(OdGeMatrix3d::scaling(0.0));
  EXPECT_EQ(OdGePoint3d(0, 0, 0), through(OdGePoint3d(5, 5, 5)));
  m_sink.calls.clear();
  m_model.destination().emitCircle(OdGePoint3d(1, 1, 0), 3.0, OdGeVector3d::kZAxis);
  ASSERT_EQ(1u, m_sink.calls.size());
  for (const OdGePoint3d& p : m_sink.calls[0].points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  // The zero scale cannot be inverted, yet the matrix handed back must hold only finite numbers,
  // so all sixteen entries are checked.
  const OdGeMatrix3d& back = m_proc->worldToModelTransform();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(back.entry[r][c]));
  m_proc->popModelTransform();
}
}  // namespace
