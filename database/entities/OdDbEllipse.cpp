// OdDbEllipse: run-time class and construction.
#include "database/entities/OdDbEllipse.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSimpleEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbEllipse, OdDbEllipseImpl)

OdDbEllipse::OdDbEllipse(OdDbObjectImpl* impl) : OdDbCurve(impl) {}
OdDbEllipse::~OdDbEllipse() = default;
