// The two indexed colour palettes (dark and light background) and the index <-> RGB mappings.
// Packed RGB here: red in bits 0-7, green 8-15, blue 16-23, 0 in bits 24-31.
#pragma once
#include "platform/PlatformTypes.h"

// 256 packed RGB values each, indexed by colour index; constant, process-wide.
const OdUInt32* odDarkBackgroundPalette();
const OdUInt32* odLightBackgroundPalette();

// True when any component is 128 or more.
bool odIsLightColor(OdUInt32 rgb);
// The light palette for a light background, else the dark one.
const OdUInt32* odPaletteForBackground(OdUInt32 backgroundRgb);
// The palette's value for an index 1 to 255; other indexes throw OdError code 28 (invalid index).
OdUInt32 odPaletteRgb(int colorIndex, const OdUInt32* palette);
// Index 1 to 255 of the entry nearest to the colour (weighted 30/59/11); the first of equals wins.
int odNearestPaletteIndex(OdUInt32 rgb, const OdUInt32* palette);
// The same search with other weights (1, 1, 1 is the plain RGB distance).
int odNearestWeightedIndex(OdUInt32 rgb, const OdUInt32* palette, int wr, int wg, int wb);
