// OdDbPolygonMesh: run-time class and construction.
#include "database/entities/OdDbPolygonMesh.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolygonMeshImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolygonMesh, OdDbPolygonMeshImpl)

OdDbPolygonMesh::OdDbPolygonMesh(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPolygonMesh::~OdDbPolygonMesh() = default;
