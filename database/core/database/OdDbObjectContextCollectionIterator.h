// OdDbObjectContextCollectionIterator: walks the contexts of one collection.
#pragma once
#include "database/core/database/OdDbObjectContext.h"

class OdDbObjectContextCollectionIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObjectContextCollectionIterator);

  // A new iterator already stands at the first context; answers 0.
  virtual OdResult start() = 0;
  // Moves to the next context; true while not done.
  virtual bool next() = 0;
  virtual bool done() const = 0;
  // The current context as a new object, or null (done, or an entry that is no context).
  virtual OdDbObjectContextPtr getContext() const = 0;
};
typedef OdSmartPtr<OdDbObjectContextCollectionIterator> OdDbObjectContextCollectionIteratorPtr;
