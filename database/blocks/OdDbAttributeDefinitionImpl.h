// The implementation of the attribute definition. Internal to database/.
#pragma once
#include "database/blocks/OdDbAttributeImpl.h"
#include "runtime/OdString.h"

class OdDbAttributeDefinitionImpl : public OdDbAttributeImpl
{
public:
  OdString m_prompt;                 // DXF 3
  OdUInt8 m_definitionVersion = 0;   // the format version, filed in DWG above version 27
};
ODDB_IMPL_OF(OdDbAttributeDefinition, OdDbAttributeDefinitionImpl);
