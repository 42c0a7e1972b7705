// The implementation of the polyface mesh. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDbPolyFaceMeshImpl : public OdPolylineBaseImpl
{
};
