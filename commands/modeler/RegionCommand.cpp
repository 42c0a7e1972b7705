// RegionCommand: regions from the selected curves.
#include "commands/modeler/RegionCommand.h"
#include "commands/modeler/ModelerCommandSupport.h"
#include "commands/modeler/ModelerSelectionFilter.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/modeler/OdDbRegion.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"

void RegionCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = OdDbCommandContext::cast(context)->dbUserIO();
  OdStaticRxObject<ModelerSelectionFilter> filter(ModelerSelectionFilter::kRegion);
  OdDbSelectionSetPtr selection = io->select(OdString(), 16, nullptr, OdString(), &filter);
  if (selection.isNull() || selection->numEntities() == 0) {
    io->putString(OdString(u"None found."));
    return;
  }
  // Every selected object goes to the service; the first one in a database names the owner.
  OdRxObjectPtrArray objects;
  OdArray<OdDbEntity*> curves;
  OdDbDatabase* database = nullptr;
  OdDbObjectId owner;
  for (OdDbSelectionSetIteratorPtr it = odModelerSelectionIds(selection.get()); !it->done(); it->next()) {
    OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    if (!database && object->database()) {
      database = object->database();
      owner = object->ownerId();
    }
    objects.append(OdRxObjectPtr(object.get()));
    // The service takes entities; another object has no curve to give.
    if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(object.get())) curves.append(entity);
  }
  if (!database || owner.isNull()) {
    io->putString(OdString(u"Undefined database or owner."));
    return;
  }
  OdRxObjectPtrArray regions;
  const OdResult result = OdDbRegion::createFromCurves(curves, regions);
  if (result != eOk) {
    io->putString(odModelerErrorLine(result));
    return;
  }
  if (regions.isEmpty()) {
    io->putString(OdString(u"Cannot create region from curves."));
    return;
  }
  for (const OdRxObjectPtr& made : regions) {
    OdDbRegionPtr region = OdDbRegion::castFrom(made.get());
    if (region.isNull()) throw OdError_NotThatKindOfClass(made->isA(), OdDbRegion::desc());
    OdDbObjectPtr ownerObject = owner.openObjectOrThrow(OdDbObject::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(ownerObject.get());
    if (block.isNull()) throw OdError_NotThatKindOfClass(ownerObject->isA(), OdDbBlockTableRecord::desc());
    block->appendEntity(region.get());
  }
  objects.clear();
  curves.clear();
  // Every selected object goes, also those that ended in no region.
  for (OdDbSelectionSetIteratorPtr it = odModelerSelectionIds(selection.get()); !it->done(); it->next()) {
    OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForWrite);
    if (!object.isNull()) object->erase(true);
  }
  io->putString(OdString().format(u"%d Region created.", int(regions.size())));
}
