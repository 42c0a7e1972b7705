// The edge pre-pass of the shaded pass: every edge is sampled once into the shared vertex list
// and mapped into the (u,v) plane of each face that uses it, so that each face's surface at its
// (u,v) gives the shared point (no cracks between faces); straight edges keep their two ends,
// other edges take six samples or, where no face limits its steps, the grid option's count or
// the curve's own samples; seam crossings are a pair of samples of one vertex on the two sides;
// apex loops get their vertex; edges without a curve are left out; the sample bodies of a real
// drawing pass without cracks.
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurface.h"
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

// SAT text (version 700) of the given records, numbered from 0 in order.
std::string satOfRecords(std::initializer_list<const char*> records)
{
  std::string text = "700 " + std::to_string(records.size()) +
                     " 1 0 \r\n@7 unknown @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2026 \r\n1 9.9999999999999995e-007 1e-010 \r\n";
  for (const char* record : records) text += std::string(record) + " #\r\n";
  return text + "End-of-ACIS-data\r\n";
}

// A sheet of two faces: half of a cylinder of radius 1 round the z axis (x >= 0, from z = 0 to
// z = 2; v from -pi/2 to pi/2) and the half disc that closes it at z = 0, sharing the half circle.
std::string halfCylinderSheet()
{
  return satOfRecords({
      "body $-1 -1 $-1 $1 $-1 $-1",
      "lump $-1 -1 $-1 $-1 $2 $0",
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1",
      "face $-1 -1 $-1 $10 $4 $2 $-1 $5 forward single",
      "loop $-1 -1 $-1 $-1 $6 $3",
      "cone-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I",
      "coedge $-1 -1 $-1 $7 $9 $13 $15 forward $4 $-1",
      "coedge $-1 -1 $-1 $8 $6 $-1 $17 forward $4 $-1",
      "coedge $-1 -1 $-1 $9 $7 $-1 $19 reversed $4 $-1",
      "coedge $-1 -1 $-1 $6 $8 $-1 $21 reversed $4 $-1",
      "face $-1 -1 $-1 $-1 $11 $2 $-1 $12 forward single",
      "loop $-1 -1 $-1 $-1 $13 $10",
      "plane-surface $-1 -1 $-1 0 0 0 0 0 -1 1 0 0 forward_v I I I I",
      "coedge $-1 -1 $-1 $14 $14 $6 $15 reversed $11 $-1",
      "coedge $-1 -1 $-1 $13 $13 $-1 $23 forward $11 $-1",
      "edge $-1 -1 $-1 $25 -1.5707963267948966 $27 1.5707963267948966 $6 $16 forward @7 unknown",
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I",
      "edge $-1 -1 $-1 $27 0 $29 2 $7 $18 forward @7 unknown",
      "straight-curve $-1 -1 $-1 0 1 0 0 0 1 I I",
      "edge $-1 -1 $-1 $31 -1.5707963267948966 $29 1.5707963267948966 $8 $20 forward @7 unknown",
      "ellipse-curve $-1 -1 $-1 0 0 2 0 0 1 1 0 0 1 I I",
      "edge $-1 -1 $-1 $25 0 $31 2 $9 $22 forward @7 unknown",
      "straight-curve $-1 -1 $-1 0 -1 0 0 0 1 I I",
      "edge $-1 -1 $-1 $25 0 $27 2 $14 $24 forward @7 unknown",
      "straight-curve $-1 -1 $-1 0 -1 0 0 1 0 I I",
      "vertex $-1 -1 $-1 $15 $26",
      "point $-1 -1 $-1 0 -1 0",
      "vertex $-1 -1 $-1 $15 $28",
      "point $-1 -1 $-1 0 1 0",
      "vertex $-1 -1 $-1 $17 $30",
      "point $-1 -1 $-1 0 1 2",
      "vertex $-1 -1 $-1 $19 $32",
      "point $-1 -1 $-1 0 -1 2",
  });
}

TEST(BrepEdgeSamples, AHalfCircleOnACylinderOfHalfARadianStepsGoesFromSixSamplesToElevenForBothFaces)
{
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(halfCylinderSheet()));
  wrRenderParams params;
  params.maxEdgeLength = 0.0;           // no u step, the planar face unlimited
  params.normalAngle = 0.5 * 180 / kPi;  // v step 0.5 (0.45 - 1e-9 shrunk)
  const PrePass pass(body.brep, params);
  ASSERT_TRUE(pass.ok);
  ASSERT_EQ(5u, pass.samples->edges().size());
  int halfCircles = 0;
  for (const wrEdgeSamples3d& edge : pass.samples->edges()) {
    const wrEdgeFaceUse* cylinder = nullptr;
    const wrEdgeFaceUse* plane = nullptr;
    for (const wrEdgeFaceUse& use : edge.uses)
      (use.faceEntry->surface->kind() == OdGe::kCylinder ? cylinder : plane) = &use;
    if (!cylinder) {
      EXPECT_EQ(2u, edge.vertexIndices.length());  // the diameter
      continue;
    }
    ASSERT_NEAR(0.45 - 1e-9, cylinder->faceEntry->surface->maxStepV(true, nullptr), 1e-12);
    if (edge.params.length() == 2) continue;  // the straight sides
    ++halfCircles;
    // Six samples pi/5 apart, each span halved once: eleven, pi/10 apart, from -pi/2 to pi/2.
    ASSERT_EQ(11u, edge.params.length());
    for (OdUInt32 k = 0; k < 11; ++k) {
      EXPECT_NEAR(-kPi / 2 + k * kPi / 10, edge.params[k], 1e-12) << k;
      EXPECT_NEAR(-kPi / 2 + k * kPi / 10, cylinder->uv[k].y, 1e-9) << k;
    }
    if (!plane) continue;  // the top circle has the cylinder alone
    // The half disc takes the same eleven points.
    ASSERT_EQ(11u, plane->uv.length());
    for (OdUInt32 k = 0; k < 11; ++k)
      EXPECT_LT(plane->faceEntry->surface->geSurface()->evalPoint(plane->uv[k]).distanceTo(
                    pass.vertices[OdUInt32(edge.vertexIndices[k])]),
                1e-12);
  }
  EXPECT_EQ(2, halfCircles);
  expectNoCracks(pass, 1e-9);
}

// A sheet of one face: half of the cone from the circle of radius 1 at z = -1 to its apex at
// z = 1 (x >= 0), bounded by the half circle and two straight edges, the first ending at the
// apex, the second starting there.
std::string halfConeSheet()
{
  return satOfRecords({
      "body $-1 -1 $-1 $1 $-1 $-1",
      "lump $-1 -1 $-1 $-1 $2 $0",
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1",
      "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single",
      "loop $-1 -1 $-1 $-1 $6 $3",
      "cone-surface $-1 -1 $-1 0 0 0 0 0 1 0.5 0 0 1 I I -0.44721359549995793 0.89442719099991586 0.5 forward I I I I",
      "coedge $-1 -1 $-1 $7 $8 $-1 $9 forward $4 $-1",
      "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1",
      "coedge $-1 -1 $-1 $6 $7 $-1 $13 forward $4 $-1",
      "edge $-1 -1 $-1 $15 -1.5707963267948966 $17 1.5707963267948966 $6 $10 forward @7 unknown",
      "ellipse-curve $-1 -1 $-1 0 0 -1 0 0 1 1 0 0 1 I I",
      "edge $-1 -1 $-1 $17 0 $19 2.2360679774997898 $7 $12 forward @7 unknown",
      "straight-curve $-1 -1 $-1 0 1 -1 0 -0.44721359549995793 0.89442719099991586 I I",
      "edge $-1 -1 $-1 $19 0 $15 2.2360679774997898 $8 $14 forward @7 unknown",
      "straight-curve $-1 -1 $-1 0 0 1 0 -0.44721359549995793 -0.89442719099991586 I I",
      "vertex $-1 -1 $-1 $9 $16",
      "point $-1 -1 $-1 0 -1 -1",
      "vertex $-1 -1 $-1 $9 $18",
      "point $-1 -1 $-1 0 1 -1",
      "vertex $-1 -1 $-1 $11 $20",
      "point $-1 -1 $-1 0 0 1",
  });
}

TEST(BrepEdgeSamples, AStraightEdgeFromAConesApexTakesTheNextSamplesVAndOneToItKeepsItsOwn)
{
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(halfConeSheet()));
  wrRenderParams params;
  params.maxEdgeLength = 0.5;
  const PrePass pass(body.brep, params);
  ASSERT_TRUE(pass.ok);
  ASSERT_EQ(3u, pass.samples->edges().size());
  const OdGePoint3d apex(0, 0, 1);
  int toApex = 0, fromApex = 0;
  for (const wrEdgeSamples3d& edge : pass.samples->edges()) {
    ASSERT_EQ(1u, edge.uses.size());
    const wrEdgeFaceUse& use = edge.uses[0];
    wrSurface& cone = *use.faceEntry->surface;
    ASSERT_EQ(OdGe::kCone, cone.kind());
    wrSurfaceParamInfo info;
    cone.paramInfo(info);
    ASSERT_TRUE(info.poleLowU || info.poleHighU);
    const double apexU = info.poleLowU ? info.lowU : info.highU;
    const OdUInt32 n = use.uv.length();
    ASSERT_EQ(edge.vertexIndices.length(), n);
    ASSERT_GE(n, 2u);
    const bool starts = pass.vertices[OdUInt32(edge.vertexIndices[0])].isEqualTo(apex);
    const bool ends = pass.vertices[OdUInt32(edge.vertexIndices[n - 1])].isEqualTo(apex);
    if (starts) {
      // Refined along u (a line of the cone), every sample on the line's own v.
      ++fromApex;
      EXPECT_GT(n, 2u);
      EXPECT_EQ(apexU, use.uv[0].x);
      EXPECT_EQ(use.uv[1].y, use.uv[0].y);
    }
    if (ends) {
      ++toApex;
      EXPECT_GT(n, 2u);
      EXPECT_EQ(apexU, use.uv[n - 1].x);
      // The apex keeps the v that the inversion gave (0 here), not the line's (pi/2).
      const OdGePoint2d inverted = cone.geSurface()->paramOf(apex);
      EXPECT_NEAR(inverted.y, use.uv[n - 1].y, 1e-9);
      EXPECT_NEAR(kPi / 2, use.uv[n - 2].y, 1e-9);
      EXPECT_GT(std::fabs(use.uv[n - 2].y - use.uv[n - 1].y), 1.0);
    }
  }
  EXPECT_EQ(1, fromApex);
  EXPECT_EQ(1, toApex);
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
