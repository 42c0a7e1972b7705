// OdDbTable layout: what each cell's content needs (a multiline text or a block reference made
// for it), the rows and columns grown to fit, and the fragments of a broken table.
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/fields/OdDbField.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableSpanMap.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"

namespace
{
// Lengths below this count as zero: a block side that sets no scale, a step vector to normalize, a
// label height or a fragment's own height. An overflow of a fragment must exceed it as well, so
// rounding in summed row heights does not cause a break.
const double kLayoutTol = 1e-10;

// Takes the const off so that the const queries below can reach the content. The callers here read
// through it, while the border setters go through writeImpl instead.
OdDbTableContent& contentOf(const OdDbTable* table)
{
  return *const_cast<OdDbTableImpl*>(readImpl(table))->content();
}

// A span that runs past the last row is cut there: in a table of 5 rows, first 3 and span 4 add
// rows 3 and 4. Compare rowsHeight, which takes an inclusive last row and does not cut it.
double rowsSum(const OdDbTable* table, int first, int span)
{
  const int rows = int(table->numRows());
  double sum = 0.0;
  for (int i = first; i < first + span && i < rows; ++i) sum += table->rowHeight(OdUInt32(i));
  return sum;
}

double columnsSum(const OdDbTable* table, int first, int span)
{
  const int columns = int(table->numColumns());
  double sum = 0.0;
  for (int j = first; j < first + span && j < columns; ++j) sum += table->columnWidth(OdUInt32(j));
  return sum;
}

struct Margins
{
  double top, left, bottom, right;
};

// The margin bits are 1 top, 2 left, 4 bottom, 8 right. They differ from the grid edge bits
// further down, where 8 is left and 32 is right, so the two sets must not be mixed.
Margins marginsOf(const OdDbTable* table, int row, int column)
{
  const OdDbTableContent& content = contentOf(table);
  return {content.margin(row, column, 1), content.margin(row, column, 2), content.margin(row, column, 4),
          content.margin(row, column, 8)};
}

// Builds a multiline text that carries the cell's properties, lets it wrap to the room of W by H,
// and reads the needed size back from it. The text gets no position here; the caller finds that in
// contentOffset.
void measureText(OdDbTable* table, int row, int column, double W, double H, OdTableCellLayout& layout, bool covered)
{
  OdDbTablePtr keep(table);
  // A cell hidden under a merged range asks for zero size, so it cannot raise the maximum that the
  // minimum width and height loops gather.
  if (covered) {
    layout.isValid = 0;
    layout.height = layout.width = 0.0;
    return;
  }
  const int rotation = table->textRotation(row, column);
  const OdString text = table->textString(row, column);
  const OdDbObjectId fieldId = table->fieldId(row, column);
  const double th = table->textHeight(row, column);
  const Margins m = marginsOf(table, row, column);
  // Turns 1 and 3 are the quarter turns. For them the text lines run along the cell's height,
  // which swaps the roles of width and height in the sizes below.
  const bool vertical = rotation == 1 || rotation == 3;
  // An empty cell still reserves one line of text, without an entity being made. With text height
  // 3 and margins of 1, unturned text asks for a width of 3 + 2 = 5 and a height of 4 + 2 = 6.
  if (text.isEmpty() && fieldId.isNull()) {
    layout.width = (vertical ? th * 4.0 / 3.0 : th) + 2.0 * m.left;
    layout.height = (vertical ? th : th * 4.0 / 3.0) + 2.0 * m.top;
    layout.isValid = 0;
    return;
  }
  const bool flowUp = table->flowDirection() == 1;
  OdDbMTextPtr mtext = OdDbMText::createObject();
  // The drawing's defaults go in first, since applied later they would replace the style, height
  // and colour taken from the cell.
  if (OdDbDatabase* db = table->database()) mtext->setDatabaseDefaults(db);
  // A cell without a text style of its own keeps the drawing's current one.
  const OdDbObjectId style = table->textStyle(row, column);
  if (!style.isNull()) mtext->setTextStyle(style);
  mtext->setTextHeight(th);
  mtext->setColor(table->contentColor(row, column), true);
  mtext->setRotation(contentOf(table).rotation(row, column));
  mtext->setAttachment(OdDbMText::AttachmentPoint(table->alignment(row, column)));
  mtext->setFlowDirection(OdDbMText::kByStyle);
  // The wrapping width is the room along the text line. In a cell of 10 by 4 with margins of 1,
  // unturned text wraps at 8 and quarter-turned text at 2.
  mtext->setWidth(vertical ? H - 2.0 * m.top : W - 2.0 * m.left);
  if (fieldId.isNull()) {
    mtext->setContents(text);
  } else {
    OdDbFieldPtr field = fieldId.openObjectOrThrow(OdDbObject::kForWrite);
    // The field's shown text is what is measured (a text that is in no drawing only holds
    // on to the field's id).
    OdString shown = field->valueText();
    // A field without a value text falls back to its evaluated code text, so the measured contents
    // do not come out empty merely because the value is.
    if (shown.isEmpty()) shown = field->fieldCode(OdDbField::kEvaluatedText);
    mtext->setField(OD_T("TEXT"), field.get());
    mtext->setContents(shown);
  }
  // Read after style, height, width and contents are in place, because the wrapped height depends
  // on each of them.
  const double ah = mtext->actualHeight();
  // The stacking direction gets the measured height, the line direction just one text height plus
  // margins. Long text therefore makes a cell grow across its lines and does not widen it along
  // them.
  if (vertical) {
    layout.width = ah + 2.0 * m.left;
    layout.height = th + 2.0 * m.top;
  } else {
    layout.height = ah + 2.0 * m.top;
    layout.width = th + 2.0 * m.left;
  }
  // The insertion point from the reference corner: along the cell ("near" the corner, the
  // middle or "far" from it) by the text's modes and turn.
  const int hm = mtext->horizontalMode();  // 0 left, 1 centre, 2 right
  const int vm = mtext->verticalMode();    // 1 bottom, 2 middle, 3 top
  const double xNear = m.left, xMid = W / 2.0, xFar = W - m.left;
  // The reference corner is the bottom one when the table flows up and the top one otherwise, so y
  // runs from 0 to H or from 0 to -H. With H = 10 and a top margin of 1, low, middle and high are
  // 1, 5, 9 flowing up and -9, -5, -1 flowing down.
  const double yLow = flowUp ? m.top : m.top - H, yMid = flowUp ? H / 2.0 : -H / 2.0, yHigh = flowUp ? H - m.top : -m.top;
  auto pick = [](int which, double a, double b, double c) { return which == 0 ? a : which == 1 ? b : c; };
  const int v = vm == 1 ? 0 : vm == 2 ? 1 : 2;  // 0 bottom, 1 middle, 2 top
  double x = 0.0, y = 0.0;
  // On a quarter turn the vertical mode picks x and the horizontal mode picks y. Turn 1 with
  // centred, top-attached text gives hm = 1 and v = 2, hence xNear and yMid: the top of the text
  // faces the left side. Turns 2 and 3 mirror the choices of 0 and 1.
  switch (rotation) {
    case 0: x = pick(hm, xNear, xMid, xFar); y = pick(v, yLow, yMid, yHigh); break;
    case 1: x = pick(v, xFar, xMid, xNear); y = pick(hm, yLow, yMid, yHigh); break;
    case 2: x = pick(hm, xFar, xMid, xNear); y = pick(v, yHigh, yMid, yLow); break;
    case 3: x = pick(v, xNear, xMid, xFar); y = pick(hm, yHigh, yMid, yLow); break;
    default: break;
  }
  layout.entity = mtext;
  layout.isValid = 1;
  layout.contentOffset.set(x, y, 0.0);
}

// Sends a cell to the measuring that fits its content type. For the remaining types the record is
// left just as the caller passed it in.
void measureCell(OdDbTable* table, int row, int column, double W, double H, OdTableCellLayout& layout, bool covered)
{
  switch (table->cellType(row, column)) {
    case 0: case 1: measureText(table, row, column, W, H, layout, covered); break;
    case 2: OdDbTableImpl::measureBlockCell(table, row, column, W, H, layout); break;
    default: break;  // several contents: no entity, no size asked
  }
}
}  // namespace

// For callers with a single cell, this looks up the merge state itself; the loops over a table
// take it from a span map they have already built.
void OdDbTableImpl::measureTextCell(OdDbTable* table, int row, int column, double width, double height,
                                    OdTableCellLayout& layout)
{
  measureText(table, row, column, width, height, layout, table->isCoveredByMerge(row, column));
}

// Gathers the box of the turned block with its attributes, chooses the scale, then derives the
// offset that brings the scaled box to its aligned place. The reference is turned but not scaled
// here; the scale is handed back in blockScale.
void OdDbTableImpl::measureBlockCell(OdDbTable* table, int row, int column, double W, double H,
                                     OdTableCellLayout& layout)
{
  OdDbTablePtr keep(table);
  const OdDbObjectId blockId = table->blockTableRecordId(row, column);
  // Without a block there is nothing to open or place, so the cell asks for no room and the other
  // fields of the record stay untouched.
  if (blockId.isNull()) {
    layout.height = layout.width = 0.0;
    return;
  }
  const bool flowUp = table->flowDirection() == 1;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  OdDbBlockTableRecordPtr block = blockId.openObjectOrThrow();
  if (OdDbDatabase* db = table->database()) reference->setDatabaseDefaults(db);
  reference->setBlockTableRecord(blockId);
  OdGeExtents3d extents;
  reference->getGeomExtents(extents);
  const OdDbTableContent& content = contentOf(table);
  const OdGePoint3d base = block->origin();
  // The turn is applied to the box before fitting, so the scale suits the turned shape: a box of 4
  // by 2 at a quarter turn is fitted as 2 by 4.
  const OdGeMatrix3d rotate = OdGeMatrix3d::rotation(content.rotation(row, column), OdGeVector3d::kZAxis, base);
  if (extents.isValidExtents()) extents.transformBy(rotate);
  reference->transformBy(rotate);
  // Shifts definitions from the block's own coordinates so that the block's base point falls on
  // the origin.
  const OdGeMatrix3d toBase = OdGeMatrix3d::translation(OdGePoint3d::kOrigin - base);
  if (block->hasAttributeDefinitions()) {
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) {
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(it->openCurrentEntity().get());
      // Constant definitions are drawn by the block itself.
      if (definition.isNull() || definition->isConstant()) continue;
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setFromDefinition(definition.get(), toBase);
      // The text comes from the value the cell stores under the definition's id, not from the
      // definition itself, so the same block can show different texts in different cells.
      attribute->setTextString(content.blockAttributeValueAt(row, column, 0, definition->objectId()));
      OdGeExtents3d own;
      // The attribute's box is taken before the attribute is turned and is then turned on its own.
      // Turning the attribute first would apply the rotation twice to the box. An attribute
      // without a valid box adds nothing to the extents but is still appended.
      if (attribute->getGeomExtents(own) == eOk && own.isValidExtents()) {
        own.transformBy(rotate);
        extents.addPoint(own.minPoint());
        extents.addPoint(own.maxPoint());
      }
      attribute->transformBy(rotate);
      reference->appendAttribute(attribute.get());
    }
  }
  const Margins m = marginsOf(table, row, column);
  double scale = content.scale(row, column);
  const bool autoScale = table->isAutoScale(row, column);
  if (autoScale && extents.isValidExtents()) {
    // A side of no extent sets no limit; a block without geometry keeps its own scale.
    const double ex = extents.maxPoint().x - extents.minPoint().x, ey = extents.maxPoint().y - extents.minPoint().y;
    // Also keeps the divisions below from dividing by zero, for example for a block that is a
    // single horizontal line.
    const bool useX = ex > kLayoutTol, useY = ey > kLayoutTol;
    // The smaller ratio wins so that the box fits both ways. With a cell of 10 by 6, margins of 1
    // and a box of 4 by 8, sx is 2 and sy is 0.5, so the scale is 0.5.
    const double sx = useX ? (W - 2.0 * m.left) / ex : 0.0, sy = useY ? (H - 2.0 * m.top) / ey : 0.0;
    if (useX && useY) scale = sx < sy ? sx : sy;
    else if (useX) scale = sx;
    else if (useY) scale = sy;
  }
  // Scaling works about the origin, so the corners move along with the size. The offsets below
  // must therefore use the scaled corners.
  if (extents.isValidExtents()) extents.transformBy(OdGeMatrix3d::scaling(scale));
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  const double dx = hi.x - lo.x, dy = hi.y - lo.y;
  const int alignment = table->alignment(row, column);
  double x = 0.0, y = 0.0;
  // Alignments 1 to 9 count row by row from the top left: 6 gives across = 2 and down = 1, the
  // middle right. Other values leave the offset at zero.
  if (alignment >= 1 && alignment <= 9) {
    const int across = (alignment - 1) % 3, down = (alignment - 1) / 3;  // 0 left/top .. 2 right/bottom
    // Subtracting the box's own corner cancels where the geometry lies relative to the base point.
    // With a left margin of 1 and lo.x = -3 the offset is 4, which puts the box's left side at 1.
    x = across == 0 ? m.left - lo.x : across == 1 ? (W - dx) / 2.0 - lo.x : W - hi.x - m.right;
    // When flowing down, y is measured from the top corner and is negative inside the cell. With H
    // = 10, dy = 4 and hi.y = 4 the middle case gives -7, so the box spans -7 to -3 around the
    // cell's centre at -5.
    if (flowUp) y = down == 0 ? H - (m.top + hi.y) : down == 1 ? (H - dy) / 2.0 - lo.y : m.bottom - lo.y;
    else y = down == 0 ? -hi.y - m.top : down == 1 ? -(hi.y + (H - dy) / 2.0) : m.bottom - H - lo.y;
  }
  // A block fitted to the cell asks for no room of its own.
  layout.height = autoScale ? 0.0 : 2.0 * m.top + dy;
  layout.width = autoScale ? 0.0 : 2.0 * m.left + dx;
  layout.entity = reference;
  layout.blockScale = scale;
  layout.isValid = 1;
  layout.contentOffset.set(x, y, 0.0);
}

namespace
{
// The largest width asked for by the column's cells. Two horizontal margins plus the row's text
// height serve as a floor, so rows whose cell asks for nothing still count.
double minimumWidthOf(const OdDbTable* table, const OdDbTableSpanMap& spans, int column)
{
  OdDbTable* t = const_cast<OdDbTable*>(table);
  const OdDbTableContent& content = contentOf(table);
  const double margins = 2.0 * table->horzCellMargin();
  double result = 0.0;
  OdTableCellLayout layout;  // one record for the column: a cell of several contents keeps the last
  for (int r = 0; r < spans.rows(); ++r) {
    measureCell(t, r, column, 0.0, 0.0, layout, spans.covered(r, column));
    result = std::max(result, layout.width);
    result = std::max(result, margins + content.textHeight(r, -1));
  }
  return result;
}

// Measures with the actual width of the cell's merged area, since wrapping decides the text
// height. The result thus depends on the current column widths and goes stale when they change.
double minimumHeightOf(const OdDbTable* table, const OdDbTableSpanMap& spans, int row)
{
  OdDbTable* t = const_cast<OdDbTable*>(table);
  double result = 0.0;
  OdTableCellLayout layout;
  for (int c = 0; c < spans.columns(); ++c) {
    // A merged cell is measured against the room of its whole range, not that of its first row and
    // column.
    const double W = columnsSum(table, c, spans.columnSpan(row, c)), H = rowsSum(table, row, spans.rowSpan(row, c));
    measureCell(t, row, c, W, H, layout, spans.covered(row, c));
    result = std::max(result, layout.height);
  }
  // The floor is one text line at 4/3 of its height plus two vertical margins: text height 3 and
  // margin 0.5 give 5.
  return std::max(result, 2.0 * table->vertCellMargin() + contentOf(table).textHeight(row, -1) * 4.0 / 3.0);
}
}  // namespace

// A column index past the end is not an error here: it yields the size of one text height plus
// margins, taken from the content's settings for row -1 and column -1.
double OdDbTable::minimumColumnWidth(OdUInt32 column) const
{
  if (column >= numColumns()) return contentOf(this).textHeight(-1, -1) + 2.0 * horzCellMargin();
  return minimumWidthOf(this, OdDbTableSpanMap(this), int(column));
}

// An index past the end is answered like in minimumColumnWidth, with the one-line height from the
// content's settings for row -1 and column -1.
double OdDbTable::minimumRowHeight(OdUInt32 row) const
{
  if (row >= numRows()) return contentOf(this).textHeight(-1, -1) * 4.0 / 3.0 + 2.0 * vertCellMargin();
  return minimumHeightOf(this, OdDbTableSpanMap(this), int(row));
}

// One span map serves all columns, so the merged ranges are not gathered anew for each as they
// would be by calling minimumColumnWidth in a loop.
double OdDbTable::minimumTableWidth() const
{
  const OdDbTableSpanMap spans(this);
  double sum = 0.0;
  for (int c = 0; c < spans.columns(); ++c) sum += minimumWidthOf(this, spans, c);
  return sum;
}

double OdDbTable::minimumTableHeight() const
{
  const OdDbTableSpanMap spans(this);
  double sum = 0.0;
  for (int r = 0; r < spans.rows(); ++r) sum += minimumHeightOf(this, spans, r);
  return sum;
}

// Fills one record per cell that is not covered; records of covered cells stay as the resize left
// them. A caller that reuses a grid must clear it first if old records are not to linger.
void OdDbTableImpl::measureCells(OdDbTable* table, OdTableLayoutGrid& grid)
{
  const OdDbTableSpanMap spans(table);
  grid.resize(OdUInt32(spans.rows()));
  for (OdArray<OdTableCellLayout>& row : grid) row.resize(OdUInt32(spans.columns()));
  for (int r = 0; r < spans.rows(); ++r)
    for (int c = 0; c < spans.columns(); ++c) {
      if (spans.covered(r, c)) continue;
      // The row and column sizes are those in force now, which is why the records must be made
      // again once fitRowsAndColumns has changed them.
      const double H = rowsSum(table, r, spans.rowSpan(r, c)), W = columnsSum(table, c, spans.columnSpan(r, c));
      measureCell(table, r, c, W, H, grid[OdUInt32(r)][OdUInt32(c)], false);
    }
}

// Grows rows, then columns, until the measured needs are met; nothing is made smaller. Returns
// whether a size was changed, which tells layoutCells that the records are out of date.
bool OdDbTableImpl::fitRowsAndColumns(OdDbTable* table, OdTableLayoutGrid& grid)
{
  const OdDbTableSpanMap spans(table);
  // The grid may have been measured with fewer rows than the table has now, so both limits bound
  // the loops.
  const int rows = std::min(spans.rows(), int(grid.size()));
  bool changed = false;
  for (int r = 0; r < rows; ++r) {
    const OdArray<OdTableCellLayout>& line = grid[OdUInt32(r)];
    for (int c = 0; c < spans.columns() && c < int(line.size()); ++c) {
      if (spans.covered(r, c)) continue;
      const int span = spans.rowSpan(r, c);
      // The sum is read afresh for each cell, so growth caused by an earlier cell of the same rows
      // is counted and not added twice.
      const double need = line[OdUInt32(c)].height, sum = rowsSum(table, r, span);
      if (!(need > sum)) continue;
      // The shortfall is shared equally over the span. Two rows of 4 under a merged cell that
      // needs 11 lack 3, so each grows by 1.5 to 5.5.
      const double delta = (need - sum) / span;
      for (int i = r; i < r + span && i < spans.rows(); ++i)
        table->setRowHeight(OdUInt32(i), table->rowHeight(OdUInt32(i)) + delta);
      changed = true;
    }
  }
  // Columns follow the same scheme in a second pass, walking down each column in turn.
  for (int c = 0; c < spans.columns(); ++c)
    for (int r = 0; r < rows; ++r) {
      if (spans.covered(r, c) || c >= int(grid[OdUInt32(r)].size())) continue;
      const int span = spans.columnSpan(r, c);
      const double need = grid[OdUInt32(r)][OdUInt32(c)].width, sum = columnsSum(table, c, span);
      if (!(need > sum)) continue;
      const double delta = (need - sum) / span;
      for (int j = c; j < c + span && j < spans.columns(); ++j)
        table->setColumnWidth(OdUInt32(j), table->columnWidth(OdUInt32(j)) + delta);
      changed = true;
    }
  return changed;
}

// Measures, fits, and measures again only if something grew. Clearing the grid in between makes
// the second pass start from new records instead of the entities built for the old sizes.
void OdDbTableImpl::layoutCells(OdDbTable* table, OdTableLayoutGrid& grid)
{
  measureCells(table, grid);
  if (!fitRowsAndColumns(table, grid)) return;
  // The records once more for the grown sizes (wrapping, offsets); no second fitting.
  grid.clear();
  measureCells(table, grid);
}

// Gives unit vectors in the table's plane: one towards the next column, one towards the next row.
// For a column step of (1, 0, 0) the row step is (0, -1, 0) with flow direction 0 and (0, 1, 0)
// otherwise.
void OdDbTableImpl::tableSteps(const OdDbTable* table, OdGeVector3d& columnStep, OdGeVector3d& rowStep)
{
  const OdGeTolerance tol = {kLayoutTol, kLayoutTol};
  columnStep = OdGeMatrix3d::worldToPlane(table->normal()) * table->direction();
  columnStep.normalize(tol);
  rowStep = table->flowDirection() == 0 ? columnStep.crossProduct(OdGeVector3d::kZAxis)
                                        : OdGeVector3d::kZAxis.crossProduct(columnStep);
  rowStep.normalize(tol);
}

// Counts the label rows at the two ends, at most two at each: break flag 2 asks for the top ones
// and 4 for the bottom ones. With flag 2, a first row of type 2 followed by a row of type 4 gives
// a top count of 2.
void OdDbTableImpl::labelRowCounts(const OdDbTable* table, int& topCount, int& bottomCount)
{
  const OdDbTableBreakData& data = readImpl(table)->m_breakData;
  const int rows = int(table->numRows());
  topCount = bottomCount = 0;
  // The range test comes first because the callers below ask about row 1 and row rows - 2 without
  // checking that they exist; an empty table then yields zero counts.
  auto isLabel = [&](int row) { return row >= 0 && row < rows && (table->rowType(row) & 6) != 0; };
  auto isHeader = [&](int row) { return row >= 0 && row < rows && table->rowType(row) == 4; };
  if ((data.m_breakFlags & 2) && isLabel(0)) topCount = isHeader(1) ? 2 : 1;
  if ((data.m_breakFlags & 4) && isLabel(rows - 1)) bottomCount = isHeader(rows - 2) ? 2 : 1;
  // A row is a label row of one end only.
  bottomCount = std::min(bottomCount, rows - topCount);
}

// Also hands back the body between the label rows as a half-open range. With 10 rows, 2 top labels
// and 1 bottom label, the body is 2 up to but not including 9, and the sum covers rows 0, 1 and 9.
double OdDbTableImpl::labelRowsHeight(const OdDbTable* table, int& firstRow, int& endRow)
{
  int top = 0, bottom = 0;
  labelRowCounts(table, top, bottom);
  const int rows = int(table->numRows());
  firstRow = top;
  endRow = rows - bottom;
  return rowsHeight(table, 0, top - 1) + rowsHeight(table, rows - bottom, rows - 1);
}

// Both ends are inclusive, and a last row before the first gives 0, which is how a count of no
// label rows works out. The last row must exist, since only the lower end is clamped.
double OdDbTableImpl::rowsHeight(const OdDbTable* table, int first, int last)
{
  double sum = 0.0;
  for (int i = std::max(first, 0); i <= last; ++i) sum += table->rowHeight(OdUInt32(i));
  return sum;
}

namespace
{
// The run of rows from the row that merged ranges bind together, each range starting inside
// the run extending it; each row of the run is looked at once.
int keptWith(const OdDbTableSpanMap& spans, int row)
{
  if (row < 0 || row >= spans.rows()) return row;
  // The end moves while the loop runs, so chained ranges are followed: if row 2 spans 3 rows and
  // row 4 spans 2, the end goes from 4 to 5. Ranges that start above the given row are not
  // considered.
  int last = row + spans.widestRowSpan(row) - 1;
  for (int i = row + 1; i <= last && i < spans.rows(); ++i) last = std::max(last, i + spans.widestRowSpan(i) - 1);
  return std::min(last, spans.rows() - 1);
}
}  // namespace

// Builds a span map for this one question; computeFragments calls keptWith with its own map to
// avoid doing that for each run.
int OdDbTableImpl::lastRowKeptWith(const OdDbTable* table, int row) { return keptWith(OdDbTableSpanMap(table), row); }

// Walks the body rows in runs bound by merging, adds up heights and starts a new fragment when the
// limit is passed. The result is the list of row ranges with their offsets from the first
// fragment.
void OdDbTableImpl::computeFragments(OdDbTable* table)
{
  OdDbTableImpl* impl = writeImpl(table);
  OdDbTableBreakData& data = impl->m_breakData;
  // Without flag 1 the stored ranges are left as they are, not cleared.
  if (!(data.m_breakFlags & 1)) return;
  OdGeVector3d columnStep, rowStep;
  tableSteps(table, columnStep, rowStep);
  OdGeVector3d position;
  int fragmentCount = 0;
  const double tableWidth = table->width();
  data.m_rowRanges.clear();
  int firstRow = 0, endRow = 0;
  const double labelHeight = labelRowsHeight(table, firstRow, endRow);
  bool labelsPending = std::fabs(labelHeight) > kLayoutTol;
  const double firstMax = data.m_heights.isEmpty() ? 0.0 : data.m_heights[0].m_height;
  double maxHeight = firstMax;
  double height = labelHeight;
  // start is the first row of the open fragment and u the first row of the run being tried, so the
  // rows from start to u - 1 are already accepted.
  int start = firstRow, u = firstRow;
  const OdDbTableSpanMap spans(table);
  // Records the offset as it stands at the call, so a fragment must be appended before position is
  // moved on to the next one.
  auto append = [&](int from, int to) {
    OdDbTableBreakRowRange range;
    range.m_position = position;
    range.m_startRow = from;
    range.m_endRow = to;
    data.m_rowRanges.append(range);
  };
  while (u < endRow) {
    // Rows bound by merged cells are taken as one block, so a break never falls inside such a run,
    // even when the run alone is higher than the limit.
    const int v = keptWith(spans, u);
    const double block = rowsHeight(table, u, v);
    height += block;
    // At this point height already includes the run being tried. With rows of 4, a limit of 10 and
    // no labels, the sums are 4, 8 and 12: the third row overflows, rows 0 to 1 are closed and row
    // 2 opens the next fragment.
    if (height - maxHeight > kLayoutTol) {
      // With label rows of 2, body rows of 4 and a limit of 10, the sums are 6, 10 and 14. The 14
      // is let pass, and the break comes at the fourth body row with 18.
      if (labelsPending) {
        // The first overflow after the label rows is let pass.
        labelsPending = false;
      } else {
        ++fragmentCount;
        // At row 0 there are no earlier rows to close, so no range is written.
        if (u > 0) {
          append(start, u - 1);
          start = u;
          // Directions 1 and 4 step sideways by the table width plus the spacing: width 30 and
          // spacing 2 move each fragment by 32. Direction 2 steps along the rows by the height of
          // the closed fragment, which is the sum without the run that overflowed.
          switch (data.m_flowDirection) {
            case 1: position += (data.m_spacing + tableWidth) * columnStep; break;
            case 4: position -= (data.m_spacing + tableWidth) * columnStep; break;
            case 2: position += (data.m_spacing + (height - block)) * rowStep; break;
            default: break;
          }
        }
        // The run that did not fit opens the new fragment, and the label rows' height is counted
        // again for it.
        height = block + labelHeight;
        maxHeight = firstMax;
        // Flag 16 lets a fragment have a limit of its own, looked up by its number. A missing or
        // zero entry falls back to the first limit.
        if ((data.m_breakFlags & 16) && fragmentCount < int(data.m_heights.size())) {
          const double own = data.m_heights[OdUInt32(fragmentCount)].m_height;
          if (std::fabs(own) > kLayoutTol) maxHeight = own;
        }
      }
    }
    u = v + 1;
  }
  // The fragment still open at the end has not been written by the loop. With no body rows this
  // appends a range whose end lies one before its start.
  append(start, u - 1);
}

// ---- grid lines ----

namespace
{
OdCellGridFormat borderOf(const OdDbTable* table, int row, int column, int gridEdge)
{
  return contentOf(table).gridFormat(row, column, gridEdge);
}

// The older edge mask (1 top, 2 right, 4 bottom, 8 left) as grid edge bits.
int gridEdgesOf(int edgeMask)
{
  // Only the right edge changes its bit, from 2 to 32; bits above the low four are dropped. A mask
  // of 15 becomes 1 + 32 + 4 + 8 = 45.
  return (edgeMask & 1) | ((edgeMask & 2) ? 32 : 0) | (edgeMask & 4) | (edgeMask & 8);
}

// The property flag names the field of the format that is meant, so a caller may leave the others
// at their defaults.
void setBorder(OdDbTable* table, int row, int column, int gridEdges, const OdCellGridFormat& format, OdInt32 property)
{
  OdDbTableImpl* impl = writeImpl(table);
  OdDbTableContent& content = *impl->content();
  // The destructor reports the change on leaving the function, also when setGridFormat throws
  // partway.
  struct Mark
  {
    OdDbTableImpl* impl;
    ~Mark() { impl->contentChanged(); }
  } mark{impl};
  content.setGridFormat(row, column, gridEdges, format, property);
}

// Whether the cell's edge is a double line, and half its spacing.
struct EdgeReader
{
  // Line style 2 stands for a double line. The half spacing is the distance from the edge's centre
  // to either of its two lines.
  const OdDbTable* table;
  bool dbl(int r, int c, int edge) const { return table->gridLineStyle(r, c, edge) == 2; }
  double half(int r, int c, int edge) const { return table->gridDoubleLineSpacing(r, c, edge) / 2.0; }
};
}  // namespace

int OdDbTable::gridLineStyle(int row, int column, int gridEdge) const
{
  return borderOf(this, row, column, gridEdge).m_lineStyle;
}
double OdDbTable::gridDoubleLineSpacing(int row, int column, int gridEdge) const
{
  return borderOf(this, row, column, gridEdge).m_doubleLineSpacing;
}
int OdDbTable::cellGridLineWeight(int row, int column, int gridEdge) const
{
  return borderOf(this, row, column, gridEdge).m_lineWeight;
}
OdCmColor OdDbTable::cellGridColor(int row, int column, int gridEdge) const
{
  return borderOf(this, row, column, gridEdge).m_color;
}
int OdDbTable::cellGridVisibility(int row, int column, int gridEdge) const
{
  return borderOf(this, row, column, gridEdge).m_visibility;
}
// Sets one field of a default format and passes the matching flag to setBorder. The colour and
// visibility setters work the same way; a field set without its flag would not be announced as
// meant.
void OdDbTable::setCellGridLineWeight(int row, int column, int gridEdges, int lineWeight)
{
  OdCellGridFormat f;
  f.m_lineWeight = lineWeight;
  setBorder(this, row, column, gridEdges, f, OdCellGridFormat::kLineWeight);
}
void OdDbTable::setCellGridColor(int row, int column, int gridEdges, const OdCmColor& color)
{
  OdCellGridFormat f;
  f.m_color = color;
  setBorder(this, row, column, gridEdges, f, OdCellGridFormat::kColor);
}
void OdDbTable::setCellGridVisibility(int row, int column, int gridEdges, int visibility)
{
  OdCellGridFormat f;
  f.m_visibility = visibility;
  setBorder(this, row, column, gridEdges, f, OdCellGridFormat::kVisibility);
}

// The older calls translate their mask and pass on to the grid edge versions, so both share one
// store: mask 2 here reads the edge 32.
int OdDbTable::gridLineWeight(int row, int column, int edgeMask) const
{
  assertReadEnabled();
  return cellGridLineWeight(row, column, gridEdgesOf(edgeMask & 0xFF));
}
// Several edges may be given at once: mask 3 becomes 33, the top and the right edge.
void OdDbTable::setGridLineWeight(int row, int column, int edgeMask, int lineWeight)
{
  assertWriteEnabled();
  setCellGridLineWeight(row, column, gridEdgesOf(edgeMask & 0xFFFF), lineWeight);
}
OdCmColor OdDbTable::gridColor(int row, int column, int edgeMask) const
{
  assertReadEnabled();
  return cellGridColor(row, column, gridEdgesOf(edgeMask & 0xFF));
}
void OdDbTable::setGridColor(int row, int column, int edgeMask, const OdCmColor& color)
{
  assertWriteEnabled();
  setCellGridColor(row, column, gridEdgesOf(edgeMask & 0xFFFF), color);
}
int OdDbTable::gridVisibility(int row, int column, int edgeMask) const
{
  assertReadEnabled();
  return cellGridVisibility(row, column, gridEdgesOf(edgeMask & 0xFF));
}
void OdDbTable::setGridVisibility(int row, int column, int edgeMask, int visibility)
{
  assertWriteEnabled();
  setCellGridVisibility(row, column, gridEdgesOf(edgeMask & 0xFFFF), visibility);
}

// Moves the ends of the two parallel lines, A to B and C to D, half a spacing to either side of
// the edge. It then lengthens or shortens them so that they meet the double lines crossing at the
// corners. The points are shifted in place, so they must come in lying on the edge.
void odDbTableDoubleGridLine(const OdDbTable* table, int r, int c, int edge, const OdGeVector3d& rowStep,
                             const OdGeVector3d& columnStep, OdGePoint3d& A, OdGePoint3d& B, OdGePoint3d& C,
                             OdGePoint3d& D)
{
  OdDbTablePtr keep(table);
  const EdgeReader e{table};
  switch (edge) {
    case 1: {
      const double h = e.half(r, c, 1);
      A -= h * rowStep;
      B -= h * rowStep;
      C += h * rowStep;
      D += h * rowStep;
      // The top edge is shared with the row above, whose side lines may be double as well. In the
      // first row there is none, and the row test keeps r - 1 from being read.
      const bool aboveLeft = r > 0 && e.dbl(r - 1, c, 8), aboveRight = r > 0 && e.dbl(r - 1, c, 32);
      if (aboveLeft) A += e.half(r - 1, c, 8) * columnStep;
      if (aboveRight) B -= e.half(r - 1, c, 32) * columnStep;
      // If only this cell's left side is double, with half spacing 1, the inner line starts 1
      // later and the outer one 1 earlier, closing the corner around it. If the side above is
      // double too, the outer line has already been shortened and stays so.
      if (e.dbl(r, c, 8)) {
        const double g = e.half(r, c, 8);
        C += g * columnStep;
        if (!aboveLeft) A -= g * columnStep;
      } else if (aboveLeft) {
        C -= e.half(r - 1, c, 8) * columnStep;
      }
      if (e.dbl(r, c, 32)) {
        const double g = e.half(r, c, 32);
        D -= g * columnStep;
        if (!aboveRight) B += g * columnStep;
      } else if (aboveRight) {
        D += e.half(r - 1, c, 32) * columnStep;
      }
      break;
    }
    // Here A to B is the line inside the cell and is shortened at double sides, while C to D lies
    // outside and is lengthened around them.
    case 4: {
      const double h = e.half(r, c, 4);
      A -= h * rowStep;
      B -= h * rowStep;
      C += h * rowStep;
      D += h * rowStep;
      if (e.dbl(r, c, 8)) {
        A += h * columnStep;
        C -= h * columnStep;
      }
      if (e.dbl(r, c, 32)) {
        B -= h * columnStep;
        D += h * columnStep;
      }
      break;
    }
    case 8: {
      const double h = e.half(r, c, 8);
      A -= h * columnStep;
      B -= h * columnStep;
      C += h * columnStep;
      D += h * columnStep;
      // An inner left edge meets the horizontal lines of two cells. A and B lie in the left
      // neighbour and look at its edges first, while C and D look at this cell's edges.
      if (c > 0) {
        const bool leftTop = e.dbl(r, c - 1, 1), top = e.dbl(r, c, 1);
        const bool leftBottom = e.dbl(r, c - 1, 4), bottom = e.dbl(r, c, 4);
        if (leftTop) A += h * rowStep;
        else if (top) A -= h * rowStep;
        if (top) C += h * rowStep;
        else if (leftTop) C -= h * rowStep;
        // Unlike the upper ends, the lower ends move in either case: back by h before a double
        // line, and on by h without one.
        B += (leftBottom ? -h : h) * rowStep;
        D += (bottom ? -h : h) * rowStep;
      } else {
        if (e.dbl(r, 0, 1)) {
          A -= h * rowStep;
          C += h * rowStep;
        }
        // The outer line of the first cell of the first row keeps its lower end.
        if (e.dbl(r, 0, 4)) {
          D -= h * rowStep;
          if (r > 0) B += h * rowStep;
        }
      }
      break;
    }
    // The right edge has its outer line in A to B, which is lengthened at double top and bottom
    // edges, while the inner line is shortened to meet theirs.
    case 32: {
      const double h = e.half(r, c, 32);
      A += h * columnStep;
      B += h * columnStep;
      C -= h * columnStep;
      D -= h * columnStep;
      if (e.dbl(r, c, 1)) {
        A -= h * rowStep;
        C += h * rowStep;
      }
      if (e.dbl(r, c, 4)) {
        B += h * rowStep;
        D -= h * rowStep;
      }
      break;
    }
    default: break;
  }
}

// Adjusts the ends of a single line where it runs into double lines, so that it stops at the
// nearer of the two lines instead of crossing the gap between them.
void odDbTableSingleGridLineEnds(const OdDbTable* table, int r, int c, int edge, const OdGeVector3d& rowStep,
                                 const OdGeVector3d& columnStep, OdGePoint3d& P, OdGePoint3d& Q)
{
  OdDbTablePtr keep(table);
  const EdgeReader e{table};
  switch (edge) {
    case 1:
      if (e.dbl(r, c, 8)) P += (r > 0 ? 1.0 : -1.0) * e.half(r, c, 8) * columnStep;
      else if (r > 0 && e.dbl(r - 1, c, 8)) P += e.half(r - 1, c, 8) * columnStep;
      if (e.dbl(r, c, 32)) Q -= e.half(r, c, 32) * columnStep;
      else if (r > 0 && e.dbl(r - 1, c, 32)) Q -= e.half(r - 1, c, 32) * columnStep;
      break;
    case 4:
      if (e.dbl(r, c, 8)) P += e.half(r, c, 8) * columnStep;
      if (e.dbl(r, c, 32)) Q -= e.half(r, c, 32) * columnStep;
      break;
    case 8: case 32: {
      const bool last = r + 1 >= int(table->numRows());
      // The line below a row is judged by the top edge of the next row, and by the row's own
      // bottom edge only in the last row, where no next row exists.
      auto lowerOf = [&](int column) { return last ? e.dbl(r, column, 4) : e.dbl(r + 1, column, 1); };
      bool upper = e.dbl(r, c, 1), lower = lowerOf(c);
      // An inner left edge also borders the cell to its left, so a double line in either cell is
      // enough to adjust the end.
      if (edge == 8 && c > 0) {
        upper = upper || e.dbl(r, c - 1, 1);
        lower = lower || lowerOf(c - 1);
      }
      if (upper) P += e.half(r, c, 1) * rowStep;
      if (lower) Q -= e.half(r, c, 4) * rowStep;
      break;
    }
    default: break;
  }
}

// Gives a drawn grid line the look of its cell edge. A visibility other than zero marks a hidden
// line, whose colour and weight replace the cell's own and so must be set after them.
void odDbTableApplyGridTraits(const OdDbTable* table, int row, int column, int edge, const OdDbObjectId& invisibleLayerId,
                              OdDbEntity* entity)
{
  OdDbTablePtr keep(table);
  entity->setLineWeight(OdInt16(table->cellGridLineWeight(row, column, edge)), true);
  entity->setColor(table->cellGridColor(row, column, edge), true);
  if (table->cellGridVisibility(row, column, edge) != 0) {
    // A hidden layer is refused; the entity then keeps its layer.
    entity->setLayer(invisibleLayerId, true, false);
    entity->setColorIndex(8);
    entity->setLineWeight(0);
  }
}
