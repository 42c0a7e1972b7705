// The implementation of the view table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbViewTableImpl : public OdDbTypedSymbolTableImpl<61>
{
public:
  OdArray<OdDbObjectId> m_viewIds;
};
