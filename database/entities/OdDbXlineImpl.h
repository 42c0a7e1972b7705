// The implementation of the construction line. Internal to database/.
#pragma once
#include "database/entities/OdDbRayImpl.h"

class OdDbXlineImpl : public OdDbRayImpl
{
};
