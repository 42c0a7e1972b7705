/*
 * Loads minizip on the first get() and binds its calls by name into one constant table shared by
 * the process.
 */
#include "export/dwftoolkit/DwfMinizipLibrary.h"

#include "platform/dynlib/dynlib.h"

DwfMinizipLibrary::DwfMinizipLibrary()
{
  void* library = platform::openLibrary("libminizip.so.1");  // stays loaded for the process
  if (!library) return;
  ready = true;
// One missing symbol leaves ready false, whatever binds after it.
#define DWF_MINIZIP_BIND(name) ready = platform::bindLibrarySymbol(library, name, #name) && ready;
  DWF_MINIZIP_CALLS(DWF_MINIZIP_BIND)
#undef DWF_MINIZIP_BIND
}

const DwfMinizipLibrary& DwfMinizipLibrary::get()
{
  static const DwfMinizipLibrary s_library;
  return s_library;
}
