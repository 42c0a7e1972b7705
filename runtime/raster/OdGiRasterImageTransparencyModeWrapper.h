// OdGiRasterImageTransparencyModeWrapper: another raster image under a transparency mode of its own.
#pragma once
#include "runtime/raster/OdGiRasterImageWrapperItl.h"

class OdGiRasterImageTransparencyModeWrapper : public OdGiRasterImageWrapperItl
{
public:
  int transparencyMode() const override { return m_mode; }
  void setTransparencyMode(int mode) override { m_mode = mode; }
  OdUInt32 supportedParameters() const override
  {
    return OdGiRasterImageWrapperItl::supportedParameters() | kTransparencyMode;
  }

protected:
  OdSmartPtr<OdGiRasterImageWrapper> newCopy() const override;

private:
  int m_mode = -1;
};
