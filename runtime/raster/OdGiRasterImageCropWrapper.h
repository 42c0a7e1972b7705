// OdGiRasterImageCropWrapper: shows a rectangle of another raster image (pixels from x, scan
// lines from y) without copying it. Scan lines are read line by line from the wrapped image and
// shifted into place when the first pixel does not start a byte.
#pragma once
#include "runtime/raster/OdGiRasterImageWrapperItl.h"

class OdGiRasterImageCropWrapper : public OdGiRasterImageWrapperItl
{
public:
  // Stores the rectangle clamped to the wrapped image (set the image first).
  void setCrop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height);
  OdUInt32 cropX() const { return m_x; }
  OdUInt32 cropY() const { return m_y; }

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  // The plain row size of the crop width.
  OdUInt32 scanLineSize() const override { return OdGiRasterImage::scanLineSize(); }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override;
  // The wrapped image's rows only when the crop is the whole image.
  const OdUInt8* scanLinesAddress() const override;

protected:
  OdSmartPtr<OdGiRasterImageWrapper> newCopy() const override;

private:
  OdUInt32 m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};
