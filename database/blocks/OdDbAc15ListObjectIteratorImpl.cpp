// OdDbAc15ListObjectIteratorImpl: the walk along the links of a file's entity chain.
#include "database/blocks/OdDbAc15ListObjectIteratorImpl.h"

#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"

#include <unordered_set>

namespace
{
// The next (or previous) id of the entity; null when the entity holds no links.
OdDbObjectId linkOf(const OdDbObjectPtr& object, bool forward)
{
  // The raw pointer outlives the temporary smart pointer it comes from, because the caller's
  // object keeps the entity open during the call.
  const OdDbEntity* entity = OdDbEntity::castFrom(object.get()).get();
  if (!entity) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  const OdDbEntityLinks links = OdDbEntityImpl::getImpl(entity)->links();
  return forward ? links.m_next : links.m_previous;
}
}  // namespace

OdSmartPtr<OdDbAc15ListObjectIteratorImpl> OdDbAc15ListObjectIteratorImpl::create(const OdDbObjectId& firstId,
                                                                                 const OdDbObjectId& lastId)
{
  OdSmartPtr<OdDbAc15ListObjectIteratorImpl> it =
      OdRxObjectImpl<OdDbAc15ListObjectIteratorImpl, OdDbObjectIterator>::createObject();
  // Only the ends are stored. The current id stays null, so done() answers true until start() or
  // seek() positions the walk.
  it->m_first = firstId;
  it->m_last = lastId;
  return it;
}

// Leaves the position on the nearest entity in the given direction that is not erased, or on null.
// An erased entity is still opened, since its links are the only way onward. A failed open ends
// the walk quietly here, where step() throws.
void OdDbAc15ListObjectIteratorImpl::skipErased(bool forward)
{
  while (!m_current.isNull() && m_current.isErased()) {
    OdDbObjectPtr object;
    if (m_current.openObjectResult(object, OdDbObject::kForRead, true) != eOk || object.isNull()) {
      m_current = OdDbObjectId();
      return;
    }
    m_current = linkOf(object, forward);
  }
}

void OdDbAc15ListObjectIteratorImpl::start(bool atBeginning, bool skipErasedIds)
{
  m_skipsErased = skipErasedIds;
  m_current = atBeginning ? m_first : m_last;
  if (skipErasedIds) skipErased(atBeginning);
}

void OdDbAc15ListObjectIteratorImpl::step(bool forward, bool skipErasedIds)
{
  // Stepping a finished walk does nothing, so it stays done.
  if (m_current.isNull()) return;
  OdDbObjectPtr object;
  const OdResult opened = m_current.openObjectResult(object, OdDbObject::kForRead, true);
  if (opened != eOk || object.isNull()) throw OdError(opened != eOk ? opened : eNullObjectPointer);
  m_current = linkOf(object, forward);
  if (skipErasedIds) skipErased(forward);
}

bool OdDbAc15ListObjectIteratorImpl::seek(const OdDbObjectId& id)
{
  // start() overwrites the skip setting, so the caller's choice is kept aside and put back.
  const bool skipping = m_skipsErased;
  start(true, true);
  m_skipsErased = skipping;
  // Links that loop (a damaged file) end the walk when they come back to an entity met.
  std::unordered_set<const void*> met;
  while (!m_current.isNull() && m_current != id) {
    // With links A, B, C, B and a search for D, the second insert of B fails and the search
    // answers false.
    if (!met.insert(m_current.stub()).second) {
      m_current = OdDbObjectId();
      break;
    }
    // Erased entities are not skipped here, so an erased id further along the chain can be found
    // too.
    step(true, false);
  }
  return !m_current.isNull();
}

bool OdDbAc15ListObjectIteratorImpl::seek(const OdDbEntity* entity)
{
  // A null entity gives a null id, which no position matches: the walk runs to its end and the
  // answer is false.
  return seek(entity ? entity->objectId() : OdDbObjectId());
}

OdRxObjectPtr OdDbAc15ListObjectIteratorImpl::clone() const
{
  // The position is copied over directly. Calling start() on the copy would move it back to an end
  // of the chain.
  OdSmartPtr<OdDbAc15ListObjectIteratorImpl> copy = create(m_first, m_last);
  copy->m_current = m_current;
  copy->m_skipsErased = m_skipsErased;
  return OdRxObjectPtr(copy.get());
}
