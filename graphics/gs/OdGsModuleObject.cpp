// The graphics core module: registration of the graphics system's classes.
#include "graphics/gs/OdGsModuleObject.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "graphics/gi/OdGiLightTraitsImpl.h"
#include "graphics/gi/OdGiRenderSettingsTraitsImpl.h"
#include "graphics/gi/OdGiViewportTraitsImpl.h"
#include "graphics/gi/OdGiVisualStyleTraitsImpl.h"
#include "graphics/gs/OdGsBackground.h"
#include "graphics/gs/OdGsBackgroundProperties.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsBlockNode.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "graphics/gs/OdGsLayerNode.h"
#include "graphics/gs/OdGsLightNode.h"
#include "graphics/gs/OdGsMaterialCache.h"
#include "graphics/gs/OdGsMaterialNode.h"
#include "graphics/gs/OdGsCullingVolume.h"
#include "graphics/gs/OdGsExtAccum.h"
#include "graphics/gs/OdGsLinetyper.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "graphics/gs/OdGsRenderEnvironmentProperties.h"
#include "graphics/gs/OdGsRenderSettingsProperties.h"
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
// The traits implementations the cache fills, in the order both tables take them.
#define GS_TRAITS_CLASSES                            \
  GS_CLASS(OdGiPointLightTraitsImpl),                \
      GS_CLASS(OdGiSpotLightTraitsImpl),             \
      GS_CLASS(OdGiDistantLightTraitsImpl),          \
      GS_CLASS(OdGiPointLightTraits2Impl),           \
      GS_CLASS(OdGiSpotLightTraits2Impl),            \
      GS_CLASS(OdGiDistantLightTraits2Impl),         \
      GS_CLASS(OdGiWebLightTraitsImpl),              \
      GS_CLASS(OdGiSolidBackgroundTraitsImpl),       \
      GS_CLASS(OdGiGradientBackgroundTraitsImpl),    \
      GS_CLASS(OdGiImageBackgroundTraitsImpl),       \
      GS_CLASS(OdGiGroundPlaneBackgroundTraitsImpl), \
      GS_CLASS(OdGiSkyBackgroundTraitsImpl),         \
      GS_CLASS(OdGiViewportTraitsImpl),              \
      GS_CLASS(OdGiVisualStyleTraitsImpl),
// Registration order: the cache nodes, the property objects, the base module, device and view,
// the extents accumulator and linetyper, the traits implementations the cache fills (lights,
// backgrounds, viewport, visual style), the background drawing classes, the culling volumes, the
// render setup's traits and properties, then the model and the spatial index; each class after
// its parent.
const ClassEntry kClasses[] = {
    GS_CLASS(OdGsNode),
    GS_CLASS(OdGsContainerNode),
    GS_CLASS(OdGsEntityNode),
    GS_CLASS(OdGsBlockReferenceNode),
    GS_CLASS(OdGsMInsertBlockNode),
    GS_CLASS(OdGsBlockNode),
    GS_CLASS(OdGsLayerNode),
    GS_CLASS(OdGsLightNode),
    GS_CLASS(OdGsMaterialNode),
    GS_CLASS(OdGsMaterialCache),
    GS_CLASS(OdGsProperties),
    GS_CLASS(OdGsBackgroundProperties),
    GS_CLASS(OdGsVisualStyleProperties),
    GS_CLASS(OdGsViewportProperties),
    GS_CLASS(OdGsBaseModule),
    GS_CLASS(OdGsBaseVectorizeDevice),
    GS_CLASS(OdGsViewImpl),
    GS_CLASS(OdGsExtAccum),
    GS_CLASS(OdGsLinetyper),
    GS_TRAITS_CLASSES
    GS_CLASS(OdGsBackground),
    GS_CLASS(OdGsSolidBackgroundImpl),
    GS_CLASS(OdGsGradientBackgroundImpl),
    GS_CLASS(OdGsImageBackgroundImpl),
    GS_CLASS(OdGsGroundPlaneBackgroundImpl),
    GS_CLASS(OdGsSkyBackgroundImpl),
    GS_CLASS(OdGsCullingVolume),
    GS_CLASS(OdGsOrthoCullingVolume),
    GS_CLASS(OdGsFrustumCullingVolume),
    GS_CLASS(OdGiRenderEnvironmentTraitsImpl),
    GS_CLASS(OdGiRenderSettingsTraitsImpl),
    GS_CLASS(OdGiMentalRayRenderSettingsTraitsImpl),
    GS_CLASS(OdGsRenderEnvironmentProperties),
    GS_CLASS(OdGsRenderSettingsProperties),
    // The graphics system's further classes: the model and the spatial index.
    GS_CLASS(OdGsBaseModel),
    GS_CLASS(OdSiSpatialIndex),
};
// Removal order: the further classes, the render setup's properties and traits, the culling
// volumes, the background drawing classes, the property objects, the cache nodes, the base
// module, device and view, the extents accumulator and linetyper, then the other traits
// implementations in registration order.
const ClassEntry kRemoval[] = {
    GS_CLASS(OdSiSpatialIndex),
    GS_CLASS(OdGsBaseModel),
    GS_CLASS(OdGsRenderEnvironmentProperties),
    GS_CLASS(OdGsRenderSettingsProperties),
    GS_CLASS(OdGiMentalRayRenderSettingsTraitsImpl),
    GS_CLASS(OdGiRenderSettingsTraitsImpl),
    GS_CLASS(OdGiRenderEnvironmentTraitsImpl),
    GS_CLASS(OdGsFrustumCullingVolume),
    GS_CLASS(OdGsOrthoCullingVolume),
    GS_CLASS(OdGsCullingVolume),
    GS_CLASS(OdGsSkyBackgroundImpl),
    GS_CLASS(OdGsGroundPlaneBackgroundImpl),
    GS_CLASS(OdGsImageBackgroundImpl),
    GS_CLASS(OdGsGradientBackgroundImpl),
    GS_CLASS(OdGsSolidBackgroundImpl),
    GS_CLASS(OdGsBackground),
    GS_CLASS(OdGsViewportProperties),
    GS_CLASS(OdGsVisualStyleProperties),
    GS_CLASS(OdGsBackgroundProperties),
    GS_CLASS(OdGsProperties),
    GS_CLASS(OdGsMaterialCache),
    GS_CLASS(OdGsMaterialNode),
    GS_CLASS(OdGsLayerNode),
    GS_CLASS(OdGsContainerNode),
    GS_CLASS(OdGsEntityNode),
    GS_CLASS(OdGsBlockReferenceNode),
    GS_CLASS(OdGsMInsertBlockNode),
    GS_CLASS(OdGsBlockNode),
    GS_CLASS(OdGsNode),
    GS_CLASS(OdGsLightNode),
    GS_CLASS(OdGsBaseModule),
    GS_CLASS(OdGsBaseVectorizeDevice),
    GS_CLASS(OdGsViewImpl),
    GS_CLASS(OdGsExtAccum),
    GS_CLASS(OdGsLinetyper),
    GS_TRAITS_CLASSES
};
#undef GS_TRAITS_CLASSES
#undef GS_CLASS
}  // namespace

OdRxModule* odGsModuleEntry(const OdString& name) { return OdRxStaticModule<OdGsModuleObject>::createModule(name); }

OdRxModule* odGsCreateModule() { return odRuntimeLoadOrCreateModule(OdString(odGsCoreModuleName()), &odGsModuleEntry); }

namespace
{
// What the start took, given back in reverse: the metafile and node allocators, then the
// graphics-interface module; the module is no longer the current one.
void releaseModuleHolds()
{
  odGiChunkAllocator(1, false);
  odGiChunkAllocator(0, false);
  odGiUnloadModule();
  s_pCurrent = nullptr;
}
}  // namespace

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
    // The module manager deletes a module whose start failed.
    releaseModuleHolds();
    throw;
  }
}

void OdGsModuleObject::uninitApplication()
{
  try {
    for (const ClassEntry& entry : kRemoval) entry.uninit();
  } catch (...) {
    // The module manager deletes the module all the same: its holds go with it.
    releaseModuleHolds();
    throw;
  }
  releaseModuleHolds();
}

const OdChar* odGsCoreModuleName() { return OD_T("DO_Ze.dll"); }

OdRxModule* odGsCoreModule() { return s_pCurrent; }

void loadGsCoreModule() { odRuntimeHoldModule(&odGsCoreModule, OdString(odGsCoreModuleName()), &odGsModuleEntry); }

void unloadGsCoreModule()
{
  if (odRuntimeReleaseModule(s_pCurrent)) s_pCurrent = nullptr;
}
