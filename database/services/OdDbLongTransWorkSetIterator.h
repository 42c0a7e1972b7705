// OdDbLongTransWorkSetIterator: a walk over the work set of a long transaction, in id order,
// over the entries its two flags let through.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxObject.h"

class OdDbLongTransWorkSetIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbLongTransWorkSetIterator);
  // Back to the first entry let through: members (with includeSecondary also the objects
  // brought in with them) not removed (with includeRemoved also those removed).
  virtual void moveToStart(bool includeRemoved, bool includeSecondary) = 0;
  virtual bool isDone() const = 0;
  virtual void moveNext() = 0;
  // Null past the end.
  virtual OdDbObjectId currentId() const = 0;
  virtual bool currentIsErased() const = 0;
  virtual bool currentIsRemoved() const = 0;
  virtual bool currentIsPrimary() const = 0;
};
typedef OdSmartPtr<OdDbLongTransWorkSetIterator> OdDbLongTransWorkSetIteratorPtr;
