// OdDbBlockTable: the table of block records.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbBlockTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbBlockTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockTable(OdDbObjectImpl* impl);
  ~OdDbBlockTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;
