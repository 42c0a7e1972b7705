// Start and stop of the DXF filers: the common, binary and text DXF filer classes are
// registered under their names (their parent, the DXF filer class, must be registered
// before). Registering twice raises OdError eExtendedError; stopping when not started, 254.
#pragma once

void odDxfFilersInit();
void odDxfFilersUninit();

// The DXF filers' own start: the database gets their maker, and their classes take their
// place in the database module's start and stop sequences, so that every start of the module
// registers them after their parent and every stop removes them before. Classes registered by
// someone else already are left to them. Safe to call more than once; odDxfFilersDetach gives
// the maker and the place back.
void odDxfFilersAttach();
void odDxfFilersDetach();
