// Whether a drawing holds objects of a class, from its handle map: a class or one derived from
// it counts once an object is resident, an erased one no longer does, and an object waiting to
// be loaded could be of any class.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbClassPresence.h"
#include "database/entities/OdDbCurve.h"
#include "database/entities/OdDbLine.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbStub.h"
#include "tests/database/core/database/DrawingModuleTest.h"

using ClassPresenceTest = DrawingModuleTest;

TEST_F(ClassPresenceTest, AClassCountsWhileAnObjectOfItOrADerivedClassLives)
{
  EXPECT_FALSE(odDbMayHoldObjectsOf(db.get(), OdDbLine::desc()));
  EXPECT_FALSE(odDbMayHoldObjectsOf(db.get(), OdDbCurve::desc()));
  EXPECT_FALSE(odDbMayHoldObjectsOf(nullptr, OdDbLine::desc()));
  EXPECT_FALSE(odDbMayHoldObjectsOf(db.get(), nullptr));

  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  const OdDbObjectId id = space->appendOdDbEntity(line.get());
  line.release();
  space.release();
  // The table of classes seen not to be one must not answer for the line.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(odDbMayHoldObjectsOf(db.get(), OdDbLine::desc()));
    EXPECT_TRUE(odDbMayHoldObjectsOf(db.get(), OdDbCurve::desc()));
    EXPECT_FALSE(odDbMayHoldObjectsOf(db.get(), OdDbHatch::desc()));
  }

  // An object behind a placeholder could be a hatch.
  id.stub()->setFlags(kOdDbStubNotLoaded1, true);
  EXPECT_TRUE(odDbMayHoldObjectsOf(db.get(), OdDbHatch::desc()));
  id.stub()->setFlags(kOdDbStubNotLoaded1, false);

  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(object.isNull());
  ASSERT_EQ(eOk, object->erase());
  object.release();
  EXPECT_FALSE(odDbMayHoldObjectsOf(db.get(), OdDbLine::desc()));
}
