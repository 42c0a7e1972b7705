// OdGiRasterImageDesc: a raster image described without pixels: size, depth, palette, pixel format,
// row alignment, resolution and the two parameters. Asking it for rows raises OdError
// eNotApplicable. The palette is not copied: its creator keeps it alive.
#pragma once
#include "runtime/raster/OdGiRasterImageParam.h"

class OdGiRasterImageDesc : public OdGiRasterImageParam
{
public:
  static OdSmartPtr<OdGiRasterImageDesc> createObject(OdUInt32 width, OdUInt32 height, Units units = kNone,
                                                      double xPelsPerUnit = 0.0, double yPelsPerUnit = 0.0);

  void setPixelWidth(OdUInt32 width) { m_width = width; }
  void setPixelHeight(OdUInt32 height) { m_height = height; }
  void setColorDepth(OdUInt32 depth) { m_depth = depth; }
  void setScanLinesAlignment(OdUInt32 alignment) { m_alignment = alignment; }
  void setPalette(OdUInt32 paletteSize, const OdUInt8* palette)
  {
    m_paletteSize = paletteSize;
    m_pPalette = palette;
  }
  PixelFormatInfo& pixelFormatRef() { return m_format; }

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  Units defaultResolution(double& x, double& y) const override;
  OdUInt32 colorDepth() const override { return m_depth; }
  // Palette bytes over the bytes of one entry (the format's bits per pixel); 0 without those.
  OdUInt32 numColors() const override;
  // The entry decoded through the pixel format, as alpha, blue, green, red from the top byte down.
  OdUInt32 color(OdUInt32 index) const override;
  OdUInt32 paletteDataSize() const override { return m_paletteSize; }
  void paletteData(OdUInt8* bytes) const override;
  OdUInt32 scanLineSize() const override { return 0; }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override;
  const OdUInt8* scanLinesAddress() const override { return nullptr; }
  PixelFormatInfo pixelFormat() const override { return m_format; }
  OdUInt32 scanLinesAlignment() const override { return m_alignment; }
  int imageSource() const override { return m_source; }
  int transparencyMode() const override { return m_mode; }
  OdUInt32 supportedParameters() const override { return kImageSource | kTransparencyMode; }
  void setImageSource(int source) override { m_source = source; }
  void setTransparencyMode(int mode) override { m_mode = mode; }
  // Every field copied, the palette shared.
  OdRxObjectPtr clone() const override;

private:
  OdUInt32 m_width = 0, m_height = 0, m_depth = 0, m_paletteSize = 0, m_alignment = 1;
  PixelFormatInfo m_format;
  Units m_units = kNone;
  double m_xPelsPerUnit = 0.0, m_yPelsPerUnit = 0.0;
  const OdUInt8* m_pPalette = nullptr;   // not owned
  int m_source = -1, m_mode = -1;
};
typedef OdSmartPtr<OdGiRasterImageDesc> OdGiRasterImageDescPtr;
