// The implementation of the vertex, the base of the polyline and mesh vertices.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbVertexImpl : public OdDbEntityImpl
{
public:
  OdUInt8 m_vertexFlags = 0;  // DXF 70
  OdGePoint3d m_position;     // DXF 10
};
