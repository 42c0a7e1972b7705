// The modelling operations of the modeler entities: the entity's body (an empty one for an
// entity without data) handed to one operation of the modeler, and on success the body's new
// data kept as the entity's. Internal to database/.
#pragma once
#include <functional>
#include "database/modeler/OdModelerGeometry.h"

class OdDbModelerGeometryImpl;

// The operation's code; 144 when the entity's data does not read or no modeler is there.
OdResult odDbModelerOperation(OdDbModelerGeometryImpl* impl, const std::function<OdResult(OdModelerGeometry&)>& operation);

// The body's data (SAT text in its own version) made the entity's: false when the body cannot
// be written so (the entity then unchanged).
bool odDbTakeModelerData(OdDbModelerGeometryImpl* impl, const OdModelerGeometry* body);

// Whether the entity is a modeler entity holding ACIS data.
bool odDbHasModelerBody(const OdDbEntity* entity);
