// OdPsPlotStyleServices: the interface of the module "PlotStyleServices", which reads plot style
// table files. The kit ships no such module: without one no table is loaded.
#pragma once
#include "runtime/OdRxModule.h"

class OdPsPlotStyleTable;
class OdStreamBuf;

class OdPsPlotStyleServices : public OdRxModule
{
public:
  KIT_RX_DECLARE(OdPsPlotStyleServices);
  // The table the stream holds; the module's own error when it holds none.
  virtual OdSmartPtr<OdPsPlotStyleTable> loadPlotStyleTable(OdStreamBuf* stream) = 0;
};
typedef OdSmartPtr<OdPsPlotStyleServices> OdPsPlotStyleServicesPtr;
