// OdDbImage: the abstract base of the entities that place a picture (raster images, wipeouts).
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbImage : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbImage);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbImage(OdDbObjectImpl* impl);
  ~OdDbImage() override;
};
typedef OdSmartPtr<OdDbImage> OdDbImagePtr;
