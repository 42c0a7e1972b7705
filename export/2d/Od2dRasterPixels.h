// od2dRgbPixels: a raster image's pixels as 0x00BBGGRR values (red in the low byte), top row
// first, palette pixels through their palette; the form the exporters write images from.
#pragma once
#include <vector>

#include "platform/PlatformTypes.h"

class OdGiRasterImage;

std::vector<OdUInt32> od2dRgbPixels(const OdGiRasterImage& image);
// Whether the image's channels are whole bytes (24 or 32 bits a pixel, 8 bits a channel on byte
// bounds: the rendered pictures' form), with the byte of red, green and blue in a pixel.
bool od2dByteChannels(const OdGiRasterImage& image, OdUInt32& red, OdUInt32& green, OdUInt32& blue);
