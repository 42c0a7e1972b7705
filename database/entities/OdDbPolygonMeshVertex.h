// OdDbPolygonMeshVertex: the vertex of a polygon mesh.
#pragma once
#include "database/entities/OdDbVertex.h"

class OdDbPolygonMeshVertex : public OdDbVertex
{
public:
  KIT_RX_DECLARE(OdDbPolygonMeshVertex);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolygonMeshVertex(OdDbObjectImpl* impl);
  ~OdDbPolygonMeshVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;
