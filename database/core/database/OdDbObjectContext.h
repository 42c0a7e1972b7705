// OdDbObjectContext: one context in which an object can have its own representation (an
// annotation scale, say). Contexts of one kind form a named collection.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbObjectContext : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObjectContext);

  virtual OdString getName() const = 0;
  // 0 when the name is stored.
  virtual OdResult setName(const OdString& name) = 0;
  // Identifies the context within its collection (an annotation scale: its scale's object id).
  virtual OdIntPtr uniqueIdentifier() const = 0;
  // The name of the collection the context belongs to.
  virtual OdString collectionName() const = 0;
};
typedef OdSmartPtr<OdDbObjectContext> OdDbObjectContextPtr;
