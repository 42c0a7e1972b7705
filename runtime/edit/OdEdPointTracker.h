// OdEdPointTracker: feedback while a point is entered.
#pragma once
#include "runtime/edit/OdEdInputTracker.h"

class OdGePoint3d;

class OdEdPointTracker : public OdEdInputTracker
{
public:
  KIT_RX_DECLARE(OdEdPointTracker);
  // The point being entered.
  virtual void setValue(const OdGePoint3d& value) = 0;
};
typedef OdSmartPtr<OdEdPointTracker> OdEdPointTrackerPtr;
