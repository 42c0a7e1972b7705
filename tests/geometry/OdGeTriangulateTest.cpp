// Tests of outline triangulation by the even-odd rule.
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeTriangulate.h"
#include "tests/geometry/GeTestRegions.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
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
  EXPECT_NEAR(std::fabs(geTestSignedArea({quad, quad + 4})), area2d(f, v, turned), 1e-12);
  EXPECT_FALSE(turned);
  const OdGePoint2d bow[] = {{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  odGeTriangulateToShell2d(bow, 4, f, v);
  EXPECT_NEAR(8.0, area2d(f, v, turned), 1e-12);  // the two lobes
  bool crossing = false;
  for (const auto& p : v) crossing = crossing || p.isEqualTo(OdGePoint2d(2, 2));
  EXPECT_TRUE(crossing);
  const OdGePoint2d line[] = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(0, odGeTriangulateToShell2d(line, 3, f, v));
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
  for (int i = 0; i < 7; ++i) star.emplace_back(std::cos(i * 6 * M_PI / 7), std::sin(i * 6 * M_PI / 7));
  OdArray<OdInt32> f;
  OdGePoint2dArray v;
  odGeTriangulateToShell2d(star.data(), 7, f, v);
  for (OdUInt32 i = 0; i + 3 < f.length(); i += 4) {
    const OdGePoint2d &p = v[f[i + 1]], &q = v[f[i + 2]], &r = v[f[i + 3]];
    if (std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) < 1e-12) continue;
    EXPECT_TRUE(geTestInsideEvenOdd({star}, OdGePoint2d((p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3)));
  }
  // Even-odd area by sampling: a fine grid agrees with the triangles' area.
  int inside = 0;
  const int g = 160;
  for (int i = 0; i < g; ++i)
    for (int j = 0; j < g; ++j) inside += geTestInsideEvenOdd({star}, OdGePoint2d(-1 + 2.0 * (i + 0.5) / g, -1 + 2.0 * (j + 0.5) / g));
  bool turned;
  EXPECT_NEAR(4.0 * inside / (g * g), area2d(f, v, turned), 0.03);
  EXPECT_FALSE(turned);
}
