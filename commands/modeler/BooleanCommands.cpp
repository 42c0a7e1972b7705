// The Boolean commands.
#include "commands/modeler/BooleanCommands.h"
#include <vector>
#include "commands/modeler/ModelerCommandSupport.h"
#include "commands/modeler/ModelerSelectionFilter.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSurface.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
enum Operation
{
  kUnite = 0,
  kIntersect = 1,
  kSubtract = 2
};

OdDbSelectionSetPtr selectOperands(OdDbUserIO* io, const OdChar* prompt, ModelerSelectionFilter& filter)
{
  return io->select(OdString(prompt), 16, nullptr, OdString(), &filter);
}

OdUInt32 countOf(const OdDbSelectionSet* selection) { return selection ? selection->numEntities() : 0; }

// The model space of the context's drawing, open for write.
OdDbBlockTableRecordPtr modelSpace(OdEdCommandContext* context)
{
  OdDbDatabasePtr database = OdDbCommandContext::cast(context)->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  OdDbObjectPtr object = database->getModelSpaceId().openObjectOrThrow(OdDbObject::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  return block;
}

// The Boolean of a solid or region kind, on the entity open for write.
OdResult combine(OdDbEntity* target, int operation, const OdDbEntity* other)
{
  if (OdDb3dSolid* solid = dynamic_cast<OdDb3dSolid*>(target))
    return solid->booleanOperation(operation, dynamic_cast<const OdDb3dSolid*>(other));
  return static_cast<OdDbRegion*>(target)->booleanOperation(operation, dynamic_cast<const OdDbRegion*>(other));
}

// The running entity of one kind of a union: the first of the kind, each later one united
// into it and erased when that succeeds.
void uniteInto(OdDbEntityPtr& running, OdDbEntity* entity)
{
  if (running.isNull()) {
    running = entity;
    return;
  }
  if (combine(running.get(), kUnite, entity) == eOk) entity->erase(true);
}
}  // namespace

void UnionCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  OdStaticRxObject<ModelerSelectionFilter> filter(ModelerSelectionFilter::kBoolean);
  OdDbSelectionSetPtr selection = selectOperands(io, u"Select objects:", filter);
  if (countOf(selection.get()) < 2) return;
  OdDbEntityPtr solid, region;
  OdDbSurfacePtr surface;
  for (OdDbSelectionSetIteratorPtr it = odModelerSelectionIds(selection.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = odModelerOpenEntity(it->objectId());
    if (entity.isNull()) continue;
    if (entity->supportsClass(OdDb3dSolid::desc())) uniteInto(solid, entity.get());
    if (entity->supportsClass(OdDbRegion::desc())) uniteInto(region, entity.get());
    if (!entity->supportsClass(OdDbSurface::desc())) continue;
    OdDbSurface* next = static_cast<OdDbSurface*>(entity.get());
    if (surface.isNull()) {
      surface = next;
      continue;
    }
    OdDbBlockTableRecordPtr model = modelSpace(context);
    OdDbEntityPtr united;
    if (surface->booleanUnion(next, united) != eOk) continue;
    next->erase(true);
    // A plain surface unites in place and delivers nothing: it stays the running surface.
    if (united.isNull()) continue;
    model->appendEntity(united.get());
    surface->erase(true);
    surface = OdDbSurface::castFrom(united.get());
  }
}

void IntersectCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  OdStaticRxObject<ModelerSelectionFilter> filter(ModelerSelectionFilter::kBoolean);
  OdDbSelectionSetPtr selection = selectOperands(io, u"Select objects:", filter);
  if (countOf(selection.get()) < 2) return;
  // The common part of the solids is built aside and written into the first at the end.
  OdDb3dSolidPtr first, common;
  for (OdDbSelectionSetIteratorPtr it = odModelerSelectionIds(selection.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = odModelerOpenEntity(it->objectId());
    if (entity.isNull() || !entity->supportsClass(OdDb3dSolid::desc())) continue;
    if (first.isNull()) {
      first = OdDb3dSolid::castFrom(entity.get());
      common = OdDb3dSolid::createObject();
      common->copyFrom(first.get());
    } else if (common->booleanOperation(kIntersect, OdDb3dSolid::castFrom(entity.get()).get()) != eOk) {
      return;
    }
  }
  if (!first.isNull()) first->copyFrom(common.get());
  OdDbEntityPtr region;
  for (OdDbSelectionSetIteratorPtr it = odModelerSelectionIds(selection.get()); !it->done(); it->next()) {
    if (!first.isNull() && it->objectId() == first->objectId()) continue;
    OdDbEntityPtr entity = odModelerOpenEntity(it->objectId());
    if (entity.isNull()) continue;
    if (entity->supportsClass(OdDb3dSolid::desc())) {
      entity->erase(true);
    } else if (entity->supportsClass(OdDbRegion::desc())) {
      if (region.isNull()) region = entity;
      else if (combine(region.get(), kIntersect, entity.get()) == eOk) entity->erase(true);
    }
  }
}

void IntersectSurfCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  OdDbBlockTableRecordPtr model = modelSpace(context);
  OdStaticRxObject<ModelerSelectionFilter> filter(ModelerSelectionFilter::kBoolean);
  OdDbSelectionSetPtr surfaces = selectOperands(io, u"Select surface:", filter);
  OdDbSelectionSetPtr others = selectOperands(io, u"Select surfase or 3dsolid:", filter);
  if (countOf(surfaces.get()) != 1 || countOf(others.get()) != 1) return;
  OdDbEntityPtr first = odModelerOpenEntity(odModelerSelectionIds(surfaces.get())->objectId());
  OdDbEntityPtr second = odModelerOpenEntity(odModelerSelectionIds(others.get())->objectId());
  OdDbSurface* surface = dynamic_cast<OdDbSurface*>(first.get());
  if (!surface || second.isNull()) return;
  OdArray<OdDbEntityPtr> made;
  if (const OdDb3dSolid* solid = dynamic_cast<const OdDb3dSolid*>(second.get())) {
    surface->booleanIntersectSolid(solid, made);
  } else if (const OdDbSurface* other = dynamic_cast<const OdDbSurface*>(second.get())) {
    surface->booleanIntersectSurface(other, made);
  } else {
    return;
  }
  for (const OdDbEntityPtr& entity : made) model->appendEntity(entity.get());
}

namespace
{
// The entities of one kind (solids or regions) of one selection of Subtract: the first of
// the kind, a new entity holding the union of all of them, and the ids of those the union
// took (one whose union failed is left out and stays in the drawing).
struct KindUnion
{
  OdDbEntityPtr first;
  OdDbEntityPtr united;
  std::vector<OdDbObjectId> members;
};

KindUnion uniteKind(const OdDbSelectionSet* selection, const OdRxClass* kind)
{
  KindUnion out;
  for (OdDbSelectionSetIteratorPtr it = odModelerSelectionIds(selection); !it->done(); it->next()) {
    OdDbEntityPtr entity = odModelerOpenEntity(it->objectId());
    if (entity.isNull() || !entity->supportsClass(kind)) continue;
    if (out.first.isNull()) {
      out.first = entity;
      out.united = kind == OdDb3dSolid::desc() ? OdDbEntityPtr(OdDb3dSolid::createObject())
                                               : OdDbEntityPtr(OdDbRegion::createObject());
      out.united->copyFrom(entity.get());
    } else if (combine(out.united.get(), kUnite, entity.get()) != eOk) {
      continue;
    }
    out.members.push_back(it->objectId());
  }
  return out;
}

// Erases the members but the one kept.
void eraseMembers(const std::vector<OdDbObjectId>& members, const OdDbObjectId& kept)
{
  for (const OdDbObjectId& id : members) {
    if (id == kept) continue;
    if (OdDbEntityPtr entity = odModelerOpenEntity(id)) entity->erase(true);
  }
}

// One kind's step of Subtract: A's union less B's union written into A's first entity, the
// others of the kind erased. Not run (eOk) when either side has none of the kind.
OdResult subtractKind(const OdDbSelectionSet* a, const OdDbSelectionSet* b, const OdRxClass* kind)
{
  KindUnion from = uniteKind(a, kind);
  if (from.first.isNull()) return eOk;
  KindUnion less = uniteKind(b, kind);
  if (less.first.isNull()) return eOk;
  const OdResult result = combine(from.united.get(), kSubtract, less.united.get());
  if (result != eOk) return result;
  from.first->copyFrom(from.united.get());
  const OdDbObjectId kept = from.first->objectId();
  // The first entities stay open in the unions: closed before the members are erased.
  from.first.release();
  less.first.release();
  eraseMembers(from.members, kept);
  eraseMembers(less.members, OdDbObjectId());
  return eOk;
}
}  // namespace

void SubtractCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  OdStaticRxObject<ModelerSelectionFilter> filter(ModelerSelectionFilter::kBoolean);
  OdDbSelectionSetPtr a = selectOperands(io, u"Select objects:", filter);
  OdDbSelectionSetPtr b = selectOperands(io, u"Select objects:", filter);
  if (countOf(a.get()) == 0 || countOf(b.get()) == 0) return;
  // An object in both is taken out of the second.
  for (const OdDbObjectId& id : a->objectIdArray()) {
    if (b->isMember(id)) b->remove(id);
  }
  if (countOf(b.get()) == 0) return;
  if (subtractKind(a.get(), b.get(), OdDb3dSolid::desc()) != eOk) return;
  subtractKind(a.get(), b.get(), OdDbRegion::desc());
  OdDbBlockTableRecordPtr model = modelSpace(context);
  for (OdDbSelectionSetIteratorPtr s = odModelerSelectionIds(a.get()); !s->done(); s->next()) {
    OdDbEntityPtr from = odModelerOpenEntity(s->objectId());
    OdDbSurface* surface = dynamic_cast<OdDbSurface*>(from.get());
    if (!surface) continue;
    for (OdDbSelectionSetIteratorPtr e = odModelerSelectionIds(b.get()); !e->done(); e->next()) {
      OdDbEntityPtr less = odModelerOpenEntity(e->objectId());
      if (less.isNull()) continue;
      OdDbEntityPtr made;
      OdResult result = eInvalidInput;
      if (const OdDbSurface* other = dynamic_cast<const OdDbSurface*>(less.get()))
        result = surface->booleanSubtractSurface(other, made);
      else if (const OdDb3dSolid* solid = dynamic_cast<const OdDb3dSolid*>(less.get()))
        result = surface->booleanSubtractSolid(solid, made);
      if (result == eOk && !made.isNull()) model->appendEntity(made.get());
    }
  }
}
