// Suns for the viewports a layout is shown through.
#include "database/layouts/OdDbEnsureSun.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/entities/OdDbUpdateViewSuns.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdError.h"

namespace
{
// Goes from a space's block to the layout that the block names. The result is null when either
// step does not lead to an object of the expected class, so both callers test it.
OdDbLayoutPtr layoutOfSpace(const OdDbObjectId& spaceId)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject().get());
  if (space.isNull()) return OdDbLayoutPtr();
  return OdDbLayout::castFrom(space->getLayoutId().openObject().get());
}

// The viewport is the first viewport of the current paper layout (its overall viewport).
bool isCurrentOverall(OdDbDatabase* db, const OdDbViewport* vp)
{
  OdDbLayoutPtr layout = layoutOfSpace(db->getPaperSpaceId());
  if (layout.isNull()) return false;
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  return !viewports.empty() && viewports[0] == vp->objectId();
}

// A copy of the sun of the model layout's active viewport record, or null.
OdDbObjectPtr modelSunCopy(OdDbDatabase* db)
{
  OdDbLayoutPtr layout = layoutOfSpace(db->getModelSpaceId());
  if (layout.isNull()) return OdDbObjectPtr();
  OdDbViewportTableRecordPtr record =
      OdDbViewportTableRecord::castFrom(layout->activeViewportId().openObject().get());
  if (record.isNull() || record->sunId().isNull()) return OdDbObjectPtr();
  OdDbObjectPtr sun = record->sunId().openObject();
  if (sun.isNull()) return OdDbObjectPtr();
  // A clone, so the model record keeps its own sun and the viewport can own the copy.
  return OdDbObject::castFrom(sun->clone().get());
}

}  // namespace

void odDbEnsureSun(OdDbObject* object)
{
  if (!object) return;
  OdDbDatabase* db = object->database();
  if (!db || object->objectId().isNull() || OdDbAccess::isReplayingUndo(db) || odDbSkipsReactorUpdates(db)) return;
  // Viewport table records have their own routine; the rest of this function deals with viewport
  // entities alone.
  if (OdDbAbstractViewTableRecord* record = dynamic_cast<OdDbAbstractViewTableRecord*>(object)) {
    odDbEnsureViewportSun(record);
    return;
  }
  OdDbViewport* vp = dynamic_cast<OdDbViewport*>(object);
  if (!vp || !vp->sunId().isNull()) return;
  OdDbObjectPtr sun;
  // The overall viewport skips the model's sun. For the others a null copy falls through to the
  // new sun below, so the same line serves both cases.
  if (!isCurrentOverall(db, vp)) sun = modelSunCopy(db);
  if (sun.isNull()) sun = odDbNewSun();
  // Remembers how the viewport came in: only one that was not open for write is opened and put
  // back, so a caller already writing to it keeps its access.
  const bool wasRead = !vp->isWriteEnabled();
  if (wasRead) vp->upgradeOpen();
  vp->setSun(sun.get());
  if (wasRead) vp->downgradeOpen();
}

void odDbEnsureLayoutSun(const OdDbLayout* layout)
{
  if (!layout) return;
  OdDbObjectPtr active = layout->activeViewportId().openObject();
  if (active.isNull()) return;
  odDbEnsureSun(active.get());
  // Runs after the viewport has had its turn, and also when odDbEnsureSun found nothing to do.
  odDbUpdateViewSuns(active->database());
}
