// OdDbPolygonMesh: the polygon mesh with its owned vertices.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbPolygonMesh : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbPolygonMesh);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolygonMesh(OdDbObjectImpl* impl);
  ~OdDbPolygonMesh() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;
