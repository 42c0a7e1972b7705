// OdDbPlaneSurface: the planar surface of a region's body; it files only the surface part.
#pragma once
#include "database/modeler/OdDbSurface.h"

class OdDbPlaneSurface : public OdDbSurface
{
public:
  KIT_RX_DECLARE(OdDbPlaneSurface);

protected:
  explicit OdDbPlaneSurface(OdDbObjectImpl* impl);
  ~OdDbPlaneSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPlaneSurface> OdDbPlaneSurfacePtr;
