// OdDbObjectContextCollection: a named set of object contexts of one drawing (the annotation
// scales, the annotation-scale views).
#pragma once
#include "database/core/database/OdDbObjectContext.h"
#include "database/core/database/OdDbObjectContextCollectionIterator.h"

class OdDbObject;
class OdDbObjectId;

class OdDbObjectContextCollection : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObjectContextCollection);

  virtual OdString name() const = 0;
  // The collection's current context for the asking object, with a reference added.
  virtual OdDbObjectContextPtr currentContext(const OdDbObject* requestingObject) const = 0;
  virtual OdResult setCurrentContext(const OdDbObjectContext* context) = 0;
  virtual OdResult addContext(const OdDbObjectContext* context) = 0;
  virtual OdResult removeContext(const OdString& contextName) = 0;
  virtual OdResult lockContext(const OdDbObjectContext* context) = 0;
  virtual OdResult unlockContext() = 0;
  virtual bool locked() const = 0;
  // A new context standing for the id, or null.
  virtual OdDbObjectContextPtr contextForId(const OdDbObjectId& id) const = 0;
  // A new context of that name (compared exactly), or null.
  virtual OdDbObjectContextPtr getContext(const OdString& contextName) const = 0;
  virtual bool hasContext(const OdString& contextName) const = 0;
  virtual OdDbObjectContextCollectionIteratorPtr newIterator() const = 0;
};
typedef OdSmartPtr<OdDbObjectContextCollection> OdDbObjectContextCollectionPtr;
