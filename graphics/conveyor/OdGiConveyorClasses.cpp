// Registration of the conveyor stage classes, in the graphics-interface module's fixed orders.
#include "graphics/conveyor/nodes/OdGiConveyorEmbranchment.h"
#include "graphics/conveyor/nodes/OdGiExtAccum.h"
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include "graphics/conveyor/nodes/OdGiOrthoClipper.h"
#include "graphics/conveyor/nodes/OdGiOrthoPrismIntersector.h"
#include "graphics/conveyor/nodes/OdGiPerspectivePreprocessor.h"
#include "graphics/conveyor/nodes/OdGiPlaneProjector.h"
#include "graphics/conveyor/nodes/OdGiSpatialFilter.h"
#include "graphics/conveyor/nodes/OdGiTranslationXform.h"
#include "graphics/conveyor/nodes/OdGiXYProjector.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiIndirectEntityAccessor.h"
#include "graphics/gi/OdGiInterfaces.h"
#include "graphics/gi/OdGiRasterImageLoader.h"
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "graphics/gi/linetyper/OdGiLinetypeApplier.h"
#include "graphics/gi/materials/OdGiMapperItem.h"
#include "graphics/gi/materials/OdGiMaterialTextureData.h"
#include "graphics/gi/materials/OdGiMaterialTextureEntry.h"
#include "graphics/gi/materials/OdGiMaterialTextureManager.h"
#include "graphics/gi/materials/OdGiProceduralGenerator.h"
#include "graphics/gi/materials/OdGiMapperItemEntry.h"
#include "graphics/gi/materials/OdGiMaterialItem.h"
#include "graphics/gi/materials/OdGiNoiseGenerator.h"
#include "graphics/gi/linetyper/OdGiDgLinetyper.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gi/plotgen/OdGiPlotGenerator.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gi/selection/OdGiRectIntersDetector.h"
#include "graphics/gi/selection/OdGiSelector.h"

namespace
{
struct ClassEntry
{
  void (*init)();
  void (*uninit)();
};
#define GI_CLASS(Class) {&Class::rxInit, &Class::rxUninit}
// Registration: each class after its parent.
const ClassEntry kRegistration[] = {
    GI_CLASS(OdGiHlrResults),          GI_CLASS(OdGiConveyorNode),
    GI_CLASS(OdGiLinetypeApplier),     GI_CLASS(OdGiConveyorEmbranchment),
    GI_CLASS(OdGiExtAccum),            GI_CLASS(OdGiHLRemover),
    GI_CLASS(OdGiLinetyper),           GI_CLASS(OdGiModelToViewProc),
    GI_CLASS(OdGiOrthoClipper),        GI_CLASS(OdGiOrthoPrismIntersector),
    GI_CLASS(OdGiPerspectivePreprocessor), GI_CLASS(OdGiRectIntersDetector),
    GI_CLASS(OdGiSelector),            GI_CLASS(OdGiSpatialFilter),
    GI_CLASS(OdGiXform),               GI_CLASS(OdGiMetafiler),
    GI_CLASS(OdGiGeometryMetafile),    GI_CLASS(OdGiSelectProc),
    GI_CLASS(OdGiPlotGenerator),       GI_CLASS(OdGiProceduralGeneratorPE),
    GI_CLASS(OdGiProceduralGenerator), GI_CLASS(OdGiMaterialTextureData),
    GI_CLASS(OdGiDefaultMaterialTextureDataImpl), GI_CLASS(OdGiMaterialTextureLoadPE),
    GI_CLASS(OdGiMaterialTextureLoaderExt), GI_CLASS(OdGiMaterialTextureManager),
    GI_CLASS(OdGiMaterialTextureEntry), GI_CLASS(OdGiMaterialItem),
    GI_CLASS(OdGiMaterialRenderItem),  GI_CLASS(OdGiMapperItemEntry),
    GI_CLASS(OdGiMapperItem),          GI_CLASS(OdGiMapperRenderItem),
    GI_CLASS(OdGiNoiseGenerator),
    GI_CLASS(OdGiRasterImageLoaderPE), GI_CLASS(OdGiRasterImageLoader),
    GI_CLASS(OdGiXYProjector),         GI_CLASS(OdGiPlaneProjector),
    GI_CLASS(OdGiXformOptimizer),      GI_CLASS(OdGiTranslationXform),
    GI_CLASS(OdGiIndirectEntityAccessor), GI_CLASS(OdGiDgLinetyper),
};
// Removal: not the reverse; a class may go before its children, whose descriptors hold it.
const ClassEntry kRemoval[] = {
    GI_CLASS(OdGiPlotGenerator),       GI_CLASS(OdGiHlrResults),
    GI_CLASS(OdGiIndirectEntityAccessor), GI_CLASS(OdGiTranslationXform),
    GI_CLASS(OdGiXformOptimizer),      GI_CLASS(OdGiPlaneProjector),
    GI_CLASS(OdGiXYProjector),         GI_CLASS(OdGiRasterImageLoader),
    GI_CLASS(OdGiRasterImageLoaderPE),
    GI_CLASS(OdGiNoiseGenerator),      GI_CLASS(OdGiMapperRenderItem),
    GI_CLASS(OdGiMapperItem),          GI_CLASS(OdGiMapperItemEntry),
    GI_CLASS(OdGiMaterialRenderItem),  GI_CLASS(OdGiMaterialItem),
    GI_CLASS(OdGiMaterialTextureEntry), GI_CLASS(OdGiMaterialTextureManager),
    GI_CLASS(OdGiMaterialTextureLoaderExt), GI_CLASS(OdGiMaterialTextureLoadPE),
    GI_CLASS(OdGiDefaultMaterialTextureDataImpl), GI_CLASS(OdGiMaterialTextureData),
    GI_CLASS(OdGiProceduralGenerator), GI_CLASS(OdGiProceduralGeneratorPE),
    GI_CLASS(OdGiLinetypeApplier),     GI_CLASS(OdGiConveyorEmbranchment),
    GI_CLASS(OdGiExtAccum),            GI_CLASS(OdGiHLRemover),
    GI_CLASS(OdGiLinetyper),           GI_CLASS(OdGiModelToViewProc),
    GI_CLASS(OdGiOrthoClipper),        GI_CLASS(OdGiOrthoPrismIntersector),
    GI_CLASS(OdGiPerspectivePreprocessor), GI_CLASS(OdGiRectIntersDetector),
    GI_CLASS(OdGiSelector),            GI_CLASS(OdGiSpatialFilter),
    GI_CLASS(OdGiXform),               GI_CLASS(OdGiConveyorNode),
    GI_CLASS(OdGiMetafiler),           GI_CLASS(OdGiGeometryMetafile),
    GI_CLASS(OdGiSelectProc),          GI_CLASS(OdGiDgLinetyper),
};
#undef GI_CLASS
}  // namespace

void odGiInitializeConveyorClasses()
{
  for (const ClassEntry& entry : kRegistration) entry.init();
}

void odGiUninitializeConveyorClasses()
{
  for (const ClassEntry& entry : kRemoval) entry.uninit();
}
