// The clip volume of a spatial filter: its extents in the world, the test whether extents meet
// it, the perspective camera, and the plane-bounded volume shape.
#include <gtest/gtest.h>
#include <cmath>
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/clip/OdSiVolume.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace clip_volume_tests
{
// Checks clip geometry against numbers worked out by hand. The clip volume comes from one
// rectangle, 4 by 2 at elevation 1, while the planes, the tested extents or the eye vary. The
// volume shape is built directly from a view and two fields, without a filter, so its front and
// back planes can be turned on one at a time. The polyline tests use a second fixture that owns a
// database, because the conversion takes its curve by object id.
class ClipVolume : public DbModuleTest
{
protected:
  // The square (0, 0)-(4, 2) at elevation 1, planes as given.
  OdDbSpatialFilterPtr filter(double front, double back)
  {
    OdDbSpatialFilterPtr made = OdDbSpatialFilter::createObject();
    OdGePoint2dArray points;
    points.append(OdGePoint2d(0, 0));
    points.append(OdGePoint2d(4, 2));
    // Two points are opposite corners, not a line: the boundary they give is a rectangle 4 wide in
    // x and 2 high in y.
    made->defineClip(points, OdGeVector3d::kZAxis, 1.0, front, back, true);
    return made;
  }
};

OdGeExtents3d box(double x0, double y0, double z0, double x1, double y1, double z1)
{
  return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

TEST_F(ClipVolume, WorldExtentsRunBetweenThePlanesOr1e10WithoutThem)
{
  const struct
  {
    const char* name;
    // Plane distances count from the elevation, not from z = 0: with the clip at z = 1 a front of
    // 3 gives zHigh 1 + 3 = 4, and a back of -2 gives zLow 1 - 2 = -1.
    double front, back, zLow, zHigh;
  } cases[] = {
      {"no planes", OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane, 1 - 1e10, 1 + 1e10},
      {"both planes", 3.0, -2.0, -1.0, 4.0},
      {"front only", 3.0, OdDbSpatialFilter::kNoPlane, 1 - 1e10, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeExtents3d extents;
    filter(c.front, c.back)->clipVolumeExtents(extents);
    EXPECT_NEAR(0.0, extents.minPoint().x, 1e-9);
    EXPECT_NEAR(4.0, extents.maxPoint().x, 1e-9);
    EXPECT_NEAR(2.0, extents.maxPoint().y, 1e-9);
    // The allowance grows with the value. Neighbouring doubles near 1e10 are about 2e-6 apart, so
    // a fixed 1e-9 would demand exact equality there; the added 1e-9 keeps the bound above zero
    // for small values.
    EXPECT_NEAR(c.zLow, extents.minPoint().z, 1e-6 * std::fabs(c.zLow) + 1e-9);
    EXPECT_NEAR(c.zHigh, extents.maxPoint().z, 1e-6 * std::fabs(c.zHigh) + 1e-9);
  }
}

TEST_F(ClipVolume, ExtentsMeetTheVolumeUnlessTheyLieBesideIt)
{
  OdDbSpatialFilterPtr f = filter(OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane);
  // The volume ends at x = 4, so a box from 4 + 1e-11 still touches and one from 4.1 does not. The
  // last row lies at z = 1e200, far beyond the 1e10 that clipVolumeExtents reports: without planes
  // the intersection test must not use those extents as limits in z.
  const struct
  {
    const char* name;
    OdGeExtents3d extents;
    bool meets;
  } cases[] = {
      {"inside", box(1, 0.5, 0, 2, 1, 0), true},
      {"overlapping an edge", box(3, 1, 0, 6, 5, 0), true},
      {"touching within the tolerance", box(4 + 1e-11, 0, 0, 5, 1, 0), true},
      {"beside", box(4.1, 0, 0, 5, 1, 0), false},
      {"above, far away: no planes", box(1, 1, 1e200, 2, 2, 1e200), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.meets, f->clipVolumeIntersects(c.extents));
  }
}

TEST_F(ClipVolume, APerspectiveClipLooksFromItsEyeThroughTheBoundary)
{
  OdDbSpatialFilterPtr f = filter(OdDbSpatialFilter::kNoPlane, OdDbSpatialFilter::kNoPlane);
  OdGePoint3d position, target;
  OdGeVector3d up;
  double width = 0, height = 0;
  f->perspectiveCamera(position, target, up, width, height);
  // With no eye set, the target is the middle of the rectangle, ((0 + 4) / 2, (0 + 2) / 2), at z =
  // 0 and not at the elevation, and the camera stands one unit below it. Width and height are the
  // rectangle's sides.
  EXPECT_TRUE(target.isEqualTo(OdGePoint3d(2, 1, 0)));
  EXPECT_TRUE(position.isEqualTo(OdGePoint3d(2, 1, -1)));
  EXPECT_TRUE(up.isEqualTo(OdGeVector3d::kYAxis));
  EXPECT_DOUBLE_EQ(4.0, width);
  EXPECT_DOUBLE_EQ(2.0, height);
  f->setPerspectiveEye(OdGePoint3d(2, 1, 10));
  EXPECT_TRUE(f->hasPerspectiveEye());
  f->perspectiveCamera(position, target, up, width, height);
  EXPECT_TRUE(position.isEqualTo(OdGePoint3d(2, 1, 10)));
}

TEST_F(ClipVolume, ABoundaryOfFewerThanTwoPointsHasNoVolume)
{
  OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
  OdGeExtents3d extents;
  // A try block instead of EXPECT_THROW, because the error's code is checked as well as its type.
  try {
    f->clipVolumeExtents(extents);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  EXPECT_THROW(f->clipVolumeIntersects(box(0, 0, 0, 1, 1, 1)), OdError);
}

TEST(SiVolume, PlanesInUseAndTheBoxTests)
{
  const double quarter = std::atan(1.0) * 2;  // a 90 degree field
  const OdGeTolerance kTol;                     // 1e-10 both
  const struct
  {
    const char* name;
    bool front, back;
    // One past the highest plane index in use, not the number of active planes. Sides are 0 to 3,
    // front is 4, back is 5, so a back plane alone gives 6 while plane 4 is inactive; a loop up to
    // count() has to ask active(i).
    int count;
    bool frontActive;
  } kinds[] = {{"no planes", false, false, 4, false},
               {"front", true, false, 5, true},
               {"back only", false, true, 6, false},
               {"both", true, true, 6, true}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    const OdSi::Volume v(OdGePoint3d::kOrigin, -OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis,
                         quarter, quarter, false, false, k.front, 2.0, k.back, 10.0);
    EXPECT_EQ(k.count, v.count());
    EXPECT_EQ(k.frontActive, v.active(4));
    EXPECT_EQ(k.back, v.active(5));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(v.active(i));
  }
  // With the x direction up x direction, the sides keep the pyramid through the eye opposite
  // to the direction (which runs from the target to the eye): here along +z, 45 degrees to
  // each side.
  const OdSi::Volume v(OdGePoint3d::kOrigin, -OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis,
                       quarter, quarter, false, false, false, 0.0, false, 0.0);
  // At 45 degrees a side stands as far from the axis as z. For z from 5 to 6 the first box reaches
  // only x = 1 and is inside; the box from x = 8 is past the side even at 6; the one at negative z
  // lies behind the eye.
  EXPECT_TRUE(v.intersects(box(-1, -1, 5, 1, 1, 6), false, kTol));
  EXPECT_TRUE(v.contains(box(-1, -1, 5, 1, 1, 6), false, kTol));
  EXPECT_FALSE(v.intersects(box(8, -1, 5, 9, 1, 6), false, kTol));
  EXPECT_FALSE(v.intersects(box(-1, -1, -6, 1, 1, -5), false, kTol));
  // Touching the side x = z within the tolerance still meets it.
  EXPECT_TRUE(v.intersects(box(5 + 1e-11, 0, 5, 6, 1, 5), false, kTol));
  // The gap along x is 1e-6, about 7e-7 measured square to the slanted side. That is more than
  // 1e-10 and less than the 1e-5 tried next.
  EXPECT_FALSE(v.intersects(box(5 + 1e-6, 0, 5, 6, 1, 5), false, kTol));
  // The vector value (the first) is the distance a box may lie outside; the point value is not used.
  EXPECT_TRUE(v.intersects(box(5 + 1e-6, 0, 5, 6, 1, 5), false, OdGeTolerance{1e-5, 1e-12}));
  EXPECT_FALSE(v.intersects(box(5 + 1e-6, 0, 5, 6, 1, 5), false, OdGeTolerance{1e-12, 1e-5}));
  // Straddling a side: meets, not contained.
  EXPECT_TRUE(v.intersects(box(4, 0, 5, 6, 1, 5), false, kTol));
  EXPECT_FALSE(v.contains(box(4, 0, 5, 6, 1, 5), false, kTol));
  // Both fields as ratios: the width is a, the height a / b.
  const OdSi::Volume ratio(OdGePoint3d::kOrigin, -OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis,
                           3.0, 2.0, true, true, false, 0.0, false, 0.0);
  // At distance 1 the width is 3 and the height 3 / 2 = 1.5, so the sides stand at x = 1.5 and y =
  // 0.75. The boxes end just inside these (1.4, 0.7) or start just outside (1.6, 0.8).
  EXPECT_TRUE(ratio.contains(box(-1.4, -0.7, 1, 1.4, 0.7, 1), false, kTol));
  EXPECT_FALSE(ratio.intersects(box(1.6, 0, 1, 1.7, 0, 1), false, kTol));
  EXPECT_FALSE(ratio.intersects(box(0, 0.8, 1, 0, 0.9, 1), false, kTol));

  // A moved copy: the volume follows the matrix.
  OdSiShape* moved = ratio.clone();
  moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  // At z = 1 the moved volume spans x from 98.5 to 101.5. The box around the old axis has to miss
  // now, which shows that the planes moved and were not merely widened.
  EXPECT_TRUE(moved->intersects(box(99, -0.1, 1, 101, 0.1, 1), false, kTol));
  EXPECT_FALSE(moved->intersects(box(-1, -0.1, 1, 1, 0.1, 1), false, kTol));
  delete moved;
  EXPECT_THROW(OdSi::Volume(OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 0), OdGeVector3d::kYAxis, OdGeVector3d::kXAxis,
                            1, 1, false, false, false, 0, false, 0),
               OdError);
}
}  // namespace clip_volume_tests

namespace clip_volume_tests
{
class PolylineBoundary : public DbModuleTest
{
protected:
  TestDatabase db{true};
  OdDbObjectId polyline(std::initializer_list<OdGePoint2d> vertices)
  {
    OdDbPolylinePtr made = OdDbPolyline::createObject();
    unsigned int i = 0;
    for (const OdGePoint2d& p : vertices) made->addVertexAt(i++, p);
    // The smart pointer ends on return, which closes the polyline, so the code under test can open
    // it again by id.
    return db.add(made.get());
  }
  static OdGePoint2dArray list(std::initializer_list<OdGePoint2d> points)
  {
    OdGePoint2dArray out;
    for (const OdGePoint2d& p : points) out.append(p);
    return out;
  }
};

TEST_F(PolylineBoundary, APolylineGivesItsVerticesOrAClearCode)
{
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = db.add(line.get());
  line.release();
  const struct
  {
    const char* name;
    OdDbObjectId id;
    // Empty means no cutting; otherwise two opposite corners. The square to (10, 10) cut by (5,
    // 5)-(20, 20) keeps x and y from 5 to 10. Results are compared in order, so the starting
    // vertex matters too.
    OdGePoint2dArray rectangle;
    OdResult result;
    OdGePoint2dArray points;
  } cases[] = {
      {"square with a closing repeat and a doubled vertex",
       polyline({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), OdGePoint2dArray(), eOk,
       list({{0, 0}, {10, 0}, {10, 10}, {0, 10}})},
      {"cut to a rectangle", polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), list({{5, 5}, {20, 20}}), eOk,
       list({{10, 5}, {10, 10}, {5, 10}, {5, 5}})},
      {"two vertices", polyline({{0, 0}, {10, 0}}), OdGePoint2dArray(), eDegenerateGeometry, OdGePoint2dArray()},
      {"three vertices, one a repeat of the first", polyline({{0, 0}, {10, 0}, {0, 0}}), OdGePoint2dArray(),
       eDegenerateGeometry, OdGePoint2dArray()},
      {"crossing itself", polyline({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), OdGePoint2dArray(), eDegenerateGeometry,
       OdGePoint2dArray()},
      {"another kind of entity", lineId, OdGePoint2dArray(), eNotThatKindOfClass, OdGePoint2dArray()},
      {"no object", OdDbObjectId(), OdGePoint2dArray(), eInvalidInput, OdGePoint2dArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint2dArray points;
    EXPECT_EQ(c.result, odDbPolylineToClipBoundary(c.id, OdGeMatrix3d::kIdentity, c.rectangle, points));
    EXPECT_EQ(c.points, points);
  }
}

TEST_F(PolylineBoundary, AFilterTakesItsBoundaryFromAPolylineAndKeepsItsPlanes)
{
  OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
  db.add(f.get());
  f->defineClip(list({{0, 0}, {1, 1}}), OdGeVector3d::kZAxis, 2.0, 5.0, OdDbSpatialFilter::kNoPlane, true);
  EXPECT_EQ(eOk, f->setBoundaryFromCurve(polyline({{0, 0}, {4, 0}, {4, 3}})));
  EXPECT_EQ(list({{0, 0}, {4, 0}, {4, 3}}), f->boundaryPoints());
  EXPECT_TRUE(f->frontClipEnabled());
  // Planes stay because only the boundary is replaced: the front keeps its 5 and the back stays
  // off.
  EXPECT_EQ(5.0, f->frontClipDistance());
  EXPECT_FALSE(f->backClipEnabled());
  // A curve it cannot take leaves the boundary as it was.
  EXPECT_EQ(eDegenerateGeometry, f->setBoundaryFromCurve(polyline({{0, 0}, {4, 4}, {4, 0}, {0, 4}})));
  // The refused curve crosses itself at (2, 2), so the triangle from the earlier call must still
  // be there.
  EXPECT_EQ(list({{0, 0}, {4, 0}, {4, 3}}), f->boundaryPoints());
}
}  // namespace clip_volume_tests
