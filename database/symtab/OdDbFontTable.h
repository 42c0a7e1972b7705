// OdDbFontTable: the table of fonts.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbFontTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbFontTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFontTable(OdDbObjectImpl* impl);
  ~OdDbFontTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFontTable> OdDbFontTablePtr;
