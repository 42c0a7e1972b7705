// Face output of the shaded pass: the triangles of a face go out as one shell, each one way
// round, with a vertex per mesh node, normals from the plane or the surface (turned the face's
// way), the sides classed border (visible), flat or crease (not drawn), and as a cache element
// that also keeps the triangles of no area and names the triangle across each side.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/mesh/stEdgePool.h"
#include "modeler/brep/mesh/stNodePool.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/mesh/wrFaceBoundary.h"
#include "modeler/brep/mesh/wrFaceLoops.h"
#include "modeler/brep/mesh/wrFaceMesh.h"
#include "modeler/brep/mesh/wrGridLines.h"
#include "modeler/brep/mesh/wrGridMesher.h"
#include "modeler/brep/mesh/wrPlanarTriangulation.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "modeler/brep/render/wrFaceOutput.h"
#include "modeler/brep/render/wrRenderBrep.h"
#include "modeler/brep/render/wrRenderCache.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/brep/brepMeshCheck.h"
#include "tests/modeler/brep/brepPrePass.h"
#include "tests/modeler/brep/brepSampleBodies.h"
#include "tests/modeler/brep/brepTurnedSurface.h"
#include "tests/support/test_data.h"
#include "tests/modeler/brep/brepRecordingDraw.h"

namespace {
namespace brepFaceOutputTest {

const double kPi = 3.141592653589793;

// Also keeps a shell's side visibility and face normals.
class OutputDraw : public BrepRecordingDraw
{
public:
  std::vector<OdUInt8> visibility;
  std::vector<OdGeVector3d> faceNormals;
  void shell(OdInt32 n, const OdGePoint3d* points, OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edges,
             const OdGiFaceData* faces, const OdGiVertexData* vertexData) override
  {
    BrepRecordingDraw::shell(n, points, faceListSize, faceList, edges, faces, vertexData);
    const OdInt32 triangles = faceListSize / 4;
    visibility.assign(edges->visibility(), edges->visibility() + 3 * triangles);
    faceNormals.clear();
    if (faces && faces->normals()) faceNormals.assign(faces->normals(), faces->normals() + triangles);
  }
};

// A face handle for the colour query: the first face of a box.
struct AnyFace
{
  ACIS::File file;
  OdBrBrep brep;
  OdBrFace face;
  AnyFace()
  {
    file.buildBox(1, 1, 1);
    brep.attachModel(&file);
    OdBrBrepFaceTraverser faces;
    faces.setBrep(brep);
    face = faces.getFace();
  }
};

struct Mesh
{
  stNodePool nodes;
  stEdgePool edges;
  stLoopArray triangles;
  stNode* at(double u, double v, OdInt32 vertex = -1) { return nodes.newNodeAt(OdGePoint2d(u, v), vertex); }
  void cell(std::initializer_list<stNode*> ring)
  {
    stLoop loop;
    for (stNode* node : ring) loop.nodes.append(node);
    triangulateCell(loop, triangles, edges);
  }
};

// A face's triangles made a mesh by the mesher and sent out as the shaded pass sends them.
void meshAndOutput(OdGiCommonDraw* context, stLoopArray& triangles, const OdBrFace& face, wrSurface& surface,
                   const OdGePoint3dArray& shared, wrRenderCache* cache, OdGsMarker marker, double tolerance)
{
  wrMeshedFace meshed;
  if (buildFaceMesh(triangles, face, surface, shared, tolerance, meshed)) outputFace(context, face, meshed, cache, marker, nullptr);
}

TEST(BrepFaceOutput, TwoTrianglesOfAPlaneShowTheirOuterSidesAndHideTheDiagonal)
{
  AnyFace any;
  std::unique_ptr<wrSurface> plane(createSurfaceWrapper(new OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1))));
  ASSERT_NE(nullptr, plane);
  Mesh m;
  m.cell({m.at(0, 0), m.at(1, 0), m.at(1, 1), m.at(0, 1)});
  ASSERT_EQ(2u, m.triangles.length());
  OutputDraw draw;
  wrRenderCache cache;
  const OdGePoint3dArray shared;
  meshAndOutput(&draw, m.triangles, any.face, *plane, shared, &cache, 13, 1e-10);
  ASSERT_EQ(1, draw.count("shell"));
  const BrepRecordingDraw::Call& shell = draw.calls.back();
  EXPECT_EQ(4u, shell.points.size());
  ASSERT_EQ(8u, shell.faces.size());
  ASSERT_EQ(6u, draw.visibility.size());
  int visible = 0;
  for (OdUInt8 v : draw.visibility) visible += v == kOdGiVisible;
  EXPECT_EQ(4, visible);
  // The hidden sides are the diagonal: their two ends are opposite corners of the square.
  for (std::size_t t = 0; t < 2; ++t)
    for (std::size_t k = 0; k < 3; ++k) {
      const OdGePoint3d& a = shell.points[std::size_t(shell.faces[4 * t + 1 + k])];
      const OdGePoint3d& b = shell.points[std::size_t(shell.faces[4 * t + 1 + (k + 1) % 3])];
      EXPECT_EQ(draw.visibility[3 * t + k] == kOdGiVisible, std::fabs(a.distanceTo(b) - 1.0) < 1e-12);
    }
  // The plane's normal turned away (the loops were not flipped), once per triangle; no vertex
  // normals on a plane.
  ASSERT_EQ(2u, draw.faceNormals.size());
  for (const OdGeVector3d& n : draw.faceNormals) EXPECT_TRUE(n.isEqualTo(OdGeVector3d(0, 0, -1)));
  EXPECT_TRUE(shell.vertexNormals.empty());
  // Every triangle runs clockwise in (u,v): about -z.
  for (std::size_t t = 0; t < 2; ++t) {
    const OdGePoint3d& p0 = shell.points[std::size_t(shell.faces[4 * t + 1])];
    const OdGePoint3d& p1 = shell.points[std::size_t(shell.faces[4 * t + 2])];
    const OdGePoint3d& p2 = shell.points[std::size_t(shell.faces[4 * t + 3])];
    EXPECT_LT((p1 - p0).crossProduct(p2 - p0).z, 0.0);
  }
  // The cache element: marker, the diagonal's sides name the other triangle (plus one), the
  // outer sides none; nodes made here keep no vertex index.
  ASSERT_EQ(1u, cache.elements.size());
  const wrRenderCacheElement& element = cache.elements[0];
  EXPECT_EQ(13, element.selectionMarker);
  ASSERT_EQ(6u, element.neighbours.count());
  for (std::size_t t = 0; t < 2; ++t)
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(draw.visibility[3 * t + k] == kOdGiVisible ? 0u : OdUInt32(2 - t), element.neighbours.at(3 * t + k));
  for (const stLoop& triangle : m.triangles)
    for (const stNode* node : triangle.nodes) EXPECT_EQ(-1, node->vertexIndex);
}

TEST(BrepFaceOutput, ACurvedFaceGivesOneVertexAndNormalPerNodeTurnedAsTheFaceIsAndSharedPointsAsTheyAre)
{
  AnyFace any;
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    std::unique_ptr<wrSurface> cylinder(createSurfaceWrapper(new OdGeCylinder(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1))));
    ASSERT_NE(nullptr, cylinder);
    cylinder->reversed = reversed;
    // A fan of three triangles round one node; one rim node stands for a shared vertex.
    const OdGePoint3dArray shared = [] {
      OdGePoint3dArray points;
      points.append(OdGePoint3d(5, 5, 5));  // not on the surface: taken as it is
      return points;
    }();
    Mesh m;
    stNode* centre = m.at(0.5, 0.0);
    stNode* rim[4] = {m.at(0.0, -0.5), m.at(1.0, -0.5, 0), m.at(1.0, 0.5), m.at(0.0, 0.5)};
    m.cell({centre, rim[0], rim[1]});
    m.cell({centre, rim[1], rim[2]});
    m.cell({centre, rim[2], rim[3]});
    ASSERT_EQ(3u, m.triangles.length());
    OutputDraw draw;
    meshAndOutput(&draw, m.triangles, any.face, *cylinder, shared, nullptr, 5, 1e-10);
    ASSERT_EQ(1, draw.count("shell"));
    const BrepRecordingDraw::Call& shell = draw.calls.back();
    ASSERT_EQ(5u, shell.points.size());
    ASSERT_EQ(5u, shell.vertexNormals.size());
    EXPECT_TRUE(draw.faceNormals.empty());
    const OdGeSurface& surface = *cylinder->geSurface();
    int sharedSeen = 0;
    for (std::size_t i = 0; i < 5; ++i) {
      const OdGePoint3d& p = shell.points[i];
      if (p.isEqualTo(shared[0])) {
        ++sharedSeen;
        continue;
      }
      // On the cylinder; the normal radial, outward when the face agrees with the surface.
      EXPECT_NEAR(1.0, std::hypot(p.x, p.y), 1e-12);
      const OdGeVector3d outward = OdGeVector3d(p.x, p.y, 0).normal();
      OdGeVector3dArray derivatives;
      OdGeVector3d n;
      surface.evalPoint(surface.paramOf(p), 0, derivatives, n);
      const OdGeVector3d expected = reversed ? n : -n;
      EXPECT_TRUE(shell.vertexNormals[i].isEqualTo(expected, OdGeTolerance{1e-9, 1e-9}));
      EXPECT_NEAR(1.0, std::fabs(outward.dotProduct(shell.vertexNormals[i].normal())), 1e-9);
    }
    EXPECT_EQ(1, sharedSeen);
    // The shared index stays, the others go back to none.
    EXPECT_EQ(0, rim[1]->vertexIndex);
    EXPECT_EQ(-1, centre->vertexIndex);
  }
}

TEST(BrepFaceOutput, ATriangleOfNoAreaIsCachedButNotDrawn)
{
  AnyFace any;
  std::unique_ptr<wrSurface> plane(createSurfaceWrapper(new OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1))));
  for (bool cached : {true, false}) {
    SCOPED_TRACE(cached);
    Mesh m;
    stNode* a = m.at(0, 0);
    stNode* b = m.at(1, 0);
    stNode* c = m.at(1, 1);
    m.cell({a, b, c});
    ASSERT_EQ(1u, m.triangles.length());
    // A sliver along the side a-b: three nodes on one line.
    stNode* d = m.at(0.5, 0);
    stLoop sliver;
    for (stNode* node : {a, d, b}) sliver.nodes.append(node);
    for (auto ends : {std::make_pair(a, d), std::make_pair(d, b)}) m.edges.newLinkedEdge(ends.first, ends.second, 0)->addTriangle(1);
    m.triangles.append(sliver);
    OutputDraw draw;
    wrRenderCache cache;
    const OdGePoint3dArray shared;
    meshAndOutput(&draw, m.triangles, any.face, *plane, shared, cached ? &cache : nullptr, 9, 1e-10);
    ASSERT_EQ(1, draw.count("shell"));
    EXPECT_EQ(4u, draw.calls.back().faces.size());  // the proper triangle only
    EXPECT_EQ(3u, draw.visibility.size());
    if (!cached) continue;
    ASSERT_EQ(1u, cache.elements.size());
    EXPECT_EQ(6u, cache.elements[0].triangles.count());  // both, the sliver too
    EXPECT_EQ(6u, cache.elements[0].neighbours.count());
  }
}

TEST(BrepFaceOutput, ATriangleOfNoParameterAreaOnACircleOfACylinderIsDrawn)
{
  // Three samples of a circle lie on one line of the cylinder's parameters, but not in space:
  // their triangle is the sliver between the circle's chord and its samples, which the face on
  // the circle's other side shares; without it those samples leave the mesh.
  AnyFace any;
  std::unique_ptr<wrSurface> cylinder(createSurfaceWrapper(new OdGeCylinder(1.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1))));
  ASSERT_NE(nullptr, cylinder);
  Mesh m;
  stNode* a = m.at(0, -0.6);
  stNode* b = m.at(0, -0.55);
  stNode* c = m.at(0, -0.5);
  stNode* d = m.at(1, -0.55);
  m.cell({a, c, d});
  ASSERT_EQ(1u, m.triangles.length());
  stLoop sliver;
  for (stNode* node : {a, b, c}) sliver.nodes.append(node);
  for (auto ends : {std::make_pair(a, b), std::make_pair(b, c)}) m.edges.newLinkedEdge(ends.first, ends.second, 0)->addTriangle(1);
  m.triangles.append(sliver);
  OutputDraw draw;
  const OdGePoint3dArray shared;
  meshAndOutput(&draw, m.triangles, any.face, *cylinder, shared, nullptr, 9, 1e-7);
  ASSERT_EQ(1, draw.count("shell"));
  EXPECT_EQ(8u, draw.calls.back().faces.size());  // both triangles
  EXPECT_EQ(4u, draw.calls.back().points.size());
}

TEST(BrepFaceOutput, ATriangleOfTooFewNodesIsAnIndexError)
{
  AnyFace any;
  std::unique_ptr<wrSurface> plane(createSurfaceWrapper(new OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1))));
  Mesh m;
  stLoop two;
  two.nodes.append(m.at(0, 0));
  two.nodes.append(m.at(1, 0));
  m.triangles.append(two);
  OutputDraw draw;
  EXPECT_THROW(meshAndOutput(&draw, m.triangles, any.face, *plane, OdGePoint3dArray(), nullptr, 5, 1e-10), OdError);
  EXPECT_EQ(0, draw.count("shell"));
}

// The shells drawn merged over points that lie within tol of each other: the merged point
// count, the area, the enclosed volume and the sides not run exactly once each way.
struct MergedShells
{
  std::size_t points = 0;
  double area = 0.0;
  double volume = 0.0;  // enclosed, positive when the triangles run counter-clockwise seen from outside
  int badSides = 0;
  MergedShells(const BrepRecordingDraw& draw, double tol, bool (*border)(const OdGePoint3d&) = nullptr)
  {
    typedef std::tuple<long long, long long, long long> Cell;
    std::map<Cell, std::vector<int>> cells;
    std::vector<OdGePoint3d> merged;
    auto idOf = [&](const OdGePoint3d& p) {
      const Cell c(std::llround(p.x / tol), std::llround(p.y / tol), std::llround(p.z / tol));
      for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
          for (long long dz = -1; dz <= 1; ++dz) {
            const auto found = cells.find(Cell(std::get<0>(c) + dx, std::get<1>(c) + dy, std::get<2>(c) + dz));
            if (found == cells.end()) continue;
            for (int id : found->second)
              if (merged[std::size_t(id)].distanceTo(p) <= tol) return id;
          }
      merged.push_back(p);
      cells[c].push_back(int(merged.size() - 1));
      return int(merged.size() - 1);
    };
    std::map<std::pair<int, int>, int> directed;
    for (const BrepRecordingDraw::Call& call : draw.calls) {
      if (call.kind != "shell") continue;
      std::vector<int> local;
      for (const OdGePoint3d& p : call.points) local.push_back(idOf(p));
      for (std::size_t i = 0; i + 3 < call.faces.size(); i += 4) {
        const OdGePoint3d& a = call.points[std::size_t(call.faces[i + 1])];
        const OdGePoint3d& b = call.points[std::size_t(call.faces[i + 2])];
        const OdGePoint3d& c = call.points[std::size_t(call.faces[i + 3])];
        area += 0.5 * (b - a).crossProduct(c - a).length();
        volume += (a - OdGePoint3d()).dotProduct((b - OdGePoint3d()).crossProduct(c - OdGePoint3d())) / 6.0;
        for (int k = 0; k < 3; ++k)
          ++directed[{local[std::size_t(call.faces[i + 1 + k])], local[std::size_t(call.faces[i + 1 + (k + 1) % 3])]}];
      }
    }
    points = merged.size();
    for (const auto& side : directed) {
      if (border && border(merged[std::size_t(side.first.first)]) && border(merged[std::size_t(side.first.second)]) &&
          side.second == 1)
        continue;  // an open body's own border
      if (side.second != 1 || !directed.count({side.first.second, side.first.first})) ++badSides;
    }
  }
};

TEST(BrepFaceOutput, TheFacesOfABoxFromTheirLoopsToTheirShellsCloseUpTurnedOneWay)
{
  BrepTestBody body;
  ASSERT_TRUE(body.file.buildBox(2, 3, 4));
  BrepPrePass pass(body.brep);
  ASSERT_TRUE(pass.ok);
  stNodePool nodes;
  stEdgePool edges;
  OutputDraw draw;
  wrRenderCache cache;
  const OdGePoint3d boxCentre(0, 0, 0);  // the box stands about the origin
  for (OdUInt32 j = 0; j < pass.faces.length(); ++j) {
    wrFaceEntry& entry = pass.faces[j];
    wrFaceLoops loops(entry.surface, &pass.vertices, &edges, &nodes);
    ASSERT_TRUE(buildFaceLoops(loops, entry.face, *pass.samples, edges, nodes));
    stLoopArray triangles;
    triangulatePlanarFace(loops.loops(), triangles, edges);
    ASSERT_EQ(2u, triangles.length());
    draw.setSelectionMarker(OdGsMarker(4 * j + 5));
    meshAndOutput(&draw, triangles, entry.face, *entry.surface, pass.vertices, &cache, OdGsMarker(4 * j + 5), loops.uvTolerance());
    // The face's normal points out of the box, and its triangles run counter-clockwise about it.
    ASSERT_EQ(2u, draw.faceNormals.size());
    const BrepRecordingDraw::Call& shell = draw.calls.back();
    for (std::size_t t = 0; t < 2; ++t) {
      const OdGePoint3d& a = shell.points[std::size_t(shell.faces[4 * t + 1])];
      const OdGePoint3d& b = shell.points[std::size_t(shell.faces[4 * t + 2])];
      const OdGePoint3d& c = shell.points[std::size_t(shell.faces[4 * t + 3])];
      const OdGeVector3d n = draw.faceNormals[t];
      OdGePoint3d middle;
      for (const OdGePoint3d& p : shell.points) middle += (p - OdGePoint3d()) / double(shell.points.size());
      EXPECT_GT((b - a).crossProduct(c - a).dotProduct(n), 0.0) << j;
      EXPECT_GT(n.dotProduct(middle - boxCentre), 0.0) << j;
    }
    nodes.rewind();
    edges.rewind();
  }
  ASSERT_EQ(6, draw.count("shell"));
  EXPECT_EQ(6u, cache.elements.size());
  // The shells merged over points equal to 1e-9: every side run once each way.
  const MergedShells merged(draw, 1e-9);
  EXPECT_EQ(8u, merged.points);
  EXPECT_NEAR(52.0, merged.area, 1e-9);
  EXPECT_EQ(0, merged.badSides);
}

// Every face of a body meshed by the shaded pass: loops from the shared samples, boundary split
// at the grid steps, then planar triangles or the grid path, then the shell. Returns the faces
// that gave no loops; sampleGap, when given, gets the largest distance between
// a shared edge sample and its point on a face that uses it.
int meshFaces(const OdBrBrep& brep, const wrRenderParams& params, OutputDraw& draw, wrRenderCache& cache,
              double* sampleGap = nullptr)
{
  BrepPrePass pass(brep, params);
  EXPECT_TRUE(pass.ok);
  if (sampleGap) {
    *sampleGap = 0.0;
    for (const wrEdgeSamples3d& edge : pass.samples->edges())
      for (const wrEdgeFaceUse& use : edge.uses)
        for (OdUInt32 k = 0; k < use.uv.length() && k < edge.vertexIndices.length(); ++k) {
          const OdGePoint3d p = use.faceEntry->surface->geSurface()->evalPoint(use.uv[k]);
          *sampleGap = std::max(*sampleGap, p.distanceTo(pass.vertices[OdUInt32(edge.vertexIndices[k])]));
        }
  }
  wrRenderCache* slot = &cache;
  return wrRenderBrep(params, &slot).render(brep, &draw);
}

// Closed up, turned out (the enclosed volume positive) and of the bodies' area and volume: at a
// sphere's poles and a cone's apex the cells next to the pole side give triangles with two
// corners at the pole, which stay out of the shells.
// A generated body rebuilt with its curved face reversed on a surface that faces inward.
bool turned(ACIS::File& body, bool (*build)(ACIS::File&))
{
  ACIS::File built;
  return build(built) && body.buildFromSat(brepTurnedSurfaceSat(built, true));
}

TEST(BrepFaceOutput, CurvedBodiesMeshedFaceByFaceCloseUp)
{
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
    double area, volume;
  };
  const double pi = kPi;
  const Case cases[] = {
      {"cylinder", [](ACIS::File& b) { return b.buildFrustum(4, 1, 1, 1); }, 10 * pi, 4 * pi},
      {"sphere", [](ACIS::File& b) { return b.buildSphere(2); }, 16 * pi, 32 * pi / 3},
      {"cone", [](ACIS::File& b) { return b.buildFrustum(4, 1, 1, 0); }, pi * std::sqrt(17.0) + pi, 4 * pi / 3},
      {"frustum", [](ACIS::File& b) { return b.buildFrustum(4, 2, 2, 1); }, 3 * pi * std::sqrt(17.0) + 5 * pi, 28 * pi / 3},
      {"torus", [](ACIS::File& b) { return b.buildTorus(3, 1); }, 12 * pi * pi, 6 * pi * pi},
      // The same solids, their curved faces reversed on surfaces that face inward.
      {"cylinder on its surface turned",
       [](ACIS::File& b) { return turned(b, [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }); },
       10 * pi, 4 * pi},
      {"sphere on its surface turned",
       [](ACIS::File& b) { return turned(b, [](ACIS::File& f) { return f.buildSphere(2); }); }, 16 * pi,
       32 * pi / 3},
      {"cone on its surface turned",
       [](ACIS::File& b) { return turned(b, [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }); },
       pi * std::sqrt(17.0) + pi, 4 * pi / 3},
      {"torus on its surface turned",
       [](ACIS::File& b) { return turned(b, [](ACIS::File& f) { return f.buildTorus(3, 1); }); },
       12 * pi * pi, 6 * pi * pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrepTestBody body;
    ASSERT_TRUE(c.build(body.file));
    wrRenderParams params;
    params.maxEdgeLength = 0.5;
    OutputDraw draw;
    wrRenderCache cache;
    EXPECT_EQ(0, meshFaces(body.brep, params, draw, cache));
    const MergedShells merged(draw, 1e-7);
    EXPECT_EQ(0, merged.badSides);
    EXPECT_NEAR(c.area, merged.area, c.area * 0.02);
    EXPECT_NEAR(c.volume, merged.volume, c.volume * 0.03);
  }
}

// Faces meet at the very points of their shared edges (the edges' samples, their model
// vertices, the seam's copies of them), so the shells close without merging near points: the
// edges of a closed edge and of edges meeting at a vertex share that vertex's point.
TEST(BrepFaceOutput, ClosedBodiesMeetAtIdenticalPointsAlongTheirEdges)
{
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
  };
  const Case cases[] = {
      {"box", [](ACIS::File& b) { return b.buildBox(2, 3, 4); }},
      {"cylinder", [](ACIS::File& b) { return b.buildFrustum(4, 1, 1, 1); }},
      {"cone", [](ACIS::File& b) { return b.buildFrustum(4, 1, 1, 0); }},
      {"frustum", [](ACIS::File& b) { return b.buildFrustum(4, 2, 2, 1); }},
      {"torus", [](ACIS::File& b) { return b.buildTorus(3, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrepTestBody body;
    ASSERT_TRUE(c.build(body.file));
    OutputDraw draw;
    wrRenderCache cache;
    EXPECT_EQ(0, meshFaces(body.brep, wrRenderParams(), draw, cache));
    const BrepMergedMesh mesh(draw);
    ASSERT_FALSE(mesh.triangles.empty());
    int open = 0, twice = 0;
    mesh.closure(open, twice);
    EXPECT_EQ(0, open) << "sides of one triangle only";
    EXPECT_EQ(0, twice) << "sides run twice the same way";
  }
}

TEST(BrepFaceOutput, ASplineFaceAmongPlanesMeetsThemWithoutCracks)
{
  // The sheet of 2 x 3 unit squares whose first square is a biquadratic patch raised in the
  // middle: its mesh meets the planar neighbours along their shared edges; only the sheet's
  // own border stays open.
  BrepTestBody body;
  ASSERT_TRUE(body.file.buildFromSat(acisSheetWith(acisExactPatch(0.5))));
  wrRenderParams params;
  params.maxEdgeLength = 0.25;
  OutputDraw draw;
  wrRenderCache cache;
  EXPECT_EQ(0, meshFaces(body.brep, params, draw, cache));
  ASSERT_EQ(6, draw.count("shell"));
  // The patch is meshed on its grid: inner points off the plane z = 0.
  int raised = 0;
  for (const OdGePoint3d& p : draw.calls.front().points) raised += p.z > 1e-3;
  EXPECT_GT(raised, 0);
  const MergedShells merged(draw, 1e-9, [](const OdGePoint3d& p) {
    return std::fabs(p.x) < 1e-9 || std::fabs(p.x - 3) < 1e-9 || std::fabs(p.y) < 1e-9 || std::fabs(p.y - 2) < 1e-9;
  });
  EXPECT_EQ(0, merged.badSides);
  // Five unit squares and the raised patch, a little more than a square.
  EXPECT_GT(merged.area, 6.0);
  EXPECT_LT(merged.area, 6.5);
}

class BrepFaceOutputRealFile : public SampleDrawingTest
{
};

TEST_P(BrepFaceOutputRealFile, EveryClosedBodyMeshedFaceByFaceClosesTurnedOut)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  int closed = 0;
  brepForEachSampleBody(*m_db, [&](ACIS::File& model, const std::string& handle) {
    OdBrBrep brep;
    brep.attachModel(&model);
    int faces = 0;
    if (!brepIsClosedBody(brep, faces)) return;
    ++closed;
    SCOPED_TRACE(handle);
    OutputDraw draw;
    wrRenderCache cache;
    double gap = 0.0;
    const int skipped = meshFaces(brep, wrRenderParams(), draw, cache, &gap);
    // Each face evaluates the shared edge samples on its own surface, so neighbours meet within
    // twice the distance of the model's curves from its surfaces (ATMOS body CB: intersection
    // curves fitted within 4.5e-4, samples up to 1.7e-4 off its cylinders) and point inversion.
    EXPECT_LT(gap, 5e-4);
    const MergedShells merged(draw, 1e-5 + 2 * gap);
    EXPECT_EQ(0, skipped);
    EXPECT_EQ(0, merged.badSides);
    EXPECT_GT(merged.volume, 0.0);
  });
  EXPECT_EQ(GetParam() == "dwg/r2007/ATMOS-DC22S.dwg" ? 57 : 4, closed);
}

INSTANTIATE_TEST_SUITE_P(Samples, BrepFaceOutputRealFile,
                         testing::Values("dwg/r2007/ATMOS-DC22S.dwg", "dxf/ascii/r2010/3dsolids.dxf"), McSampleName());

}  // namespace brepFaceOutputTest
}  // namespace
