// OdDbRadialDimension: run-time class and construction.
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbRadialDimensionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRadialDimension, OdDbRadialDimensionImpl)

OdDbRadialDimension::OdDbRadialDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbRadialDimension::~OdDbRadialDimension() = default;
