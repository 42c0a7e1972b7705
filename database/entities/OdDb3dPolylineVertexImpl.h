// The implementation of the 3D polyline vertex. Internal to database/.
#pragma once
#include "database/entities/OdDbVertexImpl.h"

class OdDb3dPolylineVertexImpl : public OdDbVertexImpl
{
public:
  OdDb3dPolylineVertexImpl() { m_vertexFlags = 0x20; }
};
