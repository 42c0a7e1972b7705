// OdDb2LineAngularDimension: the angular dimension between two lines.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDb2LineAngularDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDb2LineAngularDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb2LineAngularDimension(OdDbObjectImpl* impl);
  ~OdDb2LineAngularDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb2LineAngularDimension> OdDb2LineAngularDimensionPtr;
