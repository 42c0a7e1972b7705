// OdDbDatabaseCollection: the process-wide list of the drawing databases that exist, in the
// order they were made. It hears of each database from the event service (made through host
// services, and about to go) and is kept in the system registry as "OdDbDatabaseCollection".
#pragma once
#include "runtime/OdRxIterator.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;

// A walk over the collection. While it lives it holds the collection's lock, so databases of
// other threads wait to be listed or taken out until it goes.
class OdDbDatabaseIterator : public OdRxIterator
{
public:
  virtual bool isDone() const = 0;
  // False at the end; otherwise one step on and true (also when the step reaches the end).
  virtual bool moveNext() = 0;
  // The database at the position (reference added); null at the end.
  virtual OdSmartPtr<OdDbDatabase> currentDatabase() const = 0;

  bool atEnd() const override { return isDone(); }
  bool advance() override;
  OdRxObjectPtr currentObject() const override;
};
typedef OdSmartPtr<OdDbDatabaseIterator> OdDbDatabaseIteratorPtr;

class OdDbDatabaseCollection : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbDatabaseCollection);
  // A new walk on the first database; it takes the lock until it is released.
  virtual OdDbDatabaseIteratorPtr createIterator() = 0;
  virtual int databaseCount() const = 0;
};
typedef OdSmartPtr<OdDbDatabaseCollection> OdDbDatabaseCollectionPtr;

// The collection of the system registry (the registry keeps the reference); null when there
// is none or the kit does not run.
OdDbDatabaseCollection* odDbDatabaseCollection();

// Puts a new collection into the registry (the event service must be there already), and
// takes it out again.
void odDbCreateDatabaseCollection();
void odDbRemoveDatabaseCollection();
