// Registers the raster image classes for a test and removes them at its end.
#pragma once
#include "runtime/raster/OdGiRasterImageParam.h"

class RasterClassesScope
{
public:
  RasterClassesScope()
  {
    OdGiRasterImage::rxInit();
    OdGiRasterImageParam::rxInit();
  }
  ~RasterClassesScope()
  {
    OdGiRasterImageParam::rxUninit();
    OdGiRasterImage::rxUninit();
  }
  RasterClassesScope(const RasterClassesScope&) = delete;
  RasterClassesScope& operator=(const RasterClassesScope&) = delete;
};
