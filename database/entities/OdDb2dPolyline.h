// OdDb2dPolyline: the 2D polyline with its owned vertices.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDb2dPolyline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDb2dPolyline);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb2dPolyline(OdDbObjectImpl* impl);
  ~OdDb2dPolyline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
