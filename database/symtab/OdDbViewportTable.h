// OdDbViewportTable: the table of viewport configurations.
#pragma once
#include "database/symtab/OdDbAbstractViewTable.h"

class OdDbViewportTable : public OdDbAbstractViewTable
{
public:
  KIT_RX_DECLARE(OdDbViewportTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewportTable(OdDbObjectImpl* impl);
  ~OdDbViewportTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
