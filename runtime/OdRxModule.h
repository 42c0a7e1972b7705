// OdRxModule: a named unit whose initialisation registers classes, services and
// commands.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxModule : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxModule);

  // The system handle of the library holding the module; null for a static module.
  virtual void* moduleHandle() const = 0;
  virtual void deleteModuleObject() = 0;
  virtual void initApplication() = 0;
  virtual void uninitApplication() = 0;
  // The name the module was created with.
  virtual OdString moduleName() const = 0;
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;
