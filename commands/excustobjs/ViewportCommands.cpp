// The viewport commands ViewportsOnOff and SetActiveViewport of the group "Viewports".
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTable.h"

void exCustCmdViewportsOnOff(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  ViewportSelFilter filter;
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select a viewport(s):"), 0, nullptr, OdString(), &filter);
  const OdArray<OdDbObjectId> ids = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
  if (ids.isEmpty()) {
    cmd.io->putString(OdString(u"Nothing selected."));
    return;
  }
  OdString line;
  line.format(u"Selected %u viewports.", unsigned(ids.size()));
  cmd.io->putString(line);
  const OdInt32 choice = cmd.io->getKeyword(OdString(u"[On]/[Off] viewports or [List] current values?"),
                                            OdString(u"On Off List"), -1);
  const bool list = choice == 2;
  for (unsigned i = 0; i < ids.size(); ++i) {
    OdDbViewportPtr viewport = exCustOpenAs<OdDbViewport>(ids[i], list ? OdDbObject::kForRead : OdDbObject::kForWrite);
    if (list) {
      line.format(u"Viewport %d: %ls.", int(i), viewport->isOn() ? u"On" : u"Off");
      cmd.io->putString(line);
    } else if (choice == 0) {
      viewport->setOn();
    } else {
      viewport->setOff();
    }
  }
  cmd.io->putString(OdString(u"Completed."));
  if (!list) exCustRegen(context);
}

void exCustCmdSetActiveViewport(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdDbObjectId space = cmd.database->getActiveLayoutBTRId();
  if (space != cmd.database->getModelSpaceId()) {
    const bool overall =
        cmd.io->getKeyword(OdString(u"[Select] OdDbViewport or set [Overall] viewport?"), OdString(u"Select Overall"), -1) == 1;
    OdArray<OdDbObjectId> picked;
    if (!overall) {
      ViewportSelFilter filter;
      OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select a viewport:"), 2, nullptr, OdString(), &filter);
      picked = selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
      if (picked.isEmpty()) {
        cmd.io->putString(OdString(u"Nothing selected."));
        return;
      }
    }
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForRead);
    OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForWrite).get());
    if (layout.isNull()) {
      cmd.io->putString(OdString(u"Not a layout."));
      return;
    }
    layout->setActiveViewportId(overall ? layout->overallViewportId() : picked[0]);
  } else {
    // Model space: the record after the active one becomes active, the first after the last.
    OdDbViewportTablePtr table = OdDbViewportTable::castFrom(cmd.database->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    if (table.isNull()) return;
    const OdDbObjectId active = table->activeViewportId();
    OdDbObjectId first, next;
    bool afterActive = false;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      const OdDbObjectId id = it->getRecordId();
      if (first.isNull()) first = id;
      if (afterActive) {
        next = id;
        break;
      }
      afterActive = id == active;
    }
    if (next.isNull()) next = first;
    if (next.isNull() || next == active) return;
    table->setActiveViewport(next);
  }
  cmd.io->putString(OdString(u"Completed."));
  exCustRegen(context);
}
