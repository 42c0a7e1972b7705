// OdEdColorTracker: feedback while a colour is chosen.
#pragma once
#include "runtime/edit/OdEdInputTracker.h"

class OdEdColorTracker : public OdEdInputTracker
{
public:
  KIT_RX_DECLARE(OdEdColorTracker);
};
typedef OdSmartPtr<OdEdColorTracker> OdEdColorTrackerPtr;
