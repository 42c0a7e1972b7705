// Face boundary collection of the shaded pass: after the edge pre-pass, every face's loops are
// built from the shared samples of its edges: a box face becomes one loop through its four
// corners with the outer loop marked clockwise, curved faces are cut along their seams into
// regions, an apex loop takes its contour; a face whose sample records are missing fails.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrBrepEdgeSamples.h"
#include "modeler/brep/mesh/wrFaceBoundary.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/modeler/brep/brepPrePass.h"
#include "tests/modeler/brep/brepSampleBodies.h"
#include "tests/support/test_data.h"

namespace {
namespace brepFaceBoundaryTest {

typedef BrepTestBody Body;

// The pre-pass of a body, then the loops of each face in turn (the pools rewound between).
struct Faces : BrepPrePass
{
  stNodePool nodes;
  stEdgePool edges;
  wrFaceTable& table = faces;
  explicit Faces(const OdBrBrep& brep, bool prePass = true) : BrepPrePass(brep, wrRenderParams(), prePass)
  {
    if (prePass) {
      EXPECT_TRUE(ok);
    }
  }
};

TEST(BrepFaceBoundary, EveryBoxFaceIsOneLoopThroughItsFourCornersMarkedClockwise)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  Faces f(body.brep);
  const double areas[] = {6, 8, 12};
  for (OdUInt32 j = 0; j < f.table.length(); ++j) {
    SCOPED_TRACE(j);
    wrFaceEntry& entry = f.table[j];
    wrFaceLoops loops(entry.surface, &f.vertices, &f.edges, &f.nodes);
    ASSERT_TRUE(buildFaceLoops(loops, entry.face, *f.samples, f.edges, f.nodes));
    ASSERT_EQ(1u, loops.loopCount());
    const stLoop& loop = loops.loopAt(0);
    std::vector<OdGePoint3d> corners;
    for (const stNode* node : loop.nodes) {
      const OdGePoint3d p = entry.surface->geSurface()->evalPoint(node->point());
      bool known = false;
      for (const OdGePoint3d& c : corners) known = known || c.isEqualTo(p);
      if (!known) corners.push_back(p);
    }
    EXPECT_EQ(4u, corners.size());
    const double area = std::fabs(brepUvArea(loop));
    EXPECT_TRUE(std::fabs(area - areas[0]) < 1e-9 || std::fabs(area - areas[1]) < 1e-9 || std::fabs(area - areas[2]) < 1e-9)
        << area;
    // The outer loop carries the clockwise mark, whichever way it runs in (u,v).
    EXPECT_TRUE(loop.kind & kLoopClockwise) << loop.kind;
    const auto* plane = dynamic_cast<const wrPlane*>(entry.surface);
    ASSERT_NE(nullptr, plane);
    EXPECT_EQ(brepUvArea(loop) > 0, plane->loopsFlipped);
    f.nodes.rewind();
    f.edges.rewind();
  }
}

TEST(BrepFaceBoundary, CurvedFacesOfPrimitivesGiveLoopsThatCoverThem)
{
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
  };
  const Case cases[] = {
      {"cylinder", [](ACIS::File& b) { return b.buildFrustum(4, 1, 1, 1); }},
      {"cone", [](ACIS::File& b) { return b.buildFrustum(4, 1, 1, 0); }},
      {"frustum", [](ACIS::File& b) { return b.buildFrustum(4, 2, 2, 1); }},
      {"sphere", [](ACIS::File& b) { return b.buildSphere(2); }},
      {"torus", [](ACIS::File& b) { return b.buildTorus(3, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body;
    ASSERT_TRUE(c.build(body.file));
    Faces f(body.brep);
    for (OdUInt32 j = 0; j < f.table.length(); ++j) {
      SCOPED_TRACE(j);
      wrFaceEntry& entry = f.table[j];
      wrFaceLoops loops(entry.surface, &f.vertices, &f.edges, &f.nodes);
      ASSERT_TRUE(buildFaceLoops(loops, entry.face, *f.samples, f.edges, f.nodes));
      ASSERT_GT(loops.loopCount(), 0u);
      double area = 0.0;
      for (OdUInt32 i = 0; i < loops.loopCount(); ++i) {
        ASSERT_GE(loops.loopAt(i).length(), 3u);
        area += brepUvArea(loops.loopAt(i));
      }
      // The (u,v) area the loops enclose: the whole side of a cylinder 4 high, the whole
      // parameter box of a sphere or torus, a disc (as a polygon) of a plane; a cone's depends
      // on its parameters.
      const double pi = 3.141592653589793;
      switch (entry.surface->kind()) {
        case OdGe::kCylinder: EXPECT_NEAR(8 * pi, std::fabs(area), 1e-9); break;
        case OdGe::kSphere: EXPECT_NEAR(2 * pi * pi, std::fabs(area), 1e-9); break;
        case OdGe::kTorus: EXPECT_NEAR(4 * pi * pi, std::fabs(area), 1e-9); break;
        case OdGe::kPlane: {
          const double disc = std::fabs(area) > 2 * pi ? 4 * pi : pi;
          EXPECT_NEAR(disc, std::fabs(area), disc * 0.01);
          break;
        }
        default: EXPECT_GT(std::fabs(area), 1.0);
      }
      f.nodes.rewind();
      f.edges.rewind();
    }
  }
}

TEST(BrepFaceBoundary, AFaceWhoseSampleRecordsAreMissingFails)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(1, 1, 1));
  Faces f(body.brep, false);  // no pre-pass: no records
  wrFaceEntry& entry = f.table[0];
  wrFaceLoops loops(entry.surface, &f.vertices, &f.edges, &f.nodes);
  EXPECT_FALSE(buildFaceLoops(loops, entry.face, *f.samples, f.edges, f.nodes));
}

TEST(BrepFaceBoundary, JunctionsOfEdgesMeetingAtOnePointKeepOneNode)
{
  Body body;
  ASSERT_TRUE(body.file.buildBox(1, 1, 1));
  Faces f(body.brep);
  wrFaceEntry& entry = f.table[0];
  wrFaceLoops loops(entry.surface, &f.vertices, &f.edges, &f.nodes);
  loops.startLoop();
  const OdGePoint2d first[] = {{0, 0}, {1, 0}};
  const OdGePoint2d second[] = {{1, 0}, {1, 1}};
  const OdGePoint2d third[] = {{1, 1 + 1e-11}, {0, 1}};
  appendEdgeSamples(loops, first, 2, false);
  appendEdgeSamples(loops, second, 2, false);
  appendEdgeSamples(loops, third, 2, false);
  const stLoop& loop = loops.loopAt(0);
  ASSERT_EQ(4u, loop.length());  // (0,0) (1,0) (1,1) (0,1): each shared end once
  EXPECT_EQ(4, loops.currentLoopLength);
  // A flag-set edge after a clear one moves nothing; a clear one after a set one moves the
  // last node onto its start.
  appendEdgeSamples(loops, std::vector<OdGePoint2d>{{0, 0.5}, {0, 0.25}}.data(), 2, true);
  EXPECT_EQ(5u, loop.length());
  EXPECT_TRUE(loop.nodes.last()->point().isEqualTo(OdGePoint2d(0, 0.25)));
  appendEdgeSamples(loops, std::vector<OdGePoint2d>{{0, 0.2}, {0, 0.1}}.data(), 2, false);
  ASSERT_EQ(6u, loop.length());
  EXPECT_TRUE(loop.nodes[4]->point().isEqualTo(OdGePoint2d(0, 0.2)));
  // No samples: only the state moves on.
  appendEdgeSamples(loops, nullptr, 0, true);
  EXPECT_EQ(6u, loop.length());
  EXPECT_EQ(1, loops.lastEdgeFlag);
}

class BrepFaceBoundaryRealFile : public SampleDrawingTest
{
};

TEST_P(BrepFaceBoundaryRealFile, EveryFaceOfEveryBodyGetsItsLoops)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  int faces = 0, failed = 0, empty = 0;
  const int bodies = brepForEachSampleBody(*m_db, [&](ACIS::File& model, const std::string& handle) {
    SCOPED_TRACE(handle);
    OdBrBrep brep;
    brep.attachModel(&model);
    Faces f(brep);
    for (OdUInt32 j = 0; j < f.table.length(); ++j) {
      wrFaceEntry& entry = f.table[j];
      if (!entry.surface) continue;
      ++faces;
      wrFaceLoops loops(entry.surface, &f.vertices, &f.edges, &f.nodes);
      if (!buildFaceLoops(loops, entry.face, *f.samples, f.edges, f.nodes))
        ++failed;
      else if (loops.loopCount() == 0)
        ++empty;
      f.nodes.rewind();
      f.edges.rewind();
    }
  });
  EXPECT_GT(bodies, 0);
  EXPECT_GT(faces, 0);
  EXPECT_EQ(0, failed);
  EXPECT_EQ(0, empty);
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepFaceBoundaryRealFile, testing::Values("dxf/ascii/r2010/3dsolids.dxf"),
                         McSampleName());

}  // namespace brepFaceBoundaryTest
}  // namespace
