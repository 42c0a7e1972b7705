// OdDbObjectIteratorImpl: the walk by page and index over a container's id list.
#include "database/blocks/OdDbObjectIteratorImpl.h"

#include "database/core/database/OdDbResidentObject.h"
#include "database/objects/OdDbStub.h"
#include "database/entities/OdDbEntity.h"

namespace
{
// Null ids, ids whose stub holds no object (an entity not loaded yet has its placeholder
// there) and erased ids.
bool erasedEntry(const OdDbObjectId& id) { return id.isNull() || !id.stub()->object() || id.isErased(); }

// How many entries ahead a step asks for the entity.
const OdUInt32 kPrefetchAhead = 8;
}  // namespace

void OdDbObjectIteratorImpl::start(bool atBeginning, bool skipErased)
{
  moveToEnd(atBeginning);
  if (skipErased) skipErasedEntries(atBeginning);
}

OdDbObjectId OdDbObjectIteratorImpl::objectId() const { return m_at.valid() ? m_at.value() : OdDbObjectId(); }

void OdDbObjectIteratorImpl::step(bool forward, bool skipErased)
{
  if (!m_at.valid()) return;
  moveOne(forward);
  if (skipErased) skipErasedEntries(forward);
  prefetchAhead(m_at, forward);
}

void OdDbObjectIteratorImpl::prefetchAhead(const List::Position& at, bool forward)
{
  List::Position ahead = at;
  if (forward) {
    ahead.forward(kPrefetchAhead);
  } else {
    ahead.backward(kPrefetchAhead);
  }
  if (ahead.valid()) odDbPrefetchObject(ahead.value().stub());
}

void OdDbObjectIteratorImpl::skipErasedEntries(bool forward)
{
  while (m_at.valid() && erasedEntry(m_at.value())) moveOne(forward);
}

bool OdDbObjectIteratorImpl::seek(const OdDbObjectId& id)
{
  m_at = m_list->find(id);
  return m_at.valid();
}

bool OdDbObjectIteratorImpl::seek(const OdDbEntity* entity) { return seek(entity ? entity->objectId() : OdDbObjectId()); }
