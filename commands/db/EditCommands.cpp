// ERASE, UNDO and REDO: erasing a selection except what lies on locked layers, and the
// dialogues over the database's undo steps, groups and marks.
#include "commands/db/DbCommands.h"

#include "commands/db/DbCommandsMessages.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/entities/OdDbEntity.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/edit/OdEdException.h"

// Runs the erase, undo and redo dialogues on the drawing of the command context. Each command
// casts the context to its drawing form and takes the user interface from it. Erase then walks a
// selection and changes the entities one by one, while undo and redo work through the database's
// own records and report when nothing is left. Prompts and messages come from the catalog by id.
void dbCommandErase(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbSelectionSetPtr selection = io->select(OdString(), 0, nullptr, OdString(), nullptr);
  // Without a selection the command ends silently.
  if (selection.isNull()) return;
  int locked = 0;
  OdSelectionSetIteratorPtr generic = selection->newIterator();
  OdDbSelectionSetIteratorPtr it = OdDbSelectionSetIterator::castFrom(generic.get());
  if (it.isNull()) throw OdError_NotThatKindOfClass(generic->isA(), OdDbSelectionSetIterator::desc());
  for (; !it->done(); it->next()) {
    // Read first: an entity on a locked layer does not open for write.
    OdDbObjectPtr object = it->objectId().openObjectOrThrow(OdDbObject::kForRead, true);
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    OdDbObjectPtr layerObject = entity->layerId().openObjectOrThrow(OdDbObject::kForRead);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(layerObject.get());
    if (layer.isNull()) throw OdError_NotThatKindOfClass(layerObject->isA(), OdDbLayerTableRecord::desc());
    // The lock test comes before the erased test, so an already erased entity on a locked layer is
    // counted as well.
    if (layer->isLocked()) {
      ++locked;
      continue;
    }
    if (entity->isErased()) continue;
    // Both pointers refer to the entity opened for read. They are let go before it is opened again
    // for write, so this command's own read access does not stand in the way.
    entity.release();
    object.release();
    object = it->objectId().openObjectOrThrow(OdDbObject::kForWrite, true);
    object->erase();
  }
  // The count is nonzero here, as the message needs: 1 gives the singular text, 4 gives "4 were on
  // a locked layer."
  if (locked) io->putString(odDbCommandsMessage(kMsgOnLockedLayer, locked));
}

void dbCommandUndo(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = drawing->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  int count = 1;
  try {
    // Pressing Enter gives 1. A typed keyword arrives as an exception, so the handler below is the
    // normal path for the options and not error handling.
    count = io->getInt(odDbCommandsText(kMsgUndoCount), 0, 1, odDbCommandsText(kMsgUndoKeywords));
  } catch (const OdEdKeyword& keyword) {
    switch (keyword.keywordIndex()) {
      case 0:  // Auto: asked, not kept
        io->getKeyword(odDbCommandsMessage(kMsgUndoAuto, odDbCommandsText(kMsgOn).c_str()),
                       odDbCommandsText(kMsgOnOff), 0, 0);
        break;
      case 1:  // Control: asked, not kept
        // Index 3 is Combine, the last word of the list "All None One Combine"; just this choice
        // leads to a second question.
        if (io->getKeyword(odDbCommandsText(kMsgUndoControl), odDbCommandsText(kMsgControlKeywords), -1, 0) == 3)
          io->getKeyword(odDbCommandsText(kMsgUndoCombine), odDbCommandsText(kMsgYesNo), -1, 0);
        break;
      case 2:  // BEgin
        // A group still open is closed first, so groups do not nest. The new undo record is
        // started before the group opens.
        if (database->isUndoGroupOpen()) database->setUndoGroup(false);
        database->startUndoRecord();
        database->setUndoGroup(true);
        break;
      case 3:  // End
        if (database->isUndoGroupOpen()) database->setUndoGroup(false);
        break;
      case 4:  // Mark
        database->startUndoRecord();
        database->setUndoMark();
        break;
      case 5:  // Back
        // With a mark set, the question is skipped. Without one, going back would undo everything,
        // so the user must confirm: index 0 is Yes, also the default, and No changes nothing.
        if (database->hasUndoMark() ||
            io->getKeyword(odDbCommandsText(kMsgUndoEverything), odDbCommandsText(kMsgYesNo), 0, 0) == 0)
          database->undoBack();
        break;
      default: break;
    }
    // The options are complete at this point; the step count below applies to a typed or default
    // number only.
    return;
  }
  if (!database->hasUndo()) {
    io->putString(odDbCommandsText(kMsgNothingToUndo));
    return;
  }
  // A count larger than what is recorded ends with the database's error once nothing is left.
  for (int left = count; left != 0; --left) database->undo();
  // Shown only when the steps used up the record: undoing 2 of 3 steps prints nothing.
  if (!database->hasUndo()) io->putString(odDbCommandsText(kMsgAllUndone));
}

void dbCommandRedo(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = drawing->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  // Tested up front, so an empty redo record yields a message and redo() is not called.
  if (!database->hasRedo()) {
    io->putString(odDbCommandsText(kMsgNothingToRedo));
    return;
  }
  // One step per command; unlike undo, no count is asked for.
  database->redo();
  if (!database->hasRedo()) io->putString(odDbCommandsText(kMsgAllRedone));
}
