// Start and stop of the DWG filers: the bit-stream classes are registered under their names
// (the DWG filer class, parent of the first, must be registered before) and the proxy data gets the stream
// services. Registering twice raises OdError 312; stopping when not started, 254.
#pragma once

void odDwgFilersInit();
void odDwgFilersUninit();
