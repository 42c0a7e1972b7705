// OdDbTable: construction, the cell grid and its overrides, and the DWG and DXF filing of the
// grid description.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/tables/OdDbTable.h"
#include <algorithm>
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/objects/OdDbSaveLosses.h"
#include "database/table/OdDbTableOverrideFiler.h"
#include "database/tables/OdCellGridProperties.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdTableDwgCounts.h"
#include "runtime/OdError.h"

// Holds a table in two forms, a grid of cell records with override lists and a table content
// object, and converts one into the other on demand. The flags m_contentCurrent and m_gridCurrent
// tell which form is up to date: content() rebuilds the content from the grid, syncGrid() the grid
// from the content. Queries about cells read the content through queried(); edits run through
// tableChanged(), which changes the content and then marks the grid for conversion. DXF and the
// older DWG layout are filed from the grid, the newer DWG file layout from the content, and copies
// in memory carry both. Code that touches the cell records directly has to call syncGrid() first,
// or it works on outdated cells.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbTable, OdDbTableImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbTable, OdDbTable_pseudoConstructor)

namespace
{
using TableCell = OdDbTableCellRecord;
using ValueFiler = OdDbTableOverrideFiler;

// The three bits of each cell edge in the cell flag word (colour, lineweight, visibility).
const OdUInt32 kEdgeBits[4] = {0x4440, 0x8880, 0x11100, 0x22200};

// The value a set flag bit files when the list holds no override of its id.
OdTableVariant neutralValue(int id)
{
  OdTableVariant value;
  // The kind of the id picks the type of the value, so a neutral value can be written by the same
  // filer path as a held one. A kind not listed leaves the variant as constructed.
  switch (ValueFiler::kindOf(id)) {
    case ValueFiler::kBool: case ValueFiler::kFlagOnly: value.setBool(false); break;
    case ValueFiler::kVisibility: value.setBool(true); break;
    case ValueFiler::kInt16: value.setInt16(0); break;
    case ValueFiler::kDouble: value.setDouble(0.0); break;
    case ValueFiler::kColor: value.setCmColor(OdCmColor::constructWithMethod(0xC1)); break;
    case ValueFiler::kTextStyle: value.setObjectId(OdDbObjectId()); break;
    case ValueFiler::kFormat: value.setFormatData(OdTableVariant::FormatData()); break;
    default: break;
  }
  return value;
}

// A linear search that returns a pointer into the list, or null when the id has no entry. The
// pointer must not be kept across a store() on the same list, because appending an entry can move
// the others.
const OdTableVariant* find(const OdDbTableOverrides& list, OdInt32 id)
{
  for (const OdDbTableOverrideEntry& entry : list)
    if (entry.m_propertyId == id) return &entry.m_value;
  return nullptr;
}

// Replaces the value in place when the id is present and appends it otherwise. Lists filled
// through here therefore hold an id at most once, which find() relies on when it stops at the
// first match.
void store(OdDbTableOverrides& list, OdInt32 id, const OdTableVariant& value)
{
  for (OdDbTableOverrideEntry& entry : list)
    if (entry.m_propertyId == id) {
      entry.m_value = value;
      return;
    }
  OdDbTableOverrideEntry entry;
  entry.m_propertyId = id;
  entry.m_value = value;
  list.push_back(entry);
}

// The override of the id, or its neutral value.
OdTableVariant valueOf(const OdDbTableOverrides& list, OdInt32 id)
{
  const OdTableVariant* held = find(list, id);
  // A set flag bit promises a value in the file. Falling back to the neutral value keeps that
  // promise when the bit was read or kept without an entry in the list, so the reader does not
  // lose its place.
  return held ? *held : neutralValue(id);
}

// The text a text cell files: its value's text.
OdString cellText(const TableCell& cell)
{
  OdString text;
  // A value that cannot be fetched as text, such as a number, is filed by its formatted form
  // instead.
  if (!cell.m_value.get(text)) text = cell.m_value.formattedValue();
  return text;
}
}  // namespace

// ---- records ----------------------------------------------------------------------------------

const OdTableVariant* OdDbTableCellRecord::cellOverride(OdInt32 id) const { return find(m_overrides, id); }
// Changes the list and not m_cellOverrideFlags. The filers go by the flag word, so an override
// whose bit is not set is not written; rebuildOverrideFlags() derives the bits from the list.
void OdDbTableCellRecord::setCellOverride(OdInt32 id, const OdTableVariant& value) { store(m_overrides, id, value); }

// A new table starts with a grid of one row and one column, and with its own content object, which
// contentData() dereferences without a test.
OdDbTableImpl::OdDbTableImpl() : m_pContent(OdDbTableContent::createObject()) { resizeGrid(1, 1); }

// Gives the data of the content object as it stands, without converting anything. When the grid
// was changed last this data is outdated, so callers that need current data go through content()
// first. The method is const but hands out a changeable reference, which setContent() uses to
// write.
OdDbTableContentImpl& OdDbTableImpl::contentData() const
{
  return *static_cast<OdDbTableContentImpl*>(OdDbObjectImpl::getImpl(m_pContent.get()));
}

// Returns the content, first rebuilt from the grid if m_contentCurrent is not set. The rebuild
// happens once; later calls return at once until the flag is cleared again.
OdDbTableContent* OdDbTableImpl::content()
{
  if (!m_contentCurrent) {
    OdDbTableContentImpl& data = contentData();
    // The cast assigns the body part alone, so what the content object holds outside
    // OdTableContentBody survives the conversion.
    static_cast<OdTableContentBody&>(data) = odTableContentFromGrid(*this);
    // Both flags are set before the formats are carried over. A call back into content() or
    // syncGrid() from the steps below then returns at once instead of starting a second conversion
    // in the middle of the first.
    m_contentCurrent = true;
    m_gridCurrent = true;
    // The rows' cell styles by the grid's title and header rows, when the style opens (a
    // table without one is left without row types; no default style is made here).
    OdDbObjectPtr object = m_tableStyleId.openObject();
    if (OdDbTableStylePtr style = OdDbTableStyle::castFrom(object.get())) {
      // Indexed by the row type number, where 1 is data, 2 is title and 4 is header. The table has
      // five entries, so gridRowTypeOf() has to stay within 0 to 4. The same numbers come back
      // from OdDbTable::rowType().
      const OdChar* const names[] = {u"", u"_DATA", u"_TITLE", u"", u"_HEADER"};
      for (OdUInt32 r = 0; r < data.m_rows.size(); ++r)
        data.m_rows[r].m_cellStyleId = style->cellStyleId(OdString(names[gridRowTypeOf(r)]));
      // Comes after the row styles are assigned, and runs only when the table style opened;
      // without a style the content keeps what odTableContentFromGrid() gave it.
      carryGridFormatsToContent();
    }
  }
  return m_pContent.get();
}

// The counterpart of content(): brings the cell records in line with the content. Formats are
// carried over only when the content gave a grid, since otherwise there are no matching cells to
// take them.
void OdDbTableImpl::syncGrid()
{
  if (m_gridCurrent) return;
  // Set before the conversion, so that cellAt(), which calls back into this method, does not
  // recurse while the conversion is running.
  m_gridCurrent = true;
  // A content without rows or columns has no grid: the grid keeps what it had.
  if (odTableGridFromContent(*this, contentData(), true)) carryContentFormatsToGrid();
}

// Takes the names and the body of the content into a plain structure that is independent of the
// content object. Nothing is converted here, so the content has to be current when the copy is
// taken; writeDwgFields() sees to that before filing.
OdTableContentData OdDbTableImpl::contentCopy() const
{
  OdTableContentData copy;
  static_cast<OdLinkedDataNames&>(copy) = contentData();
  static_cast<OdTableContentBody&>(copy) = contentData();
  return copy;
}

// Writes a copy back into the content object and leaves both currency flags alone. The callers in
// the DWG reading set m_contentCurrent and m_gridCurrent themselves once the data is in place.
void OdDbTableImpl::setContent(const OdTableContentData& content)
{
  static_cast<OdLinkedDataNames&>(contentData()) = content;
  static_cast<OdTableContentBody&>(contentData()) = content;
}

// Makes room in the grid for rows or columns that the content has just received, so that a cell
// record keeps the index of its content cell. A position past the end is moved to the end:
// inserting 2 rows at 5 into a grid of 3 rows uses position 3 and gives 5 rows.
void OdDbTableImpl::insertGridRecords(bool rows, OdUInt32 at, OdUInt32 count)
{
  if (rows) {
    at = std::min(at, OdUInt32(m_cells.size()));
    OdArray<TableCell> blank;
    // A new row gets the full number of columns at once, which keeps the grid rectangular.
    blank.resize(m_numColumns);
    odInsertCopies(m_cells, at, count, blank);
    // The 0.0 is a filler. insertRows() and insertColumns() set the real sizes in the content,
    // from where they reach the grid with the next conversion.
    odInsertCopies(m_rowHeights, std::min(at, m_rowHeights.size()), count, 0.0);
    m_numRows = m_cells.size();
    return;
  }
  // The position is limited for each row by itself, so a row shorter than the others is extended
  // at its own end.
  for (OdArray<TableCell>& row : m_cells) odInsertCopies(row, std::min(at, row.size()), count, TableCell());
  odInsertCopies(m_columnWidths, std::min(at, m_columnWidths.size()), count, 0.0);
  m_numColumns += count;
}

// Removes from the grid what the content has already removed. The callers pass the count that
// really went, measured on the content, and not the count they were asked for.
void OdDbTableImpl::deleteGridRecords(bool rows, OdUInt32 at, OdUInt32 count)
{
  // Removes the entries of [at, at + count) that the array holds.
  auto cut = [&](auto& items) {
    if (count == 0 || at >= items.size()) return;
    // removeSubArray() takes the last index to remove, not a count, hence the -1. With 5 items, at
    // = 3 and count = 4 the end is min(7, 5) - 1 = 4, so items 3 and 4 go. The test above keeps
    // count = 0 from turning into a range that ends before it starts.
    items.removeSubArray(at, std::min(at + count, items.size()) - 1);
  };
  if (rows) {
    cut(m_cells);
    cut(m_rowHeights);
    m_numRows = m_cells.size();
    return;
  }
  for (OdArray<TableCell>& row : m_cells) cut(row);
  cut(m_columnWidths);
  // The counts are unsigned, so the subtraction is made only when it cannot drop below 0 and wrap
  // to a huge number.
  m_numColumns = m_numColumns > count ? m_numColumns - count : 0;
}

void OdDbTableImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // Asked before the steps below change the fields for the release.
  const OdDbTable* asRead = dynamic_cast<const OdDbTable*>(object);
  // The stored graphics count as current only for a table with a nonzero signature that still
  // equals the one computed now. A signature of 0, or an object of another class, makes the flag
  // false.
  m_storedGraphicsCurrent = asRead && m_graphicsSignature && filedSignature(asRead) == m_graphicsSignature;
  // The base class prepares itself before the branch below, so its work is done for both outcomes,
  // the block reference and the table.
  OdDbBlockReferenceImpl::prepareForSave(object, saveType, version);
  // R12, and DXF of R13 and R14, hold no table: its drawing goes as a block reference.
  if (version <= kDbRelease12 || (version <= kDbRelease14 && saveType != 0)) {
    // Where an R13 or R14 DWG carries the cells in a data table of the round-trip record, the
    // DXF of the release holds neither: the loss is said.
    if (version > kDbRelease12 && !m_id.isNull() && database() && OdDbAccess::saveRoundTrip(database()))
      odDbNoteSaveLoss(database(), OdString(u"DATATABLE"),
                       OdString(u"R13 and R14 DXF write a table as a block reference of its graphics, without the data "
                                u"table of its cells"));
    // The early return skips saveRoundTrip(), since the object goes out as a block reference here.
    // An R14 DWG has saveType 0, passes this branch and reaches the round-trip step; an R14 DXF
    // ends here.
    odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
    return;
  }
  OdDbTable* table = dynamic_cast<OdDbTable*>(object);
  // A table that is not in a database has a null id and gets no round-trip data.
  if (table && !m_id.isNull()) saveRoundTrip(table, saveType, version);
}

// Gives the cell for direct access, or null when the row or column is out of range. The pointer
// leads into the grid arrays and dies with the next resize, insertion, deletion or conversion. A
// change made through it does not itself clear m_contentCurrent, so the content does not learn of
// it from here.
OdDbTableCellRecord* OdDbTableImpl::cellAt(OdUInt32 row, OdUInt32 column)
{
  syncGrid();
  // The column is tested against the row's own array, which stays valid even where a row's length
  // and m_numColumns differ.
  if (row >= m_cells.size() || column >= m_cells[row].size()) return nullptr;
  return &m_cells[row][column];
}

// Casts the constness away because the lookup may convert the grid first; that refreshes cached
// state and does not alter what the table stands for.
const OdDbTableCellRecord* OdDbTableImpl::cellAt(OdUInt32 row, OdUInt32 column) const
{
  return const_cast<OdDbTableImpl*>(this)->cellAt(row, column);
}

void OdDbTableImpl::resizeGrid(OdUInt32 rows, OdUInt32 columns)
{
  m_numRows = rows;
  m_numColumns = columns;
  // Clearing before the resize discards the old cells, so the grid ends up with blank records
  // throughout. The heights and widths are not cleared: entries that still fit keep their size,
  // and only added ones start at 0.0.
  m_cells.clear();
  m_cells.resize(rows);
  for (OdArray<TableCell>& row : m_cells) row.resize(columns);
  m_rowHeights.resize(rows, 0.0);
  m_columnWidths.resize(columns, 0.0);
}

// One list holds the table-level overrides of all four groups, told apart by their id ranges. The
// lookup does not convert the grid, so after an edit of the content syncGrid() has to come first.
const OdTableVariant* OdDbTableImpl::tableOverride(OdInt32 id) const { return ::find(m_tableOverrides, id); }
// As with the cells, the flag words stay as they are; rebuildTableOverrideFlags() derives them
// from the list, and filing goes by the words.
void OdDbTableImpl::setTableOverride(OdInt32 id, const OdTableVariant& value) { store(m_tableOverrides, id, value); }

// Derives the flag words of the table and of the cells from the override lists. The grid is
// synchronised first, because a conversion that ran later would replace the cells whose flags were
// just set.
void OdDbTableImpl::rebuildOverrideFlags()
{
  syncGrid();
  rebuildTableOverrideFlags();
  for (OdArray<TableCell>& row : m_cells)
    for (TableCell& cell : row) {
      // Starting from 0 also drops bits that have no entry in the list, such as bit 18, which the
      // DWG reader keeps as read.
      cell.m_cellOverrideFlags = 0;
      // Ids 130 to 147 map to bits 0 to 17, so id 136 sets bit 6 (0x40). Ids outside that range
      // have no bit in the cell's word.
      for (const OdDbTableOverrideEntry& entry : cell.m_overrides)
        if (entry.m_propertyId >= 130 && entry.m_propertyId <= 147) cell.m_cellOverrideFlags |= 1u << (entry.m_propertyId - 130);
    }
}

// Works on the list as it is, without synchronising the grid; rebuildOverrideFlags() does that
// before calling it.
void OdDbTableImpl::rebuildTableOverrideFlags()
{
  m_tableOverrideFlags = m_borderColorOverrideFlags = m_borderLineweightOverrideFlags = m_borderVisibilityOverrideFlags = 0;
  // The bit of an id in the word of its group (ids past the word's 32 bits have none).
  auto bit = [](OdInt32 id, OdInt32 base) { return id - base < 32 ? OdInt32(1u << (id - base)) : 0; };
  for (const OdDbTableOverrideEntry& entry : m_tableOverrides) {
    const OdInt32 id = entry.m_propertyId;
    // The id range picks the word and the offset from the range's start picks the bit. Id 57 sets
    // bit 17 of the border colour word, id 85 bit 15 of the lineweight word and id 100 bit 0 of
    // the visibility word. Id 33 belongs to the first group but would need bit 32, so it sets
    // nothing.
    if (id >= 1 && id < 40) m_tableOverrideFlags |= bit(id, 1);
    else if (id >= 40 && id < 70) m_borderColorOverrideFlags |= bit(id, 40);
    else if (id >= 70 && id < 100) m_borderLineweightOverrideFlags |= bit(id, 70);
    else if (id >= 100 && id < 132) m_borderVisibilityOverrideFlags |= bit(id, 100);
  }
}

// ---- the class --------------------------------------------------------------------------------

OdDbTable::OdDbTable(OdDbObjectImpl* impl) : OdDbBlockReference(impl) {}
OdDbTable::~OdDbTable() = default;

namespace
{
// The content for a query: converted from the grid first when needed (the conversion is a
// cache of the table's own state, so a table open for read may make it).
OdDbTableContent& queried(const OdDbTable* table)
{
  // The reference is meant for reading. A change made through it would leave m_gridCurrent set and
  // the grid behind; changes belong in tableChanged().
  return *const_cast<OdDbTableImpl*>(readImpl(table))->content();
}

// A change through the content: the grid is converted again before its next use, also when
// the content's operation fails halfway.
template <class Fn>
auto tableChanged(OdDbTable* table, Fn fn)
{
  OdDbTableImpl* impl = writeImpl(table);
  // The conversion has to come before the edit. The grid is rebuilt from the content afterwards,
  // so whatever the grid holds must already be in the content or it would be lost.
  OdDbTableContent& content = *impl->content();
  // A guard object: its destructor runs when fn returns and also when it throws, after the return
  // value has been worked out.
  struct TableMark
  {
    OdDbTableImpl* impl;
    ~TableMark() { impl->contentChanged(); }
  } mark{impl};
  return fn(content, *impl);
}

void checkSize(double size)
{
  // Written as a negated comparison so that NaN is refused along with 0 and negative sizes; size
  // <= 0.0 would let NaN through.
  if (!(size > 0.0)) throw OdError(eInvalidInput);
}

// Every column or row scaled by the factor that takes the total to the size (a total that is
// not above 0 leaves the sizes as they are).
void scaleSizes(OdDbTable* table, double size, bool rows)
{
  // The check comes before tableChanged(), so a refused size leaves the table untouched.
  checkSize(size);
  const double total = rows ? table->height() : table->width();
  tableChanged(table, [&](OdDbTableContent& content, OdDbTableImpl&) {
    if (!(total > 0.0)) return;
    // The proportions stay as they were. Widths 2, 3 and 5 add up to 10; asked for 20, the factor
    // is 2 and they become 4, 6 and 10.
    const double factor = size / total;
    const int count = rows ? content.numRows() : content.numColumns();
    for (int i = 0; i < count; ++i) {
      if (rows) content.setRowHeight(i, content.rowHeight(i) * factor);
      else content.setColumnWidth(i, content.columnWidth(i) * factor);
    }
  });
}

// getMergeRange() answers for a cell outside the merged ranges with a range that has a negative
// corner. The top and left values decide; the other two are not looked at.
bool isRange(const OdCellRange& range) { return range.m_topRow >= 0 && range.m_leftColumn >= 0; }
bool sameRange(const OdCellRange& a, const OdCellRange& b)
{
  return a.m_topRow == b.m_topRow && a.m_leftColumn == b.m_leftColumn && a.m_bottomRow == b.m_bottomRow &&
         a.m_rightColumn == b.m_rightColumn;
}
// Both ends of a range are inclusive, so sharing a single cell counts as meeting. Rows 0 to 1 and
// rows 1 to 2 in the same column meet, rows 0 to 1 and 2 to 3 do not.
bool meet(const OdCellRange& a, const OdCellRange& b)
{
  return a.m_topRow <= b.m_bottomRow && b.m_topRow <= a.m_bottomRow && a.m_leftColumn <= b.m_rightColumn &&
         b.m_leftColumn <= a.m_rightColumn;
}
}  // namespace

OdDbObjectId OdDbTable::tableStyle() const { return queried(this).tableStyle(); }
void OdDbTable::setTableStyle(const OdDbObjectId& id)
{
  // Erased ids are refused as well as null ones, before the table is opened for the change.
  if (id.isNull() || id.isErased()) throw OdError(eInvalidInput);
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl& impl) {
    content.setTableStyle(id);
    // The style id is kept in both forms. content() opens the style by m_tableStyleId when it
    // converts, so the two ids have to change together.
    impl.m_tableStyleId = id;
  });
}
// The direction lives in the implementation and not in the content, so reading it needs no
// conversion.
OdGeVector3d OdDbTable::direction() const { return readImpl(this)->m_horizontalDirection; }
OdUInt32 OdDbTable::numRows() const { return OdUInt32(queried(this).numRows()); }
OdUInt32 OdDbTable::numColumns() const { return OdUInt32(queried(this).numColumns()); }

void OdDbTable::setSize(OdUInt32 rows, OdUInt32 columns)
{
  // The content counts in int, which is why sizes above 0x7FFFFFFF are refused here: the casts
  // below would turn them negative. A table without rows or columns is refused too.
  if (rows == 0 || columns == 0 || rows > 0x7FFFFFFF || columns > 0x7FFFFFFF) throw OdError(eInvalidInput);
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl& impl) {
    // Only the two counts change here. The cell records and size arrays are left to the next
    // syncGrid(), so code reading m_cells directly has to synchronise first.
    impl.m_numRows = rows;
    impl.m_numColumns = columns;
    content.setSize(int(rows), int(columns));
  });
}

void OdDbTable::setNumRows(OdUInt32 rows) { setSize(rows, numColumns()); }
void OdDbTable::setNumColumns(OdUInt32 columns) { setSize(numRows(), columns); }

double OdDbTable::rowHeight(OdUInt32 row) const
{
  // An index beyond the int range reads as 0.0 instead of being cast to a negative number, which
  // the content uses to address a whole row or table. The setter throws for the same index.
  return row > 0x7FFFFFFF ? 0.0 : queried(this).rowHeight(int(row));
}

void OdDbTable::setRowHeight(OdUInt32 row, double height)
{
  checkSize(height);
  if (row > 0x7FFFFFFF) throw OdError(eInvalidIndex);
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setRowHeight(int(row), height); });
}

double OdDbTable::columnWidth(OdUInt32 column) const
{
  return column > 0x7FFFFFFF ? 0.0 : queried(this).columnWidth(int(column));
}

void OdDbTable::setColumnWidth(OdUInt32 column, double width)
{
  checkSize(width);
  if (column > 0x7FFFFFFF) throw OdError(eInvalidIndex);
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setColumnWidth(int(column), width); });
}

// The vector is stored at unit length. tableChanged() is not involved, because the direction is no
// part of the content and the grid needs no conversion.
void OdDbTable::setDirection(const OdGeVector3d& direction)
{
  OdDbTableImpl* impl = writeImpl(this);
  OdGeVector3d unit = direction;
  unit.normalize();
  impl->m_horizontalDirection = unit;
}

// The plain sum of the column widths. Cell margins add nothing, as they lie inside the cells.
double OdDbTable::width() const
{
  const OdDbTableContent& content = queried(this);
  double total = 0.0;
  for (int c = 0; c < content.numColumns(); ++c) total += content.columnWidth(c);
  return total;
}

// The plain sum of the row heights; the break settings in m_breakData play no part, so a broken
// table still reports the height of its unbroken rows.
double OdDbTable::height() const
{
  const OdDbTableContent& content = queried(this);
  double total = 0.0;
  for (int r = 0; r < content.numRows(); ++r) total += content.rowHeight(r);
  return total;
}

void OdDbTable::setWidth(double width) { scaleSizes(this, width, false); }
void OdDbTable::setHeight(double height) { scaleSizes(this, height, true); }

// Gives the columns one common width, unlike setWidth(), which keeps their proportions. For widths
// 1 and 3, setWidth(8) yields 2 and 6, while this method called with 4 yields 4 and 4.
void OdDbTable::setColumnWidth(double width)
{
  checkSize(width);
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    for (int c = 0; c < content.numColumns(); ++c) content.setColumnWidth(c, width);
  });
}

void OdDbTable::setRowHeight(double height)
{
  checkSize(height);
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    for (int r = 0; r < content.numRows(); ++r) content.setRowHeight(r, height);
  });
}

// Row and column -1 address the table as a whole. The setter writes kinds 1 and 4 with one value,
// but this query reads kind 1, so a table whose two sides were set apart through setMargin()
// reports the first of them.
double OdDbTable::horzCellMargin() const { return queried(this).margin(-1, -1, 1); }
double OdDbTable::vertCellMargin() const { return queried(this).margin(-1, -1, 2); }
void OdDbTable::setHorzCellMargin(double margin)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setMargin(-1, -1, 1, margin);
    content.setMargin(-1, -1, 4, margin);
  });
}
// The vertical pair is kinds 2 and 8. Both are written in one change, so vertCellMargin(), which
// reads kind 2, speaks for both sides afterwards.
void OdDbTable::setVertCellMargin(double margin)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setMargin(-1, -1, 2, margin);
    content.setMargin(-1, -1, 8, margin);
  });
}
int OdDbTable::flowDirection() const { return queried(this).isFlowReversed() ? 1 : 0; }
// A nonzero argument means reversed, with the rows running upwards, and reads back as 1. The
// picking and corner code compares with exactly 0 and 1, which is what flowDirection() returns.
void OdDbTable::setFlowDirection(int direction)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setFlowReversed(direction != 0); });
}

int OdDbTable::insertColumns(int column, double width, int count)
{
  // Refuses widths within 1e-10 of 0, and NaN, for which the comparison is false.
  if (!(std::fabs(width) > 1e-10)) throw OdError(eInvalidInput);
  OdDbTableImpl* impl = writeImpl(this);
  // The grid records are shifted along with the content below, so the grid has to match the
  // content before the content changes. Synchronised later, the new columns would already be in
  // the grid and be inserted a second time.
  impl->syncGrid();
  return tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl& d) {
    // The content reports the index at which it really inserted. The grid has to use that index
    // and not the argument, or the cell records would end up beside the wrong columns.
    const int first = content.insertColumns(column, count);
    d.insertGridRecords(false, OdUInt32(first), OdUInt32(count));
    // The widths are set in the content, after the columns exist there; the grid holds 0.0 for
    // them until it is converted again.
    for (int c = first; c < first + count; ++c) content.setColumnWidth(c, width);
    return first;
  });
}

// Follows the same order as insertColumns(): synchronise the grid, insert in the content, insert
// the records at the index the content reports, then set the heights. Returns that index.
int OdDbTable::insertRows(int row, double height, int count)
{
  if (!(std::fabs(height) > 1e-10)) throw OdError(eInvalidInput);
  OdDbTableImpl* impl = writeImpl(this);
  impl->syncGrid();
  return tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl& d) {
    const int first = content.insertRows(row, count);
    d.insertGridRecords(true, OdUInt32(first), OdUInt32(count));
    for (int r = first; r < first + count; ++r) content.setRowHeight(r, height);
    return first;
  });
}

// The grid is synchronised first for the same reason as in insertColumns(): the records must still
// line up with the columns that are about to go.
void OdDbTable::deleteColumns(int column, int count)
{
  OdDbTableImpl* impl = writeImpl(this);
  impl->syncGrid();
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl& d) {
    const int before = content.numColumns();
    content.deleteColumns(column, count);
    // The number removed is taken from the column counts before and after, because the content
    // decides how much it deletes. If 4 columns are asked for from index 3 of 5 and the content
    // drops 2, the grid drops 2 as well.
    d.deleteGridRecords(false, OdUInt32(column), OdUInt32(before - content.numColumns()));
  });
}

void OdDbTable::deleteRows(int row, int count)
{
  OdDbTableImpl* impl = writeImpl(this);
  impl->syncGrid();
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl& d) {
    const int before = content.numRows();
    content.deleteRows(row, count);
    // Same rule as for columns: the grid loses as many rows as the content really lost.
    d.deleteGridRecords(true, OdUInt32(row), OdUInt32(before - content.numRows()));
  });
}

OdString OdDbTable::textString(OdUInt32 row, OdUInt32 column) const
{
  if (row > 0x7FFFFFFF || column > 0x7FFFFFFF) return OdString();
  return queried(this).text(int(row), int(column));
}

void OdDbTable::setTextString(OdUInt32 row, OdUInt32 column, const OdString& text)
{
  if (row > 0x7FFFFFFF || column > 0x7FFFFFFF) throw OdError(eInvalidInput);
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    // The text is set on an existing content item, so a cell without one gets it first. A cell
    // that has contents keeps them, and no further item is added.
    if (content.numContents(int(row), int(column)) == 0) content.createContent(int(row), int(column), -1);
    content.setText(int(row), int(column), text);
  });
}

// Merges a block of cells, both ends included. An existing merged range is absorbed only where it
// lines up with a corner of the new block; otherwise the call throws.
void OdDbTable::mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn)
{
  // The bounds test also makes the casts to OdInt32 below sound, since numRows() and numColumns()
  // stay within int.
  if (minRow > maxRow || minColumn > maxColumn || maxRow >= numRows() || maxColumn >= numColumns())
    throw OdError(eInvalidInput);
  // A single cell is no merged range; the call succeeds without marking the table as changed.
  if (minRow == maxRow && minColumn == maxColumn) return;
  OdCellRange wanted;
  wanted.m_topRow = OdInt32(minRow);
  wanted.m_leftColumn = OdInt32(minColumn);
  wanted.m_bottomRow = OdInt32(maxRow);
  wanted.m_rightColumn = OdInt32(maxColumn);
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl& d) {
    const OdCellRange a = content.getMergeRange(wanted.m_topRow, wanted.m_leftColumn);
    const OdCellRange b = content.getMergeRange(wanted.m_bottomRow, wanted.m_rightColumn);
    const bool haveA = isRange(a), haveB = isRange(b);
    // The block is already merged exactly as asked, so there is nothing to do.
    if ((haveA && sameRange(a, wanted)) || (haveB && sameRange(b, wanted))) return;
    // The corners may lie in ranges that the new one takes over whole (a range that starts at
    // its top-left corner, one that ends at its bottom-right corner); a corner that cuts a
    // range, or any other range that the new one meets, is refused: merged ranges never
    // overlap.
    if (haveA && (a.m_topRow != wanted.m_topRow || a.m_leftColumn != wanted.m_leftColumn)) throw OdError(eInvalidInput);
    if (haveB && (b.m_bottomRow != wanted.m_bottomRow || b.m_rightColumn != wanted.m_rightColumn))
      throw OdError(eInvalidInput);
    const OdDbTableContentImpl& data = d.contentData();
    // The two corners do not reveal ranges lying elsewhere in the block, so the whole list is
    // searched. With rows 0 to 1 and columns 0 to 1 merged, asking for rows 0 to 2 and columns 0
    // to 2 passes, because that range is the one found at the top-left corner. A range over row 1,
    // columns 1 to 2 would be neither corner's range and is refused.
    for (const OdCellRange& other : data.m_mergedRanges) {
      if (!meet(other, wanted) || (haveA && sameRange(other, a)) || (haveB && sameRange(other, b))) continue;
      throw OdError(eInvalidInput);
    }
    // The refusals all lie above this line, so a refused merge leaves the ranges as they were. The
    // absorbed ranges are dissolved before the new one is added, which keeps the list free of
    // overlaps at each step.
    if (haveA) content.unmergeCells(a);
    if (haveB && !sameRange(a, b)) content.unmergeCells(b);
    content.mergeCells(wanted);
  });
}

// Dissolves the merged ranges that touch the block, including those that reach beyond it.
void OdDbTable::unmergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn)
{
  const OdUInt32 rows = numRows(), columns = numColumns();
  if (minRow >= rows || maxRow >= rows || minColumn >= columns || maxColumn >= columns) throw OdError(eInvalidInput);
  // The corners may be given in either order here, while mergeCells() refuses a minimum above its
  // maximum.
  const int top = int(std::min(minRow, maxRow)), bottom = int(std::max(minRow, maxRow));
  const int left = int(std::min(minColumn, maxColumn)), right = int(std::max(minColumn, maxColumn));
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) {
        // The range is looked up again for each cell. Once the first cell of a range has dissolved
        // it, the others report no range and are passed over.
        const OdCellRange range = content.getMergeRange(r, c);
        if (isRange(range)) content.unmergeCells(range);
      }
  });
}

bool OdDbTable::isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* minRow, OdUInt32* maxRow, OdUInt32* minColumn,
                             OdUInt32* maxColumn) const
{
  OdCellRange range;
  if (row <= 0x7FFFFFFF && column <= 0x7FFFFFFF) range = queried(this).getMergeRange(int(row), int(column));
  const bool merged = isRange(range);
  // The outputs may be null one by one. A cell outside the merged ranges reports itself: cell (2,
  // 3) gives rows 2 to 2 and columns 3 to 3. Inside a range over rows 1 to 2 and columns 3 to 4
  // the same cell gives 1, 2, 3 and 4.
  if (minRow) *minRow = merged ? OdUInt32(range.m_topRow) : row;
  if (maxRow) *maxRow = merged ? OdUInt32(range.m_bottomRow) : row;
  if (minColumn) *minColumn = merged ? OdUInt32(range.m_leftColumn) : column;
  if (maxColumn) *maxColumn = merged ? OdUInt32(range.m_rightColumn) : column;
  return merged;
}

OdCellRange OdDbTable::getMergeRange(int row, int column) const { return queried(this).getMergeRange(row, column); }

namespace
{
// 1 for a cell outside every merged range, the span for the top-left cell of a range, 0 for
// the cells that the range covers.
int mergedSpan(const OdDbTable* table, int row, int column, bool rows)
{
  const OdCellRange range = queried(table).getMergeRange(row, column);
  if (!isRange(range)) return 1;
  // For a range over rows 1 to 3 in column 2, the cell (1, 2) has row span 3 and column span 1,
  // while (2, 2) and (3, 2) have 0 for both.
  if (range.m_topRow != row || range.m_leftColumn != column) return 0;
  return rows ? range.m_bottomRow - range.m_topRow + 1 : range.m_rightColumn - range.m_leftColumn + 1;
}
}  // namespace

int OdDbTable::mergedRowSpan(int row, int column) const { return mergedSpan(this, row, column, true); }
int OdDbTable::mergedColumnSpan(int row, int column) const { return mergedSpan(this, row, column, false); }
// Asking for one of the two spans is enough, because a covered cell has 0 in both directions.
bool OdDbTable::isCoveredByMerge(int row, int column) const { return mergedSpan(this, row, column, true) == 0; }

// Sorts a cell by its contents: 1 for text, fields, an empty cell and a cell outside the table, 2
// for a block, 3 for several contents of no single type, and 0 for one content of another type.
int OdDbTable::cellType(int row, int column) const
{
  const OdDbTableContent& content = queried(this);
  // contentData() does not convert, so it may only be asked after queried() has brought the
  // content up to date in the line before.
  if (!readImpl(this)->contentData().cellAt(row, column)) return 1;
  const int count = content.numContents(row, column);
  if (count == 0) return 1;
  switch (content.contentType(row, column)) {
    case OdCellContent::kValue: case OdCellContent::kField: return 1;
    case OdCellContent::kBlock: return 2;
    default: return count >= 2 ? 3 : 0;
  }
}

// Gives a type to a cell that has no content yet; a cell with contents is left as it is, whatever
// type is asked for.
void OdDbTable::setCellType(int row, int column, int cellType)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    if (content.numContents(row, column) > 0) return;
    content.createContent(row, column, 0);
    // The type follows from what the new content holds: a null block id makes a block cell, an
    // empty text makes a text cell. Another value leaves the bare content that was just created.
    if (cellType == 2) content.setBlockTableRecordId(row, column, OdDbObjectId());
    else if (cellType == 1) content.setText(row, column, OdString());
  });
}

OdDbObjectId OdDbTable::fieldId(int row, int column) const { return queried(this).fieldId(row, column); }
void OdDbTable::setFieldId(int row, int column, const OdDbObjectId& fieldId)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    // As in setTextString(), a cell without content gets an item for the field to go into.
    if (content.numContents(row, column) == 0) content.createContent(row, column, -1);
    content.setCellField(row, column, fieldId, 0);
  });
}

namespace
{
// A quarter turn in radians. textRotation() and setTextRotation() count in multiples of it.
const double kQuarter = 1.5707963267948966;
}  // namespace

// Translates the stored angle into a number of quarter turns, 0 to 3, with a tolerance of 1e-10.
// Angles that match none of the quarters read as 0, so a text turned by 30 degrees reports 0
// although blockRotation() shows its true angle.
int OdDbTable::textRotation(int row, int column) const
{
  const double a = queried(this).rotation(row, column);
  const double tolerance = 1e-10;
  if (std::fabs(a) <= tolerance) return 0;
  if (std::fabs(a - kQuarter) <= tolerance) return 1;
  // A half turn is the same with either sign, so both are taken as 2.
  if (std::fabs(a - 2 * kQuarter) <= tolerance || std::fabs(a + 2 * kQuarter) <= tolerance) return 2;
  if (std::fabs(a - 3 * kQuarter) <= tolerance) return 3;
  return 0;
}

void OdDbTable::setTextRotation(int row, int column, int rotation)
{
  // Numbers outside 1 to 3 give an angle of 0; 3 gives 3 * kQuarter, about 4.712.
  const double angle = rotation >= 1 && rotation <= 3 ? rotation * kQuarter : 0.0;
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setRotation(row, column, angle); });
}

OdDbObjectId OdDbTable::blockTableRecordId(int row, int column) const
{
  return queried(this).blockTableRecordId(row, column);
}

// The block goes in before the automatic scale is set, so that the setting applies to a cell which
// already holds the block.
void OdDbTable::setBlockTableRecordId(int row, int column, const OdDbObjectId& blockId, bool autoFit)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    if (content.numContents(row, column) == 0) content.createContent(row, column, -1);
    content.setBlockTableRecordId(row, column, blockId);
    content.setAutoScale(row, column, autoFit);
  });
}

double OdDbTable::blockScale(int row, int column) const { return queried(this).scale(row, column); }
void OdDbTable::setBlockScale(int row, int column, double scale)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setScale(row, column, scale); });
}
// Reads the same stored rotation as textRotation(), here as the plain angle. Setting one therefore
// changes the other.
double OdDbTable::blockRotation(int row, int column) const { return queried(this).rotation(row, column); }
void OdDbTable::setBlockRotation(int row, int column, double angle)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setRotation(row, column, angle); });
}
bool OdDbTable::isAutoScale(int row, int column) const { return queried(this).isAutoScale(row, column); }
void OdDbTable::setAutoScale(int row, int column, bool autoScale)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setAutoScale(row, column, autoScale); });
}

void OdDbTable::getBlockAttributeValue(int row, int column, const OdDbObjectId& attDefId, OdString& value) const
{
  value = queried(this).blockAttributeValue(row, column, attDefId);
}

void OdDbTable::setBlockAttributeValue(int row, int column, const OdDbObjectId& attDefId, const OdString& value)
{
  if (attDefId.isNull()) throw OdError(eInvalidInput);
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setBlockAttributeValue(row, column, attDefId, value);
  });
}

int OdDbTable::alignment(int row, int column) const { return queried(this).alignment(row, column); }

// Builds the transform from the table's plane frame to the world: the x axis runs along the
// table's direction and the origin lies at its position. The y axis does not turn round with the
// flow, so the rows of a downward table lie at negative y; callers account for that sign.
OdGeMatrix3d OdDbTable::tableCoordinateSystem(bool flowUp) const
{
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  // The direction is kept in world coordinates and has to be brought into the plane of the normal
  // before an angle in that plane can be measured.
  OdGeVector3d d = OdGeMatrix3d::worldToPlane(normal()) * direction();
  OdGeVector3d y = flowUp ? z.crossProduct(d) : d.crossProduct(z);
  d.normalize();
  y.normalize();
  const OdGeVector3d r = d.crossProduct(y);
  // The reference vector r points along +z for upward flow and along -z for downward flow, and the
  // two vectors swap places with it, so both branches give the same angle. For a direction along y
  // each gives a quarter turn.
  const double angle = flowUp ? OdGeVector3d::kXAxis.angleTo(d, r) : d.angleTo(OdGeVector3d::kXAxis, r);
  // Applied from right to left: turn within the plane, carry the plane to the world, then move to
  // the position.
  return OdGeMatrix3d::translation(position().asVector()) * OdGeMatrix3d::planeToWorld(normal()) *
         OdGeMatrix3d::rotation(angle, z);
}

namespace
{
// The corners of the cell in the table's own plane (see getCellExtents for the order).
void cellCornersInTable(const OdDbTable* table, int row, int column, OdGePoint3dArray& corners)
{
  // The casts turn a negative index into a huge one, so a single comparison refuses both ends: -1
  // becomes 4294967295.
  if (OdUInt32(row) >= table->numRows() || OdUInt32(column) >= table->numColumns()) throw OdError(eInvalidInput);
  const bool down = table->flowDirection() == 0;
  double y = 0.0, x = 0.0, h = 0.0, w = 0.0;
  // Sums the rows before the cell. Downward tables go into negative y, upward ones into positive
  // y, matching tableCoordinateSystem().
  for (OdUInt32 i = 0; i < OdUInt32(row); ++i) y += down ? -table->rowHeight(i) : table->rowHeight(i);
  for (OdUInt32 j = 0; j < OdUInt32(column); ++j) x += table->columnWidth(j);
  // A merged range's top-left cell takes the extent of the whole range. A cell that the range
  // covers has span 0, so its four corners fall together.
  const int rows = table->mergedRowSpan(row, column), columns = table->mergedColumnSpan(row, column);
  for (int k = row; k < row + rows; ++k) h += table->rowHeight(OdUInt32(k));
  for (int k = column; k < column + columns; ++k) w += table->columnWidth(OdUInt32(k));
  // For a downward table with heights 1 and 2, row 1 starts at y = -1 and has h = 2, so top is -1
  // and bottom -3. Flowing upwards it starts at y = 1, with top 3 and bottom 1. Top is the larger
  // y in both cases.
  const double top = down ? y : y + h, bottom = down ? y - h : y;
  corners.resize(4);
  corners[0] = OdGePoint3d(x, top, 0.0);
  corners[1] = OdGePoint3d(x + w, top, 0.0);
  corners[2] = OdGePoint3d(x, bottom, 0.0);
  corners[3] = OdGePoint3d(x + w, bottom, 0.0);
}
}  // namespace

// Gives four world points in the order top-left, top-right, bottom-left, bottom-right. The last
// two do not follow the outline, so a caller drawing a closed loop has to swap them.
void OdDbTable::getCellExtents(int row, int column, bool isOuterCell, OdGePoint3dArray& corners) const
{
  assertReadEnabled();
  cellCornersInTable(this, row, column, corners);
  // The margins move the corners inwards and are applied before the transform, while x and y still
  // run along the table's own axes.
  if (!isOuterCell) {
    const double m = horzCellMargin(), v = vertCellMargin();
    corners[0] += OdGeVector3d(m, -v, 0.0);
    corners[1] += OdGeVector3d(-m, -v, 0.0);
    corners[2] += OdGeVector3d(m, v, 0.0);
    corners[3] += OdGeVector3d(-m, v, 0.0);
  }
  const OdGeMatrix3d toWorld = tableCoordinateSystem(flowDirection() == 1);
  for (OdUInt32 i = 0; i < 4; ++i) corners[i].transformBy(toWorld);
}

// Finds the point where the contents of a cell are anchored, from the cell's corners, its
// alignment and the table's margins, and returns it in world coordinates.
OdGePoint3d OdDbTable::attachmentPoint(int row, int column) const
{
  assertReadEnabled();
  OdGePoint3dArray corners;
  cellCornersInTable(this, row, column, corners);
  OdGePoint3d p;
  const int a = alignment(row, column);
  if (a >= 1 && a <= 9) {
    const double m = horzCellMargin(), v = vertCellMargin();
    // Alignments 1 to 9 run through a 3 by 3 pattern, left to right and then top to bottom.
    // Alignment 6 gives across = 5 % 3 = 2 and along = 5 / 3 = 1: the right edge at middle height.
    // The margin is applied at the edges and not to the centred positions.
    const int across = (a - 1) % 3, along = (a - 1) / 3;
    p.x = across == 0 ? corners[0].x + m : across == 1 ? corners[0].x + (corners[1].x - corners[0].x) * 0.5 : corners[1].x - m;
    p.y = along == 0 ? corners[0].y - v : along == 1 ? corners[2].y + (corners[0].y - corners[2].y) * 0.5 : corners[2].y + v;
  }
  return p.transformBy(tableCoordinateSystem(flowDirection() == 1));
}

namespace
{
// Where the line through the point along the view vector meets the table's plane, in the
// table's plane frame: x along the columns, y along the rows. False for a line along the plane.
bool pickInTable(const OdDbTable* table, const OdGePoint3d& point, const OdGeVector3d& viewVector, double& x,
                 double& y)
{
  const OdGeVector3d n = table->normal();
  const double across = n.dotProduct(viewVector);
  // The limit grows with the length of the view vector, so a long vector that is nearly parallel
  // to the plane is still caught. A zero vector ends here too, which keeps the division below from
  // dividing by 0.
  if (std::fabs(across) <= 1e-10 * std::max(1.0, viewVector.length())) return false;
  // The distance along the view vector at which the line meets the plane. For the plane z = 0, the
  // point (1, 2, 5) and the view (0, 0, -1), across is -1 and the numerator -5, so t is 5 and the
  // hit is (1, 2, 0).
  const double t = n.dotProduct(table->position() - point) / across;
  const bool up = table->flowDirection() == 1;
  const OdGePoint3d p = (point + viewVector * t).transformBy(table->tableCoordinateSystem(up).inverse());
  x = p.x;
  // Downward tables lie at negative y, so the sign is turned. y then grows with the row index for
  // both flows, which is what rowAt() needs.
  y = up ? p.y : -p.y;
  return true;
}

// The first band of the sizes holding the place (from its start up to its end); -1 for none.
template <class Size>
int bandAt(double at, OdUInt32 count, Size size)
{
  // The bands are half open, so a place on a border belongs to the band that starts there. With
  // sizes 1, 2 and 3, place 1 gives band 1 and place 6 gives -1, as does a negative place. A band
  // of size 0 can hold no place.
  double s = 0.0;
  for (OdUInt32 i = 0; i < count; ++i) {
    const double next = s + size(i);
    if (s <= at && at < next) return int(i);
    s = next;
  }
  return -1;
}

int rowAt(const OdDbTable* table, double y)
{
  return bandAt(y, table->numRows(), [&](OdUInt32 i) { return table->rowHeight(i); });
}
int columnAt(const OdDbTable* table, double x)
{
  return bandAt(x, table->numColumns(), [&](OdUInt32 i) { return table->columnWidth(i); });
}

// The cell under the pick without merge snapping; false for a miss.
bool corePick(const OdDbTable* table, const OdGePoint3d& point, const OdGeVector3d& viewVector, int& row, int& column)
{
  double x = 0.0, y = 0.0;
  if (!pickInTable(table, point, viewVector, x, y)) return false;
  // Both outputs are written even when the cell is missed, with -1 for the direction in which the
  // point lies outside. They may be used only when the result is true.
  row = rowAt(table, y);
  column = columnAt(table, x);
  return row >= 0 && column >= 0;
}

// The cell moved to the top-left (or bottom-right) corner of the merged range holding it.
void snapToMerge(const OdDbTable* table, int& row, int& column, bool start)
{
  const OdCellRange range = queried(table).getMergeRange(row, column);
  // A cell outside the merged ranges stays where it is, so callers can snap without asking first.
  if (!isRange(range)) return;
  row = start ? range.m_topRow : range.m_bottomRow;
  column = start ? range.m_leftColumn : range.m_rightColumn;
}

// Appends one path for the whole table. It holds the table's id and a subentity of type 0 with
// index 0, so it does not tell which cells were meant. A null array means that the caller wants no
// path.
void appendTablePath(const OdDbTable* table, OdDbFullSubentPathArray* paths)
{
  if (!paths) return;
  OdArray<OdDbObjectId> ids;
  ids.push_back(table->objectId());
  paths->push_back(OdDbFullSubentPath(ids, OdDbSubentId(OdDb::SubentType(0), 0)));
}
}  // namespace

// The two aperture arguments are not named because they have no influence: the point has to
// project into a cell itself, and near misses do not count.
bool OdDbTable::hitTest(const OdGePoint3d& point, const OdGeVector3d& viewVector, double, double, int& row,
                        int& column) const
{
  assertReadEnabled();
  double x = 0.0, y = 0.0;
  if (!pickInTable(this, point, viewVector, x, y)) return false;
  row = rowAt(this, y);
  column = columnAt(this, x);
  if (row < 0 || column < 0) return false;
  // The caller gets the top-left cell of a merged range, whichever of its cells was hit, because
  // that is the one that has a span and an extent.
  snapToMerge(this, row, column, true);
  return true;
}

OdResult OdDbTable::select(const OdGePoint3d& point, const OdGeVector3d& viewVector, const OdGeVector3d&,
                           double xAperture, double yAperture, bool allowOutside, bool, int& row, int& column,
                           OdDbFullSubentPathArray* paths) const
{
  if (!hitTest(point, viewVector, xAperture, yAperture, row, column)) {
    // A miss is an error unless the caller allows it. With allowOutside the answer is cell (0, 0)
    // and success, and the path is appended as for a hit.
    if (!allowOutside) return eSubSelectionSetEmpty;
    row = column = 0;
  }
  appendTablePath(this, paths);
  return eOk;
}

// Turns two points into a block of cells. The first must lie on a cell; the second may lie
// outside, in which case the block is drawn out to the table's edge on that side.
OdResult OdDbTable::selectSubRegion(const OdGePoint3d& first, const OdGePoint3d& second,
                                    const OdGeVector3d& viewVector, const OdGeVector3d&, double, double, int, bool,
                                    bool, int& minRow, int& maxRow, int& minColumn, int& maxColumn,
                                    OdDbFullSubentPathArray* paths) const
{
  assertReadEnabled();
  int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
  if (!corePick(this, first, viewVector, r1, c1)) return eOutOfRange;
  const int lastRow = int(numRows()) - 1, lastColumn = int(numColumns()) - 1;
  // corePick() is used instead of hitTest() so that the minimum and maximum are taken from the
  // cells really hit. Snapping comes last, when it is known which corner is the start and which
  // the end.
  if (corePick(this, second, viewVector, r2, c2)) {
    minRow = std::min(r1, r2);
    maxRow = std::max(r1, r2);
    minColumn = std::min(c1, c2);
    maxColumn = std::max(c1, c2);
  } else {
    // The second point lies beside the table, but its line may still meet the table's plane, and
    // the place there tells the side. If it does not, there is no block to give.
    double x = 0.0, y = 0.0;
    if (!pickInTable(this, second, viewVector, x, y)) return eOutOfRange;
    const double w = width(), h = height();
    if (x < 0 && y < 0) {
      minRow = 0, maxRow = r1, minColumn = 0, maxColumn = c1;
    } else if (w <= x && h <= y) {
      minRow = r1, maxRow = lastRow, minColumn = c1, maxColumn = lastColumn;
    } else if (0 < y && y < h) {
      // The point lies left or right of the table at the height of a row. In a table of 4 rows and
      // 3 columns, with the first point in cell (1, 1) and the second to the right of row 2, the
      // block is rows 1 to 2 and columns 1 to 2.
      const int i = rowAt(this, y);
      minRow = std::min(r1, i), maxRow = std::max(r1, i);
      if (x < 0) minColumn = 0, maxColumn = c1;
      else minColumn = c1, maxColumn = lastColumn;
    } else if (0 < x && x < w) {
      // The point lies above or below a column: the columns run between the two picks, and the
      // rows go to the first or the last row.
      const int j = columnAt(this, x);
      minColumn = std::min(c1, j), maxColumn = std::max(c1, j);
      if (y < 0) minRow = 0, maxRow = r1;
      else minRow = r1, maxRow = lastRow;
    }
  }
  // The start corner moves to the start of its merged range and the end corner to the end of its
  // own, so that ranges at these two corners are taken in whole. The other two corners are not
  // looked at.
  snapToMerge(this, minRow, minColumn, true);
  snapToMerge(this, maxRow, maxColumn, false);
  appendTablePath(this, paths);
  return eOk;
}

// Succeeds in both cases; without a sub-selection the array is simply left as it was.
bool OdDbTable::appendSubSelectionPath(OdDbFullSubentPathArray& paths) const
{
  if (hasSubSelection()) appendTablePath(this, &paths);
  return true;
}

// Moves from a cell to its neighbour, stepping over merged ranges as if they were one cell. 3 goes
// left, 4 down, 5 up, and other values go right.
OdResult OdDbTable::selectNextCell(int direction, int& row, int& column, OdDbFullSubentPathArray* paths, bool) const
{
  assertReadEnabled();
  if (row < 0 || column < 0) return eInvalidInput;
  int r = row, c = column;
  const int lastRow = int(numRows()) - 1, lastColumn = int(numColumns()) - 1;
  bool moved = true;
  // Takes the coordinate that must not move when the cell is snapped to the edge of its range.
  int keep = 0;
  switch (direction) {
    case 3:  // left
      snapToMerge(this, r, c, true);
      if (c > 0) --c;
      else if (r > 0) --r, c = 0;
      else moved = false;
      break;
    case 4:  // down
      // Snapping to the end of the range finds its last row, so that one step down leaves it. The
      // column goes into keep and is thrown away, which holds the movement in the column it
      // started from.
      keep = c, snapToMerge(this, r, keep, false);
      if (r < lastRow) ++r;
      else moved = false;
      break;
    case 5:  // up
      keep = c, snapToMerge(this, r, keep, true);
      if (r > 0) --r;
      else moved = false;
      break;
    default:  // right
      // For a range over rows 0 to 1 and columns 1 to 2, starting at (0, 1), c becomes 2 and then
      // 3, while the row stays 0. Past the last column the movement goes on at the start of the
      // next row.
      keep = r, snapToMerge(this, keep, c, false);
      if (c < lastColumn) ++c;
      else if (r < lastRow) ++r, c = 0;
      else moved = false;
      break;
  }
  // The target is snapped to the top-left of its own range. row and column change only on success,
  // so at the edge of the table the caller keeps its cell, gets eInvalidInput and still receives
  // the table's path.
  if (moved) {
    snapToMerge(this, r, c, true);
    row = r;
    column = c;
  }
  appendTablePath(this, paths);
  return moved ? eOk : eInvalidInput;
}

// Adds two outputs to the plain test: the content index is 0 in both cases, and hitItem is 1 for a
// hit and 0 for a miss. Which item within the cell was hit is not told apart.
bool OdDbTable::hitTest(const OdGePoint3d& point, const OdGeVector3d& viewVector, double xAperture, double yAperture,
                        int& row, int& column, int& contentIndex, int& hitItem) const
{
  const bool hit = hitTest(point, viewVector, xAperture, yAperture, row, column);
  contentIndex = 0;
  hitItem = hit ? 1 : 0;
  return hit;
}

void OdDbTable::deleteCellContent(int row, int column)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.deleteContents(row, column); });
}

// A cell is empty when none of its contents shows anything: texts of length 0, null fields and
// null blocks do not count, nor do contents of another type. A block cell fresh from setCellType()
// is therefore empty although numContents() is 1. A cell outside the table is empty as well.
bool OdDbTable::isEmpty(int row, int column) const
{
  const OdDbTableContent& content = queried(this);
  if (!readImpl(this)->contentData().cellAt(row, column)) return true;
  const int count = content.numContents(row, column);
  for (int k = 0; k < count; ++k) {
    switch (content.contentTypeAt(row, column, k)) {
      case OdCellContent::kValue:
        if (!content.textAt(row, column, k).isEmpty()) return false;
        break;
      case OdCellContent::kField:
        if (!content.fieldIdAt(row, column, k).isNull()) return false;
        break;
      case OdCellContent::kBlock:
        if (!content.blockTableRecordIdAt(row, column, k).isNull()) return false;
        break;
      default: break;
    }
  }
  return true;
}

int OdDbTable::numContents(int row, int column) const { return queried(this).numContents(row, column); }
int OdDbTable::createContent(int row, int column, int index)
{
  return tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    return content.createContent(row, column, index);
  });
}
void OdDbTable::deleteContent(int row, int column, int index)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.deleteContent(row, column, index); });
}
// A cell without contents is left alone, as count - 1 would otherwise ask for index -1.
void OdDbTable::deleteLastContent(int row, int column)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    const int count = content.numContents(row, column);
    if (count > 0) content.deleteContent(row, column, count - 1);
  });
}
int OdDbTable::contentTypeAt(int row, int column, int index) const { return queried(this).contentTypeAt(row, column, index); }
OdString OdDbTable::textAt(int row, int column, int index) const { return queried(this).textAt(row, column, index); }
void OdDbTable::setTextAt(int row, int column, int index, const OdString& text)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setTextAt(row, column, index, text); });
}
// Hands the text on directly. Unlike setTextString(), it does not create a content item first but
// leaves an empty cell to the content object.
void OdDbTable::setText(int row, int column, const OdString& text)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setText(row, column, text); });
}
OdValue OdDbTable::value(int row, int column) const { return queried(this).value(row, column); }
void OdDbTable::setValue(int row, int column, const OdValue& value)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setValue(row, column, value); });
}
int OdDbTable::cellState(int row, int column) const { return queried(this).cellState(row, column); }
void OdDbTable::setCellState(int row, int column, int state)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setCellState(row, column, state); });
}
OdString OdDbTable::toolTip(int row, int column) const { return queried(this).toolTip(row, column); }
void OdDbTable::setToolTip(int row, int column, const OdString& text)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setToolTip(row, column, text); });
}
bool OdDbTable::isContentEditable(int row, int column) const { return queried(this).isContentEditable(row, column); }
OdString OdDbTable::columnName(int column) const { return queried(this).columnName(column); }
void OdDbTable::setColumnName(int column, const OdString& name)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setColumnName(column, name); });
}
namespace
{
// A row's type is not stored as a number in the content; it follows from the name of the row's
// cell style. These three names are what the row queries compare with.
const OdChar kTitleStyle[] = u"_TITLE";
const OdChar kHeaderStyle[] = u"_HEADER";
const OdChar kDataStyle[] = u"_DATA";

// Column -1 asks for the style of the row as a whole. The range test comes first, so callers may
// ask about row 0 or 1 without checking how many rows there are.
bool rowIs(const OdDbTableContent& content, int row, const OdChar* name)
{
  return row >= 0 && row < content.numRows() && content.cellStyle(row, -1) == OdString(name);
}
}  // namespace

// Returns 1 for data, 2 for title and 4 for header, each a single bit, so that the methods taking
// rowTypes can combine them. A row with another style, or one outside the table, gives 0.
int OdDbTable::rowType(int row) const
{
  const OdDbTableContent& content = queried(this);
  if (rowIs(content, row, kDataStyle)) return 1;
  if (rowIs(content, row, kTitleStyle)) return 2;
  if (rowIs(content, row, kHeaderStyle)) return 4;
  return 0;
}

// The title is looked for in row 0 and nowhere else, so a title style on a later row does not
// count.
bool OdDbTable::isTitleSuppressed() const { return !rowIs(queried(this), 0, kTitleStyle); }

// The header is expected right below the title, or in row 0 when there is no title. A table whose
// one row is the title reports false, as there is no row that could have been the header.
bool OdDbTable::isHeaderSuppressed() const
{
  const OdDbTableContent& content = queried(this);
  if (!rowIs(content, 0, kTitleStyle)) return !rowIs(content, 0, kHeaderStyle);
  return content.numRows() >= 2 && !rowIs(content, 1, kHeaderStyle);
}

// Works by changing row styles; no row is inserted or deleted. Title, header, data becomes header,
// data, data when the title is suppressed, and turns back into title, header, data when it is
// shown again.
void OdDbTable::suppressTitleRow(bool suppress)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    const bool title = rowIs(content, 0, kTitleStyle);
    if (!title && !suppress) {
      // The header moves down before row 0 becomes the title. In the other order row 0 would no
      // longer test as a header, and the header row would be lost.
      if (rowIs(content, 0, kHeaderStyle) && content.numRows() > 1) content.setCellStyle(1, -1, OdString(kHeaderStyle));
      content.setCellStyle(0, -1, OdString(kTitleStyle));
    } else if (title && suppress) {
      // The header moves up into the place of the title and its old row becomes data, which keeps
      // the header in the row where isHeaderSuppressed() looks for it.
      if (content.numRows() >= 2 && rowIs(content, 1, kHeaderStyle)) {
        content.setCellStyle(0, -1, OdString(kHeaderStyle));
        content.setCellStyle(1, -1, OdString(kDataStyle));
      } else {
        content.setCellStyle(0, -1, OdString(kDataStyle));
      }
    }
  });
}

void OdDbTable::suppressHeaderRow(bool suppress)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    int row = 0;
    if (rowIs(content, 0, kTitleStyle)) {
      // The title fills the one row there is, so there is none to show or suppress a header in.
      if (content.numRows() <= 1) return;
      row = 1;
    }
    const bool header = rowIs(content, row, kHeaderStyle);
    if (!header && !suppress) content.setCellStyle(row, -1, OdString(kHeaderStyle));
    else if (header && suppress) content.setCellStyle(row, -1, OdString(kDataStyle));
  });
}

OdString OdDbTable::cellStyle(int row, int column) const { return queried(this).cellStyle(row, column); }
void OdDbTable::setCellStyle(int row, int column, const OdString& name)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setCellStyle(row, column, name); });
}

// Collects the ids in which the table departs from its style. The result of getTableOverrideIds()
// is passed on as it is.
bool OdDbTable::tableStyleOverrides(OdArray<int>& ids) const
{
  OdDbTableImpl* impl = const_cast<OdDbTableImpl*>(readImpl(this));
  // Without a table style the overrides have nothing to depart from.
  if (impl->content()->tableStyle().isNull()) {
    ids.clear();
    return true;
  }
  // The overrides are taken from the grid form, so edits of the content have to reach it first.
  impl->syncGrid();
  return impl->getTableOverrideIds(ids);
}

bool OdDbTable::canInsert(int index, bool isRow) const { return queried(this).canInsert(index, isRow); }
bool OdDbTable::canDelete(int index, int count, bool isRow) const { return queried(this).canDelete(index, count, isRow); }

// ---- DWG --------------------------------------------------------------------------------------

namespace
{
// A property value by its kind, through the override filer; a set bit without an override of
// its id files the kind's neutral value.
template <class Io, class List>
void fileValue(Io& io, List& list, OdInt32 id)
{
  // Irregular by nature: the override filer reads a value and says whether it came, and writes
  // a value worked out from the list.
  if constexpr (Io::kReading) {
    OdTableVariant value;
    // When the filer reports that no value came, the list gets no entry. The flag bit stays set,
    // and valueOf() supplies the neutral value when the table is written again.
    if (ValueFiler::readDwg(io.filer(), id, value)) store(list, id, value);
  } else {
    ValueFiler::writeDwg(io.filer(), id, valueOf(list, id));
  }
}

// A flag word of overrides, announced by a bool; each set bit of the first bits files the
// value of id base + bit. Reading an absent block runs absent(object) (by default the word
// stays as it is).
template <class Io, class Self, class Flags, class Absent>
void fileOverrideBlock(Io& io, Self& d, Flags& flags, OdInt32 base, int bits, Absent absent)
{
  // The same statements read and write, so their order is the order of the data in the stream and
  // must not change. When writing, the bool follows from the word; when reading, the value
  // computed here is overwritten.
  bool present = flags != 0;
  io.boolean(present);
  if (!present) {
    io.onRead(d, absent);
    return;
  }
  io.int32(flags);
  // Bit b stands for id base + b. With base 40 and flags 5, the values of ids 40 and 42 follow the
  // word. Bits from the limit upwards travel in the word but have no value in the stream.
  for (int b = 0; b < bits; ++b)
    if (flags & (1 << b)) fileValue(io, d.m_tableOverrides, base + b);
}

template <class Io, class Self, class Flags>
void fileOverrideBlock(Io& io, Self& d, Flags& flags, OdInt32 base, int bits)
{
  fileOverrideBlock(io, d, flags, base, bits, [](auto&) {});
}

template <class Io, class Self>
void fileCellDwg(Io& io, Self& cell)
{
  // The type has to come first, because it decides further down whether text or block data
  // follows.
  io.int16(cell.m_cellType);
  io.uint8(cell.m_cellFlags);
  io.boolean(cell.m_isMerged);
  io.boolean(cell.m_isAutoFit);
  io.int32(cell.m_mergedWidth);
  io.int32(cell.m_mergedHeight);
  io.real(cell.m_rotation);
  if (cell.m_cellType == TableCell::kTextCell) {
    io.hardPointer(cell.m_objectId);
    // Up to 2004 the text is filed here, and only for a cell without an object id. Later releases
    // carry it in the cell's value at the end of the record.
    if (cell.m_objectId.isNull() && io.version() <= kDbRelease2004) {
      // The text is worked out for writing only; when reading, it arrives in the next line and is
      // then stored as the cell's value.
      OdString text = io.written([&] { return cellText(cell); });
      io.text(text);
      io.onRead(cell, [&](auto& read) { read.m_value.set(text); });
    }
  } else if (cell.m_cellType == TableCell::kBlockCell) {
    io.hardPointer(cell.m_objectId);
    io.real(cell.m_blockScale);
    bool attributes = !cell.m_attributes.isEmpty();
    io.boolean(attributes);
    if (attributes) {
      // An attribute takes at least its pointer, index and text.
      io.array16(cell.m_attributes, odTableDwgBits::kReference + odTableDwgBits::kNumber + odTableDwgBits::kText,
                 [](auto& inner, auto& a) {
        inner.softPointer(a.m_attDefId);
        inner.int16(a.m_index);
        inner.text(a.m_text);
      });
    }
  }
  bool overrides = cell.m_cellOverrideFlags != 0;
  io.boolean(overrides);
  if (overrides) {
    // Bits beyond the overrides filed here (bit 18 in files of every release) travel as read.
    io.int32(cell.m_cellOverrideFlags);
    io.uint8(cell.m_virtualEdgeFlags);
    // Ids 130 to 135 belong to the cell as a whole, so they are filed without regard to the edges.
    for (int b = 0; b < 6; ++b)
      if (cell.m_cellOverrideFlags & (1u << b)) fileValue(io, cell.m_overrides, 130 + b);
    // Only the edges the cell holds itself file their values.
    OdUInt32 edges = cell.m_cellOverrideFlags;
    // An edge's three bits are dropped when m_cellFlags does not claim the edge or
    // m_virtualEdgeFlags marks it. For k = 1 the mask 0x8880 takes out bits 7, 11 and 15. Both
    // flag fields are filed before this point, so the reader arrives at the same mask as the
    // writer.
    for (int k = 0; k < 4; ++k)
      if (!(cell.m_cellFlags & (1 << k)) || (cell.m_virtualEdgeFlags & (1 << k))) edges &= ~kEdgeBits[k];
    // Goes edge by edge, filing colour, lineweight and visibility of one edge before the next.
    // Bits 6, 10 and 14 plus k belong to ids 136, 140 and 144 plus k, as bit 0 stands for id 130.
    for (int k = 0; k < 4; ++k) {
      if (edges & (1u << (6 + k))) fileValue(io, cell.m_overrides, 136 + k);
      if (edges & (1u << (10 + k))) fileValue(io, cell.m_overrides, 140 + k);
      if (edges & (1u << (14 + k))) fileValue(io, cell.m_overrides, 144 + k);
    }
  }
  if (io.version() >= kDbRelease2007Early) {
    io.int32(cell.m_extendedCellFlags);
    // Irregular by nature: the value files itself through its own reading and writing.
    if constexpr (Io::kReading) {
      cell.m_value.dwgInFields(io.filer());
    } else {
      cell.m_value.dwgOutFields(io.filer());
    }
  }
}

template <class Io, class Self>
void fileTableGridDwg(Io& io, Self& d)
{
  // The file has 16 bits for this word. Reading extends the sign, so 0x8001 comes back as
  // 0xFFFF8001; writing masks it to the low 16 bits again, so what is in the file stays the same.
  io.converted(d.m_tableValueFlags, [](OdUInt32 f) { return OdInt16(f & 0xFFFF); },
               [](OdInt16 f) { return OdUInt32(OdInt32(f)); }, [](auto& inner, auto& v) { inner.int16(v); });
  io.hardPointer(d.m_tableStyleId);
  io.vector3d(d.m_horizontalDirection);
  OdUInt32 columns = d.m_numColumns, rows = d.m_numRows;
  // Each width and height is a bit double; each cell takes at least its type, flags, merge and
  // fit bits, merge sizes, rotation and override bit.
  using namespace odTableDwgBits;
  const unsigned cellBits = 8 + 4 * kNumber + 3 * kBit;
  if (!io.count32(columns, kNumber) || !io.count32(rows, kNumber)) return;
  // The cells, widths and heights the counts read make must fit the rest of the stream.
  bool sized = true;
  io.onRead(d, [&](auto& read) {
    // The product is formed in 64 bits and capped, as it could wrap in 32: 65536 rows of 65536
    // columns would come out as 0 and pass. The grid is resized only after both checks, so
    // impossible counts do not lead to huge allocations.
    sized = io.acceptItems(OdUInt32(std::min<OdUInt64>(OdUInt64(rows) * columns, 0xFFFFFFFFu)), cellBits) &&
            io.acceptItems(rows + columns, kNumber);
    if (sized) read.resizeGrid(rows, columns);
  });
  if (!sized) return;
  for (OdUInt32 c = 0; c < columns; ++c) io.real(d.m_columnWidths[c]);
  for (OdUInt32 r = 0; r < rows; ++r) io.real(d.m_rowHeights[r]);
  // A failure ends the loop at the next row, so damaged data is not read on through the remaining
  // rows.
  for (OdUInt32 r = 0; r < rows && io.status() == eOk; ++r)
    for (OdUInt32 c = 0; c < columns; ++c) fileCellDwg(io, d.m_cells[r][c]);
  // An absent table block means no table-level overrides at all.
  fileOverrideBlock(io, d, d.m_tableOverrideFlags, 1, 26, [](auto& read) {
    read.m_tableOverrides.clear();
    read.m_tableOverrideFlags = read.m_borderColorOverrideFlags = read.m_borderLineweightOverrideFlags =
        read.m_borderVisibilityOverrideFlags = 0;
  });
  // These blocks come after the table block, whose absence clears the shared override list; in
  // another order, that would wipe out border values already read. An absent border block leaves
  // its own word as it is.
  fileOverrideBlock(io, d, d.m_borderColorOverrideFlags, 40, 18);
  fileOverrideBlock(io, d, d.m_borderLineweightOverrideFlags, 70, 18);
  fileOverrideBlock(io, d, d.m_borderVisibilityOverrideFlags, 100, 18);
}

// The break settings of the 2010 record, and its row ranges.
template <class Io, class Break>
void fileBreakSettingsDwg(Io& io, Break& b)
{
  io.int32(b.m_breakFlags);
  io.int32(b.m_flowDirection);
  io.real(b.m_spacing);
  io.int32(b.m_valueD);
  io.int32(b.m_valueE);
  // The size passed along is the least an item takes in the stream: a vector and two numbers. It
  // lets the reader weigh the count against the data that is left before it makes room.
  io.array32(b.m_heights, odTableDwgBits::kVector + 2 * odTableDwgBits::kNumber, [](auto& inner, auto& h) {
    inner.vector3d(h.m_position);
    inner.real(h.m_height);
    inner.int32(h.m_flags);
  });
}

template <class Io, class Ranges>
void fileBreakRowRangesDwg(Io& io, Ranges& ranges)
{
  io.array32(ranges, odTableDwgBits::kVector + 2 * odTableDwgBits::kNumber, [](auto& inner, auto& range) {
    inner.vector3d(range.m_position);
    inner.int32(range.m_startRow);
    inner.int32(range.m_endRow);
  });
}

// The 2010 record: four values kept as read, the content, then the direction and the breaks.
template <class Io, class Self>
void fileContentLayoutDwg(Io& io, Self& d)
{
  io.uint8(d.m_dwg2010ValueA);
  io.softPointer(d.m_dwg2010Id);
  io.int32(d.m_dwg2010ValueB);
  io.boolean(d.m_dwg2010Flag);
  // When reading, the content is gathered in a local copy. The table takes it over only once it
  // was read in full and gave a valid grid, so a failure before that leaves the content object
  // alone.
  OdTableContentData content = io.written([&] { return d.contentCopy(); });
  odTableContentDwg(io, content);
  if (io.status() != eOk) return;
  io.onRead(d, [&](auto& read) {
    // The grid is built at once to get the counts and cells in place. A content that makes no grid
    // is refused, unlike in syncGrid(), where the old grid is kept.
    if (!odTableGridFromContent(read, content)) {
      io.fail(eInvalidInput, __LINE__);
      return;
    }
    read.setContent(content);
    read.m_contentCurrent = true;
    // The grid takes the content's formats when it is first needed (the table style may
    // not be read yet).
    read.m_gridCurrent = false;
  });
  if (io.status() != eOk) return;
  io.int16(d.m_dwg2010ValueC);
  io.vector3d(d.m_horizontalDirection);
  io.int32(d.m_hasBreakData);
  // The settings are in the stream only when the number before them is not 0. The row ranges below
  // follow in both cases.
  if (d.m_hasBreakData != 0) fileBreakSettingsDwg(io, d.m_breakData);
  // Without break data the writer files one range over every row.
  const OdInt32 lastRow = OdInt32(content.m_rows.size()) - 1;
  // The range is put together for the file and the table itself is not changed by it. With 5 rows
  // it ends at row 4.
  io.writtenAs(d.m_breakData.m_rowRanges,
               [&] {
                 if (d.m_hasBreakData != 0) return d.m_breakData.m_rowRanges;
                 OdArray<OdDbTableBreakRowRange> every;
                 every.push_back(OdDbTableBreakRowRange());
                 every.last().m_endRow = lastRow;
                 return every;
               },
               [](auto& inner, auto& ranges) { fileBreakRowRangesDwg(inner, ranges); });
}
}  // namespace

// Chooses the layout. Files up to 2007 hold the grid alone, later files hold the content layout,
// and filers that are not files get the grid, the extra fields and the content. Reading sets the
// two currency flags according to what came.
template <class Io, class Self>
void OdDbTableImpl::fileDwg(Io& io, Self& d, const OdDbTable*)
{
  const bool file = io.filer()->filerKind() == OdDbFiler::kFileFiler;
  if (io.version() <= kDbRelease2007 || !file) {
    fileTableGridDwg(io, d);
    if (file) {
      // Such a file holds no content, so it is marked as outdated and built from the grid when it
      // is first asked for.
      io.onRead(d, [](auto& read) {
        read.m_contentCurrent = false;
        read.m_gridCurrent = true;
      });
      return;
    }
    // A copy in memory (undo, clone, paging) keeps what the 2010 record adds to the grid: the
    // grid carries every override, which the content of this kit does not map.
    io.uint8(d.m_dwg2010ValueA);
    io.softPointer(d.m_dwg2010Id);
    io.int32(d.m_dwg2010ValueB);
    io.boolean(d.m_dwg2010Flag);
    io.int16(d.m_dwg2010ValueC);
    io.int32(d.m_hasBreakData);
    fileBreakSettingsDwg(io, d.m_breakData);
    fileBreakRowRangesDwg(io, d.m_breakData.m_rowRanges);
    // Both forms are current when written (the writer brings them in line first).
    bool content = d.m_contentCurrent;
    io.boolean(content);
    if (content) {
      // The content follows only when its flag was filed as true, and the reader learns that from
      // the bool just before.
      OdTableContentData copy = io.written([&] { return d.contentCopy(); });
      odTableContentDwg(io, copy);
      io.onRead(d, [&](auto& read) { read.setContent(copy); });
    }
    // The flags are set after the data has been stored. The grid counts as current here because it
    // was filed in full, overrides included.
    io.onRead(d, [&](auto& read) {
      read.m_contentCurrent = content;
      read.m_gridCurrent = true;
    });
    return;
  }
  fileContentLayoutDwg(io, d);
}

OdResult OdDbTable::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  // The fields of the block reference come first in the stream. If they fail, the position in the
  // stream is unknown, so the table's part is not tried.
  const OdResult result = OdDbBlockReference::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  OdDbTableImpl* impl = implOf(this);
  impl->m_implFlags &= ~2u;
  OdDbTableImpl::fileDwg(io, *impl, this);
  return io.status();
}

void OdDbTable::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  // Both forms in line before either is written (a cache of the table's own state).
  OdDbTableImpl* impl = const_cast<OdDbTableImpl*>(readImpl(this));
  // After an edit the grid is behind and this call converts it; after reading an older file the
  // content is behind and the next call builds it. Once both have run, contentCopy() and the cell
  // records describe the same table.
  impl->syncGrid();
  impl->content();
  OdDbBlockReference::writeDwgFields(filer);
  DwgWriter io(filer, this);
  OdDbTableImpl::fileDwg(io, *readImpl(this), this);
}

// ---- DXF --------------------------------------------------------------------------------------

namespace
{
// The table-level value groups in file order: the code and its ids (data, title, header).
struct ValueGroup
{
  int code;
  OdInt32 ids[3];
  int count;
};
const ValueGroup kAlways[] = {{280, {1}, 1}, {281, {2}, 1}, {70, {3}, 1}, {40, {4}, 1}, {41, {5}, 1}};
// A code serves up to three ids, one for each row type. The reader takes the ids from left to
// right, so their order within a group has to be the order in which the writer files them.
const ValueGroup kTableGroups[] = {{64, {8, 6, 7}, 3},    {283, {11, 9, 10}, 3}, {63, {14, 12, 13}, 3},
                                   {170, {17, 15, 16}, 3}, {7, {20, 18, 19}, 3},  {140, {23, 21, 22}, 3}};
// Codes 63 and 64 also stand in kTableGroups. readDxfFields() tries that table first, and a border
// colour gets the group once no table id of the code is pending. The writer files the table groups
// before the border colours to match.
const ValueGroup kBorderColorGroups[] = {{63, {43, 49, 55}, 3}, {64, {40, 46, 52}, 3}, {65, {41, 47, 53}, 3},
                                         {66, {42, 48, 54}, 3}, {68, {44, 50, 56}, 3}, {69, {45, 51, 57}, 3}};
// The cell override of each cell group code.
struct CellGroup
{
  int code;
  OdInt32 id;
};
// A code occurs here once, so reading a cell needs no pending bits: the code alone gives the id.
// The order is also the order of writing.
const CellGroup kCellGroups[] = {{170, 130}, {283, 131}, {63, 132}, {64, 133}, {7, 134}, {140, 135},
                                 {69, 136},  {65, 137},  {66, 138}, {68, 139}, {279, 140}, {275, 141},
                                 {276, 142}, {278, 143}, {289, 144}, {285, 145}, {286, 146}, {288, 147}};

// The base is the id of bit 0, so id 43 with base 40 asks for bit 3.
bool hasBit(OdInt32 flags, OdInt32 id, OdInt32 base) { return (flags >> (id - base)) & 1; }

void writeCellDxf(OdDbDxfFiler* filer, const TableCell& cell)
{
  const int version = filer->fileVersion();
  filer->writeInt16(171, OdInt16(cell.m_cellType));
  filer->writeInt16(172, cell.m_cellFlags);
  filer->writeInt16(173, cell.m_isMerged ? 1 : 0);
  filer->writeInt16(174, cell.m_isAutoFit ? 1 : 0);
  filer->writeInt16(175, OdInt16(cell.m_mergedWidth));
  filer->writeInt16(176, OdInt16(cell.m_mergedHeight));
  // Older releases have a 16-bit group for the override word, so the bits above 15 stay behind;
  // from 2007 on the whole word goes out in group 91.
  if (version < kDbRelease2007Early) filer->writeInt16(177, OdInt16(cell.m_cellOverrideFlags & 0xFFFF));
  else filer->writeInt32(91, OdInt32(cell.m_cellOverrideFlags));
  filer->writeInt16(178, cell.m_virtualEdgeFlags);
  filer->writeDouble(145, cell.m_rotation);
  if (cell.m_cellType == TableCell::kTextCell) {
    filer->writeObjectIdOpt(344, cell.m_objectId);
    if (cell.m_objectId.isNull() && version <= kDbRelease2004) {
      const OdString text = cellText(cell);
      // A text of up to 249 characters fits one group. A longer one is split, with code 3 for the
      // leading pieces and code 1 for the last: three pieces go out as 3, 3, 1.
      if (text.getLength() <= 249) {
        filer->writeString(1, text);
      } else {
        OdArray<OdString> chunks;
        odMTextChunks(text, 250, chunks);
        for (unsigned i = 0; i < chunks.size(); ++i) filer->writeString(i + 1 < chunks.size() ? 3 : 1, chunks[i]);
      }
    }
  } else if (cell.m_cellType == TableCell::kBlockCell) {
    filer->writeObjectIdOpt(340, cell.m_objectId);
    filer->writeDouble(144, cell.m_blockScale);
  }
  if (cell.m_cellOverrideFlags != 0) {
    OdUInt32 edges = cell.m_cellOverrideFlags;
    // The same edge rule as in fileCellDwg(), so both formats file values for the same edges.
    for (int k = 0; k < 4; ++k)
      if (!(cell.m_cellFlags & (1 << k)) || (cell.m_virtualEdgeFlags & (1 << k))) edges &= ~kEdgeBits[k];
    for (const CellGroup& g : kCellGroups) {
      const OdUInt32 bit = 1u << (g.id - 130);
      // Ids below 136 are tested in the full word and edge ids in the reduced one. Id 137 asks for
      // bit 7, which is missing from edges when the cell does not hold edge 1.
      if (!((g.id < 136 ? cell.m_cellOverrideFlags : edges) & bit)) continue;
      ValueFiler::writeDxf(filer, g.code, g.id, valueOf(cell.m_overrides, g.id));
    }
  }
  if (cell.m_cellType == TableCell::kBlockCell && !cell.m_attributes.isEmpty()) {
    filer->writeInt16(179, OdInt16(cell.m_attributes.size()));
    for (const OdDbTableCellAttribute& a : cell.m_attributes) {
      filer->writeObjectId(331, a.m_attDefId);
      filer->writeString(300, a.m_text);
    }
  }
  if (version >= kDbRelease2007Early) {
    filer->writeInt32(92, cell.m_extendedCellFlags);
    // The string announces the value, whose own groups follow it. readCellDxf() reads it on code
    // 301 and then lets the value read itself.
    filer->writeString(301, OdString(OD_T("CELL_VALUE")));
    cell.m_value.dxfOutFields(filer);
  }
}

// Reads one cell after its 171 group up to the next 171 (left for the next cell) or the end of
// the object's data.
void readCellDxf(OdDbDxfFiler* filer, TableCell& cell, OdInt16 type, ValueFiler& values)
{
  cell.m_cellType = type;
  OdString text;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    // The 171 belongs to the next cell. Pushing it back lets the loop in readDxfFields() meet it
    // and start that cell.
    if (code == 171) {
      filer->pushBack();
      break;
    }
    switch (code) {
      // The pieces of a split text are joined in file order; codes 3 and 1 need no telling apart.
      case 1: case 3: text += filer->readString(); continue;
      // Codes 91 and 92 are the row and column counts at the table level. Inside a cell they mean
      // something else, which is why cells have a loop of their own.
      case 91: cell.m_cellOverrideFlags = OdUInt32(filer->readInt32()); continue;
      case 92: cell.m_extendedCellFlags = filer->readInt32(); continue;
      case 144: cell.m_blockScale = filer->readDouble(); continue;
      case 145: cell.m_rotation = filer->readDouble(); continue;
      case 172: cell.m_cellFlags = OdUInt8(filer->readInt16()); continue;
      case 173: cell.m_isMerged = filer->readInt16() != 0; continue;
      case 174: cell.m_isAutoFit = filer->readInt16() != 0; continue;
      case 175: cell.m_mergedWidth = filer->readInt16(); continue;
      case 176: cell.m_mergedHeight = filer->readInt16(); continue;
      // The cast to an unsigned 16-bit number keeps the sign from spreading: 0x8000 is read as
      // -32768 and becomes 32768, without the upper bits set.
      case 177: cell.m_cellOverrideFlags = OdUInt16(filer->readInt16()); continue;
      case 178: cell.m_virtualEdgeFlags = OdUInt8(filer->readInt16()); continue;
      case 340: case 344: cell.m_objectId = filer->readObjectId(); continue;
      case 179: {
        const int count = filer->readInt16();
        // The count is an upper limit. The loop also ends at the end of the data or at the first
        // group that is not a 331, which is pushed back for the outer loop.
        for (int i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
          OdDbTableCellAttribute a;
          if (filer->nextCode() != 331) {
            filer->pushBack();
            break;
          }
          a.m_attDefId = filer->readObjectId();
          if (!filer->atEndOfObjectData() && filer->nextCode() == 300) a.m_text = filer->readString();
          else filer->pushBack();
          cell.m_attributes.push_back(a);
        }
        continue;
      }
      case 301:
        filer->readString();
        cell.m_value.dxfInFields(filer);
        continue;
      default: break;
    }
    for (const CellGroup& g : kCellGroups) {
      if (g.code != code) continue;
      OdTableVariant value;
      // Stores the value alone. The flag word comes from group 91 or 177 and is not derived from
      // the values, so a value without its bit is held but not written again.
      if (values.readDxf(filer, code, g.id, value)) cell.setCellOverride(g.id, value);
      break;
    }
  }
  // Up to 2004 the groups 1 and 3 are the cell's value. Later files carry it behind the 301, and
  // it must not be overwritten with the text collected here.
  if (filer->fileVersion() <= kDbRelease2004) cell.m_value.set(text);
}

// The first pending id of the group's candidates, its bit cleared; 0 when none is pending.
OdInt32 takePending(OdInt32& pending, const ValueGroup& g, OdInt32 base)
{
  for (int i = 0; i < g.count; ++i)
    if (hasBit(pending, g.ids[i], base)) {
      // Using up the bit sends the next group with the same code to the next id. With ids 8, 6 and
      // 7 all pending for code 64, the first such group gives 8, the second 6 and the third 7.
      pending &= ~(1 << (g.ids[i] - base));
      return g.ids[i];
    }
  return 0;
}

// A lineweight or visibility group 274 + e or 284 + e: the first row-type group (title, header,
// data) that still has a pending bit gives the id base + 6 g + e.
OdInt32 takeBorder(OdInt32& pending, int e, OdInt32 base)
{
  // The writer files one row type's six edges before the next, so the first group with bits left
  // is the one being read. With bits 0 and 6 pending and base 70, the first 274 gives id 70 and
  // clears bit 0; the second finds group 0 used up and gives id 76.
  for (int g = 0; g < 3; ++g) {
    if (!((pending >> (6 * g)) & 0x3F)) continue;
    pending &= ~(1 << (6 * g + e));
    return base + 6 * g + e;
  }
  return 0;
}
}  // namespace

void OdDbTable::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbBlockReference::writeDxfFields(filer);
  // DXF is written from the grid alone, so edits made in the content have to be brought over
  // first.
  const_cast<OdDbTableImpl*>(readImpl(this))->syncGrid();
  const OdDbTableImpl* d = readImpl(this);
  filer->writeSubclassMarker(OdString(OD_T("AcDbTable")));
  filer->writeObjectIdOpt(342, d->m_tableStyleId);
  filer->writeObjectIdOpt(343, d->m_blockId);
  filer->writeVector3d(11, d->m_horizontalDirection);
  filer->writeInt32(90, OdInt32(d->m_tableValueFlags));
  filer->writeInt32(91, OdInt32(d->m_numRows));
  filer->writeInt32(92, OdInt32(d->m_numColumns));
  // The four words go out before the values, because the reader needs their bits to tell which id
  // a value group belongs to.
  filer->writeInt32(93, d->m_tableOverrideFlags);
  filer->writeInt32(94, d->m_borderColorOverrideFlags);
  filer->writeInt32(95, d->m_borderLineweightOverrideFlags);
  filer->writeInt32(96, d->m_borderVisibilityOverrideFlags);
  auto writeGroups = [&](const ValueGroup* groups, int n, OdInt32 flags, OdInt32 base) {
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < groups[i].count; ++k)
        if (hasBit(flags, groups[i].ids[k], base))
          ValueFiler::writeDxf(filer, groups[i].code, groups[i].ids[k], valueOf(d->m_tableOverrides, groups[i].ids[k]));
  };
  if (d->m_tableOverrideFlags != 0) {
    writeGroups(kAlways, 5, d->m_tableOverrideFlags, 1);
    writeGroups(kTableGroups, 6, d->m_tableOverrideFlags, 1);
    // The ids 24 to 26 share code 4 and are written from 2007 on; for older releases their values
    // are left out.
    if (filer->fileVersion() >= kDbRelease2007Early)
      for (OdInt32 id = 24; id <= 26; ++id)
        if (hasBit(d->m_tableOverrideFlags, id, 1))
          ValueFiler::writeDxf(filer, 4, id, valueOf(d->m_tableOverrides, id));
  }
  if (d->m_borderColorOverrideFlags != 0) writeGroups(kBorderColorGroups, 6, d->m_borderColorOverrideFlags, 40);
  // The id grows by 6 per row type and by 1 per edge, while the code shows the edge alone. For g =
  // 2 and e = 3 that is id 85 under code 277. takeBorder() works the row type out again from the
  // order.
  for (int g = 0; g < 3; ++g)
    for (int e = 0; e < 6; ++e)
      if (hasBit(d->m_borderLineweightOverrideFlags, 70 + 6 * g + e, 70))
        ValueFiler::writeDxf(filer, 274 + e, 70 + 6 * g + e, valueOf(d->m_tableOverrides, 70 + 6 * g + e));
  for (int g = 0; g < 3; ++g)
    for (int e = 0; e < 6; ++e)
      if (hasBit(d->m_borderVisibilityOverrideFlags, 100 + 6 * g + e, 100))
        ValueFiler::writeDxf(filer, 284 + e, 100 + 6 * g + e, valueOf(d->m_tableOverrides, 100 + 6 * g + e));
  for (double height : d->m_rowHeights) filer->writeDouble(141, height);
  for (double width : d->m_columnWidths) filer->writeDouble(142, width);
  // The cells go out row by row without an index; their place follows from the counts written
  // above.
  for (const OdArray<TableCell>& row : d->m_cells)
    for (const TableCell& cell : row) writeCellDxf(filer, cell);
}

OdResult OdDbTable::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbBlockReference::readDxfFields(filer);
  if (result != eOk) return result;
  // Without the table's subclass marker the object is taken as a plain block reference, and
  // reading succeeds with the table's fields as they were.
  if (!filer->atSubclass(OdString(OD_T("AcDbTable")))) return eOk;
  OdDbTableImpl* d = implOf(this);
  d->m_implFlags &= ~2u;
  d->m_contentCurrent = false;
  d->m_gridCurrent = true;
  // Sizes and cells are gathered in locals and move into the grid at the end, when the counts have
  // been checked.
  OdArray<double> heights, widths;
  OdUInt32 rows = 0, columns = 0;
  OdArray<TableCell> cells;  // as read, row by row
  ValueFiler values;
  OdInt32 table = 0, borderColor = 0, lineweight = 0, visibility = 0;  // the pending bits
  bool first = true;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    // The files hold the record's version in a 280 right after the marker: not the title flag.
    if (first && code == 280) {
      first = false;
      filer->readInt16();
      continue;
    }
    first = false;
    OdInt32 id = 0;
    switch (code) {
      case 342: d->m_tableStyleId = filer->readObjectId(); continue;
      case 343: d->setBlockRecordId(filer->readObjectId()); continue;
      case 11: filer->readVector3d(d->m_horizontalDirection); continue;
      case 90: d->m_tableValueFlags = OdUInt32(filer->readInt32()); continue;
      case 91: rows = OdUInt32(filer->readInt32()); continue;
      case 92: columns = OdUInt32(filer->readInt32()); continue;
      // Two copies are taken of each word: the table keeps its own as read, and the local one
      // loses its bits as the values arrive. The words have to precede the values, or nothing
      // would be pending when those come.
      case 93: table = d->m_tableOverrideFlags = filer->readInt32(); continue;
      case 94: borderColor = d->m_borderColorOverrideFlags = filer->readInt32(); continue;
      case 95: lineweight = d->m_borderLineweightOverrideFlags = filer->readInt32(); continue;
      case 96: visibility = d->m_borderVisibilityOverrideFlags = filer->readInt32(); continue;
      case 141: heights.push_back(filer->readDouble()); continue;
      case 142: widths.push_back(filer->readDouble()); continue;
      case 171: {
        TableCell cell;
        readCellDxf(filer, cell, filer->readInt16(), values);
        cells.push_back(cell);
        continue;
      }
      case 280: id = 1; break;
      case 281: id = 2; break;
      case 70: id = 3; break;
      case 40: id = 4; break;
      case 41: id = 5; break;
      // These groups have no override id. The value filer still has to read them, as it is shared
      // by the whole record, but the value it hands back is not kept.
      case 97: case 98: {
        OdTableVariant unused;
        values.readDxf(filer, code, 0, unused);
        continue;
      }
      case 4: id = takePending(table, ValueGroup{4, {24, 25, 26}, 3}, 1); break;
      default: break;
    }
    // From here on the first match wins, as the later tests ask for an id of 0. Codes 274 to 279
    // and 284 to 289 are border groups; 283 and 280 are not, and go to other tables.
    if (!id && code >= 274 && code <= 279) id = takeBorder(lineweight, code - 274, 70);
    if (!id && code >= 284 && code <= 289) id = takeBorder(visibility, code - 284, 100);
    for (const ValueGroup& g : kTableGroups)
      if (!id && g.code == code) id = takePending(table, g, 1);
    for (const ValueGroup& g : kBorderColorGroups)
      if (!id && g.code == code) id = takePending(borderColor, g, 40);
    // A group whose code is unknown, or for which no bit is pending, is passed over.
    if (!id) continue;
    OdTableVariant value;
    if (values.readDxf(filer, code, id, value)) d->setTableOverride(id, value);
  }
  // The grid must be what its counts say, each cell read from the file; a refused record
  // leaves the grid as it was.
  const OdUInt64 expected = OdUInt64(rows) * columns;
  // The product is formed in 64 bits so that large counts cannot wrap to a number that happens to
  // fit. A table of 3 rows and 4 columns needs exactly 12 cells; 11 or 13 are refused.
  if (rows == 0 || columns == 0 || expected != cells.size()) return eBadDxfSequence;
  d->m_numRows = rows;
  d->m_numColumns = columns;
  d->m_rowHeights = heights;
  d->m_columnWidths = widths;
  d->m_cells.clear();
  d->m_cells.resize(d->m_numRows);
  // The cells lie in one flat list, row after row. With 4 columns, the cell in row 1 and column 2
  // is item 1 * 4 + 2 = 6.
  for (OdUInt32 r = 0; r < d->m_numRows; ++r)
    for (OdUInt32 c = 0; c < d->m_numColumns; ++c) d->m_cells[r].push_back(cells[r * d->m_numColumns + c]);
  // The file may hold more or fewer sizes than the counts say. Surplus ones are cut off and
  // missing ones become 0.0, so the arrays match the grid.
  d->m_rowHeights.resize(d->m_numRows, 0.0);
  d->m_columnWidths.resize(d->m_numColumns, 0.0);
  return eOk;
}


namespace
{
// The row of the type: the title row for 2, the header row for 4, the first data row for 1;
// -1 for none and for another value.
int rowIndexOfType(const OdDbTableContent& content, int rowType)
{
  // Follows the same placement rules as isHeaderSuppressed(): the title in row 0, the header in
  // row 0 or 1. Data rows may start anywhere, so they are searched for.
  switch (rowType) {
    case 2: return rowIs(content, 0, kTitleStyle) ? 0 : -1;
    case 4:
      if (rowIs(content, 0, kHeaderStyle)) return 0;
      return content.numRows() >= 2 && rowIs(content, 1, kHeaderStyle) ? 1 : -1;
    case 1:
      for (int r = 0; r < content.numRows(); ++r)
        if (rowIs(content, r, kDataStyle)) return r;
      return -1;
    default: return -1;
  }
}

// Calls the step for the rows of the row types: the title row, the header row, then each
// data row from the first one down.
template <class Step>
void forRowsOfTypes(OdDbTableContent& content, int rowTypes, Step step)
{
  // rowTypes is a mask of 1 for data, 2 for title and 4 for header; 5 handles the header and the
  // data rows. A type that the table does not have is passed over without an error.
  if (rowTypes & 2) {
    const int r = rowIndexOfType(content, 2);
    if (r >= 0) step(r);
  }
  if (rowTypes & 4) {
    const int r = rowIndexOfType(content, 4);
    if (r >= 0) step(r);
  }
  if (rowTypes & 1) {
    const int first = rowIndexOfType(content, 1);
    if (first >= 0)
      for (int r = first; r < content.numRows(); ++r)
        if (rowIs(content, r, kDataStyle)) step(r);
  }
}

// The row-level value of the row of the type, or the fallback without one.
template <class Get, class T>
T ofRowType(const OdDbTable* table, int rowType, Get get, T fallback)
{
  // The first row of the type speaks for all of them. Data rows that differ from the first are not
  // noticed, although the setters with rowTypes write to each of them.
  const OdDbTableContent& content = queried(table);
  const int r = rowIndexOfType(content, rowType);
  return r < 0 ? fallback : get(content, r);
}
}  // namespace

void OdDbTable::setAlignment(int row, int column, int alignment)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setAlignment(row, column, alignment); });
}
bool OdDbTable::isBackgroundColorNone(int row, int column) const
{
  // The colour method 0xC8 marks a cell without background; the row-type overload tests for the
  // same value.
  return queried(this).backgroundColor(row, column).colorMethod() == 0xC8;
}
void OdDbTable::setBackgroundColorNone(int row, int column, bool none)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    OdCmColor color = content.backgroundColor(row, column);
    if (none) {
      color.setColorMethod(0xC8);
    } else {
      const bool wasNone = color.colorMethod() == 0xC8;
      // The index is read before the method is changed, so that switching the method cannot affect
      // it. A cell that had a colour keeps its index, and one that had none starts at 0.
      const OdInt16 index = color.colorIndex();
      color.setColorMethod(0xC2);
      color.setColorIndex(wasNone ? 0 : index);
    }
    content.setBackgroundColor(row, column, color);
  });
}
OdCmColor OdDbTable::backgroundColor(int row, int column) const { return queried(this).backgroundColor(row, column); }
void OdDbTable::setBackgroundColor(int row, int column, const OdCmColor& color)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setBackgroundColor(row, column, color);
  });
}
OdCmColor OdDbTable::contentColor(int row, int column) const { return queried(this).contentColor(row, column); }
void OdDbTable::setContentColor(int row, int column, const OdCmColor& color)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setContentColor(row, column, color); });
}
OdDbObjectId OdDbTable::textStyle(int row, int column) const { return queried(this).textStyle(row, column); }
void OdDbTable::setTextStyle(int row, int column, const OdDbObjectId& textStyle)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setTextStyle(row, column, textStyle); });
}
double OdDbTable::textHeight(int row, int column) const { return queried(this).textHeight(row, column); }
void OdDbTable::setTextHeight(int row, int column, double height)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setTextHeight(row, column, height); });
}
void OdDbTable::clearCellOverrides(int row, int column)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.clearOverrides(row, column); });
}

// Overload for a row type, not for a cell. Where the table has no such row, the fallback is
// returned instead of an error: alignment 1 here, height 0.0, a null text style, and a background
// reported as none.
int OdDbTable::alignment(int rowType) const
{
  return ofRowType(this, rowType, [](const OdDbTableContent& c, int r) { return c.alignment(r, -1); }, 1);
}
bool OdDbTable::isBackgroundColorNone(int rowType) const
{
  return ofRowType(this, rowType,
                   [](const OdDbTableContent& c, int r) { return c.backgroundColor(r, -1).colorMethod() == 0xC8; }, true);
}
OdCmColor OdDbTable::backgroundColor(int rowType) const
{
  return ofRowType(this, rowType, [](const OdDbTableContent& c, int r) { return c.backgroundColor(r, -1); }, OdCmColor());
}
OdCmColor OdDbTable::contentColor(int rowType) const
{
  return ofRowType(this, rowType, [](const OdDbTableContent& c, int r) { return c.contentColor(r, -1); }, OdCmColor());
}
OdDbObjectId OdDbTable::textStyle(int rowType) const
{
  return ofRowType(this, rowType, [](const OdDbTableContent& c, int r) { return c.textStyle(r, -1); }, OdDbObjectId());
}
double OdDbTable::textHeight(int rowType) const
{
  return ofRowType(this, rowType, [](const OdDbTableContent& c, int r) { return c.textHeight(r, -1); }, 0.0);
}

// The value comes first and the mask of row types second. The rows are addressed with column -1,
// so the row's format is set and not that of its single cells.
void OdDbTable::setAlignment(int alignment, int rowTypes)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    forRowsOfTypes(content, rowTypes, [&](int r) { content.setAlignment(r, -1, alignment); });
  });
}
void OdDbTable::setBackgroundColorNone(bool none, int rowTypes)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    forRowsOfTypes(content, rowTypes, [&](int r) {
      OdCmColor color = content.backgroundColor(r, -1);
      if (none) color.setColorMethod(0xC8);
      content.setBackgroundColor(r, -1, color);
    });
  });
}
void OdDbTable::setBackgroundColor(const OdCmColor& color, int rowTypes)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    forRowsOfTypes(content, rowTypes, [&](int r) { content.setBackgroundColor(r, -1, color); });
  });
}
void OdDbTable::setContentColor(const OdCmColor& color, int rowTypes)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    forRowsOfTypes(content, rowTypes, [&](int r) { content.setContentColor(r, -1, color); });
  });
}
void OdDbTable::setTextStyle(const OdDbObjectId& textStyle, int rowTypes)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    forRowsOfTypes(content, rowTypes, [&](int r) { content.setTextStyle(r, -1, textStyle); });
  });
}
void OdDbTable::setTextHeight(double height, int rowTypes)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    forRowsOfTypes(content, rowTypes, [&](int r) { content.setTextHeight(r, -1, height); });
  });
}

void OdDbTable::getDataType(int&, int&, int) const { assertReadEnabled(); }
void OdDbTable::setDataType(int, int, int) { assertWriteEnabled(); }
void OdDbTable::setDataType(int dataType, int unitType) { setDataType(dataType, unitType, 7); }
OdString OdDbTable::format(int) const
{
  assertReadEnabled();
  return OdString();
}
void OdDbTable::setFormat(const OdString&, int) { assertWriteEnabled(); }
void OdDbTable::setFormat(const OdString& format) { setFormat(format, 7); }

// ---- the table content's cells and formats, handed on ----------------------------------------

int OdDbTable::customData(int row, int column) const { return queried(this).customData(row, column); }
OdValue OdDbTable::customDataValue(int row, int column, const OdString& key) const { return queried(this).customDataValue(row, column, key); }
int OdDbTable::contentType(int row, int column) const { return queried(this).contentType(row, column); }
void OdDbTable::dataTypeAt(int row, int column, int index, int& dataType, int& unitType) const { queried(this).dataTypeAt(row, column, index, dataType, unitType); }
void OdDbTable::dataType(int row, int column, int& dataType, int& unitType) const { queried(this).dataType(row, column, dataType, unitType); }
OdString OdDbTable::dataFormatAt(int row, int column, int index) const { return queried(this).dataFormatAt(row, column, index); }
OdString OdDbTable::dataFormat(int row, int column) const { return queried(this).dataFormat(row, column); }
OdValue OdDbTable::valueAt(int row, int column, int index, int option) const { return queried(this).valueAt(row, column, index, option); }
OdString OdDbTable::textWithOption(int row, int column, int index, int option) const { return queried(this).textWithOption(row, column, index, option); }
bool OdDbTable::fieldContentQuery(int row, int column, int index) const { return queried(this).fieldContentQuery(row, column, index); }
OdString OdDbTable::fieldContentString(int row, int column, int index) const { return queried(this).fieldContentString(row, column, index); }
OdDbObjectId OdDbTable::fieldIdAt(int row, int column, int index) const { return queried(this).fieldIdAt(row, column, index); }
OdDbObjectId OdDbTable::blockTableRecordIdAt(int row, int column, int index) const { return queried(this).blockTableRecordIdAt(row, column, index); }
OdString OdDbTable::blockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId) const { return queried(this).blockAttributeValueAt(row, column, index, attDefId); }
OdDbFieldPtr OdDbTable::getField(int row, int column, int index, OpenMode mode) const { return queried(this).getField(row, column, index, mode); }
bool OdDbTable::isLinked(int row, int column) const { return queried(this).isLinked(row, column); }
int OdDbTable::dataLinkIds(const OdCellRange& range, OdDbObjectIdArray& ids) const { return queried(this).dataLinkIds(range, ids); }
OdDbDataLinkPtr OdDbTable::getDataLink(int row, int column, OpenMode mode) const { return queried(this).getDataLink(row, column, mode); }
OdDbObjectId OdDbTable::dataLinkId(int row, int column) const { return queried(this).dataLinkId(row, column); }
OdCellRange OdDbTable::dataLinkRange(int row, int column) const { return queried(this).dataLinkRange(row, column); }
void OdDbTable::unimplementedFormatQuery(int row, int column) const { queried(this).unimplementedFormatQuery(row, column); }
void OdDbTable::unimplementedFormatQuery2(int row, int column, int value) const { queried(this).unimplementedFormatQuery2(row, column, value); }
bool OdDbTable::isFormatEditable(int row, int column) const { return queried(this).isFormatEditable(row, column); }
double OdDbTable::contentRotation(int row, int column, int index) const { return queried(this).contentRotation(row, column, index); }
double OdDbTable::contentScale(int row, int column, int index) const { return queried(this).contentScale(row, column, index); }
bool OdDbTable::isContentAutoScale(int row, int column, int index) const { return queried(this).isContentAutoScale(row, column, index); }
OdCmColor OdDbTable::contentColorAt(int row, int column, int index) const { return queried(this).contentColorAt(row, column, index); }
OdDbObjectId OdDbTable::textStyleAt(int row, int column, int index) const { return queried(this).textStyleAt(row, column, index); }
double OdDbTable::textHeightAt(int row, int column, int index) const { return queried(this).textHeightAt(row, column, index); }
int OdDbTable::contentLayout(int row, int column) const { return queried(this).contentLayout(row, column); }
double OdDbTable::margin(int row, int column, int kind) const { return queried(this).margin(row, column, kind); }
OdDbObjectId OdDbTable::gridLinetype(int row, int column, int edge) const { return queried(this).gridLinetype(row, column, edge); }
void OdDbTable::getGridProperties(int row, int column, int edge, OdCellGridProperties& properties) const { queried(this).getGridProperties(row, column, edge, properties); }
int OdDbTable::gridOverrides(int row, int column, int edge) const { return queried(this).gridOverrides(row, column, edge); }
int OdDbTable::cellOverrides(int row, int column, int index) const { return queried(this).cellOverrides(row, column, index); }
void OdDbTable::setCustomData(int row, int column, int data)
{
  tableChanged(this,
               [&](OdDbTableContent& content, OdDbTableImpl&) { content.setCustomData(row, column, data); });
}
void OdDbTable::setCustomDataValue(int row, int column, const OdString& key, const OdValue* value)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setCustomDataValue(row, column, key, value);
  });
}
void OdDbTable::unimplementedContentOperation(int row, int column, int first, int second)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.unimplementedContentOperation(row, column, first, second);
  });
}
void OdDbTable::unimplementedCellOperation(int argument)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.unimplementedCellOperation(argument); });
}
// Makes the same call on the content as deleteCellContent(); the two names have one effect.
void OdDbTable::deleteContents(int row, int column)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.deleteContents(row, column); });
}
void OdDbTable::setDataTypeAt(int row, int column, int index, int dataType, int unitType)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setDataTypeAt(row, column, index, dataType, unitType);
  });
}
void OdDbTable::setDataType(int row, int column, int dataType, int unitType)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setDataType(row, column, dataType, unitType);
  });
}
void OdDbTable::setDataFormatAt(int row, int column, int index, const OdString& format)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setDataFormatAt(row, column, index, format);
  });
}
void OdDbTable::setDataFormat(int row, int column, const OdString& format)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setDataFormat(row, column, format); });
}
void OdDbTable::setValueWithOption(int row, int column, int index, const OdValue& value, int option)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setValueWithOption(row, column, index, value, option);
  });
}
// Sets the value of one content item by its index. Unlike setTextString(), no item is created here
// for a cell that has none.
void OdDbTable::setValueAt(int row, int column, int index, const OdValue& value)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setValueAt(row, column, index, value);
  });
}
void OdDbTable::setFieldContentString(int row, int column, int index, const OdString& text)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setFieldContentString(row, column, index, text);
  });
}
void OdDbTable::setBlockAttributeValueAt(int row, int column, int index, const OdDbObjectId& attDefId, const OdString& value)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setBlockAttributeValueAt(row, column, index, attDefId, value);
  });
}
// Range, link id and flag reach the content as given, without a check against the table's size on
// this side.
void OdDbTable::setDataLinkForRange(const OdCellRange& range, const OdDbObjectId& dataLinkId, bool flag)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setDataLinkForRange(range, dataLinkId, flag);
  });
}
void OdDbTable::setDataLink(int row, int column, const OdDbObjectId& dataLinkId, bool flag)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setDataLink(row, column, dataLinkId, flag);
  });
}
void OdDbTable::removeAllDataLinks()
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.removeAllDataLinks(); });
}
void OdDbTable::removeDataLink(int row, int column)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.removeDataLink(row, column); });
}
void OdDbTable::copyRange(const OdDbLinkedTableData* source, int flags, const OdCellRange& sourceRange, const OdCellRange& targetRange, int option)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.copyRange(source, flags, sourceRange, targetRange, option);
  });
}
void OdDbTable::copyFrom(const OdDbLinkedTableData* source, int flags)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.copyFrom(source, flags); });
}
// The call passes through tableChanged() whatever the content does with it, so it needs write
// access and makes the grid be converted again.
int OdDbTable::noOpFormatSetter(int row, int column, int value)
{
  return tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    return content.noOpFormatSetter(row, column, value);
  });
}
int OdDbTable::noOpFormatSetter2(int row, int column, int value)
{
  return tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    return content.noOpFormatSetter2(row, column, value);
  });
}
// Addresses a content item by index. setFieldId() sees to it that an empty cell has an item first;
// this method leaves that to the caller or the content.
void OdDbTable::setContentField(int row, int column, int index, const OdDbObjectId& fieldId, int option)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setContentField(row, column, index, fieldId, option);
  });
}
// Turns one content item, while setTextRotation() and setBlockRotation() set the rotation by row
// and column without naming an item.
void OdDbTable::setContentRotation(int row, int column, int index, double angle)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setContentRotation(row, column, index, angle);
  });
}
void OdDbTable::setContentScale(int row, int column, int index, double scale)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setContentScale(row, column, index, scale);
  });
}
void OdDbTable::setContentAutoScale(int row, int column, int index, bool autoScale)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setContentAutoScale(row, column, index, autoScale);
  });
}
void OdDbTable::setContentColorAt(int row, int column, int index, const OdCmColor& color)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setContentColorAt(row, column, index, color);
  });
}
void OdDbTable::setTextStyleAt(int row, int column, int index, const OdDbObjectId& textStyle)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setTextStyleAt(row, column, index, textStyle);
  });
}
void OdDbTable::setTextHeightAt(int row, int column, int index, double height)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setTextHeightAt(row, column, index, height);
  });
}
void OdDbTable::setContentLayout(int row, int column, int layout)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setContentLayout(row, column, layout);
  });
}
// Row and column -1 reach the whole table, as setHorzCellMargin() and setVertCellMargin() do.
// Those use kinds 1 and 4 for the horizontal margins and 2 and 8 for the vertical ones.
void OdDbTable::setMargin(int row, int column, int kinds, double value)
{
  tableChanged(
      this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.setMargin(row, column, kinds, value); });
}
void OdDbTable::setGridLineStyle(int row, int column, int edges, int lineStyle)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setGridLineStyle(row, column, edges, lineStyle);
  });
}
void OdDbTable::setGridLinetype(int row, int column, int edges, const OdDbObjectId& linetype)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setGridLinetype(row, column, edges, linetype);
  });
}
void OdDbTable::setGridDoubleLineSpacing(int row, int column, int edges, double spacing)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setGridDoubleLineSpacing(row, column, edges, spacing);
  });
}
void OdDbTable::setGridProperties(int row, int column, int edges, const OdCellGridProperties& properties)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setGridProperties(row, column, edges, properties);
  });
}
void OdDbTable::addGridOverrides(int row, int column, int edges, int bits)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.addGridOverrides(row, column, edges, bits);
  });
}
void OdDbTable::addCellOverrides(int row, int column, int index, int bits)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.addCellOverrides(row, column, index, bits);
  });
}
// Makes the same call on the content as clearCellOverrides().
void OdDbTable::clearOverrides(int row, int column)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) { content.clearOverrides(row, column); });
}
// A second name for dataFormat(). The overload with a single argument takes a row type instead of
// a cell and does not lead here.
OdString OdDbTable::format(int row, int column) const { return dataFormat(row, column); }
void OdDbTable::setFormat(int row, int column, const OdString& format) { setDataFormat(row, column, format); }
OdString OdDbTable::textWithOption(int row, int column, int option) const
{
  // Without an index, the first content item of the cell is meant.
  return textWithOption(row, column, 0, option);
}
void OdDbTable::setBlockTableRecordId(int row, int column, int index, const OdDbObjectId& blockId, bool autoScale)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setBlockTableRecordIdAt(row, column, index, blockId);
  });
  // A second, separate change after the first has ended. Should it throw, the block set above
  // stays in place. Neither step creates a content item, unlike the overload without an index.
  setContentAutoScale(row, column, index, autoScale);
}
void OdDbTable::copyRange(const OdDbTable* source, int flags, const OdCellRange& sourceRange,
                          const OdCellRange& targetRange, int option)
{
  // The pointer is dereferenced in the next step, so null has to be refused here. The target table
  // has not been touched at this point.
  if (!source) throw OdError(eInvalidInput);
  // The source's content is taken without an access check of the source table.
  const OdDbTableContent* from = static_cast<OdDbTableImpl*>(OdDbObjectImpl::getImpl(source))->content();
  // The source table is reduced to its content, which content() has just converted if it was
  // behind, and the overload for linked table data does the copying.
  copyRange(from, flags, sourceRange, targetRange, option);
}
void OdDbTable::setGridPropertiesInRange(const OdCellRange& range, int edges, const OdCellGridProperties& properties)
{
  tableChanged(this, [&](OdDbTableContent& content, OdDbTableImpl&) {
    content.setGridPropertiesInRange(range, edges, properties);
  });
}
