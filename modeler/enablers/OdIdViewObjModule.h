// The module "AcIdViewObj": the object enabler of the drawing views. Its start registers the
// nine classes of their records (the complex entity, the six viewport-bound view entities,
// the notification list and the version marker), so that drawings keep them as themselves
// instead of proxies; its stop removes them. It registers nothing else.
#pragma once
#include "runtime/OdString.h"

class OdRxModule;

// The entry function of the static module table (name "AcIdViewObj"); null when no memory
// is left.
OdRxModule* odIdViewObjModuleEntry(const OdString& moduleName);
