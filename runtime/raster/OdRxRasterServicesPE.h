// OdRxRasterServicesPE: the protocol extension of the host's raster module.
#pragma once
#include "runtime/OdRxObject.h"

class OdRxRasterServicesPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxRasterServicesPE);
};
typedef OdSmartPtr<OdRxRasterServicesPE> OdRxRasterServicesPEPtr;
