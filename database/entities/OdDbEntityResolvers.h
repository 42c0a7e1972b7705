// The layer and linetype names of DXF entity groups, settled against the drawing's tables.
// Internal to database/.
#pragma once
#include "runtime/OdString.h"

class OdDbDxfFiler;
class OdDbEntity;
class OdDbFiler;
class OdDbObject;

// An empty name gives layer "0"; a name the layer table lacks becomes a new layer with
// default properties (the table is opened for write for it).
void odDbSetEntityLayerByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer);
// A name the linetype table lacks gives "ByLayer", reported to the filer's audit when it has
// one. Raises 122 when the entity has no database.
void odDbSetEntityLinetypeByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer);
