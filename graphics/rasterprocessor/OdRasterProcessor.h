// The raster processing module "RasterProcessor": on start it attaches its converter
// (OdRasterConvertPEImpl) to the raster image class as the image's OdRasterConvertPE, so that
// any picture can be converted: pixel formats and palettes, size, mirroring, brightness,
// contrast and fade. Results are OdRasterImageImpl images.
#pragma once
#include "runtime/raster/OdRasterConvertPE.h"
#include "runtime/raster/OdRasterProcessingServices.h"

class OdRasterConvertPEImpl : public OdRasterConvertPE
{
public:
  KIT_RX_DECLARE(OdRasterConvertPEImpl);
  // OdError eNotImplementedYet for a pixel layout the converter does not know and for
  // `reserved` set; eNotApplicable for a palette index past the palette.
  OdGiRasterImagePtr convertImage(const OdGiRasterImage* source, bool trueColor, double brightness = 50.0,
                                  double contrast = 50.0, double fade = 0.0, OdUInt32 fadeColor = 0xFFFFFF,
                                  bool mirrorX = false, bool mirrorY = false, bool reserved = false,
                                  const OdGiRasterImage* target = nullptr, bool premultiplyAlpha = false) override;
  void setAdjustmentMode(int mode) override;
  int adjustmentMode() const override;
};

class OdRasterProcessingServicesImpl : public OdRasterProcessingServices
{
public:
  void initApplication() override;
  void uninitApplication() override;
  OdRasterConvertPE* converter();

private:
  OdRasterConvertPEPtr m_converter;
};

// The entry function of the static module table (name "RasterProcessor").
OdRxModule* odRasterProcessorModuleEntry(const OdString& moduleName);

// The value each channel value 0-255 takes for the brightness and contrast (50 neutral) under
// the adjustment mode (0 default rules, 1 linear).
void odRasterAdjustmentTable(double brightness, double contrast, int mode, OdUInt8 table[256]);

// Converts as convertImage does, through the converter of the loaded "RasterProcessor" (loaded
// by name when the kit runs); a process that runs no kit or has no such module converts with
// the same rules directly. For the exporters, whose pictures must not depend on the host's
// module table.
OdGiRasterImagePtr odRasterProcessorConvert(const OdGiRasterImage* source, bool trueColor, double brightness,
                                            double contrast, double fade, OdUInt32 fadeColor,
                                            const OdGiRasterImage* target = nullptr);
