// OdDbShape: the shape entity.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbShape : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbShape);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbShape(OdDbObjectImpl* impl);
  ~OdDbShape() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbShape> OdDbShapePtr;
