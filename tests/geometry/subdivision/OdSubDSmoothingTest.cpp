// Catmull-Clark smoothing: counts, the vertex, edge and face rules, creases across levels,
// per-face attributes, the crease list and face data helpers, and index faults.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/subdivision/OdSubDCreases.h"
#include "geometry/subdivision/OdSubDFaceData.h"
#include "geometry/subdivision/OdSubDSmoothing.h"
#include "runtime/OdError.h"

namespace {
typedef OdArray<OdInt32> IntArray;

struct Mesh
{
  OdGePoint3dArray points;
  IntArray faces;
  OdSubDCreases creases;
};

IntArray ints(std::initializer_list<OdInt32> list)
{
  IntArray a;
  for (OdInt32 v : list) a.append(v);
  return a;
}

void addPoint(Mesh& m, double x, double y, double z)
{
  m.points.append(OdGePoint3d(x, y, z));
}

// The unit cube with outward winding; point 0 is the origin, its neighbours are 1, 3 and 4.
Mesh cube()
{
  Mesh m;
  const double c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (const auto& p : c) addPoint(m, p[0], p[1], p[2]);
  m.faces = ints({4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4, 4, 2, 3, 7, 6, 4, 0, 4, 7, 3, 4, 1, 2, 6, 5});
  return m;
}

// One open quadrilateral.
Mesh quad()
{
  Mesh m;
  addPoint(m, 0, 0, 0);
  addPoint(m, 2, 0, 0);
  addPoint(m, 2, 2, 0);
  addPoint(m, 0, 2, 1);
  m.faces = ints({4, 0, 1, 2, 3});
  return m;
}

// Two quadrilaterals side by side: points 0 1 2 along the bottom, 3 4 5 along the top.
Mesh strip()
{
  Mesh m;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) addPoint(m, col, row, col == 1 ? 0.5 : 0.0);
  m.faces = ints({4, 0, 1, 4, 3, 4, 1, 2, 5, 4});
  return m;
}

Mesh smooth(const Mesh& in, int level, OdSubDFaceData* data = nullptr, bool* ok = nullptr)
{
  OdSubDFaceData none;
  Mesh out;
  const bool done = OdSubD::subdivideMesh(in.points, in.faces, in.creases, out.points, out.faces,
                                          data ? *data : none, OdUInt8(level), out.creases);
  if (ok) *ok = done;
  else EXPECT_TRUE(done);
  return out;
}

Mesh step(const Mesh& in)
{
  OdSubDFaceData none;
  Mesh out;
  OdSubD::subdivideStep(in.points, in.faces, in.creases, out.points, out.faces, out.creases, none);
  return out;
}

bool samePoint(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12 && std::fabs(a.z - b.z) < 1e-12;
}

bool hasPoint(const OdGePoint3dArray& points, const OdGePoint3d& p)
{
  for (OdUInt32 i = 0; i < points.length(); ++i)
    if (samePoint(points[i], p)) return true;
  return false;
}

OdGePoint3d mid(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// Every face a quadrilateral naming existing points.
void expectQuads(const Mesh& m, OdUInt32 quads)
{
  ASSERT_EQ(5 * quads, m.faces.length());
  for (OdUInt32 i = 0; i < m.faces.length(); i += 5) {
    EXPECT_EQ(4, m.faces[i]);
    for (OdUInt32 k = 1; k <= 4; ++k) EXPECT_LT(OdUInt32(m.faces[i + k]), m.points.length());
  }
}
}  // namespace

TEST(OdSubDSmoothing, OpenQuadrilateralSplitsAroundItsCentroid)
{
  const Mesh in = quad();
  const Mesh out = smooth(in, 1);
  ASSERT_EQ(9u, out.points.length());
  for (OdUInt32 i = 0; i < 4; ++i) EXPECT_TRUE(samePoint(in.points[i], out.points[i]));  // one-face boundary
  EXPECT_TRUE(samePoint(OdGePoint3d(1, 1, 0.25), out.points[4]));
  for (OdUInt32 i = 0; i < 4; ++i) EXPECT_TRUE(hasPoint(out.points, mid(in.points[i], in.points[(i + 1) % 4])));
  expectQuads(out, 4);
  // Each quadrilateral holds one original corner and the face point, in the parent's winding.
  // Corners from the second vertex round to the first: (count, incoming edge, corner, outgoing
  // edge, face point) with edge points numbered from 5 in order of first meeting.
  const OdInt32 kQuads[4][5] = {{4, 5, 1, 6, 4}, {4, 6, 2, 7, 4}, {4, 7, 3, 8, 4}, {4, 8, 0, 5, 4}};
  for (OdUInt32 q = 0; q < 4; ++q)
    for (OdUInt32 k = 0; k < 5; ++k) EXPECT_EQ(kQuads[q][k], out.faces[5 * q + k]);
  EXPECT_EQ(0, out.creases.count());
}

TEST(OdSubDSmoothing, CubeCountsAndCornerRuleAtEveryLevel)
{
  struct LevelCase { int level; OdUInt32 points; OdUInt32 quads; };
  const LevelCase kCases[] = {{1, 26, 24}, {2, 98, 96}, {3, 386, 384}, {4, 1538, 1536}};
  for (const LevelCase& c : kCases) {
    SCOPED_TRACE(c.level);
    const Mesh out = smooth(cube(), c.level);
    EXPECT_EQ(c.points, out.points.length());
    expectQuads(out, c.quads);
  }
  // A corner of valence 3 becomes S/9 + P/3, S its three face points and three neighbours.
  const Mesh one = smooth(cube(), 1);
  EXPECT_TRUE(samePoint(OdGePoint3d(2.0 / 9, 2.0 / 9, 2.0 / 9), one.points[0]));
  EXPECT_TRUE(samePoint(OdGePoint3d(1 - 2.0 / 9, 1 - 2.0 / 9, 1 - 2.0 / 9), one.points[6]));
  // An interior smooth edge point averages its ends and its two face points.
  EXPECT_TRUE(hasPoint(one.points, OdGePoint3d(0.5, 0.125, 0.125)));
  // Levels are repeated steps.
  const Mesh three = step(step(step(cube())));
  const Mesh direct = smooth(cube(), 3);
  ASSERT_EQ(three.points.length(), direct.points.length());
  for (OdUInt32 i = 0; i < direct.points.length(); ++i) EXPECT_TRUE(samePoint(three.points[i], direct.points[i]));
  EXPECT_EQ(three.faces.length(), direct.faces.length());
}

TEST(OdSubDSmoothing, LevelsOutsideOneToFourDoNothing)
{
  for (int level : {0, 5, 255}) {
    SCOPED_TRACE(level);
    Mesh out;
    out.points.append(OdGePoint3d(7, 7, 7));
    out.faces = ints({1, 0});
    out.creases.append(0, 0, 1.0, 9);
    OdSubDFaceData none;
    const Mesh in = cube();
    EXPECT_TRUE(OdSubD::subdivideMesh(in.points, in.faces, in.creases, out.points, out.faces, none,
                                      OdUInt8(level), out.creases));
    EXPECT_EQ(1u, out.points.length());
    EXPECT_EQ(2u, out.faces.length());
    EXPECT_EQ(1, out.creases.count());
  }
}

// Sharp at a step means the step makes the midpoint of each of its input crease edges.
TEST(OdSubDSmoothing, CreaseValuesLoseOneStepEach)
{
  struct CreaseCase { const char* name; double value; bool sharp[3]; double after[3]; };
  const CreaseCase kCases[] = {
      {"value 1: sharp once", 1.0, {true, false, false}, {0, 0, 0}},
      {"value 2: sharp twice", 2.0, {true, true, false}, {1, 0, 0}},
      {"value -1: always sharp", -1.0, {true, true, true}, {-1, -1, -1}},
      {"value 0.5: negative after one step", 0.5, {true, true, true}, {-0.5, -0.5, -0.5}},
      {"value 0: smooth but listed", 0.0, {false, false, false}, {0, 0, 0}},
  };
  for (const CreaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Mesh m = cube();
    m.creases.append(0, 1, c.value, 1);
    for (int s = 0; s < 3; ++s) {
      SCOPED_TRACE(s + 1);
      const Mesh next = step(m);
      ASSERT_EQ(2 * m.creases.count(), next.creases.count());
      for (int e = 0; e < m.creases.count(); ++e) {
        const OdGePoint3d a = m.points[OdUInt32(m.creases.m_edges[OdUInt32(2 * e)])];
        const OdGePoint3d b = m.points[OdUInt32(m.creases.m_edges[OdUInt32(2 * e + 1)])];
        EXPECT_EQ(c.sharp[s], hasPoint(next.points, mid(a, b)));
      }
      // The id is 1 + the parent's entry in the step's input list: each parent has two children.
      std::vector<int> children(size_t(m.creases.count()) + 1, 0);
      for (int e = 0; e < next.creases.count(); ++e) {
        EXPECT_EQ(c.after[s], next.creases.m_values[OdUInt32(e)]);
        const OdInt32 id = next.creases.m_ids[OdUInt32(e)];
        ASSERT_TRUE(id >= 1 && id <= m.creases.count());
        ++children[size_t(id)];
      }
      for (size_t id = 1; id < children.size(); ++id) EXPECT_EQ(2, children[id]);
      m = next;
    }
  }
}

TEST(OdSubDSmoothing, VertexRuleFollowsTheCreaseCount)
{
  const Mesh plain = smooth(cube(), 1);
  const OdGePoint3d P0(0, 0, 0), P1(1, 0, 0), P3(0, 1, 0);
  const OdGePoint3d creaseRule(0.125 * (P1.x + P3.x) + 0.75 * P0.x, 0.125 * (P1.y + P3.y), 0.0);
  struct VertexCase { const char* name; std::vector<std::pair<int, double>> edges; OdGePoint3d expected; };
  const std::vector<VertexCase> kCases = {
      {"two creases: crease rule", {{1, 1.0}, {3, 1.0}}, creaseRule},
      {"one crease (dart): stays", {{1, 1.0}}, P0},
      {"three creases (corner): stays", {{1, 1.0}, {3, 1.0}, {4, 1.0}}, P0},
      {"two listed, one smooth: dart", {{1, 1.0}, {3, 0.0}}, P0},
      {"two smooth entries: smooth rule", {{1, 0.0}, {3, 0.0}}, plain.points[0]},
  };
  for (const VertexCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Mesh m = cube();
    for (const auto& e : c.edges) m.creases.append(0, e.first, e.second, 1);
    EXPECT_TRUE(samePoint(c.expected, smooth(m, 1).points[0]));
  }
  // A repeated non-zero entry counts again: with 0-1 listed twice point 0 has two creases, and
  // only its outgoing creased edge to point 1 enters the sum.
  Mesh twice = cube();
  twice.creases.append(0, 1, 1.0, 1);
  twice.creases.append(1, 0, 3.0, 2);
  const Mesh out = smooth(twice, 1);
  EXPECT_TRUE(samePoint(OdGePoint3d(0.125, 0, 0), out.points[0]));
  ASSERT_EQ(2, out.creases.count());  // the first entry decides value and number
  EXPECT_EQ(0.0, out.creases.m_values[0]);
  EXPECT_EQ(1, out.creases.m_ids[1]);
}

TEST(OdSubDSmoothing, BoundaryCreasesLeaveTheBoundaryRulesInCharge)
{
  Mesh m = strip();
  const Mesh smoothOut = smooth(m, 1);
  // Point 1 lies on the boundary with two faces: B/8 + 3P/4 with B = P0 + P2.
  const OdGePoint3d boundaryRule(0.125 * 2 + 0.75 * 1, 0, 0.75 * 0.5);
  EXPECT_TRUE(samePoint(boundaryRule, smoothOut.points[1]));
  EXPECT_TRUE(samePoint(m.points[0], smoothOut.points[0]));  // one face: stays

  m.creases.append(0, 1, 2.0, 1);
  const Mesh out = smooth(m, 1);
  EXPECT_TRUE(samePoint(boundaryRule, out.points[1]));
  ASSERT_EQ(2, out.creases.count());
  for (int e = 0; e < 2; ++e) {
    EXPECT_EQ(1.0, out.creases.m_values[OdUInt32(e)]);
    EXPECT_EQ(1, out.creases.m_ids[OdUInt32(e)]);
  }
  // The two sub-edges: point 0 to the edge point and the edge point to point 1.
  const OdInt32 e01 = out.creases.m_edges[0] > 1 ? out.creases.m_edges[0] : out.creases.m_edges[1];
  EXPECT_TRUE(samePoint(mid(m.points[0], m.points[1]), out.points[OdUInt32(e01)]));
  EXPECT_GE(out.creases.findEdge(0, e01), 0);
  EXPECT_GE(out.creases.findEdge(e01, 1), 0);
  // A listed edge that no face has gives nothing.
  Mesh stray = strip();
  stray.creases.append(0, 5, 1.0, 1);
  EXPECT_EQ(0, smooth(stray, 1).creases.count());
}

TEST(OdSubDSmoothing, ThreeFacesOnOneEdgePairTheFirstTwo)
{
  Mesh m;
  addPoint(m, 0, 0, 0);
  addPoint(m, 1, 0, 0);
  addPoint(m, 0.5, 1, 0);
  addPoint(m, 0.5, -1, 0);
  addPoint(m, 0.5, 0, 1);
  m.faces = ints({3, 0, 1, 2, 3, 1, 0, 3, 3, 1, 0, 4});
  const Mesh out = smooth(m, 1);
  // Edges: three of the first face, two more of the second, three of the third.
  EXPECT_EQ(5u + 3u + 8u, out.points.length());
  expectQuads(out, 9);
  // The paired edge gets the smooth point; the third face's copy of it is a boundary midpoint.
  const OdGePoint3d f0(0.5, 1.0 / 3, 0), f1(0.5, -1.0 / 3, 0);
  EXPECT_TRUE(hasPoint(out.points, OdGePoint3d((1 + f0.x + f1.x) / 4, 0, 0)));
  EXPECT_TRUE(hasPoint(out.points, OdGePoint3d(0.5, 0, 0)));
}

TEST(OdSubDSmoothing, SubFacesCarryTheirParentsAttributes)
{
  OdSubDFaceData data;
  data.m_markers = ints({1, 9});
  data.m_colors.append(100);
  data.m_colors.append(200);
  data.m_values = ints({-4, 5});
  const Mesh out = smooth(strip(), 2, &data);
  ASSERT_EQ(32u, data.m_markers.length());
  ASSERT_EQ(32u, data.m_colors.length());
  ASSERT_EQ(32u, data.m_values.length());
  EXPECT_TRUE(data.m_references.isEmpty());  // absent stays absent
  EXPECT_EQ(0, data.m_count);
  EXPECT_EQ(32u * 5, out.faces.length());
  for (OdUInt32 q = 0; q < 32; ++q) {
    const bool second = q >= 16;  // parents in face order, four children per step each
    EXPECT_EQ(second ? 9 : 1, data.m_markers[q]);
    EXPECT_EQ(second ? 200u : 100u, data.m_colors[q]);
    EXPECT_EQ(second ? 5 : -4, data.m_values[q]);
  }
}

TEST(OdSubDSmoothing, IndexFaultsMakeTheSmoothingFail)
{
  struct FaultCase { const char* name; std::initializer_list<OdInt32> faces; };
  const FaultCase kCases[] = {
      {"point past the list", {4, 0, 1, 2, 6}},
      {"negative point", {3, 0, -1, 2}},
      {"face past the list", {4, 0, 1, 2, 3, 5, 0, 1}},
      {"count past the list", {0x7FFFFFFF, 0}},
  };
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Mesh m = quad();
    m.faces = ints(c.faces);
    bool ok = true;
    smooth(m, 1, nullptr, &ok);
    EXPECT_FALSE(ok);
    smooth(m, 3, nullptr, &ok);
    EXPECT_FALSE(ok);
  }
  // Crease points are used only when a face has the edge.
  Mesh stray = quad();
  stray.creases.append(-5, 1000, 1.0, 1);
  bool ok = false;
  smooth(stray, 2, nullptr, &ok);
  EXPECT_TRUE(ok);
}

TEST(OdSubDSmoothing, FaceCountAndTwinSearch)
{
  EXPECT_EQ(0u, OdSubD::countFaces(IntArray()));
  EXPECT_EQ(3u, OdSubD::countFaces(ints({3, 0, 1, 2, -2, 0, 1, 1, 4})));
  const IntArray faces = ints({3, 0, 1, 2, 3, 2, 1, 3, 4, 3, 1, 0, 5});
  OdInt32 counter = 1;
  OdUInt32 position = 0;
  ASSERT_TRUE(OdSubD::findTwinHalfEdge(faces, 0, 5, counter, 4, position));
  EXPECT_EQ(11u, position);
  EXPECT_EQ(2, counter);  // raised for the face passed
  counter = 0;
  ASSERT_TRUE(OdSubD::findTwinHalfEdge(faces, 5, 3, counter, 0, position));
  EXPECT_EQ(12u, position);  // wraps from the last vertex to the first
  EXPECT_EQ(2, counter);
  counter = 0;
  ASSERT_TRUE(OdSubD::findTwinHalfEdge(faces, 2, 1, counter, 0, position));
  EXPECT_EQ(5u, position);
  EXPECT_EQ(1, counter);
  counter = 0;
  EXPECT_FALSE(OdSubD::findTwinHalfEdge(faces, 3, 5, counter, 0, position));
  EXPECT_EQ(3, counter);
}

TEST(OdSubDCreases, LookupUniquenessAndAppending)
{
  OdSubDCreases c;
  c.append(3, 1, 2.0, 7);
  c.append(1, 2, 0.0, 8, true);
  c.append(2, 1, 5.0, 9, true);  // not ascending: left out
  c.append(1, 3, 4.0, 10);
  EXPECT_EQ(3, c.count());
  EXPECT_EQ(3u, c.m_ids.length());
  EXPECT_EQ(0, c.findEdge(1, 3));
  EXPECT_EQ(2, c.findEdge(3, 1, 1));
  EXPECT_EQ(-1, c.findEdge(3, 1, 3));
  EXPECT_EQ(-1, c.findEdge(2, 3));
  int edgeIndex = -1;
  double* value = c.creaseValue(2, 1, &edgeIndex);
  ASSERT_NE(nullptr, value);
  EXPECT_EQ(2, edgeIndex);
  *value = 6.0;
  EXPECT_EQ(6.0, c.m_values[1]);
  EXPECT_EQ(nullptr, c.creaseValue(4, 5));
  EXPECT_FALSE(c.hasUniqueEdges());  // 3-1 and 1-3
  c.m_edges[3] = 4;
  c.m_edges.removeSubArray(4, 5);
  EXPECT_TRUE(c.hasUniqueEdges());
  c.clear();
  EXPECT_EQ(0, c.count());
  EXPECT_TRUE(c.hasUniqueEdges());
}

TEST(OdSubDFaceData, CountCopyAndTrim)
{
  OdSubDFaceData d;
  d.m_count = 5;
  d.sourceCount();  // all absent: unchanged
  EXPECT_EQ(5, d.m_count);
  d.m_markers = ints({1, 2, 3});
  d.m_references = ints({4, 5});
  d.m_referenceFill = -9;
  d.sourceCount();  // colours absent: the markers decide
  EXPECT_EQ(3, d.m_count);
  d.m_colors.append(11);
  d.sourceCount();
  EXPECT_EQ(1, d.m_count);
  d.copyEntry(1, 4);
  EXPECT_EQ(5u, d.m_references.length());
  EXPECT_EQ(-9, d.m_references[2]);
  EXPECT_EQ(5, d.m_references[4]);
  EXPECT_EQ(2, d.m_markers[4]);
  EXPECT_TRUE(d.m_values.isEmpty());
  EXPECT_EQ(5u, d.m_colors.length());  // grown with its fill too
  EXPECT_THROW(d.copyEntry(20, 1), OdError);  // no source entry 20
  d.m_count = 2;
  d.removeLeading();
  EXPECT_EQ(0, d.m_count);
  EXPECT_EQ(3u, d.m_references.length());
  EXPECT_EQ(3, d.m_markers[0]);
  EXPECT_TRUE(d.m_colors.length() <= 6u);
}
