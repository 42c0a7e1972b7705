// The implementation of the base of the view and viewport tables. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

// A table made of the base class alone is a plain symbol table: it takes any record.
class OdDbAbstractViewTableImpl : public OdDbSymbolTableImpl
{
};
