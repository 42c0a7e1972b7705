// OdDbEntity: run-time class and construction.
#include "database/entities/OdDbEntity.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbEntity)

OdDbEntity::OdDbEntity(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbEntity::~OdDbEntity() = default;

bool OdDbEntity::isPlanar() const { return false; }

void OdDbEntity::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdEntityContainer* list = owner ? OdDbObjectImpl::getImpl(owner)->entityContainer() : nullptr;
  if (!list) {
    OdDbObject::appendToOwner(pair, owner, mapping);
    return;
  }
  owner->assertWriteEnabled();
  // The copy still names its source's owner until it joins the new one.
  setOwnerId(owner->objectId());
  list->appendEntity(owner, this);
}
