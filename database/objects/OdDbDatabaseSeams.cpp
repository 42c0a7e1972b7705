// The database queries of the object model and their defaults.
#include "database/objects/OdDbDatabaseSeams.h"

static OdDbHandleResolver s_resolver = nullptr;
static OdDbCodePageQuery s_codePageQuery = nullptr;
static OdDbObjectAdder s_objectAdder = nullptr;

void odDbSetHandleResolver(OdDbHandleResolver resolver) { s_resolver = resolver; }
void odDbSetCodePageQuery(OdDbCodePageQuery query) { s_codePageQuery = query; }
void odDbSetObjectAdder(OdDbObjectAdder adder) { s_objectAdder = adder; }

OdDbObjectId odDbIdFromHandle(OdDbDatabase* database, OdUInt64 handle, bool create)
{
  if (!s_resolver || !database || handle == 0) return OdDbObjectId();
  return s_resolver(database, handle, create);
}

int odDbCodePageOf(OdDbDatabase* database)
{
  return (s_codePageQuery && database) ? s_codePageQuery(database) : 0;
}

OdDbObjectId odDbAddObject(OdDbDatabase* database, OdDbObject* object, const OdDbObjectId& owner)
{
  return (s_objectAdder && database && object) ? s_objectAdder(database, object, owner) : OdDbObjectId();
}
