// The implementation of the dimension style table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbDimStyleTableImpl : public OdDbTypedSymbolTableImpl<69>
{
public:
  OdArray<OdDbObjectId> m_extraIds;  // read from DWG above version 21
};

ODDB_IMPL_OF(OdDbDimStyleTable, OdDbDimStyleTableImpl);
