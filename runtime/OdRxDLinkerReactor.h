// OdRxDLinkerReactor: notifications of the module linker; all empty by default.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

// Lets a subclass follow module loads and unloads by overriding just the calls it needs, since
// none is pure virtual.
class OdRxModule;

class OdRxDLinkerReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxDLinkerReactor);
  virtual void moduleWillLoad(const OdString& moduleName);
  virtual void moduleLoaded(OdRxModule* module);
  virtual void moduleLoadAborted(const OdString& moduleName);
  virtual void moduleWillUnload(OdRxModule* module);
  // Passes the name alone, so whatever a reactor needs from the module object has to be read in
  // moduleWillUnload.
  virtual void moduleUnloaded(const OdString& moduleName);
  virtual void moduleUnloadAborted(OdRxModule* module);
};
typedef OdSmartPtr<OdRxDLinkerReactor> OdRxDLinkerReactorPtr;
