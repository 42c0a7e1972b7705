// The graphics core module: who holds it, what it registers, and how it fails.
#include <gtest/gtest.h>
#include <cstdint>
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "graphics/gi/OdGiLightTraitsImpl.h"
#include "graphics/gi/OdGiRenderSettingsTraitsImpl.h"
#include "graphics/gi/OdGiViewportTraitsImpl.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "graphics/gs/OdGsBackground.h"
#include "graphics/gs/OdGsBackgroundProperties.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gs/OdGsLightNode.h"
#include "graphics/gs/OdGsMaterialCache.h"
#include "graphics/gs/OdGsMaterialNode.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsCullingVolume.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsLinetyper.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "graphics/gs/OdGsRenderEnvironmentProperties.h"
#include "graphics/gs/OdGsRenderSettingsProperties.h"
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

// The classes of the core module in registration order, each with its parent and whether it
// can be made by name.
struct CoreClass
{
  const char* name;
  OdRxClass* (*desc)();
  OdRxClass* (*parent)();
  bool constructs;
  void (*init)();
  void (*uninit)();
};
#define CORE_CLASS(Class, Parent, constructs) \
  {#Class, &Class::desc, &Parent::desc, constructs, &Class::rxInit, &Class::rxUninit}
const CoreClass kCoreClasses[] = {
    CORE_CLASS(OdGsNode, OdGsCache, false),
    CORE_CLASS(OdGsContainerNode, OdGsNode, false),
    CORE_CLASS(OdGsEntityNode, OdGsNode, false),
    CORE_CLASS(OdGsBlockReferenceNode, OdGsEntityNode, false),
    CORE_CLASS(OdGsMInsertBlockNode, OdGsBlockReferenceNode, false),
    CORE_CLASS(OdGsBlockNode, OdGsNode, false),
    CORE_CLASS(OdGsLayerNode, OdGsNode, false),
    CORE_CLASS(OdGsLightNode, OdGsEntityNode, false),
    CORE_CLASS(OdGsMaterialNode, OdGsNode, false),
    CORE_CLASS(OdGsMaterialCache, OdRxObject, true),
    CORE_CLASS(OdGsProperties, OdRxObject, false),
    CORE_CLASS(OdGsBackgroundProperties, OdGsProperties, true),
    CORE_CLASS(OdGsVisualStyleProperties, OdGsProperties, true),
    CORE_CLASS(OdGsViewportProperties, OdGsProperties, true),
    CORE_CLASS(OdGsBaseModule, OdGsModule, false),
    CORE_CLASS(OdGsBaseVectorizeDevice, OdGsDevice, false),
    CORE_CLASS(OdGsViewImpl, OdGsView, true),
    CORE_CLASS(OdGsExtAccum, OdGiExtAccum, true),
    CORE_CLASS(OdGsLinetyper, OdGiDgLinetyper, true),
    CORE_CLASS(OdGiPointLightTraitsImpl, OdGiPointLightTraits, true),
    CORE_CLASS(OdGiSpotLightTraitsImpl, OdGiSpotLightTraits, true),
    CORE_CLASS(OdGiDistantLightTraitsImpl, OdGiDistantLightTraits, true),
    CORE_CLASS(OdGiPointLightTraits2Impl, OdGiPointLightTraits2, true),
    CORE_CLASS(OdGiSpotLightTraits2Impl, OdGiSpotLightTraits2, true),
    CORE_CLASS(OdGiDistantLightTraits2Impl, OdGiDistantLightTraits2, true),
    CORE_CLASS(OdGiWebLightTraitsImpl, OdGiWebLightTraits, true),
    CORE_CLASS(OdGiSolidBackgroundTraitsImpl, OdGiSolidBackgroundTraits, true),
    CORE_CLASS(OdGiGradientBackgroundTraitsImpl, OdGiGradientBackgroundTraits, true),
    CORE_CLASS(OdGiImageBackgroundTraitsImpl, OdGiImageBackgroundTraits, true),
    CORE_CLASS(OdGiGroundPlaneBackgroundTraitsImpl, OdGiGroundPlaneBackgroundTraits, true),
    CORE_CLASS(OdGiSkyBackgroundTraitsImpl, OdGiSkyBackgroundTraits, true),
    CORE_CLASS(OdGiViewportTraitsImpl, OdGiViewportTraits, true),
    CORE_CLASS(OdGiVisualStyleTraitsImpl, OdGiVisualStyleTraits, true),
    CORE_CLASS(OdGsBackground, OdRxObject, false),
    CORE_CLASS(OdGsSolidBackgroundImpl, OdGsBackground, true),
    CORE_CLASS(OdGsGradientBackgroundImpl, OdGsBackground, true),
    CORE_CLASS(OdGsImageBackgroundImpl, OdGsBackground, true),
    CORE_CLASS(OdGsGroundPlaneBackgroundImpl, OdGsBackground, true),
    CORE_CLASS(OdGsSkyBackgroundImpl, OdGsBackground, true),
    CORE_CLASS(OdGsCullingVolume, OdRxObject, false),
    CORE_CLASS(OdGsOrthoCullingVolume, OdGsCullingVolume, true),
    CORE_CLASS(OdGsFrustumCullingVolume, OdGsCullingVolume, true),
    CORE_CLASS(OdGiRenderEnvironmentTraitsImpl, OdGiRenderEnvironmentTraits, true),
    CORE_CLASS(OdGiRenderSettingsTraitsImpl, OdGiRenderSettingsTraits, true),
    CORE_CLASS(OdGiMentalRayRenderSettingsTraitsImpl, OdGiMentalRayRenderSettingsTraits, true),
    CORE_CLASS(OdGsRenderEnvironmentProperties, OdGsProperties, true),
    CORE_CLASS(OdGsRenderSettingsProperties, OdGsProperties, true),
    CORE_CLASS(OdGsBaseModel, OdGsModel, true),
    CORE_CLASS(OdSiSpatialIndex, OdRxObject, false),
};
#undef CORE_CLASS
constexpr int kCoreClassCount = int(sizeof(kCoreClasses) / sizeof(kCoreClasses[0]));

// The removal order, by index into kCoreClasses.
const int kRemovalOrder[] = {
    48, 47, 45, 46, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33,
    13, 12, 11, 10, 9, 8, 6, 1, 2, 3, 4, 5, 0, 7, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
static_assert(sizeof(kRemovalOrder) / sizeof(kRemovalOrder[0]) == kCoreClassCount, "every class is removed");

int registeredCount()
{
  int n = 0;
  for (const CoreClass& c : kCoreClasses) n += c.desc() != nullptr;
  return n;
}

// After a start or an end that stopped part way: what is still registered goes.
void removeWhatIsLeft()
{
  for (int i : kRemovalOrder)
    if (kCoreClasses[i].desc()) kCoreClasses[i].uninit();
}

// ... and the module starts whole again for the graphics interfaces' end.
void removeWhatIsLeftAndLoad()
{
  removeWhatIsLeft();
  ASSERT_EQ(0, registeredCount());
  loadGsCoreModule();
  EXPECT_EQ(kCoreClassCount, registeredCount());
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

// What the registry and the interface module held before the module was loaded.
struct Holds
{
  int nodes = allocatorRefs(0);
  int metafiles = allocatorRefs(1);
  long interfaces = odGiModule()->numRefs();
};

// A failed start or end leaves no hold of the module behind once the classes it left are gone.
void expectHoldsGivenBackWhenTheRestIsRemoved(const Holds& before)
{
  EXPECT_EQ(before.nodes, allocatorRefs(0));
  EXPECT_EQ(before.metafiles, allocatorRefs(1));
  removeWhatIsLeft();
  // (A registered class whose parent is a conveyor class holds the interface module too.)
  EXPECT_EQ(before.interfaces, odGiModule()->numRefs());
}

TEST(GsCoreModule, EveryClassIsRegisteredWithItsParentAndItsConstructorWhereItHasOne)
{
  GraphicsKitScope kit;
  for (const CoreClass& c : kCoreClasses) {
    OdRxClass* cls = c.desc();
    ASSERT_NE(nullptr, cls) << c.name;
    EXPECT_EQ(OdString(c.name), cls->getClassName());
    EXPECT_EQ(c.parent(), cls->getParentClass()) << c.name;
    EXPECT_EQ(c.constructs, cls->getConstructor() != nullptr) << c.name;
    if (c.constructs) {
      OdRxObjectPtr made = cls->createInstance();
      ASSERT_FALSE(made.isNull()) << c.name;
      EXPECT_TRUE(made->isA() && made->isA()->isDerivedFrom(cls)) << c.name;
    }
  }
  // The interfaces of the database's accessor and image loader come with the graphics-interface
  // module, not with this one.
  unloadGsCoreModule();
  EXPECT_EQ(0, registeredCount());
  EXPECT_NE(nullptr, OdGiIndirectEntityAccessor::desc());
  EXPECT_NE(nullptr, OdGiRasterImageLoaderPE::desc());
  loadGsCoreModule();
}

TEST(GsCoreModule, TheGraphicsInterfacesHoldItOnceAndEachGraphicsModuleOnceMore)
{
  GraphicsKitScope kit;
  ASSERT_NE(nullptr, odGsCoreModule());
  EXPECT_EQ(OdString(OD_T("DO_Ze.dll")), odGsCoreModule()->moduleName());
  EXPECT_EQ(1, odGsCoreModule()->numRefs());
  EXPECT_EQ(kCoreClassCount, registeredCount());

  loadPlainModule(OD_T("PlainA.txv"));
  loadPlainModule(OD_T("PlainB.txv"));
  EXPECT_EQ(3, odGsCoreModule()->numRefs());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainA.txv")));
  EXPECT_EQ(2, odGsCoreModule()->numRefs());
  EXPECT_EQ(kCoreClassCount, registeredCount());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainB.txv")));
  EXPECT_EQ(1, odGsCoreModule()->numRefs());
}

// Two graphics modules alone: the second start finds the module the first one loaded; the
// classes stay until the second module goes.
TEST(GsCoreModule, TwoGraphicsModulesCountTwoAndTheSecondUnloadRemovesTheClasses)
{
  GraphicsKitScope kit;
  unloadGsCoreModule();   // the graphics interfaces' reference
  ASSERT_EQ(nullptr, odGsCoreModule());
  loadPlainModule(OD_T("PlainA.txv"));
  loadPlainModule(OD_T("PlainB.txv"));
  ASSERT_NE(nullptr, odGsCoreModule());
  EXPECT_EQ(2, odGsCoreModule()->numRefs());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainA.txv")));
  ASSERT_NE(nullptr, odGsCoreModule());
  EXPECT_EQ(1, odGsCoreModule()->numRefs());
  EXPECT_EQ(kCoreClassCount, registeredCount());
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("PlainB.txv")));
  EXPECT_EQ(nullptr, odGsCoreModule());
  EXPECT_EQ(0, registeredCount());
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(0)) << "the node allocator goes with the module";
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(1)) << "the metafile allocator goes with the module";
  loadGsCoreModule();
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
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(1));
  EXPECT_TRUE(odRuntimeLinker()->findModule(OD_T("DO_Ze.dll")).isNull());
  EXPECT_EQ(eNotInitializedYet, resultOf([] { unloadGsCoreModule(); })) << "no module to release";

  loadGsCoreModule();
  EXPECT_EQ(kCoreClassCount, registeredCount());
  for (const CoreClass& c : kCoreClasses)
    EXPECT_EQ(eExtendedError, resultOf([&c] { c.init(); })) << c.name << " is registered exactly once";
  EXPECT_FALSE(OdGsBaseModel::createObject().isNull());
  EXPECT_FALSE(OdGsViewportProperties::desc()->createInstance().isNull());
  // The node allocator hands out memory again.
  CAllocator* nodes = odGiChunkAllocatorPeek(0);
  ASSERT_NE(nullptr, nodes);
  void* block = nodes->alloc(sizeof(OdGsLayerNode));
  ASSERT_NE(nullptr, block);
  EXPECT_TRUE(nodes->owns(block));
  nodes->release(block);
}

// A class still registered stops the start at it, for each row of the table: the classes
// before it stay registered, none after it is, and the module gives back what it took.
TEST(GsCoreModule, AClassStillRegisteredStopsTheStartAtThatClass)
{
  GraphicsKitScope kit;
  unloadGsCoreModule();
  const Holds before;
  for (int k = 0; k < kCoreClassCount; ++k) {
    SCOPED_TRACE(kCoreClasses[k].name);
    kCoreClasses[k].init();   // left behind by someone else
    EXPECT_EQ(eExtendedError, resultOf([] { loadGsCoreModule(); }));
    EXPECT_EQ(nullptr, odGsCoreModule());
    for (int i = 0; i < kCoreClassCount; ++i)
      EXPECT_EQ(i <= k, kCoreClasses[i].desc() != nullptr) << kCoreClasses[i].name;
    expectHoldsGivenBackWhenTheRestIsRemoved(before);
  }
  removeWhatIsLeftAndLoad();
}

// A class missing stops the end at it, for each place of the removal order: the classes
// removed before it are gone, those after it stay; the module manager drops the module all the
// same, and the module's holds on the allocators and the interface module go with it.
TEST(GsCoreModule, AMissingClassStopsTheEndAtThatClassAndTheModuleGoes)
{
  GraphicsKitScope kit;
  unloadGsCoreModule();
  const Holds before;
  loadGsCoreModule();
  const long giRefsLoaded = odGiModule()->numRefs();
  for (int place = 0; place < kCoreClassCount; ++place) {
    const int missing = kRemovalOrder[place];
    SCOPED_TRACE(kCoreClasses[missing].name);
    kCoreClasses[missing].uninit();
    unloadGsCoreModule();   // the module manager reports the failure and drops the module
    EXPECT_EQ(nullptr, odGsCoreModule());
    EXPECT_TRUE(odRuntimeLinker()->findModule(OD_T("DO_Ze.dll")).isNull());
    for (int p = 0; p < kCoreClassCount; ++p) {
      const CoreClass& c = kCoreClasses[kRemovalOrder[p]];
      EXPECT_EQ(p > place, c.desc() != nullptr) << c.name;
    }
    expectHoldsGivenBackWhenTheRestIsRemoved(before);
    removeWhatIsLeftAndLoad();
    EXPECT_EQ(giRefsLoaded, odGiModule()->numRefs());
  }
}

// The module's entry makes a fresh module object of the name; the last release gives back the
// two allocators and the interface module; a release without a module raises 254 and changes
// nothing.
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
  const long giRefs = odGiModule()->numRefs();
  unloadGsCoreModule();   // the graphics interfaces' reference
  EXPECT_EQ(nullptr, odGsCoreModule());
  EXPECT_EQ(nullptr, OdGiVisualStyleTraitsImpl::desc());
  EXPECT_EQ(refs0 - 1, allocatorRefs(0));
  EXPECT_EQ(refs1 - 1, allocatorRefs(1));
  EXPECT_EQ(1, odGiModule()->numRefs()) << "only the graphics interfaces' hold is left";
  EXPECT_EQ(eNotInitializedYet, resultOf([] { unloadGsCoreModule(); })) << "nothing to release";
  EXPECT_EQ(nullptr, odGsCoreModule());
  loadGsCoreModule();
  EXPECT_EQ(refs0, allocatorRefs(0));
  EXPECT_EQ(giRefs, odGiModule()->numRefs());
}

// Nodes hold the node allocator themselves: a model that outlives the core module keeps its
// nodes' memory, and the allocator goes with the last node.
TEST(GsCoreModule, NodesOutlivingTheModuleKeepTheirMemoryUntilTheyGo)
{
  GraphicsKitScope kit;
  OdSmartPtr<OdGsBaseModel> model = OdGsBaseModel::createObject();
  OdDbStub* space = reinterpret_cast<OdDbStub*>(std::uintptr_t(16));
  model->addContainer(space);
  OdGsContainerNode* container = model->containerNode(space);
  ASSERT_NE(nullptr, container);
  unloadGsCoreModule();   // the graphics interfaces' reference
  ASSERT_EQ(nullptr, odGsCoreModule());
  CAllocator* nodes = odGiChunkAllocatorPeek(0);
  ASSERT_NE(nullptr, nodes) << "the node holds it";
  EXPECT_TRUE(nodes->owns(container));
  EXPECT_EQ(space, container->drawableId());
  model.release();
  EXPECT_EQ(nullptr, odGiChunkAllocatorPeek(0));
  loadGsCoreModule();
}

TEST(GsCoreModule, AGraphicsModuleWhoseStartDidNotLoadItReleasesNothing)
{
  GraphicsKitScope kit;
  OdRxStaticModule<PlainModule> module(OD_T("Plain.txv"));
  module.uninitApplication();
  EXPECT_EQ(1, odGsCoreModule()->numRefs());
}
}  // namespace
