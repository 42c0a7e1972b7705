// OdGiModuleObject: the graphics-interface module "VA_Vi.dll". It is never loaded from a file:
// whoever needs the conveyor classes holds a reference through odGiLoadModule(); the first load
// creates it through the module manager, whose start registers the conveyor classes in a fixed
// order and binds the picture converter module "RasterProcessor" when there is one. The last
// odGiUnloadModule() unloads it: the classes go in a second fixed order and the converter is let go.
#pragma once
#include "runtime/OdRxModule.h"

class OdGiModuleObject : public OdRxModule
{
public:
  // OdError 312 at the first class still registered: the classes before it stay registered.
  void initApplication() override;
  // OdError 254 at the first class that is not registered: the classes after it stay, and the
  // module and its converter stay held.
  void uninitApplication() override;
  // The converter module held, or null when the run time has none.
  OdRxModule* rasterProcessor() const { return m_rasterProcessor.get(); }

private:
  OdRxModulePtr m_rasterProcessor;
};

// The name the module is loaded under.
const OdChar* odGiModuleName();
// Creates the module through the module manager when there is none (the kit must be running),
// then adds a reference to it.
void odGiLoadModule();
// Releases one reference; at 0 the module manager unloads the module. OdError 254 when there is
// no module.
void odGiUnloadModule();
// The live module, or null; its reference count is the number of loads not yet undone.
OdGiModuleObject* odGiModule();
