// OdDbMline: run-time class and construction.
#include "database/entities/OdDbMline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbMlineImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbMline, OdDbMlineImpl)

OdDbMline::OdDbMline(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbMline::~OdDbMline() = default;
