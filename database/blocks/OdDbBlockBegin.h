// OdDbBlockBegin: the entity that opens the entity list of a block.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbBlockBegin : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBlockBegin);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockBegin(OdDbObjectImpl* impl);
  ~OdDbBlockBegin() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockBegin> OdDbBlockBeginPtr;
