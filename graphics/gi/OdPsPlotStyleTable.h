// OdPsPlotStyleTable: a loaded plot style table. Its styles are found by index (colour index - 1
// in colour-dependent tables) and by name (named tables); its lineweights by index.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdPsPlotStyle;

class OdPsPlotStyleTable : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdPsPlotStyleTable);
  virtual OdUInt32 plotStyleSize() const = 0;
  // Null past the end.
  virtual OdSmartPtr<OdPsPlotStyle> plotStyleAt(OdUInt32 index) const = 0;
  // Null when the table holds no style of that name.
  virtual OdSmartPtr<OdPsPlotStyle> findPlotStyle(const OdString& name) const = 0;
  virtual OdUInt32 lineweightSize() const = 0;
  // Millimetres; false past the end.
  virtual bool getLineweightAt(OdUInt32 index, double& lineweight) const = 0;
};
typedef OdSmartPtr<OdPsPlotStyleTable> OdPsPlotStyleTablePtr;
