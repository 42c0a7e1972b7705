// The per-scale record of an annotative object for one draw.
#include "database/entities/OdDbAnnotativeDraw.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Chooses the context data an annotative object is drawn with, by scale first and by visibility
// after that. odDbContextDataForDraw takes the viewport's scale from this function, turns to the
// drawing's current scale when it gets none, and looks up the data for the result. When no data
// match, allVisible is one of the reasons that let the default data be drawn. A null pointer means
// "none" along the way, and strict turns a viewport or scale of the wrong class into an exception.
OdDbObjectContextPtr odDbViewportAnnotationScale(OdGiCommonDraw* draw, bool strict)
{
  OdGiViewportDraw* viewportDraw = dynamic_cast<OdGiViewportDraw*>(draw);
  if (!viewportDraw) return OdDbObjectContextPtr();
  OdDbObjectPtr object = OdDbObjectId(viewportDraw->viewportObjectId()).openObject(OdDbObject::kForRead);
  OdDbViewportPtr viewport = OdDbViewport::castFrom(object.get());
  if (viewport.isNull()) {
    if (strict && !object.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbViewport::desc());
    return OdDbObjectContextPtr();
  }
  return OdDbObjectContext::castFrom(viewport->annotationScale().get());
}

namespace
{
// The all-visible setting: ANNOALLVISIBLE in model space, the paper-space layout's own setting.
bool allVisible(OdDbDatabase* database)
{
  if (database->getTILEMODE()) return database->getANNOALLVISIBLE();
  OdDbObjectPtr block = database->getPaperSpaceId().openObject();
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(block.get());
  OdDbObjectPtr layout = record.isNull() ? OdDbObjectPtr() : record->getLayoutId().openObject();
  OdDbLayoutPtr paper = OdDbLayout::castFrom(layout.get());
  // A paper space whose block record or layout does not open counts as not showing all scales.
  return !paper.isNull() && paper->annoAllVisible();
}
}  // namespace

bool odDbContextDataForDraw(OdGiCommonDraw* draw, const OdDbObject* object, bool strict, OdDbObjectContextDataPtr& found)
{
  // Cleared first, so a false return never leaves data from an earlier call with the caller.
  found = OdDbObjectContextDataPtr();
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(object).get());
  OdGiContext* context = draw->context();
  OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->database()) : nullptr;
  // Without a context, or with one whose database is of another class, the settings come from the
  // object's own database.
  if (!database) database = object->database();
  if (pe.isNull() || !database) return false;
  // Display draws in paper space show the scale of their viewport.
  OdDbObjectContextPtr scale;
  if (draw->regenType() < kOdGiForExplode && !database->getTILEMODE()) scale = odDbViewportAnnotationScale(draw, strict);
  if (scale.isNull()) {
    OdRxObjectPtr current = database->getCANNOSCALE();
    scale = OdDbAnnotationScale::castFrom(current.get());
    if (strict && scale.isNull() && !current.isNull())
      throw OdError_NotThatKindOfClass(current->isA(), OdDbAnnotationScale::desc());
  }
  if (!scale.isNull()) found = pe->getContextData(object, *scale);
  if (!found.isNull()) return true;
  OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(object);
  // Reached when the chosen scale has no data. The tests run from left to right, so a draw that is
  // not for display skips the drawing's settings and the object's flag.
  const bool shown = draw->regenType() >= kOdGiForExplode || allVisible(database) ||
                     (!annotative.isNull() && annotative->isVisibleAtAllScales(object));
  if (shown) found = pe->getDefaultContextData(object, OD_T("ACDB_ANNOTATIONSCALES"));
  return !found.isNull();
}
