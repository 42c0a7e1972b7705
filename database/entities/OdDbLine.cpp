// OdDbLine: run-time class and construction.
#include "database/entities/OdDbLine.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSimpleEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbLine, OdDbLineImpl)

OdDbLine::OdDbLine(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbLine::~OdDbLine() = default;
