// The layer, linetype and colour names of DXF entity groups, and the colour objects named by
// older files' round-trip data, settled against the drawing's tables. Internal to database/.
#pragma once
#include <vector>
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDxfFiler;
class OdDbEntity;
class OdDbFiler;
class OdDbObject;
class OdDbStub;

// An empty name gives layer "0" and a name the layer table holds that layer. For a name it
// lacks, a DXF loader (the filer's controller) sets the layer once the file is read, made with
// default properties when the file does not define it; without one it is made now.
void odDbSetEntityLayerByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer);
// A name the linetype table lacks gives "ByLayer", reported to the filer's audit when it has
// one. Raises 122 when the entity has no database.
void odDbSetEntityLinetypeByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer);
// Binds the colour object of the "ACAD_COLOR" dictionary under the key (book name, "$",
// colour name) to the entity (open for write): kept only when its colour equals the entity's.
// A key without "$" binds nothing; a missing entry is made from a true colour, else the
// colour object id is cleared.
void odDbBindEntityColorName(OdDbEntity* entity, const OdString& key);
// The named colour of a DXF entity: a DXF loader binds it once the file is read, any other
// filer now.
void odDbSetEntityColorNameDxf(OdDbEntity* entity, const OdString& key, OdDbFiler* filer);
// Whether a loaded entity of the handle map kept a true-colour block of a 2000 or older file;
// the object is not opened.
bool odDbKeepsRoundTripColorBlock(OdDbStub* stub);
// After a whole-file load: binds the colour objects that the true-colour blocks of the
// entities found so name, and restores those entities' colours.
void odDbBindRoundTripColorsAfterLoad(const std::vector<OdDbObjectId>& entities);
