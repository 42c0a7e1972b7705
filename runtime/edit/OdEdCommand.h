// OdEdCommand: an editor command with its group, names and flags, run with a command context.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdEdCommandContext;
class OdRxModule;

class OdEdCommand : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdCommand);
  enum { kUndefined = 0x200 };  // the only flag the command stack sets or clears
  virtual OdString groupName() const = 0;
  virtual OdString globalName() const = 0;
  // Default: the global name.
  virtual OdString localName() const;
  virtual void execute(OdEdCommandContext* context) = 0;
  // The module that registered the command (borrowed), or null.
  virtual OdRxModule* module() const;
  virtual void setUndefined(bool undefined);
  virtual OdInt32 flags() const;
};
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;

// The body of a command made from a plain function.
typedef void (*OdEdCommandFunction)(OdEdCommandContext* context);
