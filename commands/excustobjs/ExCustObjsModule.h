// ExCustObjsModule: the sample and debug module "ExCustObjs". Its start registers the test
// commands of its command table and the sample classes ExCustObject, ExCustEntity and
// ExSphere; its stop removes them again. A drawing whose class records name the application
// "ExCustObjs" loads it on demand through the static module table.
#pragma once
#include "runtime/OdRxModule.h"

class ExCustObjsModule : public OdRxModule
{
public:
  // The command stack's error (27 for a name already in its group) or the class registration's
  // (312 for a class already registered) passes on after what this start registered is
  // taken back.
  void initApplication() override;
  // OdError 5 for a command no longer registered, 254 for a class no longer registered.
  void uninitApplication() override;

protected:
  ExCustObjsModule();
  ~ExCustObjsModule() override;
};

// The entry function of the static module table (name "ExCustObjs").
OdRxModule* odExCustObjsModuleEntry(const OdString& moduleName);

// The commands the module registers, in registration order (group, global name).
int exCustObjsCommandCount();
const OdChar* exCustObjsCommandGroup(int index);
const OdChar* exCustObjsCommandName(int index);
