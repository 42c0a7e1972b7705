// The module "ModlerCommandsModule": the modeler commands of the group "MODELER GEOMETRY".
// Its start registers the commands it holds in the command stack and its stop removes them.
// It holds the ten commands "Union", "Subtract", "Intersect", "IntersectSurf", "Extrude",
// "Imprint", "solidedit", "region", "ModelerProperties" and "acisIn".
#pragma once
#include "runtime/OdString.h"

class OdRxModule;

// The entry function of the static module table (name "ModlerCommandsModule"); null when no
// memory is left.
OdRxModule* odModlerCommandsModuleEntry(const OdString& moduleName);
