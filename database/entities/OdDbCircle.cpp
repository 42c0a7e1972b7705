// OdDbCircle: run-time class and construction.
#include "database/entities/OdDbCircle.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSimpleEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbCircle, OdDbCircleImpl)

OdDbCircle::OdDbCircle(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbCircle::~OdDbCircle() = default;
