// The shared tests of the view entities: where they draw in world draw and in which viewport.
#include "modeler/enablers/OdIdViewEntity.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "graphics/gi/OdGiViewportDraw.h"

const OdChar kOdIdViewObjAppName[] =
    u"AcIdViewObj|Product: Inventor Drawing Enabler|Company: Autodesk|Website: www.autodesk.com";

bool odIdInCurrentPaperSpace(const OdDbEntity* entity)
{
  OdDbDatabase* db = entity->database();
  return db && entity->ownerId() == db->getPaperSpaceId();
}

bool odIdIsOwnViewport(const OdGiViewportDraw* draw, const OdDbObjectId& viewportId)
{
  return OdDbObjectId(draw->viewportObjectId()) == viewportId;
}
