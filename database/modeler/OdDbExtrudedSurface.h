// OdDbExtrudedSurface: the surface of a profile swept along a vector; it keeps the profile, the
// vector, the transform applied since and the sweep options beside the body.
#pragma once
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

protected:
  explicit OdDbExtrudedSurface(OdDbObjectImpl* impl);
  ~OdDbExtrudedSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbExtrudedSurface> OdDbExtrudedSurfacePtr;
