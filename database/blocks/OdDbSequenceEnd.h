// OdDbSequenceEnd: the entity that ends the owned list of a polyline or block reference.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbSequenceEnd : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbSequenceEnd);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSequenceEnd(OdDbObjectImpl* impl);
  ~OdDbSequenceEnd() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
