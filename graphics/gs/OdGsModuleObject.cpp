// The graphics core module: registration of the graphics system's classes.
#include "graphics/gs/OdGsModuleObject.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "graphics/gi/OdGiViewportTraitsImpl.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gs/OdGsCullingVolume.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsLinetyper.h"
#include "graphics/gs/OdGsViewportProperties.h"
#include "graphics/gs/OdGsVisualStyleProperties.h"
#include "graphics/gs/OdSiSpatialIndex.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
OdGsModuleObject* s_pCurrent = nullptr;   // the loaded module object; the module manager owns it

struct ClassEntry
{
  void (*init)();
  void (*uninit)();
};
#define GS_CLASS(Class) {&Class::rxInit, &Class::rxUninit}
// Registration order: the trait classes first, then the graphics system's own classes, each
// after its parent.
const ClassEntry kClasses[] = {
    GS_CLASS(OdGiViewportTraitsImpl),
    GS_CLASS(OdGiVisualStyleTraitsImpl),
    GS_CLASS(OdGiIndirectEntityAccessor),
    GS_CLASS(OdGiRasterImageLoaderPE),
    GS_CLASS(OdGsBaseModel),
    GS_CLASS(OdGsProperties),
    GS_CLASS(OdGsVisualStyleProperties),
    GS_CLASS(OdGsViewportProperties),
    GS_CLASS(OdGsBaseModule),
    GS_CLASS(OdGsBaseVectorizeDevice),
    GS_CLASS(OdGsViewImpl),
    GS_CLASS(OdGsExtAccum),
    GS_CLASS(OdGsLinetyper),
    GS_CLASS(OdGsCullingVolume),
    GS_CLASS(OdGsOrthoCullingVolume),
    GS_CLASS(OdGsFrustumCullingVolume),
    GS_CLASS(OdSiSpatialIndex),
    GS_CLASS(OdGsNode),
    GS_CLASS(OdGsContainerNode),
    GS_CLASS(OdGsLayerNode),
};
// Removal order: the graphics system's own classes, each before its parent, then the trait
// classes (viewport traits, then visual-style traits).
const ClassEntry kRemoval[] = {
    GS_CLASS(OdGsLayerNode),
    GS_CLASS(OdGsContainerNode),
    GS_CLASS(OdGsNode),
    GS_CLASS(OdSiSpatialIndex),
    GS_CLASS(OdGsFrustumCullingVolume),
    GS_CLASS(OdGsOrthoCullingVolume),
    GS_CLASS(OdGsCullingVolume),
    GS_CLASS(OdGsViewportProperties),
    GS_CLASS(OdGsVisualStyleProperties),
    GS_CLASS(OdGsProperties),
    GS_CLASS(OdGsBaseModule),
    GS_CLASS(OdGsBaseVectorizeDevice),
    GS_CLASS(OdGsViewImpl),
    GS_CLASS(OdGsExtAccum),
    GS_CLASS(OdGsLinetyper),
    GS_CLASS(OdGsBaseModel),
    GS_CLASS(OdGiRasterImageLoaderPE),
    GS_CLASS(OdGiIndirectEntityAccessor),
    GS_CLASS(OdGiViewportTraitsImpl),
    GS_CLASS(OdGiVisualStyleTraitsImpl),
};
#undef GS_CLASS
}  // namespace

OdRxModule* odGsModuleEntry(const OdString& name) { return OdRxStaticModule<OdGsModuleObject>::createModule(name); }

OdRxModule* odGsCreateModule() { return odRuntimeLoadOrCreateModule(OdString(odGsCoreModuleName()), &odGsModuleEntry); }

void OdGsModuleObject::initApplication()
{
  s_pCurrent = this;
  // The graphics system stands on the conveyor classes: it holds the graphics-interface module.
  odGiLoadModule();
  // The shared allocators of cache nodes (0) and entity metafiles (1) live while it does.
  odGiChunkAllocator(0, true);
  odGiChunkAllocator(1, true);
  try {
    for (const ClassEntry& entry : kClasses) entry.init();
  } catch (...) {
    // The module manager deletes a module whose start failed: what it took goes back.
    odGiChunkAllocator(1, false);
    odGiChunkAllocator(0, false);
    odGiUnloadModule();
    s_pCurrent = nullptr;
    throw;
  }
}

void OdGsModuleObject::uninitApplication()
{
  try {
    for (const ClassEntry& entry : kRemoval) entry.uninit();
  } catch (...) {
    // The module manager deletes the module all the same: its hold on the interface module goes.
    odGiUnloadModule();
    throw;
  }
  odGiChunkAllocator(1, false);
  odGiChunkAllocator(0, false);
  odGiUnloadModule();
  s_pCurrent = nullptr;
}

const OdChar* odGsCoreModuleName() { return OD_T("DO_Ze.dll"); }

OdRxModule* odGsCoreModule() { return s_pCurrent; }

void loadGsCoreModule() { odRuntimeHoldModule(&odGsCoreModule, OdString(odGsCoreModuleName()), &odGsModuleEntry); }

void unloadGsCoreModule()
{
  if (odRuntimeReleaseModule(s_pCurrent)) s_pCurrent = nullptr;
}
