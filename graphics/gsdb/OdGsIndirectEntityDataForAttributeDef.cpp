// The attribute-definition data of the drawing databases' accessor.
#include "graphics/gsdb/OdGsIndirectEntityDataForAttributeDef.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"

// Tells whether an attribute definition is constant, also for a drawable that stands for one; an
// object of another class answers false.
bool OdGsIndirectEntityDataForAttributeDef::isConstant(const OdRxObject* definition) const
{
  OdDbAttributeDefinitionPtr d =
      OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbAttributeDefinition>(definition);
  return !d.isNull() && d->isConstant();
}
