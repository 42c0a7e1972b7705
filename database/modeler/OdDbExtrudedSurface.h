// OdDbExtrudedSurface: the surface of a profile swept along a vector; it keeps the profile, the
// vector, the transform applied since and the sweep options beside the body.
#pragma once
#include <string>
#include "database/modeler/OdDbSurface.h"

class SweepOptionsRecord;

class OdDbExtrudedSurface : public OdDbSurface
{
public:
  KIT_RX_DECLARE(OdDbExtrudedSurface);
  ODDB_DECLARE_FILING;

  OdGeVector3d sweepVec() const;
  // The length of the sweep vector.
  double height() const;
  void getSweepOptions(SweepOptionsRecord& options) const;

  // Makes the surface (open for write) of the profile swept along the vector: its body read from
  // the ACIS data when given (SAT text or SAB bytes), else the modeler's sheet of the profile; the
  // profile's copy, the vector and the options kept, the transform since the identity. 5 for no
  // profile, one no surface keeps or a vector of no length; 144 for data that does not read, no
  // modeler, or a body that cannot be written; else the modeler's code (3 for a profile it does not
  // sweep). The surface stays as it was on failure.
  OdResult createExtrudedSurface(const OdDbEntity* profile, const OdGeVector3d& sweepVec,
                                 const SweepOptionsRecord& options, const std::string* acisData = nullptr);
  // The setters (the surface open for write) make the body again from the stored profile and the
  // new values, then store them: a vector of no length or no stored profile raises OdError 5, a
  // modeler failure OdError of its code, the surface then unchanged. The height keeps the
  // vector's direction.
  void setSweepVec(const OdGeVector3d& sweepVec);
  void setHeight(double height);
  void setSweepOptions(const SweepOptionsRecord& options);
  void setSweepVecAndOptions(const OdGeVector3d& sweepVec, const SweepOptionsRecord& options);
  // The stored profile as a new entity (null for none).
  OdSmartPtr<OdDbEntity> sweepEntity() const;
  // The body moved, then the profile, the vector and the matrix since (post-multiplied).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

protected:
  explicit OdDbExtrudedSurface(OdDbObjectImpl* impl);
  // The body made again for the vector and options (see the setters).
  void rebuild(const OdGeVector3d& sweepVec, const SweepOptionsRecord& options);
  ~OdDbExtrudedSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbExtrudedSurface> OdDbExtrudedSurfacePtr;
