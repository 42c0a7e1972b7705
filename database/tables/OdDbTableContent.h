// OdDbTableContent: the whole content of a table (rows, columns, cells, contents, formats and
// merges) with the table style it uses.
#pragma once
#include "database/tables/OdDbFormattedTableData.h"

class OdDbTableContent : public OdDbFormattedTableData
{
public:
  KIT_RX_DECLARE(OdDbTableContent);

  virtual OdDbObjectId tableStyle() const;
  // Nothing is checked: the id is stored as given.
  virtual void setTableStyle(const OdDbObjectId& id);
  // 0 for a row or column that does not exist; setting one raises OdError eInvalidIndex. No
  // size is range-checked.
  virtual double rowHeight(int row) const;
  virtual void setRowHeight(int row, double height);
  virtual double columnWidth(int column) const;
  virtual void setColumnWidth(int column, double width);

  // The name of the cell style that applies at the address, by the table style: (row, -1) the
  // row's, (-1, column) the column's, (row, column) the cell's or, when it has none, its
  // row's; empty without a table style or for an id the style does not know.
  virtual OdString cellStyle(int row, int column) const;
  // Stores the table style's id of the name (0 when the style lacks it; for a row the id of
  // "_DATA") in the row, the column or the cell. Without a table style: eNotApplicable; a
  // missing row, column or cell: eInvalidInput; (-1, -1) stores nothing.
  virtual void setCellStyle(int row, int column, const OdString& name);

  // After the formatted table data: the table style (a hard pointer; DXF group 340 under
  // "AcDbTableContent", nothing for a null id).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbTableContent(OdDbObjectImpl* impl);
  ~OdDbTableContent() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTableContent> OdDbTableContentPtr;
