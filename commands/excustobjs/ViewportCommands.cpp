// The viewport commands of the group "Viewports": ViewportsOnOff, CreateViewport,
// SetActiveViewport and DrawViewportFirst.
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTable.h"
#include "geometry/OdGeExtents2d.h"
#include "runtime/edit/OdEdException.h"

namespace
{
// A new viewport appended to the block.
OdDbViewportPtr appendViewport(const OdDbObjectId& space)
{
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForWrite)->appendEntity(viewport.get());
  return viewport;
}

// The ids a selection holds (none for no selection).
OdArray<OdDbObjectId> idsOf(const OdDbSelectionSetPtr& selection)
{
  return selection.isNull() ? OdArray<OdDbObjectId>() : selection->objectIdArray();
}

// The viewports picked at the prompt; "Nothing selected." when there is none.
OdArray<OdDbObjectId> pickViewports(OdDbUserIO* io)
{
  ViewportSelFilter filter;
  const OdArray<OdDbObjectId> ids = idsOf(io->select(OdString(u"Select a viewport:"), 2, nullptr, OdString(), &filter));
  if (ids.isEmpty()) io->putString(OdString(u"Nothing selected."));
  return ids;
}

// The layout of a paper-space block, open for write; "Not a layout." and null when the block
// names none.
OdDbLayoutPtr layoutForWrite(OdDbUserIO* io, const OdDbObjectId& space)
{
  OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForRead);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForWrite).get());
  if (layout.isNull()) io->putString(OdString(u"Not a layout."));
  return layout;
}
}  // namespace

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

void exCustCmdCreateViewport(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdDbObjectId space = cmd.database->getActiveLayoutBTRId();
  if (space == cmd.database->getModelSpaceId()) {
    cmd.io->putString(OdString(u"Can't create viewport in *ModelSpace."));
    return;
  }
  const OdInt32 choice = cmd.io->getKeyword(OdString(u"Create [Rect] viewport, viewport from [Object] or [Clone] viewport?"),
                                            OdString(u"Rect Object Clone"), -1);
  if (choice == 0) {
    OdGePoint3d first, second;
    try {
      first = cmd.io->getPoint(OdString(u"Specify first corner:"), 3);
      second = cmd.io->getPoint(OdString(u"Specify opposite corner:"), 11);
    } catch (const OdEdCancel&) {
      cmd.io->putString(OdString(u"Canceled."));
      return;
    }
    OdGeExtents2d box;
    box.addPoint(OdGePoint2d(first.x, first.y));
    box.addPoint(OdGePoint2d(second.x, second.y));
    OdDbViewportPtr viewport = appendViewport(space);
    const double width = box.maxPoint().x - box.minPoint().x, height = box.maxPoint().y - box.minPoint().y;
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setCenterPoint(OdGePoint3d(box.minPoint().x + width / 2, box.minPoint().y + height / 2, 0.0));
    viewport->zoomExtents();
  } else if (choice == 1) {
    const OdArray<OdDbObjectId> ids = idsOf(cmd.io->select(OdString(u"Select an entity:"), 2));
    if (ids.isEmpty()) {
      cmd.io->putString(OdString(u"Nothing selected."));
      return;
    }
    OdDbViewportPtr viewport = appendViewport(space);
    viewport->setNonRectClipEntityId(ids[0]);
    viewport->zoomExtents();
  } else if (choice == 2) {
    const OdArray<OdDbObjectId> ids = pickViewports(cmd.io);
    if (ids.isEmpty()) return;
    const OdGePoint3d corner = cmd.io->getPoint(OdString(u"Specify insertion point:"), 3);
    OdDbViewportPtr viewport = appendViewport(space);
    viewport->copyFrom(exCustOpenAs<OdDbViewport>(ids[0], OdDbObject::kForRead).get());
    // The insertion point becomes the copy's lower left corner.
    viewport->setCenterPoint(OdGePoint3d(corner.x + viewport->width() / 2, corner.y + viewport->height() / 2, corner.z));
  } else {
    cmd.io->putString(OdString(u"Bad input."));
    return;
  }
  cmd.io->putString(OdString(u"Completed."));
  exCustRegen(context);
}

void exCustCmdDrawViewportFirst(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdDbObjectId space = cmd.database->getActiveLayoutBTRId();
  if (space == cmd.database->getModelSpaceId()) {
    cmd.io->putString(OdString(u"Works only in PS."));
    return;
  }
  OdDbLayoutPtr layout = layoutForWrite(cmd.io, space);
  if (layout.isNull()) return;
  const bool first = layout->drawViewportsFirst();
  OdString prompt;
  prompt.format(u"New value [True/False] <%ls>:", first ? u"true" : u"false");
  layout->setDrawViewportsFirst(cmd.io->getKeyword(prompt, OdString(u"True False"), first ? 0 : 1) == 0);
  cmd.io->putString(OdString(u"Completed."));
  exCustRegen(context);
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
      picked = pickViewports(cmd.io);
      if (picked.isEmpty()) return;
    }
    OdDbLayoutPtr layout = layoutForWrite(cmd.io, space);
    if (layout.isNull()) return;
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
