// The implementation of the context data of an attribute. Internal to database/.
#pragma once
#include "database/objects/annotation/OdDbTextObjectContextDataImpl.h"

class OdDbMTextAttributeObjectContextDataImpl : public OdDbTextObjectContextDataImpl
{
public:
  OdDbMTextObjectContextDataPtr m_pMTextData;  // null for a single-line attribute
};
ODDB_IMPL_OF(OdDbMTextAttributeObjectContextData, OdDbMTextAttributeObjectContextDataImpl);
