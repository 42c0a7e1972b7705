// OdDbRotatedDimension: run-time class and construction.
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRotatedDimension, OdDbRotatedDimensionImpl)

OdDbRotatedDimension::OdDbRotatedDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbRotatedDimension::~OdDbRotatedDimension() = default;
