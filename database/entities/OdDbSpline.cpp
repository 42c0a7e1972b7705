// OdDbSpline: run-time class and construction.
#include "database/entities/OdDbSpline.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSplineImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbSpline, OdDbSplineImpl)

OdDbSpline::OdDbSpline(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbSpline::~OdDbSpline() = default;
