// OdGiRasterImageBGRA32: a raster image over a block of 32-bit blue-green-red-alpha pixels held by
// its creator (the block is viewed, not copied). Its image source is 11; it takes a transparency
// mode (2 unless given).
#pragma once
#include "runtime/raster/OdGiImageBGRA32.h"
#include "runtime/raster/OdGiRasterImageParam.h"

class OdGiRasterImageBGRA32 : public OdGiRasterImageParam
{
public:
  static OdSmartPtr<OdGiRasterImageBGRA32> createObject(OdGiImageBGRA32* image, int transparencyMode = 2);

  OdUInt32 pixelWidth() const override { return m_pImage ? m_pImage->m_width : 0; }
  OdUInt32 pixelHeight() const override { return m_pImage ? m_pImage->m_height : 0; }
  OdUInt32 colorDepth() const override { return 32; }
  OdUInt32 numColors() const override { return 0; }
  // Opaque black.
  OdUInt32 color(OdUInt32) const override { return 0xFF000000u; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  OdUInt32 scanLineSize() const override { return pixelWidth() * 4; }
  // Rows past the block are not read.
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override;
  const OdUInt8* scanLinesAddress() const override;
  PixelFormatInfo pixelFormat() const override { return bgraFormat(); }
  // Red at bit 16, green at 8, blue at 0, alpha at 24, eight bits each.
  static PixelFormatInfo bgraFormat();
  OdUInt32 scanLinesAlignment() const override { return 4; }
  int imageSource() const override { return 11; }
  int transparencyMode() const override { return m_mode; }
  OdUInt32 supportedParameters() const override { return kTransparencyMode; }
  void setTransparencyMode(int mode) override { m_mode = mode; }
  // Shares the pixel block.
  OdRxObjectPtr clone() const override;

protected:
  OdGiImageBGRA32* m_pImage = nullptr;   // not owned
  int m_mode = 2;
};
typedef OdSmartPtr<OdGiRasterImageBGRA32> OdGiRasterImageBGRA32Ptr;
