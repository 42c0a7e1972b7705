// The implementation of the body. Internal to database/.
#pragma once
#include "database/modeler/OdDbModelerGeometryImpl.h"

class OdDbBodyImpl;
ODDB_IMPL_OF(OdDbBody, OdDbBodyImpl);

class OdDbBodyImpl : public OdDbModelerGeometryImpl
{
};
