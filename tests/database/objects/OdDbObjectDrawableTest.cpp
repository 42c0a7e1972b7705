// Every database object is a drawable: its identity and graphics node answer the graphics
// system, an object of its own draws nothing, an entity draws itself, and the view records are
// their own drawables while other objects give none.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{
class ObjectDrawableTest : public DbModuleTest
{
protected:
  TestDatabase db{true};
};

TEST_F(ObjectDrawableTest, ObjectsAreDrawablesInTheClassTree)
{
  ASSERT_NE(nullptr, OdGiDrawable::desc());
  EXPECT_EQ(OdGiDrawable::desc(), OdDbObject::desc()->getParentClass());
  for (OdRxClass* cls : {OdDbObject::desc(), OdDbXrecord::desc(), OdDbLine::desc(), OdDbViewportTableRecord::desc()})
    EXPECT_TRUE(cls->isDerivedFrom(OdGiDrawable::desc())) << cls->getClassName().c_str();
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  OdGiDrawablePtr drawable = OdGiDrawable::castFrom(record.get());
  EXPECT_EQ(static_cast<OdGiDrawable*>(record.get()), drawable.get());
}

// The identity the graphics system asks: persistent with the object's stub once resident; the
// node it keeps; no traits, no geometry, no drawable of its own for a plain object.
TEST_F(ObjectDrawableTest, AnObjectAnswersItsIdentityAndNodeAndDrawsNothing)
{
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  const OdGiDrawable* drawable = record.get();
  EXPECT_FALSE(drawable->isPersistent());
  EXPECT_EQ(nullptr, drawable->id());
  const OdDbObjectId id = db.add(record.get());
  EXPECT_TRUE(drawable->isPersistent());
  EXPECT_EQ(id.stub(), drawable->id());

  int held = 0;
  OdGsCache* node = reinterpret_cast<OdGsCache*>(&held);  // a node, as a mark
  static_cast<OdGiDrawable*>(record.get())->setGsNode(node);
  EXPECT_EQ(node, drawable->gsNode());
  EXPECT_EQ(node, record->gsNode());
  record->setGsNode(nullptr);
  EXPECT_EQ(nullptr, drawable->gsNode());

  OdStaticRxObject<RecordingWorldDraw> draw;
  EXPECT_EQ(0u, drawable->setAttributes(nullptr));
  EXPECT_TRUE(drawable->worldDraw(&draw));
  EXPECT_TRUE(draw.log.empty());
  EXPECT_EQ(nullptr, record->drawable());
}

// An entity reached as a drawable draws as it does itself.
TEST_F(ObjectDrawableTest, AnEntityDrawsThroughItsDrawableSide)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(3, 4, 0));
  OdStaticRxObject<RecordingWorldDraw> own, asDrawable;
  line->worldDraw(&own);
  const OdGiDrawable* drawable = line.get();
  drawable->worldDraw(&asDrawable);
  ASSERT_FALSE(own.log.empty());
  EXPECT_EQ(own.log, asDrawable.log);
  EXPECT_EQ(nullptr, line->drawable());
}

// The view records are their own drawables, as the graphics system draws a view by them.
TEST_F(ObjectDrawableTest, TheViewRecordsAreTheirOwnDrawables)
{
  OdDbViewportTableRecordPtr viewport =
      OdDbViewportTableRecord::castFrom(db.database()->activeViewportId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(viewport.isNull());
  EXPECT_EQ(static_cast<OdGiDrawable*>(viewport.get()), viewport->drawable());
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  EXPECT_EQ(static_cast<OdGiDrawable*>(view.get()), view->drawable());
}
}  // namespace
