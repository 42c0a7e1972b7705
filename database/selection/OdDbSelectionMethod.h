// OdDbSelectionMethod: how an entity came into a selection set (a pick, a window, a list a
// command built). The set stores it with the entity and never looks inside it.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbSelectionMethod : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbSelectionMethod);
  ~OdDbSelectionMethod() override;

protected:
  OdDbSelectionMethod();
};
typedef OdSmartPtr<OdDbSelectionMethod> OdDbSelectionMethodPtr;
