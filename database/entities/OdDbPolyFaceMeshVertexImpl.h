// The implementation of the polyface mesh vertex. Internal to database/.
#pragma once
#include "database/entities/OdDb3dPolylineVertexImpl.h"

class OdDbPolyFaceMeshVertex;

class OdDbPolyFaceMeshVertexImpl : public OdDb3dPolylineVertexImpl
{
public:
  OdDbPolyFaceMeshVertexImpl() { m_vertexFlags = 0xC0; }
};
ODDB_IMPL_OF(OdDbPolyFaceMeshVertex, OdDbPolyFaceMeshVertexImpl);
