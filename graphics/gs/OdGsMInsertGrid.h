// OdGsMInsertGrid: the grid of a multiple insert, as the graphics model's accessor reads it
// from the drawing.
#pragma once
#include <functional>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbStub;

class OdGiWorldDraw;

struct OdGsMInsertGrid
{
  int columns = 1, rows = 1;
  double columnStep = 0.0, rowStep = 0.0;   // between cells, in the block's coordinates
  OdGeMatrix3d blockTransform;
  OdDbStub* blockId = nullptr;   // the block the cells show (null: its recording is not kept)
  // Draws one copy of the block's entities, each with its own traits, as the insert does.
  std::function<void(OdGiWorldDraw*)> drawBlock;
  // Draws each of the insert's attributes as a nested drawable, in the insert's order, as the
  // insert does in every cell (null: it has none).
  std::function<void(OdGiWorldDraw*)> drawAttributes;
  // The place of cell (row, column) in the block's coordinates.
  OdGeVector3d offset(int row, int column) const
  {
    return OdGeVector3d(column * columnStep, row * rowStep, 0.0);
  }
};
