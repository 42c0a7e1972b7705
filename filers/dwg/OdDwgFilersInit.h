// Start and stop of the DWG filers: the bit-stream and checksum-stream classes are registered
// under their names (the DWG filer and byte-stream classes, their parents, must be registered
// before) and the proxy data gets the stream
// services. Registering twice raises OdError eExtendedError; stopping when not started, 254.
#pragma once

void odDwgFilersInit();
void odDwgFilersUninit();

// The DWG filers' own start: their classes take their place in the database module's start
// and stop sequences, so that every start of the module registers them after their parents
// and every stop removes them before; the start installs the version conversion of whole
// drawings with the writer. Classes registered by someone else already are left
// to them. Safe to call more than once; odDwgFilersDetach gives the place back.
void odDwgFilersAttach();
void odDwgFilersDetach();
