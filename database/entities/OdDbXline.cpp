// OdDbXline: run-time class and the methods it shares with the ray (OdDbRay.cpp holds their
// implementation).
#include "database/entities/OdDbXline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbRayMethods.h"
#include "database/entities/OdDbXlineImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbXline, OdDbXlineImpl)

OdDbXline::OdDbXline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbXline::~OdDbXline() = default;

ODDB_RAY_METHODS(OdDbXline, false)
