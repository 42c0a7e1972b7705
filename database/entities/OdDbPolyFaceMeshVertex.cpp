// OdDbPolyFaceMeshVertex: run-time class and construction.
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbVertexImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolyFaceMeshVertex, OdDbVertex, OdDbPolyFaceMeshVertexImpl, 13)

OdDbPolyFaceMeshVertex::OdDbPolyFaceMeshVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDbPolyFaceMeshVertex::~OdDbPolyFaceMeshVertex() = default;
