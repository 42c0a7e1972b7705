// What the dimension block tests share: a fixture with a new drawing, the entities of a
// dimension's block of one class, and a new entity put into model space.
#pragma once
#include <gtest/gtest.h>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "frontend/kit.h"

// The block's entities of the class, in the block's order.
template <class T>
std::vector<OdSmartPtr<T>> dimBlockEntities(const OdDbDimension* dim)
{
  std::vector<OdSmartPtr<T>> out;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(dim->blockId().openObject().get());
  if (block.isNull()) return out;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
    OdSmartPtr<T> e = T::castFrom(it->entity().get());
    if (!e.isNull()) out.push_back(e);
  }
  return out;
}

inline void appendToModelSpaceOf(OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr ms =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  ms->appendEntity(entity);
}

// A new drawing of the kit, quiet.
class DimBlockDrawingTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    kit.host().meter().setQuiet(true);
    db = kit.host().createDatabase(true);
  }

  static bool near(const OdGePoint3d& a, const OdGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

  // A rotated dimension of 10 units along x, its line 5 units above, in model space with its
  // block built; its id.
  OdDbObjectId newRotatedDimension()
  {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db.get());
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(10, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(0, 5, 0));
    appendToModelSpaceOf(db.get(), dim.get());
    EXPECT_TRUE(odDimRecomputeBlock(dim.get(), true));
    return dim->objectId();
  }

  FrontEndKit kit;
  OdDbDatabasePtr db;
};
