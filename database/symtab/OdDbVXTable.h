// OdDbVXTable: the table of viewport entity headers of R2000 and older files: one record per
// viewport of the current layout and one without a viewport, any of them sharing a name.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbVXTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbVXTable);

  // Into a table holding one record, the record goes named "1" through the base add; any
  // other is appended as it is (its name normally empty) without a name check or sorting.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVXTable(OdDbObjectImpl* impl);
  ~OdDbVXTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVXTable> OdDbVXTablePtr;
