// OdDbTableGeometry: the computed geometry of a table's cells, a grid of rows by columns with
// a few sizes and content geometry records per cell, stored and filed as the table gives it.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/tables/OdTableContentDwg.h"
#include "runtime/OdArray.h"

struct OdCellGeometry
{
  OdInt32 m_flags = 0;
  double m_width = 0.0;
  double m_height = 0.0;
  OdDbObjectId m_objectRef;  // a soft pointer
  OdArray<OdCellContentGeometry> m_contents;
};

class OdDbTableGeometry : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbTableGeometry);

  int numRows() const;
  int numColumns() const;
  // Refills the grid with rows x columns empty cells; a negative count: OdError eInvalidInput.
  void setSize(int rows, int columns);
  // The cell, or a default one outside the grid; setting one outside raises eInvalidIndex.
  OdCellGeometry cell(int row, int column) const;
  void setCell(int row, int column, const OdCellGeometry& cell);

  // The counts (and their product), then each cell in row order with its contents. A count
  // the stream or the record cannot hold fails the read before anything is allocated.
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbTableGeometry(OdDbObjectImpl* impl);
  ~OdDbTableGeometry() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTableGeometry> OdDbTableGeometryPtr;
