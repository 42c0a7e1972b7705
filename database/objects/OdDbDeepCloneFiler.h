// The deep-clone and wblock-clone filers: memory filers that know the id mapping of the clone
// they serve, so that an object filing itself can ask how it is being copied, and that queue
// the objects the filed one leads to, to be cloned after it.
#pragma once
#include <vector>
#include "database/objects/OdDbDwgMemoryFiler.h"

class OdDbIdMapping;

// Follows ownership: every owned id written is queued, and an ownership reference reported
// through addReference is queued too.
class OdDbDeepCloneFiler : public OdDbDwgMemoryFiler
{
public:
  KIT_RX_DECLARE(OdDbDeepCloneFiler);
  OdDbDeepCloneFiler() { setFilerKind(kDeepCloneFiler); }

  // The mapping is not owned: the clone that creates the filer keeps it alive longer.
  OdDbIdMapping* idMap() const { return m_pMapping; }
  void setIdMap(OdDbIdMapping* mapping) { m_pMapping = mapping; }

  // The queue read from its beginning again; the next queued id (false, id untouched, after
  // the last); every queued object cloned in turn (deep or wblock clone as the filer is), each
  // with a filer of its own. An id that does not open is passed over.
  virtual void rewindQueue();
  virtual bool nextQueuedId(OdDbObjectId& id);
  virtual void processQueuedReferences();

  void writeSoftOwnershipId(const OdDbObjectId& id) override;
  void writeHardOwnershipId(const OdDbObjectId& id) override;
  void addReference(const OdDbObjectId& id, ReferenceType kind) override;

protected:
  // Null and erased ids are passed over. Owned: queued unless cloned already, its pair marked
  // owner-translated. Referenced: queued unless cloned already, no pair made. Owned, marked
  // only: the pair marked, nothing queued.
  void queueOwned(const OdDbObjectId& id);
  void queueReferenced(const OdDbObjectId& id);
  void markOwned(const OdDbObjectId& id);

private:
  OdDbIdMapping* m_pMapping = nullptr;
  std::vector<OdDbObjectId> m_queue;
  size_t m_next = 0;
};
typedef OdSmartPtr<OdDbDeepCloneFiler> OdDbDeepCloneFilerPtr;

// Follows hard references: hard-owned ids and hard pointers written, and hard references
// reported through addReference, are queued; softly owned ids are only marked; its objects
// file their owner as a hard pointer.
class OdDbWblockCloneFiler : public OdDbDeepCloneFiler
{
public:
  KIT_RX_DECLARE(OdDbWblockCloneFiler);
  OdDbWblockCloneFiler() { setFilerKind(kWblockCloneFiler); }

  void writeSoftOwnershipId(const OdDbObjectId& id) override;
  void writeHardPointerId(const OdDbObjectId& id) override;
  void addReference(const OdDbObjectId& id, ReferenceType kind) override;
};
typedef OdSmartPtr<OdDbWblockCloneFiler> OdDbWblockCloneFilerPtr;

// A new filer of the clone the mapping serves; its database is the mapping's source.
OdDbDeepCloneFilerPtr createDeepCloneFiler(OdDbIdMapping* mapping);
OdDbWblockCloneFilerPtr createWblockCloneFiler(OdDbIdMapping* mapping);

// The clone context of the mapping behind a wblock or deep-clone filer; -1 for another memory
// filer (it holds no mapping); OdError_NotThatKindOfClass for any other filer.
int odDbCloneFilerContext(OdDbDwgFiler* filer);
