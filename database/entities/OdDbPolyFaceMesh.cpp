// OdDbPolyFaceMesh: run-time class and construction.
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolylineBaseImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolyFaceMesh, OdDbEntity, OdDbPolyFaceMeshImpl, 29)

OdDbPolyFaceMesh::OdDbPolyFaceMesh(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbPolyFaceMesh::~OdDbPolyFaceMesh() = default;
