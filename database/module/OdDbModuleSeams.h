// What the database module asks of the database core, which links above it: the
// registration of the database class at its place in the start and stop sequences. The core
// installs the two hooks before it loads the module.
#pragma once

typedef void (*OdDbModuleClassHook)();

// Null restores the default: nothing is registered there.
void odDbSetDatabaseClassHooks(OdDbModuleClassHook rxInit, OdDbModuleClassHook rxUninit);
