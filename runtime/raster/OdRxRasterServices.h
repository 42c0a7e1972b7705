// OdRxRasterServices: the host's module that loads and saves raster image files.
#pragma once
#include "runtime/OdRxModule.h"

class OdRxRasterServices : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdRxRasterServices);
};
typedef OdSmartPtr<OdRxRasterServices> OdRxRasterServicesPtr;
