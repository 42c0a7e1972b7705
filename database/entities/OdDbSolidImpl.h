// The implementation of the solid. Internal to database/.
#pragma once
#include "database/entities/OdDbTraceImpl.h"

// A solid starts exactly as a trace; only its class differs.
class OdDbSolidImpl : public OdDbTraceImpl
{
};
