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
  // The format of an address: the table's (-1, -1), a row's (row, -1), a column's (-1,
  // column), a content's (row, column, index) or, for the index -1 or one past the contents,
  // the cell's own; null when missing.
  OdCellFormat* formatAt(OdInt32 row, OdInt32 column, OdInt32 content);
  // The cells of row 0 (0 without rows).
  OdUInt32 numColumnsOfData() const { return m_rows.isEmpty() ? 0 : m_rows[0].m_cells.size(); }
  // Every cell format is filed in full.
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
