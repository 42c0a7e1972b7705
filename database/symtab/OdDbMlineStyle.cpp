// OdDbMlineStyle: run-time class and construction.
#include "database/symtab/OdDbMlineStyle.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/symtab/OdDbMlineStyleImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbMlineStyle, OdDbObject, OdDbMlineStyleImpl, 73)

OdDbMlineStyle::OdDbMlineStyle(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbMlineStyle::~OdDbMlineStyle() = default;
