// OdDbPolyFaceMesh: run-time class and construction.
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolyFaceMeshImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolyFaceMesh, OdDbPolyFaceMeshImpl)

OdDbPolyFaceMesh::OdDbPolyFaceMesh(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPolyFaceMesh::~OdDbPolyFaceMesh() = default;
