// OdCmColorValue: helpers on the packed 32-bit colour value (method in the top byte; RGB or index below).
#pragma once
#include "platform/PlatformTypes.h"

class OdCmColorValue
{
public:
  enum ColorMethod : OdUInt8 {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,      // true colour: red bits 16-23, green 8-15, blue 0-7
    kByACI = 0xC3,        // colour index in bits 0-15
    kByPen = 0xC4,
    kForeground = 0xC5,   // never stored: becomes index 7 under kByACI
    kByDgnIndex = 0xC7,   // index form of the kByACI family
    kNone = 0xC8,
  };
  // Colour index numbers of the helpers: 0 by block, 256 by layer, 257 none, 1-255 palette colours.
  enum { kACIbyBlock = 0, kACIbyLayer = 256, kACInone = 257 };

  static OdUInt8 colorMethod(OdUInt32 value) { return OdUInt8(value >> 24); }
  // Unknown methods (0xC6, outside 0xC0-0xC8) throw OdError code 5 and leave the value unchanged.
  static void setColorMethod(OdUInt32& value, OdUInt8 method);
  static int colorIndex(OdUInt32 value);
  // Indexes above 257 (as unsigned 16-bit) throw OdError code 5.
  static void setColorIndex(OdUInt32& value, OdInt16 index);
  // Takes over a packed value by its method; unknown methods throw OdError code 5.
  static void setColor(OdUInt32& value, OdUInt32 newValue);
  static void setIndexBits(OdUInt32& value, OdUInt16 index);
  static void convertToRGB(OdUInt32& value);
  // Palette colour of the index's low byte as 0x00RRGGBB.
  static OdUInt32 lookUpRGB(OdUInt8 index);
  // Nearest palette index 1-255 of an RGB colour.
  static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

  static OdUInt8 red(OdUInt32 value) { return OdUInt8(value >> 16); }
  static OdUInt8 green(OdUInt32 value) { return OdUInt8(value >> 8); }
  static OdUInt8 blue(OdUInt32 value) { return OdUInt8(value); }
  static OdUInt32 rgbValue(OdUInt8 r, OdUInt8 g, OdUInt8 b)
  {
    return (OdUInt32(kByColor) << 24) | (OdUInt32(r) << 16) | (OdUInt32(g) << 8) | b;
  }
};
