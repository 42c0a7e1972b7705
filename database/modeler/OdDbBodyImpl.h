// The implementation of the body. Internal to database/.
#pragma once
#include "database/modeler/OdDbModelerGeometryImpl.h"

class OdDbBodyImpl : public OdDbModelerGeometryImpl
{
};
