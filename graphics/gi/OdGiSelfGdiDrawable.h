// OdGiSelfGdiDrawable: an object that paints itself into a Windows device context (an OLE
// document, say), handed to a device through the viewport geometry's ownerDrawDc.
#pragma once
#include "runtime/OdRxObject.h"

class OdGiCommonDraw;

// A rectangle in device units, y growing upwards: minimum x, maximum y, maximum x, minimum y.
struct OdGiDcRect
{
  OdInt32 minX = 0;
  OdInt32 maxY = 0;
  OdInt32 maxX = 0;
  OdInt32 minY = 0;
};

class OdGiSelfGdiDrawable : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiSelfGdiDrawable);
  // Paints into the device context deviceContext (a Windows HDC, borrowed) within rect; the
  // draw context is the caller's (borrowed).
  virtual void draw(const OdGiCommonDraw& drawContext, void* deviceContext, const OdGiDcRect& rect) const = 0;
};
typedef OdSmartPtr<OdGiSelfGdiDrawable> OdGiSelfGdiDrawablePtr;
