// The implementation of the text style table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbObject;

class OdDbTextStyleTableImpl : public OdDbTypedSymbolTableImpl<53>
{
public:
  // Unique unless the record is a shape-file style.
  bool requiresUniqueName(const OdDbObject* record) const override;
  OdArray<OdDbObjectId> m_styleIds;
};
