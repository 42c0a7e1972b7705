// OdRasterConvertPE: the image conversion extension that the "RasterProcessor" module registers
// for the raster image classes.
#pragma once
#include "runtime/raster/OdGiRasterImage.h"

class OdRasterConvertPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRasterConvertPE);
  // The source converted: brightness, contrast (50 neutral) and fade (0 neutral, percent towards
  // fadeColor, red in the low byte) change the colours; mirrorX/mirrorY reverse columns or rows;
  // `reserved` must be false; `target` (optional) gives the wanted size, pixel format, depth,
  // alignment and palette; premultiplyAlpha scales 32-bit colours by their alpha. The source
  // itself when nothing changes, null for no source.
  virtual OdGiRasterImagePtr convertImage(const OdGiRasterImage* source, bool trueColor, double brightness = 50.0,
                                          double contrast = 50.0, double fade = 0.0, OdUInt32 fadeColor = 0xFFFFFF,
                                          bool mirrorX = false, bool mirrorY = false, bool reserved = false,
                                          const OdGiRasterImage* target = nullptr, bool premultiplyAlpha = false) = 0;
  // The rule set of the brightness and contrast table (0 default, 1 linear), shared by every
  // conversion.
  virtual void setAdjustmentMode(int mode) = 0;
  virtual int adjustmentMode() const = 0;
};
typedef OdSmartPtr<OdRasterConvertPE> OdRasterConvertPEPtr;

// Loads "RasterProcessor" and converts through the image's OdRasterConvertPE with these
// arguments; an image without one raises OdError_NotThatKindOfClass (code 63), no image
// eNullObjectPointer.
OdGiRasterImagePtr odConvertRasterImage(const OdGiRasterImage* source, bool trueColor, double brightness = 50.0,
                                        double contrast = 50.0, double fade = 0.0, OdUInt32 fadeColor = 0xFFFFFF,
                                        bool mirrorX = false, bool mirrorY = false, bool reserved = false,
                                        const OdGiRasterImage* target = nullptr, bool premultiplyAlpha = false);
