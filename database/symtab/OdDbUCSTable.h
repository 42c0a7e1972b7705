// OdDbUCSTable: the table of user coordinate systems.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbUCSTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbUCSTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbUCSTable(OdDbObjectImpl* impl);
  ~OdDbUCSTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbUCSTable> OdDbUCSTablePtr;
