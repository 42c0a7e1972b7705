// The implementations of the vertices of polylines and meshes and of the face records of
// polyface meshes. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbVertexImpl : public OdDbEntityImpl
{
public:
  OdUInt8 m_vertexFlags = 0;  // DXF 70
  OdGePoint3d m_position;     // DXF 10
};

class OdDb2dVertexImpl : public OdDbVertexImpl
{
};

class OdDb3dPolylineVertexImpl : public OdDbVertexImpl
{
public:
  OdDb3dPolylineVertexImpl() { m_vertexFlags = 0x20; }
};

class OdDbPolygonMeshVertexImpl : public OdDb3dPolylineVertexImpl
{
};

class OdDbPolyFaceMeshVertexImpl : public OdDb3dPolylineVertexImpl
{
public:
  OdDbPolyFaceMeshVertexImpl() { m_vertexFlags = 0xC0; }
};

class OdDbFaceRecordImpl : public OdDbEntityImpl
{
public:
  OdInt16 m_vertexIndex[4] = {0, 0, 0, 0};  // DXF 71 to 74
};
