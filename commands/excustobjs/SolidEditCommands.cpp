// The solid cutting and face editing commands: GetSection, GetSlice, GetSliceSurf and
// ExtrudeSolid of the group "Sat tests", which cut solids and surfaces by planes and surfaces
// and extrude picked faces into new solids, with thicken, convertToRegion and createFrom, which
// make solids and regions of a surface and a surface of a profile; and of the group "Subentity tests" the face operations
// (CopySubent, ExtrudeFaces, RemoveFaces, OffsetFaces, ShellBody, TaperFaces, TransformFaces),
// NumChanges, and the colour, material, move, scale and chamfer commands over the faces and
// edges the host's selection reports.
#include <vector>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiMapperData.h"
#include "database/objects/OdCmColor.h"

namespace
{
namespace solidEdit
{
OdDbBlockTableRecordPtr modelSpaceOf(const ExCustDrawingCommand& cmd)
{
  return exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
}

OdString text(const char16_t* value) { return OdString(value); }

void report(const ExCustDrawingCommand& cmd, OdResult result)
{
  cmd.io->putString(text(result == eOk ? u"eOk" : u"Error"));
}

// The sub-entity ids the selection reports for the object the walk stands at, in index order.
OdArray<OdDbSubentId> pickedIds(OdDbSelectionSetIterator* it)
{
  OdArray<OdDbSubentId> ids;
  for (OdUInt32 i = 0; i < it->subentCount(); ++i) {
    OdDbFullSubentPath path;
    if (it->getSubentity(i, path)) ids.append(path.subentId());
  }
  return ids;
}

// The object the walk stands at, opened for write as an entity; null when it does not open
// (OdError_NotThatKindOfClass when it is no entity).
OdDbEntityPtr openedEntity(OdDbSelectionSetIterator* it)
{
  OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForWrite);
  if (object.isNull()) return OdDbEntityPtr();
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  return entity;
}

// The common frame of the face operations: each selected solid with picked sub-entities handed
// to the operation with their ids.
template <class Operation>
void eachSolidWithPicks(ExCustDrawingCommand& cmd, int options, const OdString& prompt, Operation operation)
{
  OdDbSelectionSetPtr selection = cmd.io->select(prompt, options);
  if (selection.isNull() || selection->numEntities() == 0) return;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = openedEntity(it.get());
    if (entity.isNull()) continue;
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(entity.get());
    if (solid.isNull() || it->subentCount() == 0) continue;
    operation(solid.get(), it.get());
  }
}

// The face operations that take the ids and the answers to their prompts.
template <class Operation>
void faceOperation(OdEdCommandContext* context, Operation operation)
{
  ExCustDrawingCommand cmd(context);
  eachSolidWithPicks(cmd, 1026, text(u"Select objects:"), [&](OdDb3dSolid* solid, OdDbSelectionSetIterator* it) {
    const OdArray<OdDbSubentId> ids = pickedIds(it);
    report(cmd, operation(cmd, solid, ids));
  });
}

// The selection, or null after the message when it is empty.
OdDbSelectionSetPtr selectOrSay(ExCustDrawingCommand& cmd, const char16_t* prompt, const char16_t* empty)
{
  OdDbSelectionSetPtr selection = cmd.io->select(text(prompt), 2);
  if (!selection.isNull() && selection->numEntities() != 0) return selection;
  cmd.io->putString(text(empty));
  return OdDbSelectionSetPtr();
}

// The first selected object opened for write; null for an empty selection or one that does
// not open.
OdDbEntityPtr firstOpened(ExCustDrawingCommand& cmd, const OdString& prompt)
{
  OdDbSelectionSetPtr selection = cmd.io->select(prompt, 2);
  if (selection.isNull() || selection->numEntities() == 0) return OdDbEntityPtr();
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  return openedEntity(it.get());
}
}  // namespace solidEdit
}  // namespace

void exCustCmdGetSection(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = solidEdit::modelSpaceOf(cmd);
  OdDbSelectionSetPtr selection = solidEdit::selectOrSay(cmd, u"Select first set of objects", u"Nothing selected.");
  if (selection.isNull()) return;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
    if (solid.isNull()) continue;
    OdGePoint3dArray grips;
    if (solid->getGripPoints(grips) != eOk) continue;
    if (grips.isEmpty()) throw OdError(eInvalidIndex);
    OdDbViewportTablePtr table = exCustOpenAs<OdDbViewportTable>(cmd.database->getViewportTableId(), OdDbObject::kForRead);
    OdDbViewportTableRecordPtr active =
        exCustOpenAs<OdDbViewportTableRecord>(table->getAt(solidEdit::text(u"*Active")), OdDbObject::kForRead);
    // A view without a direction spans no plane: nothing is cut.
    if (active->viewDirection().isZeroLength()) return;
    const OdGePlane plane(grips[0], active->viewDirection().normal());
    OdDbRegionPtr region;
    if (solid->sectionByPlane(plane, region) == eOk) model->appendEntity(region.get());
    return;
  }
}

void exCustCmdGetSlice(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = solidEdit::modelSpaceOf(cmd);
  OdDbSelectionSetPtr selection = solidEdit::selectOrSay(cmd, u"Select first set of objects", u"Nothing selected.");
  if (selection.isNull()) return;
  OdDbEntityPtr target;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done() && target.isNull();
       it->next()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
    if (!OdDb3dSolid::castFrom(entity.get()).isNull() || !OdDbSurface::castFrom(entity.get()).isNull()) target = entity;
  }
  if (target.isNull()) return;
  const OdGePoint3d base = cmd.io->getPoint(solidEdit::text(u"Specify base point of plane:"));
  const OdGePoint3d toward = cmd.io->getPoint(solidEdit::text(u"Specify point normal:"));
  const OdGeVector3d normal = toward - base;
  // Two equal points span no plane: nothing is cut.
  if (normal.isZeroLength()) return;
  const OdGePlane plane(base, normal.normal());
  if (OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(target.get())) {
    OdDb3dSolidPtr other;
    if (solid->sliceByPlane(plane, true, other) == eOk && !other.isNull()) model->appendEntity(other.get());
    return;
  }
  OdDbSurfacePtr surface = OdDbSurface::castFrom(target.get());
  OdDbSurfacePtr first, second;
  if (surface->sliceByPlane(plane, first, second) != eOk || first.isNull()) return;
  model->appendEntity(first.get());
  if (!second.isNull()) model->appendEntity(second.get());
}

void exCustCmdGetSliceSurf(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = solidEdit::modelSpaceOf(cmd);
  OdDbSelectionSetPtr solids = solidEdit::selectOrSay(cmd, u"Select 3dSolid for slice", u"no solids selected.");
  if (solids.isNull()) return;
  OdDbSelectionSetPtr surfaces = solidEdit::selectOrSay(cmd, u"Select surface", u"no surfaces selected.");
  if (surfaces.isNull()) return;
  OdDbSelectionSetIteratorPtr a = exCustIdsOf(solids.get(), cmd.database.get());
  OdDbSelectionSetIteratorPtr b = exCustIdsOf(surfaces.get(), cmd.database.get());
  OdDbEntityPtr first = OdDbEntity::castFrom(a->objectId().openObject(OdDbObject::kForWrite).get());
  OdDbSurfacePtr cutter = OdDbSurface::castFrom(b->objectId().openObject(OdDbObject::kForWrite).get());
  if (first.isNull() || cutter.isNull()) return;
  if (OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(first.get())) {
    OdDb3dSolidPtr other;
    if (solid->sliceBySurface(cutter.get(), true, other) == eOk && !other.isNull()) model->appendEntity(other.get());
    return;
  }
  OdDbSurfacePtr surface = OdDbSurface::castFrom(first.get());
  if (surface.isNull()) return;
  OdDbSurfacePtr one, two;
  if (surface->sliceBySurface(cutter.get(), one, two) != eOk) return;
  if (!one.isNull()) model->appendEntity(one.get());
  if (!two.isNull()) model->appendEntity(two.get());
}

namespace
{
namespace solidEdit
{
// thicken and convertToRegion: the first selected surface handed to the conversion.
template <class Conversion>
void firstSurface(OdEdCommandContext* context, Conversion conversion)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = modelSpaceOf(cmd);
  OdDbSelectionSetPtr selection = selectOrSay(cmd, u"Select first set of objects", u"Nothing selected.");
  if (selection.isNull()) return;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbSurfacePtr surface = OdDbSurface::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
    if (surface.isNull()) continue;
    conversion(model.get(), surface.get());
    return;
  }
}
}  // namespace solidEdit
}  // namespace

void exCustCmdthicken(OdEdCommandContext* context)
{
  solidEdit::firstSurface(context, [](OdDbBlockTableRecord* model, OdDbSurface* surface) {
    OdDb3dSolidPtr solid;
    if (surface->thicken(0.0, false, solid) == eOk && !solid.isNull()) model->appendEntity(solid.get());
  });
}

void exCustCmdcreateFrom(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = solidEdit::modelSpaceOf(cmd);
  OdDbSelectionSetPtr selection = solidEdit::selectOrSay(cmd, u"Select first set of objects", u"Nothing selected.");
  if (selection.isNull()) return;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForRead).get());
    if (entity.isNull()) continue;
    OdDbSurfacePtr surface;
    if (OdDbSurface::createFrom(entity.get(), surface) == eOk) model->appendEntity(surface.get());
    return;
  }
}

void exCustCmdconvertToRegion(OdEdCommandContext* context)
{
  solidEdit::firstSurface(context, [](OdDbBlockTableRecord* model, OdDbSurface* surface) {
    OdArray<OdDbEntityPtr> regions;
    if (surface->convertToRegion(regions) != eOk) return;
    for (const OdDbEntityPtr& region : regions) model->appendEntity(region.get());
  });
}

void exCustCmdExtrudeSolid(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(solidEdit::text(u"Select objects:"), 1026);
  if (selection.isNull() || selection->numEntities() == 0) return;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = solidEdit::openedEntity(it.get());
    const SweepOptionsRecord options;
    if (OdDb3dSolid::castFrom(entity.get()).isNull()) continue;
    for (OdUInt32 i = 0; i < it->subentCount(); ++i) {
      OdDbFullSubentPath path;
      if (!it->getSubentity(i, path)) continue;
      OdDb3dSolidPtr made = OdDb3dSolid::createObject();
      const double height = cmd.io->getReal(solidEdit::text(u"Specify height:"), 0, 0.0);
      if (made->extrudeFaceByDistance(entity.get(), path.subentId(), height, options) != eOk) {
        cmd.io->putString(solidEdit::text(u"Error"));
        continue;
      }
      solidEdit::modelSpaceOf(cmd)->appendEntity(made.get());
      cmd.io->putString(solidEdit::text(u"eOk"));
    }
  }
}

void exCustCmdExtrudeFaces(OdEdCommandContext* context)
{
  solidEdit::faceOperation(context, [](ExCustDrawingCommand& cmd, OdDb3dSolid* solid, const OdArray<OdDbSubentId>& ids) {
    const double height = cmd.io->getReal(solidEdit::text(u"Specify height:"), 0, 0.0);
    const double taper = cmd.io->getReal(solidEdit::text(u"Specify taper:"), 0, 0.0);
    return solid->extrudeFaces(ids, height, taper);
  });
}

void exCustCmdRemoveFaces(OdEdCommandContext* context)
{
  solidEdit::faceOperation(context, [](ExCustDrawingCommand&, OdDb3dSolid* solid, const OdArray<OdDbSubentId>& ids) {
    return solid->removeFaces(ids);
  });
}

void exCustCmdOffsetFaces(OdEdCommandContext* context)
{
  solidEdit::faceOperation(context, [](ExCustDrawingCommand& cmd, OdDb3dSolid* solid, const OdArray<OdDbSubentId>& ids) {
    return solid->offsetFaces(ids, cmd.io->getReal(solidEdit::text(u"Specify offset distance:"), 0, 0.0));
  });
}

void exCustCmdShellBody(OdEdCommandContext* context)
{
  solidEdit::faceOperation(context, [](ExCustDrawingCommand& cmd, OdDb3dSolid* solid, const OdArray<OdDbSubentId>& ids) {
    return solid->shellBody(ids, cmd.io->getReal(solidEdit::text(u"Specify offset distance:"), 0, 0.0));
  });
}

void exCustCmdTaperFaces(OdEdCommandContext* context)
{
  solidEdit::faceOperation(context, [](ExCustDrawingCommand& cmd, OdDb3dSolid* solid, const OdArray<OdDbSubentId>& ids) {
    const OdGePoint3d base = cmd.io->getPoint(solidEdit::text(u"Specify base point:"));
    const OdGePoint3d draft = cmd.io->getPoint(solidEdit::text(u"Specify draft point:"));
    const double angle = cmd.io->getReal(solidEdit::text(u"Specify draft angle:"), 0, 0.0);
    return solid->taperFaces(ids, base, draft, angle);
  });
}

void exCustCmdCopySubent(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = solidEdit::modelSpaceOf(cmd);
  solidEdit::eachSolidWithPicks(cmd, 1026, solidEdit::text(u"Select objects:"),
                                [&](OdDb3dSolid* solid, OdDbSelectionSetIterator* it) {
                                  for (OdUInt32 i = 0; i < it->subentCount(); ++i) {
                                    OdDbFullSubentPath path;
                                    if (!it->getSubentity(i, path)) continue;
                                    const OdDbSubentId& id = path.subentId();
                                    OdDbEntityPtr copy;
                                    OdResult result = eInvalidInput;
                                    if (id.type() == OdDb::kEdgeSubentType) result = solid->edgeEntity(id, copy);
                                    else if (id.type() == OdDb::kFaceSubentType) result = solid->faceEntity(id, copy);
                                    if (result == eOk && !copy.isNull()) model->appendEntity(copy.get());
                                    solidEdit::report(cmd, result == eOk && !copy.isNull() ? eOk : eInvalidInput);
                                  }
                                });
}

void exCustCmdTransformFaces(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbEntityPtr entity = solidEdit::firstOpened(cmd, solidEdit::text(u"Select first entity"));
  OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(entity.get());
  if (solid.isNull()) return;
  OdArray<OdDbSubentId> ids;
  ids.append(OdDbSubentId(OdDb::kFaceSubentType, 5));
  OdGeMatrix3d move;
  move.setCoordSystem(OdGePoint3d(1, 1, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  solidEdit::report(cmd, solid->transformFaces(ids, move));
}

void exCustCmdNumChanges(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(solidEdit::text(u"Select first entity"), 2);
  if (selection.isNull() || selection->numEntities() == 0) return;
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  OdDbObjectPtr object = it->objectId().openObjectOrThrow(OdDbObject::kForRead);
  if (!OdDbEntity::castFrom(object.get())) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(object.get());
  if (solid.isNull()) return;
  OdString line;
  line.format(u"   NumChanges: %i", int(solid->modificationCount()));
  cmd.io->putString(line);
}

void exCustCmdSetSubentColor(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(solidEdit::text(u"Select objects:"), 1026);
  const OdCmColor color = cmd.io->getColor(solidEdit::text(u"Specify new color:"));
  if (selection.isNull() || selection->numEntities() == 0) return;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = solidEdit::openedEntity(it.get());
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(entity.get());
    if (solid.isNull()) continue;
    for (const OdDbSubentId& id : solidEdit::pickedIds(it.get())) solid->setSubentityColor(id, color);
  }
}

void exCustCmdSetSubentMaterial(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(solidEdit::text(u"Select objects:"), 1026);
  OdDbDictionaryPtr materials = exCustOpenAs<OdDbDictionary>(odDbGetMaterialDictionaryId(cmd.database.get(), true), OdDbObject::kForRead);
  if (!materials->has(solidEdit::text(u"TestMaterial"))) return;
  const OdDbObjectId material = materials->getAt(solidEdit::text(u"TestMaterial"));
  if (selection.isNull() || selection->numEntities() == 0) return;
  OdGiMapperData mapper;
  mapper.projection = 2;
  mapper.uTiling = 1;
  mapper.vTiling = 1;
  mapper.autoTransform = 2;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = solidEdit::openedEntity(it.get());
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(entity.get());
    if (solid.isNull()) continue;
    for (const OdDbSubentId& id : solidEdit::pickedIds(it.get())) {
      solid->setSubentityMaterialMapper(id, mapper);
      solid->setSubentityMaterial(id, material);
    }
  }
}

namespace
{
namespace solidEdit
{
// Move and Scale: the picked sub-entities of each entity moved by the matrix, or the whole
// entity when none is picked.
template <class Matrix>
void transformPicked(OdEdCommandContext* context, Matrix matrixOf)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(text(u"Select objects:"), 1344);
  if (selection.isNull() || selection->numEntities() == 0) return;
  const OdGeMatrix3d matrix = matrixOf(cmd);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = openedEntity(it.get());
    if (entity.isNull()) continue;
    if (it->subentCount() == 0) {
      entity->transformBy(matrix);
      continue;
    }
    OdDbFullSubentPathArray paths;
    for (OdUInt32 i = 0; i < it->subentCount(); ++i) {
      OdDbFullSubentPath path;
      it->getSubentity(i, path);
      paths.append(path);
    }
    entity->transformSubentPathsBy(paths, matrix);
  }
}
}  // namespace solidEdit
}  // namespace

void exCustCmdMove(OdEdCommandContext* context)
{
  solidEdit::transformPicked(context, [](ExCustDrawingCommand& cmd) {
    const OdGePoint3d base = cmd.io->getPoint(solidEdit::text(u"Specify base point:"));
    const OdGePoint3d second = cmd.io->getPoint(solidEdit::text(u"Specify second point:"));
    OdGeMatrix3d matrix;
    matrix.setTranslation(second - base);
    return matrix;
  });
}

void exCustCmdScale(OdEdCommandContext* context)
{
  solidEdit::transformPicked(context, [](ExCustDrawingCommand& cmd) {
    const OdGePoint3d base = cmd.io->getPoint(solidEdit::text(u"Specify base point:"));
    const double factor = cmd.io->getReal(solidEdit::text(u"Specify scale factor"), 536870912, 1.0);
    OdGeMatrix3d matrix;
    matrix.setToScaling(factor, base);
    return matrix;
  });
}

void exCustCmdChamferEdges(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(solidEdit::text(u"Select objects:"), 1026);
  if (selection.isNull() || selection->numEntities() == 0) return;
  const OdDbSubentId baseFace(OdDb::kFaceSubentType, 5);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done(); it->next()) {
    OdDbEntityPtr entity = solidEdit::openedEntity(it.get());
    OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(entity.get());
    OdDbSurfacePtr surface = OdDbSurface::castFrom(entity.get());
    if ((solid.isNull() && surface.isNull()) || it->subentCount() == 0) continue;
    const OdArray<OdDbSubentId> ids = solidEdit::pickedIds(it.get());
    const double baseDistance = cmd.io->getReal(solidEdit::text(u"Specify base distance:"), 0, 0.0);
    const double otherDistance = cmd.io->getReal(solidEdit::text(u"Specify other distance:"), 0, 0.0);
    solidEdit::report(cmd, solid.isNull() ? surface->chamferEdges(ids, baseFace, baseDistance, otherDistance)
                                          : solid->chamferEdges(ids, baseFace, baseDistance, otherDistance));
  }
}
