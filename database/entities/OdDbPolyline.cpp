// OdDbPolyline: run-time class and construction.
#include "database/entities/OdDbPolyline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolylineImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolyline, OdDbPolylineImpl)

OdDbPolyline::OdDbPolyline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbPolyline::~OdDbPolyline() = default;
