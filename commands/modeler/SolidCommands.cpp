// The extrude, imprint and solid-edit commands.
#include "commands/modeler/SolidCommands.h"
#include "commands/modeler/ModelerCommandSupport.h"
#include "commands/modeler/ModelerSelectionFilter.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/editor/OdDbUserIO.h"
#include "database/entities/OdDbCurve.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSweepOptions.h"
#include "database/selection/OdDbSelectionSet.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/edit/OdEdException.h"

namespace
{
// Runs three interactive commands that pick an object, build or edit a modeler body and print one
// line when something stops them. Extrusion gathers its input first, builds a solid that belongs
// to no database yet, and once the modeler returns eOk appends it to the source's block and erases
// the source. Imprinting changes the picked solid or surface in place and may erase the imprinted
// entity afterwards. Solid editing offsets or cleans in place, while separation appends the pieces
// to the owner's block before the original is erased.
const OdChar kNothingSelected[] = u"Nothing selected.";

// A null set and a set without entities count the same. Callers test this before firstId, which
// reads the first id without a check of its own.
bool isEmpty(const OdDbSelectionSet* selection) { return !selection || selection->numEntities() == 0; }

OdDbObjectId firstId(const OdDbSelectionSet* selection) { return odModelerSelectionIds(selection)->objectId(); }

// The block that owns the object, open for write; null when the object has no owner in a
// database. OdError_NotThatKindOfClass for an owner that is no block.
OdDbBlockTableRecordPtr ownerBlock(const OdDbObject* object)
{
  const OdDbObjectId owner = object->ownerId();
  if (owner.isNull() || !owner.database()) return OdDbBlockTableRecordPtr();
  OdDbObjectPtr opened = owner.openObject(OdDbObject::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(opened.get());
  // The open above does not raise, so the pointer may be null here; the error then names
  // OdDbObject as the class found, because isA() needs an object.
  if (block.isNull()) throw OdError_NotThatKindOfClass(opened.isNull() ? OdDbObject::desc() : opened->isA(), OdDbBlockTableRecord::desc());
  return block;
}

const OdChar kTaperPrompt[] = u"Specify angle of taper for extrusion :";

void extrude(OdDbUserIO* io)
{
  // The filter lives on the stack and must outlast the select call that is given its address.
  OdStaticRxObject<ModelerSelectionFilter> filter(ModelerSelectionFilter::kExtrude);
  OdDbSelectionSetPtr selection = io->select(OdString(u"Select objects to extrude:"), 2, nullptr, OdString(), &filter);
  if (isEmpty(selection.get())) {
    io->putString(OdString(kNothingSelected));
    return;
  }
  if (selection->numEntities() > 1) {
    io->putString(OdString(u"Single entity selection supported only."));
    return;
  }
  const OdDbObjectId sourceId = firstId(selection.get());
  double height = 0.0;
  double taper = 0.0;
  int way = -1;  // -1 height, 0 direction, 1 path
  // Keywords arrive as exceptions. A number, Direction or Path leaves the loop; a taper angle is
  // stored and the height is asked again, so the last angle entered counts. Entering the taper
  // keyword, 5 and then 10 ends with taper 5, height 10 and way still -1.
  for (;;) {
    try {
      height = io->getReal(OdString(u"Specify height of extrusion or [Direction/Path/Taper angle]:"), 0, 0.0,
                           OdString(u"Direction Path TaperAngle"));
      break;
    } catch (const OdEdKeyword& keyword) {
      // The index follows the order of the keyword string: Direction 0, Path 1, TaperAngle 2. The
      // first two are therefore stored in way unchanged.
      if (keyword.keywordIndex() != 2) {
        way = keyword.keywordIndex();
        break;
      }
      taper = io->getReal(OdString(kTaperPrompt), 0, 0.0);
    }
  }
  OdDbEntityPtr source;
  OdDb3dSolidPtr solid;
  OdResult result = eOk;
  if (way == -1) {
    // Opened for write because the same object is erased at the end; a failed open raises and ends
    // the command before a solid exists.
    source = OdDbEntity::castFrom(sourceId.openObjectOrThrow(OdDbObject::kForWrite).get());
    if (source.isNull() || !source->supportsClass(OdDbRegion::desc())) {
      io->putString(OdString(u"Only Regions supported."));
      return;
    }
    solid = OdDb3dSolid::createObject();
    result = solid->extrudeRegion(source.get(), height, taper);
  } else if (way == 0) {
    // Both points are asked before the source is opened, so a cancelled prompt leaves it
    // untouched. Their difference alone matters: from (1,1,0) to (1,1,5) the extrusion vector is
    // (0,0,5).
    const OdGePoint3d start = io->getPoint(OdString(u"Specify start point of direction:"), 0);
    const OdGePoint3d end = io->getPoint(OdString(u"Specify end point of direction:"), 0);
    OdDbObjectPtr object = sourceId.openObjectOrThrow(OdDbObject::kForWrite);
    source = OdDbEntity::castFrom(object.get());
    if (source.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    SweepOptionsRecord options;
    options.setReal(42, taper);  // the draft angle
    solid = OdDb3dSolid::createObject();
    result = solid->extrudeAlongDirection(source.get(), end - start, options);
  } else {
    // Declared outside the try because either of the two prompts may fill it. TaperAngle is the
    // sole keyword offered, so the handler needs no index check; the angle read there replaces one
    // given at the height prompt, and the second path prompt offers no keyword.
    OdDbSelectionSetPtr path;
    try {
      OdStaticRxObject<ModelerSelectionFilter> pathFilter(ModelerSelectionFilter::kExtrudePath);
      path = io->select(OdString(u"Select extrusion path or [Taper angle]:"), 18, nullptr, OdString(u"TaperAngle"),
                        &pathFilter);
    } catch (const OdEdKeyword&) {
      taper = io->getReal(OdString(kTaperPrompt), 0, 0.0);
      OdStaticRxObject<ModelerSelectionFilter> pathFilter(ModelerSelectionFilter::kExtrudePath);
      path = io->select(OdString(u"Select extrusion path:"), 18, nullptr, OdString(), &pathFilter);
    }
    if (isEmpty(path.get())) return;
    source = OdDbEntity::castFrom(sourceId.openObjectOrThrow(OdDbObject::kForWrite).get());
    if (source.isNull() || !source->supportsClass(OdDbRegion::desc())) {
      io->putString(OdString(u"Only Regions supported."));
      return;
    }
    solid = OdDb3dSolid::createObject();
    // This pointer keeps the path object open while the raw curve pointer taken from it is in use.
    OdDbObjectPtr pathObject = firstId(path.get()).openObjectOrThrow(OdDbObject::kForRead);
    const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(pathObject.get());
    result = solid->extrudeRegionAlongPath(source.get(), curve, taper);
  }
  if (result != eOk) {
    io->putString(odModelerErrorLine(result));
    return;
  }
  // The new solid takes the source's place in its block; without an owner it is dropped.
  OdDbBlockTableRecordPtr block = ownerBlock(source.get());
  if (block.isNull()) return;
  // The append comes before the erase, so an error raised here leaves the source in the drawing.
  block->appendEntity(solid.get());
  source->erase(true);
}
}  // namespace

void ExtrudeCommand::execute(OdEdCommandContext* context)
{
  try {
    if (OdDbUserIO* io = odModelerUserIO(context)) extrude(io);
  } catch (const OdError&) {
    // A cancelled prompt or a failed open ends the command as it stands.
  }
}

void ImprintCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  OdDbSelectionSetPtr targets = io->select(OdString(u"Select a 3D solid or surface:"), 2);
  if (isEmpty(targets.get())) {
    io->putString(OdString(kNothingSelected));
    return;
  }
  OdDbObjectPtr target = firstId(targets.get()).openObject(OdDbObject::kForWrite);
  if (target.isNull()) return;
  // Both pointers look at the one object that target holds open, so they are valid only while
  // target lives. After the test below at least one is set, and the solid is tried first when
  // imprinting.
  OdDb3dSolid* solid = dynamic_cast<OdDb3dSolid*>(target.get());
  OdDbSurface* surface = dynamic_cast<OdDbSurface*>(target.get());
  if (!solid && !surface) return;
  OdDbSelectionSetPtr sources = io->select(OdString(u"Select an object to imprint:"), 2);
  if (isEmpty(sources.get())) {
    io->putString(OdString(kNothingSelected));
    return;
  }
  // The answer is an index into "Y N": 0 deletes the source, 1 keeps it. It is asked before the
  // source is opened, so a cancelled prompt changes nothing.
  const bool eraseSource = io->getKeyword(OdString(u"Delete the source object <Y> : "), OdString(u"Y N"), 0, 0) == 0;
  OdDbObjectPtr object = firstId(sources.get()).openObject(OdDbObject::kForWrite);
  OdDbEntityPtr source = OdDbEntity::castFrom(object.get());
  if (!object.isNull() && source.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  const OdResult result = solid ? solid->imprintEntity(source.get()) : surface->imprintEntity(source.get());
  if (result != eOk) {
    io->putString(odModelerErrorLine(result));
    return;
  }
  // Reached only after eOk; a refused imprint returns above and keeps the source whatever the
  // answer was.
  if (eraseSource) source->erase(true);
}

void SolidEditCommand::execute(OdEdCommandContext* context)
{
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  // Indexes 0, 1 and 2 choose the branches below; any other value leaves the solid unchanged.
  const OdInt32 option =
      io->getKeyword(OdString(u"[Separeate/OffsetBody/CleanBody/Finish]:"), OdString(u"Separate OffsetBody CleanBody Finish"), -1, 0);
  io->putString(OdString(u"Select object :"));
  OdDbSelectionSetPtr selection = io->select(OdString(), 16);
  if (isEmpty(selection.get())) {
    io->putString(OdString(kNothingSelected));
    return;
  }
  const OdArray<OdDbObjectId> ids = selection->objectIdArray();
  OdDbObjectPtr object = ids[0].openObject(OdDbObject::kForWrite);
  OdDb3dSolidPtr solid = OdDb3dSolid::castFrom(object.get());
  // Null covers both an object that did not open and one of another class.
  if (solid.isNull()) {
    io->putString(OdString(u"3dSolid required."));
    return;
  }
  if (option == 0) {
    OdArray<OdDb3dSolidPtr> pieces;
    const OdResult result = solid->separateBody(pieces);
    if (result != eOk) {
      io->putString(OdString(u"Error : ") + OdError(result).description());
      return;
    }
    if (pieces.isEmpty()) {
      io->putString(OdString(u"The selected solid does not have multiple lumps."));
      return;
    }
    const OdDbObjectId owner = solid->ownerId();
    // The same test as in ownerBlock, so the block it returns inside the loop is not null. Without
    // an owner in a database the pieces are not appended.
    if (!owner.isNull() && owner.database()) {
      for (const OdDb3dSolidPtr& piece : pieces) {
        OdDbBlockTableRecordPtr block = ownerBlock(solid.get());
        block->appendEntity(piece.get());
      }
    }
    solid->erase(true);
  } else if (option == 1) {
    // The box starts inside out, minimum above maximum, so that the first real point added
    // replaces both corners.
    OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    solid->getGeomExtents(extents);
    // The offset distance is the diagonal of the solid's box: a box of 3 by 4 by 12 gives 13.
    solid->offsetBody(extents.minPoint().distanceTo(extents.maxPoint()));
  } else if (option == 2) {
    solid->cleanBody();
  }
}
