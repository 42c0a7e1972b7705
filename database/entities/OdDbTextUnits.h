// Delimiting the characters of a drawing text for the text entities of the database, which
// cannot call the font library's text iterator (that library is built on the database).
// Internal to database/.
#pragma once
#include "platform/PlatformTypes.h"

// The units that the character at text takes: 7 for a \U+XXXX escape, 8 for a \M+nXXXX
// escape, 2 for a surrogate pair and, with controlCodes, 5 for %%nnn and 3 for another %%
// code; 1 otherwise, 0 at the terminating zero. Never reads past the zero.
int odDbTextCharUnits(const OdChar* text, bool controlCodes);
