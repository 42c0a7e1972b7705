// OdDbAlignedDimension: run-time class and construction.
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbAlignedDimensionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbAlignedDimension, OdDbAlignedDimensionImpl)

OdDbAlignedDimension::OdDbAlignedDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbAlignedDimension::~OdDbAlignedDimension() = default;
