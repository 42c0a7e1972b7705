// The B-rep renderer's edge passes over the ACIS model: which mode draws, the markers of the
// edges, every drawn point on the model's own edge curve (the body's placement applied), loop
// edges chained along their loops, and the colour put back after each edge.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <cmath>
#include <vector>
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/brep/render/wrEdgeDrawing.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisTestText.h"
#include "tests/modeler/brep/brepClosedSpline.h"
#include "tests/modeler/brep/brepFaceSurfaces.h"
#include "tests/modeler/brep/brepOpenTube.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/modeler/brep/brepTorusElbow.h"

namespace {

// A disc of radius 2 about (1, 0, 3), placed by a transform of scale 2 moved by (10, 20, 30).
const char* kPlacedDisc =
    "body $-1 -1 $-1 $1 $-1 $11 #\r\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
    "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 reversed single #\r\n"
    "loop $-1 -1 $-1 $-1 $6 $3 #\r\n"
    "plane-surface $-1 -1 $-1 1 0 3 0 0 1 1 0 0 forward_v I I I I #\r\n"
    "coedge $-1 -1 $-1 $6 $6 $-1 $7 reversed $4 $-1 #\r\n"
    "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $10 forward @7 unknown #\r\n"
    "vertex $-1 -1 $-1 $7 $9 #\r\n"
    "point $-1 -1 $-1 3 0 3 #\r\n"
    "ellipse-curve $-1 -1 $-1 1 0 3 0 0 1 2 0 0 1 I I #\r\n"
    "transform $-1 -1 1 0 0 0 1 0 0 0 1 10 20 30 2 rotate no_reflect no_shear #\r\n";

// Half a disc of radius 2 on z = 0: the upper half circle from (2, 0, 0) to (-2, 0, 0), then
// the diameter back. %s and %s are the senses of the arc's and the diameter's coedges: with
// "reversed" and "forward" the loop runs the other way round.
std::string halfDisc(const char* arcSense, const char* lineSense)
{
  char text[2048];
  std::snprintf(text, sizeof text,
                "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
                "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
                "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
                "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\r\n"
                "loop $-1 -1 $-1 $-1 $6 $3 #\r\n"
                "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\r\n"
                "coedge $-1 -1 $-1 $7 $7 $-1 $8 %s $4 $-1 #\r\n"
                "coedge $-1 -1 $-1 $6 $6 $-1 $9 %s $4 $-1 #\r\n"
                "edge $-1 -1 $-1 $10 0 $11 3.1415926535897931 $6 $12 forward @7 unknown #\r\n"
                "edge $-1 -1 $-1 $11 -2 $10 2 $7 $13 forward @7 unknown #\r\n"
                "vertex $-1 -1 $-1 $8 $14 #\r\n"
                "vertex $-1 -1 $-1 $8 $15 #\r\n"
                "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I #\r\n"
                "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\r\n"
                "point $-1 -1 $-1 2 0 0 #\r\n"
                "point $-1 -1 $-1 -2 0 0 #\r\n",
                arcSense, lineSense);
  return acisSat700(text);
}

struct Body
{
  ACIS::File file;
  OdBrBrep brep;
  Body() { brep.attachModel(&file); }
};

struct Shape
{
  const char* name;
  bool (*build)(ACIS::File&);
};
const Shape kShapes[] = {
    {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }},
    {"wedge", [](ACIS::File& f) { return f.buildWedge(2, 3, 4); }},
    {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }},
    {"elliptical frustum", [](ACIS::File& f) { return f.buildFrustum(4, 3, 1, 1.5); }},
    {"cone", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }},
    {"placed disc", [](ACIS::File& f) { return f.buildFromSat(acisSat700(kPlacedDisc)); }},
    {"half disc", [](ACIS::File& f) { return f.buildFromSat(halfDisc("reversed", "reversed")); }},
    {"half disc the other way round", [](ACIS::File& f) { return f.buildFromSat(halfDisc("forward", "forward")); }},
};

// The edges of the body in edge order, as the model gives them.
std::vector<OdIBrEdge*> modelEdges(const OdBrBrep& brep)
{
  std::vector<OdIBrEdge*> out;
  OdBrBrepEdgeTraverser edges;
  if (edges.setBrep(brep) != odbrOK) return out;
  for (; !edges.done(); edges.next()) out.push_back(dynamic_cast<OdIBrEdge*>(edges.getEdge().modelEntity()));
  return out;
}

// The world point of a model point under the body's placement.
OdGePoint3d toModel(const OdGeMatrix3d& placement, const OdGePoint3d& world)
{
  return placement.inverse() * world;
}

TEST(BrepRenderer, TheModeOrderPicksOnePassAndUnknownModesDrawNothing)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  OdBrepRendererImpl renderer;
  BrepRecordingDraw draw;
  // No B-rep set: nothing to do, whatever the mode.
  EXPECT_TRUE(renderer.draw(&draw, 0x20));
  renderer.setBrep(&body.brep);
  EXPECT_TRUE(renderer.draw(&draw, 0));
  EXPECT_FALSE(renderer.draw(&draw, 0x20));
  EXPECT_TRUE(draw.calls.empty());
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderEdges));
  EXPECT_EQ(12u, draw.calls.size());
  draw.calls.clear();
  // Loop edges win over edges: each edge of the box once per face.
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderEdges | OdBrepRenderer::kRenderLoopEdges));
  EXPECT_EQ(24u, draw.calls.size());
  // A null context draws nothing.
  EXPECT_TRUE(renderer.draw(nullptr, OdBrepRenderer::kRenderEdges));
}

TEST(BrepRenderer, EdgesCarryTheMarkersOfTheirPlaceAndLieOnTheModelsCurves)
{
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Body body;
    ASSERT_TRUE(shape.build(body.file)) << body.file.lastError();
    OdGeMatrix3d placement;
    body.brep.getTransformation(placement);
    const std::vector<OdIBrEdge*> edges = modelEdges(body.brep);
    ASSERT_FALSE(edges.empty());
    // Edges without a curve (a cone's apex) draw nothing.
    // Of the others the loop pass draws one per coedge (the model's own walk around the edge).
    size_t curves = 0, uses = 0;
    std::vector<int> usesOf;
    for (OdIBrEdge* edge : edges) {
      ACIS::CurveGeometry curve;
      const bool drawable = edge->curveGeometry(curve);
      int n = 0;
      OdIBrCoedge* first = nullptr;
      first = edge->nextCoedge(nullptr, first);
      for (OdIBrCoedge* cursor = nullptr; first && n < 8;) {
        ++n;
        edge->nextCoedge(first, cursor);
        if (cursor == first) break;
      }
      curves += drawable;
      uses += drawable ? size_t(n) : 0;
      usesOf.push_back(drawable ? n : 0);
    }
    for (unsigned mode : {unsigned(OdBrepRenderer::kRenderEdges), unsigned(OdBrepRenderer::kRenderLoopEdges)}) {
      SCOPED_TRACE(mode);
      OdBrepRendererImpl renderer;
      renderer.setBrep(&body.brep);
      BrepRecordingDraw draw;
      ASSERT_TRUE(renderer.draw(&draw, mode));
      EXPECT_EQ(mode == OdBrepRenderer::kRenderEdges ? curves : uses, draw.calls.size());
      std::vector<int> drawn(edges.size(), 0);
      for (const BrepRecordingDraw::Call& call : draw.calls) {
        ASSERT_GE(call.marker, 6);
        ASSERT_EQ(2, call.marker % 4);
        const size_t k = size_t((call.marker - 6) / 4);
        ASSERT_LT(k, edges.size());
        ++drawn[k];
        ACIS::CurveGeometry curve;
        ASSERT_TRUE(edges[k]->curveGeometry(curve));
        ASSERT_FALSE(call.points.empty());
        for (const OdGePoint3d& world : call.points) {
          const OdGePoint3d p = toModel(placement, world);
          const double xyz[3] = {p.x, p.y, p.z};
          EXPECT_LT(curve.distanceTo(xyz), 1e-9) << call.kind;
        }
      }
      for (size_t k = 0; k < edges.size(); ++k)
        EXPECT_EQ(mode == OdBrepRenderer::kRenderEdges ? (usesOf[k] ? 1 : 0) : usesOf[k], drawn[k]);
    }
  }
}

TEST(BrepRenderer, LoopEdgesRunAlongTheirLoopsEndToStart)
{
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Body body;
    ASSERT_TRUE(shape.build(body.file));
    BrepRecordingDraw draw;
    wrEdgeDrawing::drawLoopEdges(body.brep, &draw);
    // The box's and wedge's loops are runs of lines: each ends where the next begins, and the
    // last one where the first began. A loop of one closed edge starts where it ends.
    size_t loopStart = 0;
    for (size_t i = 0; i < draw.calls.size(); ++i) {
      const BrepRecordingDraw::Call& call = draw.calls[i];
      if (call.kind == "circle") {
        loopStart = i + 1;
        continue;
      }
      const OdGePoint3d& start = call.points.front();
      const OdGePoint3d& end = call.points.back();
      if (end.distanceTo(draw.calls[loopStart].points.front()) < 1e-9) {
        loopStart = i + 1;  // the loop closed
        continue;
      }
      ASSERT_LT(i + 1, draw.calls.size());
      EXPECT_LT(end.distanceTo(draw.calls[i + 1].points.front()), 1e-9) << "call " << i << " from " << start.x;
    }
    EXPECT_EQ(draw.calls.size(), loopStart);
  }
}

TEST(BrepRenderer, AnOpenArcAlongItsLoopRunsThroughTheMiddleOfItsOwnHalf)
{
  for (const char* sense : {"forward", "reversed"}) {
    SCOPED_TRACE(sense);
    Body body;
    ASSERT_TRUE(body.file.buildFromSat(halfDisc(sense, sense))) << body.file.lastError();
    BrepRecordingDraw draw;
    wrEdgeDrawing::drawLoopEdges(body.brep, &draw);
    ASSERT_EQ(2u, draw.calls.size());
    const BrepRecordingDraw::Call& arc = draw.calls[draw.calls[0].kind == "arc3" ? 0 : 1];
    ASSERT_EQ("arc3", arc.kind);
    EXPECT_LT(arc.points[1].distanceTo(OdGePoint3d(0, 2, 0)), 1e-9);
    // Forward, the arc runs from (2, 0, 0); reversed, from (-2, 0, 0).
    EXPECT_NEAR(sense[0] == 'f' ? 2.0 : -2.0, arc.points[0].x, 1e-9);
  }
}

TEST(BrepRenderer, EachEdgeGetsItsColourAndThePreviousOneComesBack)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  // The box's edges carry no colour but the third, given colour 5.
  ASSERT_TRUE(body.file.setColour(body.file.entityBySubNumber(2, 3), 0, 5, 1, false)) << body.file.lastError();
  body.brep.attachModel(&body.file);
  BrepRecordingDraw draw;
  const OdCmEntityColor red(255, 0, 0);
  draw.setTrueColor(red);
  wrEdgeDrawing::drawAllEdges(body.brep, &draw);
  ASSERT_EQ(12u, draw.calls.size());
  for (size_t i = 0; i < draw.calls.size(); ++i)
    EXPECT_EQ(i == 2 ? OdCmEntityColor::fromIndex(5).color() : red.color(), draw.calls[i].color) << i;
  EXPECT_EQ(red.color(), draw.trueColor().color());
}

TEST(BrepRenderer, APlacedBodyIsDrawnWhereItsTransformPutsIt)
{
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(acisSat700(kPlacedDisc)));
  BrepRecordingDraw draw;
  wrEdgeDrawing::drawAllEdges(body.brep, &draw);
  ASSERT_EQ(1u, draw.calls.size());
  EXPECT_EQ("circle", draw.calls[0].kind);
  // Centre (1, 0, 3) and radius 2, scaled by 2 and moved by (10, 20, 30).
  for (const OdGePoint3d& p : draw.calls[0].points) {
    EXPECT_NEAR(4.0, p.distanceTo(OdGePoint3d(12, 20, 36)), 1e-9);
    EXPECT_NEAR(36.0, p.z, 1e-9);
  }
  EXPECT_EQ(1u, draw.transforms.size());
}

// The half disc with its diameter on an intcurve (the NURBS line from (-2, 0, 0) to (2, 0, 0)):
// the edge is drawn as the curve of its approximation, beside the arc.
TEST(BrepRenderer, AnEdgeOnAnIntcurveIsDrawnAsItsNurbsCurve)
{
  std::string text = halfDisc("reversed", "reversed");
  const std::string line = "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #";
  const size_t at = text.find(line);
  ASSERT_NE(std::string::npos, at);
  text.replace(at, line.size(),
               "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 -2 1 2 1 -2 0 0 2 0 0 0.001 } #");
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(text)) << body.file.lastError();
  BrepRecordingDraw draw;
  EXPECT_EQ(0, wrEdgeDrawing::drawAllEdges(body.brep, &draw));
  ASSERT_EQ(2u, draw.calls.size());
  EXPECT_EQ("nurbs", draw.calls[1].kind);
  // Along the loops too.
  BrepRecordingDraw loops;
  EXPECT_EQ(0, wrEdgeDrawing::drawLoopEdges(body.brep, &loops));
  ASSERT_EQ(2u, loops.calls.size());
  EXPECT_EQ("nurbs", loops.calls[1].kind);
}

TEST(BrepRenderer, OnlyEdgesOfNoFaceAreFreeEdges)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  BrepRecordingDraw draw;
  EXPECT_EQ(0, wrEdgeDrawing::drawFreeEdges(body.brep, &draw));
  EXPECT_TRUE(draw.calls.empty());
}

}  // namespace

namespace {

// The isolines of a primitive: each drawn point lies on the body's surface and within its
// height, with the face markers 4k + 5.
struct IsolineCase
{
  const char* name;
  bool (*build)(ACIS::File&);
  unsigned isolines;
  int lines, arcs, circles;  // drawn: rulings, meridian arcs, parallels and a torus's circles
};
const IsolineCase kIsolineCases[] = {
    {"box: none on planes", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, 4, 0, 0, 0},
    {"cylinder: four rulings", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 4, 4, 0, 0},
    {"cylinder: ten rulings", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 10, 10, 0, 0},
    {"frustum: four rulings", [](ACIS::File& f) { return f.buildFrustum(4, 2, 2, 1); }, 4, 4, 0, 0},
    {"cone: four rulings to the apex", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }, 4, 4, 0, 0},
    {"sphere: four meridians, three parallels", [](ACIS::File& f) { return f.buildSphere(3); }, 4, 0, 4, 3},
    {"sphere: ten meridians, five parallels", [](ACIS::File& f) { return f.buildSphere(3); }, 10, 0, 10, 5},
    {"torus: four circles round the tube, four about the axis", [](ACIS::File& f) { return f.buildTorus(3, 1); }, 4, 0, 0, 8},
    {"torus: ten each way", [](ACIS::File& f) { return f.buildTorus(3, 1); }, 10, 0, 0, 20},
    {"no isolines", [](ACIS::File& f) { return f.buildSphere(3); }, 0, 0, 0, 0},
};

TEST(BrepIsolines, RuledFacesGetRulingsAndSpheresMeridiansAndParallelsOnTheirSurface)
{
  for (const IsolineCase& c : kIsolineCases) {
    SCOPED_TRACE(c.name);
    Body body;
    ASSERT_TRUE(c.build(body.file)) << body.file.lastError();
    OdBrepRendererImpl renderer;
    renderer.setBrep(&body.brep);
    BrepRecordingDraw draw;
    draw.isolines = c.isolines;
    ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolines));
    EXPECT_EQ(c.lines, draw.count("polyline"));
    EXPECT_EQ(c.arcs, draw.count("arc3") + draw.count("arc"));
    EXPECT_EQ(c.circles, draw.count("circle") + draw.count("circle3"));
    // Every point on the surface of the face whose marker it carries.
    const std::vector<ACIS::SurfaceGeometry> surfaces = faceSurfacesOf(body.brep);
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      ASSERT_EQ(1, call.marker % 4);
      for (const OdGePoint3d& p : call.points) EXPECT_LT(offFaceSurface(surfaces, call.marker, p), 1e-9) << call.kind;
    }
    // Rulings run the whole height of the frustum or cone (4).
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      if (call.kind == "polyline") {
        EXPECT_NEAR(4.0, std::fabs(call.points.back().z - call.points.front().z), 1e-9);
      }
    }
  }
}

TEST(BrepIsolines, WithCountsGivenPlanesGetLinesAcrossThemAndRuledFacesCirclesUpTheirHeight)
{
  // Counts (2, 3): each plane gets 2 lines of constant u and 3 of constant v, evenly across its
  // box (its sides left out) and cut to the face, each once; a cylinder or cone its 3 rulings and
  // circles at every third of its height of 4 counted from its axis origin, its middle (three of
  // them); a sphere of radius 2 its 3 meridians and
  // 3 parallels evenly from pole to pole. Every point lies on its face's surface and inside the
  // body; each straight line on a plane ends on the plane's edges.
  const double r2 = std::sqrt(2.0);
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
    int planeLines, rulings;
    std::vector<double> heights;  // of the circles, over the lowest point drawn
    bool round;                   // the body lies within radius 2 of the z axis, its planes discs of radius 1
  };
  const Case cases[] = {
      {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, 30, 0, {}, false},
      {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 10, 3, {2.0 / 3, 2.0, 10.0 / 3}, true},
      {"cone", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }, 5, 3, {2.0 / 3, 2.0, 10.0 / 3}, true},
      {"sphere", [](ACIS::File& f) { return f.buildSphere(2); }, 0, 3, {2 - r2, 2, 2 + r2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body;
    ASSERT_TRUE(c.build(body.file)) << body.file.lastError();
    const std::vector<ACIS::SurfaceGeometry> surfaces = faceSurfacesOf(body.brep);
    OdBrepRendererImpl renderer;
    renderer.setBrep(&body.brep);
    BrepRecordingDraw draw;
    const double deviation = 1e-3;
    draw.curveDeviation = deviation;
    const int counts[2] = {2, 3};
    ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolinesExplicit, counts));
    OdGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
    for (const BrepRecordingDraw::Call& call : draw.calls)
      for (const OdGePoint3d& p : call.points) low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)), high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    int planeLines = 0, rulings = 0;
    std::vector<double> heights;
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      const size_t k = size_t((call.marker - 5) / 4);
      ASSERT_LT(k, surfaces.size());
      for (const OdGePoint3d& p : call.points) {
        EXPECT_LT(offFaceSurface(surfaces, call.marker, p), 1e-9) << call.kind;
        if (c.round) {
          EXPECT_LE(std::hypot(p.x, p.y), 2 + 1e-9);
        }
      }
      if (call.kind == "circle" || call.kind == "circle3") {
        heights.push_back(call.points.front().z);
        continue;
      }
      if (surfaces[k].kind != ACIS::SurfaceGeometry::kPlane) {
        ++rulings;  // straight, or a sphere's meridian arc
        continue;
      }
      ASSERT_EQ("polyline", call.kind);
      ++planeLines;
      for (const OdGePoint3d& end : {call.points.front(), call.points.back()}) {
        if (c.round) {
          // The circle is cut as its loop's chords, sampled to the view's deviation.
          EXPECT_NEAR(1.0, std::hypot(end.x, end.y), deviation + 1e-9);
          continue;
        }
        // On an edge of the box: two of its coordinates at the box's sides.
        const double at[3][3] = {{end.x, low.x, high.x}, {end.y, low.y, high.y}, {end.z, low.z, high.z}};
        int sides = 0;
        for (const auto& a : at) sides += std::fabs(a[0] - a[1]) < 1e-9 || std::fabs(a[0] - a[2]) < 1e-9;
        EXPECT_GE(sides, 2) << end.x << " " << end.y << " " << end.z;
      }
    }
    EXPECT_EQ(c.planeLines, planeLines);
    EXPECT_EQ(c.rulings, rulings);
    ASSERT_EQ(c.heights.size(), heights.size());
    std::sort(heights.begin(), heights.end());
    for (size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(low.z + c.heights[i], heights[i], 1e-9);
  }
}

TEST(BrepIsolines, ASplineFaceGetsItsIsoCurvesAcrossItsBox)
{
  // The generated 2 x 3 sheet, its first face on a biquadratic patch over the unit square: the
  // surface's u is x, its v is y and its height 4 h u (1 - u) v (1 - v).
  const double h = 1.0;
  const std::string text = acisSheetWith(acisExactPatch(h));
  ASSERT_FALSE(text.empty());
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(text)) << body.file.lastError();
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  struct Case
  {
    unsigned mode;
    bool counted;
    int constantX, constantY;
  };
  // Explicit (2, 3): one more each way, the box's sides left out; without: ISOLINES 4 each way.
  const Case cases[] = {{OdBrepRenderer::kRenderIsolinesExplicit, true, 2, 3}, {OdBrepRenderer::kRenderIsolines, false, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    BrepRecordingDraw draw;
    draw.curveDeviation = 1e-4;
    const int counts[2] = {2, 3};
    ASSERT_TRUE(renderer.draw(&draw, c.mode, c.counted ? counts : nullptr));
    int alongY = 0, alongX = 0;
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      ASSERT_EQ("polyline", call.kind);
      if (call.marker != 5) continue;  // the sheet's planes, with counts given
      ASSERT_GE(call.points.size(), 17u);
      const OdGePoint3d &first = call.points.front(), &last = call.points.back();
      const bool constantX = std::fabs(first.x - last.x) < 1e-9;
      (constantX ? alongY : alongX) += 1;
      // From side to side of the square, at an even step of it.
      const double at = constantX ? first.x : first.y, n = constantX ? c.constantX + 1 : c.constantY + 1;
      EXPECT_NEAR(0.0, std::remainder(at * n, 1.0), 1e-9);
      EXPECT_NEAR(0.0, constantX ? std::min(first.y, last.y) : std::min(first.x, last.x), 1e-6);
      EXPECT_NEAR(1.0, constantX ? std::max(first.y, last.y) : std::max(first.x, last.x), 1e-6);
      for (size_t i = 0; i < call.points.size(); ++i) {
        const OdGePoint3d& p = call.points[i];
        EXPECT_NEAR(constantX ? first.x : first.y, constantX ? p.x : p.y, 1e-9);
        EXPECT_NEAR(4 * h * p.x * (1 - p.x) * p.y * (1 - p.y), p.z, 1e-9);
        if (i == 0) continue;
        // The surface between two samples stays within the deviation of their chord.
        const OdGePoint3d& q = call.points[i - 1];
        const double mx = constantX ? p.x : 0.5 * (p.x + q.x), my = constantX ? 0.5 * (p.y + q.y) : p.y;
        const OdGePoint3d mid(mx, my, 4 * h * mx * (1 - mx) * my * (1 - my));
        const OdGeVector3d chord = p - q;
        EXPECT_LE(chord.crossProduct(mid - q).length() / chord.length(), 1e-4 * 1.0001);
      }
    }
    EXPECT_EQ(c.constantX, alongY);
    EXPECT_EQ(c.constantY, alongX);
  }
}

// A body's draw with its isoline pair (a surface's U and V isolines) hands the renderer the
// second count first: the V count makes the isolines of constant u, the U count those of
// constant v (lines that run in the U direction).
TEST(BrepIsolines, ABodyHandsItsIsolinePairOverSecondCountFirst)
{
  const std::string text = acisSheetWith(acisExactPatch(1.0));
  ASSERT_FALSE(text.empty());
  OdSmartPtr<OdAcisModelerGeometry> body = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
  std::string reason;
  ASSERT_TRUE(body->read(text, reason)) << reason;
  BrepRecordingDraw draw;
  draw.curveDeviation = 1e-4;
  const OdInt32 pair[2] = {1, 3};  // U isolines, V isolines
  ASSERT_TRUE(body->draw(&draw, OdModelerGeometry::kDrawIsolinePair, pair));
  int constantX = 0, constantY = 0;
  for (const BrepRecordingDraw::Call& call : draw.calls) {
    if (call.kind != "polyline" || call.marker != 5 || call.points.size() < 2) continue;
    const bool alongY = std::fabs(call.points.front().x - call.points.back().x) < 1e-9;
    (alongY ? constantX : constantY) += 1;
  }
  EXPECT_EQ(3, constantX) << "the V count: lines of constant u";
  EXPECT_EQ(1, constantY) << "the U count: lines of constant v";
}

TEST(BrepIsolines, ASplineFaceClosedBothWaysGetsWholeCirclesRoundTheTubeAndTheAxis)
{
  // The spline torus of radii 2 and 0.5, one face without loops, with counts given: the spline's
  // u count of circles about the axis (tube angles evenly round) and its v count round the tube
  // (evenly about the axis), each once round, on the torus.
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(brepSplineTorusSat())) << body.file.lastError();
  const int counts[2] = {3, 4};
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  BrepRecordingDraw draw;
  draw.curveDeviation = 1e-4;
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolinesExplicit, counts));
  std::vector<double> tubeAngles, axisAngles;
  for (const BrepRecordingDraw::Call& call : draw.calls) {
    ASSERT_EQ("polyline", call.kind);
    ASSERT_LT(call.points.front().distanceTo(call.points.back()), 1e-9) << "once round";
    for (const OdGePoint3d& p : call.points) EXPECT_NEAR(0.5, std::hypot(std::hypot(p.x, p.y) - 2.0, p.z), 1e-9);
    const OdGePoint3d& p = call.points[call.points.size() / 3];
    const double rho = std::hypot(p.x, p.y);
    const bool aboutTheAxis = std::fabs(call.points.front().z - p.z) < 1e-9;
    if (aboutTheAxis)
      tubeAngles.push_back(std::atan2(p.z, rho - 2.0));
    else
      axisAngles.push_back(std::atan2(call.points.front().y, call.points.front().x));
  }
  ASSERT_EQ(3u, tubeAngles.size());
  ASSERT_EQ(4u, axisAngles.size());
  std::sort(tubeAngles.begin(), tubeAngles.end());
  std::sort(axisAngles.begin(), axisAngles.end());
  for (std::size_t k = 1; k < tubeAngles.size(); ++k) EXPECT_GT(tubeAngles[k] - tubeAngles[k - 1], 0.5) << "spread round the tube";
  for (std::size_t k = 1; k < axisAngles.size(); ++k) EXPECT_GT(axisAngles[k] - axisAngles[k - 1], 0.5) << "spread about the axis";
}

// A face on a torus about the z axis and what its isolines must give, six lines each way.
struct TorusFaces
{
  const char* name;
  std::string sat;
  unsigned mode;
  int closed, open;  // whole circles and pieces drawn, over all faces
  bool (*inFace)(OdGsMarker, const OdGePoint3d&);
  bool (*onEdge)(OdGsMarker, const OdGePoint3d&);
  double major = 2.0, minor = 0.5;
  int closedFromEdge = -1;  // whole circles that start and end on an edge (when counted)
};

bool nearly(double a, double b) { return std::fabs(a - b) < 1e-7; }

// Every point lies on the torus and in its face; a line that is not a whole circle ends on the
// face's edges (or at the pole).
void expectTorusLines(const TorusFaces& c)
{
  SCOPED_TRACE(c.name);
  const double tolerance = 1e-9;
  auto rho = [](const OdGePoint3d& p) { return std::hypot(p.x, p.y); };
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(c.sat)) << body.file.lastError();
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  BrepRecordingDraw draw;
  draw.isolines = 6;
  draw.curveDeviation = 1e-3;
  const int counts[2] = {6, 6};
  ASSERT_TRUE(renderer.draw(&draw, c.mode, counts));
  int closed = 0, open = 0, closedFromEdge = 0;
  for (const BrepRecordingDraw::Call& call : draw.calls) {
    ASSERT_FALSE(call.points.empty());
    for (const OdGePoint3d& p : call.points) {
      EXPECT_NEAR(c.minor, std::hypot(rho(p) - c.major, p.z), tolerance) << call.kind;
      EXPECT_TRUE(c.inFace(call.marker, p)) << call.kind << " " << p.x << " " << p.y << " " << p.z;
    }
    const OdGePoint3d &first = call.points.front(), &last = call.points.back();
    if (call.kind == "circle" || call.kind == "circle3" || first.distanceTo(last) < tolerance) {
      ++closed;
      if (call.kind != "circle" && c.onEdge(call.marker, first) && std::fabs(call.points[call.points.size() / 4].z) > 0.1)
        ++closedFromEdge;
      continue;
    }
    ++open;
    EXPECT_TRUE(c.onEdge(call.marker, first)) << first.x << " " << first.y << " " << first.z;
    EXPECT_TRUE(c.onEdge(call.marker, last)) << last.x << " " << last.y << " " << last.z;
  }
  EXPECT_EQ(c.closed, closed);
  EXPECT_EQ(c.open, open);
  if (c.closedFromEdge >= 0) {
    EXPECT_EQ(c.closedFromEdge, closedFromEdge);
  }
}

TEST(BrepIsolines, FacesOnSurfacesClosedBothWaysGetTheirLinesCutToTheirLoops)
{
  // The analytic elbow over the first quadrant (its loops run round the tube: one circle round
  // the tube at 60 degrees, the one at 0 is its edge), the spline torus cut into its upper and
  // lower halves (bands whose loops turn about the axis, the lower one across the spline's u
  // seam: five circles across each band, its edges left out) and the spline's quarter patch on
  // that seam (five lines each way across it); and the halves of the spline horn torus of radii
  // 1 and 1, each one loop closed at the pole its u seam shrinks to. Lines at a loop's own angle
  // lie on the face's side of it.
  const TorusFaces cases[] = {
      {"spline horn halves", brepSplineHornTorusSat(), OdBrepRenderer::kRenderIsolinesExplicit, 10, 12,
       [](OdGsMarker m, const OdGePoint3d& p) { return m == 5 ? p.z >= -1e-9 : p.z <= 1e-9; },
       [](OdGsMarker, const OdGePoint3d& p) { return nearly(p.z, 0) && (nearly(std::hypot(p.x, p.y), 2) || nearly(std::hypot(p.x, p.y), 0)); },
       1.0, 1.0},
      {"elbow", brepTorusElbowSat(), OdBrepRenderer::kRenderIsolines, 1, 6,
       [](OdGsMarker, const OdGePoint3d& p) { return p.x >= -1e-9 && p.y >= -1e-9; },
       [](OdGsMarker, const OdGePoint3d& p) { return nearly(p.x, 0) || nearly(p.y, 0); }},
      {"spline halves", brepSplineTorusHalvesSat(), OdBrepRenderer::kRenderIsolinesExplicit, 10, 12,
       [](OdGsMarker m, const OdGePoint3d& p) { return m == 5 ? p.z >= -1e-9 : p.z <= 1e-9; },
       [](OdGsMarker, const OdGePoint3d& p) { return nearly(p.z, 0); }},
      {"spline quarter on the seam", brepSplineTorusSat(true), OdBrepRenderer::kRenderIsolinesExplicit, 0, 10,
       [](OdGsMarker, const OdGePoint3d& p) { return p.x >= -1e-9 && p.y >= -1e-9 && p.z >= -1e-9; },
       [](OdGsMarker, const OdGePoint3d& p) {
         return nearly(p.x, 0) || nearly(p.y, 0) || nearly(p.z, 0.5) || (nearly(p.z, 0) && nearly(std::hypot(p.x, p.y), 2.5));
       }},
  };
  for (const TorusFaces& c : cases) expectTorusLines(c);
}

// A face covering the whole torus (spline or analytic) cut open along one circle about the axis:
// its one loop bounds it from both sides. Circles round the tube run from the cut to the cut,
// circles about the axis are whole, the cut itself is the face's edge (five circles about the
// axis, six round the tube). On the spline the inner equator lies inside its u range: the
// circles round the tube are drawn in the two pieces its u seam (the outer equator) makes.
TEST(BrepIsolines, ATorusCutOpenAlongOneCircleGetsWholeCircles)
{
  const TorusFaces cases[] = {
      {"spline cut open along its outer equator", brepTorusCutOpenSat(false, false), OdBrepRenderer::kRenderIsolinesExplicit, 11, 0,
       [](OdGsMarker, const OdGePoint3d&) { return true; },
       [](OdGsMarker, const OdGePoint3d& p) { return nearly(p.z, 0) && nearly(std::hypot(p.x, p.y), 2.5); }, 2.0, 0.5, 6},
      {"spline cut open along its inner equator", brepTorusCutOpenSat(false, true), OdBrepRenderer::kRenderIsolinesExplicit, 5, 12,
       [](OdGsMarker, const OdGePoint3d&) { return true; },
       [](OdGsMarker, const OdGePoint3d& p) { return nearly(p.z, 0) && (nearly(std::hypot(p.x, p.y), 1.5) || nearly(std::hypot(p.x, p.y), 2.5)); }},
      {"analytic cut open along its outer equator", brepTorusCutOpenSat(true, false), OdBrepRenderer::kRenderIsolines, 11, 0,
       [](OdGsMarker, const OdGePoint3d&) { return true; },
       [](OdGsMarker, const OdGePoint3d& p) { return nearly(p.z, 0) && nearly(std::hypot(p.x, p.y), 2.5); }},
      {"analytic cut open along its inner equator", brepTorusCutOpenSat(true, true), OdBrepRenderer::kRenderIsolines, 11, 0,
       [](OdGsMarker, const OdGePoint3d&) { return true; },
       [](OdGsMarker, const OdGePoint3d& p) { return nearly(p.z, 0) && nearly(std::hypot(p.x, p.y), 1.5); }},
  };
  for (const TorusFaces& c : cases) expectTorusLines(c);
}

TEST(BrepIsolines, ASplineFaceClosedRoundAnAxisGetsRulingsAndCirclesAcrossItsSeam)
{
  // The cylinder of radius 1 and height 1 whose side is a spline closed round the axis, and the
  // cone whose side closes at its top: rulings spread round the turn (the seam is no edge) from
  // the bottom to the top or the apex, and circles of constant height between.
  struct Case
  {
    const char* name;
    bool exchanged, cone;
    unsigned mode;
    int rulings, circles;
  };
  const int counts[2] = {2, 3};  // the spline's u and v
  const Case cases[] = {
      {"closed in v", false, false, OdBrepRenderer::kRenderIsolines, 4, 3},
      {"closed in v, counted", false, false, OdBrepRenderer::kRenderIsolinesExplicit, 3, 2},
      {"closed in u, counted", true, false, OdBrepRenderer::kRenderIsolinesExplicit, 2, 3},
      {"closing in a pole", false, true, OdBrepRenderer::kRenderIsolines, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body;
    ASSERT_TRUE(body.file.buildFromSat(brepClosedSplineCylinderSat(c.exchanged, c.cone))) << body.file.lastError();
    OdBrepRendererImpl renderer;
    renderer.setBrep(&body.brep);
    BrepRecordingDraw draw;
    draw.curveDeviation = 1e-4;
    ASSERT_TRUE(renderer.draw(&draw, c.mode, counts));
    int rulings = 0, circles = 0;
    std::vector<double> angles, heights;
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      ASSERT_EQ("polyline", call.kind);
      if (call.marker != 5) continue;  // the planar caps, with counts given
      const OdGePoint3d &first = call.points.front(), &last = call.points.back();
      for (const OdGePoint3d& p : call.points) EXPECT_NEAR(c.cone ? 1 - p.z : 1.0, std::hypot(p.x, p.y), 1e-9);
      if (std::fabs(first.z - last.z) > 0.5) {
        ++rulings;
        EXPECT_NEAR(1.0, std::fabs(last.z - first.z), 1e-9) << "from the bottom to the top";
        angles.push_back(std::atan2(first.y, first.x));
      } else {
        ++circles;
        EXPECT_LT(first.distanceTo(last), 1e-9) << "once round";
        for (const OdGePoint3d& p : call.points) EXPECT_NEAR(first.z, p.z, 1e-9);
        heights.push_back(first.z);
      }
    }
    EXPECT_EQ(c.rulings, rulings);
    EXPECT_EQ(c.circles, circles);
    // Evenly round the turn in the spline's closed parameter, and up the height.
    OdBrBrepFaceTraverser faces;
    ASSERT_EQ(odbrOK, faces.setBrep(body.brep));
    const std::unique_ptr<OdGeSurface> surface(faces.getFace().createSurface());
    ASSERT_NE(nullptr, surface);
    std::vector<double> expected;
    for (int k = 0; k < c.rulings; ++k) {
      const double t = double(k) / c.rulings;
      const OdGePoint3d p = surface->evalPoint(c.exchanged ? OdGePoint2d(t, 0) : OdGePoint2d(0, t));
      expected.push_back(std::atan2(p.y, p.x));
    }
    std::sort(angles.begin(), angles.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(expected.size(), angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(expected[i], angles[i], 1e-9);
    std::sort(heights.begin(), heights.end());
    for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(double(i + 1) / (c.circles + 1), heights[i], 1e-6);
  }
}

TEST(BrepIsolines, AnOpenTubeGetsNoRulingsAndTheRestDraws)
{
  // The cylinder's side keeps only one of its two loops: a tube open at one end, which no ruling
  // can end on. Its rulings are left out; the edges still draw.
  const std::string text = brepOpenTubeSat();
  ASSERT_FALSE(text.empty());
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(text)) << body.file.lastError();
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  BrepRecordingDraw draw;
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolines));
  EXPECT_EQ(0, draw.count("polyline"));
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderEdges));
  EXPECT_EQ(2, draw.count("circle"));
}

TEST(BrepIsolines, CountsBeyondWhatADrawingHoldsAreCut)
{
  // ISOLINES holds at most 2047: a context asking for more gets that many rulings, not more.
  Body body;
  ASSERT_TRUE(body.file.buildFrustum(4, 1, 1, 1));
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  BrepRecordingDraw draw;
  draw.isolines = 4000000000u;
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolines));
  EXPECT_EQ(2047, draw.count("polyline"));
  // A negative count asks for no lines that way (the open direction would otherwise get one).
  const int counts[2] = {-5, -5};
  draw.calls.clear();
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolinesExplicit, counts));
  EXPECT_TRUE(draw.calls.empty());
  const int rulingsOnly[2] = {-1, 3};
  draw.calls.clear();
  ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolinesExplicit, rulingsOnly));
  int rulings = 0;
  for (const BrepRecordingDraw::Call& call : draw.calls) rulings += call.marker == 5;
  EXPECT_EQ(3, rulings);
  EXPECT_EQ(0, draw.count("circle") + draw.count("circle3"));
}

// Half a sphere of radius 3 bounded by its equator: with the coedge forward (east, seen from
// above) the face is the northern half, reversed the southern one.
std::string hemisphere(const char* sense)
{
  char text[1024];
  std::snprintf(text, sizeof text,
                "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
                "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
                "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
                "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\r\n"
                "loop $-1 -1 $-1 $-1 $6 $3 #\r\n"
                "sphere-surface $-1 -1 $-1 0 0 0 3 1 0 0 0 0 1 forward_v I I I I #\r\n"
                "coedge $-1 -1 $-1 $6 $6 $-1 $7 %s $4 $-1 #\r\n"
                "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $10 forward @7 unknown #\r\n"
                "vertex $-1 -1 $-1 $7 $9 #\r\n"
                "point $-1 -1 $-1 3 0 0 #\r\n"
                "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 3 0 0 1 I I #\r\n",
                sense);
  return acisSat700(text);
}

TEST(BrepIsolines, AHemisphereGetsItsMeridiansAndParallelsOnItsOwnSide)
{
  for (const char* sense : {"forward", "reversed"}) {
    SCOPED_TRACE(sense);
    const double side = sense[0] == 'f' ? 1.0 : -1.0;
    Body body;
    ASSERT_TRUE(body.file.buildFromSat(hemisphere(sense))) << body.file.lastError();
    OdBrepRendererImpl renderer;
    renderer.setBrep(&body.brep);
    BrepRecordingDraw draw;
    draw.isolines = 4;
    ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderIsolines));
    EXPECT_EQ(4, draw.count("arc3") + draw.count("arc"));
    int ownSide = 0, otherSide = 0;
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      for (const OdGePoint3d& p : call.points) {
        EXPECT_NEAR(3.0, p.distanceTo(OdGePoint3d::kOrigin), 1e-9);
        EXPECT_GE(p.z * side, -1e-9) << call.kind;
      }
      // The equator is the face's boundary: drawn or not, it is on neither side.
      const bool circle = call.kind == "circle" || call.kind == "circle3";
      if (circle && call.points[0].z * side > 0.1) ++ownSide;
      if (circle && call.points[0].z * side < -0.1) ++otherSide;
    }
    // The parallel at 45 degrees on the face's side; none on the other.
    EXPECT_EQ(1, ownSide);
    EXPECT_EQ(0, otherSide);
  }
}

}  // namespace
