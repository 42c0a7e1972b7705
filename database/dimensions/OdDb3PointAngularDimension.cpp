// OdDb3PointAngularDimension: run-time class and construction.
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDb3PointAngularDimensionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDb3PointAngularDimension, OdDb3PointAngularDimensionImpl)

OdDb3PointAngularDimension::OdDb3PointAngularDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDb3PointAngularDimension::~OdDb3PointAngularDimension() = default;
