// The modeler bodies behind the entities that hold ACIS data.
#pragma once
#include "database/modeler/OdModelerGeometry.h"

class OdDbEntity;

// The body of a 3D solid, body or region (and, with surfaces, of a surface); null for another
// entity, one without ACIS data, or data that does not read.
const OdModelerGeometry* odDbAcisBodyOf(const OdDbEntity* entity, bool surfaces);
