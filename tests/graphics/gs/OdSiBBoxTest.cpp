// OdSi::BBox as a query shape: containment by the extents' corners, meeting for an axis-aligned
// box and for a turned block, copies and transforms.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdSiBBox.h"

namespace
{
// Compares the answers of OdSi::BBox with hand-worked ones for two shapes around the same centre:
// a plain box and the same box turned. Each row of a table holds one extents and four expected
// answers, and a loop puts it to both shapes. A second test checks that a clone and a shape filled
// by set stand apart from their source, so that moving one leaves the other where it was.
const OdGeTolerance kBoxTol = {1e-10, 1e-10};

struct BoxCase
{
  const char* name;
  OdGeExtents3d extents;
  bool inAxisBox, meetsAxisBox;   // the box (0,0,0)-(10,10,10)
  bool inTurned, meetsTurned;     // that box turned 45 degrees about its own z axis
};

OdSi::BBox turnedBox()
{
  // The square of side 10 turned about (5, 5): its corners on the axes through (5, 5).
  const double h = 5.0 * std::sqrt(2.0);
  // Both edges have length 10, as 7.07 squared and doubled is 100. From the corner (5, -2.07) they
  // reach (12.07, 5) and (-2.07, 5), so a point is in the square when |x - 5| + |y - 5| is at most
  // about 7.07.
  const OdGeVector3d a(h, h, 0), b(-h, h, 0);
  return OdSi::BBox(OdGePoint3d(5, 5 - h, 0), a, b, OdGeVector3d(0, 0, 10));
}

TEST(SiBBox, ContainsAndIntersectsForBoxAndTurnedBlock)
{
  // By that sum (9, 9) gives 8: inside the box but outside the turned block. In the tip row all
  // the corners are outside, the nearest at 7.5, yet the extents cover the tip at (12.07, 5), so a
  // test of corners alone would miss the meeting. (11.5, 9.5) gives 11 although it is within the
  // block's bounds, so a test of bounds alone would be wrong too.
  const BoxCase cases[] = {
      {"inner box", OdGeExtents3d(OdGePoint3d(4, 4, 1), OdGePoint3d(6, 6, 2)), true, true, true, true},
      {"flat inner square", OdGeExtents3d(OdGePoint3d(4, 4, 5), OdGePoint3d(6, 6, 5)), true, true, true, true},
      {"across the side", OdGeExtents3d(OdGePoint3d(8, 4, 1), OdGePoint3d(12, 6, 2)), false, true, false, true},
      {"corner of the box only", OdGeExtents3d(OdGePoint3d(9, 9, 1), OdGePoint3d(9.5, 9.5, 2)), true, true, false, false},
      {"over the tip of the turned block", OdGeExtents3d(OdGePoint3d(12, 4.5, 1), OdGePoint3d(13, 5.5, 2)), false,
       false, false, true},
      {"off the turned block, within its bounds", OdGeExtents3d(OdGePoint3d(11.5, 9.5, 1), OdGePoint3d(12, 10, 2)),
       false, false, false, false},
      {"far away", OdGeExtents3d(OdGePoint3d(30, 30, 1), OdGePoint3d(31, 31, 2)), false, false, false, false},
      {"above in z", OdGeExtents3d(OdGePoint3d(4, 4, 11), OdGePoint3d(6, 6, 12)), false, false, false, false},
  };
  const OdSi::BBox box(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  const OdSi::BBox turned = turnedBox();
  ASSERT_TRUE(box.isBox());
  ASSERT_FALSE(turned.isBox());
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.inAxisBox, box.contains(c.extents, false, kBoxTol));
    EXPECT_EQ(c.meetsAxisBox, box.intersects(c.extents, false, kBoxTol));
    EXPECT_EQ(c.inTurned, turned.contains(c.extents, false, kBoxTol));
    EXPECT_EQ(c.meetsTurned, turned.intersects(c.extents, false, kBoxTol));
  }
}

TEST(SiBBox, CloneSetAndTransform)
{
  const OdSi::BBox turned = turnedBox();
  // The clone is a new object that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<OdSiShape> copy(turned.clone());
  ASSERT_NE(nullptr, copy);
  const OdGeExtents3d offBlock(OdGePoint3d(11.5, 9.5, 1), OdGePoint3d(12, 10, 2));
  EXPECT_FALSE(copy->intersects(offBlock, false, kBoxTol)) << "the copy is the turned block";
  OdSi::BBox box;
  box.set(turned);
  EXPECT_FALSE(box.isBox());
  // Moved 100 along x, the block holds what it held moved alike.
  copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  const OdGeExtents3d inner(OdGePoint3d(104, 4, 1), OdGePoint3d(106, 6, 2));
  EXPECT_TRUE(copy->contains(inner, false, kBoxTol));
  EXPECT_FALSE(copy->contains(OdGeExtents3d(OdGePoint3d(4, 4, 1), OdGePoint3d(6, 6, 2)), false, kBoxTol));
  EXPECT_TRUE(box.contains(OdGeExtents3d(OdGePoint3d(4, 4, 1), OdGePoint3d(6, 6, 2)), false, kBoxTol)) << "set copies";
}
}  // namespace
