// OdDbRay: the ray entity: a half-infinite line.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbRay : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbRay);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRay(OdDbObjectImpl* impl);
  ~OdDbRay() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRay> OdDbRayPtr;
