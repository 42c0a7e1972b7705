// OdRxRasterServices: the host's module that loads and saves raster image files.
#pragma once
#include "runtime/OdRxModule.h"
#include "runtime/OdString.h"

class OdRxRasterServices : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdRxRasterServices);
  // The picture of an image file (an OdGiRasterImage), or null when the file cannot be read or
  // holds no picture the module knows. Base: null.
  virtual OdRxObjectPtr loadRasterImage(const OdString& fileName);
};
typedef OdSmartPtr<OdRxRasterServices> OdRxRasterServicesPtr;
