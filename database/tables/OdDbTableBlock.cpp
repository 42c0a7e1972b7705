// OdDbTable block generation: the anonymous block that shows the table (cell backgrounds,
// contents and grid lines, a broken table's fragments side by side) rebuilt from the cells,
// the table's close hook that keeps it current, its drawing, and its transformation.
#include <cmath>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSolid.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableSpanMap.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/text/OdDbMText.h"
#include "graphics/gi/OdGiModelTransformPush.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdError.h"

namespace
{
// Scale factors this close to 1 count as unscaled, and a text height this close to 0 counts as
// none.
const double kTol = 1e-10;
const double kTwoPi = 6.283185307179586476925286766559;

// Sums widths from column first on. Indexes below 0 or past the last column add nothing, so a span
// that runs off the grid gives the width of its part inside it: first 2 and count 3 in a 4-column
// table sum columns 2 and 3.
double columnsFrom(const OdDbTable* table, int first, int count)
{
  const int columns = int(table->numColumns());
  double sum = 0.0;
  for (int j = std::max(first, 0); j < first + count && j < columns; ++j) sum += table->columnWidth(OdUInt32(j));
  return sum;
}

// The row counterpart of columnsFrom, with the same clipping at the grid's ends.
double rowsFrom(const OdDbTable* table, int first, int count)
{
  const int rows = int(table->numRows());
  double sum = 0.0;
  for (int i = std::max(first, 0); i < first + count && i < rows; ++i) sum += table->rowHeight(OdUInt32(i));
  return sum;
}

// One grid segment from start to end of the cell's edge: two lines for a double edge, one
// otherwise, each with the table's properties and the traits of the edge named for them.
void addGridSegment(OdDbTableImpl::BlockPass& pass, int row, int column, int edge, const OdGePoint3d& start,
                    const OdGePoint3d& end, int traitRow, int traitColumn, int traitEdge)
{
  // The position and the look of a segment come from different cells: row, column and edge pick
  // the line style and the end points, while the trait cell and edge supply what
  // odDbTableApplyGridTraits puts on the line.
  OdDbTable* table = pass.table;
  auto line = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setPropertiesFrom(table);
    made->setStartPoint(from);
    made->setEndPoint(to);
    odDbTableApplyGridTraits(table, traitRow, traitColumn, traitEdge, pass.defpointsLayerId, made.get());
    // Lines are held back here and placed after the last row, which keeps every cell entity ahead
    // of every grid line in the block.
    pass.pendingLines.append(OdDbEntityPtr(made.get()));
  };
  if (table->gridLineStyle(row, column, edge) == 2) {
    // Both lines of a double edge start as the same segment; the helper receives all four points
    // and sets A-B and C-D apart before they are drawn.
    OdGePoint3d A = start, B = end, C = start, D = end;
    odDbTableDoubleGridLine(table, row, column, edge, pass.rowStep, pass.columnStep, A, B, C, D);
    line(A, B);
    line(C, D);
  } else {
    OdGePoint3d P = start, Q = end;
    odDbTableSingleGridLineEnds(table, row, column, edge, pass.rowStep, pass.columnStep, P, Q);
    line(P, Q);
  }
}
}  // namespace

// ---- entity reuse ----

void OdDbTableImpl::beginEntityReuse(OdDbBlockTableRecord* block)
{
  m_reuseIds.clear();
  m_reuseNext = 0;
  // Without a block the table keeps its entities itself. The flag is raised even if nothing gets
  // placed afterwards, so subWorldDraw does not build them again on each draw.
  if (!block) {
    m_transientEntities.clear();
    m_hasTransientBlock = true;
    return;
  }
  // The ids are listed before anything new is placed, so placeEntity can walk them in block order
  // without meeting entities of this rebuild.
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true); !it->done(); it->step())
    m_reuseIds.append(it->objectId());
}

// The one exit for finished entities, with three outcomes: counted and dropped during a count,
// kept in the transient list without a block, or put into the block under an old id while there
// are any left.
void OdDbTableImpl::placeEntity(OdDbBlockTableRecord* block, OdDbEntity* entity)
{
  if (m_pBlockCount) {
    ++m_pBlockCount->cells;
    return;
  }
  if (!block) {
    m_transientEntities.append(OdDbEntityPtr(entity));
    return;
  }
  while (m_reuseNext < m_reuseIds.size()) {
    OdDbObjectPtr old = m_reuseIds[m_reuseNext++].openObject(OdDbObject::kForWrite);
    // An old entity that does not open (erased meanwhile, open elsewhere) is passed over and
    // erased at the end when it can be.
    if (old.isNull()) continue;
    // The new entity takes over the old one's object id and place in the block, so the block does
    // not grow with every rebuild. The first old entity that opens ends the search.
    old->handOverTo(entity, false, false);
    return;
  }
  block->appendOdDbEntity(entity);
}

// Finishes a rebuild: old entities that no new one replaced are erased, then what remains is
// scaled by the matrix given.
void OdDbTableImpl::endEntityReuse(OdDbBlockTableRecord* block, const OdGeMatrix3d& xform)
{
  if (block) {
    // m_reuseNext stands just past the last id handed out, so a rebuild that placed 30 entities
    // over 40 old ones, all of which opened, erases the last 10 here.
    for (; m_reuseNext < m_reuseIds.size(); ++m_reuseNext) {
      OdDbObjectPtr old = m_reuseIds[m_reuseNext].openObject(OdDbObject::kForWrite);
      if (!old.isNull()) old->erase();
    }
  }
  m_reuseIds.clear();
  m_reuseNext = 0;
  // The longest of the matrix's three axis columns serves as its scale. A reference scaled by 2 on
  // all axes passes a matrix of 0.5, which differs from 1 and is applied; an unscaled one returns
  // early and spares opening every entity for write.
  double scale = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const OdGeVector3d column(xform.entry[0][axis], xform.entry[1][axis], xform.entry[2][axis]);
    scale = std::max(scale, column.length());
  }
  if (std::fabs(scale - 1.0) <= kTol) return;
  if (!block) {
    for (const OdDbEntityPtr& entity : m_transientEntities) entity->transformBy(xform);
    return;
  }
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
    // An entity that cannot take the matrix (a text under a non-uniform scale) keeps its size.
    if (!entity.isNull()) entity->transformBy(xform);
  }
}

// ---- rows ----

void OdDbTableImpl::drawRowCells(BlockPass& pass, int row, const OdGePoint3d& origin, bool copy)
{
  // Places the background and content of the row's cells, starting from origin, the left end of
  // the row's top edge. With copy set the row is a repeated label row of a later or closing part
  // of a broken table.
  OdDbTable* table = pass.table;
  const int columns = int(table->numColumns());
  OdDbBlockTableRecord* block = m_pReuseBlock;
  double along = 0.0;
  // The width is added in the loop header, so cells skipped by continue still move the position
  // along; the comma order matters, as the width is read before c goes up.
  for (int c = 0; c < columns; along += table->columnWidth(OdUInt32(c)), ++c) {
    // A cell hidden by a merged range draws nothing; the range's top-left cell draws for all of
    // it.
    if (pass.spans->covered(row, c)) continue;
    const OdGePoint3d cellOrigin = origin + along * pass.columnStep;
    const int rowSpan = pass.spans->rowSpan(row, c), columnSpan = pass.spans->columnSpan(row, c);
    // The sizes cover the whole merged range, so the fill and the content layout use its full area
    // and not that of one cell.
    const double width = columnsFrom(table, c, columnSpan), height = rowsFrom(table, row, rowSpan);
    if (!table->isBackgroundColorNone(row, c)) {
      OdDbSolidPtr fill = OdDbSolid::createObject();
      fill->setPropertiesFrom(table);
      fill->setColor(table->backgroundColor(row, c));
      // A solid takes its corners in zigzag order: the two ends of the top edge, then the two ends
      // of the bottom edge in the same direction. Going round the outline instead would give a
      // bow-tie shape.
      fill->setPointAt(0, cellOrigin);
      fill->setPointAt(1, cellOrigin + width * pass.columnStep);
      fill->setPointAt(2, cellOrigin + height * pass.rowStep);
      fill->setPointAt(3, cellOrigin + height * pass.rowStep + width * pass.columnStep);
      placeEntity(block, fill.get());
    }
    // A repeated row's contents are measured anew: the placed entities of its first drawing
    // stay where they are.
    OdTableCellLayout fresh;
    // The pointer stays null when the measured grid has no entry for the cell, and the cell then
    // shows its background alone.
    OdTableCellLayout* layout = nullptr;
    const int type = table->cellType(row, c);
    if (copy) {
      if (type == 1) measureTextCell(table, row, c, width, height, fresh);
      else if (type == 2) measureBlockCell(table, row, c, width, height, fresh);
      layout = &fresh;
    } else if (OdUInt32(row) < pass.grid.size() && OdUInt32(c) < pass.grid[OdUInt32(row)].size()) {
      layout = &pass.grid[OdUInt32(row)][OdUInt32(c)];
    }
    // The fill is already placed by now, so an empty or unmeasured cell still keeps its
    // background.
    if (!layout || !layout->isValid || layout->entity.isNull()) continue;
    // The layout measures the offset in an unrotated table, so it is turned with the rows before
    // use. In a table turned by 90 degrees an offset of (1, -0.5) becomes (0.5, 1).
    OdGeVector3d offset = layout->contentOffset;
    offset.rotateBy(pass.rotation, OdGeVector3d::kZAxis);
    const OdGePoint3d position = cellOrigin + offset;
    // Types 1 and 2 have an entity to place here; a cell of another type gets no content entity.
    if (type == 1) {
      OdDbMTextPtr text = OdDbMText::castFrom(layout->entity.get());
      if (text.isNull()) throw OdError(eNotThatKindOfClass);
      text->setPropertiesFrom(table);
      text->setLocation(position);
      text->setColor(table->contentColor(row, c));
      // The text's own direction from the measurement is kept and turned further by the table's
      // rotation, so a cell text that is itself rotated keeps its angle to the rows.
      OdGeVector3d direction = text->direction();
      direction.rotateBy(pass.rotation, OdGeVector3d::kZAxis);
      text->setDirection(direction);
      placeEntity(block, text.get());
    } else if (type == 2) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(layout->entity.get());
      if (reference.isNull()) throw OdError(eNotThatKindOfClass);
      // The reference is changed in place. The matrix product below works from right to left:
      // scale at the block's origin, turn with the table, then move to the cell position; another
      // order would scale or turn the position too.
      reference->setPropertiesFrom(table);
      reference->setColor(table->contentColor(row, c));
      // The scale the measurement placed the block with (the fitted one for a fitted block).
      reference->transformBy(OdGeMatrix3d::translation(position.asVector()) *
                             OdGeMatrix3d::rotation(pass.rotation, OdGeVector3d::kZAxis) *
                             OdGeMatrix3d::scaling(layout->blockScale));
      placeEntity(block, reference.get());
    }
  }
}

// Draws the top and left edges of the row's cells and returns the right end of the row's top edge,
// where drawRowRightLine starts. The edge shared by two neighbours is thus left to the lower or
// right one, and the table's outer right and closing bottom edges come from the two methods below.
OdGePoint3d OdDbTableImpl::drawRowTopAndLeftLines(BlockPass& pass, int row, const OdGePoint3d& origin)
{
  OdDbTable* table = pass.table;
  const int columns = int(table->numColumns()), rows = int(table->numRows());
  double along = 0.0;
  for (int c = 0; c < columns; along += table->columnWidth(OdUInt32(c)), ++c) {
    // Covered cells are passed over, which leaves the inside of a merged range free of lines.
    if (pass.spans->covered(row, c)) continue;
    const OdGePoint3d cellOrigin = origin + along * pass.columnStep;
    const int columnSpan = pass.spans->columnSpan(row, c), rowSpan = pass.spans->rowSpan(row, c);
    double before = 0.0;
    // A merged range's top edge is drawn in one segment per column, each with its own line style,
    // but all with the traits of the range's first column.
    for (int i = c; i < c + columnSpan && i < columns; ++i) {
      const OdGePoint3d start = cellOrigin + before * pass.columnStep;
      const double w = table->columnWidth(OdUInt32(i));
      // Below row 0 the top edge is the inside horizontal edge (2) of the row above: row 3 takes
      // its traits from row 2, edge 2. Row 0 uses its own top edge (1).
      addGridSegment(pass, row, i, 1, start, start + w * pass.columnStep, row == 0 ? 0 : row - 1, c, row == 0 ? 1 : 2);
      before += w;
    }
    before = 0.0;
    for (int r = row; r < row + rowSpan && r < rows; ++r) {
      const OdGePoint3d start = cellOrigin + before * pass.rowStep;
      const double h = table->rowHeight(OdUInt32(r));
      // The left edge follows the same scheme: the outer left edge (8) for column 0, the inside
      // vertical edge (16) of the cell's own column elsewhere. The rows of a merged range all
      // share the traits of its first row.
      addGridSegment(pass, r, c, 8, start, start + h * pass.rowStep, row, c == 0 ? 0 : c, c == 0 ? 8 : 16);
      before += h;
    }
  }
  // After the loop the running width is that of the whole row, covered cells included.
  return origin + along * pass.columnStep;
}

void OdDbTableImpl::drawRowRightLine(BlockPass& pass, int row, const OdGePoint3d& farEnd)
{
  OdDbTable* table = pass.table;
  const int last = int(table->numColumns()) - 1;
  if (last < 0) return;
  // One row's height is enough even beside a merged range, because this runs for every row drawn.
  const double h = table->rowHeight(OdUInt32(row));
  addGridSegment(pass, row, last, 32, farEnd, farEnd + h * pass.rowStep, row, last, 32);
}

void OdDbTableImpl::drawRowBottomLine(BlockPass& pass, int row, const OdGePoint3d& start)
{
  OdDbTable* table = pass.table;
  const int columns = int(table->numColumns());
  // The bottom of the table's last row uses the outer bottom edge (4). When a fragment is closed
  // after a row in the middle of the table, the line takes the traits of an inside horizontal edge
  // (2).
  const bool lastRow = row + 1 >= int(table->numRows());
  OdGePoint3d at = start;
  for (int i = 0; i < columns; ++i) {
    const double w = table->columnWidth(OdUInt32(i));
    addGridSegment(pass, row, i, 4, at, at + w * pass.columnStep, row, i, lastRow ? 4 : 2);
    at += w * pass.columnStep;
  }
}

// ---- the block ----

OdResult OdDbTable::recomputeTableBlock(bool forceUpdate)
{
  // The kit marks a change of any field, graphics included, as a modification in this open.
  if (!forceUpdate && !isModifiedGraphics() && !isModified()) return eOk;
  // The implementation is reached through read access first, so the checks below can leave without
  // opening the table for write.
  OdDbTableImpl* impl = const_cast<OdDbTableImpl*>(readImpl(this));
  const OdDbObjectId styleId = tableStyle();
  // The style id is stored before any early return because subClose links the table to the style
  // by this field.
  impl->m_tableStyleId = styleId;
  if (styleId.isNull() && isNewObject()) return eOk;
  if (styleId.isNull() || OdDbTableStyle::castFrom(styleId.openObject().get()).isNull()) return eInvalidInput;
  OdDbDatabase* db = database();
  if (!db) return eInvalidInput;
  impl = writeImpl(this);
  // A table with a title and rows running top to bottom gets 6 | 0x10 = 22; with the title
  // suppressed and rows bottom to top it gets 6 | 0x20 = 38.
  impl->m_tableValueFlags = 6 | (isTitleSuppressed() ? 0x20 : 0) | (flowDirection() == 0 ? 0x10 : 0);

  // A count of the block's entities changes nothing.
  OdDbTableImpl::BlockCount* const count = impl->m_pBlockCount;
  OdDbBlockTableRecordPtr block;
  const OdDbObjectId blockId = blockTableRecord();
  if (!blockId.isNull() && !count) block = OdDbBlockTableRecord::castFrom(blockId.openObject(kForWrite).get());
  // This is skipped while counting and for a table outside a drawing; block then stays null, and
  // in the second case placeEntity fills the transient list.
  if (block.isNull() && isDatabaseResident() && !count) {
    // No block, or one that no longer opens (erased, another kind): a new one.
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(kForWrite).get());
    if (blocks.isNull()) return eInvalidInput;
    block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("*T"));
    setBlockTableRecord(blocks->add(block.get()));
  }
  // Clears the block pointer and the id list on every way out, a thrown OdError included, so
  // neither outlives the open block.
  struct Reuse
  {
    OdDbTableImpl* impl;
    ~Reuse()
    {
      impl->m_pReuseBlock = nullptr;
      impl->m_reuseIds.clear();
    }
  } reuse{impl};
  // drawRowCells takes its target block from this member, so it has to be set before the first row
  // is drawn.
  impl->m_pReuseBlock = block.get();
  if (!count) impl->beginEntityReuse(block.get());

  OdDbTableImpl::BlockPass pass;
  pass.table = this;
  OdDbTableImpl::layoutCells(this, pass.grid);
  const OdDbTableSpanMap spans(this);
  pass.spans = &spans;
  pass.defpointsLayerId = db->getLayerDefpointsId(true);
  OdDbTableImpl::tableSteps(this, pass.columnStep, pass.rowStep);
  // atan2 gives an angle from -pi to pi; negative ones are lifted by a full turn. Rows running
  // along (0, -1) give -pi/2, which becomes 3pi/2.
  pass.rotation = std::atan2(pass.columnStep.y, pass.columnStep.x);
  if (pass.rotation < 0.0) pass.rotation += kTwoPi;
  OdGePoint3d origin = OdGePoint3d::kOrigin;

  // A reference to the stored record, not a copy: the loop below reads the row ranges as they
  // stand after computeFragments.
  const OdDbTableBreakData& breaks = impl->m_breakData;
  const bool broken = (breaks.m_breakFlags & 1) != 0;
  int top = 0, bottom = 0;
  if (broken) {
    OdDbTableImpl::computeFragments(this);
    // top and bottom are the numbers of rows at the table's start and end that are repeated in the
    // fragments.
    OdDbTableImpl::labelRowCounts(this, top, bottom);
  }
  const int rows = int(numRows());
  OdUInt32 fragment = 0;
  // Draws one row at the current origin and then moves the origin to the next row, so the calls
  // must come in drawing order.
  auto drawRow = [&](int r, bool copy) {
    impl->drawRowCells(pass, r, origin, copy);
    const OdGePoint3d farEnd = impl->drawRowTopAndLeftLines(pass, r, origin);
    impl->drawRowRightLine(pass, r, farEnd);
    origin += rowHeight(OdUInt32(r)) * pass.rowStep;
  };
  // A new fragment starts at the first row past the current range, unless it is one of the bottom
  // label rows or no range is left. With 10 rows, one top and one bottom label row and a first
  // range ending at row 4, row 5 triggers this: row 9 is repeated and closed with a line, the
  // origin jumps to the next fragment, row 0 is repeated, and row 5 follows.
  for (int r = 0; r < rows; ++r) {
    if (broken && r + bottom < rows && fragment + 1 < breaks.m_rowRanges.size() &&
        r > breaks.m_rowRanges[fragment].m_endRow) {
      if (bottom > 0) {
        for (int b = rows - bottom; b < rows; ++b) drawRow(b, true);
        impl->drawRowBottomLine(pass, rows - 1, origin);
      } else {
        impl->drawRowBottomLine(pass, r - 1, origin);
      }
      // The first fragment's share is noted after its repeated bottom rows and closing line and
      // before the next fragment adds anything.
      if (count && fragment == 0) {
        count->firstCells = count->cells;
        count->firstLines = pass.pendingLines.size();
      }
      ++fragment;
      origin = OdGePoint3d::kOrigin + breaks.m_rowRanges[fragment].m_position;
      for (int t = 0; t < top; ++t) drawRow(t, true);
    }
    drawRow(r, false);
  }
  if (rows > 0) impl->drawRowBottomLine(pass, rows - 1, origin);
  // A count ends here: its lines were made but belong to no block, and no entity was placed or
  // erased.
  if (count) {
    count->lines = pass.pendingLines.size();
    return eOk;
  }
  // Lines go in after all cells, so they draw over the fills; keepFirstFragmentInBlock also relies
  // on this order.
  for (const OdDbEntityPtr& line : pass.pendingLines) impl->placeEntity(block.get(), line.get());
  // The sizes drawn are those the table should have in the drawing, so the block gets the inverse
  // of the reference's scale: with a scale of 2 the entities shrink to 0.5 and show at the right
  // size.
  const OdGeScale3d scale = scaleFactors();
  impl->endEntityReuse(block.get(), OdGeMatrix3d::scaling(1.0 / scale.sx, 1.0 / scale.sy, 1.0 / scale.sz));
  return eOk;
}

// Cuts a broken table's block down to its first fragment. The layout is run again as a count, and
// the entities to erase are then found by their position in the block.
void OdDbTableImpl::keepFirstFragmentInBlock(OdDbTable* table)
{
  if (!(m_breakData.m_breakFlags & 1)) return;
  BlockCount count;
  m_pBlockCount = &count;
  struct Reset
  {
    OdDbTableImpl* impl;
    ~Reset() { impl->m_pBlockCount = nullptr; }
  } reset{this};
  // The rebuild is forced because an unchanged table would return eOk without counting. firstCells
  // still at kNone means no second fragment was started, so there is nothing to cut.
  if (table->recomputeTableBlock(true) != eOk || count.firstCells == BlockCount::kNone) return;
  // The count ends before the block is touched; the guard's later reset does no harm.
  m_pBlockCount = nullptr;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(table->blockTableRecord().openObject().get());
  if (block.isNull()) return;
  OdArray<OdDbObjectId> ids;
  // The ids are gathered first, so nothing is erased while the iterator is running.
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true); !it->done(); it->step()) ids.append(it->objectId());
  // A block that this layout did not make (its count differs) is left as it is.
  if (ids.size() != count.cells + count.lines) return;
  auto erase = [&](OdUInt32 from, OdUInt32 to) {
    for (OdUInt32 i = from; i < to; ++i) {
      OdDbObjectPtr entity = ids[i].openObject(OdDbObject::kForWrite);
      if (!entity.isNull()) entity->erase();
    }
  };
  // Cells first, then grid lines, each in fragment order.
  erase(count.firstCells, count.cells);
  // Line indexes start after all cells. With 12 cell entities, 7 of them in the first fragment,
  // and 40 lines, 22 of them in the first, ids 7 to 11 and 34 to 51 are erased.
  erase(count.cells + count.firstLines, count.cells + count.lines);
}

// ---- close hook, drawing ----

namespace
{
// Adds the table to the style's persistent reactors or takes it off. A null id or a style that
// does not open is passed over; an object of another kind throws, which subClose catches.
void linkToStyle(const OdDbObjectId& styleId, const OdDbObjectId& tableId, bool on)
{
  if (styleId.isNull() || tableId.isNull()) return;
  OdDbObjectPtr object = styleId.openObject(OdDbObject::kForWrite);
  if (object.isNull()) return;
  if (OdDbTableStyle::castFrom(object.get()).isNull()) throw OdError(eNotThatKindOfClass);
  if (on) object->addPersistentReactor(tableId);
  else object->removePersistentReactor(tableId);
}
}  // namespace

void OdDbTable::subClose()
{
  OdDbTableImpl* impl = const_cast<OdDbTableImpl*>(readImpl(this));
  OdDbDatabase* db = impl->database();
  // A copy's fields come from its source (its block is mapped by the copy); loading, undo
  // and a release conversion leave the tables as they are.
  if (db && isWriteEnabled() && isDatabaseResident() && !odDbIsDatabaseLoading(db) && !isUndoing() &&
      !odDbSkipsReactorUpdates(db) && !isFilledByCopy()) {
    try {
      if (isErased()) {
        // The link is removed at the close in which the erase happened, not at later closes of an
        // erased table.
        if (isEraseStatusToggled()) linkToStyle(impl->m_tableStyleId, objectId(), false);
      } else {
        const bool isNew = isNewObject();
        if (isNew) {
          // Without this a copied table would rebuild into the block of its source; the null id
          // makes recomputeTableBlock create one of its own.
          impl->m_blockId = OdDbObjectId();
          // The style must be there before the rebuild, since a new table without one returns from
          // it with no block made.
          if (impl->content()->tableStyle().isNull()) impl->setDefaultTableStyle(db);
          if (impl->m_implFlags & 2) OdDbTableImpl::applyDefaultRowStyles(this);
        }
        if (isNew || isModifiedGraphics() || isModified()) {
          impl->syncGrid();
          recomputeTableBlock(true);
        }
        // Linking follows the rebuild because recomputeTableBlock refreshes m_tableStyleId;
        // linking earlier could use an outdated id.
        if (isNew || isEraseStatusToggled()) linkToStyle(impl->m_tableStyleId, objectId(), true);
      }
    } catch (const OdError&) {
      // A table whose block cannot be made keeps its old block; the close goes on.
    }
  }
  // The flag for default row styles is dropped at any close for write, even one that skipped the
  // work above or failed in it, so it does not carry over to a later close.
  if (isWriteEnabled()) impl->m_implFlags &= ~2u;
  OdDbBlockReference::subClose();
}

void OdDbTableImpl::applyDefaultRowStyles(OdDbTable* table)
{
  const int rows = int(table->numRows()), columns = int(table->numColumns());
  if (rows <= 0 || columns <= 0) return;
  // Stops at the first merged cell of row 0, or at the first cell after column 0 that has
  // contents. With 4 columns and a text in column 2 it stops at 2 and the row is not merged, which
  // keeps that text visible.
  int c = 0;
  while (c < columns && !table->isMergedCell(0, OdUInt32(c)) && (c == 0 || table->numContents(0, c) == 0)) ++c;
  if (c == columns && columns > 1) table->mergeCells(0, 0, 0, OdUInt32(columns - 1));
  table->setCellStyle(0, -1, OD_T("_TITLE"));
  if (rows > 1) table->setCellStyle(1, -1, OD_T("_HEADER"));
  for (int r = 2; r < rows; ++r) table->setCellStyle(r, -1, OD_T("_DATA"));
}

bool OdDbTable::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  if (isDatabaseResident()) return OdDbBlockReference::subWorldDraw(worldDraw);
  OdDbTableImpl* impl = const_cast<OdDbTableImpl*>(readImpl(this));
  // The flag is raised once a rebuild starts placing entities; one that returns earlier, for lack
  // of a database for instance, leaves it down and is tried again at the next draw.
  if (!impl->m_hasTransientBlock) {
    try {
      const_cast<OdDbTable*>(this)->recomputeTableBlock(true);
    } catch (const OdError&) {
      // A half-built set is dropped, so the table draws nothing instead of a part of itself.
      impl->m_transientEntities.clear();
    }
  }
  if (impl->m_transientEntities.isEmpty()) return true;
  OdGiGeometry& geometry = worldDraw->rawGeometry();
  const OdGeMatrix3d xform = blockTransform();
  // The block's transform is pushed for the life of this object and skipped when it is the
  // identity, so it must stay in scope until the loop has ended.
  const OdGiModelTransformPush placed(geometry, xform, !xform.isEqualTo(OdGeMatrix3d::kIdentity));
  for (const OdDbEntityPtr& entity : impl->m_transientEntities) {
    OdDbEntityDrawable nested(entity.get());
    geometry.draw(&nested);
  }
  return true;
}

// ---- transformation ----

OdResult OdDbTable::subTransformBy(const OdGeMatrix3d& xform)
{
  // Tested before the table is opened for write, so a refused matrix leaves it untouched.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbTableImpl* impl = writeImpl(this);
  const OdGeMatrix3d M = xform * tableCoordinateSystem(true);
  OdGePoint3d o;
  OdGeVector3d X, Y, Z;
  M.getCoordSystem(o, X, Y, Z);
  // The scale is uniform, so the length of X holds for Z as well, and dividing by it makes both
  // unit vectors again.
  const double s = X.length();
  impl->m_position = o;
  impl->m_horizontalDirection = X / s;
  impl->m_normal = Z / s;
  // A pure move or turn ends here; sizes need work only under a scale.
  if (std::fabs(1.0 - s) <= kTol) return eOk;
  const int rows = int(numRows()), columns = int(numColumns());
  for (int r = 0; r < rows; ++r) setRowHeight(OdUInt32(r), rowHeight(OdUInt32(r)) * s);
  for (int c = 0; c < columns; ++c) setColumnWidth(OdUInt32(c), columnWidth(OdUInt32(c)) * s);
  static const int kMarginKinds[] = {2, 1, 8, 4, 16, 32};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      {
        OdDbTableContent& content = *impl->content();
        // Reports the content change when the scope ends, also when setMargin throws, because the
        // margins are written straight to the content and not through the table's own setters.
        struct BlockMark
        {
          OdDbTableImpl* impl;
          ~BlockMark() { impl->contentChanged(); }
        } mark{impl};
        for (int kind : kMarginKinds) content.setMargin(r, c, kind, content.margin(r, c, kind) * s);
      }
      if (cellType(r, c) == 2) {
        setBlockScale(r, c, blockScale(r, c) * s);
      } else {
        const double h = textHeight(r, c) * s;
        // A height of practically 0 is left alone, so no such override is written to the cell.
        if (std::fabs(h) > kTol) setTextHeight(r, c, h);
      }
    }
  OdDbTableBreakData& breaks = impl->m_breakData;
  if (breaks.m_breakFlags & 1) {
    breaks.m_spacing *= s;
    for (OdDbTableBreakHeight& height : breaks.m_heights) {
      height.m_height *= s;
      height.m_position.transformBy(xform);
    }
  }
  return eOk;
}

OdResult OdDbTable::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  assertReadEnabled();
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbTablePtr clone = OdDbTable::castFrom(this->clone().get());
  if (clone.isNull()) throw OdError(eNotThatKindOfClass);
  // The matrix goes to the clone, so this table stays as it is, and copy is assigned only once
  // that has succeeded.
  const OdResult result = clone->transformBy(xform);
  if (result != eOk) return result;
  copy = clone;
  return eOk;
}

// ---- break record accessors ----

double OdDbTable::breakHeight(int index) const
{
  const OdDbTableBreakData& data = readImpl(this)->m_breakData;
  return index >= 0 && OdUInt32(index) < data.m_heights.size() ? data.m_heights[OdUInt32(index)].m_height : 0.0;
}

void OdDbTable::setBreakHeight(int index, double height)
{
  if (index < 0) throw OdError(eInvalidIndex);
  OdDbTableBreakData& data = writeImpl(this)->m_breakData;
  // With one entry stored, setting index 3 grows the list to four; entries 1 and 2 get default
  // values.
  if (OdUInt32(index) >= data.m_heights.size()) data.m_heights.resize(OdUInt32(index) + 1, OdDbTableBreakHeight());
  data.m_heights[OdUInt32(index)].m_height = height;
}

OdGeVector3d OdDbTable::breakOffset(int index) const
{
  // Offsets live in the row ranges and heights in m_heights, two lists that can differ in length,
  // so an index valid for one may be past the end of the other.
  const OdDbTableBreakData& data = readImpl(this)->m_breakData;
  return index >= 0 && OdUInt32(index) < data.m_rowRanges.size() ? data.m_rowRanges[OdUInt32(index)].m_position
                                                                  : OdGeVector3d();
}

void OdDbTable::setBreakOffset(int index, const OdGeVector3d& offset)
{
  // A negative index is refused before the table is opened for write, and before the cast to
  // unsigned could turn it into a huge list size.
  if (index < 0) throw OdError(eInvalidIndex);
  OdDbTableBreakData& data = writeImpl(this)->m_breakData;
  if (OdUInt32(index) >= data.m_rowRanges.size()) data.m_rowRanges.resize(OdUInt32(index) + 1, OdDbTableBreakRowRange());
  data.m_rowRanges[OdUInt32(index)].m_position = offset;
}
