// OdDbRasterImageDef: the object that stands for one image file: its path as saved and as last
// found, the picture's size in pixels, the default size of one pixel and its unit.
#pragma once
#include "database/objects/OdDbObject.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdString.h"

class OdGiRasterImage;

class OdDbRasterImageDef : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbRasterImageDef);

  OdString sourcePath() const;
  // The resolved path follows the new name.
  void setSourcePath(const OdString& path);
  OdString resolvedPath() const;
  bool imageLoaded() const;
  // Loads the picture through the raster services module "RxRasterServices" (the file found by
  // the host, else as named) unless one is held: eOk with a picture, else eUnknownFileType
  // (missing module or file, or no picture in it): the definition stays, marked loaded but
  // failed. modifyDatabase asks for write access, else read access is enough.
  OdResult loadImage(bool modifyDatabase = true);
  // Drops the picture and the loaded mark.
  void unloadImage(bool modifyDatabase = true);
  // The last load gave no picture (cleared by a new source path and by unloading).
  bool imageLoadFailed() const;
  // The picture, loaded first when asked, marked loaded and not failed before; null without.
  OdSmartPtr<OdGiRasterImage> image(bool loadIfNeeded = true) const;
  // Takes the picture with its size in pixels and its resolution.
  void setImage(const OdGiRasterImage* image, bool modifyDatabase = true);
  OdGeVector2d sizeInPixels() const;
  OdGeVector2d pixelSize() const;
  OdResult setPixelSize(const OdGeVector2d& size);
  OdUInt8 resolutionUnit() const;
  void setResolutionUnit(OdUInt8 unit);

  // The id under "ACAD_IMAGE_DICT" of the named objects dictionary, or null; the second makes
  // the dictionary when missing. OdError 122 for a null database.
  static OdDbObjectId imageDictionaryId(OdDbDatabase* database);
  static OdDbObjectId getOrCreateImageDictionaryId(OdDbDatabase* database);

  // The object's audit, then the definition's: a class version above 127 (fixed: 0).
  void audit(OdDbAuditInfo* info) override;

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRasterImageDef(OdDbObjectImpl* impl);
  ~OdDbRasterImageDef() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRasterImageDef> OdDbRasterImageDefPtr;
