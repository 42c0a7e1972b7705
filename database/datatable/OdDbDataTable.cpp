// OdDbDataTable, OdDbDataColumn and OdDbDataCell: run-time classes, construction, editing and
// the DWG and DXF filing of the table's whole content.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/datatable/OdDbDataTable.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/datatable/OdDbDataTableImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbSaveLosses.h"
#include "database/objects/render/OdDbSavedByMark.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/variant/OdError_InvalidVariantType.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// The public classes joined with their implementations in one counted block.
class DataCellObject : public OdDbDataCell
{
public:
  // Bases are built before members, so the address of m_impl goes out before m_impl exists. That
  // holds only because the OdDbDataCell constructor just stores it; reading through m_pImpl there
  // would touch an object not yet alive. The same goes for DataColumnObject below.
  DataCellObject() : OdDbDataCell(&m_impl) {}
  OdDbDataCellImpl m_impl;
};
class DataColumnObject : public OdDbDataColumn
{
public:
  DataColumnObject() : OdDbDataColumn(&m_impl) {}
  OdDbDataColumnImpl m_impl;
};

// detach gives up the reference of the created pointer and kOdRxObjAttach takes that same
// reference over, so the new object leaves here with one owner and its count is not raised a
// second time.
OdRxObjectPtr newDataCell() { return OdRxObjectPtr(OdRxObjectImpl<DataCellObject>::createObject().detach(), kOdRxObjAttach); }
OdRxObjectPtr newDataColumn()
{
  return OdRxObjectPtr(OdRxObjectImpl<DataColumnObject>::createObject().detach(), kOdRxObjAttach);
}
OdRxObjectPtr newDataTable()
{
  OdObjectWithImpl<OdDbDataTable, OdDbDataTableImpl>* made = new OdObjectWithImpl<OdDbDataTable, OdDbDataTableImpl>();
  if (!made) throw OdError(eOutOfMemory);
  return OdRxObjectPtr(static_cast<OdRxObject*>(made), kOdRxObjAttach);
}

// A new object of a registered class through its descriptor: 254 when the class is not
// registered, OdError_NotThatKindOfClass when its constructor makes another kind.
template <class Class>
OdSmartPtr<Class> createRegistered()
{
  OdRxClass* cls = Class::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = cls->createInstance();
  if (made.isNull()) throw OdError(eNotInitializedYet);
  // Checked while made still owns the object, so a throw releases it. The static_cast below has no
  // run-time check of its own and relies on this test.
  if (!made->isA() || !made->isA()->isDerivedFrom(cls)) throw OdError_NotThatKindOfClass(made->isA(), cls);
  return OdSmartPtr<Class>(static_cast<Class*>(made.detach()), kOdRxObjAttach);
}

const OdChar kDataTableSubclass[] = u"AcDbDataTable";
// The marker of files of release 2000 and older.
const OdChar kOldSubclass[] = u"ACDBDATATABLE";

void invalidInput() { throw OdError(eInvalidInput); }
}  // namespace

// ---- cell ------------------------------------------------------------------------------

KIT_RX_DEFINE_MEMBERS(OdDbDataCell, OdRxObject, newDataCell)
OdDbDataCellPtr OdDbDataCell::createObject() { return createRegistered<OdDbDataCell>(); }

// The pointer is stored, not owned: the implementation sits in the same block as the cell (see
// DataCellObject) and goes with it, which is why the destructor has nothing to free.
OdDbDataCell::OdDbDataCell(OdDbDataCellImpl* impl) : m_pImpl(impl) {}
OdDbDataCell::~OdDbDataCell() = default;

// Writing goes by the column's type and does not ask the cell's kind, so a reset cell in a column
// of a filed type is still written with its old value.
void OdDbDataCell::reset() { m_pImpl->m_type = kUnknown; }
// The value goes in before the kind here and in the setters below, so a store that throws leaves
// the old kind standing. The five id setters differ only in the kind they note.
void OdDbDataCell::setSoftPtrId(const OdDbObjectId& id) { m_pImpl->m_value.setObjectId(id); m_pImpl->m_type = kSoftPtrId; }
void OdDbDataCell::setHardPtrId(const OdDbObjectId& id) { m_pImpl->m_value.setObjectId(id); m_pImpl->m_type = kHardPtrId; }
void OdDbDataCell::setSoftOwnerId(const OdDbObjectId& id) { m_pImpl->m_value.setObjectId(id); m_pImpl->m_type = kSoftOwnerId; }
void OdDbDataCell::setHardOwnerId(const OdDbObjectId& id) { m_pImpl->m_value.setObjectId(id); m_pImpl->m_type = kHardOwnerId; }
void OdDbDataCell::setObjectId(const OdDbObjectId& id) { m_pImpl->m_value.setObjectId(id); m_pImpl->m_type = kObjectId; }
void OdDbDataCell::setVector(const OdGeVector3d& v)
{
  // The value is kept in the point form, so a vector cell and a point cell differ only by kind,
  // and getPoint and getVector each read both.
  m_pImpl->m_value.setPoint3d(OdGePoint3d(v.x, v.y, v.z));
  m_pImpl->m_type = kVector;
}
void OdDbDataCell::setPoint(const OdGePoint3d& point) { m_pImpl->m_value.setPoint3d(point); m_pImpl->m_type = kPoint; }
void OdDbDataCell::setString(const OdString& text) { m_pImpl->m_value.setString(text); m_pImpl->m_type = kText; }
void OdDbDataCell::setDouble(double value) { m_pImpl->m_value.setDouble(value); m_pImpl->m_type = kDouble; }
void OdDbDataCell::setInteger(OdInt32 value) { m_pImpl->m_value.setInt32(value); m_pImpl->m_type = kInteger; }
void OdDbDataCell::setBool(bool value) { m_pImpl->m_value.setBool(value); m_pImpl->m_type = kBool; }

void OdDbDataCell::getSoftPtrId(OdDbObjectId& id) const { id = m_pImpl->m_value.getObjectId(); }
void OdDbDataCell::getHardPtrId(OdDbObjectId& id) const { id = m_pImpl->m_value.getObjectId(); }
void OdDbDataCell::getSoftOwnerId(OdDbObjectId& id) const { id = m_pImpl->m_value.getObjectId(); }
void OdDbDataCell::getHardOwnerId(OdDbObjectId& id) const { id = m_pImpl->m_value.getObjectId(); }
void OdDbDataCell::getObjectId(OdDbObjectId& id) const { id = m_pImpl->m_value.getObjectId(); }
void OdDbDataCell::getVector(OdGeVector3d& v) const
{
  const OdGePoint3d& p = m_pImpl->m_value.getPoint3d();
  v.set(p.x, p.y, p.z);
}
void OdDbDataCell::getPoint(OdGePoint3d& point) const { point = m_pImpl->m_value.getPoint3d(); }
void OdDbDataCell::getString(OdString& text) const { text = m_pImpl->m_value.getString(); }
void OdDbDataCell::getDouble(double& value) const { value = m_pImpl->m_value.getDouble(); }
void OdDbDataCell::getInteger(OdInt32& value) const { value = m_pImpl->m_value.getInt32(); }
void OdDbDataCell::getBool(bool& value) const { value = m_pImpl->m_value.getBool(); }
OdDbDataCell::CellType OdDbDataCell::cellType() const { return CellType(m_pImpl->m_type); }

// ---- column ----------------------------------------------------------------------------

KIT_RX_DEFINE_MEMBERS(OdDbDataColumn, OdRxObject, newDataColumn)
OdDbDataColumnPtr OdDbDataColumn::createObject() { return createRegistered<OdDbDataColumn>(); }

OdDbDataColumn::OdDbDataColumn(OdDbDataColumnImpl* impl) : m_pImpl(impl) {}
OdDbDataColumn::~OdDbDataColumn() = default;

OdUInt32 OdDbDataColumn::numCellsPhysicalSize() const { return m_pImpl->m_cells.physicalLength(); }
OdUInt32 OdDbDataColumn::cellGrowLength() const { return OdUInt32(m_pImpl->m_cells.growLength()); }
void OdDbDataColumn::setNumCellsPhysicalSize(OdUInt32 n)
{
  // The array only grows here. With 3 cells, 5 gives five entries of which the last two are null,
  // while 2 leaves the three cells alone. Null entries count in numCells, and cellToWrite refuses
  // them in a column of a filed type until real cells are set.
  if (m_pImpl->m_cells.size() < n) m_pImpl->m_cells.resize(n);
  m_pImpl->m_cells.reserve(n);
}
void OdDbDataColumn::setCellGrowLength(OdUInt32 n)
{
  if (n != 0) m_pImpl->m_cells.setGrowLength(int(n));
}
// Cells already in the column keep their values and kinds. Before the table is written they must
// hold values in the form of the new type, or the getter used for writing raises an error.
void OdDbDataColumn::setColumnType(OdDbDataCell::CellType type) { m_pImpl->m_type = OdInt32(type); }
OdDbDataCell::CellType OdDbDataColumn::columnType() const { return OdDbDataCell::CellType(m_pImpl->m_type); }
void OdDbDataColumn::setColumnName(const OdString& name) { m_pImpl->m_name = name; }
OdString OdDbDataColumn::columnName() const { return m_pImpl->m_name; }
OdDbDataCellPtr OdDbDataColumn::getCellAt(OdUInt32 index) const
{
  // Null also comes back for an index in range whose entry was left empty. Otherwise the pointer
  // shares the column's own cell: a change made through it is a change of the table.
  return index < m_pImpl->m_cells.size() ? m_pImpl->m_cells[index] : OdDbDataCellPtr();
}
void OdDbDataColumn::setCellAt(OdUInt32 index, const OdDbDataCellPtr& cell)
{
  if (index < m_pImpl->m_cells.size()) m_pImpl->m_cells[index] = cell;
}
// The pointer itself is stored, with no copy of the cell. One cell object appended to two places
// shows every later edit in both.
void OdDbDataColumn::appendCell(const OdDbDataCellPtr& cell) { m_pImpl->m_cells.push_back(cell); }
void OdDbDataColumn::insertCellAt(OdUInt32 index, const OdDbDataCellPtr& cell)
{
  // An index equal to the cell count is ignored too, not taken as an append; only appendCell adds
  // at the end or to a column without cells.
  if (index < m_pImpl->m_cells.size()) m_pImpl->m_cells.insertAt(index, cell);
}
void OdDbDataColumn::removeCellAt(OdUInt32 index)
{
  if (index < m_pImpl->m_cells.size()) m_pImpl->m_cells.removeAt(index);
}
OdUInt32 OdDbDataColumn::numCells() const { return m_pImpl->m_cells.size(); }

// ---- table -----------------------------------------------------------------------------

ODDB_DEFINE_LISTED_CLASS(OdDbDataTable, newDataTable)
OdDbDataTablePtr OdDbDataTable::createObject() { return createRegistered<OdDbDataTable>(); }

OdDbDataTable::OdDbDataTable(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbDataTable::~OdDbDataTable() = default;

void OdDbDataTableImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // R12 and older leave the table out for every save type and without a note. R13 and R14 do so
  // only for save type 1, and the note is kept for tables that are not erased and have an object
  // id. An R14 save of another type goes on to the base class call below.
  if (version <= kDbRelease12 || (version <= kDbRelease14 && saveType == 1)) {
    // Text DXF of R13 and R14 holds objects, but no data table: the loss is said.
    if (version > kDbRelease12 && !object->isErased() && !object->objectId().isNull())
      odDbNoteSaveLoss(object->database(), OdString(u"DATATABLE"), OdString(u"R13 and R14 text DXF hold no data tables"));
    odDbLeaveOutOfSave(object);
    return;
  }
  OdDbObjectImpl::prepareForSave(object, saveType, version);
}

namespace
{

// The first column speaks for the whole table: the row checks, the cells given to new columns and
// the row count that is filed all start from this number. A null first entry gives 0 even when
// later columns hold cells.
OdUInt32 rowsOf(const OdDbDataTableImpl& d)
{
  return d.m_columns.isEmpty() || d.m_columns[0].isNull() ? 0 : d.m_columns[0]->numCells();
}

// A column for a new column entry: the first column is the one asked for when none exists
// (an entry left empty by setNumColumnsPhysicalSize).
const OdDbDataColumn* columnAt(const OdDbDataTableImpl& d, OdUInt32 index)
{
  // An index out of range and an entry left empty are refused alike, so callers use the result
  // without a null test. It is a plain pointer: the table keeps the ownership, and the pointer
  // must not be held past a removal of the column.
  if (index >= d.m_columns.size() || d.m_columns[index].isNull()) invalidInput();
  return d.m_columns[index].get();
}

OdDbDataColumnPtr newColumn(OdDbDataCell::CellType type, const OdString& name, OdUInt32 rows)
{
  OdDbDataColumnPtr column = OdDbDataColumn::createObject();
  column->setColumnType(type);
  column->setColumnName(name);
  // Each row gets an object of its own; one shared cell would change every row when set. The cells
  // start without a value of the column's type, which has to be set before the table is written.
  for (OdUInt32 r = 0; r < rows; ++r) column->appendCell(OdDbDataCell::createObject());
  return column;
}

// The row and cell checks of the row operations: a column, a row below the row count and,
// where cells are given, one per column.
void checkRow(const OdDbDataTableImpl& d, OdUInt32 row)
{
  if (d.m_columns.isEmpty() || row >= rowsOf(d)) invalidInput();
}
void checkCells(const OdDbDataTableImpl& d, const OdDbDataCellArray& cells)
{
  // A table with no columns accepts an empty cell array, so appendRow then does nothing. The cell
  // pointers themselves are not tested: a null one passes and ends as an empty entry.
  if (cells.size() != d.m_columns.size()) invalidInput();
  // All columns are looked at before the callers touch the first one, so a null entry is refused
  // while the table is still unchanged, and the callers' loops can use each column untested.
  for (const OdDbDataColumnPtr& column : d.m_columns)
    if (column.isNull()) invalidInput();
}
}  // namespace

OdUInt32 OdDbDataTable::numColumns() const { return readImpl(this)->m_columns.size(); }
OdUInt32 OdDbDataTable::numRows() const { return rowsOf(*readImpl(this)); }

void OdDbDataTable::setNumRowsPhysicalSize(OdUInt32 n)
{
  // This moves the row count, not just the reserve. A table of 3 rows asked for 10 answers 10 from
  // numRows afterwards, and the seven new entries of each column are null.
  for (const OdDbDataColumnPtr& column : writeImpl(this)->m_columns)
    if (!column.isNull()) column->setNumCellsPhysicalSize(n);
}
void OdDbDataTable::setRowGrowLength(OdUInt32 n)
{
  for (const OdDbDataColumnPtr& column : writeImpl(this)->m_columns)
    if (!column.isNull()) column->setCellGrowLength(n);
}
OdUInt32 OdDbDataTable::numRowsPhysicalSize() const
{
  const OdDbDataTableImpl* d = readImpl(this);
  return d->m_columns.isEmpty() || d->m_columns[0].isNull() ? 0 : d->m_columns[0]->numCellsPhysicalSize();
}
OdUInt32 OdDbDataTable::rowGrowLength() const
{
  const OdDbDataTableImpl* d = readImpl(this);
  return d->m_columns.isEmpty() || d->m_columns[0].isNull() ? 0 : d->m_columns[0]->cellGrowLength();
}
void OdDbDataTable::setNumColumnsPhysicalSize(OdUInt32 n)
{
  OdDbDataTableImpl* d = writeImpl(this);
  // Unlike the row counterpart, this also shrinks: with 4 columns, 2 drops the last two with their
  // cells, and 6 adds two null entries. Those null entries are why the loops and checks in this
  // class test isNull.
  d->m_columns.resize(n);
  d->m_columns.reserve(n);
}
void OdDbDataTable::setColumnGrowLength(OdUInt32 n)
{
  if (n != 0) writeImpl(this)->m_columns.setGrowLength(int(n));
}
OdUInt32 OdDbDataTable::numColumnsPhysicalSize() const { return readImpl(this)->m_columns.physicalLength(); }
OdUInt32 OdDbDataTable::columnGrowLength() const { return OdUInt32(readImpl(this)->m_columns.growLength()); }
OdString OdDbDataTable::tableName() const { return readImpl(this)->m_name; }
void OdDbDataTable::setTableName(const OdString& name) { writeImpl(this)->m_name = name; }

OdDbDataColumnPtr OdDbDataTable::getColumnAt(OdUInt32 index) const
{
  const OdDbDataTableImpl* d = readImpl(this);
  // The result is the table's own column. Appending to it or removing from it alone makes its
  // length differ from the others, and the row operations do not even that out.
  return index < d->m_columns.size() ? d->m_columns[index] : OdDbDataColumnPtr();
}
OdString OdDbDataTable::getColumnNameAt(OdUInt32 index) const { return columnAt(*readImpl(this), index)->columnName(); }
OdDbDataCell::CellType OdDbDataTable::getColumnTypeAt(OdUInt32 index) const
{
  return columnAt(*readImpl(this), index)->columnType();
}
OdUInt32 OdDbDataTable::getColumnIndexAtName(const OdString&) const
{
  readImpl(this);
  return 0;
}

void OdDbDataTable::appendColumn(OdDbDataCell::CellType type, const OdString& name)
{
  OdDbDataTableImpl* d = writeImpl(this);
  // rowsOf is asked before the new column goes in, so the first column of an empty table starts
  // with no cells and later ones match the first column's length.
  d->m_columns.push_back(newColumn(type, name, rowsOf(*d)));
}
void OdDbDataTable::insertColumnAt(OdUInt32 index, OdDbDataCell::CellType type, const OdString& name)
{
  OdDbDataTableImpl* d = writeImpl(this);
  // An index equal to the column count is refused as well; appendColumn is the way to add at the
  // end or to an empty table.
  if (index >= d->m_columns.size()) invalidInput();
  // A column inserted at 0 becomes the one rowsOf counts. It gets as many cells as the former
  // first column had, so numRows stays the same.
  d->m_columns.insertAt(index, newColumn(type, name, rowsOf(*d)));
}
void OdDbDataTable::removeColumnAt(OdUInt32 index)
{
  OdDbDataTableImpl* d = writeImpl(this);
  if (index >= d->m_columns.size()) invalidInput();
  // Removing column 0 makes the next one the measure of the row count, so numRows changes when the
  // two had different lengths.
  d->m_columns.removeAt(index);
}

void OdDbDataTable::getRowAt(OdUInt32 row, OdDbDataCellArray& cells) const
{
  const OdDbDataTableImpl* d = readImpl(this);
  checkRow(*d, row);
  // The array is not cleared first. A column shorter than the first adds a null for the row, and
  // an empty column entry throws midway, leaving in the array the cells gathered until then.
  for (OdUInt32 c = 0; c < d->m_columns.size(); ++c) cells.push_back(columnAt(*d, c)->getCellAt(row));
}
void OdDbDataTable::setRowAt(OdUInt32 row, const OdDbDataCellArray& cells)
{
  OdDbDataTableImpl* d = writeImpl(this);
  checkRow(*d, row);
  checkCells(*d, cells);
  // The row was checked against the first column only; setCellAt passes over a column too short to
  // have it. The given pointers are stored, not copied, so the caller still shares the cells.
  for (OdUInt32 c = 0; c < cells.size(); ++c) d->m_columns[c]->setCellAt(row, cells[c]);
}
void OdDbDataTable::appendRow(const OdDbDataCellArray& cells)
{
  OdDbDataTableImpl* d = writeImpl(this);
  checkCells(*d, cells);
  // Each cell goes to the end of its own column, so unequal columns stay unequal: lengths 3 and 2
  // become 4 and 3, and the new cells do not share a row index.
  for (OdUInt32 c = 0; c < cells.size(); ++c) d->m_columns[c]->appendCell(cells[c]);
}
void OdDbDataTable::insertRowAt(OdUInt32 row, const OdDbDataCellArray& cells)
{
  OdDbDataTableImpl* d = writeImpl(this);
  // A row equal to the row count is refused, so a row cannot be inserted after the last one or
  // into a table without rows; appendRow serves both.
  checkRow(*d, row);
  checkCells(*d, cells);
  for (OdUInt32 c = 0; c < cells.size(); ++c) d->m_columns[c]->insertCellAt(row, cells[c]);
}
void OdDbDataTable::removeRowAt(OdUInt32 row)
{
  OdDbDataTableImpl* d = writeImpl(this);
  checkRow(*d, row);
  // Null entries are passed over here, where setting and inserting refuse them: there is nothing
  // in them to remove. A column too short for the row is left as it is.
  for (const OdDbDataColumnPtr& column : d->m_columns)
    if (!column.isNull()) column->removeCellAt(row);
}
OdDbDataCellPtr OdDbDataTable::getCellAt(OdUInt32 row, OdUInt32 column) const
{
  const OdDbDataColumn* col = columnAt(*readImpl(this), column);
  // The limit is this column's own length, not numRows: the extra cells of a column longer than
  // the first can be reached, and the missing ones of a shorter column are refused instead of
  // answered with null.
  if (row >= col->numCells()) invalidInput();
  return col->getCellAt(row);
}
void OdDbDataTable::setCellAt(OdUInt32 row, OdUInt32 column, const OdDbDataCellPtr& cell)
{
  OdDbDataTableImpl* d = writeImpl(this);
  // Called only for its checks. It answers a const column, so the edit goes through the array
  // entry itself, which is known to be in range and not null from here on.
  columnAt(*d, column);
  if (row >= d->m_columns[column]->numCells()) invalidInput();
  d->m_columns[column]->setCellAt(row, cell);
}

// ---- filing ----------------------------------------------------------------------------

namespace
{
using Cell = OdDbDataCell;

// Relies on the CellType values from kInteger (1) to kVector (11) having no gap. 0, -1 and 12 are
// not filed: such a column keeps its type and name in the file but no cells. A kind added to the
// enum needs this range, the DWG and DXF switches and cellBits looked at together.
bool isFiledType(OdInt32 type) { return type >= Cell::kInteger && type <= Cell::kVector; }

// The cell of a column at a row for writing: a missing one (a short column, an empty entry)
// is refused, as is a value of another form (by its getter).
const Cell& cellToWrite(const OdDbDataColumnImpl& column, OdUInt32 row)
{
  // Rows run to the first column's length, so a shorter column ends here, while the surplus cells
  // of a longer one are not asked for and not written.
  if (row >= column.m_cells.size()) throw OdError_InvalidIndex();
  if (column.m_cells[row].isNull()) throw OdError_InvalidVariantType();
  return *column.m_cells[row];
}

// One cell's value in the form its column's type gives (nothing for type 0 or an unlisted one).
void writeCellDwg(DwgWriter& io, OdInt32 type, const Cell& cell)
{
  // The column's type alone picks the form. A cell marked as another kind is written if its stored
  // value has the right form, and otherwise its getter throws.
  OdDbObjectId id;
  switch (type) {
    case Cell::kInteger: { OdInt32 v = 0; cell.getInteger(v); io.int32(v); break; }
    case Cell::kDouble: { double v = 0; cell.getDouble(v); io.real(v); break; }
    case Cell::kText: { OdString v; cell.getString(v); io.text(v); break; }
    case Cell::kPoint: { OdGePoint3d v; cell.getPoint(v); io.point3d(v); break; }
    case Cell::kVector: { OdGeVector3d v; cell.getVector(v); io.vector3d(v); break; }
    case Cell::kBool: { bool v = false; cell.getBool(v); io.boolean(v); break; }
    // Both kinds go out as a hard pointer, so the reference itself does not tell them apart;
    // readCellDwg restores the kind from the column's type. Every id kind can be read through
    // getObjectId, as the cell stores them in one form.
    case Cell::kObjectId:
    case Cell::kHardPtrId: cell.getObjectId(id); io.hardPointer(id); break;
    case Cell::kHardOwnerId: cell.getObjectId(id); io.hardOwnership(id); break;
    case Cell::kSoftOwnerId: cell.getObjectId(id); io.softOwnership(id); break;
    case Cell::kSoftPtrId: cell.getObjectId(id); io.softPointer(id); break;
    default: break;
  }
}

// Must take each type in the same form as writeCellDwg puts it; one mismatch shifts all values
// read after it. The setter used also gives the cell its column's kind. For an unlisted type
// nothing is read and the cell stays empty.
void readCellDwg(DwgReader& io, OdInt32 type, Cell& cell)
{
  OdDbObjectId id;
  switch (type) {
    case Cell::kInteger: { OdInt32 v = 0; io.int32(v); cell.setInteger(v); break; }
    case Cell::kDouble: { double v = 0; io.real(v); cell.setDouble(v); break; }
    case Cell::kText: { OdString v; io.text(v); cell.setString(v); break; }
    case Cell::kPoint: { OdGePoint3d v; io.point3d(v); cell.setPoint(v); break; }
    case Cell::kVector: { OdGeVector3d v; io.vector3d(v); cell.setVector(v); break; }
    case Cell::kBool: { bool v = false; io.boolean(v); cell.setBool(v); break; }
    case Cell::kObjectId: io.hardPointer(id); cell.setObjectId(id); break;
    case Cell::kHardPtrId: io.hardPointer(id); cell.setHardPtrId(id); break;
    case Cell::kHardOwnerId: io.hardOwnership(id); cell.setHardOwnerId(id); break;
    case Cell::kSoftOwnerId: io.softOwnership(id); cell.setSoftOwnerId(id); break;
    case Cell::kSoftPtrId: io.softPointer(id); cell.setSoftPtrId(id); break;
    default: break;
  }
}
}  // namespace

namespace
{
// The least data bits a cell of each type takes in the data stream (texts and references may
// go to streams of their own: none).
unsigned cellBits(OdInt32 type)
{
  // These are lower bounds: a point or vector is three reals of at least two bits, 3 x 2 = 6. A
  // figure set too high would make readTableDwg refuse tables that are in order.
  switch (type) {
    case Cell::kInteger:
    case Cell::kDouble: return 2;
    case Cell::kPoint:
    case Cell::kVector: return 6;
    case Cell::kBool: return 1;
    default: return 0;
  }
}


void readTableDwg(DwgReader& io, OdDbDataTableImpl& d)
{
  d.m_columns.clear();
  io.int16(d.m_flags);
  OdInt32 columns = 0, rows = 0;
  io.int32(columns);
  io.int32(rows);
  io.text(d.m_name);
  // A column takes its type and name: two bits at least.
  if (columns < 0 || rows < 0) {
    // Refused before the casts to unsigned below, where -1 would turn into 4294967295 items.
    io.fail(eObjectImproperlyRead, __LINE__);
    return;
  }
  // Asked before anything is reserved by this count. On a refusal the column array stays empty and
  // the two stored counts keep their former values.
  if (!io.acceptItems(OdUInt32(columns), 2)) return;
  // These keep the numbers as read. numColumns, numRows and both writers go by the arrays instead,
  // so later edits need not update them.
  d.m_numColumns = columns;
  d.m_numRows = rows;
  d.m_columns.reserve(OdUInt32(columns));
  // The empty cells of columns without a filed type take nothing from the file: all of them
  // together get no more than one per bit the record still holds.
  const OdUInt64 left = io.filer()->bytesLeft();
  // With 99 bytes left the budget is (99 + 1) x 8 = 800 cells for all untyped columns together: at
  // 300 rows, two such columns pass and leave 200, and the third fails the read. The all-ones
  // value is passed through as it is, since adding 1 would wrap it to 0.
  OdUInt64 emptyBudget = left == ~OdUInt64(0) ? ~OdUInt64(0) : (left + 1) * 8;
  for (OdInt32 c = 0; c < columns && io.status() == eOk; ++c) {
    OdInt32 type = 0;
    io.int32(type);
    OdDbDataColumnPtr column = OdDbDataColumn::createObject();
    column->setColumnType(Cell::CellType(type));
    OdString name;
    io.text(name);
    column->setColumnName(name);
    // The cells go straight into the column's array; the column joins the table only once they are
    // read, so a refusal below drops this column and leaves the earlier ones.
    OdDbDataCellArray& cells = column->impl()->m_cells;
    if (!isFiledType(type)) {
      if (OdUInt64(rows) > emptyBudget) {
        io.fail(eObjectImproperlyRead, __LINE__);
        return;
      }
      emptyBudget -= OdUInt64(rows);
    } else if (cellBits(type) != 0 && !io.acceptItems(OdUInt32(rows), cellBits(type))) {
      return;
    }
    // Grown geometrically as the cells come: a count that only seems to fit allocates no
    // more than a few times what was read.
    for (OdInt32 r = 0; r < rows; ++r) {
      // Columns without a filed type get their cells here as well, so that each column added holds
      // the same number of rows and can serve as the first column that rowsOf counts.
      OdDbDataCellPtr cell = OdDbDataCell::createObject();
      readCellDwg(io, type, *cell);
      cells.push_back(cell);
    }
    d.m_columns.push_back(column);
  }
}

void writeTableDwg(DwgWriter& io, const OdDbDataTableImpl& d)
{
  // Taken from the arrays at the time of writing. The order of flags, column count, row count and
  // name is the order readTableDwg expects.
  const OdInt32 columns = OdInt32(d.m_columns.size());
  const OdInt32 rows = OdInt32(rowsOf(d));
  io.int16(d.m_flags);
  io.int32(columns);
  io.int32(rows);
  io.text(d.m_name);
  for (const OdDbDataColumnPtr& column : d.m_columns) {
    // An entry left empty by setNumColumnsPhysicalSize goes as a column of no type.
    if (column.isNull()) {
      // Read back, this is no longer a null entry but a real column of type 0 with an empty name
      // and an empty cell for each row.
      io.int32(0);
      io.text(OdString());
      continue;
    }
    const OdDbDataColumnImpl& col = *column->impl();
    io.int32(col.m_type);
    io.text(col.m_name);
    if (!isFiledType(col.m_type)) continue;
    for (OdInt32 r = 0; r < rows; ++r) writeCellDwg(io, col.m_type, cellToWrite(col, OdUInt32(r)));
  }
}

// The cells are made as they are read, each by the type of its column: the two directions
// have bodies of their own.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbDataTableImpl> fileDwg(Io& io, Self& d)
{
  // The branch has to be chosen at compile time: each body takes its own io type, and the reading
  // one needs a table it can change, so the branch not taken would not compile.
  if constexpr (Io::kReading)
    readTableDwg(io, d);
  else
    writeTableDwg(io, d);
}
}  // namespace

// The cells follow in a run per column, with no count of their own: the DXF entry points are
// written by hand.
ODDB_DEFINE_FILING_FORMS(OdDbDataTable, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

void OdDbDataTable::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbDataTableImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  // readDxfFields picks the marker by the same version test. The two must stay alike, or the
  // reader does not find its section and leaves the table as it was.
  filer->writeSubclassMarker(
      OdString(filer->fileVersion() > kDbRelease2000 ? kDataTableSubclass : kOldSubclass));
  const OdInt32 rows = OdInt32(rowsOf(*d));
  filer->writeInt16(70, d->m_flags);
  filer->writeInt32(90, OdInt32(d->m_columns.size()));
  filer->writeInt32(91, rows);
  filer->writeString(1, d->m_name);
  for (const OdDbDataColumnPtr& column : d->m_columns) {
    if (column.isNull()) {
      // Group 92 is written first for each column because the reader starts a new column at it;
      // the name in group 2 and the cells that follow belong to the column last opened.
      filer->writeInt32(92, 0);
      filer->writeString(2, OdString());
      continue;
    }
    const OdDbDataColumnImpl& col = *column->impl();
    filer->writeInt32(92, col.m_type);
    filer->writeString(2, col.m_name);
    if (!isFiledType(col.m_type)) continue;
    for (OdInt32 r = 0; r < rows; ++r) {
      const Cell& cell = cellToWrite(col, OdUInt32(r));
      OdDbObjectId id;
      // Each type has a group code of its own, so the reader builds a cell from the code alone,
      // without asking the column. Unlike DWG, this keeps a plain object id (331) apart from a
      // hard pointer (340) in the value itself.
      switch (col.m_type) {
        case Cell::kInteger: { OdInt32 v = 0; cell.getInteger(v); filer->writeInt32(93, v); break; }
        case Cell::kDouble: { double v = 0; cell.getDouble(v); filer->writeDouble(40, v); break; }
        case Cell::kText: { OdString v; cell.getString(v); filer->writeString(3, v); break; }
        case Cell::kPoint: { OdGePoint3d v; cell.getPoint(v); filer->writePoint3d(10, v); break; }
        case Cell::kVector: { OdGeVector3d v; cell.getVector(v); filer->writeVector3d(11, v); break; }
        // Group 71 is a 16-bit integer in binary DXF.
        case Cell::kBool: { bool v = false; cell.getBool(v); filer->writeInt16(71, v ? 1 : 0); break; }
        case Cell::kObjectId: cell.getObjectId(id); filer->writeObjectId(331, id); break;
        case Cell::kHardOwnerId: cell.getObjectId(id); filer->writeObjectId(360, id); break;
        case Cell::kSoftOwnerId: cell.getObjectId(id); filer->writeObjectId(350, id); break;
        case Cell::kHardPtrId: cell.getObjectId(id); filer->writeObjectId(340, id); break;
        case Cell::kSoftPtrId: cell.getObjectId(id); filer->writeObjectId(330, id); break;
        default: break;
      }
    }
  }
}

namespace
{
// A table read from DXF must save again: every column of a filed type holds as many cells as
// the longest, each of the column's type. Columns of no filed type, whose cells neither form
// files, are brought to that count with empty cells (without a typed column, to the longest).
bool settleDxfColumns(OdDbDataTableImpl& d)
{
  // For example, with an integer column of 3 cells and an untyped one of 5, rows is 3 and the
  // untyped column is cut to 3. A further text column of 2 cells makes the result false, since a
  // missing typed value cannot be made up.
  OdUInt32 rows = 0, longest = 0;
  bool anyTyped = false;
  for (const OdDbDataColumnPtr& column : d.m_columns) {
    if (column->numCells() > longest) longest = column->numCells();
    if (!isFiledType(column->impl()->m_type)) continue;
    anyTyped = true;
    if (column->numCells() > rows) rows = column->numCells();
  }
  if (!anyTyped) rows = longest;
  for (const OdDbDataColumnPtr& column : d.m_columns) {
    OdDbDataColumnImpl& col = *column->impl();
    if (!isFiledType(col.m_type)) {
      if (col.m_cells.size() > rows) col.m_cells.resize(rows);
      while (col.m_cells.size() < rows) col.m_cells.push_back(OdDbDataCell::createObject());
      continue;
    }
    // rows is the longest typed column, so a difference here means this one is too short. Untyped
    // columns earlier in the table may already have been resized when false is returned.
    if (col.m_cells.size() != rows) return false;
    for (const OdDbDataCellPtr& cell : col.m_cells) {
      // The cells need no null test: the reader appends only cells it has made, and the filling
      // above adds new ones.
      const OdInt32 kind = cell->cellType();
      // The five id kinds store the same value; a column of ids takes any of them.
      const bool isId = kind >= Cell::kObjectId && kind <= Cell::kSoftPtrId;
      // Depends on the id kinds being consecutive in CellType, from kObjectId (5) to kSoftPtrId
      // (9).
      const bool wantsId = col.m_type >= Cell::kObjectId && col.m_type <= Cell::kSoftPtrId;
      // A soft pointer cell (9) in a hard owner column (6) passes and is later written as the
      // column's kind; an integer cell in a double column is refused, because getDouble could not
      // read it when saving.
      if (kind != col.m_type && !(isId && wantsId)) return false;
    }
  }
  return true;
}
}  // namespace

OdResult OdDbDataTable::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  // Without the marker the table's name, flags and columns stay untouched and the read still
  // counts as successful; the columns are cleared only once the marker has been found.
  if (!filer->atSubclass(OdString(filer->fileVersion() > kDbRelease2000 ? kDataTableSubclass : kOldSubclass)))
    return eOk;
  OdDbDataTableImpl* d = implOf(this);
  d->m_columns.clear();
  // Collects the column being read. Its end is known only from the next group 92 or the end of the
  // data, so it joins the table then. typed tells whether a 92 has already opened it.
  OdDbDataColumnPtr current = OdDbDataColumn::createObject();
  bool typed = false;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    OdDbDataCellPtr cell;
    switch (code) {
      case 1: d->m_name = filer->readString(); break;
      case 70: d->m_flags = filer->readInt16(); break;
      // Groups 90 and 91 are only noted. The columns come from the 92 groups and the rows from the
      // cells that arrive, so a differing count does not fail the read.
      case 90: d->m_numColumns = filer->readInt32(); break;
      case 91: d->m_numRows = filer->readInt32(); break;
      case 92:
        // For the groups 92, 2, 93, 93, 92 the second 92 stores the first column with its two
        // cells and starts the next. At the first 92 there is nothing to store, and a name or
        // cells that came before it stay with that first column.
        if (typed) {
          d->m_columns.push_back(current);
          current = OdDbDataColumn::createObject();
        }
        typed = true;
        current->setColumnType(Cell::CellType(filer->readInt32()));
        break;
      case 2: current->setColumnName(filer->readString()); break;
      default: {
        // The code alone sets the cell's kind here, whatever the type of the current column;
        // settleDxfColumns compares the two once all columns are in.
        cell = OdDbDataCell::createObject();
        switch (code) {
          case 93: cell->setInteger(filer->readInt32()); break;
          case 40: cell->setDouble(filer->readDouble()); break;
          case 3: cell->setString(filer->readString()); break;
          case 10: { OdGePoint3d v; filer->readPoint3d(v); cell->setPoint(v); break; }
          case 11: { OdGeVector3d v; filer->readVector3d(v); cell->setVector(v); break; }
          case 71: cell->setBool(filer->readInt16() != 0); break;
          case 331: cell->setObjectId(filer->readObjectId()); break;
          case 360: cell->setHardOwnerId(filer->readObjectId()); break;
          case 350: cell->setSoftOwnerId(filer->readObjectId()); break;
          case 340: cell->setHardPtrId(filer->readObjectId()); break;
          case 330: cell->setSoftPtrId(filer->readObjectId()); break;
          // An unlisted group must not become a cell: one extra entry would make this column
          // longer than the others and fail the check at the end.
          default: cell = nullptr; break;
        }
        if (!cell.isNull()) current->appendCell(cell);
        break;
      }
    }
  }
  // The last column goes in when anything was read for it: a table of no columns stays so.
  if (typed || current->numCells() != 0 || !current->columnName().isEmpty()) d->m_columns.push_back(current);
  // Runs after the last column is in, as it needs the longest of them all. When it fails, the
  // columns read so far remain in the table along with the error result.
  return settleDxfColumns(*d) ? eOk : eInvalidInput;
}
