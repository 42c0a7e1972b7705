// OdDbBody: run-time class and construction.
#include "database/modeler/OdDbBody.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbBodyImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbBody, OdDbBodyImpl)

OdDbBody::OdDbBody(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBody::~OdDbBody() = default;
