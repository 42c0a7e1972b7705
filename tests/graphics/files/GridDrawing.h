// A multiple insert of a block of two short lines at (2, 2), its columns 6 apart and its rows 5
// apart, drawn through the graphics cache in a view that replays metafiles.
#pragma once
#include "database/entities/OdDbMInsertBlock.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "tests/graphics/files/ReferenceClip.h"
#include "tests/graphics/files/ReferenceSelection.h"

// A multiple insert of the block at the point, appended to the owner block (the drawing's model
// space when null), its columns and rows the steps apart; open for write.
inline OdDbMInsertBlockPtr appendGrid(RefDrawing& d, const OdDbObjectId& block, const OdGePoint3d& at, int columns,
                                      int rows, double columnStep, double rowStep,
                                      const OdDbObjectId& owner = OdDbObjectId())
{
  OdDbMInsertBlockPtr insert = OdDbMInsertBlock::createObject();
  insert->setDatabaseDefaults(d.db.get());
  insert->setBlockTableRecord(block);
  insert->setPosition(at);
  insert->setColumnCount(OdInt16(columns));
  insert->setRowCount(OdInt16(rows));
  insert->setColumnSpacing(columnStep);
  insert->setRowSpacing(rowStep);
  OdDbBlockTableRecordPtr space = owner.isNull()
                                      ? d.space()
                                      : OdDbBlockTableRecord::castFrom(owner.openObject(OdDbObject::kForWrite).get());
  space->appendEntity(insert.get());
  return insert;
}

// Clips the insert to the rectangle between the corners (its block's coordinates), the clip
// enabled: the clip's filter, open for write.
inline OdDbSpatialFilterPtr clipToRectangle(OdDbBlockReference& r, const OdGePoint2d& low, const OdGePoint2d& high)
{
  OdGePoint2dArray boundary;
  for (const OdGePoint2d& p : {low, OdGePoint2d(high.x, low.y), high, OdGePoint2d(low.x, high.y)}) boundary.append(p);
  return clipReference(r, boundary, true);
}

struct GridDrawing
{
  RefDrawing d;
  OdDbObjectId block = d.block(OD_T("PART"), 2);
  OdDbObjectId grid;
  RefView c;
  // Clipped: by the block's unit square. Turned: by the rotation (radians) about its position.
  explicit GridDrawing(bool clipped = false, int columns = 3, int rows = 2, double rotation = 0.0)
  {
    OdDbMInsertBlockPtr insert = appendGrid(d, block, OdGePoint3d(2, 2, 0), columns, rows, 6.0, 5.0);
    insert->setRotation(rotation);
    grid = insert->objectId();
    if (clipped) clipReference(*insert);
    insert.release();
    c.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
  }
  bool draw()
  {
    if (!c.setUp(d)) return false;
    c.draw();
    return node() != nullptr;
  }
  OdGsMInsertBlockNode* node() const { return c.model->mInsertNode(grid.stub(), false); }
  ReplayView& view() const { return *dynamic_cast<ReplayView*>(c.view); }
  // A point of the block (block coordinates) in cell (r, c) of a grid that is not turned.
  static OdGePoint3d at(int r, int col, const OdGePoint3d& inBlock)
  {
    return inBlock + OdGeVector3d(2 + 6.0 * col, 2 + 5.0 * r, 0);
  }
  // On the block's first line, (0, 0) to (2, 0.5).
  static OdGePoint3d onLine(int r, int col, double x = 1.0) { return at(r, col, OdGePoint3d(x, x / 4, 0)); }
};
