// Recomputing the extents of a drawing's two spaces.
#include "database/core/database/OdDbDatabaseExtents.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

namespace
{
// The extents of the space's block; false when they cannot be computed.
bool spaceExtents(const OdDbObjectId& spaceId, bool exact, OdGeExtents3d& extents)
{
  OdDbObjectPtr object;
  if (spaceId.isNull() || spaceId.openObjectResult(object, OdDbObject::kForRead) != eOk) return false;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(object.get());
  if (space.isNull()) return false;
  // Each space is measured from empty extents, so that the paper's are not widened by the
  // model's.
  extents = OdGeExtents3d(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  const OdResult result = exact ? space->getGeomExtentsBestFit(extents, OdGeMatrix3d::kIdentity) : space->getGeomExtents(extents);
  return result == eOk;
}
}  // namespace

void odDbUpdateExtents(OdDbDatabase* database, bool exact)
{
  if (!database) throw OdError(eNoDatabase);
  OdGeExtents3d extents;
  if (spaceExtents(database->getModelSpaceId(), exact, extents)) {
    database->setEXTMIN(extents.minPoint());
    database->setEXTMAX(extents.maxPoint());
  }
  if (spaceExtents(database->getPaperSpaceId(), exact, extents)) {
    database->setPEXTMIN(extents.minPoint());
    database->setPEXTMAX(extents.maxPoint());
  }
}
