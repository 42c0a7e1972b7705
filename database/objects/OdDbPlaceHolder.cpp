// OdDbPlaceHolder: run-time class and construction.
#include "database/objects/OdDbPlaceHolder.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_MAP_CLASS(OdDbPlaceHolder, OdDbObjectImpl)

OdDbPlaceHolder::OdDbPlaceHolder(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbPlaceHolder::~OdDbPlaceHolder() = default;
