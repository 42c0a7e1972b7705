// OdDb3PointAngularDimension: the angular dimension by a vertex and two points.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDb3PointAngularDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDb3PointAngularDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3PointAngularDimension(OdDbObjectImpl* impl);
  ~OdDb3PointAngularDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3PointAngularDimension> OdDb3PointAngularDimensionPtr;
