// OdDbVXTable: the table of viewport entity headers.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbVXTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbVXTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVXTable(OdDbObjectImpl* impl);
  ~OdDbVXTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVXTable> OdDbVXTablePtr;
