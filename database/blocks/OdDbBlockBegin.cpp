// OdDbBlockBegin: run-time class and construction.
#include "database/blocks/OdDbBlockBegin.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/blocks/OdDbBlockBeginImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockBegin, OdDbBlockBeginImpl)

OdDbBlockBegin::OdDbBlockBegin(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockBegin::~OdDbBlockBegin() = default;
