// OdDbFilerController: what a filer learns of the filing in hand: database, stream, file
// version and audit object.
#pragma once
#include <cstdint>
#include "runtime/OdRxObject.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdStreamBuf.h"

class OdDbDatabase;
class OdDbAuditInfo;
class OdDbDxfFiler;
class OdDbDxfResolverQueue;
class OdDbEntityChains;
class OdDbObject;

class OdDbFilerController : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbFilerController);

  // Borrowed; null until set.
  OdDbDatabase* database() const { return m_pDatabase; }
  void setDatabase(OdDbDatabase* database) { m_pDatabase = database; }
  // The stream being read or written; null until set.
  OdStreamBuf* stream() const { return m_pStream.get(); }
  virtual void setStream(OdStreamBuf* stream);
  // The companion pointer is stored and never read here.
  virtual void setStreamAndCompanion(OdStreamBuf* stream, void* companion);
  // File version (29 and maintenance 6 at first).
  OdInt32 dwgVersion(OdInt32* maintenance = nullptr) const;
  void setDwgVersion(OdInt32 version, OdInt32 maintenance);
  virtual void setAuditInfo(OdDbAuditInfo* audit);
  // Borrowed; null when no audit runs.
  virtual OdDbAuditInfo* auditInfo() const;

  // The next object of the DXF stream, read by the loader that drives the filer (the records
  // of a table between TABLE and ENDTAB); base: null, no object could be made.
  virtual OdSmartPtr<OdDbObject> loadDxfObject(OdDbDxfFiler* filer);
  // Advances the progress meter of the filing by one step (each object written to DXF);
  // base: no meter, nothing.
  virtual void meterProgress();
  // Fills buffer with the size bytes of the VBA project that a DWG file of 2004 or later keeps
  // in a section of its own; true when this controller reads such a section (a failure raises
  // the reader's error). Base: false, nothing read.
  virtual bool loadVbaProjectData(OdUInt32 size, OdUInt8* buffer);
  // Where a file writer keeps the entity chains of the owners it has written until their
  // entities are written (R2000 and older); base: none, each entity keeps its own links.
  virtual OdDbEntityChains* entityChains() { return nullptr; }
  // While set, block begins read from DWG keep an anonymous block name in themselves instead
  // of opening their block records for it (off unless a loader sets it).
  bool defersBlockNames() const { return m_defersBlockNames; }
  void setDefersBlockNames(bool on) { m_defersBlockNames = on; }

  // An object id with the kind of reference a DWG filer reported for it (0 to 3), packed into
  // one word: stubs are aligned, so the kind takes the two low bits of the stub's address. A
  // load queues every entity of a large block at once, so the queue's entry size counts.
  class TypedId
  {
  public:
    TypedId() = default;
    TypedId(const OdDbObjectId& id, int kind)
        : m_bits(reinterpret_cast<std::uintptr_t>(id.stub()) | (std::uintptr_t(kind) & kKindBits))
    {
    }
    OdDbObjectId id() const { return OdDbObjectId(reinterpret_cast<OdDbStub*>(m_bits & ~kKindBits)); }
    int kind() const { return int(m_bits & kKindBits); }

  private:
    static constexpr std::uintptr_t kKindBits = 3;
    std::uintptr_t m_bits = 0;
  };
  // References reported while objects are written (or read). A loader that only brings in the
  // objects it still has to load queues only references to objects not yet loaded, and skips a
  // reference to a stub among those it queued last (a table of recent stubs, emptied with the
  // queue: many entities name the few layers still to be loaded); the last one queued gives
  // its place to the next once it is loaded meanwhile.
  void addReference(const OdDbObjectId& id, int kind);
  void setQueuesPendingOnly(bool on) { m_queuesPendingOnly = on; }
  const OdArray<TypedId>& references() const { return m_references; }
  // Keeps the room for the next object's references.
  void clearReferences();
  // Hands the queue over into `into` (emptied first) and keeps the room `into` had, so that a
  // loader taking batches holds one queue's room and the batch's, never a copy of the queue.
  void takeReferences(OdArray<TypedId>& into);
  // This controller as a DXF loader's resolver queue (null when it is none): one cast on the
  // first ask, kept for the asks after it (every entity read from DXF asks).
  OdDbDxfResolverQueue* dxfResolverQueue();

protected:
  OdDbFilerController();
  ~OdDbFilerController() override;

private:
  OdDbDatabase* m_pDatabase = nullptr;
  OdStreamBufPtr m_pStream;
  OdInt32 m_version = 29;
  OdInt32 m_maintenance = 6;
  static constexpr int kQueueGrowth = -100;  // the queue doubles as it grows
  OdArray<TypedId> m_references = OdArray<TypedId>(0, kQueueGrowth);
  void* m_pCompanion = nullptr;
  OdDbAuditInfo* m_pAudit = nullptr;
  bool m_defersBlockNames = false;
  bool m_queuesPendingOnly = false;
  bool m_dxfQueueFound = false;
  OdDbDxfResolverQueue* m_pDxfQueue = nullptr;  // this object itself, seen as its other base
  enum { kRecentQueued = 1024 };
  const void* m_recentQueued[kRecentQueued] = {};  // compared, never followed
};
typedef OdSmartPtr<OdDbFilerController> OdDbFilerControllerPtr;
