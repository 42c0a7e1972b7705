// OdDbLinkedTableData: the rows, columns, cells and cell contents of a table's content, with
// their custom data and data links.
#pragma once
#include "database/fields/OdValue.h"
#include "database/tables/OdDbLinkedData.h"

class OdDbLinkedTableData : public OdDbLinkedData
{
public:
  KIT_RX_DECLARE(OdDbLinkedTableData);

  // Rows and the cells of row 0.
  virtual int numRows() const;
  virtual int numColumns() const;
  // Resizes to rows x columns: records kept where they exist, new rows and columns default
  // (their formats of the row and column kinds); merged ranges that no longer fit go. A
  // negative count: OdError eInvalidInput.
  virtual void setSize(int rows, int columns);
  // The contents of a cell: a missing cell raises eInvalidInput.
  virtual int numContents(int row, int column) const;
  // The value of the cell's first content (an empty value when there is none or the cell is
  // missing); setting it makes that content a value content, adding it when the cell has
  // none. A missing cell: eInvalidInput; a locked cell (state 0x1 or 0x2): eIsWriteProtected.
  virtual OdValue value(int row, int column) const;
  virtual void setValue(int row, int column, const OdValue& value);

  // After the linked data: columns, rows and cells, then the field ids (owned). In DXF
  // every column, row, cell and content also carries its formatted and table sub-records.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbLinkedTableData(OdDbObjectImpl* impl);
  ~OdDbLinkedTableData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLinkedTableData> OdDbLinkedTableDataPtr;
