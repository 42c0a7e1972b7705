// OdGiRasterImageSourceWrapper: another raster image under an image source of its own.
#pragma once
#include "runtime/raster/OdGiRasterImageWrapperItl.h"

class OdGiRasterImageSourceWrapper : public OdGiRasterImageWrapperItl
{
public:
  int imageSource() const override { return m_source; }
  void setImageSource(int source) override { m_source = source; }
  OdUInt32 supportedParameters() const override
  {
    return OdGiRasterImageWrapperItl::supportedParameters() | kImageSource;
  }

protected:
  OdSmartPtr<OdGiRasterImageWrapper> newCopy() const override;

private:
  int m_source = -1;
};
