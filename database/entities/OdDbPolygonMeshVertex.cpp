// OdDbPolygonMeshVertex: run-time class and construction.
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/entities/OdDbPolygonMeshVertexImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolygonMeshVertex, OdDbPolygonMeshVertexImpl)

OdDbPolygonMeshVertex::OdDbPolygonMeshVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDbPolygonMeshVertex::~OdDbPolygonMeshVertex() = default;
