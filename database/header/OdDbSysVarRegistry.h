// Registration of the header variables in the system-variable dictionary: each name with its
// getter and, where the variable can be set by name, a setter callback that reads the buffer
// and calls the variable's validating setter.
#pragma once
#include "database/containers/OdSysVarDictionary.h"

class OdRxDictionary;

// The by-name setter of a header variable (name in any letter case); null for a name that
// cannot be set by name here.
OdSysVarInfo::Setter odDbHeaderVarSetter(const OdString& name);

// Puts every header variable of the database into the dictionary (the dimension variables
// are already there): the getter of the header block and the setter above, then the fifty
// application variables.
void odDbRegisterHeaderVariables(OdRxDictionary* dictionary);

// Hands the registration above to the database module, whose start builds the dictionary with
// it. Call once before the module is loaded.
void odDbInstallHeaderVariables();
