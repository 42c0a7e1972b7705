// Start and stop of the DWG filers.
#include "filers/dwg/OdDwgFilersInit.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "filers/dwg/OdDwgStream.h"

void odDwgFilersInit()
{
  OdDwgStream::rxInit();
  OdDwgFileStream::rxInit();
  OdDwgFileSplitStream::rxInit();
  OdDwgR21FileSplitStream::rxInit();
  OdDwgR24FileSplitStream::rxInit();
  odDwgInstallProxyStreamServices();
}

void odDwgFilersUninit()
{
  odDwgRemoveProxyStreamServices();
  OdDwgR24FileSplitStream::rxUninit();
  OdDwgR21FileSplitStream::rxUninit();
  OdDwgFileSplitStream::rxUninit();
  OdDwgFileStream::rxUninit();
  OdDwgStream::rxUninit();
}
