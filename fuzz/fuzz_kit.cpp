// The drawing kit of the fuzz targets.
#include "fuzz/fuzz_kit.h"

#include "frontend/kit.h"

FrontEndKit& fuzzKit()
{
  // Made on the heap and kept: stopping the kit at exit would only slow every fuzz run's end.
  static FrontEndKit* s_kit = [] {
    FrontEndKit* kit = new FrontEndKit;
    kit->host().meter().setQuiet(true);
    return kit;
  }();
  return *s_kit;
}
