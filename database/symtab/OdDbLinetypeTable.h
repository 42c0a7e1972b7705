// OdDbLinetypeTable: the table of linetypes.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbLinetypeTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbLinetypeTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLinetypeTable(OdDbObjectImpl* impl);
  ~OdDbLinetypeTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
