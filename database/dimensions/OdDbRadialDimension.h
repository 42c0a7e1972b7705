// OdDbRadialDimension: the radius dimension.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbRadialDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbRadialDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRadialDimension(OdDbObjectImpl* impl);
  ~OdDbRadialDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRadialDimension> OdDbRadialDimensionPtr;
