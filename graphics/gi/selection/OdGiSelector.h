// OdGiSelector: the end of a selection conveyor whose earlier stages keep only what lies in the
// selection: whatever geometry reaches it selects the drawable being drawn, and the reactor is
// told once per drawable (through the plain report of its descriptor). Nothing is passed on.
#pragma once
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGsSelectionReactor;

class OdGiSelector : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiSelector);
  // The context whose current drawable descriptor is reported (null unbinds).
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  // Null: nothing is reported.
  virtual void setSelectionReactor(OdGsSelectionReactor* reactor) = 0;
  virtual OdGiConveyorGeometry& geometry() = 0;
};
typedef OdSmartPtr<OdGiSelector> OdGiSelectorPtr;
