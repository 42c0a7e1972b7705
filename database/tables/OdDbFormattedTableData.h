// OdDbFormattedTableData: the table format and the merged cell ranges of a table's content.
#pragma once
#include "database/tables/OdDbLinkedTableData.h"

struct OdCellRange;

class OdDbFormattedTableData : public OdDbLinkedTableData
{
public:
  KIT_RX_DECLARE(OdDbFormattedTableData);

  // Appends the range as it is (ranges are neither normalised nor checked here).
  virtual void merge(const OdCellRange& range);
  // Removes every range with the same top and bottom rows and left column whose right column
  // reaches the argument's.
  virtual void unmerge(const OdCellRange& range);
  virtual bool isMerged(int row, int column) const;
  // The first range holding the cell; all -1 when none does.
  virtual OdCellRange mergeRange(int row, int column) const;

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
