// Planar faces of the sample drawings' bodies triangulated through the face mesher's graph: each
// face's loops (its edges sampled in loop order and taken into the plane's parameters) are cut
// into triangles that cover the outer loop less its holes, every side inside the face shared by
// two triangles and every side on a loop by one.
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/mesh/wrPlanarTriangulation.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/modeler/brep/mesh/brepMeshFixture.h"
#include "tests/support/test_data.h"

namespace
{
// The face's loops in the plane's parameters, closing points not repeated; false when an edge
// has no curve.
bool planarFaceLoops(const OdBrFace& face, const OdGeSurface& plane, brepMeshFixture& mesh, stLoopArray& loops)
{
  OdBrFaceLoopTraverser loopIt;
  if (loopIt.setFace(face) != odbrOK) return false;
  for (; !loopIt.done(); loopIt.next()) {
    OdBrLoopEdgeTraverser coedges;
    if (coedges.setLoop(loopIt.getLoop()) != odbrOK) return false;
    std::vector<OdGePoint2d> points;
    for (; !coedges.done(); coedges.next()) {
      std::unique_ptr<OdGeCurve3d> curve(coedges.createOrientedCurve());
      if (!curve) return false;
      OdGeInterval range;
      curve->getInterval(range);
      OdGePoint3dArray samples;
      curve->getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples);
      for (const OdGePoint3d& p : samples) {
        const OdGePoint2d uv = plane.paramOf(p);
        if (points.empty() || !uv.isEqualTo(points.back(), OdGeTolerance{1e-9, 1e-9})) points.push_back(uv);
      }
    }
    while (points.size() > 1 && points.back().isEqualTo(points.front(), OdGeTolerance{1e-9, 1e-9})) points.pop_back();
    if (points.size() >= 3) loops.append(mesh.loop(points));
  }
  return !loops.isEmpty();
}

struct PlanarTally
{
  int faces = 0;
  int triangles = 0;
};

// Triangulates one planar face and checks its cover; the largest loop is its outer boundary.
void checkPlanarFace(const OdBrFace& face, const OdGeSurface& plane, PlanarTally& tally)
{
  brepMeshFixture mesh;
  stLoopArray loops;
  if (!planarFaceLoops(face, plane, mesh, loops)) return;
  OdUInt32 outer = 0;
  for (OdUInt32 i = 1; i < loops.length(); ++i) {
    if (std::fabs(doubledSignedArea(loops[i])) > std::fabs(doubledSignedArea(loops[outer]))) outer = i;
  }
  double expected = 0.0;
  for (OdUInt32 i = 0; i < loops.length(); ++i) {
    loops[i].kind = i == outer ? kLoopClockwise : kLoopCounterClockwise;
    expected += (i == outer ? 0.5 : -0.5) * std::fabs(doubledSignedArea(loops[i]));
    mesh.linkBoundary(loops[i]);
  }
  triangulatePlanarFace(loops, mesh.triangles, mesh.edges);
  ++tally.faces;
  tally.triangles += int(mesh.triangles.length());
  double area = 0.0;
  std::map<stEdge*, int> use;
  for (const stLoop& t : mesh.triangles) {
    area += std::fabs(triangleArea(t.nodes[0]->point(), t.nodes[1]->point(), t.nodes[2]->point()));
    for (int k = 0; k < 3; ++k) {
      stEdge* e = nullptr;
      ASSERT_TRUE(t.nodes[k]->findEdgeTo(t.nodes[(k + 1) % 3], e));
      ++use[e];
    }
  }
  EXPECT_NEAR(area, expected, 1e-6 * expected + 1e-12);
  for (const auto& [edge, count] : use) EXPECT_EQ(count, edge->tag() == 1 ? 1 : 2) << "tag " << edge->tag();
}

class BrepPlanarRealFile : public AcisSampleTest
{
};

TEST_P(BrepPlanarRealFile, PlanarFacesCoverTheirLoopsOnce)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::vector<AcisSample> samples;
  samplesOrSkip(samples);
  if (HasFatalFailure() || IsSkipped()) return;
  PlanarTally tally;
  for (const AcisSample& sample : samples) {
    SCOPED_TRACE(sample.handle);
    ACIS::File file;
    ASSERT_TRUE(file.read(sample.bytes.data(), sample.bytes.size()));
    OdBrBrep brep;
    brep.attachModel(&file);
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != odbrOK) continue;
    for (; !faces.done(); faces.next()) {
      const OdBrFace face = faces.getFace();
      std::unique_ptr<OdGeSurface> surface(face.createSurface());
      if (!surface || surface->type() != OdGe::kPlane) continue;
      SCOPED_TRACE("face " + std::to_string(tally.faces));
      checkPlanarFace(face, *surface, tally);
    }
  }
  EXPECT_GT(tally.faces, 0);
  EXPECT_GE(tally.triangles, tally.faces);
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepPlanarRealFile,
                         testing::Values("dwg/r2007/ATMOS-DC22S.dwg", "dxf/ascii/r2010/3dsolids.dxf"), McSampleName());
}  // namespace
