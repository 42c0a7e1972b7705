// OdDbCurve: the base of the curve entities.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbCurve : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbCurve);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbCurve(OdDbObjectImpl* impl);
  ~OdDbCurve() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
