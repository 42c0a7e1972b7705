// OdDbTextStyleTable: the table of text styles.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbTextStyleTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbTextStyleTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbTextStyleTable(OdDbObjectImpl* impl);
  ~OdDbTextStyleTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
