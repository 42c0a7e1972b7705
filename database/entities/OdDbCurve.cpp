// OdDbCurve: run-time class and construction.
#include "database/entities/OdDbCurve.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbCurve)

OdDbCurve::OdDbCurve(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbCurve::~OdDbCurve() = default;
