// The viewport commands of the group "Viewports": ViewportsOnOff, CreateViewport,
// SetActiveViewport, DrawViewportFirst, CVPORTTest and RayEmitter.
#include "commands/excustobjs/ClassFilter.h"
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsView.h"
#include "runtime/edit/OdEdException.h"

namespace
{
// A new viewport appended to the block.
OdDbViewportPtr appendViewport(const OdDbObjectId& space)
{
  // The block record is open only for the append: its temporary pointer lets go at the end of the
  // statement, while the viewport stays open for the caller to set up.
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
  // The filter is a local handed over by address, so it has to live until the selection returns.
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
  // The cast gives null when the opened object is no layout, and so does an id that opens nothing;
  // the message is printed here, so callers only have to return on null.
  OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForWrite).get());
  if (layout.isNull()) io->putString(OdString(u"Not a layout."));
  return layout;
}
}  // namespace

// Switches the picked viewports on or off, or lists their state. One keyword answer is taken
// before the loop and holds for the whole selection.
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
  // The answer is the index in the keyword list: 0 for On, 1 for Off, 2 for List.
  const OdInt32 choice = cmd.io->getKeyword(OdString(u"[On]/[Off] viewports or [List] current values?"),
                                            OdString(u"On Off List"), -1);
  const bool list = choice == 2;
  for (unsigned i = 0; i < ids.size(); ++i) {
    // Listing changes nothing and opens for read; switching needs the viewport open for write.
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
  // A listing leaves the drawing as it was, so only a switch is followed by a regeneration.
  if (!list) exCustRegen(context);
}

// Adds a viewport to the active paper-space layout in one of three ways. Each branch finishes its
// prompts before it calls appendViewport, so an empty selection or a cancelled point leaves no
// half-made viewport in the block.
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
    // The box puts the two corners in order, so they may be picked in any sequence. Corners (10,
    // 8) and (2, 3) give the minimum (2, 3) and the maximum (10, 8), hence width 8, height 5 and
    // centre (6, 5.5).
    OdGeExtents2d box;
    box.addPoint(OdGePoint2d(first.x, first.y));
    box.addPoint(OdGePoint2d(second.x, second.y));
    OdDbViewportPtr viewport = appendViewport(space);
    const double width = box.maxPoint().x - box.minPoint().x, height = box.maxPoint().y - box.minPoint().y;
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setCenterPoint(OdGePoint3d(box.minPoint().x + width / 2, box.minPoint().y + height / 2, 0.0));
    // The zoom comes after size and centre are set, so that the view is fitted to the finished
    // rectangle.
    viewport->zoomExtents();
  } else if (choice == 1) {
    const OdArray<OdDbObjectId> ids = idsOf(cmd.io->select(OdString(u"Select an entity:"), 2));
    if (ids.isEmpty()) {
      cmd.io->putString(OdString(u"Nothing selected."));
      return;
    }
    OdDbViewportPtr viewport = appendViewport(space);
    // Only the first selected entity becomes the clip boundary; further picks are ignored.
    viewport->setNonRectClipEntityId(ids[0]);
    viewport->zoomExtents();
  } else if (choice == 2) {
    const OdArray<OdDbObjectId> ids = pickViewports(cmd.io);
    if (ids.isEmpty()) return;
    const OdGePoint3d corner = cmd.io->getPoint(OdString(u"Specify insertion point:"), 3);
    OdDbViewportPtr viewport = appendViewport(space);
    // The copy brings the size of the first picked viewport along with its old place, so the
    // centre is set afterwards. With width 8 and height 6, the corner (10, 20) gives the centre
    // (14, 23).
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

// Asks for the layout's flag that has viewports drawn first, offering the present value as the
// default.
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
  // Index 0 is True and 1 is False. The default is the index of the present value: when the flag
  // is false the default is 1, and 1 == 0 stores false again.
  layout->setDrawViewportsFirst(cmd.io->getKeyword(prompt, OdString(u"True False"), first ? 0 : 1) == 0);
  cmd.io->putString(OdString(u"Completed."));
  exCustRegen(context);
}

// In paper space the layout gets the picked or the overall viewport as its active one; in model
// space the command steps through the viewport table, one record per call.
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
    // The layout is opened for write only after the pick, so an empty pick returns without
    // touching it.
    OdDbLayoutPtr layout = layoutForWrite(cmd.io, space);
    if (layout.isNull()) return;
    // With Overall nothing was picked and the array is empty; its first element is read only on
    // the Select path.
    layout->setActiveViewportId(overall ? layout->overallViewportId() : picked[0]);
  } else {
    // Model space: the record after the active one becomes active, the first after the last.
    OdDbViewportTablePtr table = OdDbViewportTable::castFrom(cmd.database->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    if (table.isNull()) return;
    const OdDbObjectId active = table->activeViewportId();
    OdDbObjectId first, next;
    bool afterActive = false;
    // Finds the successor of the active record in table order. For records A, B, C with B active,
    // the step after B delivers C; with C active the loop ends without a successor and the first
    // record, A, is taken.
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      const OdDbObjectId id = it->getRecordId();
      if (first.isNull()) first = id;
      // The flag is tested before it is updated for this record; the other way round the active
      // record would be taken as its own successor.
      if (afterActive) {
        next = id;
        break;
      }
      afterActive = id == active;
    }
    if (next.isNull()) next = first;
    // Null means an empty table, and equality means the active record is the only one: there is
    // nothing to switch, so neither message nor regeneration follows.
    if (next.isNull() || next == active) return;
    table->setActiveViewport(next);
  }
  cmd.io->putString(OdString(u"Completed."));
  exCustRegen(context);
}

namespace
{
// The viewports of the block in list order, erased ones too.
OdArray<OdDbViewportPtr> viewportsOf(const OdDbObjectId& space)
{
  OdArray<OdDbViewportPtr> out;
  OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForRead);
  // Both the creation and each step must be told not to skip erased entities; a step with the
  // default would lose them after the first position.
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, false); !it->done(); it->step(true, false)) {
    // The second argument lets erased objects open too. Entities of other classes fail the cast
    // and are left out. The viewports returned are still open for read, until the caller drops the
    // pointers.
    OdDbViewportPtr viewport = OdDbViewport::castFrom(it->objectId().openObject(OdDbObject::kForRead, true).get());
    if (!viewport.isNull()) out.append(viewport);
  }
  return out;
}

// "%d number(handle: %s, erased: %d)" and the tail.
OdString viewportLine(int index, const OdDbObjectId& id, const OdString& tail)
{
  OdString line;
  line.format(u"%d number(handle: %ls, erased: %d) %ls", index, odDbHandleToStr(id.getHandle()).c_str(), id.isErased() ? 1 : 0,
              tail.c_str());
  return line;
}

OdString numberText(int number)
{
  OdString text;
  text.format(u"%d", number);
  return text;
}

// The line from the start to the end, appended to the block.
void appendLine(const OdDbObjectId& space, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForWrite)->appendEntity(line.get());
}

// The camera of a view: what the rays through device points need.
struct ViewRays
{
  // The inverse of the view's world-to-device matrix; it takes device points back into the
  // drawing.
  OdGeMatrix3d deviceToWorld;
  OdGePoint3d position;
  OdGeVector3d direction;   // unit, from the position towards the target
  bool perspective = false;
  double depth = 0.0;       // the projection's depth term

  // The ray through the device point: its base point and unit direction.
  void ray(int x, int y, OdGePoint3d& base, OdGeVector3d& along) const
  {
    // In perspective the rays all start at the camera and run through the world image of the
    // device point. In a parallel view the direction comes from the same point at depths 0 and 1,
    // and the base lies one unit before the first of them, against the view direction.
    if (perspective) {
      base = position;
      along = (deviceToWorld * OdGePoint3d(x, y, depth)) - position;
    } else {
      const OdGePoint3d a = deviceToWorld * OdGePoint3d(x, y, 0.0), b = deviceToWorld * OdGePoint3d(x, y, 1.0);
      base = a - direction;
      along = b - a;
    }
    // A vector of length zero has no direction to normalize and stays zero.
    if (!along.isZeroLength()) along.normalize();
  }
  // The four rays as lines 100 long, and the outline that joins them.
  void outline(const OdDbObjectId& space, const int corners[4][2]) const
  {
    OdGePoint3d bases[4];
    OdGeVector3d dirs[4];
    for (int i = 0; i < 4; ++i) {
      ray(corners[i][0], corners[i][1], bases[i], dirs[i]);
      appendLine(space, bases[i], bases[i] + dirs[i] * 100.0);
    }
    // Perspective rays share one base, so the outline joins their far ends, 100 along. Parallel
    // rays have separate bases, and the factor 0 joins those instead.
    const double k = perspective ? 100.0 : 0.0;
    for (int i = 0; i < 4; ++i) {
      // The remainder leads corner 3 back to corner 0 and closes the outline; the corners must
      // therefore come in order around the rectangle.
      const int j = (i + 1) % 4;
      appendLine(space, bases[i] + dirs[i] * k, bases[j] + dirs[j] * k);
    }
  }
};
}  // namespace

// Prints two lists of the layout's viewports: first their own numbers, then the value CVPORT takes
// when each one that is not erased is made active in turn.
void exCustCmdCVPORTTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdDbObjectId space = cmd.database->getActiveLayoutBTRId();
  if (space == cmd.database->getModelSpaceId()) {
    cmd.io->putString(OdString(u"Not implemented for *ModelSpace."));
    return;
  }
  OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForRead);
  OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForWrite).get());
  if (layout.isNull()) {
    cmd.io->putString(OdString(u"No layout."));
    return;
  }
  // The block is let go here because viewportsOf opens the same record again.
  block.release();
  cmd.io->putString(OdString(u"<<< number"));
  OdArray<OdDbViewportPtr> viewports = viewportsOf(space);
  for (unsigned i = 0; i < viewports.size(); ++i)
    cmd.io->putString(viewportLine(int(i), viewports[i]->objectId(), numberText(viewports[i]->number())));
  cmd.io->putString(OdString(u"<<< cvport"));
  // The loop below changes the active viewport with each entry; this id is kept to put it back at
  // the end.
  const OdDbObjectId active = layout->activeViewportId();
  viewports = viewportsOf(space);
  for (unsigned i = 0; i < viewports.size(); ++i) {
    // The id is taken first because the pointer is empty after the release. The release closes the
    // viewport before the layout makes it active.
    const OdDbObjectId id = viewports[i]->objectId();
    viewports[i].release();
    if (id.isErased()) {
      cmd.io->putString(viewportLine(int(i), id, OdString(u"ERASED")));
      continue;
    }
    layout->setActiveViewportId(id);
    // Read anew after each activation, as the variable follows the active viewport.
    const OdInt16 cvport = odDbGetSysVarByName(cmd.database.get(), OdString(u"CVPORT"))->getInt16();
    cmd.io->putString(viewportLine(int(i), id, numberText(cvport)));
  }
  layout->setActiveViewportId(active);
  cmd.io->putString(OdString(u"Completed."));
}

// Draws the camera of the active viewport as lines in the current space: four corner rays with
// their outline, the same for an inner rectangle, and the axis of view. It needs a graphics view
// attached to the viewport and ends with a message when there is none.
void exCustCmdRayEmitter(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdDbObjectId space = cmd.database->getActiveLayoutBTRId();
  OdGsView* view = nullptr;
  if (space != cmd.database->getModelSpaceId()) {
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(space, OdDbObject::kForRead);
    OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject().get());
    // Each link may be missing, the layout or its active viewport; either leaves the view null and
    // leads to the common message below.
    OdDbViewportPtr viewport = layout.isNull() ? OdDbViewportPtr() : OdDbViewport::castFrom(layout->activeViewportId().openObject().get());
    if (!viewport.isNull()) view = viewport->gsView();
  } else {
    OdDbViewportTablePtr table = OdDbViewportTable::castFrom(cmd.database->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportTableRecordPtr record =
        table.isNull() ? OdDbViewportTableRecordPtr() : OdDbViewportTableRecord::castFrom(table->activeViewportId().openObject().get());
    if (!record.isNull()) view = static_cast<OdGsView*>(record->gsView());
  }
  if (!view) {
    cmd.io->putString(OdString(u"No associated GsView found."));
    return;
  }
  ViewRays rays;
  const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
  // Without an inverse no device point can be taken back to the world, so the command fails here,
  // before a line is drawn.
  if (!toDevice.inverse(rays.deviceToWorld, 1e-300)) throw OdError(eInvalidInput);
  OdGsDeviceRect rect;
  view->getViewport(rect);
  const int x0 = rect.m_min.x, y0 = rect.m_min.y, x1 = rect.m_max.x, y1 = rect.m_max.y;
  rays.position = view->position();
  const OdGePoint3d target = view->target();
  rays.perspective = view->isPerspective();
  rays.depth = view->projectionMatrix()(2, 3);
  rays.direction = target - rays.position;
  if (!rays.direction.isZeroLength()) rays.direction.normalize();
  // The corners go around the rectangle, as the outline joins neighbours.
  const int whole[4][2] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  rays.outline(space, whole);
  // A quarter of the width and height in, rounded down as an arithmetic shift does.
  const int w = (x1 - x0) >> 2, h = (y0 - y1) >> 2;
  const int inner[4][2] = {{x0 + w, y1 + h}, {x1 - w, y1 + h}, {x1 - w, y0 - h}, {x0 + w, y0 - h}};
  rays.outline(space, inner);
  // The axis of view, drawn to the same length as the corner rays.
  appendLine(space, rays.position, rays.position + rays.direction * 100.0);
}
