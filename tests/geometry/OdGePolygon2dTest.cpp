// Tests of the 2D polygon predicates and of shells built from nested loops.
#include "geometry/OdGePolygon2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeShellFromLoops.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdError.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
const OdGeTolerance kDefault;
OdGePoint2dArray square(double x0, double y0, double x1, double y1)
{
  OdGePoint2dArray a;
  a.append(OdGePoint2d(x0, y0));
  a.append(OdGePoint2d(x1, y0));
  a.append(OdGePoint2d(x1, y1));
  a.append(OdGePoint2d(x0, y1));
  return a;
}
}  // namespace

TEST(OdGePolygon2d, PointInPolygon)
{
  const OdGePoint2dArray sq = square(0, 0, 1, 1);
  const OdGeTolerance loose = {1e-3, 1e-3};
  for (const OdGeTolerance& t : {kDefault, loose}) {
    EXPECT_EQ(2, odGePointInPolygon2d(OdGePoint2d(1, 0.5), sq.getPtr(), 4, t));
    EXPECT_EQ(2, odGePointInPolygon2d(OdGePoint2d(0.3, 0), sq.getPtr(), 4, t));
    EXPECT_EQ(1, odGePointInPolygon2d(OdGePoint2d(0.5, 0.5), sq.getPtr(), 4, t));
  }
  EXPECT_EQ(0, odGePointInPolygon2d(OdGePoint2d(1 + 2e-10, 0.5), sq.getPtr(), 4, kDefault));
  const OdGePoint2d diamond[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  EXPECT_EQ(1, odGePointInPolygon2d(OdGePoint2d(0.5, 0), diamond, 4, kDefault));
  EXPECT_EQ(0, odGePointInPolygon2d(OdGePoint2d(0.5, 0), diamond, 0, kDefault));
  OdArray<OdInt32> idx;
  for (int i : {0, 1, 2, 3}) idx.append(i);
  EXPECT_EQ(1, odGePointInIndexedPolygon2d(OdGePoint2d(0.5, 0.5), idx, sq, kDefault));
  EXPECT_EQ(2, odGePointInIndexedPolygon2d(OdGePoint2d(0, 0), idx, sq, kDefault));
  EXPECT_EQ(0, odGePointInIndexedPolygon2d(OdGePoint2d(0.5, 0.5), OdArray<OdInt32>(), sq, kDefault));
  idx[2] = 9;
  EXPECT_THROW(odGePointInIndexedPolygon2d(OdGePoint2d(0.5, 0.5), idx, sq, kDefault), OdError);
}

TEST(OdGePolygon2d, SegmentsAndSelfCrossing)
{
  OdGePoint2d x;
  EXPECT_TRUE(odGeSegmentsIntersect2d({0, 0}, {1, 1}, {1, 1}, {2, 0}, &x));
  EXPECT_TRUE(x.isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_TRUE(odGeSegmentsIntersect2d({0, 0}, {2, 0}, {1, 0}, {3, 0}));
  EXPECT_FALSE(odGeSegmentsIntersect2d({0, 0}, {2, 0}, {1, 0}, {3, 0}, &x));
  EXPECT_TRUE(odGeSegmentsIntersect2d({0, 0}, {2, 2}, {0, 2}, {2, 0}, &x));
  EXPECT_TRUE(x.isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_FALSE(odGeSegmentsIntersect2d({0, 0}, {1, 0}, {0, 1}, {1, 1}));
  OdGePoint3d x3(0, 0, 7);
  EXPECT_TRUE(odGeSegmentsIntersectXY({0, 0, 1}, {2, 2, 1}, {0, 2, 5}, {2, 0, 5}, &x3));
  EXPECT_EQ(7.0, x3.z);
  const OdGePoint2d tri[] = {{0, 0}, {1, 0}, {0, 1}};
  EXPECT_FALSE(odGePolygonSelfIntersects2d(tri, 3));
  const OdGePoint2d bow[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  EXPECT_TRUE(odGePolygonSelfIntersects2d(bow, 4));
  const OdGePoint2dArray sq = square(0, 0, 1, 1);
  EXPECT_FALSE(odGePolygonSelfIntersects2d(sq.getPtr(), 4));
  OdGePoint2d pts[] = {{3, 0}, {1, 0}, {0, 2}, {0, 0.5}};
  odGeSortByDistance(pts, pts + 4, OdGePoint2d(0, 0));
  EXPECT_EQ(OdGePoint2d(0, 0.5), pts[0]);
  EXPECT_EQ(OdGePoint2d(3, 0), pts[3]);
}

// A contour is split at its crossings: both crossing edges pass through the new point, the
// points around the contour stay, and a contour without crossings (or of three points) keeps
// its count.
TEST(OdGePolygon2d, SplittingAContourAtItsCrossings)
{
  // A bow tie after a leading point that is not part of it: edges 0-1 and 2-3 cross at (1, 1).
  OdGePoint3dArray bow;
  for (const OdGePoint3d& p : {OdGePoint3d(9, 9, 9), OdGePoint3d(0, 0, 3), OdGePoint3d(2, 2, 3), OdGePoint3d(2, 0, 3),
                               OdGePoint3d(0, 2, 3)})
    bow.append(p);
  EXPECT_EQ(6u, odGeSplitContourSelfIntersections(bow, 1, 4));
  ASSERT_EQ(7u, bow.size());
  const OdGePoint3d expected[] = {{9, 9, 9}, {0, 0, 3}, {1, 1, 0}, {2, 2, 3}, {2, 0, 3}, {1, 1, 0}, {0, 2, 3}};
  for (unsigned i = 0; i < 7; ++i) EXPECT_TRUE(bow[i].isEqualTo(expected[i])) << i;
  // The closing edge crosses edge 1: the point goes after the contour's last point.
  OdGePoint3dArray z;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(0, 2, 0), OdGePoint3d(2, 2, 0)})
    z.append(p);
  EXPECT_EQ(6u, odGeSplitContourSelfIntersections(z, 0, 4));
  ASSERT_EQ(6u, z.size());
  EXPECT_TRUE(z[2].isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(z[5].isEqualTo(OdGePoint3d(1, 1, 0)));
  // Two crossings of one star-shaped contour: each is split once, then the scan ends.
  OdGePoint3dArray star;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 0), OdGePoint3d(4, 3, 0),
                               OdGePoint3d(2, -1, 0)})
    star.append(p);
  const OdUInt32 n = odGeSplitContourSelfIntersections(star, 0, 5);
  EXPECT_GT(n, 5u);
  EXPECT_EQ(n, star.size());
  EXPECT_EQ(n, odGeSplitContourSelfIntersections(star, 0, n));
  // Nothing to split.
  OdGePoint3dArray square3;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)})
    square3.append(p);
  EXPECT_EQ(4u, odGeSplitContourSelfIntersections(square3, 0, 4));
  EXPECT_EQ(3u, odGeSplitContourSelfIntersections(square3, 0, 3));
  EXPECT_THROW(odGeSplitContourSelfIntersections(square3, 2, 4), OdError);
}

namespace
{
std::vector<int> shell(const std::vector<OdGePoint2dArray>& loops, int style, OdGePoint2dArray* verts = nullptr)
{
  OdArray<OdGePoint2dArray> l;
  for (const auto& x : loops) l.append(x);
  OdGePoint2dArray v;
  OdArray<OdInt32> f;
  EXPECT_EQ(0, buildShellFromLoops(l, OdInt16(style), v, f, kDefault));
  if (verts) *verts = v;
  return std::vector<int>(f.begin(), f.end());
}
}  // namespace

TEST(OdGeShellFromLoops, NestingAndStyles)
{
  EXPECT_EQ((std::vector<int>{4, 0, 1, 2, 3, 4, 4, 5, 6, 7}), shell({square(0, 0, 1, 1), square(2, 0, 3, 1)}, 0));
  // Inner first: moved under the outer one.
  EXPECT_EQ((std::vector<int>{4, 4, 5, 6, 7, -4, 0, 1, 2, 3}), shell({square(1, 1, 2, 2), square(0, 0, 3, 3)}, 0));
  const std::vector<OdGePoint2dArray> three = {square(0, 0, 9, 9), square(1, 1, 8, 8), square(2, 2, 7, 7)};
  EXPECT_EQ((std::vector<int>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7, 4, 8, 9, 10, 11}), shell(three, 0));
  EXPECT_EQ((std::vector<int>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7}), shell(three, 1));
  EXPECT_EQ((std::vector<int>{4, 0, 1, 2, 3}), shell(three, 2));
  // A diamond on the square's side midpoints is a second root.
  OdGePoint2dArray diamond;
  for (OdGePoint2d p : {OdGePoint2d(1, 0), OdGePoint2d(2, 1), OdGePoint2d(1, 2), OdGePoint2d(0, 1)}) diamond.append(p);
  EXPECT_EQ((std::vector<int>{4, 0, 1, 2, 3, 4, 4, 5, 6, 7}), shell({square(0, 0, 2, 2), diamond}, 0));
  // An empty loop is a face of count 0; equal points are not shared.
  OdGePoint2dArray v;
  EXPECT_EQ((std::vector<int>{4, 0, 1, 2, 3, 0, 4, 4, 5, 6, 7}),
            shell({square(0, 0, 1, 1), OdGePoint2dArray(), square(5, 0, 6, 1)}, 0, &v));
  shell({square(0, 0, 1, 1), square(0, 0, 1, 1)}, 0, &v);
  EXPECT_EQ(8u, v.length());
}

// Crossing loops are never lost: every loop appears in the face list once.
TEST(OdGeShellFromLoops, CrossingLoopsKeepEveryLoop)
{
  const std::vector<OdGePoint2dArray> loops = {square(0, 0, 4, 4), square(3, 3, 6, 6), square(1, 1, 2, 2),
                                               square(2.5, -1, 3.5, 7)};
  const std::vector<int> f = shell(loops, 0);
  size_t records = 0;
  for (size_t i = 0; i < f.size(); i += size_t(std::abs(f[i])) + 1) ++records;
  EXPECT_EQ(loops.size(), records);
}
