// The texels of a raster image for the bitmap device: 24 bits (blue, green, red) or 32 bits
// (blue, green, red, alpha), rows aligned to 4 bytes, the image's scan line 0 first. Images of
// 1, 4 and 8 bits a pixel go through their palette, images of 16, 24 and 32 bits through their
// pixel format. A two-colour image may be drawn in two given colours, its lighter one clear.
#pragma once
#include "runtime/OdArray.h"

class OdGiRasterImage;

struct OdGsBitmapTexture
{
  int width = 0;
  int height = 0;
  int scanLineSize = 0;
  int bitsPerPixel = 24;
  OdArray<OdUInt8> texels;
};

// Two colours for a two-colour image (red in bits 0-7): the darker palette entry becomes
// `foreground`, the lighter `background`, or clear (alpha 0) with `clearBackground`.
struct OdGsBitonalColors
{
  OdUInt32 foreground = 0;
  OdUInt32 background = 0xFFFFFF;
  bool clearBackground = false;
};

// False, with the texture left empty, for an image without pixels, of an unknown depth, or of
// more than 2^26 pixels, or whose rows do not hold its width.
bool odMakeBitmapTexture(const OdGiRasterImage& image, int bitsPerPixel, const OdGsBitonalColors* bitonal,
                         OdGsBitmapTexture& texture);
