// OdDbRotatedDimension: the linear dimension at a rotation.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbRotatedDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbRotatedDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRotatedDimension(OdDbObjectImpl* impl);
  ~OdDbRotatedDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;
