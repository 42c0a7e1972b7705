// Object paging: the page store a host supplies, the resolvers that stand in the stub of an
// object moved out of memory, and the paging pass.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdStreamBuf.h"

class OdDbDatabase;
class OdDbStub;

// The store of pages that a host hands to a database through its host services.
class OdDbPageController : public OdRxObject
{
public:
  // Bits of pagingType.
  enum
  {
    kUnload = 1,  // objects unchanged since they were read may be dropped and read again
    kPage = 2,    // objects may be written into pages
  };

  virtual OdInt32 pagingType() const = 0;
  // The stream written under the key, at its start; null when there is none.
  virtual OdStreamBufPtr read(OdUInt32 key) = 0;
  // Stores the whole stream and gives back its key; false when storing fails.
  virtual bool write(OdUInt32& key, OdStreamBuf* stream) = 0;
  virtual void setDatabase(OdDbDatabase* database) = 0;
  virtual OdDbDatabase* database() = 0;
  // Asked before each object goes: 0 lets it go, 309 skips it, 310 ends the pass, any other
  // code skips it.
  virtual OdResult checkObject(const OdDbObjectId& id);
};
typedef OdSmartPtr<OdDbPageController> OdDbPageControllerPtr;

// Stub flag bits of paging (the stub flag word).
enum : OdUInt32
{
  kOdDbStubPagedOut = 0x80000000,    // the slot holds a page resolver
  kOdDbStubUnloaded = 0x20000000,    // the slot holds a load resolver
  kOdDbStubUnchanged = 0x40000000,   // unchanged since the loader read it
  kOdDbStubPagingItem = 0x40000,     // extension item: the paging record
};

// Loads an unloaded object again from the file at the position (the DWG loader installs it);
// null when it cannot. Without a hook objects are never unloaded.
typedef OdDbObjectPtr (*OdDbObjectReloadHook)(OdDbDatabase* database, OdDbStub* stub, OdUInt32 position);
void odDbSetObjectReloadHook(OdDbObjectReloadHook hook);
OdDbObjectReloadHook odDbObjectReloadHook();

// One paging pass over the database's paging list, least recently used first; nothing
// without a pager. OdError eNotInitializedYet for a pager without anchor.
void odDbPageObjects(OdDbDatabase* database);

// The page controller the database's pager uses; null when the database does not page.
OdDbPageController* odDbPageControllerOf(OdDbDatabase* database);
// The stubs of the paging list in order, least recent first (for inspection).
OdArray<OdDbStub*> odDbPagingList(OdDbDatabase* database);
