// OdDbOrdinateDimension: run-time class and construction.
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbOrdinateDimensionImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbOrdinateDimension, OdDbOrdinateDimensionImpl)

OdDbOrdinateDimension::OdDbOrdinateDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbOrdinateDimension::~OdDbOrdinateDimension() = default;
