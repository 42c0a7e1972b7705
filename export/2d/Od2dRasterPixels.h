// od2dRgbPixels: a raster image's pixels as 0x00BBGGRR values (red in the low byte), top row
// first, palette pixels through their palette; the form the exporters write images from.
#pragma once
#include <vector>

#include "platform/PlatformTypes.h"

class OdGiRasterImage;

std::vector<OdUInt32> od2dRgbPixels(const OdGiRasterImage& image);
