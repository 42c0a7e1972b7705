// ExRasterModule: the host's raster services module "RxRasterServices". This build reads
// and converts no image files: loading answers null and converting answers false, so the
// callers go without the picture (no JPEG image is produced).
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
  // The image of a file or stream; null when it cannot be read.
  OdRxObjectPtr loadRasterImage(const OdString& fileName);
  OdRxObjectPtr loadRasterImage(OdStreamBuf* stream);
  // Writes the image into the stream as the type asked (2 JPEG); false here.
  bool convertRasterImage(const OdGiRasterImage* image, int type, OdStreamBuf* stream);
};

// The entry function of the static module table.
OdRxModule* exRasterModuleEntry(const OdString& moduleName);
