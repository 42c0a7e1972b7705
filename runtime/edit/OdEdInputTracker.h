// OdEdInputTracker: the base of objects that draw feedback while a value is entered.
#pragma once
#include "runtime/OdRxObject.h"

class OdGsView;

class OdEdInputTracker : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdInputTracker);
  // Adds the tracker's feedback drawables to the view; returns a tracker-defined value.
  virtual int addDrawables(OdGsView* view) = 0;
  virtual void removeDrawables(OdGsView* view) = 0;
};
typedef OdSmartPtr<OdEdInputTracker> OdEdInputTrackerPtr;
