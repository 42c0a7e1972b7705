// OdDbSweptSurface: the surface of a profile swept along a path; it keeps both curves, the
// transforms applied to them since and the sweep options beside the body.
#pragma once
#include "database/modeler/OdDbSurface.h"

class SweepOptionsRecord;

class OdDbSweptSurface : public OdDbSurface
{
public:
  KIT_RX_DECLARE(OdDbSweptSurface);
  ODDB_DECLARE_FILING;

  void getSweepOptions(SweepOptionsRecord& options) const;

protected:
  explicit OdDbSweptSurface(OdDbObjectImpl* impl);
  ~OdDbSweptSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSweptSurface> OdDbSweptSurfacePtr;
