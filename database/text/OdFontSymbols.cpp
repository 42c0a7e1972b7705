// Symbol codes by font flags; the first matching flag wins.
#include "database/text/OdFontSymbols.h"

#include "runtime/font/OdFont.h"

namespace {
// Translates the degree, plus-minus and diameter signs into the code at which a given font holds
// them. The flags are tested in a fixed order, so the order of the tests is part of the result:
// flags 0x14 give degree code 248, from 0x10, and not 127, from 0x4. A font without a matching
// flag, or no font, gives 256, 257 or 258, which lie beyond the single-byte codes.
OdUInt32 flagsOf(const OdFont* font) { return font ? font->getFlags() : 0; }
}  // namespace

OdUInt16 odDegreeCode(const OdFont* font)
{
  OdUInt32 f = flagsOf(font);
  if (f & 0x40) return 126;
  if (f & 0x10) return 248;
  if (f & 0x4) return 127;
  if (f & (0x20 | 0x2)) return 176;
  if (f & 0x200) return 94;
  return 256;
}

OdUInt16 odPlusMinusCode(const OdFont* font)
{
  OdUInt32 f = flagsOf(font);
  if (f & 0x80) return 177;
  if (f & 0x40) return 96;
  if (f & 0x10) return 241;
  if (f & 0x4) return 128;
  if (f & (0x20 | 0x2)) return 177;
  if (f & 0x200) return 200;
  return 257;
}

OdUInt16 odDiameterCode(const OdFont* font)
{
  OdUInt32 f = flagsOf(font);
  if (f & 0x40) return 110;
  if (f & 0x10) return 237;
  if (f & 0x4) return 129;
  // Here 0x20 and 0x2 lead to different codes, unlike in the other two functions, and a font with
  // both flags gets 216.
  if (f & 0x20) return 216;
  if (f & 0x2) return 8709;
  if (f & 0x200) return 201;
  return 258;
}

OdUInt16 odSpecialCharCode(OdUInt16 character, const OdFont* font, bool& mapped)
{
  mapped = true;
  switch (character) {
    case 176: return odDegreeCode(font);
    case 177: return odPlusMinusCode(font);
    case 216:
    case 8709: return odDiameterCode(font);
    default: mapped = false; return character;
  }
}
