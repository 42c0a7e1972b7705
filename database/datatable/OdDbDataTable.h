// OdDbDataTable: a named, column-oriented table of typed cells kept as a database object, with
// its columns (OdDbDataColumn) and cells (OdDbDataCell). Columns and cells are counted run-time
// objects owned by the table; they have no handles and are filed only as part of the table.
#pragma once
#include "database/objects/OdDbObject.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdDbDataCellImpl;
class OdDbDataColumnImpl;

// One value of a data table: a field variant and the kind of value it stands for.
class OdDbDataCell : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbDataCell);

  enum CellType {
    kUnknown = 0,
    kInteger = 1,
    kDouble = 2,
    kText = 3,
    kPoint = 4,
    kObjectId = 5,
    kHardOwnerId = 6,
    kSoftOwnerId = 7,
    kHardPtrId = 8,
    kSoftPtrId = 9,
    kBool = 10,
    kVector = 11,
  };

  ~OdDbDataCell() override;

  // The kind becomes kUnknown; the stored value stays.
  virtual void reset();
  // Each setter stores the value and sets the matching kind.
  virtual void setSoftPtrId(const OdDbObjectId& id);
  virtual void setHardPtrId(const OdDbObjectId& id);
  virtual void setSoftOwnerId(const OdDbObjectId& id);
  virtual void setHardOwnerId(const OdDbObjectId& id);
  virtual void setObjectId(const OdDbObjectId& id);
  virtual void setVector(const OdGeVector3d& vector);
  virtual void setPoint(const OdGePoint3d& point);
  virtual void setString(const OdString& text);
  virtual void setDouble(double value);
  virtual void setInteger(OdInt32 value);
  virtual void setBool(bool value);
  virtual void setValue(const OdRxObject*) {}
  // Each getter reads the stored value whatever the kind; a value of another form raises
  // OdError_InvalidVariantType. The five id getters answer the same stored id.
  virtual void getSoftPtrId(OdDbObjectId& id) const;
  virtual void getHardPtrId(OdDbObjectId& id) const;
  virtual void getSoftOwnerId(OdDbObjectId& id) const;
  virtual void getHardOwnerId(OdDbObjectId& id) const;
  virtual void getObjectId(OdDbObjectId& id) const;
  virtual void getVector(OdGeVector3d& vector) const;
  virtual void getPoint(OdGePoint3d& point) const;
  virtual void getString(OdString& text) const;
  virtual void getDouble(double& value) const;
  virtual void getInteger(OdInt32& value) const;
  virtual void getBool(bool& value) const;
  virtual void getValue(OdRxObject*) const {}
  virtual CellType cellType() const;

protected:
  explicit OdDbDataCell(OdDbDataCellImpl* impl);
  OdDbDataCellImpl* m_pImpl;
};
typedef OdSmartPtr<OdDbDataCell> OdDbDataCellPtr;
typedef OdArray<OdDbDataCellPtr> OdDbDataCellArray;

// One column: its cells in row order, its type (a cell type) and its name.
class OdDbDataColumn : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbDataColumn);

  ~OdDbDataColumn() override;

  virtual OdUInt32 numCellsPhysicalSize() const;
  virtual OdUInt32 cellGrowLength() const;
  // Grows the column to n cells when it holds fewer (the new entries empty) and reserves n.
  virtual void setNumCellsPhysicalSize(OdUInt32 n);
  // 0 is ignored.
  virtual void setCellGrowLength(OdUInt32 n);
  virtual void setColumnType(OdDbDataCell::CellType type);
  virtual OdDbDataCell::CellType columnType() const;
  virtual void setColumnName(const OdString& name);
  virtual OdString columnName() const;
  // The cell, or null for an index not below the cell count.
  virtual OdDbDataCellPtr getCellAt(OdUInt32 index) const;
  // These four do nothing for an index not below the cell count (appendCell has none).
  virtual void setCellAt(OdUInt32 index, const OdDbDataCellPtr& cell);
  virtual void appendCell(const OdDbDataCellPtr& cell);
  virtual void insertCellAt(OdUInt32 index, const OdDbDataCellPtr& cell);
  virtual void removeCellAt(OdUInt32 index);
  virtual OdUInt32 getIndexAtCell(const OdDbDataCellPtr&) const { return 0; }
  virtual OdUInt32 numCells() const;

  // The implementation (the table's filing fills it directly).
  OdDbDataColumnImpl* impl() const { return m_pImpl; }

protected:
  explicit OdDbDataColumn(OdDbDataColumnImpl* impl);
  OdDbDataColumnImpl* m_pImpl;
};
typedef OdSmartPtr<OdDbDataColumn> OdDbDataColumnPtr;

class OdDbDataTable : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbDataTable);

  // Queries need the table open for read, editing open for write. The index checks of the
  // row and column operations raise OdError eInvalidInput.
  virtual OdUInt32 numColumns() const;
  // The cell count of the first column; 0 without columns.
  virtual OdUInt32 numRows() const;
  virtual void setNumRowsPhysicalSize(OdUInt32 n);
  virtual void setRowGrowLength(OdUInt32 n);
  virtual OdUInt32 numRowsPhysicalSize() const;
  virtual OdUInt32 rowGrowLength() const;
  // Sets the column array to n entries (new ones empty, surplus columns dropped), reserves n.
  virtual void setNumColumnsPhysicalSize(OdUInt32 n);
  // 0 is ignored.
  virtual void setColumnGrowLength(OdUInt32 n);
  virtual OdUInt32 numColumnsPhysicalSize() const;
  virtual OdUInt32 columnGrowLength() const;
  virtual OdString tableName() const;
  virtual void setTableName(const OdString& name);
  // The column, or null for an index not below the column count.
  virtual OdDbDataColumnPtr getColumnAt(OdUInt32 index) const;
  virtual OdString getColumnNameAt(OdUInt32 index) const;
  virtual OdDbDataCell::CellType getColumnTypeAt(OdUInt32 index) const;
  virtual OdUInt32 getColumnIndexAtName(const OdString&) const;
  // A new column of that type and name with an empty cell for each row.
  virtual void appendColumn(OdDbDataCell::CellType type, const OdString& name);
  // The same before the column at index (below the column count).
  virtual void insertColumnAt(OdUInt32 index, OdDbDataCell::CellType type, const OdString& name);
  virtual void removeColumnAt(OdUInt32 index);
  // Appends the cell of each column at the row to cells.
  virtual void getRowAt(OdUInt32 row, OdDbDataCellArray& cells) const;
  // One cell per column, each put at (setRowAt), added after (appendRow) or inserted before
  // (insertRowAt) the row of its column.
  virtual void setRowAt(OdUInt32 row, const OdDbDataCellArray& cells);
  virtual void appendRow(const OdDbDataCellArray& cells);
  virtual void insertRowAt(OdUInt32 row, const OdDbDataCellArray& cells);
  virtual void removeRowAt(OdUInt32 row);
  virtual OdDbDataCellPtr getCellAt(OdUInt32 row, OdUInt32 column) const;
  virtual void setCellAt(OdUInt32 row, OdUInt32 column, const OdDbDataCellPtr& cell);

  // Flags, counts and name, then per column its type, name and one value per row in the
  // column's form. Writing needs every column as long as the first and every cell holding a
  // value of its column's type (OdError_InvalidVariantType otherwise).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbDataTable(OdDbObjectImpl* impl);
  ~OdDbDataTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDataTable> OdDbDataTablePtr;
