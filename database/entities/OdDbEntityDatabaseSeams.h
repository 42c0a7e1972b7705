// What the entity implementations ask of the drawing database before the database core is
// linked in: the "ByLayer" linetype and the three cached plot-style ids. The database core
// installs both queries at start.
#pragma once
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;

typedef OdDbObjectId (*OdDbLinetypeByLayerQuery)(OdDbDatabase* database);
// type 0, 1 or 2: the plot-style id that the database keeps for that plot-style-name type.
typedef OdDbObjectId (*OdDbPlotStyleQuery)(OdDbDatabase* database, int type);

// Null restores the default: the null id.
void odDbSetLinetypeByLayerQuery(OdDbLinetypeByLayerQuery query);
void odDbSetPlotStyleQuery(OdDbPlotStyleQuery query);

// The null id for a null database or without an installed query.
OdDbObjectId odDbLinetypeByLayerId(OdDbDatabase* database);
OdDbObjectId odDbPlotStyleIdOfType(OdDbDatabase* database, int type);
