// OdDbSymbolTable: the base of the symbol tables, each owning its records by name.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbSymbolTable : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSymbolTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSymbolTable(OdDbObjectImpl* impl);
  ~OdDbSymbolTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;
