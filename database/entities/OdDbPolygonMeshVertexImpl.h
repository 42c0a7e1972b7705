// The implementation of the polygon mesh vertex. Internal to database/.
#pragma once
#include "database/entities/OdDb3dPolylineVertexImpl.h"

class OdDbPolygonMeshVertex;

class OdDbPolygonMeshVertexImpl : public OdDb3dPolylineVertexImpl
{
public:
  OdDbPolygonMeshVertexImpl() { m_vertexFlags = 0x40; }
};
ODDB_IMPL_OF(OdDbPolygonMeshVertex, OdDbPolygonMeshVertexImpl);
