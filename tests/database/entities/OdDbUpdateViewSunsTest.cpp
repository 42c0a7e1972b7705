// The named views' sun bookkeeping: after a layout's active viewport got its sun, every view
// record without a sun gets one; one that has a sun keeps it.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbUpdateViewSuns.h"
#include "database/layouts/OdDbEnsureSun.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbViewTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
// Adds named views to a new drawing and reads back the sun each one refers to. Views are passed
// around as ids, so sunOf() opens the record anew and sees what the update stored.
class UpdateViewSunsTest : public NewDrawingTest
{
protected:
  OdDbObjectId addView(const OdChar* name)
  {
    OdDbViewTablePtr table = OdDbViewTable::castFrom(database->getViewTableId().openObject(OdDbObject::kForWrite).get());
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  OdDbObjectId sunOf(const OdDbObjectId& view)
  {
    return OdDbViewTableRecord::castFrom(view.openObject().get())->sunId();
  }
};

TEST_F(UpdateViewSunsTest, TheLayoutsSunStepGivesEveryNamedViewASunOnce)
{
  const OdDbObjectId first = addView(OD_T("FIRST")), second = addView(OD_T("SECOND"));
  EXPECT_TRUE(sunOf(first).isNull());
  EXPECT_TRUE(sunOf(second).isNull());
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject().get());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(model->getLayoutId().openObject().get());
  ASSERT_FALSE(layout.isNull());
  // The views are reached through the layout's step; the direct call comes later, when both
  // already have suns.
  odDbEnsureLayoutSun(layout.get());
  const OdDbObjectId sun = sunOf(first);
  ASSERT_FALSE(sun.isNull());
  EXPECT_FALSE(sunOf(second).isNull());
  EXPECT_NE(sun, sunOf(second)) << "each its own";
  // The view record owns its sun, which is why two views cannot share one.
  EXPECT_EQ(first, sun.openObject()->ownerId());
  // A second pass must leave the id unchanged: a new sun here would replace the one the view
  // already has.
  odDbUpdateViewSuns(database);
  EXPECT_EQ(sun, sunOf(first)) << "a sun is kept";
  // A null database is accepted and has to return without a crash.
  odDbUpdateViewSuns(nullptr);
}
}  // namespace
