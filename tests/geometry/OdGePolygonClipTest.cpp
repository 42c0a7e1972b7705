// Tests of polygon and segment clipping by planes, half-planes and polygons.
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePolygonClip.h"
#include "geometry/OdGeTolerance.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Clips polygons and segments against half-planes, planes, other polygons and height slabs, then
// checks the remaining pieces by vertex, count or area. The side the normal points to is the side
// that is kept. Where the starting vertex or winding of a piece is not being tested, the area
// helper is used, since it depends on neither. Output arrays are reused within a test and cleared
// between many of the calls, so the order of the steps matters.
const OdGeTolerance kTol;
OdGePoint2dArray pts2(std::vector<OdGePoint2d> v)
{
  OdGePoint2dArray a;
  for (const auto& p : v) a.append(p);
  return a;
}
// Shoelace formula, with the index wrapping to close the outline. The absolute value makes the
// winding irrelevant, and an empty polygon gives 0 because the loop, and with it the modulo by
// length, is never entered.
double area(const OdGePoint2dArray& p)
{
  double a = 0;
  for (OdUInt32 i = 0; i < p.length(); ++i) {
    const OdGePoint2d &u = p[i], &w = p[(i + 1) % p.length()];
    a += u.x * w.y - w.x * u.y;
  }
  return std::fabs(0.5 * a);
}
}  // namespace

TEST(OdGePolygonClip, HalfPlaneAndPlane)
{
  const OdGePoint2dArray sq = pts2({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  OdGePoint2dArray out;
  // Keeps x >= 0.5. The output starts at the point where the outline enters the kept side, so the
  // vertex order is checked as well.
  odGeClipPolygonByHalfPlane2d(sq.getPtr(), 4, out, OdGePoint2d(0.5, 0), OdGeVector2d(1, 0), kTol);
  ASSERT_EQ(4u, out.length());
  EXPECT_EQ(OdGePoint2d(0.5, 0), out[0]);
  EXPECT_EQ(OdGePoint2d(1, 0), out[1]);
  EXPECT_EQ(OdGePoint2d(1, 1), out[2]);
  EXPECT_EQ(OdGePoint2d(0.5, 1), out[3]);

  OdGePoint3dArray tri, res;
  tri.append(OdGePoint3d(0, 0, 0));
  tri.append(OdGePoint3d(1, 0, 0));
  tri.append(OdGePoint3d(0, 1, 0));
  // The triangle lies at z = 0, below the plane z = 1 whose normal points up, so nothing is left.
  odGeClipPolygonByPlane3d(tri, res, OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), kTol);
  EXPECT_EQ(0u, res.length());
  odGeClipPolygonByPlane3d(tri, res, OdGePoint3d(0, 0, -1), OdGeVector3d(0, 0, 1), kTol);
  ASSERT_EQ(3u, res.length());
  EXPECT_EQ(tri[2], res[2]);
  // The array still holds three points from the call before; a count of three here shows that the
  // result replaces them.
  odGeClipPolygonByPlane3d(tri, res, OdGePoint3d(0.5, 0, 0), OdGeVector3d(1, 0, 0), kTol);
  ASSERT_EQ(3u, res.length());  // the corner triangle x >= 0.5
  for (const auto& p : res) EXPECT_GE(p.x, 0.5 - 1e-12);
}

TEST(OdGePolygonClip, SplitFragments)
{
  // A U shape: arms at x 0..1 and 2..3 from y 1 to 3, base y 0..1.
  const OdGePoint2dArray u = pts2({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  OdArray<OdGePoint2dArray> f;
  // Keeping y >= 2 leaves the tips of both arms, two separate unit squares.
  EXPECT_TRUE(odGeSplitPolygonByHalfPlane2d(u, f, OdGePoint2d(0, 2), OdGeVector2d(0, 1), kTol));
  ASSERT_EQ(2u, f.length());
  EXPECT_NEAR(1.0, area(f[0]), 1e-12);
  EXPECT_NEAR(1.0, area(f[1]), 1e-12);
  f.clear();
  // The normal now points down, which keeps the part of the base below y = 0.5: 3 * 0.5 = 1.5.
  EXPECT_TRUE(odGeSplitPolygonByHalfPlane2d(u, f, OdGePoint2d(0, 0.5), OdGeVector2d(0, -1), kTol));
  ASSERT_EQ(1u, f.length());
  EXPECT_NEAR(1.5, area(f[0]), 1e-12);
  // A first polygon cut, a second wholly inside: fragments first, then the second whole.
  OdArray<OdGePoint2dArray> in;
  in.append(u);
  in.append(pts2({{0.2, 2.2}, {0.8, 2.2}, {0.8, 2.8}}));
  f.clear();
  EXPECT_TRUE(odGeSplitPolygonsByHalfPlane2d(in, f, OdGePoint2d(0, 2), OdGeVector2d(0, 1), kTol));
  ASSERT_EQ(3u, f.length());
  // The two arm tips take places 0 and 1, so the untouched triangle is at index 2.
  EXPECT_EQ(3u, f[2].length());
  // Wholly cut away: dropped.
  f.clear();
  EXPECT_TRUE(odGeSplitPolygonByHalfPlane2d(u, f, OdGePoint2d(0, 5), OdGeVector2d(0, 1), kTol));
  EXPECT_EQ(0u, f.length());
  OdGePoint3dArray sq3;
  for (auto p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(0, 2, 0)}) sq3.append(p);
  OdArray<OdGePoint3dArray> f3;
  EXPECT_TRUE(odGeSplitPolygonByPlane3d(sq3, f3, OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0, 0), kTol));
  ASSERT_EQ(1u, f3.length());
  for (const auto& p : f3[0]) EXPECT_GE(p.x, 1 - 1e-12);
}

TEST(OdGePolygonClip, SegmentByPolygon)
{
  const OdGePoint2dArray sq = pts2({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  OdArray<OdGeLineSeg2d> out;
  // The result tells whether the segment was changed: true here, where it lies wholly outside and
  // vanishes, and false below, where it is inside and passes through whole.
  EXPECT_TRUE(odGeClipSegmentByPolygon2d(OdGeLineSeg2d(OdGePoint2d(5, 5), OdGePoint2d(6, 7)), sq, out, kTol));
  EXPECT_EQ(0u, out.length());
  EXPECT_FALSE(odGeClipSegmentByPolygon2d(OdGeLineSeg2d(OdGePoint2d(0.5, 0.5), OdGePoint2d(1, 1.5)), sq, out, kTol));
  ASSERT_EQ(1u, out.length());
  EXPECT_EQ(OdGePoint2d(1, 1.5), out[0].endPoint());
  out.clear();
  EXPECT_TRUE(odGeClipSegmentByPolygon2d(OdGeLineSeg2d(OdGePoint2d(-1, 1), OdGePoint2d(3, 1)), sq, out, kTol));
  ASSERT_EQ(1u, out.length());
  EXPECT_TRUE(out[0].startPoint().isEqualTo(OdGePoint2d(0, 1)));
  EXPECT_TRUE(out[0].endPoint().isEqualTo(OdGePoint2d(2, 1)));
  // Through a vertex of a convex polygon and on inside: one segment, not two.
  const OdGePoint2dArray diamond = pts2({{0, -2}, {2, 0}, {0, 2}, {-2, 0}});
  out.clear();
  // The segment enters exactly at the vertex (-2, 0), where two edges meet, and must not be broken
  // there.
  odGeClipSegmentByPolygon2d(OdGeLineSeg2d(OdGePoint2d(-3, 0), OdGePoint2d(1, 0)), diamond, out, kTol);
  ASSERT_EQ(1u, out.length());
  EXPECT_TRUE(out[0].startPoint().isEqualTo(OdGePoint2d(-2, 0)));
  EXPECT_TRUE(out[0].endPoint().isEqualTo(OdGePoint2d(1, 0)));
  // A concave polygon cut twice.
  const OdGePoint2dArray u = pts2({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  out.clear();
  // At y = 2 the line crosses the arms at x 0 to 1 and 2 to 3, and the gap between them is
  // dropped.
  odGeClipSegmentByPolygon2d(OdGeLineSeg2d(OdGePoint2d(-1, 2), OdGePoint2d(4, 2)), u, out, kTol);
  ASSERT_EQ(2u, out.length());
  EXPECT_NEAR(1.0, out[0].endPoint().x - out[0].startPoint().x, 1e-12);
  EXPECT_NEAR(1.0, out[1].endPoint().x - out[1].startPoint().x, 1e-12);
}

TEST(OdGePolygonClip, ProjectionAndSlab)
{
  const OdGePoint2d corners[] = {{0, 0}, {1, 1}};
  OdGePoint2dArray out;
  const OdGePlane flat(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis);
  // Two points stand for opposite corners of a rectangle and are expanded to four, then shifted by
  // 1 in x.
  odGeProjectOutline2d(corners, 2, out, flat, OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
  ASSERT_EQ(4u, out.length());
  EXPECT_EQ(OdGePoint2d(1, 1), out[1]);
  EXPECT_EQ(OdGePoint2d(2, 0), out[3]);
  out.clear();
  // Each limit has its own switch: only the lower one, 6, is on here, and the plane at z = 5 lies
  // below it.
  odGeProjectAndClipToSlab2d(corners, 2, out, flat, OdGeMatrix3d(), true, 6, false, 0, kTol);
  EXPECT_EQ(0u, out.length());
  odGeProjectAndClipToSlab2d(corners, 2, out, flat, OdGeMatrix3d(), true, 4, true, 6, kTol);
  EXPECT_EQ(4u, out.length());
  // The plane z = x seen along y after turning z into x: the slab 0.25 <= z <= 0.75 keeps the
  // strip 0.25 <= x <= 0.75 of the unit square.
  const OdGePlane tilted(OdGePoint3d(0, 0, 0), OdGeVector3d(-1, 0, 1));
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kYAxis);
  OdGePoint2dArray strip;
  odGeProjectAndClipToSlab2d(corners, 2, strip, tilted, turn, true, 0.25, true, 0.75, kTol);
  // A point (x, y, x) of the plane turns into (x, y, -x), so the positive limits fit only heights
  // taken before the turn. The strip is 0.5 wide and 1 long.
  EXPECT_NEAR(0.5, area(strip), 1e-9);
  for (const auto& p : strip) {
    EXPECT_GE(p.x, 0.25 - 1e-9);
    EXPECT_LE(p.x, 0.75 + 1e-9);
  }
}
