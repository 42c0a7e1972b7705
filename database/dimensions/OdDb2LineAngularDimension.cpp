// OdDb2LineAngularDimension: run-time class and construction.
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDb2LineAngularDimension, OdDb2LineAngularDimensionImpl)

OdDb2LineAngularDimension::OdDb2LineAngularDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDb2LineAngularDimension::~OdDb2LineAngularDimension() = default;
