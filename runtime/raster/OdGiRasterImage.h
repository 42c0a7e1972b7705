// OdGiRasterImage: the bitmap interface that the graphics, device, entity and export code exchange.
#pragma once
#include "runtime/OdRxObject.h"

class OdGiRasterImage : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiRasterImage);
  enum Units { kNone = 0 };
  // Channel layout of a pixel.
  struct PixelFormatInfo
  {
    OdUInt8 redOffset = 0, numRedBits = 0;
    OdUInt8 greenOffset = 0, numGreenBits = 0;
    OdUInt8 blueOffset = 0, numBlueBits = 0;
    OdUInt8 alphaOffset = 0, numAlphaBits = 0;
    OdUInt8 bitsPerPixel = 0;
  };

  virtual OdUInt32 pixelWidth() const = 0;
  virtual OdUInt32 pixelHeight() const = 0;
  // Default: no resolution (both 0.0) and units kNone.
  virtual Units defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const;
  virtual OdUInt32 colorDepth() const = 0;
  virtual OdUInt32 numColors() const = 0;
  // Default: -1 (none).
  virtual int transparentColorIndex() const;
  virtual OdUInt32 color(OdUInt32 colorIndex) const = 0;
  virtual OdUInt32 paletteDataSize() const = 0;
  virtual void paletteData(OdUInt8* bytes) const = 0;
  // Default: ceiling(width x depth / 8) rounded up to the row alignment.
  virtual OdUInt32 scanLineSize() const;
  virtual void scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows = 1) const = 0;
  // The rows in memory, or null when the image has none.
  virtual const OdUInt8* scanLinesAddress() const = 0;
  virtual PixelFormatInfo pixelFormat() const = 0;
  virtual OdUInt32 scanLinesAlignment() const = 0;
  // Defaults: -1.
  virtual int imageSource() const;
  virtual int transparencyMode() const;

  // A wrapper showing the rectangle of this image, clamped to it (pixels are not copied).
  OdSmartPtr<OdGiRasterImage> crop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height) const;
  // This image when it already answers the value or takes it as a parameter (then set), else a
  // wrapper over it answering the value.
  OdSmartPtr<OdGiRasterImage> changeImageSource(int source);
  OdSmartPtr<OdGiRasterImage> changeTransparencyMode(int mode);
};
typedef OdSmartPtr<OdGiRasterImage> OdGiRasterImagePtr;

// Bytes of one row of a device-independent bitmap: whole bytes, rounded up to a multiple of 4.
OdUInt32 odBitmapRowSize(OdUInt32 pixelWidth, OdUInt32 bitsPerPixel);
