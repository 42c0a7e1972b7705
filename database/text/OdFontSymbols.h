// The character codes of the degree, plus-minus and diameter signs in a font, chosen by
// the font's symbol-set flags (a null font counts as flags 0).
#pragma once
#include "platform/PlatformTypes.h"

class OdFont;

OdUInt16 odDegreeCode(const OdFont* font);
OdUInt16 odPlusMinusCode(const OdFont* font);
OdUInt16 odDiameterCode(const OdFont* font);
// 176, 177, 216 and 8709 become the font's symbol code with mapped set; any other
// character comes back unchanged with mapped clear.
OdUInt16 odSpecialCharCode(OdUInt16 character, const OdFont* font, bool& mapped);
