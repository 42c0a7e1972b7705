// OdDbShape: run-time class and construction.
#include "database/entities/OdDbShape.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSimpleEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbShape, OdDbEntity, OdDbShapeImpl, 33)

OdDbShape::OdDbShape(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbShape::~OdDbShape() = default;
