// The drawing's active viewport: the model's "*Active" record while TILEMODE is on, else the
// active viewport of the layout that the current paper space belongs to.
#include <gtest/gtest.h>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbViewportTable.h"
#include "tests/database/core/database/DrawingModuleTest.h"

namespace {
// The core's hooks are in place before the module starts, so the layouts' extensions come
// with the module's start as in a running kit.
class ActiveViewportTest : public DrawingModuleTest
{
protected:
  void SetUp() override
  {
    odDbCoreInit();
    DrawingModuleTest::SetUp();
  }
  OdDbObjectId layoutViewport(const char16_t* name)
  {
    OdDbObjectId id = odDbOpenAs<OdDbDictionary>(db->getLayoutDictionaryId(false), OdDbObject::kForRead)->getAt(OdString(name));
    return odDbOpenAs<OdDbLayout>(id, OdDbObject::kForRead)->activeViewportId();
  }
};

TEST_F(ActiveViewportTest, FollowsTileModeAndTheCurrentLayout)
{
  OdSmartPtr<OdDbViewportTable> viewports = odDbOpenTable<OdDbViewportTable>(db->getViewportTableId());
  const OdDbObjectId modelActive = viewports->getAt(OdString(OD_T("*Active")));
  viewports.release();
  ASSERT_FALSE(modelActive.isNull());
  EXPECT_EQ(modelActive, db->activeViewportId());

  odDbSetCurrentLayout(db.get(), OdString(OD_T("Layout1")));
  ASSERT_FALSE(db->getTILEMODE());
  const OdDbObjectId paperActive = layoutViewport(u"Layout1");
  EXPECT_FALSE(paperActive.isNull());
  EXPECT_EQ(paperActive, db->activeViewportId());
  db->setTILEMODE(true);
  EXPECT_EQ(modelActive, db->activeViewportId());
  db->setTILEMODE(false);
  EXPECT_EQ(paperActive, db->activeViewportId());
}

// A paper space that belongs to no layout has no active viewport.
TEST_F(ActiveViewportTest, PaperSpaceWithoutLayoutHasNone)
{
  odDbSetCurrentLayout(db.get(), OdString(OD_T("Layout1")));
  OdDbBlockTableRecordPtr paper = odDbOpenAs<OdDbBlockTableRecord>(db->getPaperSpaceId(), OdDbObject::kForWrite);
  paper->setLayoutId(OdDbObjectId());
  paper.release();
  EXPECT_TRUE(db->activeViewportId().isNull());
}

}  // namespace
