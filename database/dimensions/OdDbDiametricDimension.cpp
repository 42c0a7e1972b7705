// OdDbDiametricDimension: run-time class and construction.
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbDiametricDimensionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbDiametricDimension, OdDbDiametricDimensionImpl)

OdDbDiametricDimension::OdDbDiametricDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbDiametricDimension::~OdDbDiametricDimension() = default;
