// The render cache's face meshes and the silhouettes found on them: index arrays take the
// narrowest width, edge visibility packs two or one bits a side, triangle normals follow the
// corners' order, removed triangles take their neighbour entries along; a body's outline for a
// viewport is drawn from its cached meshes (a cylinder from the side shows two generators, along
// its axis nothing, a box nothing).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/brep/render/wrRenderCache.h"
#include "runtime/OdError.h"
#include "tests/support/RecordingGiDraw.h"

namespace {

TEST(BrepRenderCache, IndexArraysTakeTheNarrowestWidth)
{
  struct Case
  {
    OdUInt32 maxValue;
    int kind;
  };
  for (const Case& c : {Case{0, 3}, Case{254, 3}, Case{255, 2}, Case{65534, 2}, Case{65535, 1}, Case{4000000000u, 1}}) {
    SCOPED_TRACE(c.maxValue);
    wrCompactIndexArray a;
    EXPECT_EQ(0, a.kind());
    a.setSizeForMax(6, c.maxValue);
    EXPECT_EQ(c.kind, a.kind());
    ASSERT_EQ(6u, a.count());
    a.assignFrom({1, 2, 3, 4, 5, c.maxValue});
    EXPECT_EQ(c.maxValue, a.at(5));
    a.assignFrom({9});  // not one value per entry: left as it was
    EXPECT_EQ(1u, a.at(0));
    a.removeTriple(0);
    ASSERT_EQ(3u, a.count());
    EXPECT_EQ(4u, a.at(0));
    EXPECT_THROW(a.at(3), OdError);
  }
}

TEST(BrepRenderCache, VisibilityPacksTwoBitsASideWhereASilhouetteIsAmongThemElseOne)
{
  wrPackedVisibility v;
  EXPECT_EQ(0u, v.at(100));
  v.pack({1, 0, 1, 1, 0});
  EXPECT_EQ(2, v.kind());
  std::vector<OdUInt8> out;
  v.unpack(out);
  EXPECT_EQ((std::vector<OdUInt8>{1, 0, 1, 1, 0, 0, 0, 0}), out);
  EXPECT_THROW(v.at(8), OdError);
  v.pack({0, 1, 0, 0, 1, 2});  // the only 2 is the last value
  EXPECT_EQ(1, v.kind());
  v.unpack(out);
  EXPECT_EQ((std::vector<OdUInt8>{0, 1, 0, 0, 1, 2, 0, 0}), out);
}

TEST(BrepRenderCache, TriangleNormalsFollowTheCornersOrder)
{
  wrRenderCacheElement e;
  e.vertices = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  e.triangles.setSizeForMax(9, 3);
  e.triangles.assignFrom({0, 1, 2, 0, 1, 3, 0, 0, 2});
  e.computeFaceNormals();
  ASSERT_EQ(3u, e.faceNormals.size());
  EXPECT_TRUE(e.faceNormals[0].isEqualTo(OdGeVector3d(0, 0, -1), OdGeTolerance{1e-12, 1e-12}));
  EXPECT_TRUE(e.faceNormals[1].isEqualTo(OdGeVector3d(0, 0, -std::sqrt(0.5)), OdGeTolerance{1e-12, 1e-12}));
  EXPECT_TRUE(e.faceNormals[2].isZeroLength());  // two corners equal
  e.triangles.setSizeForMax(9, 7);
  e.triangles.assignFrom({0, 1, 2, 0, 1, 3, 0, 7, 2});
  EXPECT_THROW(e.computeFaceNormals(), OdError);  // a vertex past the end
}

TEST(BrepRenderCache, RemovedTrianglesTakeTheirNormalsVisibilityAndNeighbourEntriesAlong)
{
  // A strip of four triangles, each joined to the next.
  wrRenderCacheElement e;
  e.triangles.setSizeForMax(12, 5);
  e.triangles.assignFrom({0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5});
  e.neighbours.setSizeForMax(12, 12);
  e.neighbours.assignFrom({0, 2, 0, 1, 0, 3, 2, 0, 4, 3, 0, 0});
  e.faceNormals = {OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(3, 0, 0), OdGeVector3d(4, 0, 0)};
  std::vector<OdUInt8> visibility{1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1};
  e.removeTriangles({0, 2}, visibility, true);
  ASSERT_EQ(6u, e.triangles.count());
  EXPECT_EQ(2u, e.triangles.at(0));  // the triangles that were 1 and 3 are left
  EXPECT_EQ(4u, e.triangles.at(3));
  ASSERT_EQ(2u, e.faceNormals.size());
  EXPECT_EQ(2.0, e.faceNormals[0].x);
  EXPECT_EQ(4.0, e.faceNormals[1].x);
  EXPECT_EQ((std::vector<OdUInt8>{0, 1, 0, 0, 1, 1}), visibility);
  std::vector<OdUInt32> across;
  for (std::size_t i = 0; i < e.neighbours.count(); ++i) across.push_back(e.neighbours.at(i));
  EXPECT_EQ((std::vector<OdUInt32>{0, 0, 0, 0, 0, 0}), across);  // each pointed at a removed one
}

// The two-point polylines a viewport drawing was given.
std::vector<std::pair<OdGePoint3d, OdGePoint3d>> segmentsOf(const std::vector<std::string>& log)
{
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> segments;
  for (const std::string& line : log) {
    double a[3], b[3];
    if (std::sscanf(line.c_str(), "polyline 2 (%lf,%lf,%lf) (%lf,%lf,%lf)", &a[0], &a[1], &a[2], &b[0], &b[1], &b[2]) == 6)
      segments.emplace_back(OdGePoint3d(a[0], a[1], a[2]), OdGePoint3d(b[0], b[1], b[2]));
  }
  return segments;
}

TEST(BrepSilhouettes, TheOutlineOfTheCachedMeshesTurnsWithTheView)
{
  struct Case
  {
    const char* name;
    bool cylinder;
    OdGeVector3d view;
    bool drawn;
  };
  const Case cases[] = {
      {"cylinder from the side", true, OdGeVector3d(1, 0, 0), true},
      {"cylinder along its axis", true, OdGeVector3d(0, 0, 1), false},
      {"box", false, OdGeVector3d(1, 0.5, 0.25), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ACIS::File file;
    ASSERT_TRUE(c.cylinder ? file.buildFrustum(4, 1, 1, 1) : file.buildBox(2, 3, 4));
    OdBrBrep brep;
    brep.attachModel(&file);
    OdBrepRendererImpl renderer;
    renderer.setBrep(&brep);
    OdStaticRxObject<RecordingWorldDraw> world;
    RecordingViewportDraw draw(world);
    draw.m_viewport.m_viewDirection = c.view;
    EXPECT_TRUE(renderer.drawSilhouettes(&draw));
    const auto segments = segmentsOf(world.log);
    EXPECT_EQ(0, countLinesStarting(world.log, "shell")) << "the meshes are made without being drawn";
    if (!c.drawn) {
      EXPECT_TRUE(segments.empty());
      continue;
    }
    // Two generators where the side turns away from the viewer (y = +-1), each the height 4
    // long; no segment on the caps.
    double length[2] = {0, 0};
    for (const auto& s : segments) {
      EXPECT_LT(std::fabs(s.first.x), 0.3);
      EXPECT_LT(std::fabs(s.second.x), 0.3);
      EXPECT_GT(std::fabs(s.first.y), 0.9);
      length[s.first.y > 0 ? 0 : 1] += std::fabs(s.second.z - s.first.z);
    }
    EXPECT_NEAR(4.0, length[0], 1e-6);
    EXPECT_NEAR(4.0, length[1], 1e-6);
    // The outline drawn again for the same view is the same.
    world.log.clear();
    EXPECT_TRUE(renderer.drawSilhouettes(&draw));
    EXPECT_EQ(segments.size(), segmentsOf(world.log).size());
  }
  OdBrepRendererImpl empty;
  OdStaticRxObject<RecordingWorldDraw> world;
  RecordingViewportDraw draw(world);
  EXPECT_FALSE(empty.drawSilhouettes(&draw)) << "no B-rep: no meshes to outline";
}

TEST(BrepSilhouettes, ABodyTurnedByItsPlacementIsOutlinedForTheTurnedShape)
{
  // The cylinder's meshes are cached upright; turned a quarter about y its axis runs along x:
  // seen along x nothing turns away, seen along z the generators at y = +-1 do.
  ACIS::File file;
  ASSERT_TRUE(file.buildFrustum(4, 1, 1, 1));
  OdBrBrep brep;
  brep.attachModel(&file);
  OdBrepRendererImpl renderer;
  renderer.setBrep(&brep);
  renderer.enableCaching();
  OdStaticRxObject<RecordingWorldDraw> world;
  RecordingViewportDraw draw(world);
  draw.m_viewport.m_viewDirection = OdGeVector3d(1, 0, 0);
  ASSERT_TRUE(renderer.drawSilhouettes(&draw));
  EXPECT_FALSE(segmentsOf(world.log).empty());
  OdGeMatrix3d quarter;
  quarter.setToRotation(0.5 * 3.141592653589793, OdGeVector3d::kYAxis);
  renderer.transformBy(quarter);
  world.log.clear();
  ASSERT_TRUE(renderer.drawSilhouettes(&draw));
  EXPECT_TRUE(segmentsOf(world.log).empty()) << "seen along the turned axis";
  draw.m_viewport.m_viewDirection = OdGeVector3d(0, 0, 1);
  world.log.clear();
  ASSERT_TRUE(renderer.drawSilhouettes(&draw));
  const auto segments = segmentsOf(world.log);
  ASSERT_FALSE(segments.empty());
  for (const auto& s : segments) EXPECT_GT(std::fabs(s.first.y), 0.9);  // the cache's own points
}

}  // namespace
