// The implementation of the solid. Internal to database/.
#pragma once
#include "database/entities/OdDbTraceImpl.h"

class OdDbSolid;

// A solid holds and files exactly what a trace does; only its class differs.
class OdDbSolidImpl : public OdDbTraceImpl
{
};
ODDB_IMPL_OF(OdDbSolid, OdDbSolidImpl);
