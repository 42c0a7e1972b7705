// OdDbBlockReference: the insert of a block.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbBlockReference : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBlockReference);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockReference(OdDbObjectImpl* impl);
  ~OdDbBlockReference() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;
