// OdDbWipeout: an area that hides what lies behind it: a raster image without a picture whose
// clip boundary, filled with the background colour, is the area (pixel size normally 1 by 1).
#pragma once
#include "database/entities/raster/OdDbRasterImage.h"
#include "geometry/OdGePoint3d.h"

class OdDbWipeout : public OdDbRasterImage
{
public:
  KIT_RX_DECLARE(OdDbWipeout);

  // The filled outline, and its frame unless the drawing's wipeout variables switch it off.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // 137 for a matrix that is not uniformly scaled and orthogonal.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;

  // Places the wipeout on the square that holds the model points (normally closed by repeating
  // the first) and makes them its clip boundary. OdError 28 for no point, 146 for points off one
  // plane, 147 for points on one line or one spot.
  void setBoundaryFromPoints(const OdGePoint3dArray& points);

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbWipeout(OdDbObjectImpl* impl);
  ~OdDbWipeout() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbWipeout> OdDbWipeoutPtr;
