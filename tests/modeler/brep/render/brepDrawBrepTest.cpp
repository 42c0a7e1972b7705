// The isoline pass's contour building and stroke filtering, and the pass over primitive bodies.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "geometry/OdGeSphere.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/brep/render/wrDrawBrep.h"
#include "tests/modeler/brep/brepRecordingDraw.h"

namespace
{
const double kDrawBrepPi = 3.14159265358979323846;

// One input of buildContours with its expected output. The segments and numbers run in parallel:
// numbers[i] is the loop that segments[i] belongs to.
struct DrawBrepContourCase
{
  const char* name;
  // Points in (u,v). The segment from the last point back to the first is expected whether or not
  // a loop repeats its first point.
  std::vector<std::vector<OdGePoint2d>> loops;
  std::vector<std::pair<OdGePoint2d, OdGePoint2d>> segments;
  // Only loops that give segments are counted, so a triangle after a skipped loop still gets 0,
  // not 1.
  std::vector<OdInt32> numbers;
};

TEST(BrepDrawBrep, ContoursMergeRunsAlongOneParameterLineAndSkipLoopsOfTwoPoints)
{
  // In the first case (1, 0) lies inside a run of constant v and (2, 1) inside one of constant u,
  // so six points give four segments. On the diagonal neither coordinate stays constant, so (1, 1)
  // remains a corner.
  const DrawBrepContourCase cases[] = {
      {"square with points along its sides",
       {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}},
       {{{0, 0}, {2, 0}}, {{2, 0}, {2, 2}}, {{2, 2}, {0, 2}}, {{0, 2}, {0, 0}}},
       {0, 0, 0, 0}},
      {"closing duplicates dropped",
       {{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1e-9, 0}}},
       {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}},
       {0, 0, 0}},
      {"a diagonal run is not merged",
       {{{0, 0}, {1, 1}, {2, 2}, {0, 2}}},
       {{{0, 0}, {1, 1}}, {{1, 1}, {2, 2}}, {{2, 2}, {0, 2}}, {{0, 2}, {0, 0}}},
       {0, 0, 0, 0}},
      {"a loop of two points takes no number",
       {{{5, 5}, {6, 5}, {5, 5}}, {{0, 0}, {1, 0}, {0, 1}}},
       {{{0, 0}, {1, 0}}, {{1, 0}, {0, 1}}, {{0, 1}, {0, 0}}},
       {0, 0, 0}},
      {"two loops numbered in order",
       {{{0, 0}, {4, 0}, {0, 4}}, {{1, 1}, {1, 2}, {2, 1}}},
       {{{0, 0}, {4, 0}}, {{4, 0}, {0, 4}}, {{0, 4}, {0, 0}}, {{1, 1}, {1, 2}}, {{1, 2}, {2, 1}}, {{2, 1}, {1, 1}}},
       {0, 0, 0, 1, 1, 1}},
  };
  for (const DrawBrepContourCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the loops that take their nodes from it, so it is destroyed after them.
    stNodePool pool;
    // The nulls stand in the places of the surface, the shared vertices and the edge pool; the
    // contours here come from the parameter points alone.
    wrFaceLoops faceLoops(nullptr, nullptr, nullptr, &pool);
    for (const std::vector<OdGePoint2d>& points : c.loops)
      faceLoops.startLoop().appendPoints(points.data(), points.data() + points.size(), pool);
    OdArray<OdGeLineSeg2d> segments;
    OdInt32Array numbers;
    wrDrawBrep::buildContours(segments, numbers, faceLoops);
    // Both lengths must match before the loop below indexes the expected arrays with i.
    ASSERT_EQ(c.segments.size(), segments.length());
    ASSERT_EQ(c.numbers.size(), numbers.length());
    for (OdUInt32 i = 0; i < segments.length(); ++i) {
      EXPECT_TRUE(segments[i].startPoint().isEqualTo(c.segments[i].first)) << i;
      EXPECT_TRUE(segments[i].endPoint().isEqualTo(c.segments[i].second)) << i;
      EXPECT_EQ(c.numbers[i], numbers[i]) << i;
    }
  }
}

TEST(BrepDrawBrep, StrokesMoreThanAHundredthOutsideTheDomainAreDropped)
{
  // The unit sphere: u from -pi/2 to pi/2, v from -pi to pi.
  std::unique_ptr<wrSurface> wrapper(createSurfaceWrapper(new OdGeSphere(1.0, OdGePoint3d())));
  ASSERT_TRUE(wrapper);
  const double h = kDrawBrepPi / 2;
  OdArray<OdGeLineSeg2d> strokes;
  strokes.append(OdGeLineSeg2d(OdGePoint2d(-h - 0.02, 0), OdGePoint2d(-h - 0.02, 1)));   // dropped
  strokes.append(OdGeLineSeg2d(OdGePoint2d(-h - 0.005, 0), OdGePoint2d(-h - 0.005, 1)));  // kept
  // The start lies exactly on the domain's limit and only the end is 0.02 beyond it: one end
  // outside is enough to drop a stroke.
  strokes.append(OdGeLineSeg2d(OdGePoint2d(0, -kDrawBrepPi), OdGePoint2d(0, kDrawBrepPi + 0.02)));         // dropped
  strokes.append(OdGeLineSeg2d(OdGePoint2d(0.5, -kDrawBrepPi - 0.005), OdGePoint2d(0.5, kDrawBrepPi)));    // kept
  strokes.append(OdGeLineSeg2d(OdGePoint2d(0.25, 0), OdGePoint2d(0.25, 1)));               // kept
  wrDrawBrep::dropStrokesOutsideDomain(strokes, *wrapper);
  ASSERT_EQ(3u, strokes.length());
  // Survivors keep their order and are not clamped: the first one left still lies 0.005 outside
  // the domain.
  EXPECT_DOUBLE_EQ(-h - 0.005, strokes[0].startPoint().x);
  EXPECT_DOUBLE_EQ(0.5, strokes[1].startPoint().x);
  EXPECT_DOUBLE_EQ(0.25, strokes[2].startPoint().x);
}

// The brep is attached while the file is still empty; each test builds its body into the file
// afterwards and draws it through the brep.
struct DrawBrepBody
{
  ACIS::File file;
  OdBrBrep brep;
  DrawBrepBody() { brep.attachModel(&file); }
};

TEST(BrepDrawBrep, PlanesGetLinesOnlyWithExplicitCountsAndNoUCountMeansNoLines)
{
  DrawBrepBody box;
  ASSERT_TRUE(box.file.buildBox(2, 3, 4)) << box.file.lastError();
  DrawBrepBody sphere;
  ASSERT_TRUE(sphere.file.buildSphere(3)) << sphere.file.lastError();
  struct Case
  {
    const char* name;
    DrawBrepBody* body;
    int u, v;
    bool explicitCounts;
    bool lines;
  };
  // The two box rows differ only in the flag, so it alone decides whether planes get lines. The
  // sphere needs no flag, but a u count of 0 leaves it bare even with a v count of 4.
  const Case cases[] = {
      {"box, counts not explicit", &box, 4, 4, false, false},
      {"box, explicit (4, 4)", &box, 4, 4, true, true},
      {"sphere, default counts", &sphere, 4, 4, false, true},
      {"sphere, u count 0 not explicit", &sphere, 0, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder collects calls, so each case needs a fresh one for its emptiness check.
    BrepRecordingDraw draw;
    wrDrawBrep(c.u, c.v, c.explicitCounts, false).draw(c.body->brep, &draw);
    EXPECT_EQ(c.lines, !draw.calls.empty());
    // Line markers leave remainder 1 when divided by 4, as 5 and 9 do.
    for (const BrepRecordingDraw::Call& call : draw.calls) EXPECT_EQ(1, call.marker % 4);
  }
  // A null context: nothing happens.
  wrDrawBrep(4, 4, true, false).draw(box.brep, nullptr);
}

TEST(BrepDrawBrep, GridLinesAlongAFacesStraightSidesAreItsEdgesAndNotDrawn)
{
  // Counts (2, 3) on a box: each plane's grid runs from side to side of its box in 3 and 4
  // steps; the lines on its sides are its edges, so 2 + 3 lines remain on each of the 6 faces.
  DrawBrepBody box;
  ASSERT_TRUE(box.file.buildBox(2, 3, 4)) << box.file.lastError();
  BrepRecordingDraw draw;
  wrDrawBrep(2, 3, true, false).draw(box.brep, &draw);
  // Three and four steps give 4 + 5 = 9 grid lines a face, 54 in all; dropping the four on each
  // face's sides leaves 54 - 24 = 30.
  EXPECT_EQ(30, draw.count("polyline"));
  // Nothing but polylines was recorded, so the 30 are the whole output.
  EXPECT_EQ(int(draw.calls.size()), draw.count("polyline"));
}

TEST(BrepDrawBrep, TheSeamOfAClosedFaceIsOneRuling)
{
  // The cylinder's face, cut along its seam, spans the whole turn: the grid line on the seam
  // reaches both sides of the cut but is one ruling on the surface.
  DrawBrepBody cylinder;
  ASSERT_TRUE(cylinder.file.buildFrustum(4, 1, 1, 1)) << cylinder.file.lastError();
  // Two different counts show that the number of rulings follows n.
  for (int n : {4, 10}) {
    SCOPED_TRACE(n);
    BrepRecordingDraw draw;
    wrDrawBrep(n, n, false, false).draw(cylinder.brep, &draw);
    // A turn cut into n steps has n + 1 grid lines, the first and last both on the seam; drawing
    // both would give 5 for n = 4. The exact count also rules out circles round the side and lines
    // on the planar caps, whose counts are not explicit here.
    EXPECT_EQ(n, draw.count("polyline"));
  }
}
}  // namespace
