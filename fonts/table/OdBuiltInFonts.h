// The constant data of the font table's built-in fonts: a prepared index of shapeCount
// entries {UInt16 code, UInt32 offset} followed by dataBytes bytes of a shapes 1.1 image.
#pragma once

struct OdBuiltInFontData
{
  const unsigned char* block;
  unsigned blockBytes;
  unsigned shapeCount;
  unsigned dataBytes;
};

extern const OdBuiltInFontData kBuiltInDefaultFont;   // codes 0, 10, 32 to 126, 256 to 258
extern const OdBuiltInFontData kBuiltInSymbolFont;    // as the default font, plus 130 to 132
extern const OdBuiltInFontData kBuiltInEmptyShapeFont;  // code 32 only
