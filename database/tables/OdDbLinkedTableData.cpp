// OdDbLinkedTableData: run-time class, the cell lookups, sizing, values and the filing of the
// rows, columns and cells.
#include "database/tables/OdDbLinkedTableData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdTableContentDxf.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Holds a table's content as rows that own their cells, beside a parallel array of column records,
// and resolves addresses into them. A row or column of -1 selects a whole level: (-1, -1) the
// table, (row, -1) a row, (-1, column) a column. The checked lookups return null outside the data,
// and the public methods turn that into an error or an empty result. Resizing keeps every row as
// wide as the column array, a shape that DWG reading verifies before it accepts a record.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLinkedTableData, OdDbLinkedTableDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLinkedTableData, OdDbLinkedTableData_pseudoConstructor)

OdLinkedRow* OdDbLinkedTableDataImpl::rowAt(OdInt32 row)
{
  // The sign is tested before the cast, so the unsigned comparison only sees real indexes. The
  // pointer leads into the array and must not be kept across a resize.
  return row >= 0 && OdUInt32(row) < m_rows.size() ? &m_rows[OdUInt32(row)] : nullptr;
}

const OdLinkedRow* OdDbLinkedTableDataImpl::rowAt(OdInt32 row) const
{
  // The const lookups borrow the non-const ones so that the bounds rules exist once; the result is
  // const again for the caller.
  return const_cast<OdDbLinkedTableDataImpl*>(this)->rowAt(row);
}

OdLinkedColumn* OdDbLinkedTableDataImpl::columnAt(OdInt32 column)
{
  return column >= 0 && OdUInt32(column) < m_columns.size() ? &m_columns[OdUInt32(column)] : nullptr;
}

const OdLinkedColumn* OdDbLinkedTableDataImpl::columnAt(OdInt32 column) const
{
  return const_cast<OdDbLinkedTableDataImpl*>(this)->columnAt(column);
}

OdLinkedCell* OdDbLinkedTableDataImpl::cellAt(OdInt32 row, OdInt32 column)
{
  OdLinkedRow* r = rowAt(row);
  if (!r || column < 0) return nullptr;
  return OdUInt32(column) < r->m_cells.size() ? &r->m_cells[OdUInt32(column)] : nullptr;
}

const OdLinkedCell* OdDbLinkedTableDataImpl::cellAt(OdInt32 row, OdInt32 column) const
{
  return const_cast<OdDbLinkedTableDataImpl*>(this)->cellAt(row, column);
}

// Goes from the widest level to the narrowest. A content index outside the cell's contents, such
// as the -1 gridFormatAt passes, falls back to the cell's own format, so null means only that the
// row, column or cell is missing.
OdCellFormat* OdDbLinkedTableDataImpl::formatAt(OdInt32 row, OdInt32 column, OdInt32 content)
{
  if (row == -1 && column == -1) return &m_tableFormat;
  if (column == -1) {
    OdLinkedRow* r = rowAt(row);
    return r ? &r->m_format : nullptr;
  }
  if (row == -1) {
    OdLinkedColumn* c = columnAt(column);
    return c ? &c->m_format : nullptr;
  }
  OdLinkedCell* cell = cellAt(row, column);
  if (!cell) return nullptr;
  if (content >= 0 && OdUInt32(content) < cell->m_contents.size()) return &cell->m_contents[OdUInt32(content)].m_format;
  return &cell->m_format;
}

// On failure the output is left as it was, so callers must test the result before using it.
bool OdDbLinkedTableDataImpl::rowCopy(OdInt32 row, OdLinkedRow& out) const
{
  const OdLinkedRow* r = rowAt(row);
  if (!r) return false;
  out = *r;
  return true;
}

bool OdDbLinkedTableDataImpl::columnCopy(OdInt32 column, OdLinkedColumn& out) const
{
  const OdLinkedColumn* c = columnAt(column);
  if (!c) return false;
  out = *c;
  return true;
}

bool OdDbLinkedTableDataImpl::cellCopy(OdInt32 row, OdInt32 column, OdLinkedCell& out) const
{
  const OdLinkedCell* cell = cellAt(row, column);
  if (!cell) return false;
  out = *cell;
  return true;
}

OdCellGridFormat* OdDbLinkedTableDataImpl::gridFormatAt(OdInt32 row, OdInt32 column, OdInt32 edge)
{
  OdCellFormat* f = formatAt(row, column, -1);
  return f ? f->grid(edge) : nullptr;
}

// Finds the same physical line as seen from the adjoining cell. For cell (2, 3) and edge 8 it
// looks at edge 32 of cell (2, 2). The row and column arguments move to that neighbour only when a
// border is returned; inside edges, whole levels and the outer rim of the table give null.
OdCellGridFormat* OdDbLinkedTableDataImpl::neighbourGridFormat(OdInt32& row, OdInt32& column, OdInt32 edge)
{
  if (row < 0 || column < 0) return nullptr;
  const OdInt32 rows = OdInt32(m_rows.size()), columns = OdInt32(numColumnsOfData());
  OdInt32 r = row, c = column, opposite = 0;
  switch (edge) {
    case 1: r = row - 1, opposite = 4; break;
    case 4: r = row + 1, opposite = 1; break;
    case 8: c = column - 1, opposite = 32; break;
    case 32: c = column + 1, opposite = 8; break;
    default: return nullptr;
  }
  if (r < 0 || r >= rows || c < 0 || c >= columns) return nullptr;
  OdCellGridFormat* grid = gridFormatAt(r, c, opposite);
  if (grid) row = r, column = c;
  return grid;
}

namespace
{
// The table style of the data (null without one); another class raises
// OdError_NotThatKindOfClass.
OdDbTableStylePtr linkedTableStyle(const OdDbLinkedTableDataImpl* d)
{
  if (d->m_tableStyleId.isNull()) return OdDbTableStylePtr();
  OdDbObjectPtr object = d->m_tableStyleId.openObject();
  // An id that opens nothing counts as having no style: cellStyleName then returns an empty name
  // and setCellStyleName raises eNotApplicable.
  if (object.isNull()) return OdDbTableStylePtr();
  OdDbTableStylePtr style = OdDbTableStyle::castFrom(object.get());
  if (style.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbTableStyle::desc());
  return style;
}
}  // namespace

OdString OdDbLinkedTableDataImpl::cellStyleName(OdInt32 row, OdInt32 column) const
{
  const OdDbTableStylePtr style = linkedTableStyle(this);
  if (style.isNull()) return OdString();
  OdInt32 id = 0;
  // The column count of the data and the number of column records are separate figures, so both
  // are tested before indexing.
  if (row == -1 && column >= 0 && OdUInt32(column) < numColumnsOfData() && OdUInt32(column) < m_columns.size()) {
    id = m_columns[OdUInt32(column)].m_cellStyleId;
  } else if (row >= 0 && OdUInt32(row) < m_rows.size() && (column == -1 || cellAt(row, column))) {
    const OdLinkedCell* cell = column == -1 ? nullptr : cellAt(row, column);
    // A cell id of 0 means the cell has no style of its own and takes its row's; the column's
    // style is not consulted. A row with id 5 and a cell with 0 therefore yield the name of 5.
    id = cell && cell->m_cellStyleId != 0 ? cell->m_cellStyleId : m_rows[OdUInt32(row)].m_cellStyleId;
  }
  return style->cellStyleName(id);
}

void OdDbLinkedTableDataImpl::setCellStyleName(OdInt32 row, OdInt32 column, const OdString& name)
{
  const OdDbTableStylePtr style = linkedTableStyle(this);
  if (style.isNull()) throw OdError(eNotApplicable);
  const OdInt32 id = style->cellStyleId(name);
  // The table level has no style id to store, so the call ends here without a change, though a
  // missing table style has already raised an error.
  if (row == -1 && column == -1) return;
  if (row == -1) {
    if (column < 0 || OdUInt32(column) >= numColumnsOfData() || OdUInt32(column) >= m_columns.size())
      throw OdError(eInvalidInput);
    m_columns[OdUInt32(column)].m_cellStyleId = id;
  } else if (column == -1) {
    if (row < 0 || OdUInt32(row) >= m_rows.size()) throw OdError(eInvalidInput);
    // A name that resolves to 0 becomes the data style on a row, because cells with id 0 rely on
    // the row's id. A cell may keep 0, which makes it follow its row again.
    m_rows[OdUInt32(row)].m_cellStyleId = id != 0 ? id : style->cellStyleId(OdString(u"_DATA"));
  } else {
    OdLinkedCell* cell = cellAt(row, column);
    if (!cell) throw OdError(eInvalidInput);
    cell->m_cellStyleId = id;
  }
}

void OdDbLinkedTableDataImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  // A cell format that carries something is filed in full; one at every default stays empty,
  // as the original program's files hold most cells' formats.
  const OdUInt32 columns = numColumnsOfData();
  for (OdLinkedRow& row : m_rows)
    for (OdUInt32 c = 0; c < columns && c < row.m_cells.size(); ++c) {
      OdCellFormat& format = row.m_cells[c].m_format;
      // The flag is only ever raised here: a format already marked stays marked even when it
      // carries nothing.
      if (format.carriesData()) format.m_hasData = 1;
    }
}

OdDbLinkedTableData::OdDbLinkedTableData(OdDbObjectImpl* impl) : OdDbLinkedData(impl) {}
OdDbLinkedTableData::~OdDbLinkedTableData() = default;

int OdDbLinkedTableData::numRows() const { return int(readImpl(this)->m_rows.size()); }
int OdDbLinkedTableData::numColumns() const { return int(readImpl(this)->numColumnsOfData()); }

void OdDbLinkedTableData::setSize(int rows, int columns)
{
  // Checked before the object is touched, so a refused size leaves the table unchanged.
  if (rows < 0 || columns < 0) throw OdError(eInvalidInput);
  OdDbLinkedTableDataImpl* d = writeImpl(this);
  const OdUInt32 oldColumns = d->m_columns.size();
  d->m_columns.resize(OdUInt32(columns));
  for (OdUInt32 c = oldColumns; c < OdUInt32(columns); ++c) d->m_columns[c].m_format.m_kind = OdCellFormat::kColumn;
  const OdUInt32 oldRows = d->m_rows.size();
  d->m_rows.resize(OdUInt32(rows));
  // Old rows are visited too, since their cell arrays must follow the new column count; only the
  // added ones get the row kind.
  for (OdUInt32 r = 0; r < OdUInt32(rows); ++r) {
    if (r >= oldRows) d->m_rows[r].m_format.m_kind = OdCellFormat::kRow;
    d->m_rows[r].m_cells.resize(OdUInt32(columns));
  }
  OdArray<OdCellRange> kept;
  // A range is dropped whole, not clipped: after a resize to 4 rows, one with bottom row 3 stays
  // and one with bottom row 4 goes.
  for (const OdCellRange& range : d->m_mergedRanges)
    if (range.m_bottomRow < rows && range.m_rightColumn < columns) kept.push_back(range);
  d->m_mergedRanges = kept;
}

int OdDbLinkedTableData::numContents(int row, int column) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  if (!cell) throw OdError(eInvalidInput);
  return int(cell->m_contents.size());
}

OdValue OdDbLinkedTableData::value(int row, int column) const
{
  const OdLinkedCell* cell = readImpl(this)->cellAt(row, column);
  // A missing cell is tolerated here, unlike in numContents, and the content's type is not
  // examined.
  return cell && !cell->m_contents.isEmpty() ? cell->m_contents[0].m_value : OdValue();
}

void OdDbLinkedTableData::setValue(int row, int column, const OdValue& value)
{
  OdLinkedCell* cell = writeImpl(this)->cellAt(row, column);
  if (!cell) throw OdError(eInvalidInput);
  // Either content lock bit is enough to refuse, and the test comes before a first content is
  // added, so a locked cell stays as it was.
  if ((cell->m_state & 0x3) != 0) throw OdError(eIsWriteProtected);
  if (cell->m_contents.isEmpty()) cell->m_contents.push_back(OdCellContent());
  OdCellContent& content = cell->m_contents[0];
  content.m_contentType = OdCellContent::kValue;
  // Clears the reference left by an earlier field or block content, which would otherwise remain
  // beside the new value. Further contents of the cell are not touched.
  content.m_objectId = OdDbObjectId();
  content.m_value = value;
}

namespace
{
// The rows, columns and cells; what is read must be rectangular (every row as many cells as
// there are columns).
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLinkedTableDataImpl> fileDwg(Io& io, Self& d)
{
  odLinkedTableDwg(io, d, false);
  io.onRead(d, [&](auto& self) {
    // The shape is checked only while the status is still eOk, so an earlier read error is not
    // replaced by eInvalidIndex.
    if (io.status() == eOk && !odTableContentIsRectangular(self)) io.fail(eInvalidIndex, __LINE__);
  });
}
}  // namespace

OdResult OdDbLinkedTableData::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbLinkedData::readDxfFields(filer);
  // The name and description precede the table groups, so a failure there ends the read before
  // rows or columns are touched. Writing must keep the same order.
  if (common != eOk) return common;
  return odLinkedTableReadDxf(*implOf(this), filer);
}

void OdDbLinkedTableData::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbLinkedTableDataImpl* d = readImpl(this);
  OdDbLinkedData::writeDxfFields(filer);
  odLinkedTableWriteDxf(*d, filer);
}

// By hand: DXF goes through the table content's own group walkers (odLinkedTableReadDxf and
// odLinkedTableWriteDxf), which the table entity shares.
ODDB_DEFINE_FILING_FORMS(OdDbLinkedTableData, OdDbLinkedData, , DEF, DEF, OWN, OWN, NONE, NONE)
