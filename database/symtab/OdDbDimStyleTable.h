// OdDbDimStyleTable: the table of dimension styles.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbDimStyleTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbDimStyleTable);

  // From R2000 on the table's record also lists extra dimension styles: their count (RC)
  // after the record count, their hard pointers after the records'.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimStyleTable(OdDbObjectImpl* impl);
  ~OdDbDimStyleTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
