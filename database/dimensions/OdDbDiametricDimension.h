// OdDbDiametricDimension: the diameter dimension.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbDiametricDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbDiametricDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDiametricDimension(OdDbObjectImpl* impl);
  ~OdDbDiametricDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDiametricDimension> OdDbDiametricDimensionPtr;
