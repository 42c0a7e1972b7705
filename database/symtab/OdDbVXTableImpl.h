// The implementation of the viewport entity table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbObject;

class OdDbVXTableImpl : public OdDbSymbolTableImpl
{
public:
  bool requiresUniqueName(const OdDbObject* record) const override;
};
