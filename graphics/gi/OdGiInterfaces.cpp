// The run-time classes and default bodies of the graphics interfaces.
#include "graphics/gi/OdGiInterfaces.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiLayerTraits.h"
#include "graphics/gi/OdGiLinetypeTraits.h"
#include "graphics/gi/linetyper/OdGiDgLinetypeTraits.h"
#include "graphics/gi/OdGiModuleObject.h"
#include "graphics/gi/OdGiTextStyleTraits.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiSelfGdiDrawable.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdPsPlotStyle.h"
#include "graphics/gi/OdPsPlotStyleServices.h"
#include "graphics/gi/OdPsPlotStyleTable.h"
#include "graphics/gs/OdGsCache.h"
#include "graphics/gs/OdGsModel.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsView.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdRxClass.h"
#include "runtime/gi/OdGiDrawable.h"

KIT_RX_DEFINE(OdGiCommonDraw, OdRxObject);
KIT_RX_DEFINE(OdGiWorldDraw, OdGiCommonDraw);
KIT_RX_DEFINE(OdGiViewportDraw, OdGiCommonDraw);
KIT_RX_DEFINE(OdGiGeometry, OdRxObject);
KIT_RX_DEFINE(OdGiViewportGeometry, OdGiGeometry);
KIT_RX_DEFINE(OdGiWorldGeometry, OdGiGeometry);
KIT_RX_DEFINE(OdGiSubEntityTraits, OdGiDrawableTraits);
KIT_RX_DEFINE(OdGiLayerTraits, OdGiDrawableTraits);
KIT_RX_DEFINE(OdGiLinetypeTraits, OdGiDrawableTraits);
KIT_RX_DEFINE(OdGiDgLinetypeTraits, OdGiDrawableTraits);
KIT_RX_DEFINE(OdGiTextStyleTraits, OdGiDrawableTraits);
KIT_RX_DEFINE(OdGiViewportTraits, OdGiDrawableTraits);
KIT_RX_DEFINE(OdGiViewport, OdRxObject);
OdGePoint3d OdGiViewport::getCameraLocation() const { return OdGePoint3d(); }
OdGePoint3d OdGiViewport::getCameraTarget() const { return OdGePoint3d(); }
OdGeVector3d OdGiViewport::getCameraUpVector() const { return OdGeVector3d::kYAxis; }
OdGeVector3d OdGiViewport::viewDirection() const { return OdGeVector3d::kZAxis; }
OdUInt32 OdGiViewport::viewportId() const { return OdUInt32(-1); }
OdInt16 OdGiViewport::windowId() const { return -1; }
bool OdGiViewport::getFrontAndBackClipValues(bool& frontOn, bool& backOn, double& front, double& back) const
{
  frontOn = backOn = false;
  front = back = 0.0;
  return false;
}
double OdGiViewport::linetypeScaleMultiplier() const { return 1.0; }
double OdGiViewport::subPixelSize() const { return 0.0; }
bool OdGiViewport::measuringExtents() const { return false; }
void OdGiViewport::getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& pixelArea) const
{
  pixelArea = OdGePoint2d(0.0, 0.0);
}
KIT_RX_DEFINE(OdGiContext, OdRxObject);
KIT_RX_DEFINE(OdGiPolyline, OdRxObject);
KIT_RX_DEFINE(OdGsCache, OdRxObject);
KIT_RX_DEFINE(OdGsModel, OdRxObject);
KIT_RX_DEFINE(OdGsView, OdRxObject);
KIT_RX_DEFINE(OdGiSelfGdiDrawable, OdRxObject);

void odGiInitializeInterfaces()
{
  OdGiContext::rxInit();
  OdGiCommonDraw::rxInit();
  OdGiWorldDraw::rxInit();
  OdGiViewportDraw::rxInit();
  OdGiGeometry::rxInit();
  OdGiViewportGeometry::rxInit();
  OdGiWorldGeometry::rxInit();
  OdGiSubEntityTraits::rxInit();
  OdGiLayerTraits::rxInit();
  OdGiLinetypeTraits::rxInit();
  OdGiDgLinetypeTraits::rxInit();
  OdGiTextStyleTraits::rxInit();
  OdGiViewportTraits::rxInit();
  OdGiViewport::rxInit();
  OdGsModel::rxInit();
  OdGsCache::rxInit();
  OdGiPolyline::rxInit();
  OdGsView::rxInit();
  OdGiSelfGdiDrawable::rxInit();
  OdGsDevice::rxInit();
  OdGsModule::rxInit();
  OdPsPlotStyleServices::rxInit();
  OdPsPlotStyleTable::rxInit();
  OdPsPlotStyle::rxInit();
  // The conveyor classes come with the graphics-interface module, the graphics system's own
  // with the graphics core module.
  odGiLoadModule();
  loadGsCoreModule();
}

void odGiUninitializeInterfaces()
{
  unloadGsCoreModule();
  odGiUnloadModule();
  OdPsPlotStyle::rxUninit();
  OdPsPlotStyleTable::rxUninit();
  OdPsPlotStyleServices::rxUninit();
  OdGsModule::rxUninit();
  OdGsDevice::rxUninit();
  OdGiSelfGdiDrawable::rxUninit();
  OdGsView::rxUninit();
  OdGiPolyline::rxUninit();
  OdGsCache::rxUninit();
  OdGsModel::rxUninit();
  OdGiViewport::rxUninit();
  OdGiViewportTraits::rxUninit();
  OdGiTextStyleTraits::rxUninit();
  OdGiDgLinetypeTraits::rxUninit();
  OdGiLinetypeTraits::rxUninit();
  OdGiLayerTraits::rxUninit();
  OdGiSubEntityTraits::rxUninit();
  OdGiWorldGeometry::rxUninit();
  OdGiViewportGeometry::rxUninit();
  OdGiGeometry::rxUninit();
  OdGiViewportDraw::rxUninit();
  OdGiWorldDraw::rxUninit();
  OdGiCommonDraw::rxUninit();
  OdGiContext::rxUninit();
}

// Default bodies.

const OdGiPathNode* OdGiCommonDraw::currentGiPath() const { return nullptr; }
const OdGiPathNode* OdGiGeometry::currentGiPath() const { return nullptr; }
void OdGiWorldGeometry::startAttributesSegment() {}
void OdGiViewportGeometry::ownerDrawDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                       const OdRxObject*, bool, bool)
{
}

void OdGiSubEntityTraits::setFillPlane(const OdGeVector3d*) {}
void OdGiSubEntityTraits::setVisualStyle(OdDbStub*) {}
void OdGiSubEntityTraits::setTransparency(OdUInt32) {}
void OdGiSubEntityTraits::setDrawFlags(OdUInt32) {}
void OdGiSubEntityTraits::setSelectionGeom(bool) {}
void OdGiSubEntityTraits::setShadowFlags(ShadowFlags) {}
void OdGiSubEntityTraits::setSectionable(bool) {}
void OdGiSubEntityTraits::setSelectionFlags(OdUInt8) {}
bool OdGiSubEntityTraits::fillPlane(OdGeVector3d&) { return false; }
OdDbStub* OdGiSubEntityTraits::visualStyle() const { return nullptr; }
OdUInt32 OdGiSubEntityTraits::transparency() const { return 0; }
OdUInt32 OdGiSubEntityTraits::drawFlags() const { return 0; }
bool OdGiSubEntityTraits::selectionGeom() const { return false; }
OdGiSubEntityTraits::ShadowFlags OdGiSubEntityTraits::shadowFlags() const { return kShadowsCastAndReceive; }
bool OdGiSubEntityTraits::sectionable() const { return false; }
OdUInt8 OdGiSubEntityTraits::selectionFlags() const { return 0; }
void OdGiSubEntityTraits::setSecondaryTrueColor(const OdCmEntityColor&) {}
OdCmEntityColor OdGiSubEntityTraits::secondaryTrueColor() const
{
  return OdCmEntityColor(OdUInt32(OdCmColorValue::kByColor) << 24);
}

OdSmartPtr<OdGiDrawable> OdGiContext::openDrawable(OdDbStub* drawableId) const { return drawableById(drawableId); }
OdSmartPtr<OdGiDrawable> odGiOpenDrawable(const OdGiContext* context, OdDbStub* id)
{
  return context && id ? context->openDrawable(id) : OdSmartPtr<OdGiDrawable>();
}
OdDb::LineWeight OdGiContext::defaultLineWeight() const { return OdDb::kLnWt000; }
double OdGiContext::linetypeScale() const { return 1.0; }
void OdGiContext::defaultTextStyle(OdGiTextStyle&) const {}
void OdGiContext::drawShapeInPlane(OdGiConveyorGeometry*, const OdGePoint3d&, const OdGeVector3d&,
                                   const OdGeVector3d&, OdUInt16, const OdGiTextStyle*,
                                   const OdGeVector3d*) const
{
}
void OdGiContext::drawShape(OdGiConveyorGeometry*, OdGePoint3d&, OdUInt16, const OdGiTextStyle*) const {}
void OdGiContext::drawTextInPlane(OdGiConveyorGeometry*, const OdGePoint3d&, const OdGeVector3d&,
                                  const OdGeVector3d&, const OdChar*, OdInt32, bool, const OdGiTextStyle*,
                                  const OdGeVector3d*) const
{
}
void OdGiContext::drawSimpleText(OdGiCommonDraw*, const OdGePoint3d&, double, double, double,
                                 const OdString&) const
{
}
void OdGiContext::drawText(OdGiConveyorGeometry*, OdGePoint3d&, const OdChar*, OdInt32, const OdGiTextStyle*,
                           OdUInt32) const
{
}
void OdGiContext::textExtents(const OdGiTextStyle&, const OdChar*, OdInt32, OdUInt32, OdGePoint3d&,
                              OdGePoint3d&, OdGePoint3d*) const
{
}
void OdGiContext::shapeExtents(const OdGiTextStyle&, OdUInt16, OdGePoint3d&, OdGePoint3d&) const {}
OdUInt32 OdGiContext::circleZoomPercent(OdDbStub*) const { return 100; }
bool OdGiContext::plotGeneration() const { return false; }
bool OdGiContext::textFill() const { return true; }
OdUInt32 OdGiContext::isolines() const { return 4; }
bool OdGiContext::quickTextMode() const { return false; }
OdUInt32 OdGiContext::textQuality() const { return 50; }
OdUInt32 OdGiContext::imageQuality() const { return 1; }
OdInt32 OdGiContext::xrefFadeControl() const { return 50; }
bool OdGiContext::textAsContours() const { return false; }
bool OdGiContext::regenerationAborted() const { return false; }
OdInt32 OdGiContext::plotStyleKind() const { return 0; }
void OdGiContext::namedPlotStyleData(OdDbStub*, OdPsPlotStyleData&) const {}
void OdGiContext::colorPlotStyleData(OdInt32, OdPsPlotStyleData&) const {}
OdDbStub* OdGiContext::idFromHandle(OdUInt64) const { return nullptr; }
void OdGiContext::loadPlotStyleTable(OdStreamBuf*) {}
