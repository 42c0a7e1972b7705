// Closed bodies whose curved faces are cut along a seam mesh closed under exact point merging:
// the two sides of the seam meet at the very same points. A circle edge that starts on the seam
// of a cone whose inversion puts it a little off the seam crosses it at its own end; the seam
// piece of a spline side between two crossings at the ends of its range is split with its twin
// piece, so both sides share the new points.
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/render/wrRenderBrep.h"
#include "tests/modeler/acis/acisTestText.h"
#include "tests/modeler/brep/brepClosedSpline.h"
#include "tests/modeler/brep/brepMeshCheck.h"
#include "tests/modeler/brep/brepPrePass.h"
#include "tests/modeler/brep/brepRecordingDraw.h"

namespace {
namespace brepSeamClosureTest {

// The geometry of a closed body of a sample drawing, far from the origin: a 45-degree cone
// frustum (radius 2.16 to 1.16 over a height of 1) on a cylinder of radius 2.16, with a disc on
// top and one below. The circles run from -pi to pi with the surfaces' reference direction, so
// they start and end on the side's seam, and the cone's inversion of the lower circle's start
// point lies 1.5e-8 off that seam.
std::string coneOnCylinderSat()
{
  const std::string xy = "899.55393224135878 307.22455672763283 ";
  const std::string up = "-2.2204460492503126e-16 6.123233995736766e-17 1 ";
  const std::string down = "2.2204460492503126e-16 -6.123233995736766e-17 -1 ";
  std::string records;
  for (const std::string& record : std::initializer_list<std::string>{
      "body $-1 -1 $-1 $1 $-1 $-1",
      "lump $-1 -1 $-1 $-1 $2 $0",
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1",
      "face $-1 -1 $-1 $4 $7 $2 $-1 $13 forward single",
      "face $-1 -1 $-1 $5 $9 $2 $-1 $14 forward single",
      "face $-1 -1 $-1 $6 $11 $2 $-1 $15 forward single",
      "face $-1 -1 $-1 $-1 $12 $2 $-1 $16 forward single",
      "loop $-1 -1 $-1 $8 $17 $3",
      "loop $-1 -1 $-1 $-1 $18 $3",
      "loop $-1 -1 $-1 $10 $19 $4",
      "loop $-1 -1 $-1 $-1 $20 $4",
      "loop $-1 -1 $-1 $-1 $21 $5",
      "loop $-1 -1 $-1 $-1 $22 $6",
      "cone-surface $-1 -1 $-1 " + xy + "1050.3925740026252 0 0 1 -1.2557184754793895 1.0913941881570632 "
          "-3.4565413274161217e-16 1 I I -0.70710678118656634 0.70710678118652881 1.6637217807083302 forward I I I I",
      "cone-surface $-1 -1 $-1 " + xy + "1048.4617232816856 " + up + "1.6331008269158278 -1.4193919942843773 "
          "4.4953392104205391e-16 1 I I 0 1 2.1637217807083569 forward I I I I",
      "plane-surface $-1 -1 $-1 " + xy + "1050.8925740026252 " + up +
          "0.75476470287283659 -0.65599561225459324 2.0775957660087241e-16 forward_v I I I I",
      "plane-surface $-1 -1 $-1 " + xy + "1046.030872560746 " + down +
          "-0.75476470287283659 0.65599561225459324 -2.0775957660087241e-16 forward_v I I I I",
      "coedge $-1 -1 $-1 $17 $17 $20 $23 forward $7 $-1",
      "coedge $-1 -1 $-1 $18 $18 $21 $24 forward $8 $-1",
      "coedge $-1 -1 $-1 $19 $19 $22 $25 reversed $9 $-1",
      "coedge $-1 -1 $-1 $20 $20 $17 $23 reversed $10 $-1",
      "coedge $-1 -1 $-1 $21 $21 $18 $24 reversed $11 $-1",
      "coedge $-1 -1 $-1 $22 $22 $19 $25 forward $12 $-1",
      "edge $-1 -1 $-1 $26 -3.1415926535897993 $26 3.1415926535897869 $17 $29 forward @7 unknown",
      "edge $-1 -1 $-1 $27 -3.1415926535897816 $27 3.1415926535898047 $18 $30 forward @7 unknown",
      "edge $-1 -1 $-1 $28 6.4502463273978659e-15 $28 6.2831853071795924 $19 $31 forward @7 unknown",
      "vertex $-1 -1 $-1 $23 $32",
      "vertex $-1 -1 $-1 $24 $33",
      "vertex $-1 -1 $-1 $25 $34",
      "ellipse-curve $-1 -1 $-1 " + xy + "1049.8925740026252 " + up +
          "-1.6331008269158278 1.4193919942843773 -4.4953392104205391e-16 1 I I",
      "ellipse-curve $-1 -1 $-1 " + xy + "1050.8925740026252 " + down +
          "-0.87833612404295103 0.76339638202974913 -2.4177434444117043e-16 1 I I",
      "ellipse-curve $-1 -1 $-1 " + xy + "1046.030872560746 " + down +
          "1.6331008269158278 -1.4193919942843773 4.4953392104205391e-16 1 I I",
      "point $-1 -1 $-1 901.18703306827456 305.80516473334848 1049.8925740026252",
      "point $-1 -1 $-1 900.43226836540168 306.4611603456031 1050.8925740026252",
      "point $-1 -1 $-1 901.18703306827456 305.80516473334848 1046.030872560746",
  })
    records += record + " #\n";
  return acisSat700(records);
}

// Shades the body with exact point merging: skipped faces, mesh edges of one triangle only and
// mesh edges run twice the same way.
void shadeClosure(const OdBrBrep& brep, const wrRenderParams& params, int& skipped, int& open, int& twice)
{
  BrepRecordingDraw draw;
  wrRenderBrep pass(params, nullptr);
  skipped = pass.render(brep, &draw);
  const BrepMergedMesh mesh(draw);
  EXPECT_TRUE(mesh.onlyTriangles);
  EXPECT_FALSE(mesh.triangles.empty());
  mesh.closure(open, twice);
}

TEST(BrepSeamClosure, ACircleStartingOnTheSeamCrossesItAtItsEndSharingItsVertex)
{
  BrepTestBody body;
  ASSERT_TRUE(body.file.buildFromSat(coneOnCylinderSat())) << body.file.lastError();
  const BrepPrePass pass(body.brep);
  ASSERT_TRUE(pass.ok);
  // Every circle crosses the seam of each curved side it bounds once, between two samples of
  // one vertex; where it starts on the seam, that is the vertex at its ends (no crossing point
  // of its own next to it), which every sample of that point shares.
  int offSeam = 0, sides = 0;
  for (const wrEdgeSamples3d& edge : pass.samples->edges())
    for (const wrEdgeFaceUse& side : edge.uses) {
      if (side.faceEntry->surface->kind() == OdGe::kPlane) continue;
      ++sides;
      const OdGePoint3d start = pass.vertices[OdUInt32(edge.vertexIndices.first())];
      // The situation: an inversion of the start point that misses the seam by more than 1e-9.
      if (M_PI - std::fabs(side.faceEntry->surface->paramOf(start).y) > 1e-9) ++offSeam;
      int crossings = 0;
      for (OdUInt32 k = 0; k + 1 < side.uv.length(); ++k) {
        if (std::fabs(side.uv[k].y - side.uv[k + 1].y) < M_PI) continue;
        ++crossings;
        EXPECT_EQ(edge.vertexIndices[k], edge.vertexIndices[k + 1]) << k;
        EXPECT_DOUBLE_EQ(M_PI, std::fabs(side.uv[k].y));
        EXPECT_DOUBLE_EQ(M_PI, std::fabs(side.uv[k + 1].y));
      }
      EXPECT_EQ(1, crossings);
      for (OdUInt32 k = 0; k < edge.vertexIndices.length(); ++k)
        if (pass.vertices[OdUInt32(edge.vertexIndices[k])].distanceTo(start) < 1e-3) {
          EXPECT_EQ(edge.vertexIndices.first(), edge.vertexIndices[k]) << k;
        }
    }
  EXPECT_EQ(4, sides);  // the cone's two circles, the cylinder's two
  EXPECT_GT(offSeam, 0) << "every inversion is exact here: the case does not arise";
  int skipped = 0, open = 0, twice = 0;
  shadeClosure(body.brep, wrRenderParams(), skipped, open, twice);
  EXPECT_EQ(0, skipped);
  EXPECT_EQ(0, open);
  EXPECT_EQ(0, twice);
}

// Spline sides closed round their axis, whose parameter range is bounded along it: the seam
// piece between the crossings at the two ends of that range is split by the grid, on both
// sides of the seam at the same points.
TEST(BrepSeamClosure, ASeamPieceBetweenTheEndsOfASplineSideIsSplitAlikeOnBothSides)
{
  struct Case
  {
    const char* name;
    bool exchanged, cone;
  };
  const Case cases[] = {
      {"cylinder, u up", false, false},
      {"cylinder, u round", true, false},
      {"cone, u up", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrepTestBody body;
    ASSERT_TRUE(body.file.buildFromSat(brepClosedSplineCylinderSat(c.exchanged, c.cone))) << body.file.lastError();
    int skipped = 0, open = 0, twice = 0;
    shadeClosure(body.brep, wrRenderParams(), skipped, open, twice);
    EXPECT_EQ(0, skipped);
    EXPECT_EQ(0, open);
    EXPECT_EQ(0, twice);
  }
}

}  // namespace brepSeamClosureTest
}  // namespace
