// OdDbDimension: the base of the dimension entities.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbDimension : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbDimension);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimension(OdDbObjectImpl* impl);
  ~OdDbDimension() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
