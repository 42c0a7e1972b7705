// OdGiRasterImageBGRA32Copy: a BGRA32 raster image owning a copy of the pixels it was made from.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/raster/OdGiRasterImageBGRA32.h"

class OdGiRasterImageBGRA32Copy : public OdGiRasterImageBGRA32
{
public:
  // Copies width times height pixels.
  static OdSmartPtr<OdGiRasterImageBGRA32Copy> createObject(const OdGiImageBGRA32* image, int transparencyMode = 2);
  // Its own copy of the pixels.
  OdRxObjectPtr clone() const override;

private:
  void take(const OdUInt32* pixels, OdUInt32 width, OdUInt32 height);
  OdGiImageBGRA32 m_own;
  OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> m_pixels;
};
