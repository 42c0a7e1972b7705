// The shaded pass of the B-rep renderer: the face meshes of closed bodies close up (every mesh
// edge shared by two triangles, run both ways), cover the faces' area, lie on their surfaces
// within the sag of the grid the render parameters give (finer parameters, a closer mesh),
// carry the faces' markers; the render cache replays them; a face that cannot be meshed is
// skipped while the rest draws; a tiny normal angle or edge length stays within the grid line
// limit.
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
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/brep/render/wrRenderBrep.h"
#include "modeler/brep/render/wrRenderCache.h"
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
  int faces;         // shells drawn
  double area;       // of the true surface
  double size;       // the body's diagonal, about
  double radii[2];   // of the circles the grid steps turn along (0: none that way)
};
const ShadedCase kShadedCases[] = {
    {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, 6, 52.0, 5.4, {0, 0}},
    {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, 3, 10 * kShadedPi, 4.5, {1, 0}},
    {"cone", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }, 2, kShadedPi * std::sqrt(17.0) + kShadedPi, 4.5, {1, 0}},
    {"frustum", [](ACIS::File& f) { return f.buildFrustum(4, 2, 2, 1); }, 3, 3 * kShadedPi * std::sqrt(17.0) + 5 * kShadedPi, 6.0, {2, 0}},
    {"sphere", [](ACIS::File& f) { return f.buildSphere(2); }, 1, 16 * kShadedPi, 6.9, {2, 2}},
    {"torus", [](ACIS::File& f) { return f.buildTorus(3, 1); }, 1, 12 * kShadedPi * kShadedPi, 8.2, {4, 1}},
};

double distanceOffSurface(const ACIS::SurfaceGeometry& surface, const OdGePoint3d& p)
{
  const double xyz[3] = {p.x, p.y, p.z};
  double on[3];
  if (!surface.project(xyz, on)) return 1e300;
  return p.distanceTo(OdGePoint3d(on[0], on[1], on[2]));
}

// How far the triangles of a grid whose steps turn by at most the normal angle (and, with a
// longest edge, by the angle whose chord is that edge over the cell's diagonal, sqrt 2) sag off
// the surface: a step of angle a on a circle of radius r sags r a^2 / 8 across the cell (the
// middle of its diagonal), the two directions adding up; the triangles that join the loops'
// nodes (at most a step apart, off the grid lines) to the grid span up to one and a half steps,
// so a = 1.5 steps.
double gridSag(const wrRenderParams& params, const double (&radii)[2])
{
  double sag = 0.0;
  for (double r : radii) {
    if (!(r > 0)) continue;
    double a = params.normalAngle * kShadedPi / 180;
    if (params.maxEdgeLength > 0) a = std::min(a, 2 * std::asin(std::min(1.0, params.maxEdgeLength / (2 * r))) / std::sqrt(2.0));
    a *= 1.5;
    sag += r * a * a / 8;
  }
  return sag;
}

// The largest angle one grid step turns on a circle of rational quadratic quarters (weight
// sqrt 2 / 2 at the middle point), each knot span cut into gridMode + 1 equal steps.
double quarterCircleStep(int gridMode)
{
  auto angle = [](double t) {
    const double b0 = (1 - t) * (1 - t), b1 = 2 * t * (1 - t) * std::sqrt(0.5), b2 = t * t;
    return std::atan2(b1 + b2, b0 + b1);
  };
  double largest = 0.0;
  for (int k = 0; k <= gridMode; ++k) largest = std::max(largest, angle((k + 1.0) / (gridMode + 1)) - angle(k / (gridMode + 1.0)));
  return largest;
}

// The sag of gridSag for grid steps of angle a on circles of radii r1 and r2.
double sagOfSteps(double a, double r1, double r2)
{
  a *= 1.5;
  return (r1 + r2) * a * a / 8;
}

// What a mesh with steps of angle a keeps of each direction: of an area, a chord against its arc,
// sin(a/2) / (a/2), over the 1.5 steps of the triangles at the loops (as in gridSag); of the
// area a closed direction encloses, the inscribed polygon's sin(a) / a.
double chordRatio(double a) { return std::sin(0.75 * a) / (0.75 * a); }
double polygonRatio(double a) { return std::sin(a) / a; }

TEST(BrepShaded, ClosedBodiesGiveClosedMeshesOnTheirSurfacesWithinTheSagOfTheirGrid)
{
  // The default parameters, a finer normal angle, and a longest edge.
  wrRenderParams finer, shorter;
  finer.normalAngle = 7.5;
  shorter.maxEdgeLength = 0.15;
  const wrRenderParams settings[] = {wrRenderParams(), finer, shorter};
  for (const ShadedCase& c : kShadedCases) {
    double worst[3] = {0, 0, 0};
    const int kinds = 3;
    for (int k = 0; k < kinds; ++k) {
      const wrRenderParams& params = settings[k];
      SCOPED_TRACE(std::string(c.name) + " normal angle " + std::to_string(params.normalAngle) + " longest edge " +
                   std::to_string(params.maxEdgeLength));
      ShadedBody body;
      ASSERT_TRUE(c.build(body.file)) << body.file.lastError();
      OdBrepRendererImpl renderer;
      renderer.setBrep(&body.brep);
      renderer.setRenderParams(&params);
      BrepRecordingDraw draw;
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
      // Every point on its face's surface; every triangle's centre and the middles of its
      // sides within the grid's sag.
      const std::vector<ACIS::SurfaceGeometry> surfaces = faceSurfacesOf(body.brep);
      double worstPoint = 0.0, worstSag = 0.0;
      for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        ASSERT_EQ(1, mesh.markers[i] % 4);
        const std::size_t f = std::size_t((mesh.markers[i] - 5) / 4);
        ASSERT_LT(f, surfaces.size());
        const auto& t = mesh.triangles[i];
        const OdGePoint3d* p[3] = {&mesh.points[std::size_t(t[0])], &mesh.points[std::size_t(t[1])], &mesh.points[std::size_t(t[2])]};
        for (int v = 0; v < 3; ++v) {
          worstPoint = std::max(worstPoint, distanceOffSurface(surfaces[f], *p[v]));
          worstSag = std::max(worstSag, distanceOffSurface(surfaces[f], *p[v] + (*p[(v + 1) % 3] - *p[v]) / 2.0));
        }
        worstSag = std::max(worstSag, distanceOffSurface(surfaces[f], *p[0] + ((*p[1] - *p[0]) + (*p[2] - *p[0])) / 3.0));
      }
      EXPECT_LT(worstPoint, 1e-9 * c.size);
      EXPECT_LE(worstSag, gridSag(params, c.radii) + 1e-9 * c.size);
      worst[k] = worstSag;
    }
    // The finer parameters give a closer mesh (a quarter of the sag for half the angle).
    if (c.radii[0] > 0) {
      SCOPED_TRACE(c.name);
      EXPECT_LT(worst[1], 0.5 * worst[0]);
      if (kinds == 3) {
        EXPECT_LT(worst[2], worst[0]);
      }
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

// The B-rep meshed with the parameters, no face skipped and one shell a face expected; the
// merged mesh and its closure counts.
BrepMergedMesh meshedWhole(const OdBrBrep& brep, const wrRenderParams& params, int shells, int& open, int& twice)
{
  wrRenderBrep pass(params, nullptr);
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
  const BrepMergedMesh mesh = meshedWhole(body.brep, wrRenderParams(), 3, open, twice);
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

TEST(BrepShaded, ASplineFaceIsMeshedOnItsNurbsSurfaceWithinTheSagOfItsGrid)
{
  // The generated sheet of 2 x 3 squares, its first face on a curved spline patch: z = 4 u (1 - u)
  // v (1 - v) over x = u, y = v, one knot span each way. Its grid cells are the span over
  // gridMode + 1, s wide; the surface bends by at most 4 along any line (|z_uu| + |z_uv| <= 4),
  // so a triangle of a cell (across s sqrt 2) sags at most 4 (2 s^2) / 8 = s^2.
  const std::string text = acisSheetWith(acisExactPatch(1.0));
  ASSERT_FALSE(text.empty());
  ShadedBody body;
  ASSERT_TRUE(body.file.buildFromSat(text)) << body.file.lastError();
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(body.brep));
  std::unique_ptr<OdGeSurface> surface(faces.getFace().createSurface());
  ASSERT_NE(nullptr, surface);
  double worst[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    wrRenderParams params;
    params.gridMode = k == 0 ? 2 : 5;
    SCOPED_TRACE("grid mode " + std::to_string(params.gridMode));
    int open = 0, twice = 0;
    const BrepMergedMesh mesh = meshedWhole(body.brep, params, 6, open, twice);
    EXPECT_EQ(0, twice);
    // The spline face's triangles (marker 5): corners on the surface, centres and the middles
    // of their sides within the sag, and more of them than its four corners alone would give.
    int triangles = 0;
    double worstCorner = 0.0, worstSag = 0.0;
    auto off = [&](const OdGePoint3d& p) {
      const OdGePoint2d uv = surface->paramOf(p);
      return surface->evalPoint(uv).distanceTo(p);
    };
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
      if (mesh.markers[t] != 5) continue;
      ++triangles;
      const OdGePoint3d* p[3] = {&mesh.points[std::size_t(mesh.triangles[t][0])], &mesh.points[std::size_t(mesh.triangles[t][1])],
                                 &mesh.points[std::size_t(mesh.triangles[t][2])]};
      for (int v = 0; v < 3; ++v) {
        worstCorner = std::max(worstCorner, off(*p[v]));
        worstSag = std::max(worstSag, off(*p[v] + (*p[(v + 1) % 3] - *p[v]) / 2.0));
      }
      worstSag = std::max(worstSag, off(*p[0] + ((*p[1] - *p[0]) + (*p[2] - *p[0])) / 3.0));
    }
    const double step = 1.0 / (params.gridMode + 1);
    EXPECT_GT(triangles, 2 * (params.gridMode + 1) * (params.gridMode + 1) - 1);
    EXPECT_LT(worstCorner, 1e-6);
    EXPECT_LE(worstSag, step * step);
    worst[k] = worstSag;
  }
  // More grid lines a span give a closer mesh.
  EXPECT_LT(worst[1], 0.5 * worst[0]);
}

TEST(BrepShaded, ASplineFaceClosedRoundAnAxisMeshesClosedAcrossItsSeam)
{
  // The cylinder of radius 1 and height 1 with a spline side, closed in its v or its u; and the
  // cone whose spline side closes in a pole at its top. The side's grid steps round the axis are
  // those of its quarter circles (gridMode 2: three a span), straight along it.
  struct Case
  {
    const char* name;
    bool exchanged, cone;
    int shells;
  };
  const double a = quarterCircleStep(wrRenderParams().gridMode);
  for (const Case& c : {Case{"closed in v", false, false, 3}, Case{"closed in u", true, false, 3},
                        Case{"closing in a pole", false, true, 2}}) {
    SCOPED_TRACE(c.name);
    ShadedBody body;
    ASSERT_TRUE(body.file.buildFromSat(brepClosedSplineCylinderSat(c.exchanged, c.cone))) << body.file.lastError();
    int open = 0, twice = 0;
    const BrepMergedMesh mesh = meshedWhole(body.brep, wrRenderParams(), c.shells, open, twice);
    EXPECT_EQ(0, open);
    EXPECT_EQ(0, twice);
    // The side's points on the surface, its triangles' centres within the sag of its grid and
    // their normals pointing out (the caps' too: the body encloses a positive volume).
    double volume = 0.0;
    int side = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
      const OdGePoint3d &p0 = mesh.points[std::size_t(mesh.triangles[t][0])], &p1 = mesh.points[std::size_t(mesh.triangles[t][1])],
                        &p2 = mesh.points[std::size_t(mesh.triangles[t][2])];
      volume += p0.asVector().dotProduct(p1.asVector().crossProduct(p2.asVector())) / 6;
      if (mesh.markers[t] != 5) continue;
      ++side;
      const OdGePoint3d centre = p0 + ((p1 - p0) + (p2 - p0)) / 3.0;
      for (const OdGePoint3d& q : {p0, p1, p2}) {
        const double r = c.cone ? 1 - q.z : 1.0;
        EXPECT_NEAR(r, std::hypot(q.x, q.y), 1e-9);
      }
      const double r = c.cone ? 1 - centre.z : 1.0;
      EXPECT_LE(r - std::hypot(centre.x, centre.y), sagOfSteps(a, 1.0, 0.0));
    }
    EXPECT_GT(side, 16);
    const double exact = c.cone ? kShadedPi / 3 : kShadedPi;
    EXPECT_NEAR(exact, volume, (1 - polygonRatio(a)) * exact);
  }
}

TEST(BrepShaded, ASurfaceClosedBothWaysMeshesWholeInBandsInCapsOrCutOpenClosedOnIt)
{
  // The torus of radii 2 and 0.5 as one spline face without loops, and cut along its outer and
  // inner equators into two bands; the horn torus of radii 1 and 1, its u seam a pole at the
  // origin, cut along its outer equator into two caps closed at that pole; one face over the
  // whole torus (spline or analytic) cut open along one equator: a closed mesh on the torus,
  // its triangles' centres within the sag of its grid, facing out round the torus's volume. The
  // splines are made of quarter circles both ways; the analytic torus steps by the normal angle.
  struct Case
  {
    const char* name;
    std::string sat;
    int faces;
    double major, minor;
    bool spline;
    bool measured;  // its volume is within what the inscribed grid loses
  };
  const Case cases[] = {
      {"whole", brepSplineTorusSat(), 1, 2.0, 0.5, true, true},
      {"two bands", brepSplineTorusHalvesSat(), 2, 2.0, 0.5, true, true},
      {"two caps at a pole", brepSplineHornTorusSat(), 2, 1.0, 1.0, true, true},
      // One face cut open along one circle round the axis: a band from it to itself.
      {"cut open along its outer equator", brepTorusCutOpenSat(false, false), 1, 2.0, 0.5, true, true},
      {"cut open along its inner equator", brepTorusCutOpenSat(false, true), 1, 2.0, 0.5, true, true},
      {"exchanged, cut open along its outer equator", brepTorusCutOpenSat(false, false, true), 1, 2.0, 0.5,
       true, true},
      {"exchanged, cut open along its inner equator", brepTorusCutOpenSat(false, true, true), 1, 2.0, 0.5,
       true, true},
      {"analytic, cut open along its outer equator", brepTorusCutOpenSat(true, false), 1, 2.0, 0.5, false,
       true},
      // Cut along its seam: its edge samples the saddle-shaped inside finer than the grid steps,
      // which takes the mesh just below the inscribed grid's volume.
      {"analytic, cut open along its inner equator", brepTorusCutOpenSat(true, true), 1, 2.0, 0.5, false,
       false},
  };
  const wrRenderParams params;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShadedBody body;
    ASSERT_TRUE(body.file.buildFromSat(c.sat)) << body.file.lastError();
    wrRenderBrep pass(params, nullptr);
    BrepRecordingDraw draw;
    const int skipped = pass.render(body.brep, &draw);
    const BrepMergedMesh mesh(draw);
    int open = 0, twice = 0;
    mesh.closure(open, twice);
    EXPECT_EQ(0, skipped);
    EXPECT_EQ(c.faces, draw.count("shell"));
    EXPECT_EQ(0, open);
    EXPECT_EQ(0, twice);
    const double a = c.spline ? quarterCircleStep(params.gridMode) : params.normalAngle * kShadedPi / 180;
    auto offTorus = [&](const OdGePoint3d& p) { return std::hypot(std::hypot(p.x, p.y) - c.major, p.z) - c.minor; };
    double volume = 0.0, worstCorner = 0.0, worstCentre = 0.0;
    for (const auto& t : mesh.triangles) {
      const OdGePoint3d &p0 = mesh.points[std::size_t(t[0])], &p1 = mesh.points[std::size_t(t[1])], &p2 = mesh.points[std::size_t(t[2])];
      volume += p0.asVector().dotProduct(p1.asVector().crossProduct(p2.asVector())) / 6;
      for (const OdGePoint3d& q : {p0, p1, p2}) worstCorner = std::max(worstCorner, std::fabs(offTorus(q)));
      worstCentre = std::max(worstCentre, std::fabs(offTorus(p0 + ((p1 - p0) + (p2 - p0)) / 3.0)));
    }
    EXPECT_LT(worstCorner, 1e-9);
    EXPECT_LE(worstCentre, sagOfSteps(a, c.major + c.minor, c.minor));
    EXPECT_GT(mesh.triangles.size(), 200u);
    const double exact = 2 * kShadedPi * kShadedPi * c.major * c.minor * c.minor;
    EXPECT_GT(volume, 0.9 * exact);
    if (!c.measured) continue;
    EXPECT_NEAR(exact, volume, (1 - polygonRatio(a) * polygonRatio(a)) * exact);
  }
}

TEST(BrepShaded, PartsOfATorusMeshOnItWithinTheirEdges)
{
  // Faces on the torus of radii 2 and 0.5 about the z axis: the spline torus's quarter between
  // its outer equator and top circle over the first quadrant, and the analytic elbow over that
  // quadrant, bounded by two circles of its tube. Each mesh lies on the torus, within the sag
  // of its grid (the spline's quarter circles, the elbow's normal angle), inside the face,
  // covering its area but what its chords lose, and facing out of the tube.
  struct Case
  {
    const char* name;
    std::string sat;
    double step;  // the largest angle of a grid step
    double area;
    bool upperHalf;
  };
  const Case cases[] = {
      {"spline quarter", brepSplineTorusSat(true), quarterCircleStep(wrRenderParams().gridMode), 0.5 * (0.5 * kShadedPi) * (2.0 * 0.5 * kShadedPi + 0.5), true},
      {"elbow", brepTorusElbowSat(), wrRenderParams().normalAngle * kShadedPi / 180, kShadedPi * kShadedPi * 2.0 * 0.5, false},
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
    EXPECT_LE(worstCentre, sagOfSteps(c.step, 2.5, 0.5));
    EXPECT_NEAR(c.area, area, (1 - chordRatio(c.step) * chordRatio(c.step)) * c.area);
  }
}

TEST(BrepShaded, ATinyNormalAngleOrEdgeLengthStaysWithinTheGridLineLimit)
{
  // A sphere of radius 100 and a torus of radii 300 and 100 asked for steps of a millionth of a
  // degree, or of a millionth of a unit: each face's grid keeps to 100 lines a direction, so its
  // points to 101 x 101; the grid is that fine, not coarser.
  wrRenderParams angle, edge;
  angle.normalAngle = 1e-6;
  edge.maxEdgeLength = 1e-6;
  for (wrRenderParams* params : {&angle, &edge}) {
    params->gridLineLimit = 100;
    for (bool sphere : {true, false}) {
      SCOPED_TRACE(std::string(sphere ? "sphere" : "torus") + (params == &angle ? ", normal angle" : ", longest edge"));
      ShadedBody body;
      ASSERT_TRUE(sphere ? body.file.buildSphere(100) : body.file.buildTorus(300, 100));
      wrRenderBrep pass(*params, nullptr);
      BrepRecordingDraw draw;
      EXPECT_EQ(0, pass.render(body.brep, &draw));
      ASSERT_EQ(1, draw.count("shell"));
      EXPECT_LE(draw.calls.back().points.size(), 101u * 101u);
      EXPECT_GT(draw.calls.back().points.size(), 90u * 90u);
    }
  }
  // The box's straight edges split at steps of a thousandth over 300 units pass the bound of
  // samples an edge may take: the pass ends with nothing meshed, every face counted as skipped.
  wrRenderParams box;
  box.maxEdgeLength = 1e-3;
  box.gridLineLimit = 100;
  ShadedBody body;
  ASSERT_TRUE(body.file.buildBox(100, 200, 300));
  wrRenderBrep pass(box, nullptr);
  BrepRecordingDraw draw;
  EXPECT_EQ(6, pass.render(body.brep, &draw));
  EXPECT_EQ(0, draw.count("shell"));
}

TEST(BrepShaded, AFaceAskedForAGridBeyondItsCrossingBudgetIsMeshedCoarserInsteadOfSkipped)
{
  // A sphere of radius 100 asked for steps of a millionth of a degree with the default grid line
  // limit (10000 a direction, 10^8 crossings): its grid is widened alike both ways to at most
  // 2^18 crossings, so the face draws, in bounded memory, and is still far finer than the default.
  wrRenderParams params;
  params.normalAngle = 1e-6;
  ShadedBody body;
  ASSERT_TRUE(body.file.buildSphere(100));
  wrRenderBrep pass(params, nullptr);
  BrepRecordingDraw draw;
  EXPECT_EQ(0, pass.render(body.brep, &draw));
  ASSERT_EQ(1, draw.count("shell"));
  const std::size_t points = draw.calls.back().points.size();
  EXPECT_LE(points, 270000u);
  EXPECT_GT(points, 200000u);
}

TEST(BrepShaded, CurvedFacesCarryUnitNormalsPointingOutAndAreJoinedAcrossTheirSeams)
{
  // A sphere of radius 2 (its poles included) and a cylinder of radius 1 (z from -2 to 2): each
  // curved face's vertex normals are the outward normals of the true surface, in the cache and
  // in the shell sent; the planar caps have none. Every side of the curved face's cached
  // triangles has the triangle across it but the sides along the cylinder's two circles, which
  // bound the face: the seam is no border. Some sides turn the normals enough to be outlines.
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
      int border = 0, outlines = 0;
      for (std::size_t side = 0; side < element.neighbours.count(); ++side) {
        const std::size_t next = side - side % 3 + (side % 3 + 1) % 3;
        const OdGePoint3d& a = element.vertices[element.triangles.at(side)];
        const OdGePoint3d& b = element.vertices[element.triangles.at(next)];
        if (element.edgeVisibility.at(side) == kEdgeSilhouette) ++outlines;
        // The sphere's poles close in triangles of no area, whose sides there have no length.
        if (element.neighbours.at(side) != 0 || a.isEqualTo(b, OdGeTolerance{0, 0})) continue;
        ++border;
        EXPECT_FALSE(sphere) << "a side without a neighbour on the sphere";
        EXPECT_NEAR(2.0, std::fabs(a.z), 1e-9);
        EXPECT_NEAR(a.z, b.z, 1e-9) << "a border side off the circles";
      }
      EXPECT_EQ(sphere ? 0 : int(element.triangles.count() / 3), border) << "border sides";
      EXPECT_GT(outlines, 0);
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
