// OdDbFormattedTableData: the table format and the merged cell ranges of a table's content.
#pragma once
#include "database/tables/OdDbLinkedTableData.h"

struct OdCellRange;

class OdDbFormattedTableData : public OdDbLinkedTableData
{
public:
  KIT_RX_DECLARE(OdDbFormattedTableData);

  // Appends the range as it is (ranges are neither normalised nor checked here).
  virtual void mergeCells(const OdCellRange& range);
  // Removes every range with the same top and bottom rows and left column whose right column
  // reaches the argument's.
  virtual void unmergeCells(const OdCellRange& range);
  virtual bool isMergedCell(int row, int column) const;
  // The first range holding the cell; all -1 when none does.
  virtual OdCellRange getMergeRange(int row, int column) const;

  // After the linked table data: the table format and the merged ranges.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbFormattedTableData(OdDbObjectImpl* impl);
  ~OdDbFormattedTableData() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFormattedTableData> OdDbFormattedTableDataPtr;
