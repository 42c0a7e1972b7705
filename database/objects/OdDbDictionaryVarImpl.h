// The implementation of the dictionary variable: schema and value text. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdString.h"

class OdDbDictionaryVarImpl : public OdDbObjectImpl
{
public:
  OdInt16 m_schema = 0;  // filed as 8 bits
  OdString m_value;
};
ODDB_IMPL_OF(OdDbDictionaryVar, OdDbDictionaryVarImpl);
