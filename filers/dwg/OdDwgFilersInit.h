// Start and stop of the DWG filers: the bit-stream class is registered under its name (its
// parent, the DWG filer class, must be registered first) and the proxy data gets the stream
// services. Registering twice raises OdError 312; stopping when not started, 254.
#pragma once

void odDwgFilersInit();
void odDwgFilersUninit();
