// The implementation of the polygon mesh. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDbPolygonMeshImpl : public OdPolylineBaseImpl
{
};
