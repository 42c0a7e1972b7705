// Tests of bounding blocks in box and parallelepiped form.
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include <cmath>
#include <gtest/gtest.h>

// Checks a bounding block that takes two forms, an axis-aligned box described by its corners and a
// parallelepiped described by a base point and three edges. Points and edges go in through the
// constructors and extend, and the tests read back corners, centre and containment. isBox tells
// which form a block is in, since some operations switch it. Where a block is changed in several
// ways, copies are altered so that the source remains for comparison.
TEST(OdGeBoundBlock3d, EmptyBlockGrowsFromItsFirstPoint)
{
  OdGeBoundBlock3d block;
  EXPECT_TRUE(block.isBox());
  EXPECT_FALSE(block.contains(OdGePoint3d(0, 0, 0)));
  block.extend(OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(block.minPoint().isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(block.maxPoint().isEqualTo(OdGePoint3d(1, 2, 3)));
  block.extend(OdGePoint3d(-1, 5, 3));
  EXPECT_TRUE(block.minPoint().isEqualTo(OdGePoint3d(-1, 2, 3)));
  EXPECT_TRUE(block.contains(OdGePoint3d(0, 4, 3)));
}

TEST(OdGeBoundBlock3d, ParallelepipedFromEdges)
{
  const OdGePoint3d base(1, 1, 1);
  OdGeBoundBlock3d flat(base, OdGeVector3d(), OdGeVector3d(), OdGeVector3d());
  // Three zero edges collapse to the box form at the base point, while a single zero edge, as in
  // the next block, keeps the parallelepiped form.
  EXPECT_TRUE(flat.isBox());
  EXPECT_TRUE(flat.minPoint().isEqualTo(base));
  const OdGeBoundBlock3d block(base, OdGeVector3d(2, 0, 0), OdGeVector3d(), OdGeVector3d(0, 0, 3));
  EXPECT_FALSE(block.isBox());
  // The centre is the base plus half the sum of the edges: (1, 1, 1) + (1, 0, 1.5).
  EXPECT_TRUE(block.center().isEqualTo(OdGePoint3d(2, 1, 2.5)));
  OdGePoint3d b;
  OdGeVector3d d1, d2, d3;
  block.get(b, d1, d2, d3);
  EXPECT_TRUE(d1.isEqualTo(OdGeVector3d(2, 0, 0)));
  EXPECT_TRUE(d2.isEqualTo(OdGeVector3d()));  // half-length 0 along the rebuilt (0, -1, 0)
  EXPECT_TRUE(b.isEqualTo(base));
  EXPECT_THROW(OdGeBoundBlock3d(base, OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, 1)), OdError);
  // The third edge is the sum of the first two, so all three lie in one plane and are refused like
  // the parallel pair above.
  EXPECT_THROW(OdGeBoundBlock3d(base, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(1, 1, 0)), OdError);
}

TEST(OdGeBoundBlock3d, TransformsSwitchForms)
{
  OdGeBoundBlock3d block(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 1));
  OdGeBoundBlock3d quarter(block);
  quarter.transformBy(OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis));
  EXPECT_TRUE(quarter.isBox());
  // A quarter turn maps (x, y) to (-y, x), so x runs from -1 to 0 and y from 0 to 2. The tolerance
  // absorbs the rounding of the rotation.
  EXPECT_TRUE(quarter.minPoint().isEqualTo(OdGePoint3d(-1, 0, 0), {1e-12, 1e-12}));
  EXPECT_TRUE(quarter.maxPoint().isEqualTo(OdGePoint3d(0, 2, 1), {1e-12, 1e-12}));
  OdGeBoundBlock3d tilted(block);
  tilted.transformBy(OdGeMatrix3d::rotation(M_PI / 6, OdGeVector3d::kZAxis));
  EXPECT_FALSE(tilted.isBox());
  // Every rotated corner lies inside the axis-aligned extents.
  for (int i = 0; i < 8; ++i) {
    OdGePoint3d c((i & 1) ? 2 : 0, (i & 2) ? 1 : 0, (i & 4) ? 1 : 0);
    c.rotateBy(M_PI / 6, OdGeVector3d::kZAxis);
    EXPECT_TRUE(tilted.contains(c, {1e-9, 1e-9}));
  }
  OdGeBoundBlock3d rotated(block);
  rotated.rotateBy(M_PI / 2, OdGeVector3d::kZAxis);
  // Unlike transformBy with the same quarter turn, rotateBy leaves the parallelepiped form
  // although the edges are parallel to the axes again.
  EXPECT_FALSE(rotated.isBox());
  EXPECT_TRUE(rotated.minPoint().isEqualTo(quarter.minPoint(), {1e-12, 1e-12}));
  OdGeBoundBlock3d boxed(block);
  boxed.setToBox(false).setToBox(true);
  EXPECT_TRUE(boxed.minPoint().isEqualTo(block.minPoint()));
  EXPECT_TRUE(boxed.maxPoint().isEqualTo(block.maxPoint()));
}

TEST(OdGeBoundBlock3d, ParallelepipedExtendAndTranslate)
{
  OdGeBoundBlock3d block(OdGePoint3d(-1, -1, -1), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 2, 0), OdGeVector3d(0, 0, 2));
  OdGeBoundBlock3d right(block), left(block), inside(block);
  right.extend(OdGePoint3d(3, 0, 0));
  // The block stretches along its own edge to reach the point: x grows from -1..1 to -1..3, which
  // moves the centre to 1.
  EXPECT_TRUE(right.center().isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(right.maxPoint().isEqualTo(OdGePoint3d(3, 1, 1)));
  left.extend(OdGePoint3d(-3, 0, 0));
  EXPECT_TRUE(left.center().isEqualTo(OdGePoint3d(-1, 0, 0)));
  inside.extend(OdGePoint3d(0.5, 0.5, 0.5));
  EXPECT_TRUE(inside.isEqualTo(block));
  block.translateBy(OdGeVector3d(5, 0, 0));
  EXPECT_TRUE(block.center().isEqualTo(OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(block.maxPoint().isEqualTo(OdGePoint3d(6, 1, 1)));
}

TEST(OdGeBoundBlock3d, Disjointness)
{
  const OdGeBoundBlock3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  EXPECT_FALSE(a.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 1))));
  EXPECT_FALSE(a.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(1 + 1e-11, 0, 0), OdGePoint3d(2, 1, 1)), odGeZeroTolerance));
  EXPECT_TRUE(a.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(1.5, 0, 0), OdGePoint3d(2, 1, 1))));
  // A diamond whose extents overlap the box but which is separated along its own direction.
  OdGeBoundBlock3d diamond(OdGePoint3d(1.1, 1.1, 0), OdGePoint3d(2.1, 2.1, 1));
  // The turned unit square reaches down to x = 1.6 - 0.707 = 0.893, within the box's range, but
  // along (1, 1) it starts near 1.76 while the box ends at 1.41.
  diamond.rotateBy(M_PI / 4, OdGeVector3d::kZAxis, OdGePoint3d(1.6, 1.6, 0));
  EXPECT_TRUE(a.isDisjoint(diamond));
  EXPECT_TRUE(diamond.isDisjoint(a));
  OdGeBoundBlock3d close(OdGePoint3d(0.5, 0.5, 0), OdGePoint3d(1.5, 1.5, 1));
  close.rotateBy(M_PI / 4, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0));
  EXPECT_FALSE(a.isDisjoint(close));
}
