// The stand-in for a shape font that cannot be found: the strokes of a Hershey font of the
// system (the Roman simplex of Debian's hershey-fonts-data) made into a shape font with upper
// and lower case, digits, punctuation, the accented Latin letters of Latin-1 (the base letter
// with its accent) and the degree, plus-minus and diameter signs.
#pragma once
#include <string>

#include "runtime/font/OdFont.h"

// Where the installed Hershey Roman simplex is looked for.
extern const char* const kStandInStrokeFontPath;

// The stand-in font from the Hershey font file at `path`, its cap height 21 and depth 7 shape
// units like the built-in font; null when the file is absent or not a Hershey font of the
// printable ASCII characters (the caller then keeps its built-in font).
OdFontPtr odLoadStandInStrokeFont(const std::string& path);
