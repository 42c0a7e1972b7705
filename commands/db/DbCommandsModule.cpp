// DbCommandsModule: the start and stop of the editor commands.
#include "commands/db/DbCommandsModule.h"

#include "commands/db/DbCommands.h"
#include "commands/db/DbCommandsRegistry.h"
#include "commands/db/OdSetVarInfo.h"
#include "commands/db/SetVarCommand.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/module/OdDwgModule.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/edit/OdEdCommandStack.h"

// Connects the editor commands to the running system and disconnects them again. One table drives
// registration, removal and the name queries, so a new command needs a single new row. Start takes
// hold of the database module before anything else, and stop lets go of it after everything else,
// because the steps between use the system-variable dictionary which that module fills.
const OdChar* const kOdDbCommandsGroup = u"ODDB_COMMANDS";

namespace
{
struct CommandRow
{
  // Serves as both the global and the local name at registration, and as the key for removal.
  const OdChar* name;
  OdInt32 flags;
  OdEdCommandFunction function;
};

// Registration order; the undo pair carries the flag word hosts may test.
const CommandRow kCommands[] = {
    {u"TDFILEPRODUCT", 0, dbCommandFileProduct},
    {u"ERASE", 0, dbCommandErase},
    {u"EXPLODE", 0, dbCommandExplode},
    {u"-PURGE", 0, dbCommandPurge},
    {u"REDO", 0x01000000, dbCommandRedo},
    {u"SETVAR", 0, dbCommandSetVar},
    {u"UNDO", 0x01000000, dbCommandUndo},
    {u"UPDATEFIELD", 0, dbCommandUpdateField},
    {u"-VIEW", 0, dbCommandView},
    {u"DIMSTYLE", 0, dbCommandDimStyle},
    {u"IMAGEQUALITY", 0, dbCommandImageQuality},
};

const OdChar kExplMode[] = u"EXPLMODE";
}  // namespace

// Follows the table's size, so valid indexes for odDbCommandsName run from 0 to this value minus
// one.
int odDbCommandsCount() { return int(sizeof(kCommands) / sizeof(kCommands[0])); }
const OdChar* odDbCommandsName(int index) { return index >= 0 && index < odDbCommandsCount() ? kCommands[index].name : nullptr; }

OdRxModule* odDbCommandsModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<DbCommandsModule>::createModule(moduleName);
}

DbCommandsModule::DbCommandsModule() = default;
DbCommandsModule::~DbCommandsModule() = default;

void DbCommandsModule::initApplication()
{
  // Keeping the returned pointer in the member is what holds the module between start and stop.
  m_databaseModule = odRuntimeLinker()->acquireModule(OdString(kOdDbModuleName));
  odDbRegisterSetVarInfos();
  odDbRegisterDimSetVarInfos();
  OdEdCommandStackPtr stack = odedCommandStack();
  for (const CommandRow& row : kCommands)
    stack->addCommand(OdString(kOdDbCommandsGroup), OdString(row.name), OdString(row.name), row.flags, row.function);
  stack->addReactor(VarNameToSetVarCmdReactor::instance());
  // The lookup makes the database module fill the dictionary first. If there is still no entry the
  // result is null, and EXPLMODE is skipped while the commands stay registered.
  OdRxDictionaryPtr variables = dbCommandsRegistryDictionary(kDbSysVarDictName);
  if (variables.get()) odDbRegisterSysVar(variables.get(), OdString(kExplMode), odDbExplModeGetter, odDbExplModeSetter, nullptr);
}

void DbCommandsModule::uninitApplication()
{
  odDbUnregisterSetVarInfos();
  odDbUnregisterDimSetVarInfos();
  OdEdCommandStackPtr stack = odedCommandStack();
  // The same instance that start added, so the stack can find it.
  stack->removeReactor(VarNameToSetVarCmdReactor::instance());
  for (const CommandRow& row : kCommands) stack->removeCommand(OdString(kOdDbCommandsGroup), OdString(row.name));
  OdRxDictionaryPtr variables = dbCommandsRegistryDictionary(kDbSysVarDictName);
  if (variables.get()) variables->eraseByKey(OdString(kExplMode));
  // Assigning an empty pointer drops the reference taken at start.
  m_databaseModule = OdSmartPtr<OdRxModule>();
}
