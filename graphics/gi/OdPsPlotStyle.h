// OdPsPlotStyle: one style of a plot style table, as the record a context fills from it.
#pragma once
#include "graphics/gi/OdPsPlotStyleData.h"
#include "runtime/OdRxObject.h"

class OdPsPlotStyle : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdPsPlotStyle);
  virtual void getData(OdPsPlotStyleData& data) const = 0;
};
typedef OdSmartPtr<OdPsPlotStyle> OdPsPlotStylePtr;
