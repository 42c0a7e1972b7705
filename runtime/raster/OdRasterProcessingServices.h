// OdRasterProcessingServices: the "RasterProcessor" module that converts raster images.
#pragma once
#include "runtime/OdRxModule.h"

class OdRasterProcessingServices : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdRasterProcessingServices);
};
typedef OdSmartPtr<OdRasterProcessingServices> OdRasterProcessingServicesPtr;
