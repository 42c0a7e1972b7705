// OdDbObjectIteratorImpl: the walk by page and index over a container's id list.
#include "database/blocks/OdDbObjectIteratorImpl.h"

#include "database/core/database/OdDbResidentObject.h"
#include "database/objects/OdDbStub.h"
#include "database/entities/OdDbEntity.h"

namespace
{
// How many entries ahead a step asks for the entity.
const OdUInt32 kPrefetchAhead = 8;
}  // namespace

// An entity not loaded yet has its placeholder in the stub, so a stub without an object is
// passed as well.
bool OdDbObjectIteratorImpl::skipped(const OdDbObjectId& id)
{
  return id.isNull() || !id.stub()->object() || id.isErased();
}

void odDbPrefetchAhead(const OdLinkedArray<OdDbObjectId>::Position& at, bool forward)
{
  OdLinkedArray<OdDbObjectId>::Position ahead = at;
  if (forward) {
    ahead.forward(kPrefetchAhead);
  } else {
    ahead.backward(kPrefetchAhead);
  }
  if (ahead.valid()) odDbPrefetchObject(ahead.value().stub());
}

bool OdDbObjectIteratorImpl::seek(const OdDbObjectId& id)
{
  m_at = m_list->find(id);
  return m_at.valid();
}

bool OdDbObjectIteratorImpl::seek(const OdDbEntity* entity) { return seek(entity ? entity->objectId() : OdDbObjectId()); }
