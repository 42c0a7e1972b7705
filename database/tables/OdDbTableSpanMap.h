// The spans of a table's merged ranges, found once for a whole pass over its cells.
// Internal to database/tables/.
#pragma once
#include <algorithm>
#include <vector>
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"

// The spans of the merged ranges, found once per layout so that each cell's question costs
// the same whatever the number of ranges: 1 outside ranges, the span at a range's top-left
// cell, 0 for the cells it covers.
class OdDbTableSpanMap
{
public:
  explicit OdDbTableSpanMap(const OdDbTable* table)
  {
    OdDbTableContent& content = *const_cast<OdDbTableImpl*>(readImpl(table))->content();
    m_rows = std::max(0, content.numRows());
    m_columns = std::max(0, content.numColumns());
    m_rowSpan.assign(size_t(m_rows) * size_t(m_columns), 1);
    m_columnSpan = m_rowSpan;
    m_widestRowSpan.assign(size_t(m_rows), 1);
    // Ranges never overlap, so each cell is written once at most: linear in the cells.
    for (const OdCellRange& range : readImpl(table)->contentData().m_mergedRanges) {
      const int top = std::max(range.m_topRow, 0), left = std::max(range.m_leftColumn, 0);
      const int bottom = std::min(range.m_bottomRow, m_rows - 1), right = std::min(range.m_rightColumn, m_columns - 1);
      if (range.m_topRow < 0 || range.m_leftColumn < 0 || top > bottom || left > right) continue;
      if (top == bottom && left == right) continue;
      for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
          m_rowSpan[at(r, c)] = 0;
          m_columnSpan[at(r, c)] = 0;
        }
      // The spans as the range claims them; sums over them stop at the grid's end.
      m_rowSpan[at(top, left)] = range.m_bottomRow - range.m_topRow + 1;
      m_columnSpan[at(top, left)] = range.m_rightColumn - range.m_leftColumn + 1;
      m_widestRowSpan[size_t(top)] = std::max(m_widestRowSpan[size_t(top)], m_rowSpan[at(top, left)]);
    }
  }
  int rows() const { return m_rows; }
  int columns() const { return m_columns; }
  bool covered(int r, int c) const { return m_rowSpan[at(r, c)] == 0; }
  int rowSpan(int r, int c) const { return m_rowSpan[at(r, c)]; }
  int columnSpan(int r, int c) const { return m_columnSpan[at(r, c)]; }
  // The largest row span that starts in the row.
  int widestRowSpan(int r) const { return m_widestRowSpan[size_t(r)]; }

private:
  size_t at(int r, int c) const { return size_t(r) * size_t(m_columns) + size_t(c); }
  int m_rows = 0, m_columns = 0;
  std::vector<int> m_rowSpan, m_columnSpan, m_widestRowSpan;
};
