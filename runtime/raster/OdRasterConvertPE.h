// OdRasterConvertPE: the image conversion extension that the "RasterProcessor" module registers
// for the raster image classes.
#pragma once
#include "runtime/raster/OdGiRasterImage.h"

class OdRasterConvertPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRasterConvertPE);
  // Returns the converted image; `options` are the conversion's own settings.
  virtual OdGiRasterImagePtr convertImage(const OdGiRasterImage* source, const OdRxObject* options) = 0;
};
typedef OdSmartPtr<OdRasterConvertPE> OdRasterConvertPEPtr;

// Converts through the image's OdRasterConvertPE; an image without one raises
// OdError_NotThatKindOfClass (code 63).
OdGiRasterImagePtr odConvertRasterImage(const OdGiRasterImage* source, const OdRxObject* options);
