// What the modeler commands share.
#include "commands/modeler/ModelerCommandSupport.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/entities/OdDbEntity.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

const OdChar kModelerCommandsGroup[] = u"MODELER GEOMETRY";

OdDbUserIO* odModelerUserIO(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  return drawing->userIO() ? drawing->dbUserIO() : nullptr;
}

OdDbSelectionSetIteratorPtr odModelerSelectionIds(const OdDbSelectionSet* selection)
{
  OdSelectionSetIteratorPtr generic = selection->newIterator();
  OdDbSelectionSetIteratorPtr it = OdDbSelectionSetIterator::castFrom(generic.get());
  if (it.isNull()) throw OdError_NotThatKindOfClass(generic->isA(), OdDbSelectionSetIterator::desc());
  return it;
}

OdDbEntityPtr odModelerOpenEntity(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  if (object.isNull()) return OdDbEntityPtr();
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  return entity;
}

OdString odModelerErrorLine(OdResult code)
{
  return OdString().format(u"Error : %s", OdError(code).description().c_str());
}
