// OdDbSelectionSetIterator: the walk over a drawing's selection set with object ids and
// database sub-entity paths.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "database/selection/OdSelectionSetIterator.h"

class OdDbFullSubentPath;

class OdDbSelectionSetIterator : public OdSelectionSetIterator
{
public:
  KIT_RX_DECLARE(OdDbSelectionSetIterator);
  ~OdDbSelectionSetIterator() override;

  using OdSelectionSetIterator::getSubentity;
  // Path `index` of the current entity; false at the end or when index is not below the count.
  virtual bool getSubentity(OdUInt32 index, OdDbFullSubentPath& path) = 0;
  // The current entity's id; null at the end.
  virtual OdDbObjectId objectId() const = 0;

protected:
  OdDbSelectionSetIterator();
};
typedef OdSmartPtr<OdDbSelectionSetIterator> OdDbSelectionSetIteratorPtr;
