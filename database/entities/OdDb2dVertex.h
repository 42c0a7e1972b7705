// OdDb2dVertex: the vertex of a 2D polyline.
#pragma once
#include "database/entities/OdDbVertex.h"

class OdDb2dVertex : public OdDbVertex
{
public:
  KIT_RX_DECLARE(OdDb2dVertex);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb2dVertex(OdDbObjectImpl* impl);
  ~OdDb2dVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;
