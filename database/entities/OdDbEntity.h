// OdDbEntity: the base of every graphical object of a drawing.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbEntity : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbEntity);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbEntity(OdDbObjectImpl* impl);
  ~OdDbEntity() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
