// Tests of planes of point sets and curve loops, and polygon areas.
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "runtime/OdError.h"
#include <gtest/gtest.h>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odGePlaneOfPointsTestFile {

// Checks the fitting of planes to points and curve loops through their integer results, where 0
// means success and 12, 13 and 14 tell the failures apart. The same tests fix which way the normal
// points and the sign convention of polygon areas. The plane is an output argument, so its
// contents are checked only after a 0 result.
static OdGePoint3dArray pts(std::initializer_list<OdGePoint3d> list)
{
  OdGePoint3dArray a;
  for (const OdGePoint3d& p : list) a.append(p);
  return a;
}

TEST(OdGePlaneOfPoints, DegenerateSets)
{
  OdGePlane plane;
  EXPECT_EQ(13, odGeCalculatePlane(OdGePoint3dArray(), plane));
  // Collinear points leave the normal open and share code 13 with an empty set, while coincident
  // points get 14.
  EXPECT_EQ(13, odGeCalculatePlane(pts({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}), plane));
  EXPECT_EQ(14, odGeCalculatePlane(pts({{1, 1, 1}, {1, 1, 1}}), plane));
  // One corner is lifted by 1e-3, which is already too far from a common plane and gives 12.
  EXPECT_EQ(12, odGeCalculatePlane(pts({{0, 0, 0}, {1, 0, 0}, {1, 1, 1e-3}, {0, 1, 0}}), plane));
}

TEST(OdGePlaneOfPoints, SquareTakesTheYExtremes)
{
  OdGePlane plane;
  const OdGePoint3dArray square = pts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  ASSERT_EQ(0, odGeCalculatePlane(square, plane));
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
  // The square runs counter-clockwise seen from +Z, yet the normal is -Z: for a bare point set it
  // does not follow the winding.
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  OdGeVector3d normal;
  ASSERT_EQ(0, odGeCalculateNormal(square, &normal));
  EXPECT_TRUE(normal.isEqualTo(OdGeVector3d(0, 0, -1)));
  // The output pointer may be null when only the result code is wanted.
  EXPECT_EQ(0, odGeCalculateNormal(square, nullptr));
}

TEST(OdGePlaneOfPoints, PolygonAreaAndOrientation)
{
  OdGePoint2dArray square;
  square.append(OdGePoint2d(0, 0));
  square.append(OdGePoint2d(1, 0));
  square.append(OdGePoint2d(1, 1));
  square.append(OdGePoint2d(0, 1));
  // The function returns twice the signed area, positive for counter-clockwise, so the unit square
  // gives 2.
  EXPECT_EQ(2.0, odGePolygonArea2(square));
  // Repeating the first point closes the polygon explicitly and must not change the area.
  square.append(OdGePoint2d(0, 0));
  EXPECT_EQ(2.0, odGePolygonArea2(square));
  int orientation = 0;
  EXPECT_TRUE(odGePolygonOrientation(square, orientation));
  EXPECT_EQ(2, orientation);
  // A negative value maps to 1, clockwise; the positive area above maps to 2.
  EXPECT_EQ(1, odGeOrientationOfValue(-0.5));
  EXPECT_THROW(odGePolygonArea2(OdGePoint2dArray()), OdError);
}

TEST(OdGePlaneOfPoints, CurveLoopRunsCounterClockwise)
{
  // A clockwise loop seen from +Z.
  const OdGeLineSeg3d a(OdGePoint3d(0, 0, 2), OdGePoint3d(0, 1, 2));
  const OdGeLineSeg3d b(OdGePoint3d(0, 1, 2), OdGePoint3d(1, 1, 2));
  const OdGeLineSeg3d c(OdGePoint3d(1, 1, 2), OdGePoint3d(1, 0, 2));
  const OdGeLineSeg3d d(OdGePoint3d(1, 0, 2), OdGePoint3d(0, 0, 2));
  const OdGeCurve3d* loop[] = {&a, &b, &c, &d};
  OdGePlane plane;
  ASSERT_EQ(0, odGeCalculatePlaneOfCurves(loop, 4, plane));
  // The point is outside the square but at the same height z = 2, so it tests the plane and not
  // the loop.
  EXPECT_TRUE(plane.isOn(OdGePoint3d(5, 5, 2)));
  // Clockwise seen from +Z is counter-clockwise about -Z.
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  // The loop lies at z = 2, parallel to the XY plane but not on it, which gives 12.
  EXPECT_EQ(12, odGeCurvesOnPlane(loop, 4, OdGePlane::kXYPlane));
  EXPECT_EQ(13, odGeCalculatePlaneOfCurves(nullptr, 0, plane));
}

}  // namespace odGePlaneOfPointsTestFile
}  // namespace
