// The NURBS surface wrapper, edge sampling into a face's parameter plane (with the seam
// repair) and the grid strokes clipped to a face's loops.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeTorus.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrNurbSurface.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "modeler/brep/render/wrIsolineSink.h"
#include "tests/modeler/brep/brepRecordingDraw.h"

namespace {

// A cubic-by-linear patch over u in [0, 2] (distinct knots 0, 0.1, 1, 2) and v in [0, 1]; with
// collapse the row at u = 0 is one point (a pole at low u).
OdGeNurbSurface* knotPatch(bool collapse = false)
{
  const double uKnots[] = {0, 0, 0, 0, 0.1, 1, 2, 2, 2, 2};
  const double vKnots[] = {0, 0, 1, 1};
  OdGePoint3dArray points;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 2; ++j)
      points.append(collapse && i == 0 ? OdGePoint3d(0, 0.5, 0)
                                       : OdGePoint3d(0.4 * i, j, 0.2 * std::sin(i + j)));
  return new OdGeNurbSurface(3, 1, 0, 0, 6, 2, points, OdGeDoubleArray(), OdGeKnotVector(10, uKnots),
                             OdGeKnotVector(4, vKnots));
}

OdGeCylinder* seamCylinder()
{
  return new OdGeCylinder(1.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                          OdGeInterval(0.0, 2.0), -kWrPi, kWrPi);
}

OdGePoint2dArray square(double low, double high)
{
  OdGePoint2dArray loop;
  loop.append(OdGePoint2d(low, low));
  loop.append(OdGePoint2d(high, low));
  loop.append(OdGePoint2d(high, high));
  loop.append(OdGePoint2d(low, high));
  return loop;
}

// The index of the one pair whose v jumps by more than half a turn; -1 for none, -2 for more.
int seamJump(const OdGePoint2dArray& uv)
{
  int at = -1;
  for (OdUInt32 i = 0; i + 1 < uv.length(); ++i)
    if (std::fabs(uv[i + 1].y - uv[i].y) > kWrPi) at = at == -1 ? int(i) : -2;
  return at;
}

}  // namespace

TEST(BrepSurfaceSampling, MergedKnotsDropShortSpans)
{
  struct Case
  {
    OdGeDoubleArray knots;
    double threshold;
    OdGeDoubleArray merged;
    double smallest;
  };
  auto list = [](std::initializer_list<double> v) {
    OdGeDoubleArray a;
    for (double x : v) a.append(x);
    return a;
  };
  const double inf = kWrInfinity;
  const Case cases[] = {
      {list({0, 0.1, 1, 2}), 0.5, list({0, 1, 2}), 1.0},  // a short first span loses its inner knot
      // A short last span loses 1.9, not 2; the smallest span is taken before the merge.
      {list({0, 1, 1.9, 2}), 0.5, list({0, 1, 2}), 0.9},
      {list({0, 1, 1.2, 3}), 0.5, list({0, 1, 3}), 1.0},  // inside: the knot after the span goes
      {list({0, 1}), 0.25, list({0, 1}), 1.0},
      {list({5}), 0.5, list({5}), inf},
      {list({}), 0.5, list({}), inf},
  };
  for (const Case& c : cases) {
    double smallest = 0.0;
    const OdGeDoubleArray merged = wrNurbSurface::mergedKnots(c.knots, c.threshold, smallest);
    ASSERT_EQ(c.merged.length(), merged.length());
    for (OdUInt32 i = 0; i < merged.length(); ++i) EXPECT_EQ(c.merged[i], merged[i]);
    if (std::isinf(c.smallest))
      EXPECT_EQ(c.smallest, smallest);
    else
      EXPECT_NEAR(c.smallest, smallest, 1e-15);
  }
}

TEST(BrepSurfaceSampling, ANurbsPatchGridFollowsItsKnots)
{
  wrRenderParams p;  // grid mode 2: three intervals per merged span
  wrNurbSurface patch(knotPatch());
  patch.context = &p;
  EXPECT_NEAR(0.5, patch.meanSpan(false), 1e-15);  // 2 over four distinct knots
  EXPECT_NEAR(1.0 / 3.0, patch.maxStepU(false, nullptr), 1e-15);
  const OdGeDoubleArray positions = patch.gridPositions(false);
  const double expected[] = {0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3, 5.0 / 3, 2};
  ASSERT_EQ(7u, positions.length());
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(expected[i], positions[OdUInt32(i)], 1e-15);

  // Strokes of the whole patch: the positions at the rectangle's sides are dropped.
  wrUvLoops loops;
  OdGePoint2dArray box;
  box.append(OdGePoint2d(0, 0));
  box.append(OdGePoint2d(2, 0));
  box.append(OdGePoint2d(2, 1));
  box.append(OdGePoint2d(0, 1));
  loops.append(box);
  wrStrokeFamily u, v;
  patch.buildGridStrokes(loops, u, v);
  ASSERT_EQ(5u, u.strokes.length());
  EXPECT_EQ(u.strokes.length(), u.links.length());
  for (OdUInt32 i = 0; i < 5; ++i) {
    EXPECT_NEAR(expected[i + 1], u.strokes[i].startPoint().x, 1e-12);
    EXPECT_NEAR(expected[i + 1], u.strokes[i].endPoint().x, 1e-12);
    EXPECT_NEAR(1.0, std::fabs(u.strokes[i].endPoint().y - u.strokes[i].startPoint().y), 1e-12);
  }
  EXPECT_EQ(2u, v.strokes.length());  // v knots 0, 1: lines at 1/3 and 2/3
}

TEST(BrepSurfaceSampling, NurbsIsolinesPolesAndVertexLoops)
{
  wrNurbSurface patch(knotPatch());
  // Two control points across: no isolines unless asked for.
  wrIsolineSettings s;
  s.uCount = 4;
  s.vCount = 4;
  EXPECT_EQ(0u, patch.isolineCountU(s));
  EXPECT_EQ(0u, patch.isolineCountV(s));
  s.explicitCounts = true;
  EXPECT_EQ(5u, patch.isolineCountU(s));

  BrepRecordingDraw draw;
  wrIsolineSink isolines(draw);
  draw.curveDeviation = 0.01;
  patch.drawIsolineAtU(2.0 + 5e-11, 0.0, 1.0, isolines);  // onto the range end
  patch.drawIsolineAtU(2.0 + 1e-9, 0.0, 1.0, isolines);   // outside: nothing
  patch.drawIsolineAtV(0.5, 0.0, 2.0, isolines);
  ASSERT_EQ(2u, draw.calls.size());
  const OdGePoint3d end = patch.geSurface()->evalPoint(OdGePoint2d(2.0, 1.0));
  EXPECT_LE(draw.calls[0].points.back().distanceTo(end), 1e-9);
  for (const OdGePoint3d& q : draw.calls[1].points) {
    const OdGePoint2d uv = patch.paramOf(q, OdGeTolerance{1e-12, 1e-12});
    EXPECT_NEAR(0.5, uv.y, 1e-6);
  }
  EXPECT_FALSE(patch.hasPole(kWrPoleLowU | kWrPoleHighU | kWrPoleLowV | kWrPoleHighV));

  // Points of the patch come back to their parameters.
  for (const OdGePoint2d& q : {OdGePoint2d(0.3, 0.2), OdGePoint2d(1.5, 0.9)}) {
    const OdGePoint2d back = patch.paramOf(patch.geSurface()->evalPoint(q), OdGeTolerance{1e-12, 1e-12});
    EXPECT_NEAR(q.x, back.x, 1e-9);
    EXPECT_NEAR(q.y, back.y, 1e-9);
  }

  // Collapsed at u = 0: a pole there; with the orientation flag set a vertex loop runs from high v
  // to low.
  wrNurbSurface pole(knotPatch(true));
  EXPECT_TRUE(pole.hasPole(kWrPoleLowU));
  EXPECT_FALSE(pole.hasPole(kWrPoleHighU));
  pole.reversed = true;
  OdGePoint2dArray contour;
  pole.addVertexLoop(OdGePoint3d(0, 0.5, 0), &contour, nullptr);
  ASSERT_EQ(2u, contour.length());
  EXPECT_NEAR(0.0, contour[0].x, 1e-9);
  EXPECT_EQ(1.0, contour[0].y);
  EXPECT_EQ(0.0, contour[1].y);
  pole.reversed = false;
  contour.clear();
  pole.addVertexLoop(OdGePoint3d(0, 0.5, 0), &contour, nullptr);
  ASSERT_EQ(2u, contour.length());
  EXPECT_EQ(0.0, contour[0].y);
}

TEST(BrepSurfaceSampling, ACircleEdgeAcrossACylindersSeamSplitsAtTheSeam)
{
  wrCylinder cylinder(seamCylinder());
  cylinder.deviation = 0.01;
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0,
                           0.75 * kWrPi, 1.25 * kWrPi);
  for (bool loopSense : {true, false}) {
    SCOPED_TRACE(loopSense);
    wrEdgeSampleArrays samples;
    OdGePoint2dArray uv;
    cylinder.sampleEdge(arc.startPoint(), arc.endPoint(), true, loopSense, arc, nullptr, samples, &uv);
    ASSERT_GE(uv.length(), 6u);
    EXPECT_EQ(samples.points.length(), samples.params.length());
    for (const OdGePoint2d& q : uv) EXPECT_NEAR(1.0, q.x, 1e-9);
    const int at = seamJump(uv);
    ASSERT_GE(at, 0);
    // The polyline reaches the seam on both sides of it, and runs the loop's way.
    const OdUInt32 i = OdUInt32(at);
    EXPECT_NEAR(loopSense ? kWrPi : -kWrPi, uv[i].y, 1e-6);
    EXPECT_NEAR(loopSense ? -kWrPi : kWrPi, uv[i + 1].y, 1e-6);
    EXPECT_NEAR(loopSense ? 0.75 * kWrPi : -0.75 * kWrPi, uv.first().y, 1e-9);
    for (OdUInt32 k = 0; k < samples.points.length(); ++k)
      EXPECT_NEAR(1.0, OdGeVector3d(samples.points[k].x, samples.points[k].y, 0).length(), 1e-9);
  }
}

TEST(BrepSurfaceSampling, AClosedEdgeRunsOneTurnInsideItsCurvesInterval)
{
  wrCylinder cylinder(seamCylinder());
  cylinder.deviation = 0.01;
  const OdGeEllipArc3d circle(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 0.0,
                              2 * kWrPi);
  const OdGePoint3d start = circle.evalPoint(5.0);
  wrEdgeSampleArrays samples;
  OdGePoint2dArray uv;
  cylinder.sampleEdge(start, start, true, true, circle, nullptr, samples, &uv);
  ASSERT_GE(samples.params.length(), 6u);
  EXPECT_NEAR(5.0 - 2 * kWrPi, samples.params.first(), 1e-9);
  EXPECT_NEAR(5.0, samples.params.last(), 1e-9);
  EXPECT_EQ(uv.first().x, uv.last().x);
  EXPECT_LE(samples.points.first().distanceTo(samples.points.last()), 1e-9);
}

TEST(BrepSurfaceSampling, ALineAcrossTheSeamIsSnappedToTheEnvelope)
{
  wrCylinder cylinder(seamCylinder());
  const OdGePoint3d a(std::cos(kWrPi - 0.01), std::sin(kWrPi - 0.01), 0.5);
  const OdGePoint3d b(std::cos(kWrPi + 0.01), std::sin(kWrPi + 0.01), 0.5);
  const OdGeLineSeg3d line(a, b);
  wrEdgeSampleArrays samples;
  OdGePoint2dArray uv;
  cylinder.sampleEdge(a, b, true, true, line, nullptr, samples, &uv);
  EXPECT_EQ(samples.points.length(), uv.length());
  const int at = seamJump(uv);
  ASSERT_GE(at, 0);
  EXPECT_EQ(kWrPi, uv[OdUInt32(at)].y);
  EXPECT_EQ(-kWrPi, uv[OdUInt32(at) + 1].y);
  EXPECT_NEAR(kWrPi - 0.01, uv.first().y, 1e-9);
  EXPECT_NEAR(-kWrPi + 0.01, uv.last().y, 1e-9);
}

TEST(BrepSurfaceSampling, SamplesAreSharedMinimumsKeptAndTinyDeviationsBounded)
{
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 0.0,
                           0.5);
  wrCylinder first(seamCylinder());
  first.deviation = 10.0;  // the curve's own samples are too few: six at even steps
  wrEdgeSampleArrays samples;
  OdGePoint2dArray uv;
  first.sampleEdge(arc.startPoint(), arc.endPoint(), true, true, arc, nullptr, samples, &uv);
  EXPECT_EQ(6u, samples.points.length());
  EXPECT_EQ(6u, uv.length());
  // The second face of the edge takes the same 3D samples and maps them anew.
  const OdGePoint3dArray taken = samples.points;
  wrPlane plane(new OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
  plane.deviation = 1e-6;
  OdGePoint2dArray onPlane;
  plane.sampleEdge(arc.startPoint(), arc.endPoint(), true, true, arc, nullptr, samples, &onPlane);
  ASSERT_EQ(taken.length(), samples.points.length());
  for (OdUInt32 i = 0; i < taken.length(); ++i) EXPECT_EQ(taken[i], samples.points[i]);
  ASSERT_EQ(6u, onPlane.length());
  EXPECT_NEAR(std::cos(0.5), onPlane.last().x, 1e-9);

  // A deviation of 1e-12 on a whole circle: the samples stay bounded.
  const OdGeEllipArc3d circle(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 0.0,
                              2 * kWrPi);
  wrCylinder fine(seamCylinder());
  fine.deviation = 1e-12;
  wrEdgeSampleArrays many;
  OdGePoint2dArray manyUv;
  fine.sampleEdge(circle.startPoint(), circle.startPoint(), true, true, circle, nullptr, many, &manyUv);
  EXPECT_GE(many.points.length(), 6u);
  EXPECT_LE(many.points.length(), 20001u);
  EXPECT_EQ(many.points.length(), manyUv.length());
}

TEST(BrepSurfaceSampling, APcurveEdgeMapsItsSamplesThroughThePcurve)
{
  wrCylinder cylinder(seamCylinder());
  cylinder.deviation = 0.01;
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 0.0,
                           1.0);
  // The pcurve runs one turn off the curve's parameters: (u, v) = (1, t - 2 pi) over [-2 pi, 1 - 2 pi].
  const OdGeLineSeg2d pcurve(OdGePoint2d(1.0, -2 * kWrPi), OdGePoint2d(1.0, 1.0 - 2 * kWrPi));
  wrEdgeSampleArrays samples;
  OdGePoint2dArray uv;
  cylinder.sampleEdge(arc.startPoint(), arc.endPoint(), true, true, arc, &pcurve, samples, &uv);
  ASSERT_EQ(samples.params.length(), uv.length());
  ASSERT_GE(uv.length(), 6u);
  for (OdUInt32 i = 0; i < uv.length(); ++i) {
    EXPECT_NEAR(1.0, uv[i].x, 1e-12);
    EXPECT_NEAR(samples.params[i], uv[i].y, 1e-9);  // moved back into [-pi, pi]
  }
}

TEST(BrepSurfaceSampling, GridStrokesAreClippedToTheLoopsSortedAndCleaned)
{
  // A plane with a largest step of 0.25: lines at 0.25, 0.5, 0.75 across the unit square.
  wrRenderParams p;
  p.maxEdgeLength = 0.25 * std::sqrt(2.0);
  p.normalAngle = 0.0;
  wrPlane plane(new OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
  plane.context = &p;
  wrUvLoops loops;
  loops.append(square(0.0, 1.0));
  loops.append(square(0.4, 0.6));  // a hole: the line u = 0.5 is cut in two
  wrStrokeFamily u, v;
  plane.buildGridStrokes(loops, u, v);
  ASSERT_EQ(4u, u.strokes.length());
  ASSERT_EQ(4u, u.links.length());
  const double xs[] = {0.25, 0.5, 0.5, 0.75};
  for (OdUInt32 i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], u.strokes[i].startPoint().x, 1e-8);
  // The two pieces of u = 0.5 in the order of their lower ends.
  EXPECT_LT(std::min(u.strokes[1].startPoint().y, u.strokes[1].endPoint().y),
            std::min(u.strokes[2].startPoint().y, u.strokes[2].endPoint().y));
  EXPECT_EQ(4u, v.strokes.length());
  for (OdUInt32 i = 0; i < 4; ++i)
    EXPECT_NEAR(u.strokes[i].startPoint().x, v.strokes[i].startPoint().y, 1e-8);
  // Each link names segments of the boundary (4 of the outer loop, 4 of the hole).
  for (const auto& link : u.links) {
    EXPECT_GE(link.first, 0);
    EXPECT_LT(link.second, 8);
  }

  // No loops, or loops of one point: no strokes.
  wrUvLoops none;
  plane.buildGridStrokes(none, u, v);
  EXPECT_TRUE(u.strokes.isEmpty() && v.strokes.isEmpty());
  OdGePoint2dArray single;
  single.append(OdGePoint2d(0.5, 0.5));
  none.append(single);
  plane.buildGridStrokes(none, u, v);
  EXPECT_TRUE(u.strokes.isEmpty() && v.strokes.isEmpty());

  // Without a step limit a rectangle of no width gets no u lines, still v lines.
  wrRenderParams unlimited;
  unlimited.maxEdgeLength = 0.0;
  wrPlane open(new OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
  open.context = &unlimited;
  wrParamGrid grid;
  const wrParamRect thin{0.5, 0.0, 0.5, 1.0};
  open.meshGrid(&thin, grid, nullptr);
  EXPECT_EQ(0.0, grid.stepU);
  EXPECT_GT(grid.stepV, 0.0);
}

TEST(BrepSurfaceSampling, CleaningSortsByLineThenLowerEndAndDropsPointsAndRepeats)
{
  wrStrokeFamily family;
  const OdGeLineSeg2d strokes[] = {
      {OdGePoint2d(0.5, 0.9), OdGePoint2d(0.5, 0.6)},          // 0
      {OdGePoint2d(0.5, 0.1), OdGePoint2d(0.5, 0.3)},          // 1
      {OdGePoint2d(0.5, 0.2), OdGePoint2d(0.5, 0.2 + 1e-7)},   // 2: a point
      {OdGePoint2d(0.5 + 1e-11, 0.3), OdGePoint2d(0.5, 0.1)},  // 3: 1 again, the other way
      {OdGePoint2d(0.2, 0.0), OdGePoint2d(0.2, 1.0)},          // 4
  };
  for (OdInt32 i = 0; i < 5; ++i) {
    family.strokes.append(strokes[i]);
    family.links.append(std::make_pair(i, 10 + i));
  }
  wrSurfaceImpl::cleanStrokes(family, 0);
  ASSERT_EQ(3u, family.strokes.length());
  ASSERT_EQ(3u, family.links.length());
  EXPECT_EQ(4, family.links[0].first);
  EXPECT_TRUE(family.links[1].first == 1 || family.links[1].first == 3);
  EXPECT_EQ(0, family.links[2].first);
  EXPECT_EQ(10, family.links[2].second);
}

TEST(BrepSurfaceSampling, ASplineEdgeKeepsTheCurvesOwnFewSamples)
{
  // A straight NURBS edge on the plane z = 0: its own samples, however few, no minimum of six.
  const double knots[] = {0, 0, 1, 1};
  OdGePoint3dArray points;
  points.append(OdGePoint3d(0, 0, 0));
  points.append(OdGePoint3d(2, 1, 0));
  const OdGeNurbCurve3d line(1, OdGeKnotVector(4, knots), points);
  OdGePoint3dArray own;
  line.getSamplePoints(0.0, 1.0, 0.0, own);
  ASSERT_LT(own.length(), 6u);
  wrPlane plane(new OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
  wrEdgeSampleArrays samples;
  OdGePoint2dArray uv;
  // The edge runs against its curve and with its loop: reversed once, from (2, 1) to (0, 0).
  plane.sampleEdge(points[1], points[0], false, true, line, nullptr, samples, &uv);
  EXPECT_EQ(own.length(), samples.points.length());
  ASSERT_EQ(own.length(), uv.length());
  EXPECT_TRUE(uv.first().isEqualTo(OdGePoint2d(2, 1)));
  EXPECT_TRUE(uv.last().isEqualTo(OdGePoint2d(0, 0)));
}

TEST(BrepSurfaceSampling, ATorusVertexLoopAscendsAtANegativeTubeAngleAndDescendsAtAPositiveOne)
{
  wrRenderParams p;
  p.normalAngle = 45.0;
  wrTorus torus(new OdGeTorus(1.0, 2.0, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                              -std::acos(0.5), std::acos(0.5), -kWrPi, kWrPi));
  torus.context = &p;
  for (double u : {-std::acos(0.5), std::acos(0.5)}) {
    OdGePoint2dArray contour;
    torus.addVertexLoop(torus.geSurface()->evalPoint(OdGePoint2d(u, 0.3)), &contour, nullptr);
    ASSERT_GT(contour.length(), 4u);
    EXPECT_NEAR(u, contour[0].x, 1e-6);
    EXPECT_EQ(u < 0 ? -kWrPi : kWrPi, contour[0].y);
    EXPECT_EQ(u < 0 ? kWrPi : -kWrPi, contour[contour.length() - 2].y);
    EXPECT_EQ(contour.first(), contour.last());
  }
}
