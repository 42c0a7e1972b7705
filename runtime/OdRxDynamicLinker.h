// OdRxDynamicLinker: loads, initialises, finds and unloads the kit's modules, which
// come only from the static module table.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxDLinkerReactor;
class OdRxModule;
class OdRxDictionary;
class OdRxSystemServices;

class OdRxDynamicLinker : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxDynamicLinker);

  // Appends the reactor unless it is already there.
  virtual void addLinkerReactor(OdRxDLinkerReactor* reactor) = 0;
  virtual void removeLinkerReactor(OdRxDLinkerReactor* reactor) = 0;
  // The module of a name (".tx" appended to a name without a dot), loaded and
  // initialised on first use, with a reference added; null when silent and not
  // found, else OdError_FileNotFound.
  virtual OdSmartPtr<OdRxModule> acquireModule(const OdString& moduleName, bool silent = false) = 0;
  // False when the module is absent or still referenced.
  virtual bool unloadModuleByName(const OdString& moduleName) = 0;
  // True when no module is left.
  virtual bool unloadUnusedModules() = 0;
  virtual OdSmartPtr<OdRxModule> acquireApplication(const OdString& applicationName, bool silent = false) = 0;
  virtual OdSmartPtr<OdRxSystemServices> getSystemServices() = 0;
  virtual OdSmartPtr<OdRxDictionary> getRootDictionary() = 0;
  // Initialises and enters a module; null on a silent failure.
  virtual OdRxModule* registerModule(OdRxModule* module, bool silent = false) = 0;
  virtual OdUInt32 moduleCount() const = 0;
  // The module stored under exactly that key (reference added), or null.
  virtual OdSmartPtr<OdRxModule> findModule(const OdString& key) const = 0;
  // The index-th module in key order with its key; past the end null and an empty key.
  virtual OdSmartPtr<OdRxModule> moduleAt(OdUInt32 index, OdString& key) const = 0;
};
typedef OdSmartPtr<OdRxDynamicLinker> OdRxDynamicLinkerPtr;
