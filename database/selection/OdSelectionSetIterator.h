// OdSelectionSetIterator: the generic walk over a selection set, entity by entity, with the
// sub-entity paths recorded for each.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbBaseFullSubentPath;
class OdDbSelectionMethod;
class OdDbStub;

class OdSelectionSetIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdSelectionSetIterator);
  ~OdSelectionSetIterator() override;

  // How the current entity was selected (an added reference); null at the end or without one.
  virtual OdSmartPtr<OdDbSelectionMethod> method() const = 0;
  // True when every entity has been visited.
  virtual bool done() const = 0;
  // One entity on; true while not at the end after the step.
  virtual bool next() = 0;
  // The number of sub-entity paths of the current entity; 0 at the end.
  virtual OdUInt32 subentCount() = 0;
  // Path `index` of the current entity; false at the end or when index is not below the count.
  virtual bool getSubentity(OdUInt32 index, OdDbBaseFullSubentPath& path) = 0;
  // The current entity's stub; null at the end.
  virtual OdDbStub* id() const = 0;

protected:
  OdSelectionSetIterator();
};
typedef OdSmartPtr<OdSelectionSetIterator> OdSelectionSetIteratorPtr;
