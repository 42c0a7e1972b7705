// OdDbRay: run-time class and construction.
#include "database/entities/OdDbRay.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbRayImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbRay, OdDbRayImpl)

OdDbRay::OdDbRay(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbRay::~OdDbRay() = default;
