// OdGiRasterImageWrapper: presents another raster image unchanged (every query forwarded, the
// parameters passed on when the wrapped image takes them); the base of the wrappers that change
// some answers. Its class query answers OdGiRasterImageParam.
#pragma once
#include "runtime/raster/OdGiRasterImageParam.h"

class OdGiRasterImageWrapper : public OdGiRasterImageParam
{
public:
  // Holds the image (a reference added, the one held before released); null until set.
  void setOriginal(const OdGiRasterImage* image);
  // Borrowed.
  const OdGiRasterImage* original() const { return m_pImage.get(); }

  OdUInt32 pixelWidth() const override { return m_pImage->pixelWidth(); }
  OdUInt32 pixelHeight() const override { return m_pImage->pixelHeight(); }
  Units defaultResolution(double& x, double& y) const override { return m_pImage->defaultResolution(x, y); }
  OdUInt32 colorDepth() const override { return m_pImage->colorDepth(); }
  OdUInt32 numColors() const override { return m_pImage->numColors(); }
  int transparentColorIndex() const override { return m_pImage->transparentColorIndex(); }
  OdUInt32 color(OdUInt32 index) const override { return m_pImage->color(index); }
  OdUInt32 paletteDataSize() const override { return m_pImage->paletteDataSize(); }
  void paletteData(OdUInt8* bytes) const override { m_pImage->paletteData(bytes); }
  OdUInt32 scanLineSize() const override { return m_pImage->scanLineSize(); }
  void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const override
  {
    m_pImage->scanLines(bytes, firstRow, numRows);
  }
  const OdUInt8* scanLinesAddress() const override { return m_pImage->scanLinesAddress(); }
  PixelFormatInfo pixelFormat() const override { return m_pImage->pixelFormat(); }
  OdUInt32 scanLinesAlignment() const override { return m_pImage->scanLinesAlignment(); }
  int imageSource() const override { return m_pImage->imageSource(); }
  int transparencyMode() const override { return m_pImage->transparencyMode(); }
  // The wrapped image's parameters when it takes them, else none.
  OdUInt32 supportedParameters() const override;
  void setImageSource(int source) override;
  void setTransparencyMode(int mode) override;

  // A wrapper of the same kind over a clone of the wrapped image, its own fields copied.
  OdRxObjectPtr clone() const override;
  OdRxClass* isA() const override;

protected:
  // A new wrapper of the same kind with this one's own fields (no image yet).
  virtual OdSmartPtr<OdGiRasterImageWrapper> newCopy() const;
  OdGiRasterImageParam* param() const;

private:
  OdGiRasterImagePtr m_pImage;
};
typedef OdSmartPtr<OdGiRasterImageWrapper> OdGiRasterImageWrapperPtr;
