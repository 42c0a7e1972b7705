// OdDbXline: run-time class and construction.
#include "database/entities/OdDbXline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSimpleEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbXline, OdDbXlineImpl)

OdDbXline::OdDbXline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbXline::~OdDbXline() = default;
