// OdDb3dPolyline: the 3D polyline with its owned vertices.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDb3dPolyline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDb3dPolyline);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3dPolyline(OdDbObjectImpl* impl);
  ~OdDb3dPolyline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
