// XrefBind, XrefDetach and XrefStatus of the group "DrxDebug": the block records of external
// references bound, detached and described.
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/xref/OdDbXrefOperations.h"

namespace
{
const OdChar kSelectBlock[] = u"Select a block <done>:";

const OdChar* statusText(OdDbBlockTableRecord::XrefStatus status)
{
  static const OdChar* const kTexts[] = {u"NotAnXref",    u"Resolved",     u"Unloaded",
                                         u"Unreferenced", u"FileNotFound", u"Unresolved"};
  const int index = int(status);
  return index >= 0 && index < 6 ? kTexts[index] : u"";
}

// The first selected block record opened for write; null when nothing was selected. The
// selection admits block records only.
OdDbObjectPtr getObject(const ExCustDrawingCommand& cmd, const OdChar* prompt)
{
  ClassFilter blocks(OdDbBlockTableRecord::desc());
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(prompt), 258, nullptr, OdString(), &blocks);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  return it->done() ? OdDbObjectPtr() : it->objectId().openObject(OdDbObject::kForWrite);
}
}  // namespace

void exCustCmdXrefBind(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTablePtr table =
      exCustOpenAs<OdDbBlockTable>(cmd.database->getBlockTableId(), OdDbObject::kForRead);
  ClassFilter blocks(OdDbBlockTableRecord::desc());
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(kSelectBlock), 384, nullptr, OdString(), &blocks);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(it->objectId(), OdDbObject::kForWrite);
    const OdString name = block->getName();
    OdString line;
    if (!block->isFromXrefAttach()) {
      line.format(u"Selected block \"%ls\" is not from external reference.", name.c_str());
    } else if (block->xrefStatus() != OdDbBlockTableRecord::kXrfResolved) {
      line.format(u"Selected block \"%ls\" is not resolved.", name.c_str());
    } else {
      OdString prompt;
      prompt.format(
          u"Select BindType for \"%ls\" block (\"Bind\" or \"Insert\" ) or \"Cancel\" operation? <Bind>:",
          name.c_str());
      const OdInt32 choice = cmd.io->getKeyword(prompt, OdString(u"Bind Insert Cancel"), 0);
      if (choice == 2) {
        line.format(u"\"%ls\" block is skipped.", name.c_str());
      } else {
        line.format(u"Used \"%ls\" for \"%ls\" block.", choice == 1 ? u"Insert" : u"Bind", name.c_str());
        cmd.io->putString(line);
        // A failed bind warns the host itself.
        bindXref(block.get(), choice == 1);
        continue;
      }
    }
    cmd.io->putString(line);
  }
}

void exCustCmdXrefDetach(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbObjectPtr object = getObject(cmd, kSelectBlock);
  if (object.isNull()) return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockTableRecord::desc());
  const OdResult result = detachXref(block.get());
  if (result != eOk) throw OdError(result);
}

void exCustCmdXrefStatus(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select xref block"), 384);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    try {
      OdDbBlockTableRecordPtr block =
          exCustOpenAs<OdDbBlockTableRecord>(it->objectId(), OdDbObject::kForRead);
      OdString line;
      line.format(u"name: \"%ls\"\n\nisUnloaded() = %ls\npathName()   = %ls\nxrefStatus() = %ls\n",
                  block->getName().c_str(), block->isUnloaded() ? u"true" : u"false",
                  block->pathName().c_str(), statusText(block->xrefStatus()));
      cmd.io->putString(line);
    } catch (const OdError& error) {
      OdDbHostAppServices* services = cmd.database->appServices();
      cmd.io->putString(services ? services->formatMessage(error.code()) : error.description());
    }
  }
}
