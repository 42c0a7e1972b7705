// The DWF import module "TD_Dwf7Import": it makes DWF importers. odDwfCreateImporter loads
// the module through the kit's module linker and asks it for an importer.
#pragma once
#include "import/dwf/OdDwfImport.h"
#include "runtime/OdRxModule.h"

class OdDwfImportModule : public OdRxModule
{
public:
  // A new importer (the only reference held by the pointer); null when memory runs out.
  virtual OdDwfImportPtr createImporter() = 0;
};

// The entry function for the static module table (name "TD_Dwf7Import").
OdRxModule* odDwfImportModuleEntry(const OdString& moduleName);
// An importer of the loaded module; null when the module cannot be loaded.
OdDwfImportPtr odDwfCreateImporter();
