// OdDbVbaProject: run-time class and construction.
#include "database/objects/OdDbVbaProject.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbVbaProjectImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbVbaProject, OdDbVbaProjectImpl)

OdDbVbaProject::OdDbVbaProject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbVbaProject::~OdDbVbaProject() = default;
