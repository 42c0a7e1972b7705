// A raster image with settable width, depth and row alignment and no pixels, for the tests.
#pragma once
#include "runtime/raster/OdGiRasterImage.h"

class TestBitmap : public OdGiRasterImage
{
public:
  OdUInt32 width = 3, depth = 24, alignment = 4;
  OdUInt32 pixelWidth() const override { return width; }
  OdUInt32 pixelHeight() const override { return 1; }
  OdUInt32 colorDepth() const override { return depth; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  void scanLines(OdUInt8*, OdUInt32, OdUInt32) const override {}
  const OdUInt8* scanLinesAddress() const override { return nullptr; }
  PixelFormatInfo pixelFormat() const override { return PixelFormatInfo(); }
  OdUInt32 scanLinesAlignment() const override { return alignment; }
};
