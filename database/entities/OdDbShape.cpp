// OdDbShape: run-time class and construction.
#include "database/entities/OdDbShape.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbShapeImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbShape, OdDbShapeImpl)

OdDbShape::OdDbShape(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbShape::~OdDbShape() = default;
