// The implementation of the construction line: the ray's fields and steps. Internal to
// database/.
#pragma once
#include "database/entities/OdDbRayImpl.h"

class OdDbXlineImpl : public OdDbRayImpl
{
};
ODDB_IMPL_OF(OdDbXline, OdDbXlineImpl);
