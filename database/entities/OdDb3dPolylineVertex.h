// OdDb3dPolylineVertex: the vertex of a 3D polyline.
#pragma once
#include "database/entities/OdDbVertex.h"

class OdDb3dPolylineVertex : public OdDbVertex
{
public:
  KIT_RX_DECLARE(OdDb3dPolylineVertex);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3dPolylineVertex(OdDbObjectImpl* impl);
  ~OdDb3dPolylineVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;
