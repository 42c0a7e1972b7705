// OdEdStringTracker: feedback while a text is entered.
#pragma once
#include "runtime/edit/OdEdInputTracker.h"

class OdEdStringTracker : public OdEdInputTracker
{
public:
  KIT_RX_DECLARE(OdEdStringTracker);
};
typedef OdSmartPtr<OdEdStringTracker> OdEdStringTrackerPtr;
