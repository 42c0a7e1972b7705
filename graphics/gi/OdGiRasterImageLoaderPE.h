// OdGiRasterImageLoaderPE: loads the picture of a raster image file for drawing code. A drawing
// context offers it as a protocol extension: the context's queryProtocol answers it for this
// class, so code that draws images finds files the way the drawing's host does.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGiRasterImage;

class OdGiRasterImageLoaderPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiRasterImageLoaderPE);
  // The picture of the file, or null when it is not found or cannot be read. `object` is what
  // the file belongs to (a drawing database searches for it through its host); `hint` is the
  // file-search hint (4 for an image).
  virtual OdSmartPtr<OdGiRasterImage> loadRasterImage(const OdString& fileName, OdRxObject* object,
                                                      OdUInt32 hint) const = 0;
};
typedef OdSmartPtr<OdGiRasterImageLoaderPE> OdGiRasterImageLoaderPEPtr;
