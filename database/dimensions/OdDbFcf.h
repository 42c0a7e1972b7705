// OdDbFcf: the feature control frame (geometric tolerance) entity.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbFcf : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbFcf);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFcf(OdDbObjectImpl* impl);
  ~OdDbFcf() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFcf> OdDbFcfPtr;
