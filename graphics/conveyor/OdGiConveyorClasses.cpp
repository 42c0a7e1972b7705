// Registration of the conveyor stage classes.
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
#include "graphics/gi/OdGiInterfaces.h"
#include "graphics/gi/linetyper/OdGiLinetypeApplier.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/gi/metafile/OdGiMetafiler.h"
#include "graphics/gi/plotgen/OdGiPlotGenerator.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gi/selection/OdGiRectIntersDetector.h"
#include "graphics/gi/selection/OdGiSelector.h"

void odGiInitializeConveyorClasses()
{
  OdGiConveyorNode::rxInit();
  OdGiConveyorEmbranchment::rxInit();
  OdGiExtAccum::rxInit();
  OdGiSpatialFilter::rxInit();
  OdGiHLRemover::rxInit();
  OdGiHlrResults::rxInit();
  OdGiOrthoPrismIntersector::rxInit();
  OdGiModelToViewProc::rxInit();
  OdGiOrthoClipper::rxInit();
  OdGiPerspectivePreprocessor::rxInit();
  OdGiXYProjector::rxInit();
  OdGiPlaneProjector::rxInit();
  OdGiXform::rxInit();
  OdGiXformOptimizer::rxInit();
  OdGiTranslationXform::rxInit();
  OdGiLinetypeApplier::rxInit();
  OdGiLinetyper::rxInit();
  OdGiGeometryMetafile::rxInit();
  OdGiMetafiler::rxInit();
  OdGiSelectProc::rxInit();
  OdGiSelector::rxInit();
  OdGiRectIntersDetector::rxInit();
  OdGiPlotGenerator::rxInit();
}

void odGiUninitializeConveyorClasses()
{
  OdGiPlotGenerator::rxUninit();
  OdGiRectIntersDetector::rxUninit();
  OdGiSelector::rxUninit();
  OdGiSelectProc::rxUninit();
  OdGiMetafiler::rxUninit();
  OdGiGeometryMetafile::rxUninit();
  OdGiLinetyper::rxUninit();
  OdGiLinetypeApplier::rxUninit();
  OdGiTranslationXform::rxUninit();
  OdGiXformOptimizer::rxUninit();
  OdGiXform::rxUninit();
  OdGiPlaneProjector::rxUninit();
  OdGiXYProjector::rxUninit();
  OdGiPerspectivePreprocessor::rxUninit();
  OdGiOrthoClipper::rxUninit();
  OdGiModelToViewProc::rxUninit();
  OdGiOrthoPrismIntersector::rxUninit();
  OdGiHlrResults::rxUninit();
  OdGiHLRemover::rxUninit();
  OdGiSpatialFilter::rxUninit();
  OdGiExtAccum::rxUninit();
  OdGiConveyorEmbranchment::rxUninit();
  OdGiConveyorNode::rxUninit();
}
