// OdGiVariantColorContainer: the colour of a colour variant, held as an object of its own so
// that setting a colour always gives the variant a new container.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/color/OdCmEntityColor.h"

class OdGiVariantColorContainer;
typedef OdSmartPtr<OdGiVariantColorContainer> OdGiVariantColorContainerPtr;

class OdGiVariantColorContainer : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiVariantColorContainer);
  // A new container holds a true colour (method 0xC2) with all colour bits 0.
  OdGiVariantColorContainer() { m_color.setColor(0xC2000000u); }

  const OdCmEntityColor& color() const { return m_color; }
  void setColor(const OdCmEntityColor& color) { m_color = color; }

private:
  OdCmEntityColor m_color;
};
