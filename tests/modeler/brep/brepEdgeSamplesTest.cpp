// The edge pre-pass of the shaded pass: every edge is sampled once into the shared vertex list
// and mapped into the (u,v) plane of each face that uses it, so that each face's surface at its
// (u,v) gives the shared point (no cracks between faces); straight edges keep their two ends,
// other edges take six samples or, where no face limits its steps, the grid option's count or
// the curve's own samples; seam crossings are a pair of samples of one vertex on the two sides;
// apex loops get their vertex; edges without a curve are left out; the sample bodies of a real
// drawing pass without cracks.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/render/wrBrepEdgeSamples.h"
#include "modeler/brep/render/wrFaceTable.h"
#include "modeler/brep/render/wrRenderParams.h"
#include "modeler/brep/render/wrSurface.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/brep/brepPrePass.h"
#include "tests/modeler/brep/brepSampleBodies.h"
#include "tests/support/test_data.h"

namespace {
namespace brepEdgeSamplesTest {

const double kPi = 3.141592653589793;

typedef BrepTestBody Body;
typedef BrepPrePass PrePass;

// The largest distance between a shared sample and its face's surface at the face's (u,v) of
// it; every use must have one (u,v) per sample, all computed.
double largestCrack(const PrePass& pass, int& badUses)
{
  double worst = 0.0;
  badUses = 0;
  for (const wrEdgeSamples3d& edge : pass.samples->edges()) {
    EXPECT_EQ(edge.params.length(), edge.vertexIndices.length());
    for (const wrEdgeFaceUse& use : edge.uses) {
      if (use.uv.length() != edge.vertexIndices.length()) {
        ++badUses;
        continue;
      }
      const OdGeSurface* surface = use.faceEntry->surface->geSurface();
      for (OdUInt32 k = 0; k < use.uv.length(); ++k) {
        const OdGePoint2d& uv = use.uv[k];
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) {
          ++badUses;
          break;
        }
        const OdGePoint3d shared = pass.vertices[OdUInt32(edge.vertexIndices[k])];
        worst = std::max(worst, surface->evalPoint(uv).distanceTo(shared));
      }
    }
  }
  return worst;
}

// On faces without poles (cylinders, tori), no two neighbouring samples lie further apart than
// the face's steps, but for a seam crossing (one 3D point on both sides); the pairs that do.
int stepsExceeded(const PrePass& pass)
{
  int exceeded = 0;
  for (const wrEdgeSamples3d& edge : pass.samples->edges())
    for (const wrEdgeFaceUse& use : edge.uses) {
      wrSurface& surface = *use.faceEntry->surface;
      if (surface.kind() != OdGe::kCylinder && surface.kind() != OdGe::kTorus) continue;
      const double su = surface.maxStepU(true, nullptr), sv = surface.maxStepV(true, nullptr);
      for (OdUInt32 k = 0; k + 1 < use.uv.length(); ++k) {
        const OdGePoint3d& p = pass.vertices[OdUInt32(edge.vertexIndices[k])];
        const OdGePoint3d& q = pass.vertices[OdUInt32(edge.vertexIndices[k + 1])];
        if (p.isEqualTo(q)) continue;
        const double du = std::fabs(use.uv[k].x - use.uv[k + 1].x), dv = std::fabs(use.uv[k].y - use.uv[k + 1].y);
        if ((su > 1e-10 && du > su + 1e-9) || (sv > 1e-10 && dv > sv + 1e-9)) ++exceeded;
      }
    }
  return exceeded;
}

// Every use complete and every sample on its face within tol.
void expectNoCracks(const PrePass& pass, double tol)
{
  int bad = 0;
  EXPECT_LT(largestCrack(pass, bad), tol);
  EXPECT_EQ(0, bad);
}

TEST(BrepEdgeSamples, ABoxGivesTwoSamplesPerEdgeSharedByItsTwoFaces)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  wrRenderParams params;
  params.gridOption = 10;  // straight edges keep two samples whatever the settings
  const PrePass pass(body.brep, params);
  ASSERT_TRUE(pass.ok);
  ASSERT_EQ(12u, pass.samples->edges().size());
  for (const wrEdgeSamples3d& edge : pass.samples->edges()) {
    EXPECT_EQ(2u, edge.vertexIndices.length());
    ASSERT_EQ(2u, edge.uses.size());
    EXPECT_NE(edge.uses[0].faceEntry, edge.uses[1].faceEntry);
    OdUInt32 index = 99;
    EXPECT_TRUE(pass.samples->findEdge(edge.edge, index));
    EXPECT_EQ(&edge, &pass.samples->edges()[index]);
  }
  EXPECT_EQ(24u, pass.vertices.length());
  EXPECT_TRUE(pass.samples->vertexLoops().empty());
  expectNoCracks(pass, 1e-9);
}

TEST(BrepEdgeSamples, AnArcOfFacesWithoutStepLimitsTakesTheGridOptionsCountOrTheCurvesOwnSamples)
{
  // A planar region bounded by a half circle and its diameter: the arc's only face is a plane,
  // which limits no steps when the longest edge is free.
  const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, kPi);
  const OdGeLineSeg3d diameter(OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 0, 0));
  Body body;
  ASSERT_TRUE(body.file.buildRegion({&arc, &diameter})) << body.file.lastError();
  OdGePoint3dArray own;
  arc.getSamplePoints(0.0, kPi, 0.0, own);
  struct Case
  {
    int gridOption;
    OdUInt32 samples;
  };
  // A grid option past the walk's reach is held to it.
  for (const Case c : {Case{0, own.length()}, Case{10, 10}, Case{3, 6}, Case{-5, 6}, Case{2000000000, 100000}}) {
    SCOPED_TRACE(c.gridOption);
    wrRenderParams params;
    params.gridOption = c.gridOption;
    const PrePass pass(body.brep, params);
    ASSERT_TRUE(pass.ok);
    ASSERT_EQ(2u, pass.samples->edges().size());
    const wrEdgeSamples3d* curved = nullptr;
    for (const wrEdgeSamples3d& edge : pass.samples->edges())
      if (edge.vertexIndices.length() != 2 || edge.edge.getCurveType() != 23) curved = &edge;
    ASSERT_NE(nullptr, curved);
    EXPECT_EQ(c.samples, curved->vertexIndices.length());
    for (OdUInt32 k = 0; k < curved->vertexIndices.length(); ++k)
      EXPECT_NEAR(1.0, pass.vertices[OdUInt32(curved->vertexIndices[k])].distanceTo(OdGePoint3d()), 1e-12);
    expectNoCracks(pass, 1e-9);
  }
}

TEST(BrepEdgeSamples, CircleEdgesOfACylinderAreRefinedForTheCylinderAndCrossItsSeamAtOnePoint)
{
  Body body;
  ASSERT_TRUE(body.file.buildFrustum(4, 1, 1, 1));
  wrRenderParams params;
  params.maxEdgeLength = 0.5;
  const PrePass pass(body.brep, params);
  ASSERT_TRUE(pass.ok);
  int circles = 0;
  for (const wrEdgeSamples3d& edge : pass.samples->edges()) {
    if (edge.uses.size() != 2) continue;
    const wrEdgeFaceUse* side = nullptr;
    for (const wrEdgeFaceUse& use : edge.uses)
      if (use.faceEntry->surface->kind() == OdGe::kCylinder) side = &use;
    if (!side) continue;
    ++circles;
    wrSurface& cylinder = *side->faceEntry->surface;
    wrSurfaceParamInfo info;
    cylinder.paramInfo(info);
    ASSERT_TRUE(info.closedU || info.closedV);
    const int d = info.closedU ? 0 : 1;
    const double length = d == 0 ? info.lengthU : info.lengthV;
    const double stepU = cylinder.maxStepU(true, nullptr), stepV = cylinder.maxStepV(true, nullptr);
    EXPECT_GT(edge.vertexIndices.length(), 6u);  // 6 to start with, then refined
    int crossings = 0;
    for (OdUInt32 k = 0; k + 1 < side->uv.length(); ++k) {
      const OdGePoint2d a = side->uv[k], b = side->uv[k + 1];
      const OdGePoint3d& p = pass.vertices[OdUInt32(edge.vertexIndices[k])];
      const OdGePoint3d& q = pass.vertices[OdUInt32(edge.vertexIndices[k + 1])];
      if (p.isEqualTo(q) && std::fabs(std::fabs((d == 0 ? a.x - b.x : a.y - b.y)) - length) < 1e-9) {
        ++crossings;  // one 3D point on both sides of the seam
        continue;
      }
      if (stepU > 1e-10) {
        EXPECT_LE(std::fabs(a.x - b.x), stepU + 1e-12) << k;
      }
      if (stepV > 1e-10) {
        EXPECT_LE(std::fabs(a.y - b.y), stepV + 1e-12) << k;
      }
    }
    EXPECT_LE(crossings, 1);
  }
  EXPECT_EQ(2, circles);
  expectNoCracks(pass, 1e-9);
}

TEST(BrepEdgeSamples, StepsTooSmallToReachEndThePassInsteadOfGrowingWithoutBound)
{
  // A longest edge of 1e-5 asks for about a million samples per circle: the walk stops at its
  // limit of 100000; one of 1e-9 shrinks the steps below zero and fails at the first pair.
  for (double longest : {1e-5, 1e-9}) {
    SCOPED_TRACE(longest);
    Body body;
    ASSERT_TRUE(body.file.buildFrustum(4, 1, 1, 1));
    wrRenderParams params;
    params.maxEdgeLength = longest;
    const PrePass pass(body.brep, params);
    EXPECT_FALSE(pass.ok);
    EXPECT_LT(pass.vertices.length(), 110000u);
  }
}

TEST(BrepEdgeSamples, APrePassPastItsVertexLimitFails)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  for (OdUInt32 limit : {24u, 23u}) {
    wrFaceTable faces;
    faces.build(body.brep, wrRenderParams());
    OdGePoint3dArray vertices;
    wrBrepEdgeSamples samples(vertices);
    samples.setVertexLimit(limit);
    EXPECT_EQ(limit == 24u, samples.collect(body.brep, faces, wrRenderParams(), nullptr));  // 12 edges of 2
  }
}

TEST(BrepEdgeSamples, AConesApexLoopGetsItsVertexOncePerContourPoint)
{
  Body body;
  ASSERT_TRUE(body.file.buildFrustum(4, 1, 1, 0));
  const PrePass pass(body.brep);
  ASSERT_TRUE(pass.ok);
  expectNoCracks(pass, 1e-9);
  ASSERT_EQ(1u, pass.samples->vertexLoops().size());
  for (const wrVertexLoopSamples& loop : pass.samples->vertexLoops()) {
    EXPECT_FALSE(loop.vertexIndices.isEmpty());
    ASSERT_EQ(1u, loop.uses.size());
    EXPECT_EQ(loop.uses[0].contour.length(), loop.vertexIndices.length());
    for (OdInt32 index : loop.vertexIndices) EXPECT_EQ(loop.vertexIndices[0], index);
    // Every contour point is the apex on the cone.
    const OdGeSurface* cone = loop.uses[0].faceEntry->surface->geSurface();
    for (OdUInt32 k = 0; k < loop.vertexIndices.length(); ++k)
      EXPECT_LT(cone->evalPoint(loop.uses[0].contour[k]).distanceTo(pass.vertices[OdUInt32(loop.vertexIndices[k])]), 1e-9);
  }
}

TEST(BrepEdgeSamples, AnEdgeWithoutACurveIsLeftOutAndTheRestIsSampled)
{
  // The sheet of 2 x 3 squares; its last edge record (a vertical side) loses its curve.
  std::istringstream in(acisGeneratedSheet(2, 3));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t lastEdge = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("edge ", 0) == 0) lastEdge = i;
  ASSERT_GT(lastEdge, 0u);
  std::istringstream words(lines[lastEdge]);
  std::vector<std::string> fields;
  for (std::string w; words >> w;) fields.push_back(w);
  fields[9] = "$-1";
  std::string record;
  for (const std::string& w : fields) record += w + " ";
  lines[lastEdge] = record + "\r";
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(text));
  const PrePass pass(body.brep);
  ASSERT_TRUE(pass.ok);
  EXPECT_EQ(16u, pass.samples->edges().size());
  expectNoCracks(pass, 1e-9);
}

class BrepEdgeSamplesRealFile : public SampleDrawingTest
{
};

// How close the samples keep to their faces: as close as the model's curves keep to its
// surfaces. ATMOS body CB has intersection curves fitted within 4.5e-4 of its cylinders.
double sampleTolerance(const std::string& file, const std::string& handle)
{
  if (file != "dwg/r2007/ATMOS-DC22S.dwg") return 1e-6;
  return handle == "CB" ? 5e-4 : 1e-5;
}

TEST_P(BrepEdgeSamplesRealFile, EveryBodyIsSampledWithoutCracksBetweenItsFaces)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  const int bodies = brepForEachSampleBody(*m_db, [this](ACIS::File& model, const std::string& handle) {
    SCOPED_TRACE(handle);
    OdBrBrep brep;
    brep.attachModel(&model);
    const PrePass pass(brep);
    EXPECT_TRUE(pass.ok);
    expectNoCracks(pass, sampleTolerance(GetParam(), handle));
    // A torus edge through the corner of its parameter box (body A6) is refined on both
    // sides of the corner like anywhere else.
    EXPECT_EQ(0, stepsExceeded(pass));
  });
  EXPECT_GT(bodies, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepEdgeSamplesRealFile,
                         testing::Values("dxf/ascii/r2010/3dsolids.dxf", "dwg/r2007/ATMOS-DC22S.dwg"), McSampleName());

}  // namespace brepEdgeSamplesTest
}  // namespace
