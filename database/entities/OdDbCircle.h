// OdDbCircle: the circle entity.
#pragma once
#include "database/entities/OdDbCurve.h"

class OdDbCircle : public OdDbCurve
{
public:
  KIT_RX_DECLARE(OdDbCircle);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbCircle(OdDbObjectImpl* impl);
  ~OdDbCircle() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
