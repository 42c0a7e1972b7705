// OdGiBitonalRasterTransformer: a two-colour raster image under a new pair of colours: the darker
// of its two colours becomes the foreground, the other the background (which may be made the
// transparent one). Rows and everything else are the original image's.
#pragma once
#include "runtime/raster/OdGiRasterImageWrapper.h"

class OdGiBitonalRasterTransformer : public OdGiRasterImageWrapper
{
public:
  // Colours with red in the lowest byte. OdError eNotApplicable unless the image has exactly two
  // palette colours.
  void setOriginal(const OdGiRasterImage* image, OdUInt32 foreground, OdUInt32 background,
                   bool transparentBackground);

  OdUInt32 numColors() const override { return 2; }
  int transparentColorIndex() const override { return m_transparent; }
  // Blue times 65536 plus green times 256 plus red.
  OdUInt32 color(OdUInt32 index) const override;
  OdUInt32 paletteDataSize() const override { return 8; }
  void paletteData(OdUInt8* bytes) const override;
  PixelFormatInfo pixelFormat() const override;

protected:
  OdSmartPtr<OdGiRasterImageWrapper> newCopy() const override;

private:
  OdUInt8 m_palette[8] = {};   // two entries of blue, green, red, alpha
  int m_transparent = -1;
};
