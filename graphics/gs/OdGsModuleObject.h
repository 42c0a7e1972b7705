// OdGsModuleObject: the graphics core module "DO_Ze.dll". Its start registers the run-time
// classes of the graphics system (cache model, properties, base module, device and view,
// extents accumulator, linetyper, culling volumes, spatial index, the viewport and visual-style
// traits, the indirect entity accessor's interface); its end removes them. Whoever draws holds a reference through loadGsCoreModule()
// while it needs the classes (the graphics interfaces' start, each graphics module); the last
// unloadGsCoreModule() unloads it, and a later load registers everything again.
#pragma once
#include "runtime/OdRxModule.h"

class OdGsModuleObject : public OdRxModule
{
public:
  // Registers the classes in a fixed order. OdError 312 at the first class still registered:
  // the classes before it stay registered and the module is not the current one.
  void initApplication() override;
  // Removes the classes in a fixed order. OdError 254 at the first class that is not
  // registered: the classes after it stay, and the module stays the current one.
  void uninitApplication() override;
};

// The name the core module is loaded under.
const OdChar* odGsCoreModuleName();
// Loads the core module through the module manager when it is not loaded (the kit must be
// running), then adds a reference to it.
void loadGsCoreModule();
// Releases one reference; at 0 the module manager unloads the module (its classes go).
// OdError 254 when the module is not loaded.
void unloadGsCoreModule();
// The loaded core module, or null; its reference count is the number of loads not yet undone.
OdRxModule* odGsCoreModule();
