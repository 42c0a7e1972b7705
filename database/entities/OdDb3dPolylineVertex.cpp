// OdDb3dPolylineVertex: run-time class and construction.
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/entities/OdDb3dPolylineVertexImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDb3dPolylineVertex, OdDb3dPolylineVertexImpl)

OdDb3dPolylineVertex::OdDb3dPolylineVertex(OdDbObjectImpl* impl) : OdDbVertex(impl) {}
OdDb3dPolylineVertex::~OdDb3dPolylineVertex() = default;
