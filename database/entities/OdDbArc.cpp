// OdDbArc: run-time class and construction.
#include "database/entities/OdDbArc.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSimpleEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbArc, OdDbArcImpl)

OdDbArc::OdDbArc(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbArc::~OdDbArc() = default;
