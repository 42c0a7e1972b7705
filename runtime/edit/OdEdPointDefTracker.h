// OdEdPointDefTracker: a point tracker with a base point.
#pragma once
#include "runtime/edit/OdEdPointTracker.h"

class OdEdPointDefTracker : public OdEdPointTracker
{
public:
  KIT_RX_DECLARE(OdEdPointDefTracker);
};
typedef OdSmartPtr<OdEdPointDefTracker> OdEdPointDefTrackerPtr;
