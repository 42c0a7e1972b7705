// OdDbXline: run-time class and construction.
#include "database/entities/OdDbXline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbXlineImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbXline, OdDbXlineImpl)

OdDbXline::OdDbXline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbXline::~OdDbXline() = default;
