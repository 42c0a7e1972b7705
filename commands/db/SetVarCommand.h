// SETVAR and system-variable names typed as commands: the reactor that turns a variable's
// name into the SETVAR command with a sub-command for that variable.
#pragma once
#include "database/filing/OdResBuf.h"
#include "runtime/edit/OdEdCommandStackReactor.h"

class OdDbDatabase;
class OdSetVarInfo;

class VarNameToSetVarCmdReactor : public OdEdCommandStackReactor
{
public:
  // For a variable's name (any case) and a context with a database: stores the sub-command
  // for the variable in the context's named data under "SETVAR/SUBCOMMAND" and returns the
  // SETVAR command; null otherwise.
  OdEdCommandPtr unknownCommand(const OdString& name, OdEdCommandContext* context) override;

  // The one instance (reference counting without effect), made on first use.
  static VarNameToSetVarCmdReactor* instance();
};

// The text that stands for a value in SETVAR's prompts and listings: a text between double
// quotes, else the entry's formatter, else the value by its type.
OdString odDbFormatSysVarValue(OdDbDatabase* database, const OdResBuf* value, const OdSetVarInfo* entry);
