// Start and stop of the DWG filers.
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "filers/dwg/OdDwgStream.h"

void odDwgFilersInit()
{
  OdDwgStream::rxInit();
  odDwgInstallProxyStreamServices();
}

void odDwgFilersUninit()
{
  odDwgRemoveProxyStreamServices();
  OdDwgStream::rxUninit();
}
