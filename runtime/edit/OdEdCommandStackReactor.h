// OdEdCommandStackReactor: told about every command registration, removal and run.
#pragma once
#include "runtime/edit/OdEdCommand.h"

class OdEdCommandStackReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdCommandStackReactor);
  virtual void commandAdded(OdEdCommand* command);
  virtual void commandWillBeRemoved(OdEdCommand* command);
  virtual void commandWillStart(OdEdCommand* command, OdEdCommandContext* context);
  virtual void commandEnded(OdEdCommand* command, OdEdCommandContext* context);
  virtual void commandCancelled(OdEdCommand* command, OdEdCommandContext* context);
  virtual void commandFailed(OdEdCommand* command, OdEdCommandContext* context);
  // A command to run for a name that no group holds; default null.
  virtual OdEdCommandPtr unknownCommand(const OdString& name, OdEdCommandContext* context);
};
typedef OdSmartPtr<OdEdCommandStackReactor> OdEdCommandStackReactorPtr;
