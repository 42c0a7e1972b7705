// OdDbPolyFaceMeshVertex: run-time class and construction.
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/entities/OdDbPolyFaceMeshVertexImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbPolyFaceMeshVertex, OdDbPolyFaceMeshVertexImpl)

OdDbPolyFaceMeshVertex::OdDbPolyFaceMeshVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDbPolyFaceMeshVertex::~OdDbPolyFaceMeshVertex() = default;
