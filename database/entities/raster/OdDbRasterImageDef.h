// OdDbRasterImageDef: the object that stands for one image file: its path as saved and as last
// found, the picture's size in pixels, the default size of one pixel and its unit.
#pragma once
#include "database/objects/OdDbObject.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdString.h"

class OdDbRasterImageDef : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbRasterImageDef);

  OdString sourcePath() const;
  // The resolved path follows the new name.
  void setSourcePath(const OdString& path);
  OdString resolvedPath() const;
  bool imageLoaded() const;
  OdGeVector2d sizeInPixels() const;
  OdGeVector2d pixelSize() const;
  OdResult setPixelSize(const OdGeVector2d& size);
  OdUInt8 resolutionUnit() const;
  void setResolutionUnit(OdUInt8 unit);

  // The id under "ACAD_IMAGE_DICT" of the named objects dictionary, or null; the second makes
  // the dictionary when missing. OdError 122 for a null database.
  static OdDbObjectId imageDictionaryId(OdDbDatabase* database);
  static OdDbObjectId getOrCreateImageDictionaryId(OdDbDatabase* database);

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRasterImageDef(OdDbObjectImpl* impl);
  ~OdDbRasterImageDef() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRasterImageDef> OdDbRasterImageDefPtr;
