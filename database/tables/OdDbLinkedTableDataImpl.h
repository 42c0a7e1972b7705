// The implementations of the table content classes: the linked data's name and description,
// and the rows, columns, cells, formats and merges that the linked, formatted and content
// classes share (each layer adds operations and filing, not fields). Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "database/tables/OdTableContentDwg.h"

// Copies of the value inserted at the index, the later entries moved on once.
template <class T>
void odInsertCopies(OdArray<T>& items, OdUInt32 at, OdUInt32 count, const T& value)
{
  const OdUInt32 old = items.size();
  items.resize(old + count);
  for (OdUInt32 i = old; i-- > at;) items[i + count] = items[i];
  for (OdUInt32 i = at; i < at + count; ++i) items[i] = value;
}

class OdDbLinkedDataImpl : public OdDbObjectImpl, public OdLinkedDataNames
{
};

class OdDbLinkedTableDataImpl : public OdDbLinkedDataImpl, public OdTableContentBody
{
public:
  // One row of one cell and one column; the table format has the record's default kind.
  OdDbLinkedTableDataImpl() { m_tableFormat.m_kind = OdCellFormat::kCell; }

  // The cell, or null when either index is -1 or out of range.
  OdLinkedCell* cellAt(OdInt32 row, OdInt32 column);
  const OdLinkedCell* cellAt(OdInt32 row, OdInt32 column) const;
  // The row or column record, or null when the index is -1 or out of range.
  OdLinkedRow* rowAt(OdInt32 row);
  const OdLinkedRow* rowAt(OdInt32 row) const;
  OdLinkedColumn* columnAt(OdInt32 column);
  const OdLinkedColumn* columnAt(OdInt32 column) const;
  // The format of an address: the table's (-1, -1), a row's (row, -1), a column's (-1,
  // column), a content's (row, column, index) or, for the index -1 or one past the contents,
  // the cell's own; null when missing.
  OdCellFormat* formatAt(OdInt32 row, OdInt32 column, OdInt32 content);
  // Copies of a row, column or cell record into the caller's; false (the record untouched)
  // when there is none.
  bool rowCopy(OdInt32 row, OdLinkedRow& out) const;
  bool columnCopy(OdInt32 column, OdLinkedColumn& out) const;
  bool cellCopy(OdInt32 row, OdInt32 column, OdLinkedCell& out) const;
  // The border of the edge bit in the format of the table, a row, a column or a cell (never a
  // content's); null when missing.
  OdCellGridFormat* gridFormatAt(OdInt32 row, OdInt32 column, OdInt32 edge);
  // The border a neighbour shares with an outer edge of the cell (top with the bottom of the
  // cell above, bottom with the top below, left with the right before, right with the left
  // after), the indexes moved to the neighbour; null, the indexes as they were, at the data's
  // edge, for a negative index and for the inside edges.
  OdCellGridFormat* neighbourGridFormat(OdInt32& row, OdInt32& column, OdInt32 edge);
  // The name of the cell style at the address by the table style (opened for read; another
  // class raises OdError_NotThatKindOfClass): (-1, column) the column's, (row, -1) the row's,
  // (row, column) the cell's or, when it has none, its row's, anything else the style of id
  // 0; empty without a table style or for an id it does not know.
  OdString cellStyleName(OdInt32 row, OdInt32 column) const;
  // Stores the table style's id of the name (0 when it lacks it; for a row the id of "_DATA")
  // in the column, row or cell. Without a table style: eNotApplicable; a missing cell, row or
  // column: eInvalidInput; (-1, -1) stores nothing.
  void setCellStyleName(OdInt32 row, OdInt32 column, const OdString& name);
  // The cells of row 0 (0 without rows).
  OdUInt32 numColumnsOfData() const { return m_rows.isEmpty() ? 0 : m_rows[0].m_cells.size(); }
  // Every cell format that carries something is filed in full (one at every default stays empty).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};

class OdDbFormattedTableDataImpl : public OdDbLinkedTableDataImpl
{
public:
  OdDbFormattedTableDataImpl() { m_tableFormat.m_kind = OdCellFormat::kTable; }
};

class OdDbTableContentImpl : public OdDbFormattedTableDataImpl
{
};

ODDB_IMPL_OF(OdDbLinkedData, OdDbLinkedDataImpl);
ODDB_IMPL_OF(OdDbLinkedTableData, OdDbLinkedTableDataImpl);
ODDB_IMPL_OF(OdDbFormattedTableData, OdDbFormattedTableDataImpl);
ODDB_IMPL_OF(OdDbTableContent, OdDbTableContentImpl);
