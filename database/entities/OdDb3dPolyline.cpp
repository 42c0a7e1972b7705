// OdDb3dPolyline: run-time class and construction.
#include "database/entities/OdDb3dPolyline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDb3dPolylineImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDb3dPolyline, OdDb3dPolylineImpl)

OdDb3dPolyline::OdDb3dPolyline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDb3dPolyline::~OdDb3dPolyline() = default;
