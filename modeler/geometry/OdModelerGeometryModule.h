// The module "ModelerGeometry": at its start it registers the creator of modeler bodies and
// puts its class into the service dictionary under "OdModelerGeometryCreator", where the
// database finds it; its stop takes both back.
#pragma once
#include "runtime/OdString.h"

class OdRxModule;

// The entry function for the static module table (name "ModelerGeometry").
OdRxModule* odModelerGeometryModuleEntry(const OdString& moduleName);
