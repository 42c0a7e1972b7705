// OdDbBlockReference: run-time class and construction.
#include "database/blocks/OdDbBlockReference.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/blocks/OdDbBlockEntityImpls.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockReference, OdDbEntity, OdDbBlockReferenceImpl, 7)

OdDbBlockReference::OdDbBlockReference(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockReference::~OdDbBlockReference() = default;
