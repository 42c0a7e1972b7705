// ExRasterModule: the host's raster services module.
#include "frontend/ExRasterModule.h"

#include <algorithm>
#include <string>

#include "export/pdf/PdfRasterFile.h"
#include "frontend/text_utf8.h"
#include "runtime/OdRxStaticModule.h"

OdRxObjectPtr ExRasterModule::loadRasterImage(const OdString& fileName)
{
  if (fileName.isEmpty()) return OdRxObjectPtr();
  // The host's file search may answer with backslashes; the file system here takes slashes.
  std::string path = to_utf8(fileName);
  std::replace(path.begin(), path.end(), '\\', '/');
  OdGiRasterImagePtr image;
  if (RI_ZAZ::pdfReadRasterFile(path.c_str(), image) != eOk) return OdRxObjectPtr();
  return OdRxObjectPtr(image.get());
}

OdRxObjectPtr ExRasterModule::loadRasterImage(OdStreamBuf*)
{
  return OdRxObjectPtr();
}

bool ExRasterModule::convertRasterImage(const OdGiRasterImage*, int, OdStreamBuf*)
{
  return false;
}

OdRxModule* exRasterModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<ExRasterModule>::createModule(moduleName);
}
