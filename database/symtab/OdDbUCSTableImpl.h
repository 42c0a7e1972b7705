// The implementation of the UCS table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbUCSTableImpl : public OdDbTypedSymbolTableImpl<63>
{
};
