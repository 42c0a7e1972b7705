// OdDbNonDBROObjectIteratorImpl: the walk over held entities by page and index.
#include "database/blocks/OdDbNonDBROObjectIteratorImpl.h"

#include "database/entities/OdDbEntity.h"

// Walks a container's list of held pointers by moving one list position, so no entity is opened
// through an id. start places it on an end element, and each seek replaces it. A failed seek
// leaves it invalid, which means done.
void OdDbNonDBROObjectIteratorImpl::start(bool atBeginning, bool skipErased)
{
  m_skipsErased = skipErased;
  moveToEnd(atBeginning);
}

OdDbEntityPtr OdDbNonDBROObjectIteratorImpl::entity(OdDbObject::OpenMode, bool) const
{
  return m_at.valid() ? OdDbEntity::castFrom(m_at.value().get()) : OdDbEntityPtr();
}

void OdDbNonDBROObjectIteratorImpl::step(bool forward, bool)
{
  // A finished walk stays finished: only start or a seek can place it again.
  if (m_at.valid()) moveOne(forward);
}

bool OdDbNonDBROObjectIteratorImpl::seek(const OdDbObjectId& id)
{
  m_at = m_list->finish();
  for (typename List::Position at = m_list->start(); at.valid(); at.forward()) {
    const OdDbObject* held = static_cast<const OdDbObject*>(at.value().get());
    if (held && held->objectId() == id) {
      m_at = at;
      break;
    }
  }
  return m_at.valid();
}

bool OdDbNonDBROObjectIteratorImpl::seek(const OdDbEntity* entity)
{
  m_at = m_list->find(OdRxObjectPtr(entity));
  return m_at.valid();
}
