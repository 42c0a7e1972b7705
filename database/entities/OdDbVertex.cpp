// OdDbVertex: run-time class and construction.
#include "database/entities/OdDbVertex.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbVertex)

OdDbVertex::OdDbVertex(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbVertex::~OdDbVertex() = default;
