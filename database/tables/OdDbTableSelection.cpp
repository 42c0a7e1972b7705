// OdDbTable: the sub-selection of cells, the break settings, and the small conversions of
// override ids and cell edges that the table code shares.
#include <algorithm>
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "runtime/OdError.h"

namespace
{

// A range counts as present only when its top row and left column are both non-negative; the
// bottom and right are not examined.
bool isRange(const OdCellRange& range) { return range.m_topRow >= 0 && range.m_leftColumn >= 0; }
}  // namespace

// ---- sub-selection ----------------------------------------------------------------------------

void OdDbTableImpl::setSubSelection(int rowA, int rowB, int columnA, int columnB)
{
  // The corners may arrive in either order, so they are sorted first and the merge lookups below
  // can rely on min being the top left cell.
  m_subSelMinRow = std::min(rowA, rowB);
  m_subSelMaxRow = std::max(rowA, rowB);
  m_subSelMinColumn = std::min(columnA, columnB);
  m_subSelMaxColumn = std::max(columnA, columnB);
  // Only the two corner cells widen the range.
  OdDbFormattedTableData& data = *content();
  // If the top left cell lies in a merged block, the selection grows up and left to that block's
  // origin. With a merge over rows 1 to 2, a selection starting at row 2 starts at row 1 instead.
  const OdCellRange start = data.getMergeRange(m_subSelMinRow, m_subSelMinColumn);
  if (isRange(start)) {
    m_subSelMinRow = start.m_topRow;
    m_subSelMinColumn = start.m_leftColumn;
  }
  const OdCellRange end = data.getMergeRange(m_subSelMaxRow, m_subSelMaxColumn);
  if (isRange(end)) {
    m_subSelMaxRow = end.m_bottomRow;
    m_subSelMaxColumn = end.m_rightColumn;
  }
  m_hasSubSelection = true;
}

// Bounds are inclusive, zero-based indices, so the largest valid row is rows - 1 and a table with
// no rows or columns rejects every call. On eInvalidInput the previous selection stays as it was.
OdResult OdDbTable::setSubSelection(int minRow, int maxRow, int minColumn, int maxColumn)
{
  OdDbTableImpl* impl = writeImpl(this);
  const int rows = int(numRows()), columns = int(numColumns());
  if (minRow < 0 || maxRow < 0 || minColumn < 0 || maxColumn < 0 || minRow >= rows || maxRow >= rows ||
      minColumn >= columns || maxColumn >= columns)
    return eInvalidInput;
  impl->setSubSelection(minRow, maxRow, minColumn, maxColumn);
  return eOk;
}

OdResult OdDbTable::setSubSelection(const OdCellRange& range)
{
  return setSubSelection(range.m_topRow, range.m_bottomRow, range.m_leftColumn, range.m_rightColumn);
}

// The four outputs are written only on eOk; with no selection they keep the caller's values.
OdResult OdDbTable::getSubSelection(int& minRow, int& maxRow, int& minColumn, int& maxColumn) const
{
  const OdDbTableImpl* impl = readImpl(this);
  if (!impl->m_hasSubSelection) return eSubSelectionSetEmpty;
  minRow = impl->m_subSelMinRow;
  maxRow = impl->m_subSelMaxRow;
  minColumn = impl->m_subSelMinColumn;
  maxColumn = impl->m_subSelMaxColumn;
  return eOk;
}

// Without a selection the result is a default-constructed OdCellRange.
OdCellRange OdDbTable::subSelection() const
{
  const OdDbTableImpl* impl = readImpl(this);
  OdCellRange range;
  if (!impl->m_hasSubSelection) return range;
  range.m_topRow = impl->m_subSelMinRow;
  range.m_leftColumn = impl->m_subSelMinColumn;
  range.m_bottomRow = impl->m_subSelMaxRow;
  range.m_rightColumn = impl->m_subSelMaxColumn;
  return range;
}

bool OdDbTable::hasSubSelection() const { return readImpl(this)->m_hasSubSelection; }

void OdDbTable::clearSubSelection()
{
  OdDbTableImpl* impl = writeImpl(this);
  impl->m_hasSubSelection = false;
  // The getters test the flag, not these values; -1 just keeps stale indices from lingering.
  impl->m_subSelMinRow = impl->m_subSelMaxRow = impl->m_subSelMinColumn = impl->m_subSelMaxColumn = -1;
}

// ---- break settings ---------------------------------------------------------------------------

bool OdDbTable::isBreakEnabled() const { return (readImpl(this)->m_breakData.m_breakFlags & 1) != 0; }

// Only bit 0 is touched, so other options survive: flags 6 become 7 when enabled and 6 again when
// disabled.
void OdDbTable::enableBreak(bool enable)
{
  OdInt32& flags = writeImpl(this)->m_breakData.m_breakFlags;
  flags = enable ? (flags | 1) : (flags & ~1);
}

int OdDbTable::breakOptions() const { return readImpl(this)->m_breakData.m_breakFlags; }
// Replaces the whole word, including bit 0, so this call can also switch breaking on or off.
void OdDbTable::setBreakOptions(int options) { writeImpl(this)->m_breakData.m_breakFlags = options; }
int OdDbTable::breakFlowDirection() const { return readImpl(this)->m_breakData.m_flowDirection; }
void OdDbTable::setBreakFlowDirection(int direction) { writeImpl(this)->m_breakData.m_flowDirection = direction; }
double OdDbTable::breakSpacing() const { return readImpl(this)->m_breakData.m_spacing; }

void OdDbTable::setBreakSpacing(double spacing)
{
  // The negated comparison also rejects NaN, which a plain spacing < -1e-10 would let through.
  // Tiny negative rounding errors are accepted and stored unchanged.
  if (!(spacing >= -1e-10)) throw OdError(eInvalidInput);
  writeImpl(this)->m_breakData.m_spacing = spacing;
}

// ---- helpers ----------------------------------------------------------------------------------

double odTableCellTextChecksum(const OdString& text)
{
  // Each character's low byte is weighted by its 1-based position, so order matters: "AB" gives 65
  // + 132 = 197, "BA" gives 196. Empty text gives 0.
  double sum = 0.0;
  for (int i = 0; i < text.getLength(); ++i) sum += double(OdUInt32(text[i]) & 0xFF) * double(i + 1);
  return sum;
}

namespace
{
// The table-level id ranges: first id and count.
const OdInt32 kRanges[4][2] = {{1, 26}, {40, 18}, {70, 18}, {100, 18}};
}  // namespace

// Bits restart at 0 in each range, so ids 1, 40, 70 and 100 all map to bit 0 and the caller must
// keep track of which range a word belongs to. Id 43 gives 1 << 3 = 8; an id outside the ranges
// gives 0.
OdUInt32 odTableOverrideIdToBit(OdInt32 id)
{
  for (const auto& range : kRanges)
    if (id >= range[0] && id < range[0] + range[1]) return 1u << (id - range[0]);
  return 0;
}

// firstId must equal the start of a range. The lowest set bit wins, so word 24 with firstId 40
// gives 43; 0 means no match.
OdInt32 odTableBitToOverrideId(OdUInt32 word, OdInt32 firstId)
{
  for (const auto& range : kRanges) {
    if (range[0] != firstId) continue;
    for (OdInt32 k = 0; k < range[1]; ++k)
      if (word & (1u << k)) return range[0] + k;
  }
  return 0;
}

OdUInt32 odTableCellOverrideIdToBit(OdInt32 id) { return id >= 130 && id <= 147 ? 1u << (id - 130) : 0; }

// Reports just the lowest set bit among the 18 cell-level ones; higher bits are ignored.
OdInt32 odTableBitToCellOverrideId(OdUInt32 word)
{
  for (OdInt32 k = 0; k < 18; ++k)
    if (word & (1u << k)) return 130 + k;
  return 0;
}

// Each property owns four consecutive ids, one per edge, so property 1 with edge 4 gives 140 + 2 =
// 142. Edge 1 and unrecognised edges give the base id; an unknown property gives 0.
OdInt32 odTableGridOverrideId(int property, int cellEdge)
{
  const OdInt32 base = property == 0 ? 136 : property == 1 ? 140 : property == 2 ? 144 : 0;
  if (!base) return 0;
  return base + (cellEdge == 2 ? 1 : cellEdge == 4 ? 2 : cellEdge == 8 ? 3 : 0);
}

// Takes a single edge bit; a combination such as 3 gives 0. Only edge 2 changes value.
int odTableCellEdgeToGridEdge(int cellEdge)
{
  switch (cellEdge) {
    case 1: return 1;
    case 2: return 32;
    case 4: return 4;
    case 8: return 8;
    default: return 0;
  }
}

// Mask form of the mapping above: 15 becomes 1 + 4 + 8 + 32 = 45.
int odTableCellEdgesToGridEdges(int cellEdges) { return (cellEdges & (1 | 4 | 8)) | ((cellEdges & 2) ? 32 : 0); }

// Unknown grid edges fall back to cell edge 1, whereas the opposite conversion returns 0.
int odTableGridEdgeToCellEdge(int gridEdge)
{
  switch (gridEdge) {
    case 32: return 2;
    case 4: return 4;
    case 8: return 8;
    default: return 1;
  }
}

// Grid bits without a cell counterpart, such as 2 and 16, are dropped.
int odTableGridEdgesToCellEdges(int gridEdges) { return (gridEdges & (1 | 4 | 8)) | ((gridEdges & 32) ? 2 : 0); }

// Pairs 1 with 4 and 2 with 8; edge 4 is handled by the default.
int odTableOppositeCellEdge(int cellEdge)
{
  switch (cellEdge) {
    case 1: return 4;
    case 2: return 8;
    case 8: return 2;
    default: return 1;
  }
}
