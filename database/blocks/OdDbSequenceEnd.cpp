// OdDbSequenceEnd: run-time class and construction.
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/blocks/OdDbSequenceEndImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbSequenceEnd, OdDbSequenceEndImpl)

OdDbSequenceEnd::OdDbSequenceEnd(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSequenceEnd::~OdDbSequenceEnd() = default;
