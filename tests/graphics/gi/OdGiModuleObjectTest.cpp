// The graphics-interface module: its holders, what it registers, and how its start fails.
#include <gtest/gtest.h>
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "graphics/conveyor/nodes/OdGiTranslationXform.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gi/selection/OdGiRectIntersDetector.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace gi_module_test
{
// Takes both holders' references away, so that the module goes; puts them back when it ends.
class WithoutModule
{
public:
  WithoutModule()
  {
    unloadGsCoreModule();
    odGiUnloadModule();
  }
  ~WithoutModule()
  {
    odGiLoadModule();
    loadGsCoreModule();
  }
};

TEST(GiModule, TheInterfacesAndTheGraphicsSystemHoldItAndTheLastReleaseUnloadsIt)
{
  GraphicsKitScope kit;
  ASSERT_NE(nullptr, odGiModule());
  EXPECT_EQ(OdString(OD_T("VA_Vi.dll")), odGiModule()->moduleName());
  // The graphics system holds it, once itself and once for each of its classes derived from one
  // of the module's: without the graphics system only the interfaces' hold is left.
  const OdInt32 held = odGiModule()->numRefs();
  unloadGsCoreModule();
  EXPECT_EQ(1, odGiModule()->numRefs());
  loadGsCoreModule();
  EXPECT_EQ(held, odGiModule()->numRefs());
  odGiLoadModule();
  EXPECT_EQ(held + 1, odGiModule()->numRefs());
  odGiUnloadModule();
  EXPECT_NE(nullptr, OdGiXform::desc());
  EXPECT_EQ(OdGiXformOptimizer::desc(), OdGiTranslationXform::desc()->getParentClass());
  {
    WithoutModule gone;
    EXPECT_EQ(nullptr, odGiModule());
    EXPECT_EQ(nullptr, OdGiXform::desc());
    EXPECT_EQ(nullptr, OdGiRectIntersDetector::desc());
    EXPECT_EQ(nullptr, OdGiMetafiler::desc());
    try {
      odGiUnloadModule();
      ADD_FAILURE() << "no module to release";
    } catch (const OdError& e) {
      EXPECT_EQ(eNotInitializedYet, e.code());
    }
  }
  EXPECT_EQ(held, odGiModule()->numRefs());
  EXPECT_FALSE(OdGiXform::createObject().isNull());
}

TEST(GiModule, AClassStillRegisteredStopsTheStartAtTheFirstClass)
{
  GraphicsKitScope kit;
  WithoutModule gone;
  OdGiHlrResults::rxInit();   // left behind by someone else
  try {
    odGiLoadModule();
    ADD_FAILURE() << "the start must fail";
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  EXPECT_EQ(nullptr, odGiModule());
  EXPECT_EQ(nullptr, OdGiConveyorNode::desc()) << "nothing after the first class";
  OdGiHlrResults::rxUninit();
}

TEST(GiModule, ItHoldsThePictureConverterWhenThereIsOne)
{
  GraphicsKitScope kit;
  EXPECT_EQ(nullptr, odGiModule()->rasterProcessor());
  OdRxModule* converter = odRuntimeLinker()->registerModule(odRasterProcessorModuleEntry(OD_T("RasterProcessor")));
  ASSERT_NE(nullptr, converter);
  {
    WithoutModule gone;
  }
  EXPECT_EQ(converter, odGiModule()->rasterProcessor());
  {
    WithoutModule gone;
  }
  EXPECT_EQ(converter, odGiModule()->rasterProcessor());
  unloadGsCoreModule();
  odGiUnloadModule();
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("RasterProcessor")));
  odGiLoadModule();
  loadGsCoreModule();
}
}  // namespace gi_module_test
