// Raster image files of drawings: found through the drawing's host, read by the host's raster
// services module.
#include "graphics/gsdb/OdGiRasterImageLoaderForDbDatabase.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/raster/OdRxRasterServices.h"

OdSmartPtr<OdGiRasterImage> OdGiRasterImageLoaderForDbDatabase::loadRasterImage(const OdString& fileName,
                                                                                 OdRxObject* object,
                                                                                 OdUInt32 hint) const
{
  OdString path = fileName;
  if (OdDbDatabase* database = dynamic_cast<OdDbDatabase*>(object)) {
    // The host's answer is the path to use: empty when it finds no such file.
    OdString found;
    path = database->appServices() ? database->appServices()->findFile(found, fileName, database, int(hint))
                                   : OdString();
  }
  if (path.isEmpty() || !odRuntimeIsRunning()) return OdSmartPtr<OdGiRasterImage>();
  OdRxRasterServicesPtr services =
      OdRxRasterServices::castFrom(odRuntimeLinker()->acquireModule(OD_T("RxRasterServices"), true).get());
  if (services.isNull()) return OdSmartPtr<OdGiRasterImage>();
  return OdGiRasterImage::castFrom(services->loadRasterImage(path).get());
}

OdGiRasterImageLoaderForDbDatabase* OdGiRasterImageLoaderForDbDatabase::instance()
{
  static OdStaticRxObject<OdGiRasterImageLoaderForDbDatabase> s_loader;
  return &s_loader;
}
