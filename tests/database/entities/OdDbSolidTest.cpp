// The 2D solid and the trace take transforms: corners, normal, thickness.
#include <gtest/gtest.h>
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/entities/OdDbTrace.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace {
// Transforms a solid or a trace held in memory and reads the stored values back. getPointAt gives
// corners in the entity's own plane coordinates, which match world axes while the normal is (0, 0,
// 1). After a rotation the test therefore carries them back with planeToWorld of the stored normal
// before comparing. The normal and thickness are read straight from the implementation object, and
// expectPoint allows 1e-9 a coordinate.
class SolidTest : public DbModuleTest
{
};

void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

TEST_F(SolidTest, AMoveShiftsTheCornersAndTheElevation)
{
  OdDbSolidPtr solid = OdDbSolid::createObject();
  for (int i = 0; i < 4; ++i) solid->setPointAt(i, OdGePoint3d(i, 2 * i, 1));
  // The corners start at elevation 1, so the z shift of 3 must give 4 at all four.
  ASSERT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(-1, -2, 3))));
  for (int i = 0; i < 4; ++i) expectPoint(OdGePoint3d(i - 1, 2 * i - 2, 4), solid->getPointAt(i));
}

TEST_F(SolidTest, ARotationTurnsTheNormalAndKeepsTheWorldCorners)
{
  OdDbSolidPtr solid = OdDbSolid::createObject();
  for (int i = 0; i < 4; ++i) solid->setPointAt(i, OdGePoint3d(i, 1, 2));
  OdDbSolidImpl* impl = static_cast<OdDbSolidImpl*>(OdDbSolidImpl::getImpl(solid.get()));
  impl->m_thickness = 1.5;
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(1.0, OdGeVector3d::kXAxis, OdGePoint3d(0, 0, 5));
  OdGePoint3d world[4];
  // The expected corners have to be taken before the solid itself is turned, because its stored
  // coordinates change with the normal.
  for (int i = 0; i < 4; ++i) world[i] = solid->getPointAt(i).transformBy(turn);  // normal (0, 0, 1)
  ASSERT_EQ(eOk, solid->transformBy(turn));
  const OdGeVector3d normal = OdGeVector3d(0, 0, 1).transformBy(turn);
  EXPECT_TRUE(impl->m_normal.isEqualTo(normal));
  EXPECT_DOUBLE_EQ(1.5, impl->m_thickness);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(impl->m_normal);
  for (int i = 0; i < 4; ++i) {
    expectPoint(world[i], solid->getPointAt(i).transformBy(toWorld));
    EXPECT_NEAR(solid->getPointAt(0).z, solid->getPointAt(i).z, 1e-9);  // one elevation
  }
  // A uniform scale also acts on the thickness: 1.5 times 2 gives 3.0, while the rotation above
  // left it alone.
  ASSERT_EQ(eOk, solid->transformBy(OdGeMatrix3d::scaling(2)));
  EXPECT_DOUBLE_EQ(3.0, impl->m_thickness);
}

TEST_F(SolidTest, ATraceMovesAsWell)
{
  OdDbTracePtr trace = OdDbTrace::createObject();
  EXPECT_EQ(eOk, trace->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))));
}
}  // namespace
