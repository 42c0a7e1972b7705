// Tests of the culling volumes: plan rectangles, oriented blocks and frusta against boxes,
// spheres and oriented blocks; transforms and copies.
#include <gtest/gtest.h>
#include <cmath>
#include "graphics/gs/OdGsCullingVolume.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// These tests build a culling volume, either a rectangle extruded along its view direction or a
// frustum of planes, and ask it about boxes, spheres and oriented blocks at hand-computed
// positions. An answer of 0 means the shape is outside, 1 that it crosses the boundary or holds
// the volume, and 2 that it lies wholly inside; intersects() is true for anything but 0. Most
// shapes go through boxStatus, and many volumes start from planRect. The later tests move, share
// and copy volumes, then repeat such questions to see which region the volume now covers.
const double kPi = 3.14159265358979323846;

// The centre is given, not a corner, so each side lies half a width or height away: planRect(5, 5,
// 10, 10) covers 0 to 10 in x and y. Looking along Z with Y up is what makes the volume a plan
// rectangle, mode 0.
OdGsOrthoCullingVolumePtr planRect(double cx, double cy, double w, double h)
{
  OdGsOrthoCullingVolumePtr v = OdGsOrthoCullingVolume::createObject();
  v->init(OdGePoint3d(cx, cy, 0), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, w, h);
  return v;
}

int boxStatus(const OdGsCullingVolume& v, const OdGePoint3d& lo, const OdGePoint3d& hi)
{
  return v.intersectionStatus(OdGsCullingBox(lo, hi));
}

TEST(CullingVolume, CreatedByClassName)
{
  GraphicsKitScope kit;
  OdRxObjectPtr o = OdGsOrthoCullingVolume::desc()->createInstance();
  ASSERT_FALSE(o.isNull());
  EXPECT_EQ(OdGsCullingVolume::castFrom(o.get())->type(), OdGsCullingVolume::kOrtho);
  OdRxObjectPtr f = OdGsFrustumCullingVolume::desc()->createInstance();
  EXPECT_EQ(OdGsCullingVolume::castFrom(f.get())->type(), OdGsCullingVolume::kFrustum);
}

// The two kinds start with opposite defaults: an ortho volume rejects shapes until init gives it a
// size, while a frustum accepts them until planes are set.
TEST(CullingVolume, NewVolumes)
{
  OdGsOrthoCullingVolumePtr ortho = OdGsOrthoCullingVolume::createObject();
  EXPECT_FALSE(ortho->intersects(OdGsCullingBox(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)))) << "empty rectangle";
  OdGsFrustumCullingVolumePtr frustum = OdGsFrustumCullingVolume::createObject();
  EXPECT_EQ(boxStatus(*frustum, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), 2) << "no planes: everything";
}

struct PlanCase
{
  OdGePoint3d lo, hi;
  // The expected intersectionStatus; the loop also derives the expected intersects() from it, so
  // the two answers cannot drift apart.
  int status;
};

TEST(CullingVolume, PlanRectangleAgainstBoxes)
{
  // The edges belong to the rectangle: a box starting at x = 10 still gives 1, while one starting
  // at 10.001 gives 0, so any tolerance must stay below 0.001.
  OdGsOrthoCullingVolumePtr v = planRect(5, 5, 10, 10);   // (0,0)-(10,10)
  EXPECT_EQ(v->mode(), 0);
  const PlanCase cases[] = {
      {{1, 1, -100}, {2, 2, 100}, 2},     // inside (z ignored)
      {{10, 2, 0}, {12, 3, 0}, 1},        // touching the edge
      {{-5, -5, 0}, {15, 15, 0}, 1},      // holds the rectangle
      {{8, 8, 0}, {12, 12, 0}, 1},        // overlapping
      {{10.001, 0, 0}, {11, 1, 0}, 0},    // apart
      {{-3, 11, 0}, {-1, 12, 0}, 0},
  };
  for (const PlanCase& c : cases) {
    EXPECT_EQ(boxStatus(*v, c.lo, c.hi), c.status) << c.lo.x << "," << c.lo.y;
    EXPECT_EQ(v->intersects(OdGsCullingBox(c.lo, c.hi)), c.status != 0);
  }
}

TEST(CullingVolume, PlanRectangleAgainstSpheresAndBlocks)
{
  OdGsOrthoCullingVolumePtr v = planRect(5, 5, 10, 10);
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(OdGePoint3d(5, 5, 0), 2)), 2);
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(OdGePoint3d(9, 5, 0), -2)), 1) << "the sign of the radius";
  // The corner (10, 10) is 1.414 away from (11, 11), so radius 1.5 reaches it and 1.4 does not.
  // Testing the sphere's bounding square instead would report a hit for both.
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(OdGePoint3d(11, 11, 0), 1.5)), 1);
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(OdGePoint3d(11, 11, 0), 1.4)), 0);
  const OdGeBoundBlock3d inside(OdGePoint3d(4, 4, 0), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0),
                                OdGeVector3d(0, 0, 1));
  EXPECT_EQ(v->intersectionStatus(OdGsCullingBoundBlock(inside)), 2);
  // The base is 10 to the right of the edge and the sides reach back by 2 at most, so the block
  // cannot touch the rectangle.
  const OdGeBoundBlock3d apart(OdGePoint3d(20, 4, 0), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0),
                               OdGeVector3d(0, 0, 1));
  EXPECT_EQ(v->intersectionStatus(OdGsCullingBoundBlock(apart)), 0);
  // An unknown kind of shape meets nothing.
  struct Odd : OdGsCullingShape
  {
    int shapeKind() const override { return 7; }
  };
  EXPECT_FALSE(v->intersects(Odd()));
  EXPECT_EQ(v->intersectionStatus(Odd()), 0);
}

TEST(CullingVolume, OrientedBlockCountsOnlyItsSides)
{
  // Looking along -X with Z up: the block's sides span y in [-5, 5] and z in [-2, 2].
  OdGsOrthoCullingVolumePtr v = OdGsOrthoCullingVolume::createObject();
  // A direction off the Z axis selects mode 1. The width of 10 runs across the view, along Y, and
  // the height of 4 runs along the up vector.
  v->init(OdGePoint3d(0, 0, 0), -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 10, 4);
  EXPECT_EQ(v->mode(), 1);
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(1000, -1, -1), OdGePoint3d(1001, 1, 1)), 2) << "depth does not count";
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(0, 4, 0), OdGePoint3d(1, 6, 1)), 1);
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(0, 6, 0), OdGePoint3d(1, 7, 1)), 0);
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(0, 0, 3), OdGePoint3d(1, 1, 4)), 0);
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(OdGePoint3d(-50, 0, 0), 1)), 2);
  // The sphere's top is at z = 1.5 + 1 = 2.5, past the side at 2, so it only crosses.
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(OdGePoint3d(-50, 0, 1.5), 1)), 1);
}

TEST(CullingVolume, TransformsOfThePlanRectangle)
{
  OdGsOrthoCullingVolumePtr v = planRect(5, 5, 10, 10);
  // The rectangle now covers x from 100 to 110; the z part of the move has no effect on the plan
  // test.
  v->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 3)));
  EXPECT_EQ(v->mode(), 0) << "a translation keeps the rectangle";
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(101, 1, 0), OdGePoint3d(102, 2, 0)), 2);
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)), 0);
  OdGeMatrix3d rotation;
  rotation.setToRotation(kPi / 4, OdGeVector3d::kZAxis, OdGePoint3d(105, 5, 0));
  v->transformBy(rotation);
  EXPECT_EQ(v->mode(), 1);
  EXPECT_FALSE(v->isAxisAligned());
  // The corner (100, 0) turned about the centre by 45 degrees: (105, 5 - 7.07).
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(104.9, -1.9, 0), OdGePoint3d(105.1, -1.8, 0)), 2);
  // Towards this old corner the turned square ends 5 from the centre (105, 5), but the box's
  // nearest point (100.5, 0.5) is 6.36 away.
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(100, 0, 0), OdGePoint3d(100.5, 0.5, 0)), 0);
  // With the turn above, these make 4 x 45 = 180 degrees, which lays the square over its old area.
  // The angles carry rounding errors, so isAxisAligned must allow for small deviations.
  v->transformBy(rotation);
  v->transformBy(rotation);
  v->transformBy(rotation);
  EXPECT_TRUE(v->isAxisAligned()) << "a full turn brings the edges back onto the axes";
  EXPECT_EQ(boxStatus(*v, OdGePoint3d(101, 1, 0), OdGePoint3d(102, 2, 0)), 2);
}

// A plan rectangle skewed by a shear is tested across its slanted faces: a small sphere (and
// box) beyond the slanted face, though inside the square the unslanted edges would give, is
// outside; one at the middle is inside.
TEST(CullingVolume, ASkewedRectangleTestsSpheresAcrossItsFaces)
{
  OdGsOrthoCullingVolumePtr v = planRect(5, 5, 10, 10);
  OdGeMatrix3d shear;
  shear[0][1] = 1.0;   // x' = x + y: corners (0, 0), (10, 0), (20, 10), (10, 10)
  v->transformBy(shear);
  ASSERT_EQ(v->mode(), 1);
  // The slanted right face is the line x - y = 10. For (14, 1) the difference is 13, which puts
  // the point 3 / 1.414 = 2.12 outside: a radius of 0.1 stays clear and 2.5 reaches across. For
  // (10, 5) it is 5, midway between the faces at 0 and 10.
  const OdGePoint3d beyond(14, 1, 0), middle(10, 5, 0);
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(beyond, 0.1)), 0);
  EXPECT_EQ(boxStatus(*v, beyond - OdGeVector3d(0.1, 0.1, 0), beyond + OdGeVector3d(0.1, 0.1, 0)), 0);
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(middle, 0.1)), 2);
  EXPECT_EQ(v->intersectionStatus(OdGsCullingSphere(beyond, 2.5)), 1) << "reaching across the face";
}

// A shape over a volume that others share moves a copy of its own: the shared volume stays.
TEST(CullingVolume, AShapeMovesItsOwnCopyOfASharedVolume)
{
  GraphicsKitScope kit;
  OdGsOrthoCullingVolumePtr v = planRect(5, 5, 10, 10);
  OdGsCullingVolumeShape shape{OdGsCullingVolumePtr(static_cast<OdGsCullingVolume*>(v.get()))};
  const OdGeTolerance tol;
  const OdGeExtents3d near(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)), moved(OdGePoint3d(101, 1, 0), OdGePoint3d(102, 2, 0));
  shape.transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  EXPECT_TRUE(shape.contains(moved, true, tol));
  EXPECT_FALSE(shape.intersects(near, true, tol));
  // v is asked only after the shape has moved; a shape that transformed the shared object in place
  // would turn this 2 into 0.
  EXPECT_EQ(boxStatus(*v, near.minPoint(), near.maxPoint()), 2) << "the shared volume did not move";
  EXPECT_EQ(boxStatus(*v, moved.minPoint(), moved.maxPoint()), 0);
}

TEST(CullingVolume, FrustumPlanes)
{
  OdGsFrustumCullingVolumePtr f = OdGsFrustumCullingVolume::createObject();
  // From the origin along +X, Z up, 90 degrees each way: |y| <= x and |z| <= x.
  f->initWithVerticalAngle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, kPi / 2, 1.0, 6, 1.0,
                           100.0);
  // At x = 10 the sides stand at y = 10 and at x = 11 they stand at y = 11. The next box spans y
  // from 9 to 12 and crosses; the one after starts at 12, beyond the side even at its far end.
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(10, -1, -1), OdGePoint3d(11, 1, 1)), 2);
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(10, 9, -1), OdGePoint3d(11, 12, 1)), 1);
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(10, 12, -1), OdGePoint3d(11, 13, 1)), 0);
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(0.1, -0.01, -0.01), OdGePoint3d(0.2, 0.01, 0.01)), 0) << "before the near plane";
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(200, -1, -1), OdGePoint3d(201, 1, 1)), 0) << "beyond the far plane";
  // With four planes the near and far planes do not count.
  f->initWithVerticalAngle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, kPi / 2, 1.0, 4, 1.0,
                           100.0);
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(0.1, -0.01, -0.01), OdGePoint3d(0.2, 0.01, 0.01)), 2);
  // A request for nine planes is capped at six.
  f->initWithVerticalAngle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, kPi / 2, 1.0, 9, 1.0,
                           100.0);
  EXPECT_EQ(f->planeCount(), 6u);
  // Spheres: inside but nearer a side than the radius; well inside.
  EXPECT_EQ(f->intersectionStatus(OdGsCullingSphere(OdGePoint3d(10, 9, 0), 1)), 1);
  EXPECT_EQ(f->intersectionStatus(OdGsCullingSphere(OdGePoint3d(50, 0, 0), 2)), 2);
  EXPECT_EQ(f->intersectionStatus(OdGsCullingSphere(OdGePoint3d(10, 20, 0), 2)), 0);
  // By the horizontal angle and an aspect of 2: |y| <= x, |z| <= x / 2.
  f->initWithHorizontalAngle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, kPi / 2, true, 2.0, 4,
                             1.0, 100.0);
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(10, 8, 0), OdGePoint3d(10.5, 9, 1)), 2);
  // At x = 10.5 the half height is only 5.25, so a box starting at z = 6 is above the frustum.
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(10, 0, 6), OdGePoint3d(10.5, 1, 7)), 0);
}

TEST(CullingVolume, DegenerateFrustumSidesAreIgnored)
{
  OdGsFrustumCullingVolumePtr f = OdGsFrustumCullingVolume::createObject();
  // A zero near distance puts every near corner on the position: no side plane can be built.
  f->initWithVerticalAngle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, kPi / 2, 1.0, 4, 0.0,
                           100.0);
  // The box lies behind the position and far to the side, where a properly built frustum would
  // give 0. The answer 2 shows that the unusable planes are dropped, not treated as rejecting.
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(-50, 70, 70), OdGePoint3d(-49, 71, 71)), 2) << "errs on the side of drawing";
}

TEST(CullingVolume, FrustumTransform)
{
  OdGsFrustumCullingVolumePtr f = OdGsFrustumCullingVolume::createObject();
  f->initWithVerticalAngle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, kPi / 2, 1.0, 6, 1.0,
                           100.0);
  f->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 100, 0)));
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(10, 99, -1), OdGePoint3d(11, 101, 1)), 2);
  // The apex is now at y = 100, so at x = 11 the frustum spans y from 89 to 111 and its old axis
  // is outside.
  EXPECT_EQ(boxStatus(*f, OdGePoint3d(10, -1, -1), OdGePoint3d(11, 1, 1)), 0);
}

TEST(CullingVolume, CopiesOnlyFromItsOwnKind)
{
  OdGsOrthoCullingVolumePtr a = planRect(5, 5, 10, 10), b = OdGsOrthoCullingVolume::createObject();
  b->copyFrom(a.get());
  // b was an empty rectangle before the copy, so 2 proves that the extents came across.
  EXPECT_EQ(boxStatus(*b, OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)), 2);
  OdGsFrustumCullingVolumePtr f = OdGsFrustumCullingVolume::createObject(), g = OdGsFrustumCullingVolume::createObject();
  f->initWithVerticalAngle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, kPi / 2, 1.0, 6, 1.0,
                           100.0);
  g->copyFrom(f.get());
  EXPECT_EQ(g->planeCount(), 6u);
  // A frustum without planes would answer 2 here, so 0 shows that the copied planes are in use,
  // beyond their count.
  EXPECT_EQ(boxStatus(*g, OdGePoint3d(10, 12, -1), OdGePoint3d(11, 13, 1)), 0);
  try {
    // Both classes share a base, so the mismatch can only be found at run time; it must throw
    // eNotApplicable and not return quietly.
    b->copyFrom(f.get());
    FAIL() << "copied a frustum into a block";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotApplicable);
  }
}
}  // namespace
