// 2D bounding blocks: boxes and parallelograms, their transformation, growth and separation.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/OdGeBoundBlock2d.h"
#include "geometry/OdGeImplPool.h"
#include "geometry/OdGeMatrix2d.h"
#include "geometry/impl/OdGeBoundBlock2dImpl.h"
#include "tests/geometry/GeNotImplementedReport.h"
#include "tests/support/TestMath.h"

namespace {

void expectCorners(const OdGeBoundBlock2d& b, const OdGePoint2d& lo, const OdGePoint2d& hi)
{
  OdGePoint2d p1, p2;
  b.getMinMaxPoints(p1, p2);
  EXPECT_TRUE(p1.isEqualTo(lo)) << p1.x << " " << p1.y;
  EXPECT_TRUE(p2.isEqualTo(hi)) << p2.x << " " << p2.y;
}
}  // namespace

TEST(OdGeBoundBlock2d, BoxesKeepOrOrderTheirCorners)
{
  const OdGeBoundBlock2d origin;
  EXPECT_TRUE(origin.isBox());
  EXPECT_EQ(OdGe::kBoundBlock2d, origin.type());
  EXPECT_TRUE(origin.contains(OdGePoint2d(0, 0)));
  EXPECT_FALSE(origin.contains(OdGePoint2d(1e-12, 0)));

  expectCorners(OdGeBoundBlock2d(OdGePoint2d(1, 1), OdGePoint2d(0, 0)), OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  OdGeBoundBlock2d inverted;
  inverted.set(OdGePoint2d(1, 1), OdGePoint2d(0, 0));  // stored as given
  expectCorners(inverted, OdGePoint2d(1, 1), OdGePoint2d(0, 0));
  EXPECT_FALSE(inverted.contains(OdGePoint2d(0.5, 0.5)));

  OdGeBoundBlock2d box(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  EXPECT_TRUE(box.contains(OdGePoint2d(1, 1)));  // inclusive
  box.swell(0.5);
  expectCorners(box, OdGePoint2d(-0.5, -0.5), OdGePoint2d(1.5, 1.5));
  box.extend(OdGePoint2d(3, -2));
  expectCorners(box, OdGePoint2d(-0.5, -2), OdGePoint2d(3, 1.5));
  OdGePoint2d base;
  OdGeVector2d d1, d2;
  box.get(base, d1, d2);
  EXPECT_TRUE(base.isEqualTo(OdGePoint2d(-0.5, -2)));
  EXPECT_TRUE(d1.isEqualTo(OdGeVector2d(3.5, 0)));
  EXPECT_TRUE(d2.isEqualTo(OdGeVector2d(0, 3.5)));
}

TEST(OdGeBoundBlock2d, ParallelogramExtentsContainmentAndSwell)
{
  OdGeBoundBlock2d diamond(OdGePoint2d(0, 0), OdGeVector2d(1, 1), OdGeVector2d(-1, 1));
  EXPECT_FALSE(diamond.isBox());
  expectCorners(diamond, OdGePoint2d(-1, 0), OdGePoint2d(1, 2));
  EXPECT_TRUE(diamond.contains(OdGePoint2d(0, 1)));
  EXPECT_TRUE(diamond.contains(OdGePoint2d(1, 1)));   // a corner
  EXPECT_FALSE(diamond.contains(OdGePoint2d(0.9, 0.2)));  // inside the extents, outside the diamond

  // Every side grows by twice the distance, about the same centre.
  OdGeBoundBlock2d grown = diamond;
  grown.swell(std::sqrt(2.0) / 2);
  OdGePoint2d base;
  OdGeVector2d d1, d2;
  grown.get(base, d1, d2);
  EXPECT_TRUE(base.isEqualTo(OdGePoint2d(0, -1)));
  EXPECT_NEAR(2 * std::sqrt(2.0), d1.length(), 1e-12);
  EXPECT_NEAR(2 * std::sqrt(2.0), d2.length(), 1e-12);
  EXPECT_TRUE(grown.contains(OdGePoint2d(0, -0.99)));

  // To a box and back: the box is the extents, the parallelogram its width and height.
  OdGeBoundBlock2d b = diamond;
  b.setToBox(true);
  EXPECT_TRUE(b.isBox());
  expectCorners(b, OdGePoint2d(-1, 0), OdGePoint2d(1, 2));
  b.setToBox(false);
  b.get(base, d1, d2);
  EXPECT_TRUE(base.isEqualTo(OdGePoint2d(-1, 0)));
  EXPECT_TRUE(d1.isEqualTo(OdGeVector2d(2, 0)));
  EXPECT_TRUE(d2.isEqualTo(OdGeVector2d(0, 2)));

  // A box and a parallelogram with the same extents are different blocks.
  OdGeBoundBlock2d asBox(OdGePoint2d(-1, 0), OdGePoint2d(1, 2));
  EXPECT_FALSE(asBox == b);
  b.setToBox(true);
  EXPECT_TRUE(asBox == b);
}

TEST(OdGeBoundBlock2d, TransformKeepsRectanglesAndBoxesShears)
{
  OdGeBoundBlock2d box(OdGePoint2d(0, 0), OdGePoint2d(2, 1));
  box.transformBy(OdGeMatrix2d::rotation(kPi / 6));
  EXPECT_FALSE(box.isBox());
  OdGePoint2d base;
  OdGeVector2d d1, d2;
  box.get(base, d1, d2);
  EXPECT_TRUE(base.isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(d1.isEqualTo(OdGeVector2d(2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6))));
  EXPECT_TRUE(d2.isEqualTo(OdGeVector2d(-std::sin(kPi / 6), std::cos(kPi / 6))));
  // Every point of the original turned by the same rotation is inside.
  for (double u : {0.0, 0.3, 1.0})
    for (double v : {0.0, 0.7, 1.0}) {
      OdGePoint2d p(2 * u, v);
      p.transformBy(OdGeMatrix2d::rotation(kPi / 6));
      EXPECT_TRUE(box.contains(p) || box.contains(p + (OdGePoint2d() - p) * 1e-12)) << u << " " << v;
    }

  OdGeMatrix2d shear;
  shear(0, 1) = 1.0;  // x += y
  OdGeBoundBlock2d sheared(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  sheared.transformBy(shear);
  EXPECT_TRUE(sheared.isBox());
  expectCorners(sheared, OdGePoint2d(0, 0), OdGePoint2d(2, 1));

  OdGeBoundBlock2d moved(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1));
  moved.translateBy(OdGeVector2d(5, 5));
  EXPECT_TRUE(moved.contains(OdGePoint2d(5.5, 5.5)));
  EXPECT_FALSE(moved.isBox());
}

TEST(OdGeBoundBlock2d, ExtendingAParallelogramTakesInThePoint)
{
  OdGeBoundBlock2d rect(OdGePoint2d(0, 0), OdGeVector2d(1, 1), OdGeVector2d(-1, 1));
  rect.extend(OdGePoint2d(3, 0));
  EXPECT_FALSE(rect.isBox());  // perpendicular sides stay a rectangle
  EXPECT_TRUE(rect.contains(OdGePoint2d(3, 0)));
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(-1, 1), OdGePoint2d(0, 2)})
    EXPECT_TRUE(rect.contains(p)) << p.x << " " << p.y;

  OdGeBoundBlock2d skew(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(1, 1));
  skew.extend(OdGePoint2d(-2, 0.5));
  EXPECT_TRUE(skew.contains(OdGePoint2d(-2, 0.5)));
  EXPECT_TRUE(skew.contains(OdGePoint2d(2, 1)));
}

TEST(OdGeBoundBlock2d, SeparationAndDegenerateFrames)
{
  const OdGeBoundBlock2d a(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  const OdGeBoundBlock2d b(OdGePoint2d(2, 0), OdGePoint2d(3, 1));
  const OdGeBoundBlock2d touching(OdGePoint2d(1, 0), OdGePoint2d(3, 1));
  EXPECT_TRUE(a.isDisjoint(b));
  EXPECT_FALSE(a.isDisjoint(touching));
  const OdGeBoundBlock2d far1(OdGePoint2d(10, 10), OdGeVector2d(1, 1), OdGeVector2d(-1, 1));
  const OdGeBoundBlock2d far2(OdGePoint2d(-10, -10), OdGeVector2d(1, 1), OdGeVector2d(-1, 1));
  EXPECT_TRUE(a.isDisjoint(far1));    // through the parallelogram's extents
  EXPECT_FALSE(far1.isDisjoint(far2));  // two parallelograms are never separated

  // A flat parallelogram cannot map points into its frame: code 5 through the handler.
  const OdGeBoundBlock2d flat(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(2, 0));
  try {
    flat.contains(OdGePoint2d(0.5, 0));
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(geNotImplementedText("OdGeEntity2dImpl::isOn", "kBoundBlock2d"),
            geNotImplementedTail([&] { a.isOn(OdGePoint2d()); }));
}

TEST(OdGeBoundBlock2d, AssignmentInPlaceAndPooledBlocks)
{
  OdGeBoundBlock2d a(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  const OdGeBoundBlock2d b(OdGePoint2d(0, 0), OdGeVector2d(1, 1), OdGeVector2d(-1, 1));
  const OdGeEntity2dImpl* before = OdGeEntity2d::getImpl(&a);
  a = b;
  EXPECT_EQ(before, OdGeEntity2d::getImpl(&a));
  EXPECT_TRUE(a == b);
  OdGeImplPool& pool = odGeImplPoolOf<OdGeBoundBlock2dImpl>();
  const OdInt32 inUse = pool.inUseCount();
  { OdGeBoundBlock2d c(a), d; }
  EXPECT_EQ(inUse, pool.inUseCount());
}
