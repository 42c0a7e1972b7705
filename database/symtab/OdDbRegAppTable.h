// OdDbRegAppTable: the table of registered applications.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbRegAppTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbRegAppTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRegAppTable(OdDbObjectImpl* impl);
  ~OdDbRegAppTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRegAppTable> OdDbRegAppTablePtr;
