// The implementation of the 2D polyline. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDb2dPolylineImpl : public OdPolylineBaseImpl, public OdDb2dEntityImpl
{
};
