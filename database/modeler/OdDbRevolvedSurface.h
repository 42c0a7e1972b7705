// OdDbRevolvedSurface: the surface of a profile revolved about an axis; it keeps the profile,
// the axis, the angles, the transform applied since and the revolve options beside the body.
#pragma once
#include <string>
#include "database/modeler/OdDbRevolveOptions.h"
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
  void getRevolveOptions(OdDbRevolveOptions& options) const;

  // Makes the surface (open for write) of the profile revolved about the axis: its body read
  // from the ACIS data when given, else the modeler's revolution (3: it makes none); the
  // profile's copy, the axis, the angles and the options kept, the transform since the
  // identity, the draft distances 0 and the solid flag cleared. No profile or an axis of no
  // length raises OdError 5; a profile no surface keeps gives 5, data that does not read 144,
  // else the modeler's code, the surface then as it was.
  OdResult createRevolvedSurface(const OdDbEntity* profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec,
                                 double revolveAngle, double startAngle, const OdDbRevolveOptions& options,
                                 const std::string* acisData = nullptr);
  // The setters (open for write) make the body again from the stored profile and the new
  // values when a profile is stored, then store them: an axis of no length raises OdError 5, a
  // modeler failure OdError of its code, the surface then unchanged.
  void setAxisPoint(const OdGePoint3d& axisPoint);
  void setAxisVec(const OdGeVector3d& axisVec);
  void setRevolveAngle(double revolveAngle);
  void setStartAngle(double startAngle);
  void setRevolveOptions(const OdDbRevolveOptions& options);
  // All four at once, with the stored start angle.
  void setAxisVecAndOptions(const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec, double revolveAngle,
                            const OdDbRevolveOptions& options);
  // The stored profile as a new entity (null for none).
  OdSmartPtr<OdDbEntity> revolveEntity() const;
  // The body moved, then the axis, the profile and the matrix since (post-multiplied).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

protected:
  explicit OdDbRevolvedSurface(OdDbObjectImpl* impl);
  // The body made again for the values given (see the setters).
  void rebuild(const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec, double revolveAngle, double startAngle,
               const OdDbRevolveOptions& options);
  ~OdDbRevolvedSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRevolvedSurface> OdDbRevolvedSurfacePtr;
