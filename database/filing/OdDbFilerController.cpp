// OdDbFilerController: the shared state of one filing run.
#include "database/filing/OdDbFilerController.h"
#include <cstdint>
#include <utility>
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdDbFilerController, OdRxObject);

OdDbFilerController::OdDbFilerController() = default;
OdDbFilerController::~OdDbFilerController() = default;

OdDbDxfResolverQueue* OdDbFilerController::dxfResolverQueue()
{
  if (!m_dxfQueueFound) {
    m_pDxfQueue = dynamic_cast<OdDbDxfResolverQueue*>(this);
    m_dxfQueueFound = true;
  }
  return m_pDxfQueue;
}

void OdDbFilerController::setStream(OdStreamBuf* stream) { m_pStream = stream; }

void OdDbFilerController::setStreamAndCompanion(OdStreamBuf* stream, void* companion)
{
  m_pStream = stream;
  m_pCompanion = companion;
}

OdInt32 OdDbFilerController::dwgVersion(OdInt32* maintenance) const
{
  if (maintenance) *maintenance = m_maintenance;
  return m_version;
}

void OdDbFilerController::setDwgVersion(OdInt32 version, OdInt32 maintenance)
{
  m_version = version;
  m_maintenance = maintenance;
}

void OdDbFilerController::setAuditInfo(OdDbAuditInfo* audit) { m_pAudit = audit; }
OdDbAuditInfo* OdDbFilerController::auditInfo() const { return m_pAudit; }
OdSmartPtr<OdDbObject> OdDbFilerController::loadDxfObject(OdDbDxfFiler*) { return OdSmartPtr<OdDbObject>(); }
void OdDbFilerController::meterProgress() {}

bool OdDbFilerController::loadVbaProjectData(OdUInt32, OdUInt8*) { return false; }

static_assert(alignof(OdDbStub) >= 4, "a queued id keeps its kind in the stub address's two low bits");

namespace
{
// The slot of a stub in the table of recent ones: the top ten bits of the address's hash.
size_t recentSlot(const OdDbStub* stub)
{
  return size_t((OdUInt64(reinterpret_cast<uintptr_t>(stub)) * 0x9E3779B97F4A7C15ull) >> 54);
}
}  // namespace

void OdDbFilerController::addReference(const OdDbObjectId& id, int kind)
{
  if (m_queuesPendingOnly) {
    const OdDbStub* stub = id.stub();
    if (!stub || !stub->flagsSet(kOdDbStubNotLoaded1)) return;
    // A stub in the table is in the queue: the table is emptied whenever the queue is.
    static_assert(kRecentQueued == 1024, "ten bits of slot");
    const size_t slot = recentSlot(stub);
    if (m_recentQueued[slot] == stub) return;
    m_recentQueued[slot] = stub;
    // The last one queued is dropped once it is loaded (the loader would skip it): an entity
    // queues the next one of its block's chain, which the block's walk loads at once, so the
    // queue stays short instead of holding every entity of the block.
    if (!m_references.isEmpty()) {
      TypedId& previous = m_references.last();
      const OdDbStub* queued = previous.id().stub();
      if (queued && !queued->flagsSet(kOdDbStubNotLoaded1)) {
        const void*& recent = m_recentQueued[recentSlot(queued)];
        if (recent == queued) recent = nullptr;
        previous = TypedId{id, kind};
        return;
      }
    }
  }
  m_references.append(TypedId{id, kind});
}

void OdDbFilerController::clearReferences()
{
  if (m_queuesPendingOnly)
    for (const void*& recent : m_recentQueued) recent = nullptr;
  m_references.clear();
}

void OdDbFilerController::takeReferences(OdArray<TypedId>& into)
{
  into.clear();
  std::swap(into, m_references);
  if (m_queuesPendingOnly)
    for (const void*& recent : m_recentQueued) recent = nullptr;
  // The queue keeps doubling as it grows, whatever room it was given.
  if (m_references.growLength() != kQueueGrowth) m_references.setGrowLength(kQueueGrowth);
}
