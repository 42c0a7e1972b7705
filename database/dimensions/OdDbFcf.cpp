// OdDbFcf: run-time class and construction.
#include "database/dimensions/OdDbFcf.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbFcfImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbFcf, OdDbFcfImpl)

OdDbFcf::OdDbFcf(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFcf::~OdDbFcf() = default;
