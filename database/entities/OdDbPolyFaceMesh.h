// OdDbPolyFaceMesh: the polyface mesh with its owned vertices and faces.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbPolyFaceMesh : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbPolyFaceMesh);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolyFaceMesh(OdDbObjectImpl* impl);
  ~OdDbPolyFaceMesh() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;
