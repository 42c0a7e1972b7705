// OdDbRegion: the region entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbRegion : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbRegion);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRegion(OdDbObjectImpl* impl);
  ~OdDbRegion() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRegion> OdDbRegionPtr;
