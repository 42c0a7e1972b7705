// Start and stop of the DWG filers.
#include "filers/dwg/OdDwgFilersInit.h"
#include "database/core/convert/OdDbVersionConversion.h"
#include "database/module/OdDwgModule.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/OdDwgInController.h"
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "filers/dwg/recover/OdDwgRecover.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "filers/dwg/OdDwgStream.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18FileLoader.h"
#include "filers/dwg/paged2004/OdDwgR18FileWriter.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "filers/dwg/paged2007/OdDwgR21FileLoader.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "filers/dwg/paged2007/OdDwgR21FileWriter.h"
#include "filers/dwg/paged2007/OdDwgR21PagedStreamMTHelper.h"
#include "filers/dwg/r12/OdDwgR12FileLoader.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"

// Registers the stream, controller and loader classes, then installs the proxy services and
// registers the file writers and loaders, and last the version conversion. Stopping undoes the
// steps in exact reverse, so that derived classes go before their parents. After odDwgFilersAttach
// both run as hooks of the database module, and s_startedByModule records whether the module's
// start did the registering.
void odDwgFilersInit()
{
  OdDwgStream::rxInit();
  OdDwgFileStream::rxInit();
  OdDwgFileSplitStream::rxInit();
  OdDwgR21FileSplitStream::rxInit();
  OdDwgR24FileSplitStream::rxInit();
  OdStreamWithCrc::rxInit();
  OdStreamWithCrc16::rxInit();
  OdStreamWithCrc32::rxInit();
  OdDwgR18PagedStream::rxInit();
  OdDwgFileController::rxInit();
  OdDwgInController::rxInit();
  OdDwgFileLoader::rxInit();
  OdDwgRecover::rxInit();
  OdDwgR21FileLoader::rxInit();
  OdDwgR21PagedStream::rxInit();
  OdDwgR21FileSection::rxInit();
  OdDwgR21PagedStreamMTHelper::rxInit();
  odDwgInstallProxyStreamServices();
  odDwgRegisterFileWriter();
  odDwgRegisterFileLoader();
  odDwgRegisterRecover();
  odDwgRegisterR18FileWriters();
  odDwgRegisterR21FileWriter();
  odDwgRegisterR18FileLoaders();
  odDwgRegisterR21FileLoader();
  odDwgRegisterR12Loaders();
  odDbInstallVersionConversion();
}

// Mirrors odDwgFilersInit line for line; a step added there needs its counterpart at the mirrored
// place here.
void odDwgFilersUninit()
{
  odDbRemoveVersionConversion();
  odDwgUnregisterR12Loaders();
  odDwgUnregisterR21FileLoader();
  odDwgUnregisterR18FileLoaders();
  odDwgUnregisterR21FileWriter();
  odDwgUnregisterR18FileWriters();
  odDwgUnregisterRecover();
  odDwgUnregisterFileLoader();
  odDwgUnregisterFileWriter();
  odDwgRemoveProxyStreamServices();
  OdDwgR21PagedStreamMTHelper::rxUninit();
  OdDwgR21FileSection::rxUninit();
  OdDwgR21PagedStream::rxUninit();
  OdDwgR21FileLoader::rxUninit();
  OdDwgRecover::rxUninit();
  OdDwgFileLoader::rxUninit();
  OdDwgInController::rxUninit();
  OdDwgFileController::rxUninit();
  OdDwgR18PagedStream::rxUninit();
  OdStreamWithCrc32::rxUninit();
  OdStreamWithCrc16::rxUninit();
  OdStreamWithCrc::rxUninit();
  OdDwgR24FileSplitStream::rxUninit();
  OdDwgR21FileSplitStream::rxUninit();
  OdDwgFileSplitStream::rxUninit();
  OdDwgFileStream::rxUninit();
  OdDwgStream::rxUninit();
}

namespace {
// Whether the module's start registered the classes (and so its stop takes them out).
bool s_startedByModule = false;

void moduleStart()
{
  // A registered OdDwgStream stands for the whole set. If someone else registered it, the flag
  // stays false and moduleStop leaves the classes alone.
  if (s_startedByModule || OdDwgStream::desc()) return;
  odDwgFilersInit();
  // Set only after the registration has run through; if that throws, moduleStop will do nothing.
  s_startedByModule = true;
}

void moduleStop()
{
  if (!s_startedByModule) return;
  // Cleared first, so a repeated stop does not unregister twice.
  s_startedByModule = false;
  odDwgFilersUninit();
}
}  // namespace

void odDwgFilersAttach() { odDbSetDwgStreamClassHooks(moduleStart, moduleStop); }
// Only takes the hooks away; this call itself does not unregister classes that are already
// registered.
void odDwgFilersDetach() { odDbSetDwgStreamClassHooks(nullptr, nullptr); }
