// The implementation of the 3D polyline. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDb3dPolylineImpl : public OdPolylineBaseImpl
{
};
