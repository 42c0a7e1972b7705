// OdGsView: a view of an output device; the conveyor reads its render mode.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdRxObject.h"

class OdGsView : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsView);
  virtual OdGiRenderMode mode() const = 0;
};
typedef OdSmartPtr<OdGsView> OdGsViewPtr;
