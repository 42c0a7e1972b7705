// The view protocol over graphics views, and its attachment to the graphics view class.
#include "graphics/gsdb/OdAbstractViewPeForGsView.h"
#include <cmath>
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeExtents3d.h"
#include "database/core/database/OdDbDatabase.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsModuleObject.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gs/OdGsView.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

// Lets code that knows the abstract view protocol read and set a graphics view. Calls first pass
// through gsViewOf, which rejects an object of another class, and are then forwarded to the view;
// features without a counterpart here, such as a UCS, an elevation or a view offset, are checked
// the same way but answer with fixed values. One static instance serves as the extension of the
// graphics view class. The attach function also hands the database side a routine that measures a
// viewport's extents by drawing it through a temporary view, and the detach function takes both
// back.
KIT_RX_DEFINE(OdAbstractViewPeForGsView, OdAbstractViewPE)

namespace
{
// A null object and one of another class raise the same error, so callers use the result without
// testing it.
OdGsViewPtr gsViewOf(const OdRxObject* vp)
{
  OdGsViewPtr view = OdGsView::castFrom(vp);
  if (view.isNull()) throw OdError_NotThatKindOfClass(vp ? vp->isA() : nullptr, OdGsView::desc());
  return view;
}

// The counted pointer ends with this call, so the raw pointer is good only while the caller keeps
// the object alive.
OdGsView* writableView(OdRxObject* vp) { return gsViewOf(vp).get(); }

// Null means a graphics view not built on the vectorizing base; the visual style methods then do
// nothing or return a null id.
OdGsBaseVectorizeView* vectorizeViewOf(const OdRxObject* vp)
{
  return dynamic_cast<OdGsBaseVectorizeView*>(gsViewOf(vp).get());
}
}  // namespace

OdGePoint2d OdAbstractViewPeForGsView::lowerLeftCorner(const OdRxObject* vp) const
{
  OdGePoint2d lowerLeft, upperRight;
  gsViewOf(vp)->getViewport(lowerLeft, upperRight);
  return lowerLeft;
}
OdGePoint2d OdAbstractViewPeForGsView::upperRightCorner(const OdRxObject* vp) const
{
  OdGePoint2d lowerLeft, upperRight;
  gsViewOf(vp)->getViewport(lowerLeft, upperRight);
  return upperRight;
}
void OdAbstractViewPeForGsView::setViewport(OdRxObject* vp, const OdGePoint2d& lowerLeft,
                                            const OdGePoint2d& upperRight) const
{
  writableView(vp)->setViewport(lowerLeft, upperRight);
}

OdGePoint3d OdAbstractViewPeForGsView::target(const OdRxObject* vp) const { return gsViewOf(vp)->target(); }
OdGeVector3d OdAbstractViewPeForGsView::direction(const OdRxObject* vp) const
{
  // The vector runs from the target to the eye and its length is their distance: an eye at
  // (0,0,10) and a target at (0,0,4) give (0,0,6).
  OdGsViewPtr view = gsViewOf(vp);
  return view->position() - view->target();
}
OdGeVector3d OdAbstractViewPeForGsView::upVector(const OdRxObject* vp) const { return gsViewOf(vp)->upVector(); }
double OdAbstractViewPeForGsView::fieldWidth(const OdRxObject* vp) const { return gsViewOf(vp)->fieldWidth(); }
double OdAbstractViewPeForGsView::fieldHeight(const OdRxObject* vp) const { return gsViewOf(vp)->fieldHeight(); }
bool OdAbstractViewPeForGsView::isPerspective(const OdRxObject* vp) const { return gsViewOf(vp)->isPerspective(); }
OdGeVector2d OdAbstractViewPeForGsView::viewOffset(const OdRxObject* vp) const
{
  // The call is made for its class check alone; its result is dropped, here and in the other
  // methods that return fixed values.
  gsViewOf(vp);
  return OdGeVector2d(0.0, 0.0);
}

void OdAbstractViewPeForGsView::setView(OdRxObject* vp, const OdRxObject* source) const
{
  OdGsView* view = writableView(vp);
  // The base copy runs first so that the front clip distance set below is the last one written.
  OdAbstractViewPE::setView(vp, source);
  OdAbstractViewPEPtr src = OdAbstractViewPE::castFrom(source);
  // This protocol keeps no clip-at-eye flag for a graphics view, so the setting is turned into a
  // distance: the length of the source's direction, which is how far the eye lies from the target.
  if (src->isFrontClipped(source) && src->isFrontClipAtEye(source))
    view->setFrontClip(src->direction(source).length());
}

// The view offset is accepted but not used, in line with viewOffset, which reports zero.
void OdAbstractViewPeForGsView::setView(OdRxObject* vp, const OdGePoint3d& target, const OdGeVector3d& direction,
                                        const OdGeVector3d& upVector, double fieldWidth, double fieldHeight,
                                        bool perspective, const OdGeVector2d&) const
{
  OdGsView* view = writableView(vp);
  const double lt = target.asVector().length(), ld = direction.length();
  // A direction too short to be told from a far target is stretched to the target's distance.
  OdGePoint3d eye = target + direction;
  // With a target 1e9 from the origin and a direction of length 1 the ratio is 1e-9, so the
  // direction is multiplied by 1e9; otherwise adding it could be lost in rounding and the eye
  // would fall on the target. At a distance of 1e6 the ratio is 1e-6 and nothing changes. The test
  // for a positive length prevents a division by zero.
  if (lt > 1.0 && ld > 0.0 && std::fabs(ld / lt) <= 1e-7) eye = target + direction * (lt / ld);
  view->setView(eye, target, upVector, fieldWidth, fieldHeight, perspective ? OdGsView::kPerspective : OdGsView::kParallel);
}

void OdAbstractViewPeForGsView::setLensLength(OdRxObject* vp, double lensLength) const
{
  writableView(vp)->setLensLength(lensLength);
}
double OdAbstractViewPeForGsView::lensLength(const OdRxObject* vp) const { return gsViewOf(vp)->lensLength(); }
bool OdAbstractViewPeForGsView::isFrontClipped(const OdRxObject* vp) const { return gsViewOf(vp)->isFrontClipped(); }
void OdAbstractViewPeForGsView::setFrontClipOn(OdRxObject* vp, bool on) const { writableView(vp)->setEnableFrontClip(on); }
bool OdAbstractViewPeForGsView::isBackClipped(const OdRxObject* vp) const { return gsViewOf(vp)->isBackClipped(); }
void OdAbstractViewPeForGsView::setBackClipOn(OdRxObject* vp, bool on) const { writableView(vp)->setEnableBackClip(on); }
bool OdAbstractViewPeForGsView::isFrontClipAtEye(const OdRxObject* vp) const
{
  gsViewOf(vp);
  return false;
}
void OdAbstractViewPeForGsView::setFrontClipAtEye(OdRxObject* vp, bool) const { gsViewOf(vp); }
double OdAbstractViewPeForGsView::frontClipDistance(const OdRxObject* vp) const { return gsViewOf(vp)->frontClip(); }
void OdAbstractViewPeForGsView::setFrontClipDistance(OdRxObject* vp, double distance) const
{
  writableView(vp)->setFrontClip(distance);
}
double OdAbstractViewPeForGsView::backClipDistance(const OdRxObject* vp) const { return gsViewOf(vp)->backClip(); }
void OdAbstractViewPeForGsView::setBackClipDistance(OdRxObject* vp, double distance) const
{
  writableView(vp)->setBackClip(distance);
}

void OdAbstractViewPeForGsView::setRenderMode(OdRxObject* vp, int renderMode) const
{
  OdGsView* view = writableView(vp);
  // A mode outside 0 to 6 leaves the view as it was, without an error, though the object has
  // already been checked.
  if (renderMode >= 0 && renderMode <= 6) view->setMode(OdGiRenderMode(renderMode));
}
int OdAbstractViewPeForGsView::renderMode(const OdRxObject* vp) const
{
  const int mode = int(gsViewOf(vp)->mode());
  // A mode outside 1 to 6 is reported as 0, so the result fits the range setRenderMode accepts.
  return (mode >= 1 && mode <= 6) ? mode : 0;
}

void OdAbstractViewPeForGsView::setVisualStyle(OdRxObject* vp, const OdDbObjectId& visualStyleId) const
{
  if (OdGsBaseVectorizeView* view = vectorizeViewOf(vp)) view->setVisualStyle(visualStyleId.stub());
}
OdDbObjectId OdAbstractViewPeForGsView::visualStyle(const OdRxObject* vp) const
{
  OdGsBaseVectorizeView* view = vectorizeViewOf(vp);
  return view ? OdDbObjectId(view->visualStyleId()) : OdDbObjectId();
}

void OdAbstractViewPeForGsView::setFrozenLayers(OdRxObject* vp, const OdArray<OdDbObjectId>& layerIds) const
{
  OdGsView* view = writableView(vp);
  // Clearing first makes the list a replacement, not an addition; an empty list leaves no layer
  // frozen.
  view->clearFrozenLayers();
  for (const OdDbObjectId& id : layerIds) view->freezeLayer(id.stub());
}

bool OdAbstractViewPeForGsView::hasUcs(const OdRxObject* vp) const
{
  gsViewOf(vp);
  return false;
}
int OdAbstractViewPeForGsView::orthoUcs(const OdRxObject* vp, OdDbDatabase*) const
{
  gsViewOf(vp);
  return 0;
}
void OdAbstractViewPeForGsView::setUcs(OdRxObject* vp, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) const
{
  gsViewOf(vp);
}
bool OdAbstractViewPeForGsView::setUcs(OdRxObject* vp, const OdDbObjectId&) const
{
  gsViewOf(vp);
  // False tells the caller that the UCS was not taken; the overload with an orthographic number
  // answers the same.
  return false;
}
bool OdAbstractViewPeForGsView::setUcs(OdRxObject* vp, int, OdDbDatabase*) const
{
  gsViewOf(vp);
  return false;
}
OdDbObjectId OdAbstractViewPeForGsView::ucsName(const OdRxObject* vp) const
{
  gsViewOf(vp);
  return OdDbObjectId();
}
void OdAbstractViewPeForGsView::getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis,
                                       OdGeVector3d& yAxis) const
{
  gsViewOf(vp);
  // The world origin and axes are returned, which agrees with hasUcs being false.
  origin = OdGePoint3d::kOrigin;
  xAxis = OdGeVector3d::kXAxis;
  yAxis = OdGeVector3d::kYAxis;
}
double OdAbstractViewPeForGsView::elevation(const OdRxObject* vp) const
{
  gsViewOf(vp);
  return 0.0;
}
void OdAbstractViewPeForGsView::setElevation(OdRxObject* vp, double) const { gsViewOf(vp); }

bool OdAbstractViewPeForGsView::viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const
{
  OdGsViewPtr view = gsViewOf(vp);
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  OdRxClass* viewClass =
      classes.isNull() ? nullptr : dynamic_cast<OdRxClass*>(classes->valueByKey(OdString(OD_T("OdGsViewImpl"))).get());
  if (!viewClass) throw OdError(eNotInitializedYet);
  // A view of another class gives false, not an error, and the extents keep their old value; they
  // are written only after the view has reported a box.
  if (!view->isA() || !view->isA()->isDerivedFrom(viewClass)) return false;
  OdGsBaseVectorizeView* own = dynamic_cast<OdGsBaseVectorizeView*>(view.get());
  OdGeExtents3d box;
  if (!own || !own->viewExtents(box)) return false;
  extents.set(box.minPoint(), box.maxPoint());
  return true;
}

OdGeMatrix3d OdAbstractViewPeForGsView::worldToEye(const OdRxObject* vp) const { return gsViewOf(vp)->viewingMatrix(); }

// ---- attachment ----------------------------------------------------------------------------------

namespace
{
// The instance is static because the class keeps a plain pointer to it as its extension; its
// address is also how odGsAttachViewExtension recognizes its own attachment.
OdStaticRxObject<OdAbstractViewPeForGsView> s_gsViewData;

// A view of the graphics system's own class, without a device, over a context of its own: it
// takes the viewport object's view, draws the space on a device rectangle of 1000 by 1000 and
// measures what it draws.
int measureThroughGsView(const OdRxObject* viewport, OdDbDatabase* db, bool paperSpace, OdGeBoundBlock3d& extents)
{
  // Declared first so that it is destroyed last: the view and then the context go while the core
  // module is still held.
  OdGsCoreModuleHold hold;
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  OdRxClass* viewClass =
      classes.isNull() ? nullptr : dynamic_cast<OdRxClass*>(classes->valueByKey(OdString(OD_T("OdGsViewImpl"))).get());
  if (!viewClass) throw OdError(eNotInitializedYet);
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db, false);
  OdRxObjectPtr made = viewClass->createInstance();
  OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(made.get());
  if (!view) throw OdError(eNotThatKindOfClass);
  OdGsViewClientInfo info;
  OdDbObjectPtr object = OdDbObject::castFrom(viewport);
  if (!object.isNull()) info.viewportObjectId = object->objectId().stub();
  view->attachToDevice(nullptr, &info, false);
  view->setUserGiContext(&context);
  OdGiDrawablePtr space = context.drawableById((paperSpace ? odDbViewedPaperSpaceId(viewport, db) : db->getModelSpaceId()).stub());
  // The result -1 means this way of measuring does not apply, 0 that nothing was drawn, and 1 that
  // the extents were filled. The extents are untouched in the first two cases.
  if (space.isNull()) return -1;
  view->add(space.get(), nullptr);
  try {
    // The static instance is called directly, so the temporary view needs no lookup of the
    // attached extension.
    s_gsViewData.setView(static_cast<OdGsView*>(view), viewport);
  } catch (const OdError&) {
    // A view the graphics view does not take (no field, no direction): measured otherwise.
    view->eraseAll();
    return -1;
  }
  view->setViewport(OdGsDeviceRect(0, 0, 1000, 1000));
  OdGeExtents3d box;
  const bool drawn = view->viewExtents(box);
  // The view gives up the space and its pointer to the context here, before the local context is
  // destroyed.
  view->eraseAll();
  view->setUserGiContext(nullptr);
  if (!drawn) return 0;
  extents.set(box.minPoint(), box.maxPoint());
  return 1;
}
}  // namespace

void odGsAttachViewExtension()
{
  // Without both class descriptors there is nothing to attach to, so the call returns and leaves
  // the hooks unset.
  if (!OdAbstractViewPE::desc() || !OdGsView::desc()) return;
  if (!OdAbstractViewPeForGsView::desc()) OdAbstractViewPeForGsView::rxInit();
  // Attaching is skipped when this very instance is already in place, so repeated calls do not
  // attach it twice; a different extension does not count as attached.
  if (OdGsView::desc()->findExtension(OdAbstractViewPE::desc()).get() != &s_gsViewData)
    OdGsView::desc()->attachExtension(OdAbstractViewPE::desc(), &s_gsViewData);
  // Both hooks are set even when the extension was already there, so the database side can detach
  // it and measure extents through plain function pointers.
  odDbSetGsViewExtensionStop(&odGsDetachViewExtension);
  odDbSetViewExtentsMeasure(&measureThroughGsView);
}

void odGsDetachViewExtension()
{
  // The extension is detached before its class is unregistered, so the view class does not go on
  // offering an object whose class is gone.
  if (OdGsView::desc() && OdAbstractViewPE::desc()) OdGsView::desc()->detachExtension(OdAbstractViewPE::desc());
  if (OdAbstractViewPeForGsView::desc()) OdAbstractViewPeForGsView::rxUninit();
  // Clearing the hooks leaves the database side with no pointer to these functions after the
  // detachment.
  odDbSetGsViewExtensionStop(nullptr);
  odDbSetViewExtentsMeasure(nullptr);
}
