// DbCommandsModule: the module "DbCommands" of the editor commands. Its start registers the
// commands in the group "ODDB_COMMANDS", installs the reactor that runs SETVAR for a typed
// variable name, fills the display and prompt registry and adds EXPLMODE to the
// system-variable dictionary; its stop takes all of that down again. It keeps the database
// module loaded while the commands exist.
#pragma once
#include "runtime/OdRxModule.h"

class DbCommandsModule : public OdRxModule
{
public:
  // OdError eNotThatKindOfClass when the system-variable registry entry is no dictionary;
  // the command stack's errors (27 for a command registered twice) pass unchanged.
  void initApplication() override;
  void uninitApplication() override;

protected:
  DbCommandsModule();
  ~DbCommandsModule() override;

private:
  OdSmartPtr<OdRxModule> m_databaseModule;  // held from start to stop
};

// The entry function of the static module table (name "DbCommands").
OdRxModule* odDbCommandsModuleEntry(const OdString& moduleName);

// The group and the names the module registers, in registration order.
extern const OdChar* const kOdDbCommandsGroup;
int odDbCommandsCount();
const OdChar* odDbCommandsName(int index);
