// The implementation of the attribute definition. Internal to database/.
#pragma once
#include "database/blocks/OdDbAttributeImpl.h"
#include "runtime/OdString.h"

class OdDbAttributeDefinitionImpl : public OdDbAttributeImpl
{
public:
  OdString m_prompt;  // DXF 3
};
ODDB_IMPL_OF(OdDbAttributeDefinition, OdDbAttributeDefinitionImpl);
