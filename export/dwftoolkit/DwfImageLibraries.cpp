#include "export/dwftoolkit/DwfImageLibraries.h"

#include "platform/dynlib/dynlib.h"

DwfPngLibrary::DwfPngLibrary()
{
  void* library = platform::openLibrary("libpng16.so.16");  // stays loaded for the process
  if (!library) return;
  ready = true;
#define DWF_PNG_BIND(name) ready = platform::bindLibrarySymbol(library, name, #name) && ready;
  DWF_PNG_CALLS(DWF_PNG_BIND)
#undef DWF_PNG_BIND
}

const DwfPngLibrary& DwfPngLibrary::get()
{
  static const DwfPngLibrary s_library;
  return s_library;
}

DwfJpegLibrary::DwfJpegLibrary()
{
  void* library = platform::openLibrary("libjpeg.so.62");  // stays loaded for the process
  if (!library) return;
  ready = true;
#define DWF_JPEG_BIND(name) ready = platform::bindLibrarySymbol(library, name, #name) && ready;
  DWF_JPEG_CALLS(DWF_JPEG_BIND)
#undef DWF_JPEG_BIND
}

const DwfJpegLibrary& DwfJpegLibrary::get()
{
  static const DwfJpegLibrary s_library;
  return s_library;
}
