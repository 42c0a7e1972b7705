// DwfMinizipLibrary: the calls of minizip that the package layer makes, bound at run time on the
// first archive written or read (a run that makes none never maps the library). All null, and
// `ready` false, when the library or one of the calls is missing.
#pragma once
#include <minizip/unzip.h>
#include <minizip/zip.h>

struct DwfMinizipLibrary
{
#define DWF_MINIZIP_CALLS(X)                                                                               \
  X(zipOpen2_64) X(zipOpenNewFileInZip4_64) X(zipOpenNewFileInZip2_64) X(zipWriteInFileInZip)                  \
  X(zipCloseFileInZip) X(zipCloseFileInZipRaw64) X(zipClose)                                               \
  X(unzOpen64) X(unzClose) X(unzGoToFirstFile) X(unzGoToNextFile) X(unzGetCurrentFileInfo64)               \
  X(unzLocateFile) X(unzOpenCurrentFile) X(unzOpenCurrentFile2) X(unzReadCurrentFile) X(unzCloseCurrentFile)     \
  X(unzGetFilePos64) X(unzGoToFilePos64)
#define DWF_MINIZIP_CALL(name) decltype(&::name) name = nullptr;
  DWF_MINIZIP_CALLS(DWF_MINIZIP_CALL)
#undef DWF_MINIZIP_CALL
  bool ready = false;

  // The one binding of the process.
  static const DwfMinizipLibrary& get();

private:
  DwfMinizipLibrary();
};
