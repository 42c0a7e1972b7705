// OdSSetTracker: a selection filter a user's selection asks about every object that is to
// enter or leave the selection; refused objects stay out.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/edit/OdEdInputTracker.h"

class OdDbSelectionMethod;

class OdSSetTracker : public OdEdInputTracker
{
public:
  KIT_RX_DECLARE(OdSSetTracker);
  ~OdSSetTracker() override;

  // True when the object may enter (append) or leave (remove) the selection.
  virtual bool acceptsAppendId(const OdDbObjectId& id, const OdDbSelectionMethod* method) = 0;
  virtual bool acceptsRemoveId(const OdDbObjectId& id, const OdDbSelectionMethod* method) = 0;

protected:
  OdSSetTracker();
};
typedef OdSmartPtr<OdSSetTracker> OdSSetTrackerPtr;
