// OdGiRasterImageWrapperItl: the forwarding wrapper under the names the crop, image-source and
// transparency-mode wrappers use.
#pragma once
#include "runtime/raster/OdGiRasterImageWrapper.h"

class OdGiRasterImageWrapperItl : public OdGiRasterImageWrapper
{
public:
  void setWrappedImage(const OdGiRasterImage* image) { setOriginal(image); }
  const OdGiRasterImage* wrappedImage() const { return original(); }

protected:
  OdSmartPtr<OdGiRasterImageWrapper> newCopy() const override;
};
typedef OdSmartPtr<OdGiRasterImageWrapperItl> OdGiRasterImageWrapperItlPtr;
