// OdDb2dPolyline: run-time class and construction.
#include "database/entities/OdDb2dPolyline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDb2dPolylineImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDb2dPolyline, OdDb2dPolylineImpl)

OdDb2dPolyline::OdDb2dPolyline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDb2dPolyline::~OdDb2dPolyline() = default;
