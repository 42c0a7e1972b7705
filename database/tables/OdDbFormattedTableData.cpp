// OdDbFormattedTableData: run-time class, merged ranges and the filing of the table format
// and the ranges.
#include "database/tables/OdDbFormattedTableData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/fields/OdDbField.h"
#include "database/tables/OdCellGridProperties.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdTableContentDxf.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdDbTableStyleImpl.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include <cmath>

// Keeps the formatting of a table at several levels, addressed as (-1, -1) for the table, (row,
// -1) for a row, (-1, column) for a column and (row, column) for a cell, whose contents carry
// records of their own. Setters store a value in one record and mark it in that record's bit
// masks. The cascading getters trust a stored value only where its bit is set, and otherwise go on
// to broader levels, the table style and finally a fixed default. Masks and values must therefore
// change together. In DXF the linked data goes first and the format after it, in both directions.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbFormattedTableData, OdDbFormattedTableDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbFormattedTableData, OdDbFormattedTableData_pseudoConstructor)

namespace
{
// All four bounds are inclusive: a range of rows 1 to 2 and columns 0 to 3 holds (2, 3) but not
// (3, 0).
bool holds(const OdCellRange& range, int row, int column)
{
  return range.m_topRow <= row && row <= range.m_bottomRow && range.m_leftColumn <= column &&
         column <= range.m_rightColumn;
}
}  // namespace

namespace
{
// The override bit of each margin kind 1, 2, 4, 8, 16, 32.
const OdInt32 kMarginBits[OdCellFormat::kGrids] = {0x800, 0x400, 0x2000, 0x1000, 0x20000, 0x40000};

// The margin index of the lowest kind of the bit set (-1 for none of the six).
int marginIndex(int kinds)
{
  // The scan runs upwards, so with several kinds in the set the lowest wins: kinds 12 (4 and 8)
  // gives index 2, and 64 matches none of the six.
  for (int k = 0; k < OdCellFormat::kGrids; ++k)
    if (kinds & (1 << k)) return k;
  return -1;
}

// The format of a level: the table's, a row's, a column's or a cell's; null when missing.
const OdCellFormat* levelFormat(const OdDbFormattedTableDataImpl* d, int row, int column)
{
  // The table is tested first because (-1, -1) would also satisfy the row test below. The row and
  // column branches check the range before indexing, so an index past the end gives null instead
  // of reading outside the array.
  if (row == -1 && column == -1) return &d->m_tableFormat;
  if (column == -1) return row >= 0 && OdUInt32(row) < d->m_rows.size() ? &d->m_rows[OdUInt32(row)].m_format : nullptr;
  if (row == -1) return column >= 0 && OdUInt32(column) < d->m_columns.size() ? &d->m_columns[OdUInt32(column)].m_format : nullptr;
  const OdLinkedCell* cell = d->cellAt(row, column);
  return cell ? &cell->m_format : nullptr;
}

// The content's table style when it has one (a table content's only).
const OdDbTableStyleImpl* styleImpl(const OdDbFormattedTableDataImpl* d, OdDbTableStylePtr& holder)
{
  // The raw pointer returned refers to the object held by holder, so the caller declares holder
  // itself and keeps it alive as long as it uses the style.
  if (d->m_tableStyleId.isNull()) return nullptr;
  holder = OdDbTableStyle::castFrom(d->m_tableStyleId.openObject().get());
  return holder.isNull() ? nullptr : static_cast<const OdDbTableStyleImpl*>(OdDbObjectImpl::getImpl(holder.get()));
}
// The cell style of an address in the table style: the cell's own, else its row's; a row's
// or column's own. Null without a style or when the style lacks it.
const OdCellFormat* cellStyleOf(const OdDbFormattedTableDataImpl* d, const OdDbTableStyleImpl* style, int row,
                                int column)
{
  // Row and column are used as indices without a range check, so callers first establish that the
  // level or cell exists. The table address must not get past this line with a style: it would end
  // in the column branch with index -1. Callers that accept the table level answer it beforehand.
  if (!style) return nullptr;
  OdInt32 id = 0;
  if (row >= 0 && column >= 0) {
    const OdLinkedCell* cell = d->cellAt(row, column);
    // A cell style id of 0 means that the cell has none of its own. With cell id 0 and row id 5
    // the search looks for 5; with cell id 3 it looks for 3 and the row is not asked.
    id = cell && cell->m_cellStyleId ? cell->m_cellStyleId : d->m_rows[OdUInt32(row)].m_cellStyleId;
  } else if (row >= 0) {
    id = d->m_rows[OdUInt32(row)].m_cellStyleId;
  } else {
    id = d->m_columns[OdUInt32(column)].m_cellStyleId;
  }
  for (const OdCellFormat& cellStyle : style->m_cellStyles)
    if (cellStyle.m_cellStyleId == id) return &cellStyle;
  return nullptr;
}
}  // namespace

OdDbFormattedTableData::OdDbFormattedTableData(OdDbObjectImpl* impl) : OdDbLinkedTableData(impl) {}
OdDbFormattedTableData::~OdDbFormattedTableData() = default;

// The range is appended as given, without comparing it with those already there. Where ranges
// overlap, getMergeRange answers with the one added first.
void OdDbFormattedTableData::mergeCells(const OdCellRange& range) { writeImpl(this)->m_mergedRanges.push_back(range); }

void OdDbFormattedTableData::unmergeCells(const OdCellRange& range)
{
  OdArray<OdCellRange>& ranges = writeImpl(this)->m_mergedRanges;
  // Walking from the end keeps the indices still to be visited valid when removeAt closes the gap.
  // The test before the decrement also ends the unsigned loop properly at 0 and for an empty
  // array. There is no stop after a match, so a range merged twice is removed twice.
  for (OdUInt32 i = ranges.size(); i-- > 0;) {
    const OdCellRange& r = ranges[i];
    if (r.m_topRow == range.m_topRow && r.m_bottomRow == range.m_bottomRow && r.m_leftColumn == range.m_leftColumn &&
        r.m_rightColumn >= range.m_rightColumn)
      ranges.removeAt(i);
  }
}

bool OdDbFormattedTableData::isMergedCell(int row, int column) const
{
  for (const OdCellRange& range : readImpl(this)->m_mergedRanges)
    if (holds(range, row, column)) return true;
  return false;
}

// An address in no merged range gives a default-constructed range, so callers that need a clear
// yes or no ask isMergedCell.
OdCellRange OdDbFormattedTableData::getMergeRange(int row, int column) const
{
  for (const OdCellRange& range : readImpl(this)->m_mergedRanges)
    if (holds(range, row, column)) return range;
  return OdCellRange();
}

namespace
{
const OdInt32 kAutoScaleBit = OdCellFormat::kAutoScale;

// The format a setter of (row, column) changes (a missing one: eInvalidInput; a cell whose
// format is locked: eIsWriteProtected), with the property marked as set there.
OdCellFormat& marked(OdDbFormattedTableDataImpl* d, OdCellFormat* f, int row, int column, OdInt32 bit)
{
  // The null test has to come before the lock test, which dereferences the cell without checking
  // it. Both come before the first change, so a refused call leaves the record as it was.
  if (!f) throw OdError(eInvalidInput);
  if (row >= 0 && column >= 0 && d->cellAt(row, column)->isFormatLocked()) throw OdError(eIsWriteProtected);
  // Both masks are set because readers differ: the level cascades look at m_overrideMask, while
  // the per-content getters look at m_propertyMask.
  f->m_propertyMask |= bit;
  f->m_overrideMask |= bit;
  f->m_hasData = 1;
  return *f;
}

// The record of (row, column): a level's, or a cell's first content's.
OdCellFormat& editableFormat(OdDbFormattedTableDataImpl* d, int row, int column, OdInt32 bit)
{
  return marked(d, d->formatAt(row, column, 0), row, column, bit);
}

// Cascade of rotation and scale: the record (a content's by the index), then for a cell its
// own format.
template <class Get>
double formattedCellValue(const OdDbFormattedTableDataImpl* d, int row, int column, OdInt32 bit, Get get,
                          double fallback, int index = 0)
{
  // The cast is needed to call formatAt on a const implementation; nothing is modified through it.
  OdDbFormattedTableDataImpl* m = const_cast<OdDbFormattedTableDataImpl*>(d);
  const OdCellFormat* f = m->formatAt(row, column, index);
  if (!f) throw OdError(eInvalidInput);
  // Either mask counts in the record found first, whereas the cell's own format below counts only
  // with its override bit. A rotation stored in a cell's format with just the property bit is
  // therefore passed over and the fallback is returned.
  if ((f->m_overrideMask | f->m_propertyMask) & bit) return get(*f);
  if (row >= 0 && column >= 0) {
    // The cell is dereferenced without a test, relying on formatAt having found a record for the
    // same address above.
    const OdCellFormat& own = m->cellAt(row, column)->m_format;
    if (own.m_overrideMask & bit) return get(own);
  }
  return fallback;
}
}  // namespace

double OdDbFormattedTableData::rotation(int row, int column) const { return contentRotation(row, column, 0); }

// Rotation takes no part in the row, column, table or style cascade: without a marked value in the
// content or the cell the answer is 0.0.
double OdDbFormattedTableData::contentRotation(int row, int column, int index) const
{
  return formattedCellValue(
      readImpl(this), row, column, OdCellFormat::kRotation,
      [](const OdCellFormat& f) { return f.m_rotation; }, 0.0, index);
}

void OdDbFormattedTableData::setRotation(int row, int column, double angle)
{
  editableFormat(writeImpl(this), row, column, OdCellFormat::kRotation).m_rotation = angle;
}

double OdDbFormattedTableData::scale(int row, int column) const { return contentScale(row, column, 0); }

double OdDbFormattedTableData::contentScale(int row, int column, int index) const
{
  return formattedCellValue(readImpl(this), row, column, OdCellFormat::kScale, [](const OdCellFormat& f) {
    // A stored scale of practically zero is read as 1.0, so that it cannot collapse the content. A
    // stored 0.0 gives 1.0, while -2.0 stays -2.0 because only the magnitude is tested. The
    // setters store the number unchanged; the substitution happens on reading.
    return std::fabs(f.m_scale) > 1e-10 ? f.m_scale : 1.0;
  }, 1.0, index);
}

void OdDbFormattedTableData::setScale(int row, int column, double scale)
{
  editableFormat(writeImpl(this), row, column, OdCellFormat::kScale).m_scale = scale;
}

bool OdDbFormattedTableData::isAutoScale(int row, int column) const
{
  OdDbFormattedTableDataImpl* d = const_cast<OdDbFormattedTableDataImpl*>(readImpl(this));
  const OdCellFormat* f = d->formatAt(row, column, 0);
  if (!f) return false;
  // The flag has a meaning only where the property mask marks it. An unmarked content record hands
  // the question to the cell's own format, and an unmarked level that is not a cell answers false.
  if (!(f->m_propertyMask & kAutoScaleBit)) {
    if (row < 0 || column < 0) return false;
    f = &d->cellAt(row, column)->m_format;
    if (!(f->m_propertyMask & kAutoScaleBit)) return false;
  }
  return (f->m_propertyFlags & kAutoScaleBit) != 0;
}

void OdDbFormattedTableData::setAutoScale(int row, int column, bool autoScale)
{
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  OdLinkedCell* cell = d->cellAt(row, column);
  // A missing cell, an empty cell or a first content that is not a block is left alone silently;
  // only a locked format throws. setContentAutoScale throws in these cases instead.
  if (!cell || cell->m_contents.isEmpty()) return;
  if (cell->isFormatLocked()) throw OdError(eIsWriteProtected);
  OdCellContent& first = cell->m_contents[0];
  if (first.m_contentType != OdCellContent::kBlock) return;
  // The property is marked for false as well, which makes "off" an explicit value: isAutoScale
  // then stops at this content and does not go on to the cell's format.
  first.m_format.m_propertyMask |= kAutoScaleBit;
  if (autoScale) first.m_format.m_propertyFlags |= kAutoScaleBit;
  else first.m_format.m_propertyFlags &= ~kAutoScaleBit;
}

bool OdDbFormattedTableData::isFormatEditable(int row, int column) const
{
  // Locking exists for cells only, so table, row and column levels are reported as editable
  // whatever the index. A missing cell is not editable.
  if (row < 0 || column < 0) return true;
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  return cell && !cell->isFormatLocked();
}

bool OdDbFormattedTableData::isFlowReversed() const
{
  const OdCellFormat& f = readImpl(this)->m_tableFormat;
  // The flag counts only when the table format has data. The table style is not consulted, which
  // is why setFlowReversed writes the flag even when it agrees with the style.
  return f.m_hasData != 0 && (f.m_tableFlags & OdCellFormat::kFlowsUp) != 0;
}

void OdDbFormattedTableData::setFlowReversed(bool reversed)
{
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  OdDbTableStylePtr holder;
  const OdDbTableStyleImpl* style = styleImpl(d, holder);
  OdCellFormat& f = d->m_tableFormat;
  // The direction is an override only when it differs from the style's. Without a style nothing
  // can agree, so the override bit is set. The style test comes first because holder may be null.
  // Example: the style flows up and reversed is true, so the override bit is cleared, but kFlowsUp
  // is still set below.
  const bool same = style && (holder->flowDirection() != 0) == reversed;
  if (same) f.m_overrideMask &= ~OdCellFormat::kFlowDirection;
  else f.m_overrideMask |= OdCellFormat::kFlowDirection;
  f.m_hasData = 1;
  if (reversed) f.m_tableFlags |= OdCellFormat::kFlowsUp;
  else f.m_tableFlags &= ~OdCellFormat::kFlowsUp;
}

// The margin order is the level's own, the table format's, the row's, then the cell style's. The
// table format is asked before the row, unlike in cascaded, and a cell's column is not asked.
double OdDbFormattedTableData::margin(int row, int column, int kinds) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  const OdCellFormat* own = levelFormat(d, row, column);
  if (!own) throw OdError(eInvalidInput);
  const int k = marginIndex(kinds);
  // A set with none of the six kinds is not an error but gets the default margin; only a missing
  // level throws. With several kinds the lowest decides, so kinds 6 answers for index 1.
  if (k < 0) return 0.06;
  const OdInt32 bit = kMarginBits[k];
  if (own->m_overrideMask & bit) return own->m_margins[k];
  OdDbTableStylePtr holder;
  const OdDbTableStyleImpl* style = styleImpl(d, holder);
  if (row == -1 && column == -1) return style ? style->m_tableCellStyle.m_margins[k] : 0.06;
  if (d->m_tableFormat.m_overrideMask & bit) return d->m_tableFormat.m_margins[k];
  if (row >= 0 && OdUInt32(row) < d->m_rows.size() && (d->m_rows[OdUInt32(row)].m_format.m_overrideMask & bit))
    return d->m_rows[OdUInt32(row)].m_format.m_margins[k];
  const OdCellFormat* cellStyle = cellStyleOf(d, style, row, column);
  return cellStyle ? cellStyle->m_margins[k] : 0.06;
}

namespace
{
// The cascade of a content property: the level's own override, for a cell its row's then
// its column's, the table format's, then the cell style of the address ("Table" for the
// table); the fallback without a style.
template <class T>
T cascaded(const OdDbFormattedTableDataImpl* d, int row, int column, OdInt32 bit, T OdCellFormat::*field, T fallback)
{
  const OdCellFormat* own = levelFormat(d, row, column);
  // Besides reporting a bad address, this check is what permits the unchecked row and column
  // indexing further down.
  if (!own) throw OdError(eInvalidInput);
  if (own->m_overrideMask & bit) return own->*field;
  OdDbTableStylePtr holder;
  const OdDbTableStyleImpl* style = styleImpl(d, holder);
  if (row == -1 && column == -1) return style ? style->m_tableCellStyle.*field : fallback;
  if (row >= 0 && column >= 0) {
    const OdCellFormat& rowFormat = d->m_rows[OdUInt32(row)].m_format;
    if (rowFormat.m_overrideMask & bit) return rowFormat.*field;
    const OdCellFormat& columnFormat = d->m_columns[OdUInt32(column)].m_format;
    if (columnFormat.m_overrideMask & bit) return columnFormat.*field;
  }
  if (d->m_tableFormat.m_overrideMask & bit) return d->m_tableFormat.*field;
  // The cell style's field is taken without looking at its masks, since the style is the last
  // source before the fallback.
  const OdCellFormat* cellStyle = cellStyleOf(d, style, row, column);
  return cellStyle ? cellStyle->*field : fallback;
}

// The level's own format for a change.
OdCellFormat& changedLevel(OdDbFormattedTableDataImpl* d, int row, int column, OdInt32 bit)
{
  return marked(d, const_cast<OdCellFormat*>(levelFormat(d, row, column)), row, column, bit);
}
}  // namespace

namespace
{
// The border that decides a property of the edge k of a level: the level's own, for a cell
// the edge it shares with its neighbour, the row's (the table format's for a column or the
// table), then the cell style's; null for the default.
const OdCellGridFormat* gridSource(const OdDbFormattedTableDataImpl* d, const OdDbTableStyleImpl* style, int row,
                                   int column, int k, OdInt32 bit)
{
  const OdCellFormat* own = levelFormat(d, row, column);
  // The level must exist, which gridFormat checks before its first call here. The search is made
  // for one property bit at a time, so the parts of one border may come from different levels.
  if (own->m_grids[k].m_overrideMask & bit) return &own->m_grids[k];
  if (row >= 0 && column >= 0) {
    // An edge between two cells can be stored on either side, so an override on the neighbour's
    // side also counts. Copies are passed so that row and column keep the requested address for
    // the steps below.
    OdInt32 r = row, c = column;
    const OdCellGridFormat* shared =
        const_cast<OdDbFormattedTableDataImpl*>(d)->neighbourGridFormat(r, c, OdInt32(1) << k);
    if (shared && (shared->m_overrideMask & bit)) return shared;
  }
  const OdCellFormat& rowFormat = row >= 0 ? d->m_rows[OdUInt32(row)].m_format : d->m_tableFormat;
  if (rowFormat.m_grids[k].m_overrideMask & bit) return &rowFormat.m_grids[k];
  // Reaching this point without a style means that no level overrides the property, and the caller
  // keeps its default.
  if (!style) return nullptr;
  if (row == -1 && column == -1) return &style->m_tableCellStyle.m_grids[k];
  const OdCellFormat* cellStyle = cellStyleOf(d, style, row, column);
  return cellStyle ? &cellStyle->m_grids[k] : nullptr;
}
}  // namespace

// Builds a resolved border, not a stored one: changing the result has no effect on the table. Only
// the lowest edge of the set is answered, so edge 6 resolves index 1 and returns m_edge 2.
OdCellGridFormat OdDbFormattedTableData::gridFormat(int row, int column, int edge) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  const int k = marginIndex(edge);
  if (!levelFormat(d, row, column) || k < 0) throw OdError(eInvalidInput);
  OdDbTableStylePtr holder;
  const OdDbTableStyleImpl* style = styleImpl(d, holder);
  OdCellGridFormat out;
  out.m_edge = 1 << k;
  using G = OdCellGridFormat;
  // Each property is searched separately. A cell that overrides only the colour thus gives its own
  // colour together with, say, the row's line weight. A property without any source keeps the
  // value of the default-constructed border.
  if (const G* g = gridSource(d, style, row, column, k, G::kLineStyle)) out.m_lineStyle = g->m_lineStyle;
  if (const G* g = gridSource(d, style, row, column, k, G::kLineWeight)) out.m_lineWeight = g->m_lineWeight;
  if (const G* g = gridSource(d, style, row, column, k, G::kLinetype)) out.m_linetype = g->m_linetype;
  if (const G* g = gridSource(d, style, row, column, k, G::kColor)) out.m_color = g->m_color;
  if (const G* g = gridSource(d, style, row, column, k, G::kVisibility)) out.m_visibility = g->m_visibility;
  if (const G* g = gridSource(d, style, row, column, k, G::kDoubleLineSpacing))
    out.m_doubleLineSpacing = g->m_doubleLineSpacing;
  return out;
}

namespace
{
// The members of the set become the overrides of the level's borders of the edge bits; a
// missing level changes nothing.
void setBorders(OdDbFormattedTableDataImpl* d, int row, int column, int edges, const OdCellGridProperties& properties)
{
  OdCellFormat* own = const_cast<OdCellFormat*>(levelFormat(d, row, column));
  if (!own) return;
  for (int k = 0; k < OdCellFormat::kGrids; ++k) {
    // Here each edge in the set is written, while gridFormat reads only the lowest one: edges 5
    // changes indices 0 and 2.
    if (!(edges & (1 << k))) continue;
    OdCellGridFormat& grid = own->m_grids[k];
    properties.giveTo(grid);
    // The bits are added, so earlier overrides of other properties on the same border remain. Only
    // the six lowest bits pass: a mask of 0x41 adds just 0x01.
    grid.m_overrideMask |= properties.m_propertyMask & 0x3F;
    grid.m_edge = 1 << k;
    grid.m_isSet = true;
  }
  // A format without data is filed without its borders: the override would be lost.
  own->m_hasData = 1;
}

OdCellGridProperties propertiesOf(const OdCellGridFormat& format, OdInt32 mask)
{
  OdCellGridProperties properties;
  properties.m_propertyMask = mask;
  properties.takeFrom(format);
  return properties;
}
}  // namespace

void OdDbFormattedTableData::setGridFormat(int row, int column, int edges, const OdCellGridFormat& format,
                                           OdInt32 properties)
{
  setBorders(writeImpl(this), row, column, edges, propertiesOf(format, properties));
}

int OdDbFormattedTableData::alignment(int row, int column) const
{
  return cascaded(readImpl(this), row, column, OdCellFormat::kAlignment, &OdCellFormat::m_alignment, OdInt32(1));
}

void OdDbFormattedTableData::setAlignment(int row, int column, int alignment)
{
  // The limits are inclusive, so 0 and 10 are refused. The check comes before writeImpl, and a
  // refused value leaves the object untouched.
  if (alignment < 1 || alignment > 9) throw OdError(eInvalidInput);
  changedLevel(writeImpl(this), row, column, OdCellFormat::kAlignment).m_alignment = alignment;
}

OdCmColor OdDbFormattedTableData::backgroundColor(int row, int column) const
{
  return cascaded(readImpl(this), row, column, OdCellFormat::kBackgroundColor, &OdCellFormat::m_backgroundColor,
                  OdCmColor::constructWithMethod(0xC8));
}

void OdDbFormattedTableData::setBackgroundColor(int row, int column, const OdCmColor& color)
{
  OdCellFormat& f = changedLevel(writeImpl(this), row, column, OdCellFormat::kBackgroundColor);
  f.m_backgroundColor = color;
  // The colour method that backgroundColor uses as its fallback switches the fill off. The
  // property is still marked as an override, so a cell set this way stays unfilled even if its row
  // has a colour.
  f.m_isBackgroundFilled = color.colorMethod() != 0xC8;
}

OdCmColor OdDbFormattedTableData::contentColor(int row, int column) const
{
  return cascaded(readImpl(this), row, column, OdCellFormat::kContentColor, &OdCellFormat::m_contentColor,
                  OdCmColor::constructWithMethod(0xC1));
}

void OdDbFormattedTableData::setContentColor(int row, int column, const OdCmColor& color)
{
  changedLevel(writeImpl(this), row, column, OdCellFormat::kContentColor).m_contentColor = color;
}

OdDbObjectId OdDbFormattedTableData::textStyle(int row, int column) const
{
  return cascaded(readImpl(this), row, column, OdCellFormat::kTextStyle, &OdCellFormat::m_textStyle, OdDbObjectId());
}

void OdDbFormattedTableData::setTextStyle(int row, int column, const OdDbObjectId& textStyle)
{
  // The object is opened to prove that it is a text style record before the level is changed; an
  // id of another kind of object gives eInvalidInput.
  if (OdDbTextStyleTableRecord::castFrom(textStyle.openObject().get()).isNull()) throw OdError(eInvalidInput);
  changedLevel(writeImpl(this), row, column, OdCellFormat::kTextStyle).m_textStyle = textStyle;
}

double OdDbFormattedTableData::textHeight(int row, int column) const
{
  return cascaded(readImpl(this), row, column, OdCellFormat::kTextHeight, &OdCellFormat::m_textHeight, 0.18);
}

void OdDbFormattedTableData::setTextHeight(int row, int column, double height)
{
  // Written as a negated comparison so that NaN is refused along with zero and negative heights; a
  // test for height <= 0.0 would let NaN through.
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  changedLevel(writeImpl(this), row, column, OdCellFormat::kTextHeight).m_textHeight = height;
}

// Removes the marks, not the values: the old numbers stay in the record, but the cascades no
// longer see them and fall through to the broader levels. The property mask and the records of a
// cell's contents are not touched.
void OdDbFormattedTableData::clearOverrides(int row, int column)
{
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  OdCellFormat* own = const_cast<OdCellFormat*>(levelFormat(d, row, column));
  if (!own) throw OdError(eInvalidInput);
  own->m_overrideMask = 0;
  for (OdCellGridFormat& grid : own->m_grids) {
    grid.m_overrideMask = 0;
    grid.m_isSet = false;
  }
}

void OdDbFormattedTableData::setMargin(int row, int column, int kinds, double value)
{
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  OdCellFormat* own = const_cast<OdCellFormat*>(levelFormat(d, row, column));
  if (!own) throw OdError(eInvalidInput);
  // Each kind in the set gets the same value. Kinds 5 writes indices 0 and 2 and sets the override
  // bits 0x800 and 0x2000, whose order in kMarginBits does not follow the index.
  for (int k = 0; k < OdCellFormat::kGrids; ++k)
    if (kinds & (1 << k)) {
      own->m_margins[k] = value;
      own->m_overrideMask |= kMarginBits[k];
    }
  own->m_marginsSet = 1;
}


// ---- per content ------------------------------------------------------------------------------

namespace
{
// The content of the index of an existing cell; a missing one: eInvalidInput.
template <class D>
auto contentAt(D* d, int row, int column, int index) -> decltype(&d->cellAt(row, column)->m_contents[0])
{
  auto* cell = d->cellAt(row, column);
  auto* content = cell ? cell->contentAt(index) : nullptr;
  if (!content) throw OdError(eInvalidInput);
  return content;
}

// A cell whose format may be edited (state bits 0x10 and 0x20 clear).
void checkFormatEditable(const OdLinkedCell* cell)
{
  if (cell->isFormatLocked()) throw OdError(eIsWriteProtected);
}

// The content of a setter: it exists and its cell's format may be edited.
OdCellContent& editedContent(OdDbFormattedTableDataImpl* d, int row, int column, int index)
{
  // Finding the content first guarantees that the cell exists, which checkFormatEditable needs
  // because it dereferences the pointer.
  OdCellContent* content = contentAt(d, row, column, index);
  checkFormatEditable(d->cellAt(row, column));
  return *content;
}

// The content's own value of a property, else the cell style's of the cell, else the fallback.
template <class T>
T contentProperty(const OdDbFormattedTableDataImpl* d, const OdCellContent* content, int row, int column,
                  OdInt32 bit, T OdCellFormat::*field, T fallback)
{
  // Overrides of the cell, its row, its column and the table are not consulted here. If the cell
  // overrides the text height with 0.25 and the content marks none, textHeight gives 0.25 while
  // textHeightAt gives the cell style's height. A null content is allowed and goes straight to the
  // style.
  if (content && (content->m_format.m_propertyMask & bit)) return content->m_format.*field;
  OdDbTableStylePtr holder;
  const OdCellFormat* cellStyle = cellStyleOf(d, styleImpl(d, holder), row, column);
  return cellStyle ? cellStyle->*field : fallback;
}
}  // namespace

void OdDbFormattedTableData::setContentRotation(int row, int column, int index, double angle)
{
  OdCellFormat& f = editedContent(writeImpl(this), row, column, index).m_format;
  f.m_rotation = angle;
  f.m_propertyMask |= OdCellFormat::kRotation;
  // The override bit is set as well so that cellOverrides reports the rotation for this content;
  // contentRotation would accept either mask.
  f.m_overrideMask |= OdCellFormat::kRotation;
}

void OdDbFormattedTableData::setContentScale(int row, int column, int index, double scale)
{
  OdCellFormat& f = editedContent(writeImpl(this), row, column, index).m_format;
  f.m_scale = scale;
  f.m_propertyMask |= OdCellFormat::kScale;
  f.m_overrideMask |= OdCellFormat::kScale;
}

// Answers for the content alone: a missing cell or content, or one that is not a block, gives
// false, and the cell's own format is not asked as isAutoScale does.
bool OdDbFormattedTableData::isContentAutoScale(int row, int column, int index) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  const OdCellContent* content = cell ? cell->contentAt(index) : nullptr;
  return content && content->m_contentType == OdCellContent::kBlock &&
         (content->m_format.m_propertyFlags & kAutoScaleBit) != 0;
}

void OdDbFormattedTableData::setContentAutoScale(int row, int column, int index, bool autoScale)
{
  OdCellContent& content = editedContent(writeImpl(this), row, column, index);
  if (content.m_contentType != OdCellContent::kBlock) throw OdError(eInvalidInput);
  if (autoScale) {
    content.m_format.m_propertyFlags |= kAutoScaleBit;
    content.m_format.m_propertyMask |= kAutoScaleBit;
  } else {
    content.m_format.m_propertyFlags &= ~kAutoScaleBit;
    // Switching off also removes the mark, so the content no longer has an opinion. For index 0,
    // isAutoScale then goes on to the cell's own format, unlike after setAutoScale with false.
    content.m_format.m_propertyMask &= ~kAutoScaleBit;
  }
}

OdCmColor OdDbFormattedTableData::contentColorAt(int row, int column, int index) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  return contentProperty(d, contentAt(d, row, column, index), row, column, OdCellFormat::kContentColor,
                         &OdCellFormat::m_contentColor, OdCmColor::constructWithMethod(0xC8));
}

void OdDbFormattedTableData::setContentColorAt(int row, int column, int index, const OdCmColor& color)
{
  OdCellFormat& f = editedContent(writeImpl(this), row, column, index).m_format;
  f.m_contentColor = color;
  // The property bit is enough because contentProperty tests only that mask. The same holds for
  // the text style and text height setters below.
  f.m_propertyMask |= OdCellFormat::kContentColor;
}

OdDbObjectId OdDbFormattedTableData::textStyleAt(int row, int column, int index) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  const OdLinkedCell* cell = d->cellAt(row, column);
  // A missing cell gives a null id instead of an error, and an existing cell without this content
  // still gets the style's text style. The colour and height getters throw in both cases.
  if (!cell) return OdDbObjectId();
  return contentProperty(d, cell->contentAt(index), row, column, OdCellFormat::kTextStyle, &OdCellFormat::m_textStyle, OdDbObjectId());
}

void OdDbFormattedTableData::setTextStyleAt(int row, int column, int index, const OdDbObjectId& textStyle)
{
  if (textStyle.isNull() || !textStyle.isValid()) throw OdError(eInvalidInput);
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  OdLinkedCell* cell = d->cellAt(row, column);
  if (!cell) throw OdError(eInvalidInput);
  checkFormatEditable(cell);
  // An empty cell gets a first content to carry the style, but only for index 0; any other missing
  // index is refused by contentAt. The lock was tested before, so a locked cell does not grow.
  if (index == 0 && cell->m_contents.isEmpty()) cell->m_contents.push_back(OdCellContent());
  OdCellFormat& f = contentAt(d, row, column, index)->m_format;
  f.m_textStyle = textStyle;
  f.m_propertyMask |= OdCellFormat::kTextStyle;
}

double OdDbFormattedTableData::textHeightAt(int row, int column, int index) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  return contentProperty(d, contentAt(d, row, column, index), row, column, OdCellFormat::kTextHeight,
                         &OdCellFormat::m_textHeight, 0.18);
}

void OdDbFormattedTableData::setTextHeightAt(int row, int column, int index, double height)
{
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  OdCellFormat& f = editedContent(writeImpl(this), row, column, index).m_format;
  f.m_textHeight = height;
  f.m_propertyMask |= OdCellFormat::kTextHeight;
}

int OdDbFormattedTableData::contentLayout(int row, int column) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  // The layout is read from the cell alone, without a cascade or a look at the override bit; a
  // missing cell answers 1, the value that setContentLayout treats as the default.
  return cell ? cell->m_format.m_contentLayout : 1;
}

void OdDbFormattedTableData::setContentLayout(int row, int column, int layout)
{
  OdLinkedCell* cell = writeImpl(this)->cellAt(row, column);
  if (!cell) throw OdError(eInvalidInput);
  checkFormatEditable(cell);
  // Layout 1 counts as no override, so setting it takes the mark away; any other value sets it.
  if (layout == 1) cell->m_format.m_overrideMask &= ~OdCellFormat::kContentLayout;
  else cell->m_format.m_overrideMask |= OdCellFormat::kContentLayout;
  cell->m_format.m_contentLayout = layout;
  // A format without data is filed empty: the layout would be lost.
  cell->m_format.m_hasData = 1;
}

void OdDbFormattedTableData::setContentField(int row, int column, int index, const OdDbObjectId& fieldId, int option)
{
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  OdCellContent* content = contentAt(d, row, column, index);
  content->m_contentType = OdCellContent::kField;
  content->m_objectId = fieldId;
  // Option 1 additionally copies the cell's value format to the field, which needs the field open
  // for writing. With any other option, or with a null id, the field object is not opened and only
  // the content changes.
  if (fieldId.isNull() || option != 1) return;
  OdDbObjectPtr object = fieldId.openObjectOrThrow(OdDbObject::kForWrite);
  OdDbFieldPtr field = OdDbField::castFrom(object.get());
  if (field.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbField::desc());
  field->setFormat(d->cellAt(row, column)->m_format.m_valueFormat);
}

void OdDbFormattedTableData::setCellField(int row, int column, const OdDbObjectId& fieldId, int option)
{
  setContentField(row, column, 0, fieldId, option);
}

// Changes nothing, but still requires the object to be open for writing, as a real setter would.
int OdDbFormattedTableData::noOpFormatSetter(int, int, int)
{
  assertWriteEnabled();
  return 0;
}

int OdDbFormattedTableData::noOpFormatSetter2(int, int, int)
{
  assertWriteEnabled();
  return 0;
}

void OdDbFormattedTableData::unimplementedFormatQuery(int, int) const { throw OdError(eNotImplementedYet); }
void OdDbFormattedTableData::unimplementedFormatQuery2(int, int, int) const { throw OdError(eNotImplementedYet); }

// ---- borders one property at a time -----------------------------------------------------------

namespace
{
// One member of a property set given to the level's borders of the edge bits.
template <class T>
void setBorderMember(OdDbFormattedTableDataImpl* d, int row, int column, int edges, OdInt32 bit,
                     T OdCellGridProperties::*member, const T& value)
{
  // The mask has just the one bit, so setBorders marks a single property as overridden and the
  // marks of the others stay. T is deduced from the member and from the value, which is why
  // callers convert int arguments to OdInt32.
  OdCellGridProperties properties;
  properties.m_propertyMask = bit;
  properties.*member = value;
  setBorders(d, row, column, edges, properties);
}
}  // namespace

// The single-property getters resolve the whole border and pick one member, so they follow the
// same cascade. A missing level or an edge set with none of the six bits throws eInvalidInput,
// whereas the matching setters silently change nothing.
int OdDbFormattedTableData::gridLineStyle(int row, int column, int edge) const
{
  return gridFormat(row, column, edge).m_lineStyle;
}
void OdDbFormattedTableData::setGridLineStyle(int row, int column, int edges, int lineStyle)
{
  setBorderMember(writeImpl(this), row, column, edges, OdCellGridFormat::kLineStyle, &OdCellGridProperties::m_lineStyle,
                  OdInt32(lineStyle));
}
int OdDbFormattedTableData::gridLineWeight(int row, int column, int edge) const
{
  return gridFormat(row, column, edge).m_lineWeight;
}
void OdDbFormattedTableData::setGridLineWeight(int row, int column, int edges, int lineWeight)
{
  setBorderMember(writeImpl(this), row, column, edges, OdCellGridFormat::kLineWeight,
                  &OdCellGridProperties::m_lineWeight, OdInt32(lineWeight));
}
OdDbObjectId OdDbFormattedTableData::gridLinetype(int row, int column, int edge) const
{
  return gridFormat(row, column, edge).m_linetype;
}
void OdDbFormattedTableData::setGridLinetype(int row, int column, int edges, const OdDbObjectId& linetype)
{
  setBorderMember(writeImpl(this), row, column, edges, OdCellGridFormat::kLinetype, &OdCellGridProperties::m_linetype,
                  linetype);
}
OdCmColor OdDbFormattedTableData::gridColor(int row, int column, int edge) const
{
  return gridFormat(row, column, edge).m_color;
}
void OdDbFormattedTableData::setGridColor(int row, int column, int edges, const OdCmColor& color)
{
  setBorderMember(writeImpl(this), row, column, edges, OdCellGridFormat::kColor, &OdCellGridProperties::m_color, color);
}
int OdDbFormattedTableData::gridVisibility(int row, int column, int edge) const
{
  return gridFormat(row, column, edge).m_visibility;
}
void OdDbFormattedTableData::setGridVisibility(int row, int column, int edges, int visibility)
{
  setBorderMember(writeImpl(this), row, column, edges, OdCellGridFormat::kVisibility,
                  &OdCellGridProperties::m_visibility, OdInt32(visibility));
}
double OdDbFormattedTableData::gridDoubleLineSpacing(int row, int column, int edge) const
{
  return gridFormat(row, column, edge).m_doubleLineSpacing;
}
void OdDbFormattedTableData::setGridDoubleLineSpacing(int row, int column, int edges, double spacing)
{
  setBorderMember(writeImpl(this), row, column, edges, OdCellGridFormat::kDoubleLineSpacing,
                  &OdCellGridProperties::m_doubleLineSpacing, spacing);
}

void OdDbFormattedTableData::getGridProperties(int row, int column, int edge, OdCellGridProperties& properties) const
{
  // A border that does not exist leaves the caller's properties as they were; without this test
  // gridFormat would throw. Otherwise the values handed over are the resolved ones, not just those
  // stored on this level.
  if (!const_cast<OdDbFormattedTableDataImpl*>(readImpl(this))->gridFormatAt(row, column, edge)) return;
  properties.takeFrom(gridFormat(row, column, edge));
}

void OdDbFormattedTableData::setGridProperties(int row, int column, int edges, const OdCellGridProperties& properties)
{
  setBorders(writeImpl(this), row, column, edges, properties);
}

void OdDbFormattedTableData::setGridPropertiesInRange(const OdCellRange& range, int edges,
                                                      const OdCellGridProperties& properties)
{
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  // Both ends are included: rows 1 to 2 and columns 0 to 1 make four cells. Addresses without a
  // cell are skipped by setBorders, and a range whose bottom lies above its top does nothing.
  for (int r = range.m_topRow; r <= range.m_bottomRow; ++r)
    for (int c = range.m_leftColumn; c <= range.m_rightColumn; ++c) setBorders(d, r, c, edges, properties);
}

// Reports the marks stored on this very border, without the neighbour's or those of broader
// levels, so 0 does not mean that gridFormat returns plain defaults. A missing border also gives
// 0.
int OdDbFormattedTableData::gridOverrides(int row, int column, int edge) const
{
  const OdCellGridFormat* grid = const_cast<OdDbFormattedTableDataImpl*>(readImpl(this))->gridFormatAt(row, column, edge);
  return grid ? grid->m_overrideMask : 0;
}

int OdDbFormattedTableData::cellOverrides(int row, int column, int index) const
{
  const OdCellFormat* f = const_cast<OdDbFormattedTableDataImpl*>(readImpl(this))->formatAt(row, column, index);
  return f ? f->m_overrideMask : 0;
}

void OdDbFormattedTableData::addGridOverrides(int row, int column, int edges, int bits)
{
  OdDbFormattedTableDataImpl* d = writeImpl(this);
  for (int k = 0; k < OdCellFormat::kGrids; ++k) {
    // The lookup comes before the edge test, so a missing level ends the call in the first round,
    // even when edge 1 is not in the set.
    OdCellGridFormat* grid = d->gridFormatAt(row, column, 1 << k);
    if (!grid) return;
    if (!(edges & (1 << k))) continue;
    // Only marks are added. The value already stored in the border becomes the effective one, so
    // callers store the wanted value as well.
    grid->m_overrideMask |= bits;
    grid->m_isSet = true;
  }
}

void OdDbFormattedTableData::addCellOverrides(int row, int column, int index, int bits)
{
  // No value is written and no lock is tested; a missing record is ignored. The stored value of
  // each newly marked property starts to win in the cascades that read this record.
  if (OdCellFormat* f = writeImpl(this)->formatAt(row, column, index)) f->m_overrideMask |= bits;
}

namespace
{
// The table format and the merged ranges.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbFormattedTableDataImpl> fileDwg(Io& io, Self& d)
{
  odFormattedTableDwg(io, d);
}
}  // namespace

OdResult OdDbFormattedTableData::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult linked = OdDbLinkedTableData::readDxfFields(filer);
  // The linked part comes first in the data, so its failure ends the read here, before any format
  // group is consumed.
  if (linked != eOk) return linked;
  return odFormattedTableReadDxf(*implOf(this), filer);
}

void OdDbFormattedTableData::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  // The order must match readDxfFields: linked data first, then the format and the merged ranges.
  // Swapping the two calls on one side alone would make the reader meet the groups in the wrong
  // place.
  OdDbLinkedTableData::writeDxfFields(filer);
  odFormattedTableWriteDxf(*d, filer);
}

// By hand: DXF goes through the table content's own group walkers (odFormattedTableReadDxf and
// odFormattedTableWriteDxf), which the table entity shares.
ODDB_DEFINE_FILING_FORMS(OdDbFormattedTableData, OdDbLinkedTableData, , DEF, DEF, OWN, OWN, NONE, NONE)
