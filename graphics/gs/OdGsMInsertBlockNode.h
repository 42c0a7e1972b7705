// OdGsMInsertBlockNode: the cache node of a multiple insert: what its last recording did with
// the cells of its grid. The first cell draws the block; the others play what the first one
// drew, moved, unless the block drew something that cannot be played (texts, transforms,
// by-block linetypes ...): then each cell draws the block.
#pragma once
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsMInsertGrid.h"

class OdGsMInsertBlockNode : public OdGsBlockReferenceNode
{
public:
  KIT_RX_DECLARE(OdGsMInsertBlockNode);
  using OdGsBlockReferenceNode::OdGsBlockReferenceNode;
  void begin(const OdGsMInsertGrid& grid)
  {
    m_columns = grid.columns;
    m_rows = grid.rows;
    m_drawnCells = m_playedCells = 0;
  }
  void countDrawn() { ++m_drawnCells; }
  void countPlayed() { ++m_playedCells; }
  int columns() const { return m_columns; }
  int rows() const { return m_rows; }
  // Cells of the last recording that drew the block, and cells that played the first cell.
  int drawnCells() const { return m_drawnCells; }
  int playedCells() const { return m_playedCells; }

private:
  int m_columns = 0, m_rows = 0;
  int m_drawnCells = 0, m_playedCells = 0;
};
