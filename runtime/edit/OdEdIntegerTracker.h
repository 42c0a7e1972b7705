// OdEdIntegerTracker: feedback while an integer is entered.
#pragma once
#include "runtime/edit/OdEdInputTracker.h"

class OdEdIntegerTracker : public OdEdInputTracker
{
public:
  KIT_RX_DECLARE(OdEdIntegerTracker);
};
typedef OdSmartPtr<OdEdIntegerTracker> OdEdIntegerTrackerPtr;
