// OdDbSolid: the filled 2D solid entity.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbSolid : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbSolid);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSolid(OdDbObjectImpl* impl);
  ~OdDbSolid() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
