// OdGsModuleObject: the graphics core module "DO_Ze.dll". Its start registers the run-time
// classes of the graphics system (cache nodes, properties, base module, device and view,
// extents accumulator, linetyper, the light, background, viewport and visual-style traits,
// culling volumes, then the model, the spatial index and the render environment and render
// settings traits); its end removes them. Whoever draws holds a reference
// through loadGsCoreModule() while it needs the classes (the graphics interfaces' start, each
// graphics module, each 2D export device); the last unloadGsCoreModule() unloads it, and a
// later load registers everything again.
#pragma once
#include "runtime/OdRxModule.h"

class OdGsModuleObject : public OdRxModule
{
public:
  // Takes the graphics-interface module and the shared allocators 0 and 1, then registers the
  // classes in a fixed order. OdError 312 at the first class still registered: the classes
  // before it stay registered, the module and allocators are given back and the module is not
  // the current one.
  void initApplication() override;
  // Removes the classes in a fixed order, then gives back allocators 1 and 0 and the
  // graphics-interface module. OdError 254 at the first class that is not registered: the
  // classes after it stay; since the module manager deletes the module all the same, the
  // allocators and the interface module are given back and the module is not the current one.
  void uninitApplication() override;
};

// The entry function of "DO_Ze.dll": a new module object of the name (reference count 0).
OdRxModule* odGsModuleEntry(const OdString& name);
// The core module as the module manager finds it, or makes it with odGsModuleEntry (a new one is
// started); null when it cannot be made.
OdRxModule* odGsCreateModule();

// The name the core module is loaded under.
const OdChar* odGsCoreModuleName();
// Loads the core module through the module manager when it is not loaded (the kit must be
// running), then adds a reference to it.
void loadGsCoreModule();
// Releases one reference; at 0 the module manager unloads the module (its classes go).
// OdError 254 when the module is not loaded.
void unloadGsCoreModule();
// Holds the core module from its construction to its destruction (first base of a class whose
// parts use the graphics system's classes, so that the hold outlives them).
class OdGsCoreModuleHold
{
public:
  OdGsCoreModuleHold() { loadGsCoreModule(); }
  ~OdGsCoreModuleHold() { unloadGsCoreModule(); }
  OdGsCoreModuleHold(const OdGsCoreModuleHold&) = delete;
  OdGsCoreModuleHold& operator=(const OdGsCoreModuleHold&) = delete;
};
// The loaded core module, or null; its reference count is the number of loads not yet undone.
OdRxModule* odGsCoreModule();
