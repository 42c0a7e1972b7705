// Tests of the front end's static module table and the raster services module.
#include "frontend/module_table.h"

#include <gtest/gtest.h>

#include "frontend/ExRasterModule.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdString.h"

TEST(ModuleTable, TheModulesOfThisBuildInTheTablesOrder)
{
  const OdStaticModuleEntry* table = frontend_static_modules();
  ASSERT_NE(nullptr, table);
  const char16_t* expected[] = {u"AutoSurfServices", u"DbCommands",      u"OdOleItemHandler", u"WinGDI.txv",
                                u"WinBitmap.txv",     u"RxRasterServices",
                                u"TD_Dwf7Import",    u"ModelerGeometry",   u"RasterProcessor",
                                u"RecomputeDimBlock", u"OdBagFiler",       u"AcIdViewObj",
                                u"ModlerCommandsModule", u"ExCustObjs"};
  const int count = int(sizeof expected / sizeof expected[0]);
  int n = 0;
  for (const OdStaticModuleEntry* e = table; e->name; ++e, ++n) {
    ASSERT_LT(n, count);
    EXPECT_EQ(OdString(expected[n]), OdString(e->name));
    ASSERT_NE(nullptr, e->entryPoint);
  }
  EXPECT_EQ(count, n);
}

TEST(ModuleTable, NamesMatchExactlyOrWithTx)
{
  odRuntimeSetStaticModules(frontend_static_modules());
  struct Case
  {
    const char16_t* name;
    bool found;
  } cases[] = {{u"RxRasterServices", true}, {u"RxRasterServices.tx", true}, {u"rxrasterservices", false},
               {u"OdBagFiler.tx", true},    {u"WinBitmap.txv", true},       {u"RasterProcessor", true},
               {u"TD_Dwf7Import.tx", true}, {u"DbCommands", true},   {u"AcIdViewObj.tx", true},
               {u"acidviewobj", false}, {u"AutoSurfServices.tx", true}, {u"ExCustObjs.tx", true},
               {u"excustobjs.tx", false}, {u"OdOleItemHandler", true}, {u"WinGDI.txv", true}, {u"wingdi.txv", false},
               {u"ExFieldEvaluator", false}};
  for (const Case& c : cases) {
    OdRxModule* module = odFindStaticModule(OdString(c.name));
    EXPECT_EQ(c.found, module != nullptr) << OdString(c.name).ansiChars();
    if (module) {
      EXPECT_EQ(OdString(c.name), module->moduleName());
      module->deleteModuleObject();
    }
  }
  odRuntimeSetStaticModules(nullptr);
}

TEST(ExRasterModule, AMissingFileGivesNoPictureAndNothingIsConverted)
{
  OdRxModule* module = exRasterModuleEntry(OdString(u"RxRasterServices"));
  ASSERT_NE(nullptr, module);
  ExRasterModule* raster = dynamic_cast<ExRasterModule*>(module);
  ASSERT_NE(nullptr, raster);
  EXPECT_TRUE(raster->loadRasterImage(OdString(u"/tmp/none.bmp")).isNull());
  EXPECT_TRUE(raster->loadRasterImage(static_cast<OdStreamBuf*>(nullptr)).isNull());
  EXPECT_FALSE(raster->convertRasterImage(nullptr, 2, nullptr));
  module->deleteModuleObject();
}
