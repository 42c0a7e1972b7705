// OdGiRasterImageLoader: how graphics code that needs a picture from a file (an image
// background, a texture's bitmap) has it loaded without opening files itself. A loader
// extension (OdGiRasterImageLoaderPE) attached to the loader's own class decides first, then
// one the graphics context offers (a drawing context searches for the file the way its host
// does); without either the raster services module "RxRasterServices" reads the file by the
// name as given.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGiContext;
class OdGiRasterImage;

class OdGiRasterImageLoader : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiRasterImageLoader);
  // A loader made through the run-time class (OdError eNotInitializedYet when it is not
  // registered).
  static OdSmartPtr<OdGiRasterImageLoader> create();
  // The picture of the file, or null when nothing loads it. The extension gets the context's
  // database and the file-search hint (4 for a background's image, 10 for a texture); the
  // raster services only the name. OdError_NotThatKindOfClass when the module answering for
  // "RxRasterServices" is no raster services module; what the route raises passes through.
  virtual OdSmartPtr<OdGiRasterImage> loadRasterImage(const OdString& fileName, const OdGiContext* context,
                                                      OdUInt32 hint) const;
};
typedef OdSmartPtr<OdGiRasterImageLoader> OdGiRasterImageLoaderPtr;
