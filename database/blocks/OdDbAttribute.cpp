// OdDbAttribute: run-time class and construction.
#include "database/blocks/OdDbAttribute.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/text/OdDbTextImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"

// Binds the attribute's run-time class to its implementation class; the constructor only hands the
// implementation pointer on to the text base.
ODDB_DEFINE_MAP_CLASS(OdDbAttribute, OdDbAttributeImpl)

OdDbAttribute::OdDbAttribute(OdDbObjectImpl* impl) : OdDbText(impl) {}
OdDbAttribute::~OdDbAttribute() = default;
