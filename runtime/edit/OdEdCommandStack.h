// OdEdCommandStack: the process-wide registry of editor commands, grouped by group name
// (case-sensitive); command names compare without case.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxIterator.h"
#include "runtime/edit/OdEdCommandStackReactor.h"

class OdEdCommandStack : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdCommandStack);
  enum LookupFlags { kGlobalNames = 1, kLocalNames = 2 };

  virtual void addReactor(OdEdCommandStackReactor* reactor) = 0;
  virtual void removeReactor(OdEdCommandStackReactor* reactor) = 0;
  virtual OdArray<OdEdCommandStackReactorPtr> reactors() const = 0;
  // A command from a function; a null module means the module being initialised. Returns the
  // command (no reference for the caller). Code 27 for a name already in the group.
  virtual OdEdCommand* addCommand(const OdString& groupName, const OdString& globalName,
                                  const OdString& localName, OdInt32 flags, OdEdCommandFunction function,
                                  OdRxModule* module = nullptr);
  // Code 27 when the group already holds the global or the local name.
  virtual void addCommand(OdEdCommand* command) = 0;
  // The commands of one group; code 38 for an unknown group.
  virtual OdRxIteratorPtr newGroupCommandIterator(const OdString& groupName) = 0;
  // Every command of every group.
  virtual OdRxIteratorPtr newIterator() = 0;
  // The command dictionaries of the groups, newest group first.
  virtual OdRxIteratorPtr newGroupIterator() = 0;
  virtual OdEdCommandPtr lookupCommand(const OdString& name, int lookupFlags = kGlobalNames | kLocalNames,
                                   const OdString& groupName = OdString()) = 0;
  // Runs the named command, or the one a reactor supplies for an unknown name.
  virtual void executeCommand(const OdString& name, OdEdCommandContext* context,
                              int lookupFlags = kGlobalNames | kLocalNames,
                              const OdString& groupName = OdString()) = 0;
  // Runs with the notifications; a cancel leaves as OdEdCancel, other kit errors as plain OdError.
  virtual void executeCommand(OdEdCommand* command, OdEdCommandContext* context) = 0;
  virtual void removeCommand(OdEdCommand* command) = 0;
  // Code 5 when the group or the name is unknown.
  virtual void removeCommand(const OdString& groupName, const OdString& globalName) = 0;
  virtual void removeGroup(const OdString& groupName) = 0;
};
typedef OdSmartPtr<OdEdCommandStack> OdEdCommandStackPtr;

// The registry entered in the root dictionary as "ODRX_REGISTERED_COMMANDS", or null.
OdEdCommandStackPtr odedCommandStack();

// Registration of the command group class ("GroupHolder"), run by kit start and stop.
void odEdGroupHolderRxInit();
void odEdGroupHolderRxUninit();
