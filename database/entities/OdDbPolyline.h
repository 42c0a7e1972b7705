// OdDbPolyline: the lightweight polyline: a vertex list with bulges and widths in one object.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbPolyline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbPolyline);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolyline(OdDbObjectImpl* impl);
  ~OdDbPolyline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
