// OdDbAbstractViewTable: the base of the view and viewport tables.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbAbstractViewTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAbstractViewTable(OdDbObjectImpl* impl);
  ~OdDbAbstractViewTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAbstractViewTable> OdDbAbstractViewTablePtr;
