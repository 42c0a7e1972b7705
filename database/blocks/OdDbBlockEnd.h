// OdDbBlockEnd: the entity that closes the entity list of a block.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbBlockEnd : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBlockEnd);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockEnd(OdDbObjectImpl* impl);
  ~OdDbBlockEnd() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockEnd> OdDbBlockEndPtr;
