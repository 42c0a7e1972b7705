// OdCmEntityColor: a colour as its packed 32-bit value (method in the top byte, index or RGB below).
#pragma once
#include "runtime/color/OdCmColorValue.h"

class OdCmEntityColor
{
public:
  OdCmEntityColor() : m_value(OdUInt32(OdCmColorValue::kByLayer) << 24) {}
  explicit OdCmEntityColor(OdUInt32 value) : m_value(value) {}
  OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) : m_value(OdCmColorValue::rgbValue(red, green, blue)) {}
  OdUInt32 color() const { return m_value; }
  void setColor(OdUInt32 value) { m_value = value; }
  OdUInt8 colorMethod() const { return OdCmColorValue::colorMethod(m_value); }
  // Index colour (0 by block, 256 by layer, 257 none); code 5 above 257.
  static OdCmEntityColor fromIndex(OdInt16 index)
  {
    OdCmEntityColor c;
    OdCmColorValue::setColorIndex(c.m_value, index);
    return c;
  }
  bool operator==(const OdCmEntityColor& other) const { return m_value == other.m_value; }
  bool operator!=(const OdCmEntityColor& other) const { return m_value != other.m_value; }

private:
  OdUInt32 m_value;
};
