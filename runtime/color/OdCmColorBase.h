// OdCmColorBase: the interface of a colour object (a packed colour value, plus names in the
// database's colours). Colours compare by their packed value.
#pragma once
#include "runtime/color/OdCmEntityColor.h"

class OdCmColorBase
{
public:
  virtual ~OdCmColorBase() = default;
  virtual OdUInt32 color() const = 0;
  virtual void setColor(OdUInt32 value) = 0;
  OdCmEntityColor entityColor() const { return OdCmEntityColor(color()); }
  OdUInt8 colorMethod() const { return OdCmColorValue::colorMethod(color()); }
  void setColorIndex(OdInt16 index) { setColor(OdCmEntityColor::fromIndex(index).color()); }
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { setColor(OdCmColorValue::rgbValue(red, green, blue)); }
};
