// The edge pre-pass on a pair of neighbouring samples whose parameters are equal (within 1e-10)
// but whose (u,v) lie more than a step apart: on a NURBS face that is the edge's only use the
// (u,v) segment between them is divided evenly, k = floor(|du|/su + 0.5) inner points and the two
// ends repeated, all with the parameter and the vertex of the first sample; on a face of any
// other kind the pass fails; on an edge with two face uses the pair is accepted as it is.
// Such pairs come from an edge curve of two straight pieces with a gap between them (a B-spline
// of degree 1 with a double knot): halving the pair across the gap ends with two samples less
// than 1e-10 apart in parameter on its two sides, 3.84 apart in space; and from an edge with a
// corner at a point where its NURBS face collapses: halving ends at that point, which has a u
// of its own on each side.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "tests/modeler/acis/acisTestText.h"
#include "tests/modeler/brep/brepPrePass.h"

namespace {
namespace brepDegeneratePairTest {

const double kSqrt2 = 1.4142135623730951;
// The patch's shrunk steps at a grid mode (its knot span over the mode + 1, times 0.9, less
// 1e-9); it maps x = 4u.
double patchStep(int gridMode) { return 0.9 / (gridMode + 1.0) - 1e-9; }

std::string number(double value)
{
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

// The square patch (0,0)-(4,4) in z = 0 as a bilinear spline, or the plane z = 0 (u along x).
std::string surfaceRecord(bool nurbs)
{
  if (!nurbs) return "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n";
  return "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
         "0 0 0 4 0 0 0 4 0 4 4 0 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #\n";
}

// A sheet bounded by two edges from P0 = (0.08, 1.6) to P3 = (0.08 + jump, 1.6): the curve up
// to (0.08, 2) over parameters [0, 1], then from (0.08 + jump, 2) down to P3 over [1, 2],
// leaping across at 1 (with bridged, joined by a third piece over [1, 1.5] instead), and the
// straight line back. One face on the first surface or, with twoFaces, a second face on the
// patch sharing both edges, the edges' first uses on the first face.
std::string sheetSat(bool firstNurbs, bool twoFaces, bool bridged, double jump)
{
  const std::string x0 = "0.080000000000000002", x1 = number(0.08 + jump);
  const std::string curve = "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open " +
                            std::string(bridged ? "4 0 1 1 1 1.5 1 2 1 " : "3 0 1 1 2 2 1 ") + x0 + " 1.6 0 " + x0 + " 2 0 " + x1 + " 2 0 " + x1 + " 1.6 0 " +
                            "0 null_surface null_surface nullbs nullbs I I 0 0 0 F 0 F 2 } F 0 F 2 #\n";
  const std::string line = "straight-curve $-1 -1 $-1 " + x1 + " 1.6 0 -1 0 0 I I #\n";
  const std::string partners[2] = {twoFaces ? "$19" : "$-1", twoFaces ? "$20" : "$-1"};
  std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
      "face $-1 -1 $-1 " + std::string(twoFaces ? "$16" : "$-1") + " $4 $2 $-1 $5 forward single #\n"
      "loop $-1 -1 $-1 $-1 $6 $3 #\n" +
      surfaceRecord(firstNurbs) +
      "coedge $-1 -1 $-1 $7 $7 " + partners[0] + " $8 forward $4 $-1 #\n"
      "coedge $-1 -1 $-1 $6 $6 " + partners[1] + " $10 forward $4 $-1 #\n"
      "edge $-1 -1 $-1 $12 0 $13 2 $6 $9 forward @7 unknown #\n" + curve +
      "edge $-1 -1 $-1 $13 0 $12 " + number(jump) + " $7 $11 forward @7 unknown #\n" + line +
      "vertex $-1 -1 $-1 $8 $14 #\n"
      "vertex $-1 -1 $-1 $8 $15 #\n"
      "point $-1 -1 $-1 " + x0 + " 1.6 0 #\n"
      "point $-1 -1 $-1 " + x1 + " 1.6 0 #\n";
  if (twoFaces)
    records += "face $-1 -1 $-1 $-1 $17 $2 $-1 $18 reversed single #\n"
               "loop $-1 -1 $-1 $-1 $19 $16 #\n" +
               surfaceRecord(true) +
               "coedge $-1 -1 $-1 $20 $20 $6 $8 reversed $17 $-1 #\n"
               "coedge $-1 -1 $-1 $19 $19 $7 $10 reversed $17 $-1 #\n";
  return acisSat700(records);
}

// Where a use's samples repeat the parameter and the vertex of their predecessor: the first
// position of each such run and its length.
struct RepeatedRun
{
  OdUInt32 first = 0, length = 0;
};
std::vector<RepeatedRun> repeatedRuns(const wrEdgeSamples3d& edge)
{
  std::vector<RepeatedRun> runs;
  for (OdUInt32 k = 1; k < edge.params.length(); ++k) {
    if (edge.params[k] != edge.params[k - 1] || edge.vertexIndices[k] != edge.vertexIndices[k - 1]) continue;
    if (runs.empty() || runs.back().first + runs.back().length != k) runs.push_back(RepeatedRun{k, 0});
    ++runs.back().length;
  }
  return runs;
}

struct Case
{
  const char* name;
  bool firstNurbs, twoFaces, bridged;
  double steps;          // the leap in x, in steps of the patch
  int gridMode;          // the patch's grid mode
  double maxEdgeLength;  // the plane's steps: this / sqrt 2
  bool ok;               // the pre-pass's result
  OdUInt32 inserted;     // samples inserted between the pair on the last use
};

TEST(BrepEdgeSamplesDegeneratePair, IsDividedEvenlyOnTheOnlyNurbsFaceAcceptedOnTwoFacesAndFailsOnOtherSurfaces)
{
  // The plane's shrunk step as the patch's in x: the leap is as many steps on it.
  const double planeLimit = kSqrt2 * (4.0 * patchStep(2) + 1e-9) / 0.9;
  const Case cases[] = {
      // k = floor(3.2 + 0.5) = 3: five samples, the ends repeated; 3.6 rounds up to 4 (finer
      // steps, for the leap to stay on the patch).
      {"only use, NURBS", true, false, false, 3.2, 2, 0.0, true, 5},
      {"only use, NURBS, 3.6 steps", true, false, false, 3.6, 5, 0.0, true, 6},
      {"only use, plane", false, false, false, 3.2, 2, planeLimit, false, 0},
      // The leap spread over half the parameter range is halved like any other step.
      {"only use, plane, bridged", false, false, true, 3.2, 2, planeLimit, true, 0},
      {"only use, NURBS, bridged", true, false, true, 3.2, 2, 0.0, true, 0},
      // The plane comes first and has no steps: the pair is first halved on the patch, where
      // the edge already has two uses.
      {"two uses, plane then NURBS", false, true, false, 3.2, 2, 0.0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrepTestBody body;
    ASSERT_TRUE(body.file.buildFromSat(sheetSat(c.firstNurbs, c.twoFaces, c.bridged, 4.0 * c.steps * patchStep(c.gridMode))));
    wrRenderParams params;
    params.maxEdgeLength = c.maxEdgeLength;
    params.gridMode = c.gridMode;
    const BrepPrePass pass(body.brep, params);
    ASSERT_EQ(c.ok, pass.ok);
    if (!c.ok) continue;
    ASSERT_EQ(2u, pass.samples->edges().size());
    const wrEdgeSamples3d& edge = pass.samples->edges()[0];
    ASSERT_EQ(c.twoFaces ? 2u : 1u, edge.uses.size());
    const OdUInt32 n = edge.params.length();
    for (const wrEdgeFaceUse& use : edge.uses) ASSERT_EQ(n, use.uv.length());
    ASSERT_EQ(n, edge.vertexIndices.length());
    const std::vector<RepeatedRun> runs = repeatedRuns(edge);
    // The last use (the patch's when there is one): a step of the patch is a quarter of the
    // plane's in space.
    const wrEdgeFaceUse& use = edge.uses.back();
    wrSurface& surface = *use.faceEntry->surface;
    const bool nurbs = surface.kind() == OdGe::kNurbSurface;
    ASSERT_EQ(c.firstNurbs || c.twoFaces, nurbs);
    const double su = surface.maxStepU(true, nullptr), sv = surface.maxStepV(true, nullptr);
    ASSERT_NEAR(nurbs ? patchStep(c.gridMode) : 4 * patchStep(c.gridMode), su, 1e-12);
    ASSERT_NEAR(su, sv, 1e-15);

    // The pair: the one step in that use longer than the steps allow.
    OdUInt32 f = n;
    for (OdUInt32 k = 0; k + 1 < n; ++k)
      if (std::fabs(use.uv[k].x - use.uv[k + 1].x) > su ||
          std::fabs(use.uv[k].y - use.uv[k + 1].y) > sv) {
        ASSERT_EQ(n, f) << "a second long step at " << k;
        f = k;
      }
    if (c.bridged) {
      // Halved down to steps within su on the face, nothing repeated.
      EXPECT_EQ(n, f);
      EXPECT_TRUE(runs.empty());
      EXPECT_GT(n, 6u);
      continue;
    }
    if (c.inserted == 0) {
      ASSERT_LT(f, n);
      EXPECT_TRUE(runs.empty());
      EXPECT_LE(edge.params[f + 1] - edge.params[f], 1e-10);
      EXPECT_NEAR(c.steps, std::fabs(use.uv[f + 1].x - use.uv[f].x) / su, 1e-6);
      continue;
    }
    ASSERT_EQ(n, f);  // divided: no step left too long
    ASSERT_EQ(1u, runs.size());
    ASSERT_EQ(c.inserted, runs[0].length);
    const OdUInt32 first = runs[0].first - 1, last = first + c.inserted + 1;  // the pair's old ends
    ASSERT_LT(last, n);
    EXPECT_LE(edge.params[last] - edge.params[first], 1e-10);
    const OdGePoint2d a = use.uv[first], b = use.uv[last];
    EXPECT_NEAR(c.steps, std::fabs(b.x - a.x) / su, 1e-6);
    for (OdUInt32 i = 0; i < c.inserted; ++i) {
      const OdUInt32 at = first + 1 + i;
      EXPECT_EQ(edge.params[first], edge.params[at]) << i;
      EXPECT_EQ(edge.vertexIndices[first], edge.vertexIndices[at]) << i;
      // Evenly spaced from a to b, both repeated.
      const double s = double(i) / double(c.inserted - 1);
      EXPECT_NEAR(a.x + (b.x - a.x) * s, use.uv[at].x, 1e-12) << i;
      EXPECT_NEAR(a.y + (b.y - a.y) * s, use.uv[at].y, 1e-12) << i;
    }
  }
}


// A sheet on the bilinear spline (2s - 1)((1 - u)A + uB), A = (1,0,0), B = (0,1,0): two
// triangles meeting at the origin, where the row s = 1/2 collapses (inside the surface, so no
// side of it is a pole). Its one face is bounded by a curve from (0.6, 0.2) into the origin and
// out to (0.2, 0.6) (two straight pieces, a corner at parameter 1) and the line back.
std::string collapseSheetSat()
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
      "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\n"
      "loop $-1 -1 $-1 $-1 $6 $3 #\n"
      "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
      "-1 0 0 0 -1 0 1 0 0 0 1 0 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #\n"
      "coedge $-1 -1 $-1 $7 $7 $-1 $8 forward $4 $-1 #\n"
      "coedge $-1 -1 $-1 $6 $6 $-1 $10 forward $4 $-1 #\n"
      "edge $-1 -1 $-1 $12 0 $13 2 $6 $9 forward @7 unknown #\n"
      "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 3 0 1 1 1 2 1 0.6 0.2 0 0 0 0 0.2 0.6 0 "
      "0 null_surface null_surface nullbs nullbs I I 0 0 0 F 0 F 2 } F 0 F 2 #\n"
      "edge $-1 -1 $-1 $13 0 $12 0.56568542494923802 $7 $11 forward @7 unknown #\n"
      "straight-curve $-1 -1 $-1 0.2 0.6 0 0.70710678118654746 -0.70710678118654746 0 I I #\n"
      "vertex $-1 -1 $-1 $8 $14 #\n"
      "vertex $-1 -1 $-1 $8 $15 #\n"
      "point $-1 -1 $-1 0.6 0.2 0 #\n"
      "point $-1 -1 $-1 0.2 0.6 0 #\n";
  return acisSat700(records);
}

TEST(BrepEdgeSamplesDegeneratePair, AnEdgeThroughThePointWhereANurbsFaceCollapsesIsDividedThere)
{
  BrepTestBody body;
  ASSERT_TRUE(body.file.buildFromSat(collapseSheetSat()));
  const BrepPrePass pass(body.brep);
  ASSERT_TRUE(pass.ok);
  ASSERT_EQ(2u, pass.samples->edges().size());
  const wrEdgeSamples3d& edge = pass.samples->edges()[0];
  ASSERT_EQ(1u, edge.uses.size());
  const wrEdgeFaceUse& use = edge.uses[0];
  wrSurface& patch = *use.faceEntry->surface;
  ASSERT_EQ(OdGe::kNurbSurface, patch.kind());
  wrSurfaceParamInfo info;
  patch.paramInfo(info);
  EXPECT_FALSE(info.anyPole);
  const double su = patch.maxStepU(true, nullptr), sv = patch.maxStepV(true, nullptr);
  ASSERT_GT(su, 1e-10);
  ASSERT_GT(sv, 1e-10);
  const OdUInt32 n = edge.params.length();
  ASSERT_EQ(n, use.uv.length());
  // Halving towards the corner ends in pairs at the origin (whose u the inversion cannot tell)
  // of parameters within 1e-10 and u apart: each is divided evenly, its run of repeated
  // samples as long as its (u,v) ask, and no step is left longer than the patch's steps.
  const std::vector<RepeatedRun> runs = repeatedRuns(edge);
  ASSERT_FALSE(runs.empty());
  for (const RepeatedRun& run : runs) {
    const OdUInt32 first = run.first - 1, last = run.first + run.length;
    ASSERT_LT(last, n);
    EXPECT_LT(pass.vertices[OdUInt32(edge.vertexIndices[first])].distanceTo(OdGePoint3d::kOrigin), 1e-2);
    EXPECT_LE(edge.params[last] - edge.params[first], 1e-10);
    const OdGePoint2d a = use.uv[first], b = use.uv[last];
    const double du = std::fabs(b.x - a.x), dv = std::fabs(b.y - a.y);
    const double k = std::floor(std::max(du > su ? du / su + 0.5 : 0.0, dv > sv ? dv / sv + 0.5 : 0.0));
    ASSERT_GE(k, 1.0);
    EXPECT_EQ(OdUInt32(k) + 2, run.length);
    for (OdUInt32 i = 0; i < run.length; ++i) {
      const double s = double(i) / double(run.length - 1);
      EXPECT_EQ(edge.vertexIndices[first], edge.vertexIndices[run.first + i]);
      EXPECT_NEAR(a.x + (b.x - a.x) * s, use.uv[run.first + i].x, 1e-12);
      EXPECT_NEAR(a.y + (b.y - a.y) * s, use.uv[run.first + i].y, 1e-12);
    }
  }
  for (OdUInt32 k = 0; k + 1 < n; ++k) {
    EXPECT_LE(std::fabs(use.uv[k + 1].x - use.uv[k].x), su) << k;
    EXPECT_LE(std::fabs(use.uv[k + 1].y - use.uv[k].y), sv) << k;
  }
}

}  // namespace brepDegeneratePairTest
}  // namespace
