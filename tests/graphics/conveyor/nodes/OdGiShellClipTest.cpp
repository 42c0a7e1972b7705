// Tests of shell clipping in the orthogonal clipper: a shell that crosses the boundary comes out
// as one shell whose vertices, faces and edges keep their data, interpolated at the cut.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/color/OdCmEntityColor.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/conveyor/nodes/ClipperFixture.h"

namespace
{
// Keeps the shells that reach it with copies of their data; counts everything else.
class ShellSink : public OdGiEmptyGeometry
{
public:
  struct Shell
  {
    std::vector<OdGePoint3d> points;
    std::vector<OdInt32> faces;
    std::vector<OdCmEntityColor> colors;         // vertex true colours
    std::vector<OdGeVector3d> normals;           // vertex normals
    std::vector<OdUInt16> faceColors;
    std::vector<OdUInt8> edgeVisibility;
    std::vector<OdGsMarker> edgeMarkers;
    bool anyData = false;
    // The loops as (signed count, first position in faces).
    std::vector<std::pair<OdInt32, size_t>> loops() const
    {
      std::vector<std::pair<OdInt32, size_t>> out;
      for (size_t at = 0; at < faces.size(); at += size_t(std::abs(faces[at])) + 1) out.emplace_back(faces[at], at + 1);
      return out;
    }
    OdInt32 edgeCount() const
    {
      OdInt32 n = 0;
      for (const auto& loop : loops()) n += std::abs(loop.first);
      return n;
    }
  };
  std::vector<Shell> shells;
  const OdGePoint3d* lastVertices = nullptr;   // the array of the last shell, as passed
  int others = 0;

  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData* e,
                 const OdGiFaceData* fd, const OdGiVertexData* vd) override
  {
    Shell s;
    lastVertices = v;
    s.points.assign(v, v + nv);
    s.faces.assign(f, f + fs);
    s.anyData = e || fd || vd;
    if (vd && vd->trueColors()) s.colors.assign(vd->trueColors(), vd->trueColors() + nv);
    if (vd && vd->normals()) s.normals.assign(vd->normals(), vd->normals() + nv);
    shells.push_back(s);
    Shell& kept = shells.back();
    OdInt32 outer = 0;
    for (const auto& loop : kept.loops()) outer += loop.first > 0 ? 1 : 0;
    if (fd && fd->colors()) kept.faceColors.assign(fd->colors(), fd->colors() + outer);
    const OdInt32 edges = kept.edgeCount();
    if (e && e->visibility()) kept.edgeVisibility.assign(e->visibility(), e->visibility() + edges);
    if (e && e->selectionMarkers()) kept.edgeMarkers.assign(e->selectionMarkers(), e->selectionMarkers() + edges);
  }
  void emitPolygon(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*) override { ++others; }
  void emitPolyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override
  {
    ++others;
  }
};

int red(const OdCmEntityColor& c) { return int((c.color() >> 16) & 0xFF); }
int blue(const OdCmEntityColor& c) { return int(c.color() & 0xFF); }

// Twice the signed area of a loop in XY.
double loopArea2(const ShellSink::Shell& s, const std::pair<OdInt32, size_t>& loop)
{
  double a = 0.0;
  const size_t n = size_t(std::abs(loop.first));
  for (size_t i = 0; i < n; ++i) {
    const OdGePoint3d& u = s.points[size_t(s.faces[loop.second + i])];
    const OdGePoint3d& v = s.points[size_t(s.faces[loop.second + (i + 1) % n])];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

// The area a shell covers in XY: its faces less their holes.
double coveredArea(const ShellSink::Shell& s)
{
  double area = 0.0;
  for (const auto& loop : s.loops()) area += (loop.first > 0 ? 1.0 : -1.0) * std::fabs(loopArea2(s, loop)) / 2.0;
  return area;
}

class ShellClipping : public ClipperFixture<ShellSink>
{
protected:
  const ShellSink::Shell& onlyShell()
  {
    EXPECT_EQ(0, m_sink.others) << "nothing but one shell";
    EXPECT_EQ(1u, m_sink.shells.size());
    static const ShellSink::Shell none;
    return m_sink.shells.empty() ? none : m_sink.shells[0];
  }
};

// A gradient from red at x = 0 to blue at x = 20.
OdCmEntityColor gradientAt(double x)
{
  const double t = x / 20.0;
  return OdCmEntityColor(OdUInt8(std::lround(255.0 * (1.0 - t))), 0, OdUInt8(std::lround(255.0 * t)));
}

TEST_F(ShellClipping, AGradientCutByTheBoundaryKeepsItsColoursInterpolatedAtTheCut)
{
  // The rectangle 0..20 x 0..10 as two triangles, vertex colours along x; faces of three and
  // four vertices alike keep their colours (the quad as one face in the second pass).
  const OdGePoint3d points[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0), OdGePoint3d(20, 10, 0),
                                 OdGePoint3d(0, 10, 0)};
  OdCmEntityColor colors[4];
  for (int i = 0; i < 4; ++i) colors[i] = gradientAt(points[i].x);
  OdGiVertexData vertexData;
  vertexData.setTrueColors(colors);
  const OdInt32 triangles[8] = {3, 0, 1, 2, 3, 0, 2, 3};
  const OdInt32 quad[5] = {4, 0, 1, 2, 3};
  boundary({OdGePoint2d(-5, -5), OdGePoint2d(7, 15)});
  for (int pass = 0; pass < 2; ++pass) {
    m_sink.shells.clear();
    if (pass == 0) in().emitShell(4, points, 8, triangles, nullptr, nullptr, &vertexData);
    else in().emitShell(4, points, 5, quad, nullptr, nullptr, &vertexData);
    const ShellSink::Shell& s = onlyShell();
    ASSERT_EQ(s.points.size(), s.colors.size()) << "pass " << pass;
    EXPECT_NEAR(70.0, coveredArea(s), 1e-9);
    bool cutVertex = false;
    for (const auto& loop : s.loops()) {
      for (OdInt32 k = 0; k < loop.first; ++k) {
        const OdInt32 index = s.faces[loop.second + size_t(k)];
        const OdGePoint3d& p = s.points[size_t(index)];
        EXPECT_LE(p.x, 7.0 + 1e-9);
        if (index < 4) {
          EXPECT_EQ(0.0, p.x) << "input vertices inside keep their indices";
        }
        cutVertex = cutVertex || std::fabs(p.x - 7.0) < 1e-9;
        EXPECT_NEAR(red(gradientAt(p.x)), red(s.colors[size_t(index)]), 1) << "at x " << p.x;
        EXPECT_NEAR(blue(gradientAt(p.x)), blue(s.colors[size_t(index)]), 1) << "at x " << p.x;
        EXPECT_EQ(OdCmEntityColor(0, 0, 0).colorMethod(), s.colors[size_t(index)].colorMethod());
      }
    }
    EXPECT_TRUE(cutVertex) << "vertices at the boundary";
  }
}

TEST_F(ShellClipping, FacesOutsideVanishFacesInsideStayWithTheirData)
{
  // Three squares in a row: inside, crossing x = 10, outside; face colours 1, 2, 3; the edges
  // numbered by their markers.
  std::vector<OdGePoint3d> points;
  std::vector<OdInt32> faces;
  for (int f = 0; f < 3; ++f) {
    const double x = 8.0 * f;
    for (const OdGePoint3d& p : {OdGePoint3d(x, 0, 0), OdGePoint3d(x + 4, 0, 0), OdGePoint3d(x + 4, 4, 0),
                                 OdGePoint3d(x, 4, 0)})
      points.push_back(p);
    faces.push_back(4);
    for (int k = 0; k < 4; ++k) faces.push_back(4 * f + k);
  }
  points[4].x = points[7].x = 7.0;   // the middle square runs 7..12, across x = 10
  points[5].x = points[6].x = 12.0;
  const OdUInt16 faceColors[3] = {1, 2, 3};
  OdGiFaceData faceData;
  faceData.setColors(faceColors);
  OdGsMarker markers[12];
  for (int i = 0; i < 12; ++i) markers[i] = 100 + i;
  OdGiEdgeData edgeData;
  edgeData.setSelectionMarkers(markers);
  boundary({OdGePoint2d(-1, -1), OdGePoint2d(10, 5)});
  in().emitShell(12, points.data(), OdInt32(faces.size()), faces.data(), &edgeData, &faceData, nullptr);
  const ShellSink::Shell& s = onlyShell();
  ASSERT_EQ(2u, s.loops().size());
  ASSERT_EQ((std::vector<OdUInt16>{1, 2}), s.faceColors);
  EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 2, 3}), std::vector<OdInt32>(s.faces.begin(), s.faces.begin() + 5))
      << "the square inside keeps its indices";
  EXPECT_GE(s.points.size(), 12u) << "the vertices of the face outside stay in the list";
  EXPECT_NEAR(16.0 + 12.0, coveredArea(s), 1e-9);
  ASSERT_EQ(8u, s.edgeMarkers.size());
  ASSERT_EQ(8u, s.edgeVisibility.size());
  EXPECT_EQ((std::vector<OdGsMarker>{100, 101, 102, 103}), std::vector<OdGsMarker>(s.edgeMarkers.begin(), s.edgeMarkers.begin() + 4));
  // The cut square's edges: its left side, its top and bottom shortened, and the cut along x = 10.
  int cuts = 0;
  for (size_t k = 0; k < 4; ++k) {
    const OdGePoint3d& a = s.points[size_t(s.faces[6 + k])];
    const OdGePoint3d& b = s.points[size_t(s.faces[6 + (k + 1) % 4])];
    if (std::fabs(a.x - 10.0) < 1e-9 && std::fabs(b.x - 10.0) < 1e-9) {
      ++cuts;
      EXPECT_EQ(0, s.edgeVisibility[4 + k]) << "the cut is no edge of the shell";
      EXPECT_EQ(0, s.edgeMarkers[4 + k]);
    } else {
      EXPECT_EQ(1, s.edgeVisibility[4 + k]);
      EXPECT_GE(s.edgeMarkers[4 + k], 104);
      EXPECT_LE(s.edgeMarkers[4 + k], 107);
    }
  }
  EXPECT_EQ(1, cuts);
  // Wholly outside: nothing at all.
  m_sink.shells.clear();
  const OdInt32 outside[5] = {4, 8, 9, 10, 11};
  in().emitShell(12, points.data(), 5, outside, nullptr, nullptr, nullptr);
  EXPECT_TRUE(m_sink.shells.empty());
  EXPECT_EQ(0, m_sink.others);
}

TEST_F(ShellClipping, AFaceOfSixVerticesKeepsItsDataWholeAndCostsTheShellItsDataCut)
{
  // A hexagon about (3, 3) and a triangle crossing x = 10; then the hexagon moved across it.
  std::vector<OdGePoint3d> points;
  for (int k = 0; k < 6; ++k)
    points.push_back(OdGePoint3d(3 + 2 * std::cos(k * M_PI / 3), 3 + 2 * std::sin(k * M_PI / 3), 0));
  for (const OdGePoint3d& p : {OdGePoint3d(8, 0, 0), OdGePoint3d(12, 0, 0), OdGePoint3d(8, 4, 0)}) points.push_back(p);
  std::vector<OdCmEntityColor> colors(points.size(), OdCmEntityColor(10, 20, 30));
  OdGiVertexData vertexData;
  vertexData.setTrueColors(colors.data());
  const OdInt32 faces[11] = {6, 0, 1, 2, 3, 4, 5, 3, 6, 7, 8};
  boundary({OdGePoint2d(-1, -1), OdGePoint2d(10, 10)});
  in().emitShell(9, points.data(), 11, faces, nullptr, nullptr, &vertexData);
  {
    const ShellSink::Shell& s = onlyShell();
    ASSERT_EQ(s.points.size(), s.colors.size()) << "the shell keeps its data";
    EXPECT_EQ((std::vector<OdInt32>{6, 0, 1, 2, 3, 4, 5}), std::vector<OdInt32>(s.faces.begin(), s.faces.begin() + 7));
  }
  m_sink.shells.clear();
  for (int k = 0; k < 6; ++k) points[size_t(k)].x += 6.0;   // about (9, 3), across x = 10
  in().emitShell(9, points.data(), 11, faces, nullptr, nullptr, &vertexData);
  const ShellSink::Shell& s = onlyShell();
  EXPECT_FALSE(s.anyData) << "a cut face of more than four vertices";
  EXPECT_EQ(2u, s.loops().size());
  // A face of 200,000 vertices across the boundary is cut in time linear in its size.
  m_sink.shells.clear();
  std::vector<OdGePoint3d> circle;
  std::vector<OdInt32> big(1, 200000);
  for (int k = 0; k < 200000; ++k) {
    circle.push_back(OdGePoint3d(10 + 5 * std::cos(k * 2 * M_PI / 200000), 4.5 + 5 * std::sin(k * 2 * M_PI / 200000), 0));
    big.push_back(k);
  }
  in().emitShell(200000, circle.data(), 200001, big.data(), nullptr, nullptr, nullptr);
  ASSERT_EQ(1u, m_sink.shells.size());
  EXPECT_NEAR(M_PI * 25.0 / 2.0, coveredArea(m_sink.shells[0]), 1e-3) << "the left half";
}

TEST_F(ShellClipping, AFaceOfSixVerticesCutStaysInside)
{
  std::vector<OdGePoint3d> points;
  for (int k = 0; k < 6; ++k)
    points.push_back(OdGePoint3d(9 + 2 * std::cos(k * M_PI / 3), 3 + 2 * std::sin(k * M_PI / 3), 0));
  const OdInt32 faces[7] = {6, 0, 1, 2, 3, 4, 5};
  boundary({OdGePoint2d(-1, -1), OdGePoint2d(10, 10)});
  in().emitShell(6, points.data(), 7, faces, nullptr, nullptr, nullptr);
  const ShellSink::Shell& s = onlyShell();
  for (const auto& loop : s.loops())
    for (OdInt32 k = 0; k < loop.first; ++k) EXPECT_LE(s.points[size_t(s.faces[loop.second + size_t(k)])].x, 10 + 1e-9);
}

TEST_F(ShellClipping, AConcaveBoundaryKeepsItsAreaAndTheGradient)
{
  // An L of area 75 inside the square 0..10 over a gradient square 0..20 x 0..10 (half of it).
  boundary({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5), OdGePoint2d(5, 5), OdGePoint2d(5, 10),
            OdGePoint2d(0, 10)});
  const OdGePoint3d points[4] = {OdGePoint3d(0, -1, 0), OdGePoint3d(20, -1, 0), OdGePoint3d(20, 11, 0),
                                 OdGePoint3d(0, 11, 0)};
  OdCmEntityColor colors[4];
  for (int i = 0; i < 4; ++i) colors[i] = gradientAt(points[i].x);
  OdGiVertexData vertexData;
  vertexData.setTrueColors(colors);
  const OdInt32 faces[8] = {3, 0, 1, 2, 3, 0, 2, 3};
  in().emitShell(4, points, 8, faces, nullptr, nullptr, &vertexData);
  const ShellSink::Shell& s = onlyShell();
  EXPECT_NEAR(75.0, coveredArea(s), 1e-9);
  ASSERT_EQ(s.points.size(), s.colors.size());
  for (const auto& loop : s.loops())
    for (OdInt32 k = 0; k < loop.first; ++k) {
      const OdInt32 index = s.faces[loop.second + size_t(k)];
      const OdGePoint3d& p = s.points[size_t(index)];
      EXPECT_TRUE(p.x >= -1e-9 && p.x <= 10 + 1e-9 && p.y >= -1e-9 && p.y <= 10 + 1e-9) << p.x << " " << p.y;
      EXPECT_FALSE(p.x > 5 + 1e-9 && p.y > 5 + 1e-9) << "nothing in the notch";
      EXPECT_NEAR(red(gradientAt(p.x)), red(s.colors[size_t(index)]), 1) << "at x " << p.x;
    }
}

TEST_F(ShellClipping, AFaceWithAHoleKeepsTheHoleWhereItIsInside)
{
  // The square 0..10 with the hole 4..12 x 4..6 (reaching past the square: only its inside part
  // is a hole), cut at x = 8: the face 0..8 less the hole 4..8 x 4..6.
  const OdGePoint3d points[8] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                 OdGePoint3d(0, 10, 0), OdGePoint3d(4, 4, 0),  OdGePoint3d(4, 6, 0),
                                 OdGePoint3d(9, 6, 0),  OdGePoint3d(9, 4, 0)};
  const OdInt32 faces[10] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
  OdCmEntityColor colors[8];
  OdGiVertexData vertexData;
  vertexData.setTrueColors(colors);
  boundary({OdGePoint2d(-1, -1), OdGePoint2d(8, 11)});
  in().emitShell(8, points, 10, faces, nullptr, nullptr, &vertexData);
  const ShellSink::Shell& s = onlyShell();
  EXPECT_FALSE(s.anyData) << "a face with holes loses the shell's attribute data";
  bool hole = false;
  for (const auto& loop : s.loops()) hole = hole || loop.first < 0;
  EXPECT_TRUE(hole);
  EXPECT_NEAR(80.0 - 8.0, coveredArea(s), 1e-9);
  // A horizontal face with its hole above the upper limit disappears.
  m_sink.shells.clear();
  boundary({OdGePoint2d(-1, -1), OdGePoint2d(8, 11)}, false, 0.0, true, -1.0);
  in().emitShell(8, points, 10, faces, nullptr, nullptr, nullptr);
  EXPECT_TRUE(m_sink.shells.empty());
}

TEST_F(ShellClipping, ZLimitsCutAWallAndInterpolateItsNormals)
{
  // A wall standing in the plane y = 0 from z = 0 to 10, its normals tilting with z; kept 0..4.
  const OdGePoint3d points[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 0, 10),
                                 OdGePoint3d(0, 0, 10)};
  const OdGeVector3d normals[4] = {OdGeVector3d(0, -1, 0), OdGeVector3d(0, -1, 0), OdGeVector3d(0, -1, 1),
                                   OdGeVector3d(0, -1, 1)};
  OdGiVertexData vertexData;
  vertexData.setNormals(normals);
  const OdInt32 faces[5] = {4, 0, 1, 2, 3};
  boundary({}, true, -1.0, true, 4.0);
  in().emitShell(4, points, 5, faces, nullptr, nullptr, &vertexData);
  const ShellSink::Shell& s = onlyShell();
  ASSERT_EQ(s.points.size(), s.normals.size());
  ASSERT_EQ(1u, s.loops().size());
  EXPECT_EQ(4, s.faces[0]);
  for (OdInt32 k = 0; k < 4; ++k) {
    const OdInt32 index = s.faces[1 + size_t(k)];
    const OdGePoint3d& p = s.points[size_t(index)];
    EXPECT_LE(p.z, 4.0 + 1e-9);
    EXPECT_NEAR(p.z / 10.0, s.normals[size_t(index)].z, 1e-9) << "at z " << p.z;
  }
}

TEST_F(ShellClipping, ZLimitsAloneSliceACubeSharingTheVerticesOfItsCutEdges)
{
  // The cube 0..10 with its six faces and an edge marker for each of its 24 edges, cut at z = 4.
  const OdGePoint3d points[8] = {OdGePoint3d(0, 0, 0),   OdGePoint3d(10, 0, 0),  OdGePoint3d(10, 10, 0),
                                 OdGePoint3d(0, 10, 0),  OdGePoint3d(0, 0, 10),  OdGePoint3d(10, 0, 10),
                                 OdGePoint3d(10, 10, 10), OdGePoint3d(0, 10, 10)};
  const OdInt32 faces[30] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4, 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
  OdGsMarker markers[24];
  for (int i = 0; i < 24; ++i) markers[i] = 100 + i;
  OdGiEdgeData edgeData;
  edgeData.setSelectionMarkers(markers);
  boundary({}, false, 0.0, true, 4.0);
  in().emitShell(8, points, 30, faces, &edgeData, nullptr, nullptr);
  const ShellSink::Shell& s = onlyShell();
  EXPECT_EQ(8u, s.points.size()) << "the bottom's four and one on each upright edge, shared";
  ASSERT_EQ(5u, s.loops().size()) << "the top is gone";
  EXPECT_NEAR(100.0, std::fabs(loopArea2(s, s.loops()[0])) / 2.0, 1e-9);
  ASSERT_EQ(size_t(s.edgeCount()), s.edgeVisibility.size());
  ASSERT_EQ(size_t(s.edgeCount()), s.edgeMarkers.size());
  size_t edge = 0;
  int along = 0;
  for (const auto& loop : s.loops())
    for (OdInt32 k = 0; k < loop.first; ++k, ++edge) {
      const OdGePoint3d& a = s.points[size_t(s.faces[loop.second + size_t(k)])];
      const OdGePoint3d& b = s.points[size_t(s.faces[loop.second + size_t((k + 1) % loop.first)])];
      EXPECT_LE(std::max(a.z, b.z), 4.0 + 1e-12);
      if (a.z == 4.0 && b.z == 4.0) {
        ++along;
        EXPECT_EQ(0, s.edgeVisibility[edge]) << "an edge along the cut";
        EXPECT_EQ(0, s.edgeMarkers[edge]);
      } else {
        EXPECT_EQ(1, s.edgeVisibility[edge]);
        EXPECT_GE(s.edgeMarkers[edge], 100) << "the rest of an input edge keeps its data";
      }
    }
  EXPECT_EQ(4, along);
  // Wholly between the limits: the same shell, as it came; wholly below: nothing.
  m_sink.shells.clear();
  boundary({}, true, -1.0, true, 11.0);
  in().emitShell(8, points, 30, faces, &edgeData, nullptr, nullptr);
  ASSERT_EQ(1u, m_sink.shells.size());
  EXPECT_EQ(points, m_sink.lastVertices);
  m_sink.shells.clear();
  boundary({}, true, 20.0, false, 0.0);
  in().emitShell(8, points, 30, faces, &edgeData, nullptr, nullptr);
  EXPECT_TRUE(m_sink.shells.empty());
}

TEST_F(ShellClipping, DegenerateFacesAndBadShells)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A triangle crossing the boundary, a face on a line, a face repeating one point, a face with a
  // point that is not a number, an empty loop, a face of two points.
  const OdGePoint3d points[7] = {OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0), OdGePoint3d(0, 10, 0),
                                 OdGePoint3d(5, 5, 0), OdGePoint3d(6, 6, 0),  OdGePoint3d(7, 7, 0),
                                 OdGePoint3d(nan, 1, 0)};
  const OdInt32 faces[20] = {3, 0, 1, 2, 3, 3, 4, 5, 3, 3, 3, 3, 3, 0, 6, 2, 0, 2, 0, 1};
  boundary({OdGePoint2d(-1, -1), OdGePoint2d(10, 11)});
  in().emitShell(7, points, 20, faces, nullptr, nullptr, nullptr);
  const ShellSink::Shell& s = onlyShell();
  EXPECT_EQ(1u, s.loops().size()) << "only the triangle's part";
  for (const OdGePoint3d& p : s.points) EXPECT_TRUE(std::isfinite(p.x) || &p == &s.points[6]);
  // An index past the vertices, a loop past the face list: a code and nothing sent.
  m_sink.shells.clear();
  const OdInt32 pastVertices[4] = {3, 0, 1, 7};
  const OdInt32 pastList[4] = {5, 0, 1, 2};
  EXPECT_NE(eOk, resultOf([&] { in().emitShell(7, points, 4, pastVertices, nullptr, nullptr, nullptr); }));
  EXPECT_NE(eOk, resultOf([&] { in().emitShell(7, points, 4, pastList, nullptr, nullptr, nullptr); }));
  EXPECT_TRUE(m_sink.shells.empty());
}

}  // namespace
