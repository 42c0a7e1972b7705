// Tests of outline triangulation by the even-odd rule.
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeTriangulate.h"
#include "geometry/OdGeClipper.h"
#include "tests/geometry/GeTestRegions.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Checks triangulation of outlines, and the clipping helpers built around it, by comparing areas,
// triangle counts and expected corners. The shell tests pass their face list and vertices to one
// area helper, which reads groups of four: the count 3, then three vertex indices. It adds signed
// areas with clockwise positive and sets a flag for a triangle turned the other way, since such a
// triangle would lower the sum and could hide an overlap. The clipper results are owned by the
// caller and are released before their variable is filled again.
double area2d(const OdArray<OdInt32>& f, const OdGePoint2dArray& v, bool& turned)
{
  double a = 0;
  turned = false;
  for (OdUInt32 i = 0; i + 3 < f.length(); i += 4) {
    EXPECT_EQ(3, f[i]);
    const OdGePoint2d &p = v[f[i + 1]], &q = v[f[i + 2]], &r = v[f[i + 3]];
    const double t = -0.5 * ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));  // clockwise positive
    turned = turned || t < -1e-12;
    a += t;
  }
  return a;
}
}  // namespace

TEST(OdGeTriangulate, QuadBowTieAndDegenerate)
{
  const OdGePoint2d quad[] = {{0, 0}, {3, 0}, {4, 2}, {0, 1}};
  OdArray<OdInt32> f;
  OdGePoint2dArray v;
  bool turned;
  const OdInt32 n = odGeTriangulateToShell2d(quad, 4, f, v);
  EXPECT_GE(n, 2);
  EXPECT_EQ(OdUInt32(4 * n), f.length());
  // The outline has area (6 + 4) / 2 = 5 and runs counter-clockwise while the triangles come out
  // clockwise, so the absolute value is compared.
  EXPECT_NEAR(std::fabs(geTestSignedArea({quad, quad + 4})), area2d(f, v, turned), 1e-12);
  EXPECT_FALSE(turned);
  const OdGePoint2d bow[] = {{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  odGeTriangulateToShell2d(bow, 4, f, v);
  // The lobes wind in opposite directions, 4 units each. Both must come out clockwise, or the sum
  // would be 0 instead of 8.
  EXPECT_NEAR(8.0, area2d(f, v, turned), 1e-12);  // the two lobes
  bool crossing = false;
  // The diagonals cross at (2,2), which is not an input point, so the triangulation has to add it
  // to the vertices.
  for (const auto& p : v) crossing = crossing || p.isEqualTo(OdGePoint2d(2, 2));
  EXPECT_TRUE(crossing);
  const OdGePoint2d line[] = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(0, odGeTriangulateToShell2d(line, 3, f, v));
  // Both arrays still held the bow tie before this call, so the zero lengths show that an empty
  // result clears them.
  EXPECT_EQ(0u, f.length());
  EXPECT_EQ(0u, v.length());
  EXPECT_EQ(0, odGeTriangulateToShell2d(line, 2, f, v));
  OdGePoint3dArray v3;
  const OdInt32 m = odGeTriangulateToShell(quad, 4, f, v3, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 7)));
  EXPECT_EQ(n, m);
  for (const auto& p : v3) EXPECT_EQ(7.0, p.z);
}

// A star of many self-crossing points: the triangles cover exactly its even-odd area.
TEST(OdGeTriangulate, SelfCrossingStarCoversItsEvenOddArea)
{
  std::vector<OdGePoint2d> star;
  // Each step turns by three sevenths of a circle, so the edges cross one another and some inner
  // areas are enclosed twice, which even-odd leaves out.
  for (int i = 0; i < 7; ++i) star.emplace_back(std::cos(i * 6 * M_PI / 7), std::sin(i * 6 * M_PI / 7));
  OdArray<OdInt32> f;
  OdGePoint2dArray v;
  odGeTriangulateToShell2d(star.data(), 7, f, v);
  for (OdUInt32 i = 0; i + 3 < f.length(); i += 4) {
    const OdGePoint2d &p = v[f[i + 1]], &q = v[f[i + 2]], &r = v[f[i + 3]];
    // The centroid of a sliver lies practically on an edge, where the inside test could go either
    // way.
    if (std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) < 1e-12) continue;
    EXPECT_TRUE(geTestInsideEvenOdd({star}, OdGePoint2d((p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3)));
  }
  // Even-odd area by sampling: a fine grid agrees with the triangles' area.
  int inside = 0;
  const int g = 160;
  for (int i = 0; i < g; ++i)
    for (int j = 0; j < g; ++j) inside += geTestInsideEvenOdd({star}, OdGePoint2d(-1 + 2.0 * (i + 0.5) / g, -1 + 2.0 * (j + 0.5) / g));
  bool turned;
  // Each sample stands for a cell of 2/160 = 0.0125 a side. Cells cut by an edge count whole or
  // not at all, hence the wide tolerance.
  EXPECT_NEAR(4.0 * inside / (g * g), area2d(f, v, turned), 0.03);
  EXPECT_FALSE(turned);
}

// The clipper bridges: one-contour clip polygons, strips of an outline and the intersection of
// two outlines when it is one contour.
TEST(OdGeTriangulate, ClipperBridges)
{
  const OdGePoint2d quad[] = {{0, 0}, {3, 0}, {4, 2}, {0, 1}};
  OdGeClipPolygon p;
  ASSERT_EQ(&p, odGeMakeClipPolygon(4, &p, quad));
  ASSERT_EQ(1, p.numContours);
  EXPECT_EQ(0, p.holes[0]);
  ASSERT_EQ(4, p.contours[0].numVertices);
  EXPECT_EQ(4.0, p.contours[0].vertices[2].x);
  freeClipPolygon(&p);
  // A negative vertex count gives a polygon without contours.
  odGeMakeClipPolygon(-2, &p, quad);
  EXPECT_EQ(0, p.numContours);

  OdGeTriangleStrips s = odGeTriangulatePolygon(quad, 4);
  int triangles = 0, vertices = 0;
  for (int k = 0; k < s.numStrips; ++k) {
    // A strip of n vertices holds n - 2 triangles, so one strip of 4 and two strips of 3 both give
    // 2.
    triangles += s.strips[k].numVertices - 2;
    vertices += s.strips[k].numVertices;
  }
  EXPECT_EQ(2, triangles);  // a convex quadrilateral
  EXPECT_GE(vertices, 4);
  freeTriangleStrips(&s);
  const OdGePoint2d bow[] = {{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  s = odGeTriangulatePolygon(bow, 4);
  triangles = 0;
  bool crossing = false;
  for (int k = 0; k < s.numStrips; ++k) {
    triangles += s.strips[k].numVertices - 2;
    for (int i = 0; i < s.strips[k].numVertices; ++i)
      crossing = crossing || (s.strips[k].vertices[i].x == 2 && s.strips[k].vertices[i].y == 2);
  }
  EXPECT_EQ(2, triangles);  // the two lobes
  EXPECT_TRUE(crossing);
  freeTriangleStrips(&s);
  // A coordinate that is not a number, or a null pointer with a positive count, yields no strips.
  const OdGePoint2d nan[] = {{0, 0}, {1, std::nan("")}, {1, 1}};
  s = odGeTriangulatePolygon(nan, 3);
  EXPECT_EQ(0, s.numStrips);
  s = odGeTriangulatePolygon(nullptr, 5);
  EXPECT_EQ(0, s.numStrips);

  // The squares overlap in x from 1 to 2 and y from 0 to 1. The corners are searched for because
  // their order is not fixed.
  const OdGePoint2d a[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, b[] = {{1, -1}, {3, -1}, {3, 1}, {1, 1}};
  OdGePoint2dArray out;
  ASSERT_TRUE(odGeIntersectPolygons2d(a, 4, b, 4, out));
  ASSERT_EQ(4u, out.length());
  for (const OdGePoint2d& c : {OdGePoint2d(1, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 1), OdGePoint2d(1, 1)}) {
    bool found = false;
    for (const OdGePoint2d& q : out) found = found || q.isEqualTo(c);
    EXPECT_TRUE(found) << c.x << " " << c.y;
  }
  out.clear();
  // This marker point shows whether the failing calls below leave the output as it was.
  out.append(OdGePoint2d(9, 9));
  // The touching square shares only the edge x = 2, an overlap without area, which counts as no
  // intersection.
  const OdGePoint2d touching[] = {{2, 0}, {3, 0}, {3, 2}, {2, 2}}, far[] = {{5, 5}, {6, 5}, {6, 6}};
  EXPECT_FALSE(odGeIntersectPolygons2d(a, 4, touching, 4, out));
  EXPECT_FALSE(odGeIntersectPolygons2d(a, 4, far, 3, out));
  EXPECT_FALSE(odGeIntersectPolygons2d(a, 2, b, 4, out));
  EXPECT_FALSE(odGeIntersectPolygons2d(a, 4, nan, 3, out));
  const OdGePoint2d u[] = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  // The bar crosses the U above its notch floor at y = 1, so it meets the legs separately, at x
  // from 0 to 1 and from 2 to 3.
  const OdGePoint2d bar[] = {{-1, 2}, {4, 2}, {4, 2.5}, {-1, 2.5}};
  EXPECT_FALSE(odGeIntersectPolygons2d(u, 8, bar, 4, out));  // falls apart into two regions
  ASSERT_EQ(1u, out.length());
  EXPECT_EQ(9.0, out[0].x);  // untouched
}
