// Extents grown by a vector: the box of the corners before and after the move.
#include <gtest/gtest.h>

#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeExtents3d.h"

TEST(OdGeExtents, ExpandByTakesInBothMovedCorners)
{
  OdGeExtents3d e(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  e.expandBy(OdGeVector3d(2, -1, 0));
  EXPECT_TRUE(e.minPoint().isEqualTo(OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(e.maxPoint().isEqualTo(OdGePoint3d(3, 1, 1)));
  // From a single point the result is the segment's box, whatever the signs.
  OdGeExtents2d p(OdGePoint2d(1, 1), OdGePoint2d(1, 1));
  p.expandBy(OdGeVector2d(1, 1));
  p.expandBy(OdGeVector2d(-1, 1));
  EXPECT_TRUE(p.minPoint().isEqualTo(OdGePoint2d(0, 1)));
  EXPECT_TRUE(p.maxPoint().isEqualTo(OdGePoint2d(2, 3)));
  OdGeExtents2d invalid;
  invalid.expandBy(OdGeVector2d(1, 1));
  EXPECT_FALSE(invalid.isValidExtents());
}
