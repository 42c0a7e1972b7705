// OdDbSpline: the spline entity.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbSpline : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbSpline);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSpline(OdDbObjectImpl* impl);
  ~OdDbSpline() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;
