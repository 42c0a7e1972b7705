// OdDbAttributeDefinition: run-time class and construction.
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/text/OdDbTextImpl.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"

// Binds the definition's run-time class to its own implementation, which extends the attribute's
// with a prompt; the constructor only passes the pointer to the text base.
ODDB_DEFINE_MAP_CLASS(OdDbAttributeDefinition, OdDbAttributeDefinitionImpl)

OdDbAttributeDefinition::OdDbAttributeDefinition(OdDbObjectImpl* impl) : OdDbText(impl) {}
OdDbAttributeDefinition::~OdDbAttributeDefinition() = default;
