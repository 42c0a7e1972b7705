// Start and stop of the DXF filers.
#include "filers/dxf/OdDxfFilersInit.h"
#include "database/filing/OdDbDxfFilerMaker.h"
#include "database/module/OdDwgModule.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "filers/dxf/LSFileFiler.h"
#include "filers/dxf/OdDbMlnDxfFilerImpl.h"
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include "filers/dxf/writer/OdDbDxfWriter.h"

void odDxfFilersInit()
{
  OdDbCommonDxfFilerImpl::rxInit();
  OdDbBinaryDxfFilerImpl::rxInit();
  OdDbAsciiDxfFilerImpl::rxInit();
  OdDbDxfWriter::rxInit();
  odDxfRegisterWriter();
  odDbDxfLoaderInit();
}

void odDxfFilersUninit()
{
  odDbDxfLoaderUninit();
  odDxfUnregisterWriter();
  OdDbDxfWriter::rxUninit();
  OdDbAsciiDxfFilerImpl::rxUninit();
  OdDbBinaryDxfFilerImpl::rxUninit();
  OdDbCommonDxfFilerImpl::rxUninit();
}

namespace {
// Whether the module's start registered the classes (and so its stop takes them out).
bool s_startedByModule = false;

void moduleStart()
{
  if (s_startedByModule || OdDbCommonDxfFilerImpl::desc()) return;
  odDxfFilersInit();
  s_startedByModule = true;
}

void moduleStop()
{
  if (!s_startedByModule) return;
  s_startedByModule = false;
  odDxfFilersUninit();
}

OdDbDxfFilerPtr makeFiler(OdDbDxfFilerKind kind, int codeWidth)
{
  switch (kind) {
  case kOdDbDxfTextFiler: return OdDbDxfFilerPtr(OdDbAsciiDxfFilerImpl::createObject().get());
  case kOdDbDxfTrimmingTextFiler: return OdDbDxfFilerPtr(OdDbMlnDxfFilerImpl::createObject().get());
  case kOdDbDxfLayerStateFiler: return OdDbDxfFilerPtr(LSFileFiler::createObject().get());
  case kOdDbDxfBinaryFiler: {
    OdSmartPtr<OdDbBinaryDxfFilerImpl> filer = OdDbBinaryDxfFilerImpl::createObject();
    if (codeWidth) filer->setCodeWidth(codeWidth);
    return OdDbDxfFilerPtr(filer.get());
  }
  }
  return OdDbDxfFilerPtr();
}
}  // namespace

void odDxfFilersAttach()
{
  odDbSetDxfFilerMaker(makeFiler);
  odDbSetDxfFilerClassHooks(moduleStart, moduleStop);
}

void odDxfFilersDetach()
{
  odDbSetDxfFilerClassHooks(nullptr, nullptr);
  odDbSetDxfFilerMaker(nullptr);
}
