// OdDbBody: run-time class, construction and filing.
#include "database/modeler/OdDbBody.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/modeler/OdDbBodyImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbBody, OdDbBodyImpl)

OdDbBody::OdDbBody(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBody::~OdDbBody() = default;

ODDB_DEFINE_MODELER_DRAW(OdDbBody)
ODDB_DEFINE_MODELER_EXPLODE(OdDbBody)
ODDB_DEFINE_MODELER_TRANSFORM(OdDbBody)

ODDB_DEFINE_MODELER_FILING(OdDbBody)
