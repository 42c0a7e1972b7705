// OdDbTrace: run-time class and construction.
#include "database/entities/OdDbTrace.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbTraceImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbTrace, OdDbTraceImpl)

OdDbTrace::OdDbTrace(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbTrace::~OdDbTrace() = default;
