// XrefBind, XrefDetach and XrefStatus of the group "DrxDebug": the block records of external
// references bound, detached and described; and XrefExport: a drawing inserted as a block,
// shown whole and exported to DWF.
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "export/dwf/DwfExport.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/xref/OdDbXrefOperations.h"

namespace
{
const OdChar kSelectBlock[] = u"Select a block <done>:";

const OdChar* statusText(OdDbBlockTableRecord::XrefStatus status)
{
  // The order must match the numeric values of the enumeration, since the status is used as the
  // index; a value outside 0 to 5 gives an empty text.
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
  // Only the first id is opened, however many were selected; an iterator that is done at once
  // stands for an empty selection.
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  return it->done() ? OdDbObjectPtr() : it->objectId().openObject(OdDbObject::kForWrite);
}
}  // namespace

// Handles each selected block by itself: one that is no external reference, is not resolved or is
// cancelled gets a line of explanation, and the loop goes on with the next.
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
      // Index 0, Bind, is the default. Cancel skips this block alone, not the rest of the
      // selection.
      const OdInt32 choice = cmd.io->getKeyword(prompt, OdString(u"Bind Insert Cancel"), 0);
      if (choice == 2) {
        line.format(u"\"%ls\" block is skipped.", name.c_str());
      } else {
        line.format(u"Used \"%ls\" for \"%ls\" block.", choice == 1 ? u"Insert" : u"Bind", name.c_str());
        // Printed before the bind, so that it stands ahead of any warning the bind gives; the jump
        // to the next block then passes over the shared output below, which would print it a
        // second time.
        cmd.io->putString(line);
        // A failed bind warns the host itself.
        bindXref(block.get(), choice == 1);
        continue;
      }
    }
    cmd.io->putString(line);
  }
}

// Detaches one block record, the first selected. An empty selection ends quietly, while a failed
// detach is raised as an error to the caller.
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

// Describes each selected object that opens as a block record. No class filter is given to the
// selection, so the type is checked on opening.
void exCustCmdXrefStatus(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select xref block"), 384);
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next()) {
    // The guard is inside the loop: an error on one object is printed in place of its description
    // and the following ones are still handled.
    try {
      OdDbBlockTableRecordPtr block =
          exCustOpenAs<OdDbBlockTableRecord>(it->objectId(), OdDbObject::kForRead);
      OdString line;
      line.format(u"name: \"%ls\"\n\nisUnloaded() = %ls\npathName()   = %ls\nxrefStatus() = %ls\n",
                  block->getName().c_str(), block->isUnloaded() ? u"true" : u"false",
                  block->pathName().c_str(), statusText(block->xrefStatus()));
      cmd.io->putString(line);
    } catch (const OdError& error) {
      // The host's wording of the error code is preferred; without host services the error's own
      // description is printed.
      OdDbHostAppServices* services = cmd.database->appServices();
      cmd.io->putString(services ? services->formatMessage(error.code()) : error.description());
    }
  }
}

// Works in a fixed order: the file is inserted as a block and referenced in model space, the
// active view is zoomed to what is then there, and the active layout is exported as a single page.
void exCustCmdXrefExport(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdString source = cmd.io->getFilePath(OdString(u"Select xref"), 0, OdString(u"Select xref"), OdString(u"dwg"),
                                              OdString(), OdString(u"DWG files (*.dwg)|*.dwg"));
  OdDbDatabasePtr inserted = cmd.database->appServices()->readFile(source, false, false, 0x40, OdString());
  OdDbObjectId blockId;
  // The insert fills in the id of the new block definition, which the reference below needs; the
  // definition alone would show nothing.
  cmd.database->insert(blockId, OdString(u"Xref"), inserted.get(), true);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(cmd.database.get());
  reference->setBlockTableRecord(blockId);
  model->appendEntity(reference.get());

  // The last record named "*Active" is the one shown.
  OdDbViewportTablePtr table = exCustOpenAs<OdDbViewportTable>(cmd.database->getViewportTableId(), OdDbObject::kForRead);
  OdDbViewportTableRecordPtr active;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbViewportTableRecordPtr record = exCustOpenAs<OdDbViewportTableRecord>(it->getRecordId(), OdDbObject::kForRead);
    // Several records may carry this name, one for each tile, and the case of the letters does not
    // matter. The loop does not stop at a match, so a later one replaces an earlier one.
    if (record->getName().compareNoCase(OdString(u"*Active")) != 0) continue;
    // The record is closed for read before the same id is opened for write; with the reader still
    // open the write would be refused.
    record.release();
    active = exCustOpenAs<OdDbViewportTableRecord>(it->getRecordId(), OdDbObject::kForWrite);
  }
  // Without an active record the zoom and the new extents are left out, and the export still runs.
  if (!active.isNull()) {
    OdAbstractViewPEPtr view = OdAbstractViewPE::castFrom(active.get());
    if (view.isNull()) throw OdError_NotThatKindOfClass(active->isA(), OdAbstractViewPE::desc());
    OdGeBoundBlock3d extents;
    if (view->viewExtents(active.get(), extents)) {
      // The extents are in the eye coordinates of the view before the zoom, which may move
      // its target.
      const OdGeMatrix3d eyeToWorld = view->eyeToWorld(active.get());
      // The zoom takes the extents while they are still in eye coordinates; they are moved to the
      // world only afterwards, with the matrix saved before it.
      view->zoomExtents(active.get(), &extents, 1.02);
      extents.transformBy(eyeToWorld);
      // The transform can leave the block turned against the world axes. Made into an axis-aligned
      // box, its minimum and maximum enclose everything: a square of side 2 turned by 45 degrees
      // becomes a box about 2.83 wide.
      extents.setToBox(true);
      cmd.database->setEXTMIN(extents.minPoint());
      cmd.database->setEXTMAX(extents.maxPoint());
    }
  }

  DwfExportOptions options;
  options.database = cmd.database.get();
  options.fileName = cmd.io->getFilePath(OdString(u"DWF path"), 1, OdString(u"DWF path"), OdString(u"DWF"), OdString(),
                                         OdString(u"DWF files (*.dwf)|*.dwf"));
  options.format = 1;
  options.version = 600;
  options.background = 0;
  DwfPageInfo page;
  page.layout = cmd.database->findActiveLayout(true);
  options.pageInfos.append(page);
  // The exporter reports its failure as a warning; the command's caller hears it as an error.
  OdArray<OdString> warnings;
  // The exporter gets the address of this local list, which stays alive through the call below.
  options.warnings = &warnings;
  // The first warning becomes the text of the error; a general text stands in when the exporter
  // gave none.
  if (!exportDwf(options)) throw OdError(warnings.isEmpty() ? OdString(u"DWF export failed") : warnings[0]);
}
