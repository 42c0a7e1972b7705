// The attribute-definition data of the drawing databases' accessor.
#include "graphics/gs/db/OdGsIndirectEntityDataForAttributeDef.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "graphics/gs/db/OdGsIndirectEntityAccessorForDbDatabase.h"

// Tells whether an attribute definition is constant by resolving the drawable to its database
// object; one that gives no attribute definition counts as not constant.
bool OdGsIndirectEntityDataForAttributeDef::isConstant(const OdRxObject* definition) const
{
  OdDbAttributeDefinitionPtr d =
      OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbAttributeDefinition>(definition);
  return !d.isNull() && d->isConstant();
}
