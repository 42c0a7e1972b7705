// The shaded pass of the B-rep renderer: the face meshes of closed bodies close up (every mesh
// edge shared by two triangles, run both ways), cover the faces' area, lie on their surfaces
// within the deviation asked, carry the faces' markers; the render cache replays them; a face
// that cannot be meshed is skipped while the rest draws; a tiny deviation stays within the
// points allowed.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeSurface.h"
#include "graphics/gi/OdGiContext.h"
#include "runtime/gi/OdGiDrawable.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/brep/render/wrRenderBrep.h"
#include "modeler/brep/render/wrRenderCache.h"
#include "modeler/brep/render/wrRenderParams.h"
#include "modeler/brep/render/wrTriangulation.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisTestText.h"
#include "tests/modeler/brep/brepClosedSpline.h"
#include "tests/modeler/brep/brepFaceSurfaces.h"
#include "tests/modeler/brep/brepMeshCheck.h"
#include "tests/modeler/brep/brepOpenTube.h"
#include "tests/modeler/brep/brepRecordingDraw.h"
#include "tests/modeler/brep/brepTorusElbow.h"

namespace {

const double kShadedPi = 3.141592653589793;

struct ShadedBody
{
  ACIS::File file;
  OdBrBrep brep;
  ShadedBody() { brep.attachModel(&file); }
};

struct ShadedCase
{
  const char* name;
  bool (*build)(ACIS::File&);
  int faces;       // shells drawn
  double area;     // of the true surface
  double size;     // the body's diagonal, about
};
const ShadedCase kShadedCases[] = {
    {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, 6, 52.0, 5.4},
    {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 3, 10 * kShadedPi, 4.5},
    {"cone", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }, 2, kShadedPi * std::sqrt(17.0) + kShadedPi, 4.5},
    {"frustum", [](ACIS::File& f) { return f.buildFrustum(4, 2, 2, 1); }, 3, 3 * kShadedPi * std::sqrt(17.0) + 5 * kShadedPi, 6.0},
    {"sphere", [](ACIS::File& f) { return f.buildSphere(2); }, 1, 16 * kShadedPi, 6.9},
    {"torus", [](ACIS::File& f) { return f.buildTorus(3, 1); }, 1, 12 * kShadedPi * kShadedPi, 8.2},
};

double distanceOffSurface(const ACIS::SurfaceGeometry& surface, const OdGePoint3d& p)
{
  const double xyz[3] = {p.x, p.y, p.z};
  double on[3];
  if (!surface.project(xyz, on)) return 1e300;
  return p.distanceTo(OdGePoint3d(on[0], on[1], on[2]));
}

TEST(BrepShaded, ClosedBodiesGiveClosedMeshesOnTheirSurfacesWithinTheDeviation)
{
  for (const ShadedCase& c : kShadedCases) {
    for (double deviation : {0.05, 0.01}) {
      SCOPED_TRACE(std::string(c.name) + " deviation " + std::to_string(deviation));
      ShadedBody body;
      ASSERT_TRUE(c.build(body.file)) << body.file.lastError();
      OdBrepRendererImpl renderer;
      renderer.setBrep(&body.brep);
      BrepRecordingDraw draw;
      draw.facetDeviation = deviation;
      ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderShaded));
      EXPECT_EQ(c.faces, draw.count("shell"));
      const BrepMergedMesh mesh(draw);
      ASSERT_FALSE(mesh.triangles.empty());
      // Closed and turned one way: each edge once in each direction.
      EXPECT_TRUE(mesh.onlyTriangles);
      int open = 0, twice = 0;
      mesh.closure(open, twice);
      EXPECT_EQ(0, open) << "edges of one triangle only";
      EXPECT_EQ(0, twice) << "edges run twice the same way";
      // The faces covered, neither left open nor covered twice.
      EXPECT_NEAR(c.area, mesh.area(), 0.02 * c.area);  // chords of 15 degrees lose up to 2 %
      // Every point on its face's surface; every triangle's centre within the deviation.
      const std::vector<ACIS::SurfaceGeometry> surfaces = faceSurfacesOf(body.brep);
      double worstPoint = 0.0, worstCentre = 0.0;
      for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        ASSERT_EQ(1, mesh.markers[i] % 4);
        const std::size_t k = std::size_t((mesh.markers[i] - 5) / 4);
        ASSERT_LT(k, surfaces.size());
        const auto& t = mesh.triangles[i];
        OdGePoint3d centre(0, 0, 0);
        for (int v : t) {
          worstPoint = std::max(worstPoint, distanceOffSurface(surfaces[k], mesh.points[std::size_t(v)]));
          centre += mesh.points[std::size_t(v)].asVector() / 3.0;
        }
        worstCentre = std::max(worstCentre, distanceOffSurface(surfaces[k], centre));
      }
      EXPECT_LT(worstPoint, 1e-9 * c.size);
      EXPECT_LE(worstCentre, deviation * 1.001);
    }
  }
}

TEST(BrepShaded, TheCacheReplaysTheMeshesUntilAParameterThatCountsChanges)
{
  ShadedBody body;
  ASSERT_TRUE(body.file.buildFrustum(4, 1, 1, 1));
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  renderer.enableCaching();
  wrRenderParams params;
  renderer.setRenderParams(&params);
  BrepRecordingDraw first, second, third, fourth;
  ASSERT_TRUE(renderer.draw(&first, OdBrepRenderer::kRenderShaded));
  // A different deviation asked is not seen: the cached meshes come back as they were.
  second.facetDeviation = 1e-4;
  ASSERT_TRUE(renderer.draw(&second, OdBrepRenderer::kRenderShaded));
  ASSERT_EQ(first.calls.size(), second.calls.size());
  for (std::size_t i = 0; i < first.calls.size(); ++i) {
    EXPECT_EQ(first.calls[i].faces, second.calls[i].faces);
    EXPECT_EQ(first.calls[i].marker, second.calls[i].marker);
  }
  // The flags do not count; the normal angle does.
  params.wireFlag = true;
  third.facetDeviation = 1e-4;
  ASSERT_TRUE(renderer.draw(&third, OdBrepRenderer::kRenderShaded));
  EXPECT_EQ(BrepMergedMesh(first).triangles.size(), BrepMergedMesh(third).triangles.size());
  params.normalAngle = 7.5;
  ASSERT_TRUE(renderer.draw(&fourth, OdBrepRenderer::kRenderShaded));
  EXPECT_GT(BrepMergedMesh(fourth).triangles.size(), BrepMergedMesh(first).triangles.size());
}

TEST(BrepShaded, AFaceThatCannotBeMeshedIsSkippedAndTheRestDraws)
{
  // The tube's side, open at one end, cannot be laid out: its two caps draw.
  const std::string text = brepOpenTubeSat();
  ASSERT_FALSE(text.empty());
  ShadedBody body;
  ASSERT_TRUE(body.file.buildFromSat(text)) << body.file.lastError();
  wrRenderBrep pass(wrRenderParams(), nullptr);
  BrepRecordingDraw draw;
  EXPECT_EQ(1, pass.render(body.brep, &draw));
  EXPECT_EQ(2, draw.count("shell"));
  EXPECT_EQ(0, pass.render(OdBrBrep(), &draw));
  // Through the renderer the skipped face keeps its outline: the two circles are drawn.
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  BrepRecordingDraw shaded;
  ASSERT_TRUE(renderer.draw(&shaded, OdBrepRenderer::kRenderShaded));
  EXPECT_EQ(2, shaded.count("shell"));
  EXPECT_EQ(2, shaded.count("circle"));
  // Replayed from the cache it draws the same, outline and all.
  renderer.enableCaching();
  for (int pass = 0; pass < 2; ++pass) {
    BrepRecordingDraw again;
    ASSERT_TRUE(renderer.draw(&again, OdBrepRenderer::kRenderShaded));
    EXPECT_EQ(2, again.count("shell")) << pass;
    EXPECT_EQ(2, again.count("circle")) << pass;
  }
}

TEST(BrepShaded, AFaceTheModelFailsOnIsSkippedAndTheFacesAfterItDraw)
{
  // A sheet of two squares whose first face has a coedge without an edge (its second, so the
  // loop is walked before the model fails on it): that face is skipped, the second one draws.
  std::string text = acisGeneratedSheet(1, 2);
  const std::string coedge = "coedge $-1 -1 $-1 $8 $6 $16 $";
  const std::size_t at = text.find(coedge);
  ASSERT_NE(std::string::npos, at);
  const std::size_t edge = at + coedge.size() - 1, end = text.find(' ', edge);
  text.replace(edge, end - edge, "$-1");
  ShadedBody body;
  ASSERT_TRUE(body.file.buildFromSat(text)) << body.file.lastError();
  wrRenderBrep pass(wrRenderParams(), nullptr);
  BrepRecordingDraw draw;
  EXPECT_EQ(1, pass.render(body.brep, &draw));
  ASSERT_EQ(1, draw.count("shell"));
  EXPECT_EQ(9, draw.calls.back().marker) << "the second face's";
}

// The B-rep meshed at the deviation, no face skipped and one shell a face expected; the merged
// mesh and its closure counts.
BrepMergedMesh meshedWhole(const OdBrBrep& brep, double deviation, int shells, int& open, int& twice)
{
  wrRenderBrep pass(wrRenderParams(), nullptr);
  BrepRecordingDraw draw;
  EXPECT_EQ(0, pass.render(brep, &draw)) << "faces skipped";
  EXPECT_EQ(shells, draw.count("shell"));
  BrepMergedMesh mesh(draw);
  mesh.closure(open, twice);
  return mesh;
}

TEST(BrepShaded, AnEllipticalFrustumMeshesClosedOnItsSurface)
{
  // Height 4, bottom half axes 3 (x) and 1 (y), top x half axis 1.5 (so y 0.5): every mesh
  // point of the side lies on the ellipse of its height.
  ShadedBody body;
  ASSERT_TRUE(body.file.buildFrustum(4, 3, 1, 1.5));
  int open = 0, twice = 0;
  const BrepMergedMesh mesh = meshedWhole(body.brep, 0.01, 3, open, twice);
  EXPECT_EQ(0, open);
  EXPECT_EQ(0, twice);
  double low = 1e300, high = -1e300;
  for (const OdGePoint3d& p : mesh.points) low = std::min(low, p.z), high = std::max(high, p.z);
  ASSERT_NEAR(4.0, high - low, 1e-9);
  int side = 0;
  for (const OdGePoint3d& p : mesh.points) {
    const double t = (p.z - low) / 4.0, rx = 3 - 1.5 * t, ry = rx / 3;
    const double r = std::hypot(p.x / rx, p.y / ry);
    if (r < 1 - 1e-6) continue;  // a cap's inner point
    EXPECT_NEAR(1.0, r, 1e-9) << p.x << " " << p.y << " " << p.z;
    ++side;
  }
  EXPECT_GT(side, 40);
}

TEST(BrepShaded, ASplineFaceIsMeshedOnItsNurbsSurface)
{
  // The generated sheet of 2 x 3 squares, its first face on a curved spline patch.
  const std::string text = acisSheetWith(acisExactPatch(1.0));
  ASSERT_FALSE(text.empty());
  ShadedBody body;
  ASSERT_TRUE(body.file.buildFromSat(text)) << body.file.lastError();
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(body.brep));
  std::unique_ptr<OdGeSurface> surface(faces.getFace().createSurface());
  ASSERT_NE(nullptr, surface);
  const double deviation = 0.01;
  int open = 0, twice = 0;
  const BrepMergedMesh mesh = meshedWhole(body.brep, deviation, 6, open, twice);
  EXPECT_EQ(0, twice);
  // The spline face's triangles (marker 5): corners on the surface, centres within the
  // deviation of it, and more of them than its four corners alone would give.
  int triangles = 0;
  double worstCorner = 0.0, worstCentre = 0.0;
  auto off = [&](const OdGePoint3d& p) {
    const OdGePoint2d uv = surface->paramOf(p);
    return surface->evalPoint(uv).distanceTo(p);
  };
  for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
    if (mesh.markers[t] != 5) continue;
    ++triangles;
    const OdGePoint3d &a = mesh.points[std::size_t(mesh.triangles[t][0])], &b = mesh.points[std::size_t(mesh.triangles[t][1])],
                      &c = mesh.points[std::size_t(mesh.triangles[t][2])];
    worstCorner = std::max({worstCorner, off(a), off(b), off(c)});
    worstCentre = std::max(worstCentre, off(a + ((b - a) + (c - a)) / 3.0));
  }
  EXPECT_GT(triangles, 2);
  EXPECT_LT(worstCorner, 1e-6);
  EXPECT_LE(worstCentre, deviation * 1.001);
}

TEST(BrepShaded, ASplineFaceClosedRoundAnAxisMeshesClosedAcrossItsSeam)
{
  // The cylinder of radius 1 and height 1 with a spline side, closed in its v or its u; and the
  // cone whose spline side closes in a pole at its top.
  struct Case
  {
    const char* name;
    bool exchanged, cone;
    int shells;
  };
  for (const Case& c : {Case{"closed in v", false, false, 3}, Case{"closed in u", true, false, 3},
                        Case{"closing in a pole", false, true, 2}}) {
    SCOPED_TRACE(c.name);
    ShadedBody body;
    ASSERT_TRUE(body.file.buildFromSat(brepClosedSplineCylinderSat(c.exchanged, c.cone))) << body.file.lastError();
    const double deviation = 0.005;
    int open = 0, twice = 0;
    const BrepMergedMesh mesh = meshedWhole(body.brep, deviation, c.shells, open, twice);
    EXPECT_EQ(0, open);
    EXPECT_EQ(0, twice);
    // The side's points on the surface, its triangles' centres within the deviation of it and
    // their normals pointing out (the caps' too: the body encloses a positive volume).
    double volume = 0.0;
    int side = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
      const OdGePoint3d &a = mesh.points[std::size_t(mesh.triangles[t][0])], &b = mesh.points[std::size_t(mesh.triangles[t][1])],
                        &p = mesh.points[std::size_t(mesh.triangles[t][2])];
      volume += a.asVector().dotProduct(b.asVector().crossProduct(p.asVector())) / 6;
      if (mesh.markers[t] != 5) continue;
      ++side;
      const OdGePoint3d centre = a + ((b - a) + (p - a)) / 3.0;
      for (const OdGePoint3d& q : {a, b, p}) {
        const double r = c.cone ? 1 - q.z : 1.0;
        EXPECT_NEAR(r, std::hypot(q.x, q.y), 1e-9);
      }
      const double r = c.cone ? 1 - centre.z : 1.0;
      EXPECT_LE(r - std::hypot(centre.x, centre.y), deviation * 1.001);
    }
    EXPECT_GT(side, 16);
    const double exact = c.cone ? kShadedPi / 3 : kShadedPi;
    EXPECT_NEAR(exact, volume, 0.02 * exact);
  }
}

TEST(BrepShaded, ASurfaceClosedBothWaysMeshesWholeInBandsInCapsOrCutOpenClosedOnIt)
{
  // The torus of radii 2 and 0.5 as one spline face without loops, and cut along its outer and
  // inner equators into two bands; the horn torus of radii 1 and 1, its u seam a pole at the
  // origin, cut along its outer equator into two caps closed at that pole; one face over the
  // whole torus (spline or analytic) cut open along one equator: a closed mesh on the torus,
  // its triangles' centres within the deviation, facing out round the torus's volume.
  struct Case
  {
    const char* name;
    std::string sat;
    int faces;
    double major, minor, deviation;  // above the thousandth of the body's size the pass keeps to
  };
  const Case cases[] = {
      {"whole", brepSplineTorusSat(), 1, 2.0, 0.5, 0.008},
      {"two bands", brepSplineTorusHalvesSat(), 2, 2.0, 0.5, 0.008},
      {"two caps at a pole", brepSplineHornTorusSat(), 2, 1.0, 1.0, 0.015},
      // One face cut open along one circle round the axis: a band from it to itself.
      {"cut open along its outer equator", brepTorusCutOpenSat(false, false), 1, 2.0, 0.5, 0.008},
      {"cut open along its inner equator", brepTorusCutOpenSat(false, true), 1, 2.0, 0.5, 0.008},
      // The analytic torus's size is its box's corner to corner: 0.0087 a thousandth.
      {"analytic, cut open along its outer equator", brepTorusCutOpenSat(true, false), 1, 2.0, 0.5, 0.009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShadedBody body;
    ASSERT_TRUE(body.file.buildFromSat(c.sat)) << body.file.lastError();
    int open = 0, twice = 0;
    const BrepMergedMesh mesh = meshedWhole(body.brep, c.deviation, c.faces, open, twice);
    EXPECT_EQ(0, open);
    EXPECT_EQ(0, twice);
    auto offTorus = [&](const OdGePoint3d& p) { return std::hypot(std::hypot(p.x, p.y) - c.major, p.z) - c.minor; };
    double volume = 0.0, worstCorner = 0.0, worstCentre = 0.0;
    for (const auto& t : mesh.triangles) {
      const OdGePoint3d &a = mesh.points[std::size_t(t[0])], &b = mesh.points[std::size_t(t[1])], &p = mesh.points[std::size_t(t[2])];
      volume += a.asVector().dotProduct(b.asVector().crossProduct(p.asVector())) / 6;
      for (const OdGePoint3d& q : {a, b, p}) worstCorner = std::max(worstCorner, std::fabs(offTorus(q)));
      worstCentre = std::max(worstCentre, std::fabs(offTorus(a + ((b - a) + (p - a)) / 3.0)));
    }
    EXPECT_GT(mesh.triangles.size(), 200u);
    EXPECT_LT(worstCorner, 1e-9);
    EXPECT_LE(worstCentre, c.deviation * 1.001);
    const double exact = 2 * kShadedPi * kShadedPi * c.major * c.minor * c.minor;
    EXPECT_NEAR(exact, volume, 0.02 * exact);
  }
}

TEST(BrepShaded, PartsOfATorusMeshOnItWithinTheirEdges)
{
  // Faces on the torus of radii 2 and 0.5 about the z axis: the spline torus's quarter between
  // its outer equator and top circle over the first quadrant, and the analytic elbow over that
  // quadrant, bounded by two circles of its tube. Each mesh lies on the torus, within the
  // deviation, inside the face, covering its area and facing out of the tube.
  struct Case
  {
    const char* name;
    std::string sat;
    double deviation;  // above the thousandth of the body's size the pass keeps to
    double area;
    bool upperHalf;
  };
  const Case cases[] = {
      {"spline quarter", brepSplineTorusSat(true), 0.005, 0.5 * (0.5 * kShadedPi) * (2.0 * 0.5 * kShadedPi + 0.5), true},
      // The elbow's size is its whole torus's box.
      {"elbow", brepTorusElbowSat(), 0.01, kShadedPi * kShadedPi * 2.0 * 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShadedBody body;
    ASSERT_TRUE(body.file.buildFromSat(c.sat)) << body.file.lastError();
    wrRenderBrep pass(wrRenderParams(), nullptr);
    BrepRecordingDraw draw;
    EXPECT_EQ(0, pass.render(body.brep, &draw)) << "faces skipped";
    ASSERT_EQ(1, draw.count("shell"));
    const BrepMergedMesh mesh(draw);
    auto offTorus = [](const OdGePoint3d& p) { return std::hypot(std::hypot(p.x, p.y) - 2.0, p.z) - 0.5; };
    double area = 0.0, worstCorner = 0.0, worstCentre = 0.0;
    int outward = 0;
    for (const auto& t : mesh.triangles) {
      const OdGePoint3d &a = mesh.points[std::size_t(t[0])], &b = mesh.points[std::size_t(t[1])], &p = mesh.points[std::size_t(t[2])];
      const OdGeVector3d n = (b - a).crossProduct(p - a);
      area += 0.5 * n.length();
      const OdGePoint3d centre = a + ((b - a) + (p - a)) / 3.0;
      const double r = std::hypot(centre.x, centre.y);
      if (n.dotProduct(centre - OdGePoint3d(2.0 * centre.x / r, 2.0 * centre.y / r, 0)) > 0) ++outward;
      for (const OdGePoint3d& q : {a, b, p}) {
        worstCorner = std::max(worstCorner, std::fabs(offTorus(q)));
        EXPECT_GE(q.x, -1e-9);
        EXPECT_GE(q.y, -1e-9);
        if (c.upperHalf) {
          EXPECT_GE(q.z, -1e-9);
        }
      }
      worstCentre = std::max(worstCentre, std::fabs(offTorus(centre)));
    }
    EXPECT_EQ(int(mesh.triangles.size()), outward);
    EXPECT_LT(worstCorner, 1e-9);
    EXPECT_LE(worstCentre, c.deviation * 1.001);
    EXPECT_NEAR(c.area, area, 0.01 * c.area);
  }
}

TEST(BrepShaded, ATinyDeviationStaysWithinThePointsAllowed)
{
  ShadedBody body;
  ASSERT_TRUE(body.file.buildSphere(100));
  wrRenderBrep pass(wrRenderParams(), nullptr);
  BrepRecordingDraw draw;
  EXPECT_EQ(0, pass.render(body.brep, &draw));
  ASSERT_EQ(1, draw.count("shell"));
  EXPECT_LE(draw.calls.back().points.size(), 20000u);
  EXPECT_GT(draw.calls.back().points.size(), 1000u);
}

TEST(BrepShaded, CurvedFacesCarryUnitNormalsAtTheirVerticesPointingOut)
{
  // A sphere of radius 2 (its poles included) and a cylinder: each curved face's vertex normals
  // are the outward normals of the true surface, in the cache and in the shell sent; the planar
  // caps have none.
  for (bool sphere : {true, false}) {
    SCOPED_TRACE(sphere ? "sphere" : "cylinder");
    ShadedBody body;
    ASSERT_TRUE(sphere ? body.file.buildSphere(2) : body.file.buildFrustum(4, 1, 1, 1));
    wrRenderCache* cache = nullptr;
    BrepRecordingDraw draw;
    {
      wrRenderBrep pass(wrRenderParams(), &cache);
      EXPECT_EQ(0, pass.render(body.brep, &draw));
    }
    const std::unique_ptr<wrRenderCache> owned(cache);
    ASSERT_NE(nullptr, cache);
    int curved = 0;
    for (const wrRenderCacheElement& element : cache->elements) {
      if (element.faceNormals.size() == 1) {
        EXPECT_TRUE(element.vertexNormals.empty()) << "a plane";
        continue;
      }
      ++curved;
      ASSERT_EQ(element.vertices.size(), element.vertexNormals.size());
      double worst = 1.0;
      for (std::size_t v = 0; v < element.vertices.size(); ++v) {
        const OdGePoint3d& p = element.vertices[v];
        const OdGeVector3d out = sphere ? p.asVector() : OdGeVector3d(p.x, p.y, 0);
        EXPECT_NEAR(1.0, element.vertexNormals[v].length(), 1e-9);
        worst = std::min(worst, element.vertexNormals[v].dotProduct(out.normal()));
      }
      EXPECT_GT(worst, 0.9999);
    }
    EXPECT_EQ(1, curved);
    int withNormals = 0;
    for (const BrepRecordingDraw::Call& call : draw.calls)
      if (!call.vertexNormals.empty()) {
        ++withNormals;
        EXPECT_EQ(call.points.size(), call.vertexNormals.size());
      }
    EXPECT_EQ(1, withNormals);
  }
}

// A drawing context that names a material for every handle: the handle's value itself.
class BrepMaterialContext : public OdGiContext
{
public:
  void addRef() override {}
  void release() override {}
  OdRxObject* database() const override { return nullptr; }
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override { return OdSmartPtr<OdGiDrawable>(); }
  OdDbStub* idFromHandle(OdUInt64 handle) const override { return reinterpret_cast<OdDbStub*>(std::uintptr_t(handle)); }
};

TEST(BrepShaded, AFaceDrawsWithItsMaterialAndMapperAndThePreviousOnesComeBack)
{
  // A disc whose face carries a material (handle 1 << 32 | 7) and a mapper (projection 1,
  // tiling 2, automatic transform 3, its matrix moving by (5, 6, 7)), the body placed by a move
  // of (10, 20, 30).
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $13 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
      "face $4 -1 $-1 $-1 $7 $2 $-1 $6 forward single #\r\n"
      "material-adesk-attrib $-1 -1 $5 $-1 $3 7 1 #\r\n"
      "materialmapper-adesk-attrib $-1 -1 $-1 $4 $3 1 2 3 1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1 #\r\n"
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\r\n"
      "loop $-1 -1 $-1 $-1 $8 $3 #\r\n"
      "coedge $-1 -1 $-1 $8 $8 $-1 $9 forward $7 $-1 #\r\n"
      "edge $-1 -1 $-1 $10 0 $10 6.2831853071795862 $8 $11 forward @7 unknown #\r\n"
      "vertex $-1 -1 $-1 $9 $12 #\r\n"
      "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I #\r\n"
      "point $-1 -1 $-1 1 0 0 #\r\n"
      "transform $-1 -1 1 0 0 0 1 0 0 0 1 10 20 30 1 rotate no_reflect no_shear #\r\n";
  ShadedBody body;
  ASSERT_TRUE(body.file.buildFromSat(acisSat700(records))) << body.file.lastError();
  BrepMaterialContext names;
  OdBrepRendererImpl renderer;
  renderer.setBrep(&body.brep);
  renderer.enableCaching();
  OdDbStub* const material = reinterpret_cast<OdDbStub*>(std::uintptr_t((std::uint64_t(1) << 32) | 7));
  struct Case
  {
    const char* name;
    double shift;  // the body moved along x before the draw
  };
  for (const Case& c : {Case{"meshed", 0.0}, Case{"replayed", 0.0}, Case{"replayed moved", 10.0}}) {
    SCOPED_TRACE(c.name);
    if (c.shift != 0.0) renderer.transformBy(OdGeMatrix3d().setToTranslation(OdGeVector3d(c.shift, 0, 0)));
    BrepRecordingDraw draw;
    draw.setContext(&names);
    ASSERT_TRUE(renderer.draw(&draw, OdBrepRenderer::kRenderShaded));
    ASSERT_EQ(1, draw.count("shell"));
    const BrepRecordingDraw::Call& shell = draw.calls.front();
    EXPECT_EQ(material, shell.material);
    ASSERT_TRUE(shell.hasMapper);
    EXPECT_EQ(1, shell.mapper.projection);
    EXPECT_EQ(2, shell.mapper.uTiling);
    EXPECT_EQ(2, shell.mapper.vTiling);
    EXPECT_EQ(3, shell.mapper.autoTransform);
    // The mapper moves with the body's placement, meshed or replayed, and with a move after.
    EXPECT_EQ(15.0 + c.shift, shell.mapper.transform(0, 3));
    EXPECT_EQ(26.0, shell.mapper.transform(1, 3));
    EXPECT_EQ(37.0, shell.mapper.transform(2, 3));
    EXPECT_EQ(nullptr, draw.material()) << "the material in force before comes back";
    EXPECT_EQ(nullptr, draw.mapper()) << "and no mapper again";
  }
}

// A square of side 4 with two square holes of side 1: the triangles cover 14, never a hole.
TEST(BrepShaded, APolygonWithHolesIsCoveredExactly)
{
  const std::vector<OdGePoint2d> p = {{0, 0}, {4, 0}, {4, 4}, {0, 4},          // outer, anticlockwise
                                      {1, 1}, {2, 1}, {2, 2}, {1, 2},          // hole, anticlockwise
                                      {3, 3}, {3, 2.5}, {2.5, 2.5}, {2.5, 3},  // hole, clockwise
                                      {3.5, 1}, {3.5, 1.5}, {3, 1.5}};          // triangular hole
  std::vector<int> triangles;
  ASSERT_TRUE(wrTriangulate(p, {3, 2, 1, 0}, {{4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14}}, triangles, 100));
  double area = 0.0;
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    const double a2 = wrSignedArea2(p, {triangles[i], triangles[i + 1], triangles[i + 2]});
    EXPECT_GT(a2, 0.0);
    area += 0.5 * a2;
    const OdGePoint2d c((p[std::size_t(triangles[i])].x + p[std::size_t(triangles[i + 1])].x + p[std::size_t(triangles[i + 2])].x) / 3,
                        (p[std::size_t(triangles[i])].y + p[std::size_t(triangles[i + 1])].y + p[std::size_t(triangles[i + 2])].y) / 3);
    EXPECT_FALSE(c.x > 1 && c.x < 2 && c.y > 1 && c.y < 2) << "a triangle in a hole";
  }
  EXPECT_NEAR(16.0 - 1.0 - 0.25 - 0.125, area, 1e-12);
  EXPECT_FALSE(wrTriangulate(p, {0, 1}, {}, triangles, 100));
}


}  // namespace

// A recording draw that asks to abort once it holds the given count of shells.
class AbortingDraw : public BrepRecordingDraw
{
public:
  explicit AbortingDraw(int shells) : m_shells(shells) {}
  bool regenAbort() const override { return count("shell") >= m_shells; }

private:
  int m_shells;
};

TEST(BrepShaded, FacesGetMarkersByTheirPlaceAndAnAbortStopsThePassWithTheFacesDone)
{
  ShadedBody body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  // Without a draw context the cache is filled all the same, one element a face, markers
  // 5, 9, 13, ... in face order, and the next pass replays it.
  wrRenderCache* cache = nullptr;
  {
    wrRenderBrep pass(wrRenderParams(), &cache);
    EXPECT_EQ(0, pass.render(body.brep, nullptr));
  }
  const std::unique_ptr<wrRenderCache> owned(cache);
  ASSERT_NE(nullptr, cache);
  ASSERT_EQ(6u, cache->elements.size());
  for (std::size_t i = 0; i < cache->elements.size(); ++i) EXPECT_EQ(OdGsMarker(4 * i + 5), cache->elements[i].selectionMarker);
  EXPECT_TRUE(wrRenderBrep(wrRenderParams(), &cache).drawFromCache(nullptr));
  // Drawn, each shell carries its face's marker.
  BrepRecordingDraw draw;
  EXPECT_EQ(0, wrRenderBrep(wrRenderParams(), nullptr).render(body.brep, &draw));
  ASSERT_EQ(6, draw.count("shell"));
  for (std::size_t i = 0; i < draw.calls.size(); ++i) EXPECT_EQ(OdGsMarker(4 * i + 5), draw.calls[i].marker);
  // An abort after two faces: no further face is meshed, the cache keeps the two.
  AbortingDraw aborting(2);
  wrRenderCache* partial = nullptr;
  wrRenderBrep(wrRenderParams(), &partial).render(body.brep, &aborting);
  const std::unique_ptr<wrRenderCache> ownedPartial(partial);
  EXPECT_EQ(2, aborting.count("shell"));
  ASSERT_NE(nullptr, partial);
  EXPECT_EQ(2u, partial->elements.size());
}
