// OdRasterImageImpl: a plain in-memory raster image (pixel rows, palette, pixel format), the
// result of every raster conversion. Copies share their buffers until one side changes them.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/raster/OdGiRasterImageParam.h"

class OdRasterImageImpl : public OdGiRasterImageParam
{
public:
  // A new empty image (no pixels, no palette, zero format).
  static OdSmartPtr<OdRasterImageImpl> createObject();

  // A new image sharing this one's palette and pixel buffers.
  OdRxObjectPtr clone() const override;
  // Takes size, palette, depth, alignment, every row, pixel format, image source and
  // transparency mode of another image.
  // An object that is no raster image raises OdError_NotThatKindOfClass.
  void copyFrom(const OdRxObject* source) override;

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return m_depth; }
  OdUInt32 numColors() const override { return m_numColors; }
  int transparentColorIndex() const override { return m_transparentIndex; }
  // The palette entry (4 bytes: blue, green, red, reserved) as a colour with red in the low
  // byte; OdError eNotApplicable for an index past the palette.
  OdUInt32 color(OdUInt32 colorIndex) const override;
  OdUInt32 paletteDataSize() const override { return m_palette.size(); }
  void paletteData(OdUInt8* bytes) const override;
  // Whole bytes of depth x width bits rounded up to the alignment (an alignment of 0 counts as 1).
  OdUInt32 scanLineSize() const override;
  // OdError eInvalidIndex for rows past the image.
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows = 1) const override;
  const OdUInt8* scanLinesAddress() const override { return m_pixels.getPtr(); }
  PixelFormatInfo pixelFormat() const override { return m_format; }
  OdUInt32 scanLinesAlignment() const override { return m_alignment; }
  int imageSource() const override { return m_imageSource; }
  int transparencyMode() const override { return m_transparencyMode; }
  OdUInt32 supportedParameters() const override { return kImageSource | kTransparencyMode; }
  void setImageSource(int source) override { m_imageSource = source; }
  void setTransparencyMode(int mode) override { m_transparencyMode = mode; }

  // Sets the size, depth and alignment and makes a zeroed pixel buffer of scanLineSize() x
  // height bytes; OdError eOutOfMemory when it cannot be had.
  void setImage(OdUInt32 width, OdUInt32 height, OdUInt32 depth, OdUInt32 alignment, const PixelFormatInfo& format);
  // The palette: count entries of 4 bytes each.
  void setPalette(const OdUInt8* bytes, OdUInt32 byteCount, OdUInt32 count);
  void setTransparentColorIndex(int index) { m_transparentIndex = index; }
  // The pixel rows for writing (made private to this image first).
  OdUInt8* mutablePixels() { return m_pixels.isEmpty() ? nullptr : m_pixels.mutableData(); }

private:
  OdUInt32 m_width = 0, m_height = 0;
  OdArray<OdUInt8> m_palette;
  OdUInt32 m_numColors = 0;
  OdUInt32 m_depth = 0;
  OdUInt32 m_alignment = 0;
  OdArray<OdUInt8> m_pixels;
  PixelFormatInfo m_format;
  int m_imageSource = -1;
  int m_transparencyMode = -1;
  int m_transparentIndex = -1;
};
typedef OdSmartPtr<OdRasterImageImpl> OdRasterImageImplPtr;
