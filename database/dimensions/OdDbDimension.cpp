// OdDbDimension: run-time class and construction.
#include "database/dimensions/OdDbDimension.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbDimension)

OdDbDimension::OdDbDimension(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbDimension::~OdDbDimension() = default;
