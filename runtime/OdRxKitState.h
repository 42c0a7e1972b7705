// Globals of the running kit shared by the class, dictionary and module code of the
// runtime (internal to runtime/).
#pragma once

class OdRxDictionary;
class OdRxModule;

// The class dictionary while the kit runs (the root dictionary holds its reference).
OdRxDictionary* odKitClassDictionary();
void odSetKitClassDictionary(OdRxDictionary* dictionary);
// Set by the module linker around a module's initApplication.
void odSetCurrentModule(OdRxModule* module);
