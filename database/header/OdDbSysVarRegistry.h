// Registration of the header variables in the system-variable dictionary: each name with its
// getter and, where the variable can be set by name, a setter callback that reads the buffer
// and calls the variable's validating setter.
#pragma once
#include "database/header/OdDbSysVarDictionary.h"

class OdRxDictionary;

// The by-name setter of a header variable (name in any letter case); null for a name that
// cannot be set by name here.
OdSysVarInfo::Setter odDbHeaderVarSetter(const OdString& name);

// Puts the header variables of the database into the dictionary (the dimension variables are
// already there), 215 names in a fixed order: 156 header variables with their getter, setter
// and converter, the fifty application variables, then TDCREATE, TDUPDATE, UNDOMARKS, USERS1
// to USERS5 and BINDTYPE. Gives DIMDSEP its one-character converter, and registers the
// space-dependent, the file-name, user and clock, the per-viewport, the frame and the
// plot style, text style and dimension unit variables last.
void odDbRegisterHeaderVariables(OdRxDictionary* dictionary);

// Installs the checks of the database's setters (the database module's start builds the
// dictionary with the registration above). Runs when this library is loaded; calling it again
// changes nothing.
void odDbInstallHeaderVariables();
// True once the load of this library has installed the above.
bool odDbHeaderVariablesInstalled();
