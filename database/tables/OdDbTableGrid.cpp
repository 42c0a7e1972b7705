// OdDbTableImpl: the older cell grid of the table entity on its own: its cell records'
// overrides, the queries of a cell's properties with the fall-back to its row type, shared
// edges, merges, and the editing of cells, rows and columns that keeps merged ranges whole.
#include <algorithm>
#include <cmath>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "runtime/OdError.h"

namespace
{
using Cell = OdDbTableCellRecord;
// Answers and edits the properties of a table's grid of cells. A query looks first for the cell's
// own override and otherwise takes the value of the row type; the setters drop an override that
// equals that value. An edge between two cells is held by one of them, while flags on the other
// send queries across. A merged range is described by the spans of its top left cell, the head,
// and its other cells are marked m_isMerged. Edits of rows, columns and flag words call syncGrid()
// before they touch the arrays, and changes to the cells are reported through gridChanged().
const double kGridTolerance = 1e-10;
const double kPi = 3.141592653589793;
// The row type gridLineKindOf() compares with, and the one given to negative rows.
const int kData = 1;
// The kind of an edge property, 0 to 2, is the index into this array throughout the file.
const OdInt32 kEdgeBases[3] = {136, 140, 144};  // colour, lineweight, visibility

// The index of a cell edge (1 top, 2 right, 4 bottom, 8 left): 0 to 3.
int edgeIndex(int edge) { return edge == 2 ? 1 : edge == 4 ? 2 : edge == 8 ? 3 : 0; }
// For example the lineweight (1) of the left edge (8) is 140 + 3 = 143. The kind must have been
// checked, as it indexes the array directly.
OdInt32 edgeId(int kind, int edge) { return kEdgeBases[kind] + edgeIndex(edge); }

// Accepts exactly one edge; a mask such as 3 is refused, since a stored value belongs to a single
// edge.
bool isEdge(int edge) { return edge == 1 || edge == 2 || edge == 4 || edge == 8; }

void checkKind(int kind)
{
  if (kind < 0 || kind > 2) throw OdError(eInvalidInput);
}


bool isText(const Cell* cell) { return cell && cell->m_cellType == Cell::kTextCell; }
bool isBlock(const Cell* cell) { return cell && cell->m_cellType == Cell::kBlockCell; }
bool spansSeveral(const Cell& cell) { return OdUInt32(cell.m_mergedWidth) > 1 || OdUInt32(cell.m_mergedHeight) > 1; }

OdValue textValue(const OdString& text)
{
  OdValue value;
  value.set(text);
  return value;
}
}  // namespace

// ---- records ----------------------------------------------------------------------------------

void OdDbTableCellRecord::clearCellOverride(OdInt32 id)
{
  // An id the cell does not hold leaves the list unchanged.
  for (OdUInt32 i = 0; i < m_overrides.size(); ++i)
    if (m_overrides[i].m_propertyId == id) {
      m_overrides.removeAt(i);
      return;
    }
}

void OdDbTableCellRecord::copyContentFrom(const OdDbTableCellRecord& other)
{
  // Only content moves: the spans, the merged mark, the overrides and the edge flags stay those of
  // the receiving cell. Callers that move the head of a range set its spans afterwards.
  m_cellType = other.m_cellType;
  m_isAutoFit = other.m_isAutoFit;
  m_rotation = other.m_rotation;
  m_value = other.m_value;
  m_objectId = other.m_objectId;
  m_blockScale = other.m_blockScale;
  // From a text cell the attributes are not taken over, and the receiver keeps its own list.
  if (other.m_cellType == kBlockCell) m_attributes = other.m_attributes;
}

void OdDbTableCellRecord::rebuildOverrideFlags()
{
  // Bits are only added here. To lose stale ones the word has to be masked first, which
  // rebuildVirtualEdgeFlags() does for both callers.
  for (const OdDbTableOverrideEntry& entry : m_overrides) m_cellOverrideFlags |= odTableCellOverrideIdToBit(entry.m_propertyId);
}

void OdDbTableCellRecord::getOverrideIds(OdArray<int>& ids) const
{
  ids.clear();
  // Edges whose value lies on a neighbour have no entry in m_overrides, so their ids are taken
  // from the flag word; the cell's own entries follow.
  if (m_cellFlags != 0 && m_virtualEdgeFlags != 0) {
    for (int k = 0; k < 4; ++k) {
      // Bit k is the edge itself: k = 3 tests edge 8, the left one, and its ids are 139, 143 and
      // 147.
      if (!(m_cellFlags & m_virtualEdgeFlags & (1 << k))) continue;
      for (OdInt32 base : kEdgeBases)
        if (m_cellOverrideFlags & odTableCellOverrideIdToBit(base + k)) ids.push_back(base + k);
    }
  }
  for (const OdDbTableOverrideEntry& entry : m_overrides) ids.push_back(entry.m_propertyId);
}

// ---- queries ----------------------------------------------------------------------------------

namespace
{
// The cell at (row, column) or null; negative indexes are outside.
Cell* gridCell(OdDbTableImpl& d, int row, int column)
{
  // A cast of -1 would give 4294967295, so the sign is tested before the indexes become unsigned.
  if (row < 0 || column < 0) return nullptr;
  return d.cellAt(OdUInt32(row), OdUInt32(column));
}

Cell& gridCellOrThrow(OdDbTableImpl& d, int row, int column)
{
  Cell* cell = gridCell(d, row, column);
  if (!cell) throw OdError(eInvalidInput);
  return *cell;
}

int rowTypeOf(OdDbTableImpl& d, int row) { return row < 0 ? kData : d.gridRowTypeOf(OdUInt32(row)); }

// The cell's override of the id (text cells only when asked), or null.
const OdTableVariant* heldBy(OdDbTableImpl& d, int row, int column, OdInt32 id, bool textOnly = false)
{
  const Cell* cell = gridCell(d, row, column);
  // With textOnly, an override kept on a cell that is no text cell is passed over, and the caller
  // falls back to the row type.
  if (!cell || (textOnly && !isText(cell))) return nullptr;
  return cell->cellOverride(id);
}

// The neighbour across a cell edge, or null at the border.
Cell* neighbour(OdDbTableImpl& d, int row, int column, int edge)
{
  // Any value other than 1, 2 or 4 is taken as left; callers pass a single valid edge.
  switch (edge) {
    case 1: return gridCell(d, row - 1, column);
    case 2: return gridCell(d, row, column + 1);
    case 4: return gridCell(d, row + 1, column);
    default: return gridCell(d, row, column - 1);
  }
}

// The grid-line kind of a cell edge and the row type whose value applies to it.
void gridLineKindOf(OdDbTableImpl& d, int row, int column, int edge, int& kind, int& rowType)
{
  // The kinds given are 1 or 2 for a top edge, 4 or 2 for a bottom one, 8 or 16 for a left one and
  // 32 or 16 for a right one. The values 2 and 16 are the inner lines, so both cells beside an
  // inner line name the same kind.
  const Cell* cell = gridCell(d, row, column);
  const bool anchor = cell && !cell->m_isMerged;
  // The spans count only for a cell that is not covered; a covered cell is measured as a single
  // one.
  const OdInt64 height = anchor && cell->m_mergedHeight > 1 ? cell->m_mergedHeight : 1;
  const OdInt64 width = anchor && cell->m_mergedWidth > 1 ? cell->m_mergedWidth : 1;
  rowType = rowTypeOf(d, row);
  switch (edge) {
    case 1: {
      // The number of label rows shown is the index of the first data row. With both a title and a
      // header it is 2, so the top of row 2 is kind 1 and the top of row 3 is kind 2.
      const int labels = (d.effectiveTitleSuppressed() ? 0 : 1) + (d.effectiveHeaderSuppressed() ? 0 : 1);
      kind = rowType != kData || row == labels ? 1 : 2;
      break;
    }
    // The right edge of a range lies at its last column: with 5 columns, a cell in column 3 of
    // width 2 ends at 3 + 2 - 1 = 4 and so touches the border.
    case 2: kind = column + width - 1 >= OdInt64(d.m_numColumns) - 1 ? 32 : 16; break;
    case 4: {
      // A bottom edge belongs to the last row the range covers, so the row type is taken again
      // from there: a head in row 1 of height 3 uses row 3.
      const OdInt64 last = row + height - 1;
      rowType = rowTypeOf(d, int(last));
      kind = rowType != kData || last >= OdInt64(d.m_numRows) - 1 ? 4 : 2;
      break;
    }
    default: kind = column == 0 ? 8 : 16; break;
  }
}
}  // namespace

bool OdDbTableImpl::getGridCell(int row, int column, OdDbTableCellRecord& out)
{
  const Cell* cell = gridCell(*this, row, column);
  if (!cell) return false;
  // The caller gets a copy; when there is no such cell, out is left untouched.
  out = *cell;
  return true;
}

int OdDbTableImpl::gridCellType(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  return cell ? cell->m_cellType : 0;
}

int OdDbTableImpl::gridAlignment(int row, int column)
{
  // The pattern of the property queries: a held override wins, and a cell that holds none, or does
  // not exist, gets the row type's value.
  const OdTableVariant* held = heldBy(*this, row, column, 130);
  return held ? held->getInt16() : rowTypeAlignment(rowTypeOf(*this, row));
}

bool OdDbTableImpl::gridBackgroundColorNone(int row, int column)
{
  const OdTableVariant* held = heldBy(*this, row, column, 131);
  return held ? held->getBool() : rowTypeBackgroundColorNone(rowTypeOf(*this, row));
}

OdCmColor OdDbTableImpl::gridBackgroundColor(int row, int column)
{
  const OdTableVariant* held = heldBy(*this, row, column, 132);
  return held ? held->getCmColor() : rowTypeBackgroundColor(rowTypeOf(*this, row));
}

OdCmColor OdDbTableImpl::gridContentColor(int row, int column)
{
  const OdTableVariant* held = heldBy(*this, row, column, 133);
  return held ? held->getCmColor() : rowTypeContentColor(rowTypeOf(*this, row));
}

OdString OdDbTableImpl::gridTextString(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  if (!isText(cell)) return OdString();
  OdString text;
  // A value that cannot be had as a string is given in its formatted form.
  if (!cell->m_value.get(text)) text = cell->m_value.formattedValue();
  return text;
}

OdDbObjectId OdDbTableImpl::gridFieldId(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  // m_objectId serves both cell types: the field of a text cell and the block of a block cell. The
  // type test keeps one from being given out as the other.
  return isText(cell) ? cell->m_objectId : OdDbObjectId();
}

OdDbObjectId OdDbTableImpl::gridTextStyle(int row, int column)
{
  const OdTableVariant* held = heldBy(*this, row, column, 134, true);
  return held ? held->getObjectId() : rowTypeTextStyle(rowTypeOf(*this, row));
}

double OdDbTableImpl::gridTextHeight(int row, int column)
{
  const OdTableVariant* held = heldBy(*this, row, column, 135, true);
  return held ? held->getDouble() : rowTypeTextHeight(rowTypeOf(*this, row));
}

int OdDbTableImpl::gridTextRotation(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  // The answer is the number of quarter turns, 0 to 3. Any other angle gives -1, as does a cell
  // that holds no text.
  if (!isText(cell)) return -1;
  const double r = cell->m_rotation;
  if (std::fabs(r) <= kGridTolerance) return 0;
  if (std::fabs(r - kPi / 2) <= kGridTolerance) return 1;
  // A half turn is recognised with either sign.
  if (std::fabs(r - kPi) <= kGridTolerance || std::fabs(r + kPi) <= kGridTolerance) return 2;
  if (std::fabs(r - 3 * kPi / 2) <= kGridTolerance) return 3;
  return -1;
}

bool OdDbTableImpl::gridAutoFit(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  // Outside the grid and for text cells the answer is true.
  return isBlock(cell) ? cell->m_isAutoFit : true;
}

OdDbObjectId OdDbTableImpl::gridBlockId(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  return isBlock(cell) ? cell->m_objectId : OdDbObjectId();
}

double OdDbTableImpl::gridBlockScale(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  return isBlock(cell) ? cell->m_blockScale : 1.0;
}

double OdDbTableImpl::gridBlockRotation(int row, int column)
{
  // Not a block cell: 1.0, as the files' readers have always answered.
  const Cell* cell = gridCell(*this, row, column);
  return isBlock(cell) ? cell->m_rotation : 1.0;
}

void OdDbTableImpl::gridAttributeText(int row, int column, const OdDbObjectId& attDefId, OdString& text)
{
  const Cell* cell = gridCell(*this, row, column);
  if (isBlock(cell))
    for (const OdDbTableCellAttribute& a : cell->m_attributes)
      if (a.m_attDefId == attDefId) {
        text = a.m_text;
        return;
      }
  // Reached both for a cell that is no block cell and for an attribute it does not list; text is
  // then unchanged.
  throw OdError(eInvalidInput);
}

bool OdDbTableImpl::gridMergedRange(int row, int column, int* minRow, int* maxRow, int* minColumn, int* maxColumn)
{
  const Cell& cell = gridCellOrThrow(*this, row, column);
  // Writes the bounds, inclusive on both ends, to whichever pointers are not null. A head at row 2
  // of height 3 gives rows 2 to 4.
  auto give = [&](int r, int c, const Cell& anchor) {
    if (minRow) *minRow = r;
    if (maxRow) *maxRow = int(r + OdInt64(anchor.m_mergedHeight) - 1);
    if (minColumn) *minColumn = c;
    if (maxColumn) *maxColumn = int(c + OdInt64(anchor.m_mergedWidth) - 1);
    return true;
  };
  // A cell that is not covered answers from its own spans, without a search.
  if (!cell.m_isMerged) return spansSeveral(cell) ? give(row, column, cell) : false;
  const Cell fallback;
  // A covered cell does not know its head, so the search goes left along each row and then up. For
  // cell (3,4), a head at (2,3) of 2 rows by 3 columns reaches row 3 and column 5 and is taken.
  for (int r = row; r >= 0; --r)
    for (int c = column; c >= 0; --c) {
      const Cell* found = gridCell(*this, r, c);
      const Cell& k = found ? *found : fallback;
      // Covered and single cells can head no range.
      if (k.m_isMerged || !spansSeveral(k)) continue;
      if (r + OdInt64(OdUInt32(k.m_mergedHeight)) - 1 >= row && c + OdInt64(OdUInt32(k.m_mergedWidth)) - 1 >= column)
        return give(r, c, k);
    }
  // A covered cell that no head reaches has no range, so callers test the result as well as
  // m_isMerged.
  return false;
}

void OdDbTableImpl::gridValueType(int row, int column, int& dataType, int& unitType)
{
  const Cell* cell = gridCell(*this, row, column);
  // Both outputs keep the caller's values when the cell is missing or holds a block.
  if (!cell || isBlock(cell)) return;
  dataType = cell->m_value.dataType();
  unitType = cell->m_value.unitType();
}

OdValue OdDbTableImpl::gridValue(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  return cell ? cell->m_value : OdValue();
}

OdString OdDbTableImpl::gridValueFormat(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  const OdString format = cell ? cell->m_value.getFormat() : OdString();
  // An empty format means none was given for the cell, so the row type's applies.
  return format.isEmpty() ? rowTypeFormat(rowTypeOf(*this, row)) : format;
}

int OdDbTableImpl::gridMergedHeight(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  return cell ? cell->m_mergedHeight : 0;
}

int OdDbTableImpl::gridMergedWidth(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  return cell ? cell->m_mergedWidth : 0;
}

bool OdDbTableImpl::isGridCellMerged(int row, int column)
{
  const Cell* cell = gridCell(*this, row, column);
  return cell && cell->m_isMerged;
}

bool OdDbTableImpl::getGridCellOverrideIds(int row, int column, OdArray<int>& ids)
{
  const Cell* cell = gridCell(*this, row, column);
  if (!cell) return false;
  cell->getOverrideIds(ids);
  return true;
}

// ---- cell properties --------------------------------------------------------------------------

namespace
{
// Stores the override unless it equals the row type's value, which removes it.
void keepCellOverride(OdDbTableImpl& d, Cell& cell, OdInt32 id, bool sameAsRow, const OdTableVariant& value)
{
  // Dropping the equal value lets the cell follow later changes of its row type. The grid is
  // reported as changed in both cases.
  if (sameAsRow) cell.clearCellOverride(id);
  else cell.setCellOverride(id, value);
  d.gridChanged();
}
}  // namespace

void OdDbTableImpl::setGridAlignment(int row, int column, OdInt16 alignment)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  keepCellOverride(*this, cell, 130, alignment == rowTypeAlignment(rowTypeOf(*this, row)), odTableInt16Value(alignment));
}

void OdDbTableImpl::setGridBackgroundColorNone(int row, int column, bool none)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  keepCellOverride(*this, cell, 131, none == rowTypeBackgroundColorNone(rowTypeOf(*this, row)), odTableBoolValue(none));
}

void OdDbTableImpl::setGridBackgroundColor(int row, int column, const OdCmColor& color)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  keepCellOverride(*this, cell, 132, color == rowTypeBackgroundColor(rowTypeOf(*this, row)), odTableColorValue(color));
}

void OdDbTableImpl::setGridContentColor(int row, int column, const OdCmColor& color)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  keepCellOverride(*this, cell, 133, color == rowTypeContentColor(rowTypeOf(*this, row)), odTableColorValue(color));
}

void OdDbTableImpl::setGridTextStyle(int row, int column, const OdDbObjectId& textStyle)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  // gridTextStyle() and gridTextHeight() look at overrides of text cells only, so one set on
  // another cell would never be seen.
  if (!isText(&cell)) throw OdError(eInvalidInput);
  keepCellOverride(*this, cell, 134, textStyle == rowTypeTextStyle(rowTypeOf(*this, row)), odTableIdValue(textStyle));
}

void OdDbTableImpl::setGridTextHeight(int row, int column, double height)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  if (!isText(&cell)) throw OdError(eInvalidInput);
  // Heights are compared with a tolerance, so rounding noise does not leave an override that
  // equals the row type's value.
  const bool same = std::fabs(height - rowTypeTextHeight(rowTypeOf(*this, row))) <= kGridTolerance;
  keepCellOverride(*this, cell, 135, same, odTableDoubleValue(height));
}

// ---- shared edges -----------------------------------------------------------------------------

void OdDbTableImpl::setEdgeOverride(int row, int column, int edge, int kind, const OdTableVariant& value)
{
  checkKind(kind);
  if (!isEdge(edge)) throw OdError(eInvalidInput);
  Cell& cell = gridCellOrThrow(*this, row, column);
  Cell* other = neighbour(*this, row, column, edge);
  // The neighbour sees the shared line from its other side: the right edge of one cell is the left
  // edge of the next.
  const int opposite = odTableOppositeCellEdge(edge);
  // With both flags set, the value of this edge lies on the neighbour and is changed there, so the
  // line keeps a single holder.
  if ((cell.m_cellFlags & edge) && (cell.m_virtualEdgeFlags & edge)) {
    if (other) other->setCellOverride(edgeId(kind, opposite), value);
  } else {
    cell.setCellOverride(edgeId(kind, edge), value);
    cell.m_cellFlags = OdUInt8(cell.m_cellFlags | edge);
    // The neighbour is marked as seeing this edge through the other cell. A colour on the right
    // edge (2) of cell (1,1) is stored there as 137; cell (1,2) gets the flag 8 in both words and
    // the override bit of 139, but no entry.
    if (other) {
      other->m_cellFlags = OdUInt8(other->m_cellFlags | opposite);
      other->m_virtualEdgeFlags = OdUInt8(other->m_virtualEdgeFlags | opposite);
      other->m_cellOverrideFlags |= odTableCellOverrideIdToBit(edgeId(kind, opposite));
    }
  }
  gridChanged();
}

void OdDbTableImpl::clearEdgeOverride(int row, int column, int edge, int kind)
{
  checkKind(kind);
  if (!isEdge(edge)) throw OdError(eInvalidInput);
  Cell& cell = gridCellOrThrow(*this, row, column);
  Cell* other = neighbour(*this, row, column, edge);
  const int opposite = odTableOppositeCellEdge(edge);
  // The value is removed where setEdgeOverride() put it. The edge flags stay, because they are
  // shared by colour, lineweight and visibility, and another kind may still need them to be found.
  if ((cell.m_cellFlags & edge) && (cell.m_virtualEdgeFlags & edge)) {
    if (other) other->clearCellOverride(edgeId(kind, opposite));
  } else {
    cell.clearCellOverride(edgeId(kind, edge));
    // The neighbour held only the bit for this value, so nothing else is removed from it.
    if (other) other->m_cellOverrideFlags &= ~odTableCellOverrideIdToBit(edgeId(kind, opposite));
  }
  gridChanged();
}

namespace
{
// The value of an edge held by the cell or, for an edge stored on the neighbour, by the
// neighbour (null when neither holds one).
const OdTableVariant* edgeValue(OdDbTableImpl& d, int row, int column, int edge, int kind, bool bothFlags)
{
  const Cell* cell = gridCell(d, row, column);
  if (!cell || !isEdge(edge)) return nullptr;
  // A value of the cell's own comes before the neighbour's, whatever the flags say.
  if (const OdTableVariant* own = cell->cellOverride(edgeId(kind, edge))) return own;
  // The caller chooses how strict this is: for colours both flag words must name the edge, for
  // lineweight and visibility the virtual one is enough.
  const bool stored = (cell->m_virtualEdgeFlags & edge) && (!bothFlags || (cell->m_cellFlags & edge));
  if (!stored) return nullptr;
  const Cell* other = neighbour(d, row, column, edge);
  return other ? other->cellOverride(edgeId(kind, odTableOppositeCellEdge(edge))) : nullptr;
}
}  // namespace

OdCmColor OdDbTableImpl::gridEdgeColor(int row, int column, int edge)
{
  if (!gridCell(*this, row, column)) return OdCmColor();
  if (const OdTableVariant* held = edgeValue(*this, row, column, edge, 0, true)) return held->getCmColor();
  int kind = 0, rowType = kData;
  gridLineKindOf(*this, row, column, edge, kind, rowType);
  return rowTypeGridColor(kind, rowType);
}

OdInt16 OdDbTableImpl::gridEdgeLineweight(int row, int column, int edge)
{
  // A cell outside the grid gets this fixed answer before any edge or row type is looked at.
  if (!gridCell(*this, row, column)) return -2;
  if (const OdTableVariant* held = edgeValue(*this, row, column, edge, 1, false)) return held->getInt16();
  int kind = 0, rowType = kData;
  gridLineKindOf(*this, row, column, edge, kind, rowType);
  return OdInt16(rowTypeGridLineWeight(kind, rowType));
}

int OdDbTableImpl::gridEdgeVisibility(int row, int column, int edge)
{
  if (!gridCell(*this, row, column)) return 0;
  // The stored value is inverted: true means hidden. setGridEdgeVisibility() stores visibility !=
  // 1, so a 0 is kept as true and read back as 0.
  if (const OdTableVariant* held = edgeValue(*this, row, column, edge, 2, false)) return held->getBool() ? 0 : 1;
  int kind = 0, rowType = kData;
  gridLineKindOf(*this, row, column, edge, kind, rowType);
  return rowTypeGridVisibility(kind, rowType);
}

namespace
{
// For each edge of the mask, top to left: the row type's value clears, another value sets.
template <class Same>
void setEdges(OdDbTableImpl& d, int row, int column, int edges, int kind, const OdTableVariant& value,
              Same same)
{
  // Looked up for the exception alone: a bad cell throws even when the mask names no edge.
  gridCellOrThrow(d, row, column);
  for (int edge : {1, 2, 4, 8}) {
    if (!(edges & edge)) continue;
    int lineKind = 0, rowType = kData;
    // Found for each edge separately, since the edges of one cell can follow different grid lines:
    // the same colour may clear the override on one and set it on another.
    gridLineKindOf(d, row, column, edge, lineKind, rowType);
    if (same(lineKind, rowType)) d.clearEdgeOverride(row, column, edge, kind);
    else d.setEdgeOverride(row, column, edge, kind, value);
  }
}
}  // namespace

void OdDbTableImpl::setGridEdgeColor(int row, int column, int edges, const OdCmColor& color)
{
  setEdges(*this, row, column, edges, 0, odTableColorValue(color),
           [&](int kind, int rowType) { return color == rowTypeGridColor(kind, rowType); });
}

void OdDbTableImpl::setGridEdgeLineweight(int row, int column, int edges, OdInt16 lineWeight)
{
  // Lineweights are compared with the row type's before any are stored, as colours are.
  setEdges(*this, row, column, edges, 1, odTableInt16Value(lineWeight),
           [&](int kind, int rowType) { return lineWeight == rowTypeGridLineWeight(kind, rowType); });
}

void OdDbTableImpl::setGridEdgeVisibility(int row, int column, int edges, int visibility)
{
  // The comparison uses the visibility number itself; only the stored value is inverted.
  setEdges(*this, row, column, edges, 2, odTableBoolValue(visibility != 1),
           [&](int kind, int rowType) { return visibility == rowTypeGridVisibility(kind, rowType); });
}

// ---- blocks and merges ------------------------------------------------------------------------

void OdDbTableImpl::setGridBlock(int row, int column, const OdDbObjectId& blockId, bool autoFit)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  // The cell must already be of the block type, so setGridCellType() comes first.
  if (block.isNull() || !isBlock(&cell)) throw OdError(eInvalidInput);
  // A covered cell shows nothing, so a valid request for it is ignored rather than refused.
  if (cell.m_isMerged) return;
  cell.m_objectId = blockId;
  cell.m_isAutoFit = autoFit;
  if (block->hasAttributeDefinitions()) {
    OdInt16 index = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(it->entity().get());
      // Constant definitions get no entry and take no number: of three definitions with the second
      // one constant, the others get the indexes 1 and 2. The entries made here are the ones
      // setGridAttributeText() can later fill.
      if (definition.isNull() || definition->isConstant()) continue;
      OdDbTableCellAttribute entry;
      entry.m_attDefId = definition->objectId();
      entry.m_index = ++index;
      cell.m_attributes.push_back(entry);
    }
  }
  gridChanged();
}

void OdDbTableImpl::mergeGridCells(int topRow, int bottomRow, int leftColumn, int rightColumn)
{
  if (topRow < 0 || leftColumn < 0 || bottomRow < topRow || rightColumn < leftColumn ||
      OdUInt32(bottomRow) >= m_numRows || OdUInt32(rightColumn) >= m_numColumns)
    throw OdError(eInvalidInput);
  Cell& anchor = gridCellOrThrow(*this, topRow, leftColumn);
  // The far corner is looked up only to make sure it exists.
  gridCellOrThrow(*this, bottomRow, rightColumn);
  // A cell covered by another range cannot become a head.
  if (anchor.m_isMerged) throw OdError(eInvalidInput);
  // The border values of the range, read from its corner cells before the cells change.
  struct Border
  {
    OdCmColor color;
    OdInt16 lineWeight;
    int visibility;
  };
  // Read through the ordinary queries, so a border without overrides gives its row type's value.
  // It has to happen before the spans change, because the kind of a line depends on them.
  auto borderOf = [&](int row, int column, int edge) {
    return Border{gridEdgeColor(row, column, edge), gridEdgeLineweight(row, column, edge), gridEdgeVisibility(row, column, edge)};
  };
  // The head supplies the top and left borders, the top right cell the right one and the bottom
  // left cell the bottom one.
  const Border top = borderOf(topRow, leftColumn, 1), left = borderOf(topRow, leftColumn, 8);
  const Border right = borderOf(topRow, rightColumn, 2), bottom = borderOf(bottomRow, leftColumn, 4);
  Cell& head = *cellAt(OdUInt32(topRow), OdUInt32(leftColumn));
  // Rows 1 to 2 and columns 0 to 2 make a height of 2 and a width of 3.
  head.m_mergedHeight = bottomRow - topRow + 1;
  head.m_mergedWidth = rightColumn - leftColumn + 1;
  auto give = [&](int row, int column, int edge, const Border& b) {
    setGridEdgeColor(row, column, edge, b.color);
    setGridEdgeLineweight(row, column, edge, b.lineWeight);
    setGridEdgeVisibility(row, column, edge, b.visibility);
  };
  for (int r = topRow; r <= bottomRow; ++r)
    for (int c = leftColumn; c <= rightColumn; ++c) {
      if (r == topRow && c == leftColumn) continue;
      Cell& covered = *cellAt(OdUInt32(r), OdUInt32(c));
      covered.m_isMerged = true;
      // Only the head keeps the spans, so those of a former range inside this one are reset.
      covered.m_mergedWidth = covered.m_mergedHeight = 1;
      if (r == topRow) give(r, c, 1, top);
      if (c == leftColumn) give(r, c, 8, left);
      // The outer borders are carried on to the covered cells along them. The corners the values
      // were read from are left out: the top row for the right border, the left column for the
      // bottom one.
      if (c == rightColumn && r != topRow) give(r, c, 2, right);
      if (r == bottomRow && c != leftColumn) give(r, c, 4, bottom);
    }
  gridChanged();
}

void OdDbTableImpl::unmergeGridCells(int topRow, int bottomRow, int leftColumn, int rightColumn)
{
  if (topRow < 0 || leftColumn < 0 || bottomRow < topRow || rightColumn < leftColumn ||
      OdUInt32(bottomRow) >= m_numRows || OdUInt32(rightColumn) >= m_numColumns)
    throw OdError(eInvalidInput);
  const Cell& anchor = gridCellOrThrow(*this, topRow, leftColumn);
  gridCellOrThrow(*this, bottomRow, rightColumn);
  // The first cell must head a range. The bounds are the caller's and are not compared with its
  // spans.
  if (anchor.m_mergedWidth == 1 && anchor.m_mergedHeight == 1) throw OdError(eInvalidInput);
  for (int r = topRow; r <= bottomRow; ++r)
    for (int c = leftColumn; c <= rightColumn; ++c) {
      Cell& cell = *cellAt(OdUInt32(r), OdUInt32(c));
      // Every cell of the given bounds becomes a single one; its value and its overrides, those
      // given by the merge included, stay.
      cell.m_isMerged = false;
      cell.m_mergedWidth = cell.m_mergedHeight = 1;
    }
  gridChanged();
}

// ---- flag words -------------------------------------------------------------------------------

void OdDbTableImpl::rebuildVirtualEdgeFlags(OdUInt32 keptBits)
{
  syncGrid();
  for (OdUInt32 r = 0; r < m_cells.size(); ++r)
    for (OdUInt32 c = 0; c < m_cells[r].size(); ++c) {
      Cell& cell = m_cells[r][c];
      // Clears the bits to be derived again and keeps those in keptBits. This must come before the
      // cells' own rebuildOverrideFlags(), whose bits it would otherwise wipe.
      cell.m_cellOverrideFlags &= keptBits;
      for (int edge : {1, 2, 4, 8}) {
        // Only an edge marked in both words takes its value from across the line.
        if (!(cell.m_cellFlags & cell.m_virtualEdgeFlags & edge)) continue;
        const Cell* other = neighbour(*this, int(r), int(c), edge);
        if (!other) continue;
        // The bit is set only when the neighbour really holds a value for this kind, under the id
        // of its opposite edge.
        for (int kind = 0; kind < 3; ++kind)
          if (other->cellOverride(edgeId(kind, odTableOppositeCellEdge(edge))))
            cell.m_cellOverrideFlags |= odTableCellOverrideIdToBit(edgeId(kind, edge));
      }
    }
}

void OdDbTableImpl::rebuildGridFlags()
{
  syncGrid();
  // The four table words are emptied first, so that bits without an override do not outlive the
  // rebuild.
  m_tableOverrideFlags = m_borderColorOverrideFlags = m_borderLineweightOverrideFlags = m_borderVisibilityOverrideFlags = 0;
  purgeSuppressedRowOverrides();
  rebuildTableOverrideFlags();
  rebuildVirtualEdgeFlags();
  for (OdArray<Cell>& row : m_cells)
    for (Cell& cell : row) cell.rebuildOverrideFlags();
  gridChanged();
}

void OdDbTableImpl::rebuildLoadedGridFlags()
{
  syncGrid();
  rebuildTableOverrideFlags();
  // The mask clears the low 18 bits of each cell's word and keeps the higher ones as loaded.
  rebuildVirtualEdgeFlags(~0x3FFFFu);
  for (OdArray<Cell>& row : m_cells)
    for (Cell& cell : row) cell.rebuildOverrideFlags();
  // Only derived words change: the content made from the grid stays what it is.
}

// ---- cell contents ----------------------------------------------------------------------------

void OdDbTableImpl::setGridCellType(int row, int column, int type)
{
  Cell& cell = gridCellOrThrow(*this, row, column);
  if (type != Cell::kTextCell && type != Cell::kBlockCell) throw OdError(eInvalidInput);
  // Setting the type the cell already has changes nothing and reports nothing.
  if (cell.m_cellType == type) return;
  cell.m_cellType = type;
  // The object id changes meaning with the type, so a cell that turns to text drops its block,
  // which would otherwise be given out as its field.
  if (type == Cell::kBlockCell) cell.m_isAutoFit = true;
  else cell.m_objectId = OdDbObjectId();
  gridChanged();
}

void OdDbTableImpl::clearGridCellContent(int row, int column)
{
  // The cell becomes a text cell again, without block, attributes or field. Its value, spans and
  // overrides stay; clearGridCellValue() empties the value.
  Cell& cell = gridCellOrThrow(*this, row, column);
  cell.m_attributes.clear();
  cell.m_rotation = 0.0;
  cell.m_objectId = OdDbObjectId();
  cell.m_blockScale = 1.0;
  cell.m_cellType = Cell::kTextCell;
  gridChanged();
}

namespace
{
// The shared precondition of the text setters: the cell must exist and hold text, or eInvalidInput
// is thrown before anything changes.
Cell& textCell(OdDbTableImpl& d, int row, int column)
{
  Cell& cell = gridCellOrThrow(d, row, column);
  if (!isText(&cell)) throw OdError(eInvalidInput);
  return cell;
}

// The same for the setters of block cells.
Cell& blockCell(OdDbTableImpl& d, int row, int column)
{
  Cell& cell = gridCellOrThrow(d, row, column);
  if (!isBlock(&cell)) throw OdError(eInvalidInput);
  return cell;
}
}  // namespace

void OdDbTableImpl::setGridCellText(int row, int column, const OdString& text)
{
  Cell& cell = textCell(*this, row, column);
  // Text for a covered cell is dropped without an error, so a range shows only its head's text.
  if (cell.m_isMerged) return;
  cell.m_value = textValue(text);
  gridChanged();
}

void OdDbTableImpl::setGridFieldId(int row, int column, const OdDbObjectId& fieldId)
{
  textCell(*this, row, column).m_objectId = fieldId;
  gridChanged();
}

void OdDbTableImpl::setGridRotationQuarter(int row, int column, int quarter)
{
  Cell& cell = textCell(*this, row, column);
  if (quarter < 0 || quarter > 3) throw OdError(eInvalidInput);
  // The inverse of gridTextRotation(): 3 is stored as 3 * pi / 2, which that query gives back as
  // 3.
  cell.m_rotation = quarter * (kPi / 2);
  gridChanged();
}

void OdDbTableImpl::setGridAutoFit(int row, int column, bool autoFit)
{
  blockCell(*this, row, column).m_isAutoFit = autoFit;
  gridChanged();
}

void OdDbTableImpl::setGridBlockScale(int row, int column, double scale)
{
  blockCell(*this, row, column).m_blockScale = scale;
  gridChanged();
}

void OdDbTableImpl::setGridBlockRotation(int row, int column, double angle)
{
  blockCell(*this, row, column).m_rotation = angle;
  gridChanged();
}

void OdDbTableImpl::setGridAttributeText(int row, int column, const OdDbObjectId& attDefId, const OdString& text)
{
  Cell& cell = blockCell(*this, row, column);
  // Only an attribute the cell already lists can be filled; an unknown definition throws and adds
  // no entry.
  for (OdDbTableCellAttribute& a : cell.m_attributes)
    if (a.m_attDefId == attDefId) {
      a.m_text = text;
      gridChanged();
      return;
    }
  throw OdError(eInvalidInput);
}

void OdDbTableImpl::setGridCellValue(int row, int column, const OdValue& value)
{
  // The four value setters ignore a missing cell instead of throwing, and test neither the cell's
  // type nor whether it is covered.
  if (Cell* cell = gridCell(*this, row, column)) {
    cell->m_value = value;
    gridChanged();
  }
}

void OdDbTableImpl::setGridCellValueText(int row, int column, const OdString& text)
{
  if (Cell* cell = gridCell(*this, row, column)) {
    cell->m_value = textValue(text);
    gridChanged();
  }
}

void OdDbTableImpl::clearGridCellValue(int row, int column)
{
  if (Cell* cell = gridCell(*this, row, column)) {
    cell->m_value = OdValue();
    gridChanged();
  }
}

void OdDbTableImpl::setGridValueFormat(int row, int column, const OdString& format)
{
  if (Cell* cell = gridCell(*this, row, column)) {
    // The format is kept in the value, so a later setter that replaces the value replaces it too.
    cell->m_value.setFormat(format);
    gridChanged();
  }
}

// ---- rows and columns -------------------------------------------------------------------------

namespace
{
// A merged range with inclusive bounds. When merged is false the bounds are still 0 and mean
// nothing.
struct Range
{
  bool merged = false;
  int minRow = 0, maxRow = 0, minColumn = 0, maxColumn = 0;
};

Range rangeOf(OdDbTableImpl& d, int row, int column)
{
  Range range;
  // Throws for a cell outside the grid, so the callers test their indexes first.
  range.merged = d.gridMergedRange(row, column, &range.minRow, &range.maxRow, &range.minColumn, &range.maxColumn);
  return range;
}

// The count of inserted or deleted items: at least 1, and no more than a grid can hold.
void checkCount(int count, OdUInt64 present)
{
  // Added in 64 bits, so the sum cannot wrap before it is compared; the total has to fit a signed
  // 32-bit index.
  if (count < 1 || present + OdUInt64(count) > 0x7FFFFFFFu) throw OdError(eInvalidInput);
}
}  // namespace

void OdDbTableImpl::insertGridColumns(int index, double width, int count)
{
  syncGrid();
  // A table without rows still has columns, so their number then comes from m_numColumns.
  const OdUInt32 cellsOfRow0 = m_cells.isEmpty() ? m_numColumns : m_cells[0].size();
  // An index equal to the size appends. Without rows there is no size to compare with, and the
  // insertion of the widths clamps the index below.
  if (index < 0 || (!m_cells.isEmpty() && OdUInt32(index) > cellsOfRow0)) throw OdError(eInvalidInput);
  checkCount(count, cellsOfRow0);
  const OdUInt32 at = OdUInt32(index);
  // One column for each pass, so that each sees the ranges as the last one left them. Appending
  // two columns to three takes the end branch first; the second pass finds four columns and index
  // 3 is then an inner one.
  for (int n = 0; n < count; ++n) {
    const OdUInt32 columns = m_cells.isEmpty() ? 0 : m_cells[0].size();
    if (at != 0 && at != columns) {
      // An inner column: ranges crossing the insertion widen over the new cells.
      for (OdUInt32 r = 0; r < m_cells.size(); ++r) {
        // A row shorter than the first has no cell to shift and just grows by one at its end.
        if (at >= m_cells[r].size()) {
          m_cells[r].insertAt(std::min(at, m_cells[r].size()), Cell());
          continue;
        }
        const Range range = rangeOf(*this, int(r), int(at));
        // The range and a copy of the cell are taken first, because the insertion moves the cells
        // and may move the whole array.
        const Cell former = m_cells[r][at];
        m_cells[r].insertAt(at, Cell());
        Cell& made = m_cells[r][at];
        if (former.m_isMerged && range.merged && OdUInt32(range.minColumn) < at) {
          made.m_isMerged = true;
          // Only the head's own row adds to the width, so a range of several rows widens once.
          // With a head at (0,1) of 2 rows by 3 columns and an insertion at 2, row 0 makes the
          // width 4 and row 1 only covers its new cell.
          if (OdUInt32(range.minRow) == r) m_cells[r][OdUInt32(range.minColumn)].m_mergedWidth += 1;
        } else if (!former.m_isMerged && former.m_mergedWidth > 1) {
          // The range widens to the left: the new cell heads it with the former head's value.
          made.m_mergedHeight = former.m_mergedHeight;
          // The range now starts at the new cell, one column further left than the former head
          // stands after the shift.
          made.m_mergedWidth = former.m_mergedWidth + 1;
          made.m_value = former.m_value;
          Cell& moved = m_cells[r][at + 1];
          moved.m_value = textValue(OdString());
          moved.m_mergedWidth = moved.m_mergedHeight = 1;
          moved.m_isMerged = true;
        } else if (former.m_isMerged && range.merged && OdUInt32(range.minColumn) == at) {
          // A lower row of a range that the head's row widened: its new cell is covered too.
          const Cell& head = m_cells[OdUInt32(range.minRow)][at];
          // Depends on the rows being taken from top to bottom: the head's row has already put the
          // new head in this column.
          if (OdUInt32(range.minRow) < r && !head.m_isMerged && head.m_mergedWidth > 1) made.m_isMerged = true;
        }
      }
    } else {
      // The start or the end: only a title row of one merged cell needs care.
      const bool titleWhole = !m_cells.isEmpty() && !effectiveTitleSuppressed() && !m_cells[0].isEmpty() &&
                              OdUInt32(m_cells[0][0].m_mergedWidth) == m_cells[0].size() && m_cells[0][0].m_mergedHeight == 1;
      // Spans are counted from the head, so ranges that merely move right need no change. Whether
      // the title filled its row had to be settled before this, as the insertion changes the row's
      // size.
      for (OdArray<Cell>& row : m_cells) row.insertAt(std::min(at, row.size()), Cell());
      if (titleWhole) {
        OdArray<Cell>& title = m_cells[0];
        if (at != 0) {
          // The title takes in the new last cell: it is covered and the head is one wider.
          title[title.size() - 1].m_isMerged = true;
          title[0].m_mergedWidth += 1;
        } else {
          Cell& head = title[0];
          Cell& former = title[1];
          // At the start the new cell takes over as head with the title's content. A title over 3
          // columns then has width 4, and the former head becomes a covered cell.
          head.copyContentFrom(former);
          head.m_mergedWidth = OdInt32(title.size());
          head.m_mergedHeight = 1;
          former.m_isMerged = true;
          former.m_mergedWidth = former.m_mergedHeight = 1;
        }
      }
    }
  }
  // The widths are inserted once all cells are in place, and the column count is then taken from
  // them.
  for (int n = 0; n < count; ++n) m_columnWidths.insertAt(std::min(at, m_columnWidths.size()), width);
  m_numColumns = m_columnWidths.size();
  gridChanged();
}

void OdDbTableImpl::deleteGridColumns(int index, int count)
{
  syncGrid();
  if (m_cells.isEmpty()) throw OdError(eInvalidIndex);
  // At least one column must remain to the right of those deleted. Of 4 columns, index 1 with
  // count 2 passes, as 1 + 2 + 1 = 4; index 2 with count 2 gives 5 and is refused.
  if (index < 0 || count < 1 || OdUInt64(index) + OdUInt64(count) + 1 > m_cells[0].size()) throw OdError(eInvalidInput);
  const OdUInt32 at = OdUInt32(index);
  for (int n = 0; n < count; ++n) {
    for (OdUInt32 r = 0; r < m_cells.size(); ++r) {
      if (at >= m_cells[r].size()) continue;
      const Range range = rangeOf(*this, int(r), int(at));
      // A copy, as its content may have to move to the next cell before this one is removed.
      const Cell cell = m_cells[r][at];
      if (cell.m_isMerged && range.merged) {
        Cell& head = m_cells[OdUInt32(range.minRow)][OdUInt32(range.minColumn)];
        // As with insertion, only the head's row takes one off the width.
        if (OdUInt32(range.minRow) == r && head.m_mergedWidth > 1) head.m_mergedWidth -= 1;
      } else if (!cell.m_isMerged && cell.m_mergedWidth > 1 && at + 1 < m_cells[r].size()) {
        Cell& next = m_cells[r][at + 1];
        // The head itself is deleted, so its right neighbour takes over the content and the rest
        // of the range: 3 columns from column 2 become 2, again from column 2 after the removal.
        next.copyContentFrom(cell);
        next.m_isMerged = false;
        next.m_mergedWidth = cell.m_mergedWidth - 1;
        next.m_mergedHeight = cell.m_mergedHeight;
      }
      m_cells[r].removeAt(at);
    }
    if (at < m_columnWidths.size()) m_columnWidths.removeAt(at);
  }
  m_numColumns = m_columnWidths.size();
  gridChanged();
}

void OdDbTableImpl::insertGridRows(int index, double height, int count)
{
  syncGrid();
  if (index < 0 || OdUInt32(index) > m_cells.size()) throw OdError(eInvalidInput);
  checkCount(count, m_cells.size());
  const OdUInt32 at = OdUInt32(index);
  for (int n = 0; n < count; ++n) {
    OdArray<Cell> made;
    made.resize(m_numColumns);
    if (at != 0 && at != m_cells.size()) {
      // Looks along the row now at the index for ranges that cross the new row. At the start and
      // the end no range can cross.
      for (OdUInt32 c = 0; c < m_numColumns && c < m_cells[at].size();) {
        const Range range = rangeOf(*this, int(at), int(c));
        // A range that begins in this very row is only pushed down; one that begins above is split
        // by the new row and has to grow.
        if (range.merged && OdUInt32(range.minRow) < at) {
          for (OdUInt32 k = c; k <= OdUInt32(range.maxColumn) && k < made.size(); ++k) made[k].m_isMerged = true;
          m_cells[OdUInt32(range.minRow)][OdUInt32(range.minColumn)].m_mergedHeight += 1;
          // Jumps past the range, so its height grows once and not for each of its columns. With a
          // head at (1,0) of 3 rows by 2 columns and an insertion at 2, the new cells 0 and 1 are
          // covered, the height becomes 4 and the search goes on at column 2.
          c = OdUInt32(range.maxColumn) + 1;
        } else {
          ++c;
        }
      }
    }
    // The row goes in only after the ranges are adjusted, since their search reads the rows as
    // they stood before.
    m_cells.insertAt(at, made);
    m_rowHeights.insertAt(std::min(at, m_rowHeights.size()), height);
  }
  m_numRows = m_rowHeights.size();
  gridChanged();
}

void OdDbTableImpl::deleteGridRows(int index, int count)
{
  syncGrid();
  // One row must remain below those deleted, which makes the access to at + 1 below valid.
  if (index < 0 || count < 1 || OdUInt64(index) + OdUInt64(count) + 1 > m_cells.size()) throw OdError(eInvalidInput);
  const OdUInt32 at = OdUInt32(index);
  for (int n = 0; n < count; ++n) {
    if (at < m_rowHeights.size()) m_rowHeights.removeAt(at);
    for (OdUInt32 c = 0; c < m_numColumns && c < m_cells[at].size();) {
      const Cell cell = m_cells[at][c];
      const Range range = rangeOf(*this, int(at), int(c));
      const OdUInt32 after = range.merged ? OdUInt32(range.maxColumn) + 1 : c + 1;
      // The range begins above: it loses one row, once, and the rest of its columns are skipped.
      if (cell.m_isMerged && range.merged && OdUInt32(range.minRow) < at) {
        m_cells[OdUInt32(range.minRow)][OdUInt32(range.minColumn)].m_mergedHeight -= 1;
        c = after;
      } else if (cell.m_isMerged) {
        ++c;
      } else if (cell.m_mergedHeight > 1) {
        // The head's row is deleted, so the cell below takes over the content and the remaining
        // height. A head at (2,1) of height 3 passes to (3,1) with height 2, which the removal
        // then moves up to row 2.
        Cell& below = m_cells[at + 1][c];
        below.copyContentFrom(cell);
        below.m_isMerged = false;
        below.m_mergedWidth = cell.m_mergedWidth;
        below.m_mergedHeight = cell.m_mergedHeight - 1;
        c = after;
      } else {
        ++c;
      }
    }
    m_cells.removeAt(at);
  }
  m_numRows = m_rowHeights.size();
  gridChanged();
}

// ---- the table's own operations ---------------------------------------------------------------

bool OdDbTable::cellStyleOverrides(int row, int column, OdArray<int>& ids) const
{
  // The cast lets this const query call content() on the implementation; the call comes before
  // contentData() is looked at.
  OdDbTableImpl* impl = const_cast<OdDbTableImpl*>(readImpl(this));
  impl->content();
  const OdDbTableContentImpl& data = impl->contentData();
  if (row >= 0 && column >= 0 && OdUInt32(row) < data.m_rows.size() && OdUInt32(column) < data.m_rows[OdUInt32(row)].m_cells.size()) {
    const OdCellFormat& format = data.m_rows[OdUInt32(row)].m_cells[OdUInt32(column)].m_format;
    const OdInt32 word = format.m_overrideMask;
    // Pairs each bit of the format's mask with an override id: a mask of 0x210 gives 130 and 132.
    const struct
    {
      OdInt32 bit, id;
    } cellBits[] = {{0x10, 130}, {0x200, 132}, {0x20, 133}, {0x40, 134}, {0x80, 135}};
    for (const auto& b : cellBits)
      if (word & b.bit) ids.push_back(b.id);
    // In the order of edgeIndex(), so k completes the id: a lineweight on the right edge, k = 1,
    // is 141. An edge without a grid format adds nothing.
    const int gridEdges[4] = {1, 32, 4, 8};  // top, right, bottom, left
    for (int k = 0; k < 4; ++k) {
      const OdCellGridFormat* grid = format.grid(gridEdges[k]);
      const OdInt32 g = grid ? grid->m_overrideMask : 0;
      if (g & OdCellGridFormat::kColor) ids.push_back(136 + k);
      if (g & OdCellGridFormat::kLineWeight) ids.push_back(140 + k);
      if (g & OdCellGridFormat::kVisibility) ids.push_back(144 + k);
    }
  }
  // Ids are appended, so entries the caller left in the array count towards the answer as well.
  return !ids.isEmpty();
}

void OdDbTable::clearTableStyleOverrides(int option)
{
  OdDbTableImpl* impl = writeImpl(this);
  impl->syncGrid();
  if (option == 0 || option == 1) {
    impl->m_tableOverrides.clear();
    impl->m_tableOverrideFlags = impl->m_borderColorOverrideFlags = impl->m_borderLineweightOverrideFlags =
        impl->m_borderVisibilityOverrideFlags = 0;
  } else if (option == 2) {
    for (OdArray<Cell>& row : impl->m_cells)
      for (Cell& cell : row) {
        cell.m_overrides.clear();
        // The edge flags go with the overrides: once no cell holds a value, none may point to a
        // neighbour for one.
        cell.m_cellFlags = cell.m_virtualEdgeFlags = 0;
        cell.m_cellOverrideFlags = 0;
      }
  } else {
    // An unknown option clears nothing and does not report a change.
    return;
  }
  impl->gridChanged();
}
