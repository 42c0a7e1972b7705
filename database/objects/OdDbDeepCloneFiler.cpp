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

namespace
{
bool skipped(const OdDbObjectId& id) { return id.isNull() || id.isErased(); }

// The pair the map holds for the id, or a new one: no clone, neither flag set.
OdDbIdMapEntry pairOf(OdDbIdMapping* mapping, const OdDbObjectId& id, bool& found)
{
  OdDbIdMapEntry entry(id, OdDbObjectId(), false, false);
  found = mapping->lookup(entry);
  return entry;
}
}  // namespace

// An owned object goes with its owner: its pair is marked owner-translated, since the owner's
// copy names it and the reference pass gives the copy its new owner. An object cloned already
// is only marked.
void OdDbDeepCloneFiler::queueOwned(const OdDbObjectId& id)
{
  if (skipped(id) || !m_pMapping) return;
  bool found = false;
  OdDbIdMapEntry entry = pairOf(m_pMapping, id, found);
  if (found && !entry.value().isNull()) {
    if (entry.isOwnerXlated()) return;
  } else {
    m_queue.push_back(id);
  }
  entry.setOwnerXlated(true);
  m_pMapping->assign(entry);
}

// A referenced object is cloned unless it has a clone; its owner places it. The map gets no
// new pair here: copies join their owners in the order of their pairs, so a pair made now
// would put a referenced entity before those its block draws ahead of it.
void OdDbDeepCloneFiler::queueReferenced(const OdDbObjectId& id)
{
  if (skipped(id) || !m_pMapping) return;
  bool found = false;
  OdDbIdMapEntry entry = pairOf(m_pMapping, id, found);
  if (found && !entry.value().isNull()) return;
  m_queue.push_back(id);
}

// A softly owned object of a wblock is cloned only when something else leads to it; its pair
// says already that its owner's copy will name it.
void OdDbDeepCloneFiler::markOwned(const OdDbObjectId& id)
{
  if (skipped(id) || !m_pMapping) return;
  bool found = false;
  OdDbIdMapEntry entry = pairOf(m_pMapping, id, found);
  if (entry.isOwnerXlated()) return;
  entry.setOwnerXlated(true);
  m_pMapping->assign(entry);
}

void OdDbDeepCloneFiler::writeSoftOwnershipId(const OdDbObjectId& id)
{
  writeId(id);
  queueOwned(id);
}

void OdDbDeepCloneFiler::writeHardOwnershipId(const OdDbObjectId& id)
{
  writeId(id);
  queueOwned(id);
}

void OdDbDeepCloneFiler::addReference(const OdDbObjectId& id, ReferenceType kind)
{
  if (kind == kSoftOwnershipRef || kind == kHardOwnershipRef) queueReferenced(id);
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

void OdDbWblockCloneFiler::writeSoftOwnershipId(const OdDbObjectId& id)
{
  writeId(id);
  markOwned(id);
}

void OdDbWblockCloneFiler::writeHardPointerId(const OdDbObjectId& id)
{
  writeId(id);
  queueReferenced(id);
}

void OdDbWblockCloneFiler::addReference(const OdDbObjectId& id, ReferenceType kind)
{
  if (kind == kHardPointerRef || kind == kHardOwnershipRef) queueReferenced(id);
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
