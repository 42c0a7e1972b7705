// The layout side of the drawing's protocol extensions on a new drawing: the current layout,
// switching layouts by name and through TILEMODE, and the layout adapter.
#include <gtest/gtest.h>

#include "database/containers/OdDbDictionary.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/pe/OdDbBasePE.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace
{
class LayoutPETest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    odDbProtocolExtensionsInit();
    odDbLayoutExtensionInit();
    db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), 0);
  }
  void TearDown() override
  {
    db.release();
    odDbLayoutExtensionUninit();
    odDbProtocolExtensionsUninit();
    CoreModuleTest::TearDown();
  }
  OdString currentName()
  {
    OdDbLayoutPtr layout = OdDbLayout::castFrom(odDbCurrentLayout(db.get()).get());
    return layout.isNull() ? OdString() : layout->getLayoutName();
  }
  OdDbObjectId layoutNamed(const char16_t* name)
  {
    return odDbOpenAs<OdDbDictionary>(db->getLayoutDictionaryId(false), OdDbObject::kForRead)->getAt(OdString(name));
  }
  static OdResult codeOf(void (*call)(OdDbDatabase*, const char16_t*), OdDbDatabase* database, const char16_t* name)
  {
    try {
      call(database, name);
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }

  OdDbDatabasePtr db;
};

void switchTo(OdDbDatabase* database, const char16_t* name) { odDbSetCurrentLayout(database, OdString(name)); }
}  // namespace

TEST_F(LayoutPETest, CurrentLayoutFollowsTheNameAndTileMode)
{
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Model")), currentName());
  switchTo(db.get(), u"layout1");  // the dictionary ignores letter case
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Layout1")), currentName());
  EXPECT_EQ(layoutNamed(u"Layout1"), odDbCurrentLayoutId(db.get()));
  switchTo(db.get(), u"Model");
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Model")), currentName());
  // TILEMODE itself switches through the layouts.
  db->setTILEMODE(false);
  EXPECT_EQ(OdString(OD_T("Layout1")), currentName());
}

TEST_F(LayoutPETest, SwitchingFailsForAnUnknownNameAndForABlockThatIsNotThePaperSpace)
{
  EXPECT_EQ(eSettingActiveLayoutFailed, codeOf(&switchTo, db.get(), u"Nowhere"));
  EXPECT_EQ(eNotImplementedYet, codeOf(&switchTo, db.get(), u"Layout2"));
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Model")), currentName());
}

TEST_F(LayoutPETest, MakingThePaperLayoutCurrentBringsItsValuesToTheHeader)
{
  {
    OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout1"), OdDbObject::kForWrite);
    OdDbLayoutImpl* impl = OdDbLayoutImpl::getImpl(layout.get());
    impl->m_limMax = OdGePoint2d(17, 11);
    impl->m_insBase = OdGePoint3d(1, 2, 0);
    impl->m_layoutFlags = kOdDbLayoutLimCheckFlag;  // PSLTSCALE off, LIMCHECK on
  }
  switchTo(db.get(), u"Layout1");
  EXPECT_EQ(OdGePoint2d(17, 11), db->getPLIMMAX());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), db->getPINSBASE());
  EXPECT_TRUE(db->getPLIMCHECK());
  EXPECT_FALSE(db->getPSLTSCALE());
}

TEST_F(LayoutPETest, LayoutAdapterAnswersFromThePlotSettings)
{
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(layoutNamed(u"Model"), OdDbObject::kForRead);
  OdDbBaseLayoutPEPtr pe = OdDbBaseLayoutPE::castFrom(layout.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_EQ(OdString(OD_T("Model")), pe->getName(layout.get()));
  EXPECT_TRUE(pe->isModelLayout(layout.get()));
  EXPECT_TRUE(pe->printLineweights(layout.get()));
  EXPECT_FALSE(pe->showPlotStyles(layout.get()));
  EXPECT_EQ(0, pe->plotRotation(layout.get()));
  double width = -1, height = -1;
  pe->getPaperSize(layout.get(), width, height);
  EXPECT_EQ(0.0, width);
  OdDbLayoutPtr paper = odDbOpenAs<OdDbLayout>(layoutNamed(u"Layout1"), OdDbObject::kForRead);
  EXPECT_FALSE(pe->isModelLayout(paper.get()));
  EXPECT_THROW(pe->getName(db.get()), OdError_NotThatKindOfClass);
  try {
    pe->getName(nullptr);
    ADD_FAILURE() << "a null layout passed";
  } catch (const OdError& e) {
    EXPECT_EQ(eNullObjectPointer, e.code());
  }
}
