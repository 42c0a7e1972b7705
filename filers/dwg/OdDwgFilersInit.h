// Start and stop of the DWG filers: the bit-stream and checksum-stream classes are registered
// under their names (the DWG filer and byte-stream classes, their parents, must be registered
// before) and the proxy data gets the stream
// services. Registering twice raises OdError 312; stopping when not started, 254.
#pragma once

void odDwgFilersInit();
void odDwgFilersUninit();
