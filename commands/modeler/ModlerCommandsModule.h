// The module "ModlerCommandsModule": the modeler commands of the group "MODELER GEOMETRY".
// Its start registers the commands it holds in the command stack and its stop removes them.
// Built so far: "Extrude", "Imprint", "solidedit", "region", "ModelerProperties" and "acisIn";
// the Boolean commands wait for the Boolean operations of the modeler entities.
#pragma once
#include "runtime/OdString.h"

class OdRxModule;

// The entry function of the static module table (name "ModlerCommandsModule"); null when no
// memory is left.
OdRxModule* odModlerCommandsModuleEntry(const OdString& moduleName);
