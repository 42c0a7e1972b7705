// OdGiWorldDraw: the draw context of viewport-independent drawing.
#pragma once
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"

class OdGiWorldDraw : public OdGiCommonDraw
{
public:
  KIT_RX_DECLARE(OdGiWorldDraw);
  OdGiWorldGeometry& geometry() const override = 0;
};
typedef OdSmartPtr<OdGiWorldDraw> OdGiWorldDrawPtr;

// A world draw context that is its own geometry (the vectorizers' and extents calculators' base).
class OdGiWorldDraw_ : public OdGiWorldDraw, public OdGiWorldGeometry
{
};
