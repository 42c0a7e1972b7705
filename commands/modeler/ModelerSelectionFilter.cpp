// ModelerSelectionFilter: the tests of the family.
#include "commands/modeler/ModelerSelectionFilter.h"
#include "database/entities/OdDbEntity.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"

// The surface class, when the kit has one registered.
static bool isSurface(const OdDbEntity* entity)
{
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  OdRxObjectPtr surface = classes.isNull() ? OdRxObjectPtr() : classes->valueByKey(OdString(u"AcDbSurface"));
  return !surface.isNull() && entity->isA()->isDerivedFrom(static_cast<OdRxClass*>(surface.get()));
}

bool ModelerSelectionFilter::accepts(OdDbStub* id) const
{
  if (m_kind == kRegion) return true;
  OdDbObjectPtr object = OdDbObjectId(id).openObject(OdDbObject::kForRead);
  if (object.isNull()) return m_kind == kExtrude || m_kind == kExtrudePath;
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  switch (m_kind) {
    case kBoolean:
      return entity->isA()->isDerivedFrom(OdDbRegion::desc()) || entity->isA()->isDerivedFrom(OdDb3dSolid::desc()) ||
             isSurface(entity.get());
    case kImprintEntity:
    case kImprintObject: return entity->isA()->isDerivedFrom(OdDb3dSolid::desc());
    default: return true;
  }
}

bool ModelerSelectionFilter::acceptsAppend(OdDbStub* id, const OdDbSelectionMethod*) { return accepts(id); }
bool ModelerSelectionFilter::acceptsRemove(OdDbStub* id, const OdDbSelectionMethod*) { return accepts(id); }
