// The drawing kit as the fuzz targets use it: started once for the whole run, as the front
// end starts it for a conversion, and never stopped (the fuzzer ends the process).
#pragma once

class FrontEndKit;

// The kit, started on the first call; its progress meter prints nothing.
FrontEndKit& fuzzKit();
