// The database queries of the entity implementations and their defaults.
#include "database/entities/OdDbEntityDatabaseSeams.h"

// Both queries are shared by the whole process and start as null, so lookups give the null id
// until one is installed.
static OdDbLinetypeByLayerQuery s_byLayerQuery = nullptr;
static OdDbPlotStyleQuery s_plotStyleQuery = nullptr;

void odDbSetLinetypeByLayerQuery(OdDbLinetypeByLayerQuery query) { s_byLayerQuery = query; }
void odDbSetPlotStyleQuery(OdDbPlotStyleQuery query) { s_plotStyleQuery = query; }

OdDbObjectId odDbLinetypeByLayerId(OdDbDatabase* database)
{
  // The database is tested first, so an installed query is not called with null.
  return (s_byLayerQuery && database) ? s_byLayerQuery(database) : OdDbObjectId();
}

OdDbObjectId odDbPlotStyleIdOfType(OdDbDatabase* database, int type)
{
  return (s_plotStyleQuery && database) ? s_plotStyleQuery(database, type) : OdDbObjectId();
}
