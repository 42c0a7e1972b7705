// OdDbDimStyleTable: the table of dimension styles.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbDimStyleTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbDimStyleTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimStyleTable(OdDbObjectImpl* impl);
  ~OdDbDimStyleTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
