// The implementation of the viewport table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbObject;

class OdDbViewportTableImpl : public OdDbTypedSymbolTableImpl<65>
{
public:
  // Several configurations share one name.
  bool requiresUniqueName(const OdDbObject* record) const override;
  OdArray<OdDbObjectId> m_activeIds;
};
