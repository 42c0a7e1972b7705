// The DXF filers' place in the database module: their classes come and go with the module's
// start and stop once attached, and the database makes its filers through them.
#include <gtest/gtest.h>

#include "database/filing/OdDbDxfFilerMaker.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "filers/dxf/LSFileFiler.h"
#include "filers/dxf/OdDbMlnDxfFilerImpl.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "tests/database/module/DbModuleTestSupport.h"

namespace {
// The started module of the tests has the DXF filers attached, as in a running kit.
class DxfFilersInModule : public DbModuleTest
{
};

// The module restarted without the DXF filers; they are attached again afterwards.
class DxfFilersDetached : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    stopModule();
    odDxfFilersDetach();
    module().initApplication();
    m_running = true;
  }
  void TearDown() override
  {
    DbModuleTest::TearDown();
    odDxfFilersAttach();
  }
};

TEST_F(DxfFilersInModule, ModuleStartRegistersTheFilerClassesAndStopTakesThemOut)
{
  EXPECT_NE(nullptr, OdDbCommonDxfFilerImpl::desc());
  EXPECT_NE(nullptr, OdDbBinaryDxfFilerImpl::desc());
  ASSERT_NE(nullptr, OdDbAsciiDxfFilerImpl::desc());
  EXPECT_EQ(OdDbCommonDxfFilerImpl::desc(), OdDbAsciiDxfFilerImpl::desc()->getParentClass());

  stopModule();
  EXPECT_EQ(nullptr, OdDbAsciiDxfFilerImpl::desc());
  EXPECT_EQ(nullptr, OdDbBinaryDxfFilerImpl::desc());
  EXPECT_EQ(nullptr, OdDbCommonDxfFilerImpl::desc());

  module().initApplication();
  m_running = true;
  EXPECT_NE(nullptr, OdDbAsciiDxfFilerImpl::desc());
}

TEST_F(DxfFilersInModule, TheDatabaseMakesEachKindOfFiler)
{
  OdDbDxfFilerPtr text = odDbNewDxfFiler(kOdDbDxfTextFiler);
  EXPECT_NE(nullptr, dynamic_cast<OdDbAsciiDxfFilerImpl*>(text.get()));
  EXPECT_EQ(nullptr, dynamic_cast<OdDbMlnDxfFilerImpl*>(text.get()));
  EXPECT_NE(nullptr, dynamic_cast<OdDbMlnDxfFilerImpl*>(odDbNewDxfFiler(kOdDbDxfTrimmingTextFiler).get()));
  EXPECT_NE(nullptr, dynamic_cast<LSFileFiler*>(odDbNewDxfFiler(kOdDbDxfLayerStateFiler).get()));
  struct Case { int asked; int width; };
  for (Case c : {Case{1, 1}, Case{2, 2}}) {
    OdDbDxfFilerPtr binary = odDbNewDxfFiler(kOdDbDxfBinaryFiler, c.asked);
    auto* filer = dynamic_cast<OdDbBinaryDxfFilerImpl*>(binary.get());
    ASSERT_NE(nullptr, filer) << c.asked;
    EXPECT_EQ(c.width, filer->codeWidth()) << c.asked;
  }
}

TEST_F(DxfFilersDetached, NoFilerClassIsRegisteredAndNoFilerMade)
{
  EXPECT_EQ(nullptr, OdDbAsciiDxfFilerImpl::desc());
  EXPECT_EQ(nullptr, OdDbCommonDxfFilerImpl::desc());
  EXPECT_TRUE(odDbNewDxfFiler(kOdDbDxfTextFiler).isNull());
  EXPECT_TRUE(odDbNewDxfFiler(kOdDbDxfBinaryFiler, 2).isNull());
}

}  // namespace
