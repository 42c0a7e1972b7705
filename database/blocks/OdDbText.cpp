// OdDbText: run-time class and construction.
#include "database/blocks/OdDbText.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/blocks/OdDbTextImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbText, OdDbTextImpl)

OdDbText::OdDbText(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbText::~OdDbText() = default;
