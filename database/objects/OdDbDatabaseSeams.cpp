// The database queries of the object model and their defaults.
#include "database/objects/OdDbDatabaseSeams.h"

static OdDbHandleResolver s_resolver = nullptr;
static OdDbCodePageQuery s_codePageQuery = nullptr;

void odDbSetHandleResolver(OdDbHandleResolver resolver) { s_resolver = resolver; }
void odDbSetCodePageQuery(OdDbCodePageQuery query) { s_codePageQuery = query; }

OdDbObjectId odDbIdFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create)
{
  if (!s_resolver || !database || handle == 0) return OdDbObjectId();
  return s_resolver(database, handle, create);
}

int odDbCodePageOf(OdDbDatabase* database)
{
  return (s_codePageQuery && database) ? s_codePageQuery(database) : 0;
}
