// OdDbRevolvedSurface: the surface of a profile revolved about an axis; it keeps the profile,
// the axis, the angles, the transform applied since and the revolve options beside the body.
#pragma once
#include "database/modeler/OdDbSurface.h"

class OdDbRevolvedSurface : public OdDbSurface
{
public:
  KIT_RX_DECLARE(OdDbRevolvedSurface);
  ODDB_DECLARE_FILING;

  OdGePoint3d axisPoint() const;
  OdGeVector3d axisVec() const;
  double revolveAngle() const;  // radians
  double startAngle() const;

protected:
  explicit OdDbRevolvedSurface(OdDbObjectImpl* impl);
  ~OdDbRevolvedSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRevolvedSurface> OdDbRevolvedSurfacePtr;
