// OdDbOrdinateDimension: the ordinate dimension.
#pragma once
#include "database/dimensions/OdDbDimension.h"

class OdDbOrdinateDimension : public OdDbDimension
{
public:
  KIT_RX_DECLARE(OdDbOrdinateDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbOrdinateDimension(OdDbObjectImpl* impl);
  ~OdDbOrdinateDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbOrdinateDimension> OdDbOrdinateDimensionPtr;
