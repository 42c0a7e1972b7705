// The implementation of the registered application table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbRegAppTableImpl : public OdDbTypedSymbolTableImpl<67>
{
public:
  // "ACAD" must be the first record: a missing one is created, another position is moved to the
  // front. Without an audit object the repairs are made silently; with one they are reported
  // and made only when fixing. Returns the number of errors.
  int checkAcadRecord(OdDbAuditInfo* info);
};
