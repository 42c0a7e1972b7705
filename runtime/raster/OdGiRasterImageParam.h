// OdGiRasterImageParam: a raster image that accepts the image-source and transparency parameters.
#pragma once
#include "runtime/raster/OdGiRasterImage.h"

class OdGiRasterImageParam : public OdGiRasterImage
{
public:
  KIT_RX_DECLARE(OdGiRasterImageParam);
  enum ParamType { kImageSource = 1, kTransparencyMode = 2 };
  // Bit set of the ParamType values the image accepts.
  virtual OdUInt32 supportedParameters() const = 0;
  // Defaults ignore the value.
  virtual void setImageSource(int source);
  virtual void setTransparencyMode(int mode);
};
