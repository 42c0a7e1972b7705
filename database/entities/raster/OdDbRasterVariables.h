// OdDbRasterVariables: the drawing's settings of raster images (frames, quality, insertion
// units), kept under "ACAD_IMAGE_VARS" of the named objects dictionary.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbRasterVariables : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbRasterVariables);

  // 0 no frame, 1 over the picture, 2 under it, 3 not plotted.
  OdInt16 imageFrame() const;
  // OdError 5 for -1; any other value is kept.
  void setImageFrame(OdInt16 frame);
  OdInt16 imageQuality() const;
  void setImageQuality(OdInt16 quality);
  OdInt16 insertionUnits() const;
  void setInsertionUnits(OdInt16 units);

  // The drawing's raster variables opened in the mode; with create they are made (their units
  // from the drawing's insertion units) when missing. Null without a database or a named
  // objects dictionary, or when missing and not created.
  static OdSmartPtr<OdDbRasterVariables> openImageVariables(OdDbDatabase* database, int mode, bool create = true);

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRasterVariables(OdDbObjectImpl* impl);
  ~OdDbRasterVariables() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRasterVariables> OdDbRasterVariablesPtr;
