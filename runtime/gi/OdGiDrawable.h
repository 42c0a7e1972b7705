// OdGiDrawable: everything the graphics system can draw. A drawable sets its traits, draws its
// viewport-independent geometry and, when asked, its viewport-dependent geometry. The graphics code
// calls the dispatch forms, which let the drawable overrules of the drawable's class take over.
// Its run-time class is registered as "AcGiDrawable".
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

class OdDbStub;
class OdGeExtents3d;
class OdGiDrawableTraits;
class OdGiViewportDraw;
class OdGiWorldDraw;
class OdGsCache;

class OdGiDrawable : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiDrawable);

  // Kind of drawable; 0 ordinary geometry (lights and backgrounds answer their own codes).
  virtual OdUInt32 drawableType() const;
  // The overrules of the drawable's class first when overruling is on, else the own operation.
  virtual OdUInt32 dispatchSetAttributes(OdGiDrawableTraits* traits) const;
  virtual bool dispatchWorldDraw(OdGiWorldDraw* worldDraw) const;
  virtual void dispatchViewportDraw(OdGiViewportDraw* viewportDraw) const;
  virtual bool isPersistent() const = 0;
  // The object id (its stub), null for a transient drawable.
  virtual OdDbStub* id() const = 0;
  // The graphics cache entry (not counted).
  virtual void setGsNode(OdGsCache* gsNode) = 0;
  virtual OdGsCache* gsNode() const = 0;
  virtual OdUInt32 dispatchViewportDrawFlags(OdGiViewportDraw* viewportDraw) const;
  // Base: eInvalidExtents, extents untouched.
  virtual OdResult geomExtents(OdGeExtents3d& extents) const;
  // A box in the drawable's own coordinates that holds every point its draws give (world and
  // viewport draw, the dashes of its linetype included), when the drawable can tell one for
  // much less than a draw costs: a measuring pass leaves out a drawable whose box lies inside
  // what it has measured already. Bit k of metAxes (x 1, y 2, z 4) says that along axis k the
  // box's bounds are coordinates of drawn points as they are, none drawn beyond them (a flat
  // side, the ends of a solid line). Base: false, box and metAxes untouched.
  virtual bool drawnWithin(OdGeExtents3d& box, unsigned& metAxes) const;

  // Writes the drawable's traits; returns its attribute flags (OdGiDrawableFlags).
  virtual OdUInt32 setAttributes(OdGiDrawableTraits* traits) const = 0;
  // Emits the viewport-independent geometry; true when no viewport draw is needed.
  virtual bool worldDraw(OdGiWorldDraw* worldDraw) const = 0;
  virtual void viewportDraw(OdGiViewportDraw* viewportDraw) const = 0;
  // Base: 0.
  virtual OdUInt32 viewportDrawFlags(OdGiViewportDraw* viewportDraw) const;
};
typedef OdSmartPtr<OdGiDrawable> OdGiDrawablePtr;
