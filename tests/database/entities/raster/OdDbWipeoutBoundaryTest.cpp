// A wipeout placed from model points: the square that holds them, the boundary in its pixel
// space, and the points it refuses.
#include <gtest/gtest.h>
#include <vector>
#include "database/entities/raster/OdDbWipeout.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbWipeoutBoundaryTestFile {

namespace
{
class WipeoutBoundaryTest : public DbModuleTest
{
protected:
  TestDatabase db{true};
  OdDbWipeoutPtr wipeout()
  {
    OdDbWipeoutPtr w = OdDbWipeout::createObject();
    db.add(w.get());
    return w;
  }
  static OdGePoint3dArray points(const std::vector<OdGePoint3d>& list)
  {
    OdGePoint3dArray out;
    for (const OdGePoint3d& p : list) out.append(p);
    return out;
  }
};

TEST_F(WipeoutBoundaryTest, AClosedRectangleCoversTheSquareOfItsLongerSide)
{
  OdDbWipeoutPtr w = wipeout();
  w->setBoundaryFromPoints(points({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 0}}));
  OdGePoint3d origin;
  OdGeVector3d u, v;
  w->placement(origin, u, v);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(u.isEqualTo(OdGeVector3d(4, 0, 0)));
  EXPECT_TRUE(v.isEqualTo(OdGeVector3d(0, 4, 0)));
  const OdGePoint2d expected[] = {{-0.5, 0.5}, {0.5, 0.5}, {0.5, 0}, {-0.5, 0}, {-0.5, 0.5}};
  const OdArray<OdGePoint2d>& boundary = w->clipBoundary();
  ASSERT_EQ(5u, boundary.size());
  for (unsigned i = 0; i < 5; ++i) EXPECT_TRUE(boundary[i].isEqualTo(expected[i])) << i;
  EXPECT_TRUE(w->clipEnabled());
}

TEST_F(WipeoutBoundaryTest, PointsOfATiltedPlaneComeBackThroughThePixelSpace)
{
  // A triangle in the plane x = 5: the plane's own axes, its points where they were.
  const OdGePoint3dArray model = points({{5, 1, 1}, {5, 3, 1}, {5, 1, 4}, {5, 1, 1}});
  OdDbWipeoutPtr w = wipeout();
  w->setBoundaryFromPoints(model);
  const OdGeMatrix3d toModel = w->pixelToModelTransform();
  const OdArray<OdGePoint2d>& boundary = w->clipBoundary();
  ASSERT_EQ(model.size(), boundary.size());
  for (unsigned i = 0; i < model.size(); ++i) {
    EXPECT_TRUE((toModel * OdGePoint3d(boundary[i].x, boundary[i].y, 0)).isEqualTo(model[i])) << i;
    EXPECT_GE(boundary[i].x, -0.5 - 1e-9);
    EXPECT_LE(boundary[i].x, 0.5 + 1e-9);
  }
}

TEST_F(WipeoutBoundaryTest, PointsItCannotPlaceAreRefusedAndChangeNothing)
{
  struct Case
  {
    const char* what;
    std::vector<OdGePoint3d> points;
    OdResult code;
  };
  const Case cases[] = {
      {"no point", {}, eInvalidIndex},
      {"off one plane", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, eNonCoplanarGeometry},
      {"on one line", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, eDegenerateGeometry},
      {"one spot", {{3, 3, 3}, {3, 3, 3}}, eDegenerateGeometry},
  };
  for (const Case& c : cases) {
    OdDbWipeoutPtr w = wipeout();
    try {
      w->setBoundaryFromPoints(points(c.points));
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const OdError& e) {
      EXPECT_EQ(c.code, e.code()) << c.what;
    }
    EXPECT_TRUE(w->clipBoundary().isEmpty()) << c.what;
  }
}
}  // namespace

}  // namespace odDbWipeoutBoundaryTestFile
}  // namespace
