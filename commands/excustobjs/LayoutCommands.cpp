// The layout commands of the group "DrxDebug": renameLayout, NEWLAYOUT, SETLAYOUT and
// MoveModelToPaperspace.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/OdRxClass.h"

void exCustCmdrenameLayout(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select layout"), 256);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbLayoutPtr layout = exCustOpenAs<OdDbLayout>(ids[i], OdDbObject::kForWrite);
    try {
      layout->setLayoutName(cmd.io->getString(OdString(u"Enter new layout name:"), 0, layout->getLayoutName()));
    } catch (const OdError& error) {
      // A refused name is told and the next layout is asked for.
      cmd.io->putString(error.description());
    }
  }
}

void exCustCmdNEWLAYOUT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdString name;
  {
    OdDbDictionaryPtr layouts = exCustOpenAs<OdDbDictionary>(cmd.database->getLayoutDictionaryId(true), OdDbObject::kForRead);
    // The dictionary's keys compare without letter case: the first number free in any case.
    for (unsigned number = 1;; ++number) {
      name.format(u"%s%d", u"NewLayout", int(number));
      if (layouts->getAt(name).isNull()) break;
    }
  }
  cmd.database->createLayout(name);
}

void exCustCmdSETLAYOUT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForRead);
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull() || !entity->supportsClass(OdDbBlockReference::desc())) continue;
    // The pieces stay outside the drawing; a reference that does not explode prints nothing.
    OdRxObjectPtrArray pieces;
    entity->explode(pieces);
    for (unsigned p = 0; p < pieces.size(); ++p) cmd.io->putString(pieces[p]->isA()->getClassName());
  }
}

void exCustCmdMoveModelToPaperspace(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdArray<OdDbObjectId> ids;
  {
    OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForRead);
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
  }
  const OdDbObjectId layoutId = cmd.database->findLayoutNamed(cmd.database->findActiveLayout(false));
  OdDbLayoutPtr layout = exCustOpenAs<OdDbLayout>(layoutId, OdDbObject::kForRead);
  OdDbBlockTableRecordPtr paper = exCustOpenAs<OdDbBlockTableRecord>(layout->getBlockTableRecordId(), OdDbObject::kForWrite);
  // A refused move (a viewport among the ids, say) leaves every entity where it was.
  paper->assumeOwnershipOf(ids);
}
