#include "export/dwftoolkit/DwfExpatLibrary.h"

#include "platform/dynlib/dynlib.h"

DwfExpatLibrary::DwfExpatLibrary()
{
  void* library = platform::openLibrary("libexpat.so.1");  // stays loaded for the process
  if (!library) return;
  ready = true;
#define DWF_EXPAT_BIND(name) ready = platform::bindLibrarySymbol(library, name, #name) && ready;
  DWF_EXPAT_CALLS(DWF_EXPAT_BIND)
#undef DWF_EXPAT_BIND
}

const DwfExpatLibrary& DwfExpatLibrary::get()
{
  static const DwfExpatLibrary s_library;
  return s_library;
}
