// Purging through the hard references that the drawing's objects and header file.
#include "database/symtab/OdDbPurgeIds.h"
#include "database/core/database/OdDbDatabase.h"

void odDbPurge(OdDbDatabase* database, OdArray<OdDbObjectId>& ids)
{
  if (database) database->purge(ids);
}
