// OdDbPoint: run-time class and construction.
#include "database/entities/OdDbPoint.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSimpleEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbPoint, OdDbPointImpl)

OdDbPoint::OdDbPoint(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPoint::~OdDbPoint() = default;

bool OdDbPoint::isPlanar() const { return true; }
