// OdDbEntity: run-time class and construction.
#include "database/entities/OdDbEntity.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbEntity, OdDbObject, OD_T("AcDbEntity"))

OdDbEntity::OdDbEntity(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbEntity::~OdDbEntity() = default;
