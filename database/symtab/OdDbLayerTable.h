// OdDbLayerTable: the table of layers.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbLayerTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbLayerTable);

  // Sets each live layer's in-use mark: false for the layers nothing in the drawing refers
  // to (they could be purged), true for the others. No undo is recorded.
  void generateUsageData();

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLayerTable(OdDbObjectImpl* impl);
  ~OdDbLayerTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
