// OdDbAlignedDimension: the linear dimension aligned with its extension points.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbAlignedDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbAlignedDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAlignedDimension(OdDbObjectImpl* impl);
  ~OdDbAlignedDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAlignedDimension> OdDbAlignedDimensionPtr;
