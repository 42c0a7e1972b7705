// A dimension copied within its drawing gets a block of its own: the copy no longer shares the
// source's block, so a change of one does not redraw the other.
#include <gtest/gtest.h>
#include "database/core/clone/OdDbIdMapping.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/modeler/dimblock/dimblockTestSupport.h"

namespace {

class DimensionCloneTest : public DimBlockDrawingTest
{
};

TEST_F(DimensionCloneTest, ACopyGetsABlockOfItsOwn)
{
  const OdDbObjectId id = newRotatedDimension();
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  OdDbObjectIdArray list;
  list.push_back(id);
  db->deepCloneObjects(list, db->getModelSpaceId(), *map, false);
  OdDbIdMapEntry entry(id, OdDbObjectId());
  ASSERT_TRUE(map->lookup(entry));
  OdDbDimensionPtr source = OdDbDimension::castFrom(id.openObject().get());
  OdDbDimensionPtr copy = OdDbDimension::castFrom(entry.value().openObject().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(copy->ownsBlock());
  EXPECT_TRUE(source->ownsBlock());
  EXPECT_NE(source->blockId(), copy->blockId());
  EXPECT_FALSE(dimBlockEntities<OdDbLine>(copy.get()).empty());
  // Moving the source rebuilds its own block only.
  const double copyLength = dimBlockEntities<OdDbLine>(copy.get()).front()->startPoint().distanceTo(
      dimBlockEntities<OdDbLine>(copy.get()).front()->endPoint());
  source.release();
  copy.release();
  {
    OdDbDimensionPtr moved = OdDbDimension::castFrom(id.openObject(OdDbObject::kForWrite).get());
    ASSERT_EQ(eOk, moved->transformBy(OdGeMatrix3d::scaling(2.0)));
    ASSERT_TRUE(odDimRecomputeBlock(moved.get(), true));
  }
  copy = OdDbDimension::castFrom(entry.value().openObject().get());
  const OdDbLinePtr first = dimBlockEntities<OdDbLine>(copy.get()).front();
  EXPECT_NEAR(copyLength, first->startPoint().distanceTo(first->endPoint()), 1e-9);
}

}  // namespace
