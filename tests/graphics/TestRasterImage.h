// A small raster image for the picture tests: size, depth, palette and rows (bottom row first,
// rows aligned to 4 bytes) set by the test, with or without its rows in memory.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>
#include "runtime/raster/OdGiRasterImage.h"

class TestRasterImage : public OdGiRasterImage
{
public:
  OdUInt32 w = 2, h = 2, depth = 24;
  std::vector<OdUInt8> palette, rows;
  bool direct = true;
  double resolution = 0.0;
  // Rows of 24-bit pixels from a function given each pixel's column, row and blue-green-red bytes.
  void fill(const std::function<void(OdUInt32 x, OdUInt32 y, OdUInt8* bgr)>& f)
  {
    rows.assign(size_t(scanLineSize()) * h, 0);
    for (OdUInt32 y = 0; y < h; ++y)
      for (OdUInt32 x = 0; x < w; ++x) f(x, y, &rows[y * scanLineSize() + 3 * x]);
  }
  OdUInt32 pixelWidth() const override { return w; }
  OdUInt32 pixelHeight() const override { return h; }
  Units defaultResolution(double& x, double& y) const override
  {
    x = y = resolution;
    return kNone;
  }
  OdUInt32 colorDepth() const override { return depth; }
  OdUInt32 numColors() const override { return OdUInt32(palette.size() / 4); }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return OdUInt32(palette.size()); }
  void paletteData(OdUInt8* bytes) const override { std::copy(palette.begin(), palette.end(), bytes); }
  void scanLines(OdUInt8* bytes, OdUInt32 first, OdUInt32 n) const override
  {
    std::copy(rows.begin() + first * scanLineSize(), rows.begin() + (first + n) * scanLineSize(), bytes);
  }
  const OdUInt8* scanLinesAddress() const override { return direct ? rows.data() : nullptr; }
  // Blue in the low byte of a 24-bit pixel.
  PixelFormatInfo pixelFormat() const override
  {
    PixelFormatInfo f;
    f.redOffset = 16, f.numRedBits = 8, f.greenOffset = 8, f.numGreenBits = 8, f.numBlueBits = 8,
    f.bitsPerPixel = 24;
    return f;
  }
  OdUInt32 scanLinesAlignment() const override { return 4; }
};
