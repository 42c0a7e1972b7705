// OdDb2dVertex: run-time class and construction.
#include "database/entities/OdDb2dVertex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/entities/OdDb2dVertexImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDb2dVertex, OdDb2dVertexImpl)

OdDb2dVertex::OdDb2dVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDb2dVertex::~OdDb2dVertex() = default;
