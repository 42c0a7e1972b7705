// The implementation of the multiple insert: the block reference's fields and the array.
// Internal to database/.
#pragma once
#include "database/blocks/OdDbBlockReferenceImpl.h"

class OdDbMInsertBlock;

class OdDbMInsertBlockImpl : public OdDbBlockReferenceImpl
{
public:
  // The array groups of R12 files land here.
  void setColumns(OdInt16 columns) override { m_columns = columns; }
  void setRows(OdInt16 rows) override { m_rows = rows; }
  void setColumnSpacing(double spacing) override { m_columnSpacing = spacing; }
  void setRowSpacing(double spacing) override { m_rowSpacing = spacing; }

  double m_rowSpacing = 0.0;     // along the block's Y axis
  double m_columnSpacing = 0.0;  // along the block's X axis
  OdInt16 m_rows = 0;
  OdInt16 m_columns = 0;
};
ODDB_IMPL_OF(OdDbMInsertBlock, OdDbMInsertBlockImpl);
