// The graphics core module: who holds it, what it registers, and how it fails.
#include <gtest/gtest.h>
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "graphics/gi/OdGiViewportTraitsImpl.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsCullingVolume.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsLinetyper.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "graphics/gs/OdGsViewportProperties.h"
#include "graphics/gs/OdGsVisualStyleProperties.h"
#include "graphics/gs/OdSiSpatialIndex.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
// A graphics module with no devices of its own.
class PlainModule : public OdGsBaseModule
{
protected:
  OdGsDevicePtr createDeviceObject() override { return OdGsDevicePtr(); }
  OdGsViewPtr createViewObject() override { return OdGsViewPtr(); }
  OdGsDevicePtr createBitmapDeviceObject() override { return OdGsDevicePtr(); }
  OdGsViewPtr createBitmapViewObject() override { return OdGsViewPtr(); }
};

OdRxModule* loadPlainModule(const OdChar* name)
{
  return odRuntimeLinker()->registerModule(OdRxStaticModule<PlainModule>::createModule(OdString(name)));
}

// Every class the core module registers, by its descriptor.
std::vector<OdRxClass*> coreClasses()
{
  return {OdGiIndirectEntityAccessor::desc(), OdGiRasterImageLoaderPE::desc(), OdGsBaseModel::desc(),          OdGsProperties::desc(),         OdGsVisualStyleProperties::desc(),
          OdGsViewportProperties::desc(), OdGsBaseModule::desc(),         OdGsBaseVectorizeDevice::desc(),
          OdGsViewImpl::desc(),           OdGsExtAccum::desc(),           OdGsLinetyper::desc(),
          OdGiViewportTraitsImpl::desc(), OdGiVisualStyleTraitsImpl::desc(), OdGsCullingVolume::desc(),
          OdGsOrthoCullingVolume::desc(), OdGsFrustumCullingVolume::desc(), OdSiSpatialIndex::desc(),
          OdGsNode::desc(),               OdGsContainerNode::desc(),      OdGsLayerNode::desc()};
}

int registeredCount()
{
  int n = 0;
  for (OdRxClass* cls : coreClasses()) n += cls != nullptr;
  return n;
}

// After a start stopped at the linetyper (registered by the test beforehand): the classes
// registered up to it go, and the module starts whole again for the graphics interfaces' end.
void restartAfterAStopAtTheLinetyper()
{
  OdGiViewportTraitsImpl::rxUninit();
  OdGiVisualStyleTraitsImpl::rxUninit();
  OdGsLinetyper::rxUninit();
  OdGsExtAccum::rxUninit();
  OdGsViewImpl::rxUninit();
  OdGsBaseVectorizeDevice::rxUninit();
  OdGsBaseModule::rxUninit();
  OdGsViewportProperties::rxUninit();
  OdGsVisualStyleProperties::rxUninit();
  OdGsProperties::rxUninit();
  OdGsBaseModel::rxUninit();
  OdGiRasterImageLoaderPE::rxUninit();
  OdGiIndirectEntityAccessor::rxUninit();
  ASSERT_EQ(0, registeredCount());
  loadGsCoreModule();
  EXPECT_EQ(20, registeredCount());
}

TEST(GsCoreModule, TheGraphicsInterfacesHoldItOnceAndEachGraphicsModuleOnceMore)
{
  GraphicsKitScope kit;
  ASSERT_NE(nullptr, odGsCoreModule());
  EXPECT_EQ(OdString(OD_T("DO_Ze.dll")), odGsCoreModule()->moduleName());
  EXPECT_EQ(1, odGsCoreModule()->numRefs());
  EXPECT_EQ(20, registeredCount());
  EXPECT_EQ(OdGsProperties::desc(), OdGsViewportProperties::desc()->getParentClass());
  EXPECT_EQ(OdGiViewportTraits::desc(), OdGiViewportTraitsImpl::desc()->getParentClass());
  EXPECT_EQ(OdGsCache::desc(), OdGsNode::desc()->getParentClass());
  EXPECT_EQ(OdGsNode::desc(), OdGsContainerNode::desc()->getParentClass());
  EXPECT_EQ(OdGsNode::desc(), OdGsLayerNode::desc()->getParentClass());

  loadPlainModule(OD_T("PlainA.txv"));
  loadPlainModule(OD_T("PlainB.txv"));
  EXPECT_EQ(3, odGsCoreModule()->numRefs());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainA.txv")));
  EXPECT_EQ(2, odGsCoreModule()->numRefs());
  EXPECT_EQ(20, registeredCount());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainB.txv")));
  EXPECT_EQ(1, odGsCoreModule()->numRefs());
}

TEST(GsCoreModule, EachGraphicsModuleHoldsThePictureConverterWhileItIsLoaded)
{
  GraphicsKitScope kit;
  // Without a "RasterProcessor" module a graphics module loads all the same.
  ASSERT_NE(nullptr, loadPlainModule(OD_T("PlainA.txv")));
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainA.txv")));

  OdRxModule* converter = odRuntimeLinker()->registerModule(odRasterProcessorModuleEntry(OD_T("RasterProcessor")));
  ASSERT_NE(nullptr, converter);
  const long before = converter->numRefs();
  loadPlainModule(OD_T("PlainA.txv"));
  EXPECT_EQ(before + 1, converter->numRefs());
  EXPECT_FALSE(odRuntimeLinker()->unloadModuleByName(OD_T("RasterProcessor")));
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainA.txv")));
  EXPECT_EQ(before, converter->numRefs());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("RasterProcessor")));
}

TEST(GsCoreModule, TheLastReleaseRemovesEveryClassAndALaterLoadRegistersThemOnce)
{
  GraphicsKitScope kit;
  ASSERT_NE(nullptr, odGiChunkAllocatorPeek(0)) << "the node allocator lives with the module";
  ASSERT_NE(nullptr, odGiChunkAllocatorPeek(1)) << "the metafile allocator lives with the module";
  unloadGsCoreModule();   // the graphics interfaces' reference
  EXPECT_EQ(nullptr, odGsCoreModule());
  EXPECT_EQ(0, registeredCount());
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(0));
  EXPECT_TRUE(odRuntimeLinker()->findModule(OD_T("DO_Ze.dll")).isNull());
  try {
    unloadGsCoreModule();
    ADD_FAILURE() << "no module to release";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }

  loadGsCoreModule();
  EXPECT_EQ(20, registeredCount());
  EXPECT_NE(nullptr, odGiChunkAllocatorPeek(0));
  EXPECT_THROW(OdGsBaseModel::rxInit(), OdError) << "registered exactly once";
  EXPECT_FALSE(OdGsBaseModel::createObject().isNull());
  EXPECT_FALSE(OdGsViewportProperties::desc()->createInstance().isNull());
}

TEST(GsCoreModule, AClassStillRegisteredStopsTheStartAtThatClass)
{
  GraphicsKitScope kit;
  unloadGsCoreModule();
  OdGsLinetyper::rxInit();   // left behind by someone else
  try {
    loadGsCoreModule();
    ADD_FAILURE() << "the start must fail";
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  EXPECT_EQ(nullptr, odGsCoreModule());
  EXPECT_NE(nullptr, OdGsExtAccum::desc()) << "classes before it stay registered";
  EXPECT_NE(nullptr, OdGiViewportTraitsImpl::desc()) << "the trait classes come first";
  EXPECT_EQ(nullptr, OdGsCullingVolume::desc()) << "classes after it are not registered";
  restartAfterAStopAtTheLinetyper();
}

TEST(GsCoreModule, AMissingClassStopsTheEndAtThatClassAndTheModuleGoes)
{
  GraphicsKitScope kit;
  OdGsViewportProperties::rxUninit();
  unloadGsCoreModule();   // the module manager reports the failure and drops the module
  EXPECT_EQ(nullptr, odGsCoreModule());
  EXPECT_EQ(nullptr, OdSiSpatialIndex::desc()) << "removed before the missing class";
  EXPECT_NE(nullptr, OdGsVisualStyleProperties::desc()) << "left after it";
  OdGsVisualStyleProperties::rxUninit();
  OdGsProperties::rxUninit();
  OdGsBaseModule::rxUninit();
  OdGsBaseVectorizeDevice::rxUninit();
  OdGsViewImpl::rxUninit();
  OdGsExtAccum::rxUninit();
  OdGsLinetyper::rxUninit();
  OdGiViewportTraitsImpl::rxUninit();
  OdGiVisualStyleTraitsImpl::rxUninit();
  OdGsBaseModel::rxUninit();
  OdGiRasterImageLoaderPE::rxUninit();
  OdGiIndirectEntityAccessor::rxUninit();
  ASSERT_EQ(0, registeredCount());
  loadGsCoreModule();
}

// References an allocator of the registry holds.
int allocatorRefs(OdInt32 index)
{
  CAllocator* allocator = odGiChunkAllocatorPeek(index);
  if (!allocator) return 0;
  const int n = allocator->addRef();
  allocator->releaseRef();
  return n - 1;
}

// The module's entry makes a fresh module object of the name; the last release gives back the
// two allocators; a release without a module raises 254 and changes nothing; a start that fails
// gives back the allocators it took.
TEST(GsCoreModule, TheLifeCycleTakesAndGivesBackTheAllocatorsAndTheInterfaceModule)
{
  GraphicsKitScope kit;
  OdRxModule* fresh = odGsModuleEntry(OD_T("Other.dll"));
  ASSERT_NE(nullptr, fresh);
  EXPECT_NE(odGsCoreModule(), fresh);
  EXPECT_EQ(0, fresh->numRefs());
  EXPECT_EQ(OdString(OD_T("Other.dll")), fresh->moduleName());
  fresh->deleteModuleObject();
  EXPECT_EQ(odGsCoreModule(), odGsCreateModule()) << "the live module is found";
  const int refs0 = allocatorRefs(0), refs1 = allocatorRefs(1);
  ASSERT_GT(refs0, 0);
  ASSERT_GT(refs1, 0);
  unloadGsCoreModule();   // the graphics interfaces' reference
  EXPECT_EQ(nullptr, odGsCoreModule());
  EXPECT_EQ(nullptr, OdGiVisualStyleTraitsImpl::desc());
  EXPECT_EQ(refs0 - 1, allocatorRefs(0));
  EXPECT_EQ(refs1 - 1, allocatorRefs(1));
  EXPECT_EQ(eNotInitializedYet, resultOf([] { unloadGsCoreModule(); })) << "nothing to release";
  EXPECT_EQ(nullptr, odGsCoreModule());

  // A start stopped by a class still registered holds neither allocators nor the interface module.
  OdGsLinetyper::rxInit();
  EXPECT_EQ(eExtendedError, resultOf([] { loadGsCoreModule(); }));
  EXPECT_EQ(refs0 - 1, allocatorRefs(0));
  EXPECT_EQ(refs1 - 1, allocatorRefs(1));
  restartAfterAStopAtTheLinetyper();
}

TEST(GsCoreModule, AGraphicsModuleWhoseStartDidNotLoadItReleasesNothing)
{
  GraphicsKitScope kit;
  OdRxStaticModule<PlainModule> module(OD_T("Plain.txv"));
  module.uninitApplication();
  EXPECT_EQ(1, odGsCoreModule()->numRefs());
}
}  // namespace
