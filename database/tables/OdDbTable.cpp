// OdDbTable: construction, the cell grid and its overrides, and the DWG and DXF filing of the
// grid description.
#include "database/tables/OdDbTable.h"
#include <algorithm>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbExplode.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/table/OdDbTableOverrideFiler.h"
#include "database/tables/OdDbTableImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbTable, OdDbTableImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbTable, OdDbTable_pseudoConstructor)

namespace
{
using Impl = OdDbTableImpl;
using Cell = OdDbTableCellRecord;
using ValueFiler = OdDbTableOverrideFiler;

// The three bits of each cell edge in the cell flag word (colour, lineweight, visibility).
const OdUInt32 kEdgeBits[4] = {0x4440, 0x8880, 0x11100, 0x22200};

// The value a set flag bit files when the list holds no override of its id.
OdTableVariant neutralValue(int id)
{
  OdTableVariant value;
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

const OdTableVariant* find(const OdDbTableOverrides& list, OdInt32 id)
{
  for (const OdDbTableOverrideEntry& entry : list)
    if (entry.m_propertyId == id) return &entry.m_value;
  return nullptr;
}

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
  return held ? *held : neutralValue(id);
}

// The text a text cell files: its value's text.
OdString cellText(const Cell& cell)
{
  OdString text;
  if (!cell.m_value.get(text)) text = cell.m_value.formattedValue();
  return text;
}
}  // namespace

// ---- records ----------------------------------------------------------------------------------

const OdTableVariant* OdDbTableCellRecord::override(OdInt32 id) const { return find(m_overrides, id); }
void OdDbTableCellRecord::setOverride(OdInt32 id, const OdTableVariant& value) { store(m_overrides, id, value); }

OdDbTableImpl::OdDbTableImpl() { resizeGrid(1, 1); }

void OdDbTableImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbBlockReferenceImpl::prepareForSave(object, saveType, version);
  if (version <= 16) odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
}

OdDbTableCellRecord* OdDbTableImpl::cellAt(OdUInt32 row, OdUInt32 column)
{
  if (row >= m_cells.size() || column >= m_cells[row].size()) return nullptr;
  return &m_cells[row][column];
}

const OdDbTableCellRecord* OdDbTableImpl::cellAt(OdUInt32 row, OdUInt32 column) const
{
  return const_cast<OdDbTableImpl*>(this)->cellAt(row, column);
}

void OdDbTableImpl::resizeGrid(OdUInt32 rows, OdUInt32 columns)
{
  m_numRows = rows;
  m_numColumns = columns;
  m_cells.clear();
  m_cells.resize(rows);
  for (OdArray<Cell>& row : m_cells) row.resize(columns);
  m_rowHeights.resize(rows, 0.0);
  m_columnWidths.resize(columns, 0.0);
}

const OdTableVariant* OdDbTableImpl::tableOverride(OdInt32 id) const { return find(m_tableOverrides, id); }
void OdDbTableImpl::setTableOverride(OdInt32 id, const OdTableVariant& value) { store(m_tableOverrides, id, value); }

void OdDbTableImpl::rebuildOverrideFlags()
{
  m_tableOverrideFlags = m_borderColorOverrideFlags = m_borderLineweightOverrideFlags = m_borderVisibilityOverrideFlags = 0;
  for (const OdDbTableOverrideEntry& entry : m_tableOverrides) {
    const OdInt32 id = entry.m_propertyId;
    if (id >= 1 && id < 40) m_tableOverrideFlags |= 1 << (id - 1);
    else if (id >= 40 && id < 70) m_borderColorOverrideFlags |= 1 << (id - 40);
    else if (id >= 70 && id < 100) m_borderLineweightOverrideFlags |= 1 << (id - 70);
    else if (id >= 100 && id < 132) m_borderVisibilityOverrideFlags |= 1 << (id - 100);
  }
  for (OdArray<Cell>& row : m_cells)
    for (Cell& cell : row) {
      cell.m_cellOverrideFlags = 0;
      for (const OdDbTableOverrideEntry& entry : cell.m_overrides)
        if (entry.m_propertyId >= 130 && entry.m_propertyId <= 147) cell.m_cellOverrideFlags |= 1u << (entry.m_propertyId - 130);
    }
}

// ---- the class --------------------------------------------------------------------------------

OdDbTable::OdDbTable(OdDbObjectImpl* impl) : OdDbBlockReference(impl) {}
OdDbTable::~OdDbTable() = default;

OdDbObjectId OdDbTable::tableStyle() const { return readImpl(this)->m_tableStyleId; }
void OdDbTable::setTableStyle(const OdDbObjectId& id)
{
  Impl* impl = writeImpl(this);
  impl->m_tableStyleId = id;
  impl->m_contentCurrent = false;
}
OdGeVector3d OdDbTable::direction() const { return readImpl(this)->m_horizontalDirection; }
OdUInt32 OdDbTable::numRows() const { return readImpl(this)->m_numRows; }
OdUInt32 OdDbTable::numColumns() const { return readImpl(this)->m_numColumns; }

void OdDbTable::setSize(OdUInt32 rows, OdUInt32 columns)
{
  if (rows == 0 || columns == 0) throw OdError(eInvalidInput);
  Impl* impl = writeImpl(this);
  impl->resizeGrid(rows, columns);
  impl->m_contentCurrent = false;
}

double OdDbTable::rowHeight(OdUInt32 row) const
{
  const Impl* impl = readImpl(this);
  return row < impl->m_rowHeights.size() ? impl->m_rowHeights[row] : 0.0;
}

void OdDbTable::setRowHeight(OdUInt32 row, double height)
{
  Impl* impl = writeImpl(this);
  if (row >= impl->m_rowHeights.size()) throw OdError(eInvalidIndex);
  impl->m_rowHeights[row] = height;
  impl->m_contentCurrent = false;
}

double OdDbTable::columnWidth(OdUInt32 column) const
{
  const Impl* impl = readImpl(this);
  return column < impl->m_columnWidths.size() ? impl->m_columnWidths[column] : 0.0;
}

void OdDbTable::setColumnWidth(OdUInt32 column, double width)
{
  Impl* impl = writeImpl(this);
  if (column >= impl->m_columnWidths.size()) throw OdError(eInvalidIndex);
  impl->m_columnWidths[column] = width;
  impl->m_contentCurrent = false;
}

void OdDbTable::setDirection(const OdGeVector3d& direction)
{
  Impl* impl = writeImpl(this);
  OdGeVector3d unit = direction;
  unit.normalize();
  impl->m_horizontalDirection = unit;
}

namespace
{
// Resizes the grid keeping the cells inside the new one; merged ranges that would pass its
// edge are undone (their cells become plain cells again).
void regrid(Impl& impl, OdUInt32 rows, OdUInt32 columns)
{
  for (OdUInt32 r = 0; r < impl.m_numRows; ++r)
    for (OdUInt32 c = 0; c < impl.m_numColumns; ++c) {
      Cell& head = *impl.cellAt(r, c);
      if (head.m_mergedWidth <= 1 && head.m_mergedHeight <= 1) continue;
      if (r + OdUInt32(head.m_mergedHeight) <= rows && c + OdUInt32(head.m_mergedWidth) <= columns) continue;
      for (OdUInt32 i = r; i < r + OdUInt32(head.m_mergedHeight) && i < impl.m_numRows; ++i)
        for (OdUInt32 j = c; j < c + OdUInt32(head.m_mergedWidth) && j < impl.m_numColumns; ++j)
          impl.cellAt(i, j)->m_isMerged = false;
      head.m_mergedWidth = head.m_mergedHeight = 1;
    }
  impl.m_cells.resize(rows);
  for (OdArray<Cell>& row : impl.m_cells) row.resize(columns);
  impl.m_rowHeights.resize(rows, 0.0);
  impl.m_columnWidths.resize(columns, 0.0);
  impl.m_numRows = rows;
  impl.m_numColumns = columns;
  impl.m_contentCurrent = false;
}

void checkSize(double size)
{
  if (!(size > 0.0)) throw OdError(eInvalidInput);
}

double sumOf(const OdArray<double>& sizes)
{
  double total = 0.0;
  for (double size : sizes) total += size;
  return total;
}

// Scales the sizes to the total (sizes summing to 0 stay as they are).
void scaleTo(OdArray<double>& sizes, double total)
{
  const double now = sumOf(sizes);
  if (!(now > 0.0)) return;
  for (double& size : sizes) size *= total / now;
}
}  // namespace

void OdDbTable::setNumRows(OdUInt32 rows)
{
  if (rows == 0) throw OdError(eInvalidInput);
  Impl* impl = writeImpl(this);
  regrid(*impl, rows, impl->m_numColumns);
}

void OdDbTable::setNumColumns(OdUInt32 columns)
{
  if (columns == 0) throw OdError(eInvalidInput);
  Impl* impl = writeImpl(this);
  regrid(*impl, impl->m_numRows, columns);
}

double OdDbTable::width() const { return sumOf(readImpl(this)->m_columnWidths); }
double OdDbTable::height() const { return sumOf(readImpl(this)->m_rowHeights); }

void OdDbTable::setWidth(double width)
{
  checkSize(width);
  Impl* impl = writeImpl(this);
  scaleTo(impl->m_columnWidths, width);
  impl->m_contentCurrent = false;
}

void OdDbTable::setHeight(double height)
{
  checkSize(height);
  Impl* impl = writeImpl(this);
  scaleTo(impl->m_rowHeights, height);
  impl->m_contentCurrent = false;
}

void OdDbTable::setColumnWidth(double width)
{
  checkSize(width);
  Impl* impl = writeImpl(this);
  for (double& each : impl->m_columnWidths) each = width;
  impl->m_contentCurrent = false;
}

void OdDbTable::setRowHeight(double height)
{
  checkSize(height);
  Impl* impl = writeImpl(this);
  for (double& each : impl->m_rowHeights) each = height;
  impl->m_contentCurrent = false;
}

OdString OdDbTable::textString(OdUInt32 row, OdUInt32 column) const
{
  const Cell* cell = readImpl(this)->cellAt(row, column);
  return cell ? cellText(*cell) : OdString();
}

void OdDbTable::setTextString(OdUInt32 row, OdUInt32 column, const OdString& text)
{
  Impl* impl = writeImpl(this);
  Cell* cell = impl->cellAt(row, column);
  if (!cell) throw OdError(eInvalidIndex);
  impl->m_contentCurrent = false;
  cell->m_cellType = Cell::kTextCell;
  cell->m_value.set(text);
}

void OdDbTable::mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn)
{
  Impl* impl = writeImpl(this);
  if (minRow > maxRow || minColumn > maxColumn || maxRow >= impl->m_numRows || maxColumn >= impl->m_numColumns)
    throw OdError(eInvalidInput);
  for (OdUInt32 r = minRow; r <= maxRow; ++r)
    for (OdUInt32 c = minColumn; c <= maxColumn; ++c)
      if (isMergedCell(r, c)) throw OdError(eInvalidInput);
  for (OdUInt32 r = minRow; r <= maxRow; ++r)
    for (OdUInt32 c = minColumn; c <= maxColumn; ++c) impl->cellAt(r, c)->m_isMerged = r != minRow || c != minColumn;
  Cell* head = impl->cellAt(minRow, minColumn);
  head->m_mergedHeight = OdInt32(maxRow - minRow + 1);
  head->m_mergedWidth = OdInt32(maxColumn - minColumn + 1);
  impl->m_contentCurrent = false;
}

bool OdDbTable::isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* minRow, OdUInt32* maxRow, OdUInt32* minColumn,
                             OdUInt32* maxColumn) const
{
  const Impl* impl = readImpl(this);
  // The range whose top-left cell covers the cell: the nearest head above and to the left.
  for (OdUInt32 r = 0; r <= row && r < impl->m_numRows; ++r)
    for (OdUInt32 c = 0; c <= column && c < impl->m_numColumns; ++c) {
      const Cell* head = impl->cellAt(r, c);
      if (!head || head->m_isMerged || (head->m_mergedHeight <= 1 && head->m_mergedWidth <= 1)) continue;
      const OdUInt32 lastRow = r + OdUInt32(head->m_mergedHeight) - 1, lastColumn = c + OdUInt32(head->m_mergedWidth) - 1;
      if (row > lastRow || column > lastColumn) continue;
      if (minRow) *minRow = r;
      if (maxRow) *maxRow = lastRow;
      if (minColumn) *minColumn = c;
      if (maxColumn) *maxColumn = lastColumn;
      return true;
    }
  if (minRow) *minRow = row;
  if (maxRow) *maxRow = row;
  if (minColumn) *minColumn = column;
  if (maxColumn) *maxColumn = column;
  return false;
}

// ---- DWG --------------------------------------------------------------------------------------

namespace
{
// A property value by its kind, through the override filer; a set bit without an override of
// its id files the kind's neutral value.
template <class Io, class List>
void fileValue(Io& io, List& list, OdInt32 id)
{
  if constexpr (Io::kReading) {
    OdTableVariant value;
    if (ValueFiler::readDwg(io.filer(), id, value)) store(list, id, value);
  } else {
    ValueFiler::writeDwg(io.filer(), id, valueOf(list, id));
  }
}

// A flag word of overrides, announced by a bool; each set bit of the first bits files the
// value of id base + bit.
template <class Io, class Self, class Flags>
void fileOverrideBlock(Io& io, Self& d, Flags& flags, OdInt32 base, int bits)
{
  bool present = flags != 0;
  io.boolean(present);
  if (!present) {
    // Reading: an absent block leaves the word as it is.
    return;
  }
  io.int32(flags);
  for (int b = 0; b < bits; ++b)
    if (flags & (1 << b)) fileValue(io, d.m_tableOverrides, base + b);
}

template <class Io, class Self>
void fileCellDwg(Io& io, Self& cell)
{
  io.int16(cell.m_cellType);
  io.uint8(cell.m_cellFlags);
  io.boolean(cell.m_isMerged);
  io.boolean(cell.m_isAutoFit);
  io.int32(cell.m_mergedWidth);
  io.int32(cell.m_mergedHeight);
  io.real(cell.m_rotation);
  if (cell.m_cellType == Cell::kTextCell) {
    io.hardPointer(cell.m_objectId);
    if (cell.m_objectId.isNull() && io.version() <= 25) {
      OdString text = io.written([&] { return cellText(cell); });
      io.text(text);
      io.onRead(cell, [&](auto& read) { read.m_value.set(text); });
    }
  } else if (cell.m_cellType == Cell::kBlockCell) {
    io.hardPointer(cell.m_objectId);
    io.real(cell.m_blockScale);
    bool attributes = !cell.m_attributes.isEmpty();
    io.boolean(attributes);
    if (attributes) {
      // An attribute takes at least its pointer, index and text.
      io.array16(cell.m_attributes, 8, [](auto& inner, auto& a) {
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
    for (int b = 0; b < 6; ++b)
      if (cell.m_cellOverrideFlags & (1u << b)) fileValue(io, cell.m_overrides, 130 + b);
    // Only the edges the cell holds itself file their values.
    OdUInt32 edges = cell.m_cellOverrideFlags;
    for (int k = 0; k < 4; ++k)
      if (!(cell.m_cellFlags & (1 << k)) || (cell.m_virtualEdgeFlags & (1 << k))) edges &= ~kEdgeBits[k];
    for (int k = 0; k < 4; ++k) {
      if (edges & (1u << (6 + k))) fileValue(io, cell.m_overrides, 136 + k);
      if (edges & (1u << (10 + k))) fileValue(io, cell.m_overrides, 140 + k);
      if (edges & (1u << (14 + k))) fileValue(io, cell.m_overrides, 144 + k);
    }
  }
  if (io.version() >= 26) {
    io.int32(cell.m_extendedCellFlags);
    if constexpr (Io::kReading) {
      cell.m_value.dwgInFields(io.filer());
    } else {
      cell.m_value.dwgOutFields(io.filer());
    }
  }
}

template <class Io, class Self>
void fileGridDwg(Io& io, Self& d)
{
  io.converted(d.m_tableValueFlags, [](OdUInt32 f) { return OdInt16(f & 0xFFFF); },
               [](OdInt16 f) { return OdUInt32(OdInt32(f)); }, [](auto& inner, auto& v) { inner.int16(v); });
  io.hardPointer(d.m_tableStyleId);
  io.vector3d(d.m_horizontalDirection);
  OdUInt32 columns = d.m_numColumns, rows = d.m_numRows;
  // Each width and height is a double; each cell takes at least 16 bits.
  if (!io.count32(columns, 64) || !io.count32(rows, 64)) return;
  if constexpr (Io::kReading) {
    if (!io.acceptItems(OdUInt32(std::min<OdUInt64>(OdUInt64(rows) * columns, 0xFFFFFFFFu)), 16) ||
        !io.acceptItems(rows + columns, 64))
      return;
    d.resizeGrid(rows, columns);
  }
  for (OdUInt32 c = 0; c < columns; ++c) io.real(d.m_columnWidths[c]);
  for (OdUInt32 r = 0; r < rows; ++r) io.real(d.m_rowHeights[r]);
  for (OdUInt32 r = 0; r < rows && io.status() == eOk; ++r)
    for (OdUInt32 c = 0; c < columns; ++c) fileCellDwg(io, d.m_cells[r][c]);
  if constexpr (Io::kReading) {
    // An absent table block means no table-level overrides at all.
    bool present = false;
    io.boolean(present);
    if (!present) {
      d.m_tableOverrides.clear();
      d.m_tableOverrideFlags = d.m_borderColorOverrideFlags = d.m_borderLineweightOverrideFlags =
          d.m_borderVisibilityOverrideFlags = 0;
    } else {
      io.int32(d.m_tableOverrideFlags);
      for (int b = 0; b < 26; ++b)
        if (d.m_tableOverrideFlags & (1 << b)) fileValue(io, d.m_tableOverrides, 1 + b);
    }
  } else {
    fileOverrideBlock(io, d, d.m_tableOverrideFlags, 1, 26);
  }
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
  io.array32(b.m_heights, 64, [](auto& inner, auto& h) {
    inner.vector3d(h.m_position);
    inner.real(h.m_height);
    inner.int32(h.m_flags);
  });
}

template <class Io, class Break>
void fileBreakRowRangesDwg(Io& io, Break& b)
{
  io.array32(b.m_rowRanges, 64, [](auto& inner, auto& range) {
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
  OdUInt32 contentRows = 0;
  if constexpr (Io::kReading) {
    OdTableContentData content;
    odTableContentDwg(io, content);
    if (io.status() != eOk) return;
    if (!odTableGridFromContent(d, content)) {
      io.fail(eInvalidInput, __LINE__);
      return;
    }
    d.m_content = content;
    d.m_contentCurrent = true;
  } else {
    const OdTableContentData content = d.m_contentCurrent ? d.m_content : odTableContentFromGrid(d);
    odTableContentDwg(io, content);
    contentRows = content.m_rows.size();
  }
  io.int16(d.m_dwg2010ValueC);
  io.vector3d(d.m_horizontalDirection);
  io.int32(d.m_hasBreakData);
  if (d.m_hasBreakData != 0) fileBreakSettingsDwg(io, d.m_breakData);
  if constexpr (!Io::kReading) {
    if (d.m_hasBreakData == 0) {
      // Without break data: one range over every row.
      io.constInt32(1);
      io.vector3d(OdGeVector3d());
      io.constInt32(0);
      io.constInt32(OdInt32(contentRows) - 1);
      return;
    }
  }
  fileBreakRowRangesDwg(io, d.m_breakData);
}
}  // namespace

template <class Io, class Self>
void OdDbTableImpl::fileDwg(Io& io, Self& d, const OdDbTable*)
{
  const bool file = io.filer()->filerKind() == OdDbFiler::kFileFiler;
  if (io.version() <= 27 || !file) {
    fileGridDwg(io, d);
    if (file) {
      io.onRead(d, [](auto& read) { read.m_contentCurrent = false; });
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
    fileBreakRowRangesDwg(io, d.m_breakData);
    io.boolean(d.m_contentCurrent);
    if (d.m_contentCurrent) odTableContentDwg(io, d.m_content);
    return;
  }
  fileContentLayoutDwg(io, d);
}

OdResult OdDbTable::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbBlockReference::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  Impl* impl = implOf(this);
  Impl::fileDwg(io, *impl, this);
  return io.status();
}

void OdDbTable::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  OdDbBlockReference::writeDwgFields(filer);
  DwgWriter io(filer, this);
  Impl::fileDwg(io, *readImpl(this), this);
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
const ValueGroup kTableGroups[] = {{64, {8, 6, 7}, 3},    {283, {11, 9, 10}, 3}, {63, {14, 12, 13}, 3},
                                   {170, {17, 15, 16}, 3}, {7, {20, 18, 19}, 3},  {140, {23, 21, 22}, 3}};
const ValueGroup kBorderColorGroups[] = {{63, {43, 49, 55}, 3}, {64, {40, 46, 52}, 3}, {65, {41, 47, 53}, 3},
                                         {66, {42, 48, 54}, 3}, {68, {44, 50, 56}, 3}, {69, {45, 51, 57}, 3}};
// The cell override of each cell group code.
struct CellGroup
{
  int code;
  OdInt32 id;
};
const CellGroup kCellGroups[] = {{170, 130}, {283, 131}, {63, 132}, {64, 133}, {7, 134}, {140, 135},
                                 {69, 136},  {65, 137},  {66, 138}, {68, 139}, {279, 140}, {275, 141},
                                 {276, 142}, {278, 143}, {289, 144}, {285, 145}, {286, 146}, {288, 147}};

bool hasBit(OdInt32 flags, OdInt32 id, OdInt32 base) { return (flags >> (id - base)) & 1; }

void writeCellDxf(OdDbDxfFiler* filer, const Cell& cell)
{
  const int version = filer->fileVersion();
  filer->writeInt16(171, OdInt16(cell.m_cellType));
  filer->writeInt16(172, cell.m_cellFlags);
  filer->writeInt16(173, cell.m_isMerged ? 1 : 0);
  filer->writeInt16(174, cell.m_isAutoFit ? 1 : 0);
  filer->writeInt16(175, OdInt16(cell.m_mergedWidth));
  filer->writeInt16(176, OdInt16(cell.m_mergedHeight));
  if (version < 26) filer->writeInt16(177, OdInt16(cell.m_cellOverrideFlags & 0xFFFF));
  else filer->writeInt32(91, OdInt32(cell.m_cellOverrideFlags));
  filer->writeInt16(178, cell.m_virtualEdgeFlags);
  filer->writeDouble(145, cell.m_rotation);
  if (cell.m_cellType == Cell::kTextCell) {
    filer->writeObjectIdOpt(344, cell.m_objectId);
    if (cell.m_objectId.isNull() && version <= 25) {
      const OdString text = cellText(cell);
      if (text.getLength() <= 249) {
        filer->writeString(1, text);
      } else {
        OdArray<OdString> chunks;
        odMTextChunks(text, 250, chunks);
        for (unsigned i = 0; i < chunks.size(); ++i) filer->writeString(i + 1 < chunks.size() ? 3 : 1, chunks[i]);
      }
    }
  } else if (cell.m_cellType == Cell::kBlockCell) {
    filer->writeObjectIdOpt(340, cell.m_objectId);
    filer->writeDouble(144, cell.m_blockScale);
  }
  if (cell.m_cellOverrideFlags != 0) {
    OdUInt32 edges = cell.m_cellOverrideFlags;
    for (int k = 0; k < 4; ++k)
      if (!(cell.m_cellFlags & (1 << k)) || (cell.m_virtualEdgeFlags & (1 << k))) edges &= ~kEdgeBits[k];
    for (const CellGroup& g : kCellGroups) {
      const OdUInt32 bit = 1u << (g.id - 130);
      if (!((g.id < 136 ? cell.m_cellOverrideFlags : edges) & bit)) continue;
      ValueFiler::writeDxf(filer, g.code, g.id, valueOf(cell.m_overrides, g.id));
    }
  }
  if (cell.m_cellType == Cell::kBlockCell && !cell.m_attributes.isEmpty()) {
    filer->writeInt16(179, OdInt16(cell.m_attributes.size()));
    for (const OdDbTableCellAttribute& a : cell.m_attributes) {
      filer->writeObjectId(331, a.m_attDefId);
      filer->writeString(300, a.m_text);
    }
  }
  if (version >= 26) {
    filer->writeInt32(92, cell.m_extendedCellFlags);
    filer->writeString(301, OdString(OD_T("CELL_VALUE")));
    cell.m_value.dxfOutFields(filer);
  }
}

// Reads one cell after its 171 group up to the next 171 (left for the next cell) or the end of
// the object's data.
void readCellDxf(OdDbDxfFiler* filer, Cell& cell, OdInt16 type, ValueFiler& values)
{
  cell.m_cellType = type;
  OdString text;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 171) {
      filer->pushBack();
      break;
    }
    switch (code) {
      case 1: case 3: text += filer->readString(); continue;
      case 91: cell.m_cellOverrideFlags = OdUInt32(filer->readInt32()); continue;
      case 92: cell.m_extendedCellFlags = filer->readInt32(); continue;
      case 144: cell.m_blockScale = filer->readDouble(); continue;
      case 145: cell.m_rotation = filer->readDouble(); continue;
      case 172: cell.m_cellFlags = OdUInt8(filer->readInt16()); continue;
      case 173: cell.m_isMerged = filer->readInt16() != 0; continue;
      case 174: cell.m_isAutoFit = filer->readInt16() != 0; continue;
      case 175: cell.m_mergedWidth = filer->readInt16(); continue;
      case 176: cell.m_mergedHeight = filer->readInt16(); continue;
      case 177: cell.m_cellOverrideFlags = OdUInt16(filer->readInt16()); continue;
      case 178: cell.m_virtualEdgeFlags = OdUInt8(filer->readInt16()); continue;
      case 340: case 344: cell.m_objectId = filer->readObjectId(); continue;
      case 179: {
        const int count = filer->readInt16();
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
      if (values.readDxf(filer, code, g.id, value)) cell.setOverride(g.id, value);
      break;
    }
  }
  if (filer->fileVersion() <= 25) cell.m_value.set(text);
}

// The first pending id of the group's candidates, its bit cleared; 0 when none is pending.
OdInt32 takePending(OdInt32& pending, const ValueGroup& g, OdInt32 base)
{
  for (int i = 0; i < g.count; ++i)
    if (hasBit(pending, g.ids[i], base)) {
      pending &= ~(1 << (g.ids[i] - base));
      return g.ids[i];
    }
  return 0;
}

// A lineweight or visibility group 274 + e or 284 + e: the first row-type group (title, header,
// data) that still has a pending bit gives the id base + 6 g + e.
OdInt32 takeBorder(OdInt32& pending, int e, OdInt32 base)
{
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
  const Impl* d = readImpl(this);
  filer->writeSubclassMarker(OdString(OD_T("AcDbTable")));
  filer->writeObjectIdOpt(342, d->m_tableStyleId);
  filer->writeObjectIdOpt(343, d->m_blockId);
  filer->writeVector3d(11, d->m_horizontalDirection);
  filer->writeInt32(90, OdInt32(d->m_tableValueFlags));
  filer->writeInt32(91, OdInt32(d->m_numRows));
  filer->writeInt32(92, OdInt32(d->m_numColumns));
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
    if (filer->fileVersion() >= 26)
      for (OdInt32 id = 24; id <= 26; ++id)
        if (hasBit(d->m_tableOverrideFlags, id, 1))
          ValueFiler::writeDxf(filer, 4, id, valueOf(d->m_tableOverrides, id));
  }
  if (d->m_borderColorOverrideFlags != 0) writeGroups(kBorderColorGroups, 6, d->m_borderColorOverrideFlags, 40);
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
  for (const OdArray<Cell>& row : d->m_cells)
    for (const Cell& cell : row) writeCellDxf(filer, cell);
}

OdResult OdDbTable::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbBlockReference::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(OD_T("AcDbTable")))) return eOk;
  Impl* d = implOf(this);
  d->m_contentCurrent = false;
  d->m_rowHeights.clear();
  d->m_columnWidths.clear();
  OdArray<Cell> cells;  // as read, row by row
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
      case 91: d->m_numRows = OdUInt32(filer->readInt32()); continue;
      case 92: d->m_numColumns = OdUInt32(filer->readInt32()); continue;
      case 93: table = d->m_tableOverrideFlags = filer->readInt32(); continue;
      case 94: borderColor = d->m_borderColorOverrideFlags = filer->readInt32(); continue;
      case 95: lineweight = d->m_borderLineweightOverrideFlags = filer->readInt32(); continue;
      case 96: visibility = d->m_borderVisibilityOverrideFlags = filer->readInt32(); continue;
      case 141: d->m_rowHeights.push_back(filer->readDouble()); continue;
      case 142: d->m_columnWidths.push_back(filer->readDouble()); continue;
      case 171: {
        Cell cell;
        readCellDxf(filer, cell, filer->readInt16(), values);
        cells.push_back(cell);
        continue;
      }
      case 280: id = 1; break;
      case 281: id = 2; break;
      case 70: id = 3; break;
      case 40: id = 4; break;
      case 41: id = 5; break;
      case 97: case 98: {
        OdTableVariant unused;
        values.readDxf(filer, code, 0, unused);
        continue;
      }
      case 4: id = takePending(table, ValueGroup{4, {24, 25, 26}, 3}, 1); break;
      default: break;
    }
    if (!id && code >= 274 && code <= 279) id = takeBorder(lineweight, code - 274, 70);
    if (!id && code >= 284 && code <= 289) id = takeBorder(visibility, code - 284, 100);
    for (const ValueGroup& g : kTableGroups)
      if (!id && g.code == code) id = takePending(table, g, 1);
    for (const ValueGroup& g : kBorderColorGroups)
      if (!id && g.code == code) id = takePending(borderColor, g, 40);
    if (!id) continue;
    OdTableVariant value;
    if (values.readDxf(filer, code, id, value)) d->setTableOverride(id, value);
  }
  // The grid must be what its counts say, each cell read from the file.
  const OdUInt64 expected = OdUInt64(d->m_numRows) * d->m_numColumns;
  if (d->m_numRows == 0 || d->m_numColumns == 0 || expected != cells.size()) return eBadDxfSequence;
  d->m_cells.clear();
  d->m_cells.resize(d->m_numRows);
  for (OdUInt32 r = 0; r < d->m_numRows; ++r)
    for (OdUInt32 c = 0; c < d->m_numColumns; ++c) d->m_cells[r].push_back(cells[r * d->m_numColumns + c]);
  d->m_rowHeights.resize(d->m_numRows, 0.0);
  d->m_columnWidths.resize(d->m_numColumns, 0.0);
  return eOk;
}

