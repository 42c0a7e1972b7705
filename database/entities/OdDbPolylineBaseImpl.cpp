// The container part of polylines and meshes.
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/entities/OdDbEntity.h"
#include "runtime/OdError.h"

OdEntityContainer::~OdEntityContainer() = default;

OdEntityContainer* OdPolylineBaseImpl::entityContainer() { return this; }
OdDbObjectImpl* OdPolylineBaseImpl::ownerImpl() { return this; }

void OdEntityContainer::appendEntity(OdDbObject* owner, OdDbEntity* entity)
{
  if (!owner || !entity) throw OdError(eNullEntityPointer);
  const OdDbObjectId ownerId = owner->objectId();
  const OdDbObjectId id = entity->objectId();
  if (id.isNull()) throw OdError(eObjectNotInDatabase);
  for (const OdDbObjectId& held : m_entityIds)
    if (held == id) return;
  if (entity->ownerId() != ownerId) entity->setOwnerId(ownerId);
  m_entityIds.push_back(id);
}
