// The implementation of the polygon mesh vertex. Internal to database/.
#pragma once
#include "database/entities/OdDb3dPolylineVertexImpl.h"

class OdDbPolygonMeshVertexImpl : public OdDb3dPolylineVertexImpl
{
};
