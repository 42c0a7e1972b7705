// OdDbFace: the 3D face entity.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbFace : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbFace);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFace(OdDbObjectImpl* impl);
  ~OdDbFace() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
