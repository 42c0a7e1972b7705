// OdGiCommonDraw: what world and viewport drawing share: the geometry, the traits, the drawing
// context and why the drawable is drawn.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdRxObject.h"

class OdGePoint3d;
class OdGiContext;
class OdGiGeometry;
class OdGiPathNode;
class OdGiSubEntityTraits;

class OdGiCommonDraw : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiCommonDraw);

  virtual OdGiGeometry& rawGeometry() const = 0;
  virtual OdGiRegenType regenType() const = 0;
  // True when the drawing in progress is to stop; drawables that draw in loops test it.
  virtual bool regenAbort() const = 0;
  virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
  virtual bool isDragging() const = 0;
  // The context of the drawing (borrowed, never null).
  virtual OdGiContext* context() const = 0;
  virtual OdUInt32 numberOfIsolines() const = 0;
  // Largest allowed deviation of the approximation of a curve at a point; 0 when any.
  virtual double deviation(OdGiDeviationType type, const OdGePoint3d& pointOnCurve) const = 0;
  // The path of the drawable being drawn, or null.
  virtual const OdGiPathNode* currentGiPath() const;
  // The geometry interface (the world or viewport form in the derived contexts).
  virtual OdGiGeometry& geometry() const = 0;
};
typedef OdSmartPtr<OdGiCommonDraw> OdGiCommonDrawPtr;
