// OdGiMaterialColor: one colour channel of a material: whether it overrides the current colour,
// its intensity factor and the packed colour value it uses.
#pragma once
#include "runtime/color/OdCmEntityColor.h"

class OdGiMaterialColor
{
public:
  enum Method { kInherit = 0, kOverride = 1 };

  OdInt32 method() const { return m_method; }
  void setMethod(OdInt32 method) { m_method = method; }
  double factor() const { return m_factor; }
  void setFactor(double factor) { m_factor = factor; }
  // The packed colour value (method byte on top).
  OdUInt32 color() const { return m_color; }
  // Takes the packed value by its method byte; an unknown method raises OdError 5 and keeps
  // the colour.
  void setColor(OdUInt32 packed);

  bool operator==(const OdGiMaterialColor& other) const
  {
    return m_method == other.m_method && m_factor == other.m_factor && m_color == other.m_color;
  }
  bool operator!=(const OdGiMaterialColor& other) const { return !(*this == other); }

private:
  OdInt32 m_method = kInherit;
  double m_factor = 1.0;
  OdUInt32 m_color = 0xC2000000;  // true colour, black
};
