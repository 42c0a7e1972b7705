// OdEdSSetTracker: a selection filter that decides by the object's stub; its id-based tests
// pass the id's stub on.
#pragma once
#include "database/editor/OdSSetTracker.h"

class OdDbStub;

class OdEdSSetTracker : public OdSSetTracker
{
public:
  KIT_RX_DECLARE(OdEdSSetTracker);
  ~OdEdSSetTracker() override;

  bool acceptsAppendId(const OdDbObjectId& id, const OdDbSelectionMethod* method) override;
  bool acceptsRemoveId(const OdDbObjectId& id, const OdDbSelectionMethod* method) override;
  virtual bool acceptsAppend(OdDbStub* id, const OdDbSelectionMethod* method) = 0;
  virtual bool acceptsRemove(OdDbStub* id, const OdDbSelectionMethod* method) = 0;

  // No feedback drawables.
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

protected:
  OdEdSSetTracker();
};
typedef OdSmartPtr<OdEdSSetTracker> OdEdSSetTrackerPtr;
