// OdGiRasterImageLoader: the choice of route for loading a picture from a file.
#include "graphics/gi/OdGiRasterImageLoader.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/raster/OdRxRasterServices.h"

// Picks one of two routes for a file name: a loader extension, or else the raster services module.
// The extension is looked up on this object first, and the context is asked for one only when the
// loader has none. Nothing is kept in the object between calls, so each load repeats the search.
KIT_RX_DEFINE_DYNAMIC(OdGiRasterImageLoader, OdRxObject);

OdGiRasterImageLoaderPtr OdGiRasterImageLoader::create()
{
  OdRxClass* cls = desc();
  // A null class skips the call, so a missing class and an instance of another kind both end at
  // the one null check below.
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdGiRasterImageLoaderPtr loader = castFrom(made.get());
  if (loader.isNull()) throw OdError(eNotInitializedYet);
  return loader;
}

OdSmartPtr<OdGiRasterImage> OdGiRasterImageLoader::loadRasterImage(const OdString& fileName,
                                                                   const OdGiContext* context, OdUInt32 hint) const
{
  OdGiRasterImageLoaderPEPtr extension = OdGiRasterImageLoaderPE::castFrom(this);
  if (extension.isNull() && context) extension = OdGiRasterImageLoaderPE::castFrom(context);
  if (!extension.isNull()) return extension->loadRasterImage(fileName, context ? context->database() : nullptr, hint);
  OdRxObjectPtr module = odRuntimeLinker()->acquireApplication(OD_T("RxRasterServices"), true);
  if (module.isNull()) return OdSmartPtr<OdGiRasterImage>();
  OdRxRasterServicesPtr services = OdRxRasterServices::castFrom(module.get());
  if (services.isNull()) throw OdError_NotThatKindOfClass(module->isA(), OdRxRasterServices::desc());
  // `services` carries its own reference, so this one can go before the load; the error above
  // still needed the module for its class.
  module.release();
  return OdGiRasterImage::castFrom(services->loadRasterImage(fileName).get());
}
