// ExRasterModule: the host's raster services module "RxRasterServices". It reads PNG files
// (libpng), JPEG files (libjpeg) and uncompressed BMP files into in-memory pictures; streams and
// conversions to files are not served: they answer null and false, so the callers go without.
#pragma once
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"
#include "runtime/raster/OdRxRasterServices.h"

class OdGiRasterImage;

class ExRasterModule : public OdRxRasterServices
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
  // The picture of a PNG, JPEG or BMP file; null when it is missing, of another kind or damaged.
  OdRxObjectPtr loadRasterImage(const OdString& fileName) override;
  // Null.
  OdRxObjectPtr loadRasterImage(OdStreamBuf* stream);
  // Writes the image into the stream as the type asked (2 JPEG); false here.
  bool convertRasterImage(const OdGiRasterImage* image, int type, OdStreamBuf* stream);
};

// The entry function of the static module table.
OdRxModule* exRasterModuleEntry(const OdString& moduleName);
