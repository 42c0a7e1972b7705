// OdRecomputeDimBlockModule: the module "RecomputeDimBlock": at its start it attaches to each
// dimension kind whose recomputor is built its OdDbDimensionRecomputePE, which answers before
// the loader that hangs on OdDbDimension.
#pragma once
#include "runtime/OdRxModule.h"

// The entry function for the static module table (name "RecomputeDimBlock").
OdRxModule* odRecomputeDimBlockModuleEntry(const OdString& moduleName);
