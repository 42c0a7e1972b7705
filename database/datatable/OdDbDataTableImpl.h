// The implementations of the data table, its columns and its cells. Internal to database/.
#pragma once
#include "database/datatable/OdDbDataTable.h"
#include "database/fields/OdFieldVariant.h"
#include "database/objects/OdDbObjectImpl.h"

class OdDbDataCellImpl
{
public:
  OdFieldVariant m_value;
  OdInt32 m_type = 0;  // an OdDbDataCell::CellType
};

class OdDbDataColumnImpl
{
public:
  OdDbDataCellArray m_cells;  // in row order
  OdInt32 m_type = 0;         // the type of every cell
  OdString m_name;
};

class OdDbDataTableImpl : public OdDbObjectImpl
{
public:
  OdArray<OdDbDataColumnPtr> m_columns;
  OdInt16 m_flags = 2;      // filed unchanged
  OdInt32 m_numRows = 0;    // refreshed from the columns before every write
  OdInt32 m_numColumns = 0;
  OdString m_name;

  // R12 and older hold no data table, nor does text DXF of R14 and older.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbDataTable, OdDbDataTableImpl);
