// OdGiViewportDraw: the draw context of viewport-dependent drawing.
#pragma once
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"

class OdGiViewport;

class OdGiViewportDraw : public OdGiCommonDraw
{
public:
  KIT_RX_DECLARE(OdGiViewportDraw);
  // The viewport drawn into (borrowed); a context without one raises OdError eNotApplicable.
  virtual OdGiViewport& viewport() const = 0;
  OdGiViewportGeometry& geometry() const override = 0;
  virtual OdUInt32 sequenceNumber() const = 0;
  virtual bool isValidId(const OdUInt32 viewportId) const = 0;
  virtual OdDbStub* viewportObjectId() const = 0;
};
typedef OdSmartPtr<OdGiViewportDraw> OdGiViewportDrawPtr;

// A viewport draw context that is its own geometry.
class OdGiViewportDraw_ : public OdGiViewportDraw, public OdGiViewportGeometry
{
};
