// The view protocol over the viewport entity.
#include "database/layouts/OdDbAbstractViewportDataForDbViewport.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include <cmath>

// Answers the generic view protocol for a viewport entity: every method casts the object it is
// given through viewportOf and forwards to the entity, so an object of another class ends in an
// exception and not in a default. The view geometry is derived on each call: target builds on
// upVector, which builds on direction, and setView runs the same steps backwards to split a view
// into direction, target, centre, height and twist. The UCS getters share drawingUcsSource, which
// decides whether the entity's own values or those of the database header are reported.
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportDataForDbViewport, nullptr)

#define VP_ENTITY OdDbAbstractViewportDataForDbViewport

namespace
{
const double kEntityTol = 1e-10;

// Strict on both sides, so 1e-10 itself still counts as zero. NaN counts as zero too, because both
// comparisons are false for it.
bool beyondEntityTol(double value) { return value > kEntityTol || value < -kEntityTol; }

// Casts or throws, so callers use the result without a null test. A null vp is reported with a
// null class, there being no object to ask for one.
OdDbViewportPtr viewportOf(const OdRxObject* vp)
{
  OdDbViewportPtr viewport = OdDbViewport::castFrom(vp);
  if (viewport.isNull()) throw OdError_NotThatKindOfClass(vp ? vp->isA() : nullptr, OdDbViewport::desc());
  return viewport;
}

// The database whose current UCS a viewport without its own reports; null when it keeps its own.
OdDbDatabase* drawingUcsSource(const OdDbViewport* viewport)
{
  // A viewport outside a database gives null as well, and the callers then fall back on the
  // entity's own values.
  return viewport->isUcsSavedWithViewport() ? nullptr : viewport->database();
}
}  // namespace

OdGePoint2d VP_ENTITY::lowerLeftCorner(const OdRxObject* vp) const
{
  // Called for the class check alone; the answer does not depend on the entity.
  viewportOf(vp);
  return OdGePoint2d(0.0, 0.0);
}
OdGePoint2d VP_ENTITY::upperRightCorner(const OdRxObject* vp) const
{
  viewportOf(vp);
  return OdGePoint2d(1.0, 1.0);
}
void VP_ENTITY::setViewport(OdRxObject* vp, const OdGePoint2d&, const OdGePoint2d&) const { viewportOf(vp); }

OdGePoint3d VP_ENTITY::target(const OdRxObject* vp) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  const OdGePoint2d centre = viewport->viewCenter();
  const OdGePoint3d stored = viewport->viewTarget();
  // With the centre at zero the stored target is returned untouched, without rounding from the
  // vector arithmetic.
  if (!beyondEntityTol(centre.x) && !beyondEntityTol(centre.y)) return stored;
  const OdGeVector3d up = upVector(vp);
  // The view centre is measured in the view plane, so it is carried into world space along the
  // view's x axis and up vector. Looking along (0,0,1) without twist, up is (0,1,0) and x is
  // (1,0,0); a stored target (10,10,0) with centre (3,2) is then reported as (13,12,0).
  const OdGeVector3d x = up.crossProduct(direction(vp)).normal();
  return stored + x * centre.x + up * centre.y;
}

OdGeVector3d VP_ENTITY::direction(const OdRxObject* vp) const
{
  const OdGeVector3d direction = viewportOf(vp)->viewDirection();
  // upVector needs a plane normal and target a cross product, and a zero vector supplies neither.
  // Any longer direction is returned at its stored length, not normalised.
  if (direction.length() <= kEntityTol) return OdGeVector3d::kZAxis;
  return direction;
}

OdGeVector3d VP_ENTITY::upVector(const OdRxObject* vp) const
{
  const OdGeVector3d direction = this->direction(vp);
  // The starting y axis is that of the plane normal to the direction, and the twist turns it the
  // negative way round. For direction (0,0,1) and a twist of 90 degrees, (0,1,0) becomes (1,0,0).
  // setView measures its angle to match this sign, so changing one without the other breaks the
  // round trip.
  OdGeVector3d y = OdGeMatrix3d::planeToWorld(direction).getCsYAxis();
  return y.rotateBy(-viewportOf(vp)->twistAngle(), direction);
}

double VP_ENTITY::fieldWidth(const OdRxObject* vp) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  const double height = viewport->height();
  // Guards the division below. With view height 10 on an entity 4 wide and 2 high the result is 10
  // * 4 / 2 = 20.
  if (!beyondEntityTol(height)) return 0.0;
  return viewport->viewHeight() * viewport->width() / height;
}
double VP_ENTITY::fieldHeight(const OdRxObject* vp) const { return viewportOf(vp)->viewHeight(); }
bool VP_ENTITY::isPerspective(const OdRxObject* vp) const { return viewportOf(vp)->isPerspectiveOn(); }
OdGeVector2d VP_ENTITY::viewOffset(const OdRxObject* vp) const { return viewportOf(vp)->viewCenter().asVector(); }

// Splits the view into the entity's own terms so that target, direction, upVector and the field
// getters can put it together again. The up vector is used at the length given, so target and
// centre come out right only for a unit vector perpendicular to the direction.
void VP_ENTITY::setView(OdRxObject* vp, const OdGePoint3d& target, const OdGeVector3d& direction,
                        const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool perspective,
                        const OdGeVector2d& viewOffset) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  // A zero direction or an up vector along it has no view plane: OdError eInvalidInput from the
  // geometry's error handler, before anything changes.
  const OdGeVector3d x = upVector.crossProduct(direction).normal();
  viewport->setViewDirection(direction);
  if (viewport->number() == 1) {
    // The sheet's own viewport looks from the origin; where it looks is its view centre.
    viewport->setViewTarget(OdGePoint3d::kOrigin);
    // The target's coordinates along the view's x and up become the centre: (5,3,0) seen along
    // (0,0,1) with up (0,1,0) gives (5,3). The part of the target along the direction is not kept,
    // and viewOffset plays no part in this branch.
    viewport->setViewCenter(OdGePoint2d(x.dotProduct(target.asVector()), upVector.dotProduct(target.asVector())));
    viewport->setCenterPoint(OdGePoint3d::kOrigin);
  } else if (beyondEntityTol(viewOffset.x) || beyondEntityTol(viewOffset.y)) {
    // The offset is taken off the target here and stored as the view centre below; target adds it
    // back, so the caller's target is reported again.
    viewport->setViewTarget(target - x * viewOffset.x - upVector * viewOffset.y);
    viewport->setViewCenter(OdGePoint2d(viewOffset.x, viewOffset.y));
  } else {
    viewport->setViewTarget(target);
    viewport->setViewCenter(OdGePoint2d(0.0, 0.0));
  }
  // Decides two things below: whether the field is fitted to the entity, and whether the entity
  // takes its size from the field.
  const bool overall = odDbIsOverallViewport(viewport.get());
  double height = fieldHeight;
  if (!overall) {
    // The field fitted to the viewport's aspect on the sheet.
    const double w = viewport->width(), h = viewport->height();
    // A zero width or height has no aspect to divide by; the field height is then stored as given.
    const bool sized = beyondEntityTol(w) && beyondEntityTol(h);
    // A field wider in proportion than the viewport gets a larger height, so that its full width
    // stays in view. A 20 by 5 field in a 4 by 2 viewport has ratio 4 against 2, and the height
    // becomes 20 * 2 / 4 = 10. An 8 by 5 field has ratio 1.6 and keeps height 5. When only a width
    // is given, the height is worked out from it in the same way.
    if (sized && beyondEntityTol(fieldHeight) && fieldWidth / fieldHeight > w / h)
      height = fieldWidth * h / w;
    else if (sized && !beyondEntityTol(fieldHeight) && beyondEntityTol(fieldWidth))
      height = fieldWidth * h / w;
  }
  viewport->setViewHeight(height);
  if (perspective)
    viewport->setPerspectiveOn();
  else
    viewport->setPerspectiveOff();
  // The twist is the angle from the view's x axis to the plane's own x axis about the direction.
  // With direction (0,0,1) and up (1,0,0), x is (0,-1,0) and the angle to (1,0,0) is 90 degrees,
  // which upVector turns back into (1,0,0). A zero x axis has no angle, so it counts as no twist.
  const OdGeVector3d arbitraryX = OdGeMatrix3d::planeToWorld(direction).getCsXAxis();
  viewport->setTwistAngle(x.isZeroLength() ? 0.0 : x.angleTo(arbitraryX, direction));
  // The view height was stored unfitted for this viewport, so giving the entity the field's own
  // size makes fieldWidth return the width that was passed in.
  if (overall) {
    viewport->setWidth(fieldWidth);
    viewport->setHeight(fieldHeight);
  }
}

void VP_ENTITY::setLensLength(OdRxObject* vp, double lensLength) const { viewportOf(vp)->setLensLength(lensLength); }
double VP_ENTITY::lensLength(const OdRxObject* vp) const { return viewportOf(vp)->lensLength(); }
bool VP_ENTITY::isFrontClipped(const OdRxObject* vp) const { return viewportOf(vp)->isFrontClipOn(); }
void VP_ENTITY::setFrontClipOn(OdRxObject* vp, bool on) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  on ? viewport->setFrontClipOn() : viewport->setFrontClipOff();
}
bool VP_ENTITY::isBackClipped(const OdRxObject* vp) const { return viewportOf(vp)->isBackClipOn(); }
void VP_ENTITY::setBackClipOn(OdRxObject* vp, bool on) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  on ? viewport->setBackClipOn() : viewport->setBackClipOff();
}
bool VP_ENTITY::isFrontClipAtEye(const OdRxObject* vp) const { return viewportOf(vp)->isFrontClipAtEyeOn(); }
void VP_ENTITY::setFrontClipAtEye(OdRxObject* vp, bool atEye) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  atEye ? viewport->setFrontClipAtEyeOn() : viewport->setFrontClipAtEyeOff();
}
double VP_ENTITY::frontClipDistance(const OdRxObject* vp) const { return viewportOf(vp)->frontClipDistance(); }
void VP_ENTITY::setFrontClipDistance(OdRxObject* vp, double distance) const
{
  viewportOf(vp)->setFrontClipDistance(distance);
}
double VP_ENTITY::backClipDistance(const OdRxObject* vp) const { return viewportOf(vp)->backClipDistance(); }
void VP_ENTITY::setBackClipDistance(OdRxObject* vp, double distance) const
{
  viewportOf(vp)->setBackClipDistance(distance);
}
void VP_ENTITY::setRenderMode(OdRxObject* vp, int renderMode) const { viewportOf(vp)->setRenderMode(renderMode); }
int VP_ENTITY::renderMode(const OdRxObject* vp) const { return viewportOf(vp)->renderMode(); }
void VP_ENTITY::setVisualStyle(OdRxObject* vp, const OdDbObjectId& id) const { viewportOf(vp)->setVisualStyle(id); }
OdDbObjectId VP_ENTITY::visualStyle(const OdRxObject* vp) const { return viewportOf(vp)->visualStyle(); }

void VP_ENTITY::frozenLayers(const OdRxObject* vp, OdArray<OdDbObjectId>& layerIds) const
{
  viewportOf(vp)->getFrozenLayerList(layerIds);
}
void VP_ENTITY::setFrozenLayers(OdRxObject* vp, const OdArray<OdDbObjectId>& layerIds) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  // Makes the given list a replacement: without it the layers would merely join those already
  // frozen. An empty list therefore leaves the viewport with none frozen by this call.
  viewport->thawAllLayersInViewport();
  viewport->freezeLayersInViewport(layerIds);
}

bool VP_ENTITY::hasUcs(const OdRxObject* vp) const
{
  viewportOf(vp);
  // Constant, since getUcs has an answer either way: the entity's own UCS or the header's.
  return true;
}
int VP_ENTITY::orthoUcs(const OdRxObject* vp, OdDbDatabase* database) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  // The header's UCS is not examined for an orthographic type: a viewport that borrows it answers
  // 0, the same as for a UCS that is not orthographic.
  if (!viewport->isUcsSavedWithViewport()) return 0;
  int type = 0;
  return viewport->isUcsOrthographic(type, database) ? type : 0;
}
void VP_ENTITY::setUcs(OdRxObject* vp, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                       const OdGeVector3d& yAxis) const
{
  viewportOf(vp)->setUcs(origin, xAxis, yAxis);
}
bool VP_ENTITY::setUcs(OdRxObject* vp, const OdDbObjectId& ucsId) const
{
  viewportOf(vp)->setUcs(ucsId);
  // A constant: whatever the entity makes of the id, returning at all means true, and failure
  // shows only as an exception.
  return true;
}
bool VP_ENTITY::setUcs(OdRxObject* vp, int orthoType, OdDbDatabase* database) const
{
  viewportOf(vp)->setUcs(orthoType, database);
  return true;
}
OdDbObjectId VP_ENTITY::ucsName(const OdRxObject* vp) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  OdDbDatabase* db = drawingUcsSource(viewport.get());
  if (!db) return viewport->ucsName();
  return odDbIsOverallViewport(viewport.get()) ? db->getPUCSNAME() : db->getUCSNAME();
}
void VP_ENTITY::getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  OdDbDatabase* db = drawingUcsSource(viewport.get());
  if (!db) return viewport->getUcs(origin, xAxis, yAxis);
  // Chosen once for all three values, so that an origin from paper space is never combined with
  // axes from model space.
  const bool paper = odDbIsOverallViewport(viewport.get());
  origin = paper ? db->getPUCSORG() : db->getUCSORG();
  xAxis = paper ? db->getPUCSXDIR() : db->getUCSXDIR();
  yAxis = paper ? db->getPUCSYDIR() : db->getUCSYDIR();
}
double VP_ENTITY::elevation(const OdRxObject* vp) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  OdDbDatabase* db = drawingUcsSource(viewport.get());
  if (!db) return viewport->elevation();
  return odDbIsOverallViewport(viewport.get()) ? db->getPELEVATION() : db->getELEVATION();
}
// Goes to the entity even where elevation reports the header's value; this method does not write
// the header.
void VP_ENTITY::setElevation(OdRxObject* vp, double elevation) const { viewportOf(vp)->setElevation(elevation); }

bool VP_ENTITY::viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const
{
  OdDbViewportPtr viewport = viewportOf(vp);
  OdDbDatabase* db = viewport->database();
  if (!db) throw OdError(eNoDatabase);
  odDbSpaceExtentsInEye(vp, db, odDbIsOverallViewport(viewport.get()), worldToEye(vp), false, extents);
  return true;
}

// ---- drawing aids ------------------------------------------------------------------------------

#define VP_ENTITY_FLAG(getter, setter, isOn, on, off)                                     \
  bool VP_ENTITY::getter(const OdRxObject* vp) const { return viewportOf(vp)->isOn(); } \
  void VP_ENTITY::setter(OdRxObject* vp, bool value) const                             \
  {                                                                                    \
    OdDbViewportPtr viewport = viewportOf(vp);                                         \
    value ? viewport->on() : viewport->off();                                          \
  }
// The arguments are the protocol's getter and setter, then the entity's test, its call for true
// and its call for false. The false call is not always an "off": the icon becomes invisible or
// moves to the corner, and isometric snap becomes standard snap.
VP_ENTITY_FLAG(isUcsFollowModeOn, setUcsFollowModeOn, isUcsFollowModeOn, setUcsFollowModeOn, setUcsFollowModeOff)
VP_ENTITY_FLAG(isGridOn, setGridOn, isGridOn, setGridOn, setGridOff)
VP_ENTITY_FLAG(isUcsIconVisible, setUcsIconVisible, isUcsIconVisible, setUcsIconVisible, setUcsIconInvisible)
VP_ENTITY_FLAG(isUcsIconAtOrigin, setUcsIconAtOrigin, isUcsIconAtOrigin, setUcsIconAtOrigin, setUcsIconAtCorner)
VP_ENTITY_FLAG(isSnapOn, setSnapOn, isSnapOn, setSnapOn, setSnapOff)
VP_ENTITY_FLAG(isSnapIsometric, setSnapIsometric, isSnapIsometric, setSnapIsometric, setSnapStandard)
#undef VP_ENTITY_FLAG

bool VP_ENTITY::isUcsSavedWithViewport(const OdRxObject* vp) const { return viewportOf(vp)->isUcsSavedWithViewport(); }
// The entity's setter goes by a different name. What isUcsSavedWithViewport answers afterwards
// decides whether ucsName, getUcs and elevation use the entity or the header.
void VP_ENTITY::setUcsSavedWithViewport(OdRxObject* vp, bool saved) const { viewportOf(vp)->setUcsPerViewport(saved); }
OdUInt16 VP_ENTITY::circleSides(const OdRxObject* vp) const { return OdUInt16(viewportOf(vp)->circleSides()); }
// The entity takes a signed number: values up to 32767 pass unchanged, while 40000 is handed on as
// -25536. The isometric pair is converted in the same way.
void VP_ENTITY::setCircleSides(OdRxObject* vp, OdUInt16 sides) const { viewportOf(vp)->setCircleSides(OdInt16(sides)); }
OdGeVector2d VP_ENTITY::gridIncrement(const OdRxObject* vp) const { return viewportOf(vp)->gridIncrement(); }
void VP_ENTITY::setGridIncrement(OdRxObject* vp, const OdGeVector2d& increment) const
{
  viewportOf(vp)->setGridIncrement(increment);
}
double VP_ENTITY::snapAngle(const OdRxObject* vp) const { return viewportOf(vp)->snapAngle(); }
void VP_ENTITY::setSnapAngle(OdRxObject* vp, double angle) const { viewportOf(vp)->setSnapAngle(angle); }
OdGePoint2d VP_ENTITY::snapBase(const OdRxObject* vp) const { return viewportOf(vp)->snapBase(); }
void VP_ENTITY::setSnapBase(OdRxObject* vp, const OdGePoint2d& base) const { viewportOf(vp)->setSnapBase(base); }
OdGeVector2d VP_ENTITY::snapIncrement(const OdRxObject* vp) const { return viewportOf(vp)->snapIncrement(); }
void VP_ENTITY::setSnapIncrement(OdRxObject* vp, const OdGeVector2d& increment) const
{
  viewportOf(vp)->setSnapIncrement(increment);
}
OdUInt16 VP_ENTITY::snapIsoPair(const OdRxObject* vp) const { return OdUInt16(viewportOf(vp)->snapIsoPair()); }
void VP_ENTITY::setSnapIsoPair(OdRxObject* vp, OdUInt16 pair) const { viewportOf(vp)->setSnapIsoPair(OdInt16(pair)); }

OdGsView* VP_ENTITY::gsView(const OdRxObject* vp) const { return viewportOf(vp)->gsView(); }
void VP_ENTITY::setGsView(OdRxObject* vp, OdGsView* view) const { viewportOf(vp)->setGsView(view); }
#undef VP_ENTITY
