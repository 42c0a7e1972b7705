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
  bool isByColor() const { return colorMethod() == OdCmColorValue::kByColor; }
  bool isByACI() const { return colorMethod() == OdCmColorValue::kByACI; }
  // By layer, by block and foreground count also as their index colours 256, 0 and 7.
  bool isByLayer() const { return isMethodOrIndex(OdCmColorValue::kByLayer, OdCmColorValue::kACIbyLayer); }
  bool isByBlock() const { return isMethodOrIndex(OdCmColorValue::kByBlock, OdCmColorValue::kACIbyBlock); }
  bool isForeground() const { return isMethodOrIndex(OdCmColorValue::kForeground, 7); }
  OdInt16 colorIndex() const { return OdInt16(OdCmColorValue::colorIndex(color())); }
  void setColorIndex(OdInt16 index) { setColor(OdCmEntityColor::fromIndex(index).color()); }
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { setColor(OdCmColorValue::rgbValue(red, green, blue)); }

private:
  bool isMethodOrIndex(OdUInt8 method, OdUInt32 index) const
  {
    const OdUInt32 word = color();
    const OdUInt8 wordMethod = OdCmColorValue::colorMethod(word);
    return wordMethod == method || (wordMethod == OdCmColorValue::kByACI && (word & 0xFFFF) == index);
  }
};
