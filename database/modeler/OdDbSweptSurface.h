// OdDbSweptSurface: the surface of a profile swept along a path; it keeps both curves, the
// transforms applied to them since and the sweep options beside the body.
#pragma once
#include <string>
#include "database/modeler/OdDbSurface.h"

class SweepOptionsRecord;

class OdDbSweptSurface : public OdDbSurface
{
public:
  KIT_RX_DECLARE(OdDbSweptSurface);
  ODDB_DECLARE_FILING;

  void getSweepOptions(SweepOptionsRecord& options) const;

  // Makes the surface (open for write) of the profile swept along the path: its body read from
  // the ACIS data when given, else the modeler's sweep (3: it makes none); copies of both curves
  // and the options kept, both transforms since the identity. 5 for a missing curve or one no
  // surface keeps, 144 for data that does not read, else the modeler's code, the surface then
  // as it was.
  OdResult createSweptSurface(const OdDbEntity* profile, const OdDbEntity* path, const SweepOptionsRecord& options,
                              const std::string* acisData = nullptr);
  // Makes the body again from the stored curves and the options (open for write), then stores
  // them: no stored curves raise OdError 5, a modeler failure OdError of its code, the surface
  // then unchanged.
  void setSweepOptions(const SweepOptionsRecord& options);
  // The stored curves as new entities (null for none).
  OdSmartPtr<OdDbEntity> sweepEntity() const;
  OdSmartPtr<OdDbEntity> pathEntity() const;
  // The body moved, then both curves and both matrices since (post-multiplied).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

protected:
  explicit OdDbSweptSurface(OdDbObjectImpl* impl);
  ~OdDbSweptSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSweptSurface> OdDbSweptSurfacePtr;
