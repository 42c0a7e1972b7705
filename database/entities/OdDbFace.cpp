// OdDbFace: run-time class and construction.
#include "database/entities/OdDbFace.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbFaceImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbFace, OdDbFaceImpl)

OdDbFace::OdDbFace(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFace::~OdDbFace() = default;
