// OdDbPolyFaceMeshVertex: the vertex of a polyface mesh.
#pragma once
#include "database/entities/OdDbVertex.h"

class OdDbPolyFaceMeshVertex : public OdDbVertex
{
public:
  KIT_RX_DECLARE(OdDbPolyFaceMeshVertex);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolyFaceMeshVertex(OdDbObjectImpl* impl);
  ~OdDbPolyFaceMeshVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolyFaceMeshVertex> OdDbPolyFaceMeshVertexPtr;
