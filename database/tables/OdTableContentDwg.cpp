// The table content of the 2010 table records: its DWG form and its conversion from and to the
// cell grid.
#include "database/tables/OdTableContentDwg.h"
#include <algorithm>
#include "database/fields/OdValueDwgIo.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdTableDwgCounts.h"
#include "runtime/OdError.h"

// Files a table content to and from DWG bits and converts it to and from a table's cell grid. The
// templates below serve reading and writing alike, so the order of their statements is the order
// of the record, and a statement moved or added changes the format in both directions.
// fileContentDwg runs the names, the linked data, the formatted data and the style id in turn,
// while the overloads after the templates choose the direction by the io type. The two grid
// conversions work in memory alone. A new body has one row, one cell and one column.
OdTableContentBody::OdTableContentBody()
{
  m_tableFormat.m_kind = OdCellFormat::kTable;
  m_rows.resize(1);
  m_rows[0].m_cells.resize(1);
  m_columns.resize(1);
}

namespace
{
using namespace odTableDwgBits;
// The least bits an item of these lists takes: an attribute its position; a map entry its
// key and value (a value its type and, in the 2007 and later form, its flags and unit type); a
// content its type, attribute count and format switch; a cell its state, custom data, map
// count, link switch, content count, format kind and switch, style id and geometry switch; a
// column its custom data, map count, format kind and switch, style id and width; a row its
// cell count and the same five numbers; a merged range its four numbers.
const unsigned kMinAttributeBits = kReference + kText + kNumber;
// These minimums are lower bounds for judging an announced count against what the stream still
// holds. One set too high would refuse a sound record, so a field that may be absent must not be
// counted here.
const unsigned kMinMapItemBits = kText + 2 * kNumber;
const unsigned kMinContentBits = 3 * kNumber;
const unsigned kMinCellBits = 9 * kNumber;
const unsigned kMinColumnBits = kText + 6 * kNumber;
const unsigned kMinRowBits = 7 * kNumber;
const unsigned kMinRangeBits = 4 * kNumber;

// Self is const when writing and plain when reading. Changes to the object therefore sit in onRead
// lambdas taking auto&, whose bodies are compiled only where they are called; a plain resize here
// would not compile for the writer.
template <class Io, class Self>
void fileDataMap(Io& io, Self& map)
{
  odGrowingArray32(io, map, kMinMapItemBits, [](auto& inner, auto& item) {
    inner.text(item.m_key);
    fileValueDwg(inner, item.m_value);
  });
}

// The content part of a content's format, after its own switch.
template <class Io, class Self>
void fileContentFormat(Io& io, Self& content)
{
  // The switch is filed first, so on reading the test below sees the value just read. With 0 no
  // format bits follow and m_format stays as it was.
  io.int16(content.m_hasContentFormat);
  if (content.m_hasContentFormat != 0) odCellContentPartDwg(io, content.m_format);
}

template <class Io, class Self>
void fileContent(Io& io, Self& content)
{
  // The type decides what comes next: a value, an id, or for kUnset nothing, in which case the
  // attribute count follows directly.
  io.int32(content.m_contentType);
  if (content.m_contentType == OdCellContent::kValue) {
    fileValueDwg(io, content.m_value);
  } else if (content.m_contentType == OdCellContent::kField || content.m_contentType == OdCellContent::kBlock) {
    io.hardPointer(content.m_objectId);
  }
  // Positions are written from 1 whatever the stored indexes; read back they are the indexes.
  OdUInt32 count = content.m_attributes.size();
  // A refused count ends this content before anything is allocated; the loops over rows and cells
  // then stop on io.status().
  if (!io.count32(count, kMinAttributeBits)) return;
  io.onRead(content, [&](auto& read) { read.m_attributes.resize(count); });
  for (OdUInt32 i = 0; i < count; ++i) {
    auto& a = content.m_attributes[i];
    io.softPointer(a.m_attDefId);
    io.text(a.m_value);
    // Three attributes with the indexes 5, 9 and 2 are written as 1, 2 and 3, so their order in
    // the array is what survives.
    OdInt32 position = io.written([&] { return OdInt32(i + 1); });
    io.int32(position);
    io.onRead(a, [&](auto& read) { read.m_index = position; });
  }
  fileContentFormat(io, content);
}

template <class Io, class Self>
void fileGeometryItem(Io& io, Self& item)
{
  io.vector3d(item.m_offsetA);
  io.vector3d(item.m_offsetB);
  for (auto& size : item.m_sizes) io.real(size);
  io.constInt32(0);
}

template <class Io, class Self>
void fileCell(Io& io, Self& cell)
{
  io.int32(cell.m_state);
  io.text(cell.m_toolTip);
  io.int32(cell.m_customData);
  fileDataMap(io, cell.m_dataMap);
  io.int32(cell.m_hasDataLink);
  // The four link fields exist in the stream only behind a switch that is not 0. Filing them
  // regardless would shift all that follows in the cell.
  if (cell.m_hasDataLink != 0) {
    io.hardPointer(cell.m_dataLinkId);
    io.int32(cell.m_linkedRowCount);
    io.int32(cell.m_linkedColumnCount);
    io.int32(cell.m_linkOptions);
  }
  odGrowingArray32(io, cell.m_contents, kMinContentBits, [](auto& inner, auto& content) { fileContent(inner, content); });
  odCellFormatDwg(io, cell.m_format);
  io.int32(cell.m_cellStyleId);
  io.int32(cell.m_hasGeometry);
  // With 0 the cell ends here, and a cell being read keeps the default geometry it was made with.
  if (cell.m_hasGeometry == 0) return;
  io.int32(cell.m_geometryValue);
  io.real(cell.m_geometryDoubleA);
  io.real(cell.m_geometryDoubleB);
  io.int32(cell.m_geometryItemCount);
  io.softPointer(cell.m_geometryObjectId);
  if (cell.m_geometryItemCount == 0) return;
  fileGeometryItem(io, cell.m_geometryItem);
}

template <class Io, class Self>
void fileLinkedTable(Io& io, Self& d, bool embedded)
{
  odGrowingArray32(io, d.m_columns, kMinColumnBits, [](auto& inner, auto& column) {
    inner.text(column.m_name);
    inner.int32(column.m_customData);
    fileDataMap(inner, column.m_dataMap);
    odCellFormatDwg(inner, column.m_format);
    inner.int32(column.m_cellStyleId);
    inner.real(column.m_width);
  });
  // A failed column leaves the stream at an unknown place, so the row count must not be taken from
  // there.
  if (io.status() != eOk) return;
  OdUInt32 rows = d.m_rows.size();
  if (!io.count32(rows, kMinRowBits)) return;
  // A body starts with one default row. Without the clear the rows read would be appended behind
  // it, and m_rows[0] would remain that default row.
  io.onRead(d, [](auto& read) { read.m_rows.clear(); });
  // Rows and cells are appended one by one with the status tested before each, so a stream that
  // fails midway stops the growth at once.
  for (OdUInt32 r = 0; r < rows && io.status() == eOk; ++r) {
    io.onRead(d, [](auto& read) { read.m_rows.push_back(OdLinkedRow()); });
    // Taken after the push_back, since appending may move the rows and leave an earlier reference
    // dangling.
    auto& row = d.m_rows[r];
    // Every row holds as many cells as the first.
    OdUInt32 cells = io.written([&] { return OdUInt32(d.m_rows[0].m_cells.size()); });
    if (!io.count32(cells, kMinCellBits)) return;
    // A shorter row would be indexed past its end and a longer one would lose cells. Rows of 3, 3
    // and 2 cells throw at the third, when the first two are already written.
    io.onWrite([&] {
      if (row.m_cells.size() != cells) throw OdError(eInvalidIndex);
    });
    io.onRead(row, [](auto& read) { read.m_cells.clear(); });
    for (OdUInt32 c = 0; c < cells && io.status() == eOk; ++c) {
      io.onRead(row, [](auto& read) { read.m_cells.push_back(OdLinkedCell()); });
      fileCell(io, row.m_cells[c]);
    }
    io.int32(row.m_customData);
    fileDataMap(io, row.m_dataMap);
    odCellFormatDwg(io, row.m_format);
    io.int32(row.m_cellStyleId);
    io.real(row.m_height);
  }
  if (io.status() != eOk) return;
  // The fields of the field contents, in cell order; a table's embedded content lists them
  // only for a copy.
  OdArray<OdDbObjectId> fields;
  // The list is gathered anew from the contents and does not come from m_fieldIds, so a writer
  // depends on the contents alone.
  io.onWrite([&] {
    for (const OdLinkedRow& row : d.m_rows)
      for (const OdLinkedCell& cell : row.m_cells)
        for (const OdCellContent& content : cell.m_contents)
          if (content.m_contentType == OdCellContent::kField) fields.push_back(content.m_objectId);
  });
  const bool listed = !embedded || io.kind() == OdDbFiler::kDeepCloneFiler || io.kind() == OdDbFiler::kWblockCloneFiler;
  // The count is filed even when nothing is listed. An embedded content with two field cells
  // writes 0 to a file, but 2 and then both ids to a deep clone or wblock clone filer.
  OdUInt32 ids = listed ? io.written([&] { return OdUInt32(fields.size()); }, OdUInt32(0)) : 0;
  // The ids take no data bits: each is made as it is read.
  if (!io.count32(ids, kReference)) return;
  io.onRead(d, [](auto& read) { read.m_fieldIds.clear(); });
  for (OdUInt32 i = 0; i < ids && io.status() == eOk; ++i) {
    OdDbObjectId id = io.written([&] { return fields[i]; });
    io.hardOwnership(id);
    io.onRead(d, [&](auto& read) { read.m_fieldIds.push_back(id); });
  }
}

template <class Io, class Self>
void fileFormattedTable(Io& io, Self& d)
{
  odCellFormatDwg(io, d.m_tableFormat);
  // The four numbers are inclusive bounds. They are not compared with the grid here;
  // odTableGridFromContent leaves out ranges that do not fit.
  io.array32(d.m_mergedRanges, kMinRangeBits, [](auto& inner, auto& range) {
    inner.int32(range.m_topRow);
    inner.int32(range.m_leftColumn);
    inner.int32(range.m_bottomRow);
    inner.int32(range.m_rightColumn);
  });
}

template <class Io, class Self>
void fileContentDwg(Io& io, Self& d)
{
  io.text(d.m_name);
  io.text(d.m_description);
  fileLinkedTable(io, d, true);
  // After a failure the format and ranges would be read from the wrong position.
  if (io.status() != eOk) return;
  fileFormattedTable(io, d);
  io.hardPointer(d.m_tableStyleId);
}
}  // namespace

void odTableContentDwg(DwgReader& io, OdTableContentData& content) { fileContentDwg(io, content); }
void odTableContentDwg(DwgWriter& io, const OdTableContentData& content) { fileContentDwg(io, content); }
void odLinkedTableDwg(DwgReader& io, OdTableContentBody& body, bool embedded) { fileLinkedTable(io, body, embedded); }
void odLinkedTableDwg(DwgWriter& io, const OdTableContentBody& body, bool embedded)
{
  fileLinkedTable(io, body, embedded);
}
void odFormattedTableDwg(DwgReader& io, OdTableContentBody& body) { fileFormattedTable(io, body); }
void odFormattedTableDwg(DwgWriter& io, const OdTableContentBody& body) { fileFormattedTable(io, body); }
void odCellContentGeometryDwg(DwgReader& io, OdCellContentGeometry& item) { fileGeometryItem(io, item); }
void odCellContentGeometryDwg(DwgWriter& io, const OdCellContentGeometry& item) { fileGeometryItem(io, item); }

// The measure is the number of columns, not the first row's length. Two columns with rows of 2 and
// 3 cells give false; a body without rows gives true whatever its columns.
bool odTableContentIsRectangular(const OdTableContentBody& body)
{
  for (const OdLinkedRow& row : body.m_rows)
    if (row.m_cells.size() != body.m_columns.size()) return false;
  return true;
}

// ---- conversion -------------------------------------------------------------------------------

OdTableContentData odTableContentFromGrid(const OdDbTableImpl& table)
{
  OdTableContentData content;
  content.m_tableStyleId = table.m_tableStyleId;
  content.m_columns.resize(table.m_numColumns);
  for (OdUInt32 c = 0; c < table.m_numColumns; ++c) {
    content.m_columns[c].m_format.m_kind = OdCellFormat::kColumn;
    // When the width list is shorter than the grid, the remaining columns get 0.0, not the 1.0 of
    // a new OdLinkedColumn. The row heights below are treated alike.
    content.m_columns[c].m_width = c < table.m_columnWidths.size() ? table.m_columnWidths[c] : 0.0;
  }
  content.m_rows.resize(table.m_numRows);
  for (OdUInt32 r = 0; r < table.m_numRows; ++r) {
    OdLinkedRow& row = content.m_rows[r];
    row.m_format.m_kind = OdCellFormat::kRow;
    row.m_height = r < table.m_rowHeights.size() ? table.m_rowHeights[r] : 0.0;
    row.m_cells.resize(table.m_numColumns);
    for (OdUInt32 c = 0; c < table.m_numColumns; ++c) {
      const OdDbTableCellRecord* from = table.cellAt(r, c);
      if (!from) continue;
      OdLinkedCell& cell = row.m_cells[c];
      // Set before the content is chosen, so a cell with a record but no content is marked too.
      cell.m_format.m_hasData = 1;
      if (from->m_mergedWidth > 1 || from->m_mergedHeight > 1) {
        OdCellRange range;
        range.m_topRow = OdInt32(r);
        range.m_leftColumn = OdInt32(c);
        // The bounds are inclusive, hence the - 1: a head at row 1, column 2 with height 2 and
        // width 3 gives rows 1 to 2 and columns 2 to 4.
        range.m_bottomRow = OdInt32(r) + from->m_mergedHeight - 1;
        range.m_rightColumn = OdInt32(c) + from->m_mergedWidth - 1;
        content.m_mergedRanges.push_back(range);
      }
      OdCellContent made;
      // Blocks are tested first because their m_objectId is set as well; the null test below would
      // otherwise take them for fields. A field in turn goes before a value.
      if (from->m_cellType == OdDbTableCellRecord::kBlockCell) {
        made.m_contentType = OdCellContent::kBlock;
        made.m_objectId = from->m_objectId;
        made.m_format.m_scale = from->m_blockScale;
        for (const OdDbTableCellAttribute& a : from->m_attributes) {
          OdCellAttribute attribute;
          attribute.m_attDefId = a.m_attDefId;
          attribute.m_value = a.m_text;
          attribute.m_index = a.m_index;
          made.m_attributes.push_back(attribute);
        }
      } else if (!from->m_objectId.isNull()) {
        made.m_contentType = OdCellContent::kField;
        made.m_objectId = from->m_objectId;
      } else if (from->m_value.isValid()) {
        made.m_contentType = OdCellContent::kValue;
        made.m_value = from->m_value;
      } else {
        // The cell stays without contents, but a merged range noted above is kept.
        continue;
      }
      // The grid's rotation and block scale are the content's own values.
      made.m_format.m_rotation = from->m_rotation;
      // The mask names the values that are the content's own. A rotation of 0.0 sets no bit, while
      // a block's scale sets one even at 1.0.
      if (from->m_rotation != 0.0) made.m_format.m_propertyMask |= OdCellFormat::kRotation;
      if (made.m_contentType == OdCellContent::kBlock) made.m_format.m_propertyMask |= OdCellFormat::kScale;
      if (made.m_format.m_propertyMask != 0) made.m_format.m_hasData = 1;
      cell.m_contents.push_back(made);
    }
  }
  return content;
}

bool odTableGridFromContent(OdDbTableImpl& table, const OdTableContentBody& content, bool keepCells)
{
  const OdUInt32 rows = content.m_rows.size(), columns = content.m_columns.size();
  if (rows == 0 || columns == 0) return false;
  // Tested before the table is touched, so false leaves it unchanged. It also keeps the cell index
  // of the copy loop within every row.
  for (const OdLinkedRow& row : content.m_rows)
    if (row.m_cells.size() != columns) return false;
  if (keepCells) {
    // The cell rows, the size lists and the two counts must change together, because the loops
    // below index all of them by the new size.
    table.m_cells.resize(rows);
    for (OdArray<OdDbTableCellRecord>& row : table.m_cells) row.resize(columns);
    table.m_rowHeights.resize(rows, 0.0);
    table.m_columnWidths.resize(columns, 0.0);
    table.m_numRows = rows;
    table.m_numColumns = columns;
  } else {
    table.resizeGrid(rows, columns);
  }
  table.m_tableStyleId = content.m_tableStyleId;
  for (OdUInt32 c = 0; c < columns; ++c) table.m_columnWidths[c] = content.m_columns[c].m_width;
  for (OdUInt32 r = 0; r < rows; ++r) {
    table.m_rowHeights[r] = content.m_rows[r].m_height;
    for (OdUInt32 c = 0; c < columns; ++c) {
      const OdLinkedCell& from = content.m_rows[r].m_cells[c];
      OdDbTableCellRecord& cell = *table.cellAt(r, c);
      // What the content describes starts anew; the rest of the record stays.
      cell.m_cellType = OdDbTableCellRecord::kTextCell;
      cell.m_objectId = OdDbObjectId();
      cell.m_value = OdValue();
      cell.m_blockScale = 1.0;
      cell.m_attributes.clear();
      cell.m_rotation = 0.0;
      // Old merges must go before the range pass, which would otherwise take these cells for
      // occupied and leave out the new ranges.
      cell.m_isMerged = false;
      cell.m_mergedWidth = cell.m_mergedHeight = 1;
      if (from.m_contents.isEmpty()) continue;
      // The grid holds one content per cell, so further ones are not carried over.
      const OdCellContent& first = from.m_contents[0];
      cell.m_rotation = first.m_format.m_rotation;
      if (first.m_contentType == OdCellContent::kBlock) {
        cell.m_cellType = OdDbTableCellRecord::kBlockCell;
        cell.m_objectId = first.m_objectId;
        cell.m_blockScale = first.m_format.m_scale;
        for (const OdCellAttribute& a : first.m_attributes) {
          OdDbTableCellAttribute attribute;
          attribute.m_attDefId = a.m_attDefId;
          attribute.m_text = a.m_value;
          attribute.m_index = OdInt16(a.m_index);
          cell.m_attributes.push_back(attribute);
        }
      } else if (first.m_contentType == OdCellContent::kField) {
        // The cell type stays kTextCell: a text cell with an id is what odTableContentFromGrid
        // turns back into a field.
        cell.m_objectId = first.m_objectId;
      } else {
        cell.m_value = first.m_value;
      }
    }
  }
  // Ranges that overlap or pass the grid are left out.
  for (const OdCellRange& range : content.m_mergedRanges) {
    // Negative numbers go first, which keeps the unsigned casts meaningful and drops the default
    // range of all -1. In a grid of 3 rows a bottom row of 3 is already outside.
    if (range.m_topRow < 0 || range.m_leftColumn < 0 || range.m_bottomRow < range.m_topRow ||
        range.m_rightColumn < range.m_leftColumn || OdUInt32(range.m_bottomRow) >= rows ||
        OdUInt32(range.m_rightColumn) >= columns)
      continue;
    bool free = true;
    for (OdInt32 r = range.m_topRow; free && r <= range.m_bottomRow; ++r)
      for (OdInt32 c = range.m_leftColumn; free && c <= range.m_rightColumn; ++c) {
        const OdDbTableCellRecord& cell = *table.cellAt(OdUInt32(r), OdUInt32(c));
        // Covered cells show by m_isMerged and heads by their size. The first range wins: after
        // rows and columns 0 to 1, a range over rows and columns 1 to 2 meets cell (1, 1) and is
        // left out.
        free = !cell.m_isMerged && cell.m_mergedWidth == 1 && cell.m_mergedHeight == 1;
      }
    if (!free) continue;
    for (OdInt32 r = range.m_topRow; r <= range.m_bottomRow; ++r)
      for (OdInt32 c = range.m_leftColumn; c <= range.m_rightColumn; ++c)
        table.cellAt(OdUInt32(r), OdUInt32(c))->m_isMerged = r != range.m_topRow || c != range.m_leftColumn;
    OdDbTableCellRecord& head = *table.cellAt(OdUInt32(range.m_topRow), OdUInt32(range.m_leftColumn));
    head.m_mergedHeight = range.m_bottomRow - range.m_topRow + 1;
    head.m_mergedWidth = range.m_rightColumn - range.m_leftColumn + 1;
  }
  return true;
}
