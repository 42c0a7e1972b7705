// OdDbHatch: run-time class and construction.
#include "database/hatches/OdDbHatch.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/hatches/OdDbHatchImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbHatch, OdDbHatchImpl)

OdDbHatch::OdDbHatch(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbHatch::~OdDbHatch() = default;

bool OdDbHatch::isPlanar() const { return true; }
