// OdEdRealTracker: feedback while a real number is entered.
#pragma once
#include "runtime/edit/OdEdInputTracker.h"

class OdEdRealTracker : public OdEdInputTracker
{
public:
  KIT_RX_DECLARE(OdEdRealTracker);
  // The value being entered.
  virtual void setValue(double value) = 0;
};
typedef OdSmartPtr<OdEdRealTracker> OdEdRealTrackerPtr;
