// OdDbPlaneSurface: the planar surface of a region's body; it files only the surface part and
// explodes into the region of its body.
#pragma once
#include "database/modeler/OdDbSurface.h"

class OdDbPlaneSurface : public OdDbSurface
{
public:
  KIT_RX_DECLARE(OdDbPlaneSurface);
  // One region holding the surface's ACIS data, with the surface's properties; eInvalidInput
  // and nothing appended for a surface without data.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

protected:
  explicit OdDbPlaneSurface(OdDbObjectImpl* impl);
  ~OdDbPlaneSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPlaneSurface> OdDbPlaneSurfacePtr;
