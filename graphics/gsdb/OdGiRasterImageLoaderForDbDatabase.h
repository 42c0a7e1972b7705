// OdGiRasterImageLoaderForDbDatabase: the raster image loader of contexts over a drawing
// database. A file that belongs to a database is searched for through the database's host
// services; the picture is read by the host's raster services module "RxRasterServices".
// One shared instance serves every context; it keeps no state.
#pragma once
#include "graphics/gi/OdGiRasterImageLoaderPE.h"

class OdGiRasterImageLoaderForDbDatabase : public OdGiRasterImageLoaderPE
{
public:
  // Null when the host finds no such file, the path is empty, the raster services module is
  // missing or reads no picture from the file.
  OdSmartPtr<OdGiRasterImage> loadRasterImage(const OdString& fileName, OdRxObject* object,
                                              OdUInt32 hint) const override;
  // The shared instance (not counted).
  static OdGiRasterImageLoaderForDbDatabase* instance();
};
