// The deep-clone and wblock-clone filers.
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE(OdDbDeepCloneFiler, OdDbDwgFiler);
KIT_RX_DEFINE(OdDbWblockCloneFiler, OdDbDeepCloneFiler);

// The map's pairs are not touched here: the translation pass that follows the clone appends
// each copy to its owner's copy unless its pair says that its owner is translated already, and
// a pair with no clone would stand for an object mapped to nothing.
void OdDbDeepCloneFiler::queue(const OdDbObjectId& id)
{
  if (id.isNull() || id.isErased()) return;
  OdDbIdMapEntry entry(id, OdDbObjectId());
  if (m_pMapping && m_pMapping->lookup(entry) && !entry.value().isNull()) return;
  m_queue.push_back(id);
}

void OdDbDeepCloneFiler::writeSoftOwnershipId(const OdDbObjectId& id)
{
  writeId(id);
  queue(id);
}

void OdDbDeepCloneFiler::writeHardOwnershipId(const OdDbObjectId& id)
{
  writeId(id);
  queue(id);
}

void OdDbDeepCloneFiler::addReference(const OdDbObjectId& id, ReferenceType kind)
{
  if (kind == kSoftOwnershipRef || kind == kHardOwnershipRef) queue(id);
}

void OdDbDeepCloneFiler::rewindQueue() { m_next = 0; }

bool OdDbDeepCloneFiler::nextQueuedId(OdDbObjectId& id)
{
  if (m_next >= m_queue.size()) return false;
  id = m_queue[m_next++];
  return true;
}

void OdDbDeepCloneFiler::processQueuedReferences()
{
  const bool wblock = filerKind() == kWblockCloneFiler;
  rewindQueue();
  OdDbObjectId id;
  while (nextQueuedId(id)) {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull()) continue;
    if (wblock) object->wblockClone(m_pMapping);
    else object->deepClone(m_pMapping);
  }
}

void OdDbWblockCloneFiler::writeHardPointerId(const OdDbObjectId& id)
{
  writeId(id);
  queue(id);
}

void OdDbWblockCloneFiler::addReference(const OdDbObjectId& id, ReferenceType kind)
{
  if (kind == kHardPointerRef || kind == kHardOwnershipRef) queue(id);
}

namespace
{
template <class Filer>
OdSmartPtr<Filer> makeCloneFiler(OdDbIdMapping* mapping)
{
  OdSmartPtr<Filer> filer = OdRxObjectImpl<Filer>::createObject();
  filer->setIdMap(mapping);
  filer->setDatabase(mapping ? mapping->sourceDatabase() : nullptr);
  return filer;
}
}  // namespace

OdDbDeepCloneFilerPtr createDeepCloneFiler(OdDbIdMapping* mapping) { return makeCloneFiler<OdDbDeepCloneFiler>(mapping); }
OdDbWblockCloneFilerPtr createWblockCloneFiler(OdDbIdMapping* mapping)
{
  return makeCloneFiler<OdDbWblockCloneFiler>(mapping);
}

int odDbCloneFilerContext(OdDbDwgFiler* filer)
{
  OdDbDeepCloneFiler* clone = dynamic_cast<OdDbDeepCloneFiler*>(filer);
  // A memory filer that keeps no mapping answers no context: its clone takes nothing along.
  if (!clone && dynamic_cast<OdDbDwgMemoryFiler*>(filer)) return -1;
  if (!clone) throw OdError_NotThatKindOfClass(filer ? filer->isA() : nullptr, OdDbDeepCloneFiler::desc());
  return OdDbAccess::idMapContext(clone->idMap());
}
