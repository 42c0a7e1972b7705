// The bodies of the built commands of the module "ExCustObjs", one per EXCUST_COMMAND row of
// ExCustObjsCommands.def. Each casts the context to OdDbCommandContext first (another kind
// raises OdError_NotThatKindOfClass) and lets the host's prompt exceptions pass.
#pragma once

class OdEdCommandContext;

#define EXCUST_COMMAND(group, name) void exCustCmd##name(OdEdCommandContext* context);
#include "commands/excustobjs/ExCustObjsCommands.def"

// Detaches the tracers that "setreactor" attaches to process-wide services (the application
// events and the long-transaction manager); run by the module's stop.
void exCustDetachTracers();

// The command that answered to "ERASE" when the module started (a reference kept), or null to
// let it go; the module's own ERASE runs it.
class OdEdCommand;
void exCustKeepReplacedErase(OdEdCommand* command);

// Runs the command "REGEN" through the command stack with the context; nothing when no such
// command is registered.
void exCustRegen(OdEdCommandContext* context);

// A stream for writing the file (access write); the share and creation codes of the system
// services' open (deny all 0x10, deny none 0x40; create always 2, open existing 3). The open's
// error, or eCantOpenFile, when it fails.
class OdString;
class OdStreamBuf;
template <class T>
class OdSmartPtr;
OdSmartPtr<OdStreamBuf> exCustOpenForWrite(const OdString& path, unsigned share, unsigned creation);

// What TransactionPerformanceTest times with its fixed count: a line that belongs to no block
// deep-cloned `count` times into the current layout's block inside one transaction.
class OdDbDatabase;
void exCustCloneInOneTransaction(OdDbDatabase* database, int count);
