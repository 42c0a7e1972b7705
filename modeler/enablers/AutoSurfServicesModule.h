// The module "AutoSurfServices": the object enabler of AutoSurf bodies. Its start registers
// the class "AcAsSurfBody" (DXF type "ASSURFACE"), so that drawings keep such bodies as
// themselves instead of proxies; its stop removes it. It registers nothing else.
#pragma once
#include "runtime/OdString.h"

class OdRxModule;

// The entry function of the static module table (name "AutoSurfServices"); null when no
// memory is left.
OdRxModule* odAutoSurfServicesModuleEntry(const OdString& moduleName);
