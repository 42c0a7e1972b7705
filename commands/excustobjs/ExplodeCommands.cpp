// The explode commands of the group "Explode" (explodeGeometry, explode_test, explodeToBlock,
// explodeGeometryToBlock), getGeomExtents of "DrxDebug" and STLOut of "STLOut".
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbFace.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"

namespace
{
// How one entity is exploded: the result, and the pieces to append when there are any.
enum class Explode
{
  // The two geometry and entity forms hand their pieces back in an array; the two block forms are
  // given the owner block and leave that array empty.
  kGeometry,
  kEntity,
  kToBlock,
  kGeometryToBlock
};

// Explodes the selected entities one by one in their own owner blocks. An entity is erased only
// when its explosion returned eOk, so a refused one stays in the drawing unchanged.
void explodeSelection(OdEdCommandContext* context, Explode kind)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = command->database();
  OdDbUserIO* io = command->dbUserIO();
  OdDbSelectionSetPtr selection = io->select(OdString(u"Select objects to explode:"), 0);
  // The ids are copied out so that the selection set can be released before entities are changed.
  // A null selection gives an empty array and the loop does nothing.
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  selection.release();
  for (unsigned i = 0; i < ids.size(); ++i) {
    // Write access is asked for at once because a successful explosion ends in erasing the entity.
    // One that cannot be opened is passed over.
    OdDbObjectPtr object = ids[i].openObject(OdDbObject::kForWrite);
    if (object.isNull()) continue;
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    // The pieces go to the block that holds the original, not to the current space, so an entity
    // in paper space leaves its pieces there.
    OdDbObjectPtr ownerObject = entity->ownerId().openObject(OdDbObject::kForWrite);
    if (ownerObject.isNull()) continue;
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(ownerObject.get());
    if (owner.isNull()) throw OdError_NotThatKindOfClass(ownerObject->isA(), OdDbBlockTableRecord::desc());
    OdRxObjectPtrArray pieces;
    OdResult result = eOk;
    switch (kind) {
      case Explode::kGeometry: result = entity->explodeGeometry(pieces); break;
      case Explode::kEntity: result = entity->explode(pieces); break;
      case Explode::kToBlock: result = entity->explodeToBlock(owner.get()); break;
      case Explode::kGeometryToBlock: result = entity->explodeGeometryToBlock(owner.get()); break;
    }
    if (result != eOk) {
      // explode_test and explodeToBlock say why; the geometry forms pass over silently.
      if ((kind == Explode::kEntity || kind == Explode::kToBlock) && database->appServices())
        io->putString(database->appServices()->formatMessage(result));
      continue;
    }
    // For the block forms this loop has nothing to do. A piece that is not an entity is dropped,
    // as a block can hold only entities.
    for (unsigned p = 0; p < pieces.size(); ++p) {
      OdDbEntityPtr piece = OdDbEntity::castFrom(pieces[p].get());
      if (!piece.isNull()) owner->appendEntity(piece.get());
    }
    // Erasing comes last, after the replacements have been appended.
    entity->erase(true);
  }
}

// Six faces of the box about the centre c with corners c + offset +- half, in the given colour.
void appendBox(OdDbBlockTableRecord* block, const OdGeVector3d& offset, const OdGeVector3d& half, OdUInt16 colour)
{
  const double a = half.x, b = half.y, h = half.z;
  // Corners 0 to 3 are the bottom and 4 to 7 the top, both going round in the same direction from
  // (-a, -b), so corner n + 4 lies above corner n. With half (2, 1, 0.5) and no offset, corner 0
  // is (-2, -1, -0.5) and corner 6 is (2, 1, 0.5).
  const OdGePoint3d p[8] = {
      OdGePoint3d(-a, -b, -h) + offset, OdGePoint3d(a, -b, -h) + offset, OdGePoint3d(a, b, -h) + offset,
      OdGePoint3d(-a, b, -h) + offset,  OdGePoint3d(-a, -b, h) + offset,  OdGePoint3d(a, -b, h) + offset,
      OdGePoint3d(a, b, h) + offset,    OdGePoint3d(-a, b, h) + offset};
  // Each row walks round the edge of its face. Row {0, 1, 5, 4} goes along the bottom edge, up,
  // back and down; swapping the last two would give a crossed, bow-tie face.
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& corners : faces) {
    OdDbFacePtr face = OdDbFace::createObject();
    for (OdUInt16 v = 0; v < 4; ++v) face->setVertexAt(v, p[corners[v]]);
    face->setColorIndex(colour, true);
    block->appendEntity(face.get());
  }
}

// Goes from the minimum half way along the diagonal: (2, 0, 0) and (6, 4, 0) give (4, 2, 0).
OdGePoint3d middle(const OdGeExtents3d& box)
{
  return box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
}

// The format must hold exactly three floating-point conversions, filled in the order x, y, z.
void printPoint(OdEdUserIO* io, const char16_t* format, const OdGePoint3d& point)
{
  OdString line;
  line.format(format, point.x, point.y, point.z);
  io->putString(line);
}
}  // namespace

// The four explode commands differ only in the kind they pass on; selection, error handling and
// erasing are shared.
void exCustCmdexplodeGeometry(OdEdCommandContext* context) { explodeSelection(context, Explode::kGeometry); }
void exCustCmdexplode_test(OdEdCommandContext* context) { explodeSelection(context, Explode::kEntity); }
void exCustCmdexplodeToBlock(OdEdCommandContext* context) { explodeSelection(context, Explode::kToBlock); }
void exCustCmdexplodeGeometryToBlock(OdEdCommandContext* context) { explodeSelection(context, Explode::kGeometryToBlock); }

// Prints the extents of the first selected entity and then leaves a visible record of them: an
// anonymous block of box faces, inserted in the active layout at the centre of the extents.
void exCustCmdgetGeomExtents(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = command->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  OdDbUserIO* io = command->dbUserIO();
  OdDbSelectionSetPtr selection = io->select(OdString(u"Select entity for test"), 2);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  if (ids.isEmpty()) {
    io->putString(OdString(u"Nothing selected."));
    return;
  }
  OdDbObjectPtr object = ids[0].openObjectOrThrow();
  OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
  if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  OdGeExtents3d bestFit;
  bool hasBestFit = false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
  // Only a block reference has best-fit extents. For other entities, or when the call fails, the
  // flag stays false and both the extra printout and the second box are left out.
  if (!reference.isNull()) hasBestFit = reference->geomExtentsBestFit(bestFit, OdGeMatrix3d::kIdentity) == eOk;
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk) {
    io->putString(OdString(u"getGeomExtents() failed."));
    return;
  }
  // A successful call may still give extents that enclose nothing, and no centre or box could be
  // made from those.
  if (!extents.isValidExtents()) {
    io->putString(OdString(u"Invalid extents."));
    return;
  }
  printPoint(io, u"EXTMIN: %.4f, %.4f, %.4f", extents.minPoint());
  printPoint(io, u"EXTMAX: %.4f, %.4f, %.4f", extents.maxPoint());
  if (hasBestFit) {
    printPoint(io, u"EXTMIN (BestFit): %.4f, %.4f, %.4f", bestFit.minPoint());
    printPoint(io, u"EXTMAX (BestFit): %.4f, %.4f, %.4f", bestFit.maxPoint());
  }
  // These pointers can refer to the same object, which stays open until the last of them lets go,
  // so all three are released before the database is changed.
  entity.release();
  object.release();
  reference.release();

  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setPathName(OdString());
  // The name *U asks for an anonymous block: the block table completes it with a number of its own
  // when the record is added, so repeated runs do not clash.
  block->setName(OdString(u"*U"));
  {
    OdDbObjectPtr tableObject = database->getBlockTableId().openObjectOrThrow(OdDbObject::kForWrite);
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableObject.get());
    if (table.isNull()) throw OdError_NotThatKindOfClass(tableObject->isA(), OdDbSymbolTable::desc());
    // The record has to be in the table before its id is used for the reference below. The
    // enclosing scope then closes the block table again.
    table->add(block.get());
  }
  // The block is drawn about its own origin and the reference is placed at this centre. Extents
  // (2, 0, 0) to (6, 4, 0) give centre (4, 2, 0) and half size (2, 2, 0); corners at -2 and 2 land
  // back on 2 and 6 in x.
  const OdGePoint3d centre = middle(extents);
  appendBox(block.get(), OdGeVector3d(), extents.maxPoint() - centre, 7);
  if (hasBestFit) {
    const OdGePoint3d fitCentre = middle(bestFit);
    // The offset is measured from the centre of the first box, which is the block's origin.
    // Continuing that example, a best fit of (2, 0, 0) to (4, 4, 0) has centre (3, 2, 0), so its
    // offset is (-1, 0, 0).
    appendBox(block.get(), fitCentre - centre, bestFit.maxPoint() - fitCentre, 4);
  }
  OdDbBlockReferencePtr boxes = OdDbBlockReference::createObject();
  boxes->setBlockTableRecord(block->objectId());
  boxes->setPosition(centre);
  boxes->setDatabaseDefaults(database.get(), false);
  block.release();
  {
    OdDbObjectPtr spaceObject = database->getActiveLayoutBTRId().openObjectOrThrow(OdDbObject::kForWrite);
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceObject.get());
    if (space.isNull()) throw OdError_NotThatKindOfClass(spaceObject->isA(), OdDbBlockTableRecord::desc());
    space->appendEntity(boxes.get());
  }
  io->putString(OdString(u"Completed."));
  exCustRegen(context);
}

void exCustCmdSTLOut(OdEdCommandContext* context)
{
  OdDbCommandContext* command = OdDbCommandContext::cast(context);
  OdDbUserIO* io = command->dbUserIO();
  OdDbSelectionSetPtr first = io->select(OdString(u"Select entity to export"), 0);
  OdDbSelectionSetPtr second = io->select(OdString(), 0);
  const OdArray<OdDbObjectId> ids = second.isNull() ? OdArray<OdDbObjectId>() : second->objectIdArray();
  for (unsigned i = 0; i < ids.size(); ++i) {
    // The opened object is a temporary that lasts until the end of this statement; the smart
    // pointer made by the cast keeps the entity alive after it.
    OdDbEntityPtr entity = OdDbEntity::castFrom(ids[i].openObject().get());
    if (entity.isNull()) continue;
    OdRxModulePtr module = odRuntimeLinker()->acquireModule(OdString(u"TD_STLExport"), true);
    if (module.isNull()) {
      io->putString(OdString(u"Cannot load module : TD_STLExport"));
      return;
    }
    // The kit declares no interface of the export module to call.
    io->putString(OdString(u"Error : ") + OdError(eNotImplementedYet).description());
    return;
  }
}
