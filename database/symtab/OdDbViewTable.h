// OdDbViewTable: the table of named views.
#pragma once
#include "database/symtab/OdDbAbstractViewTable.h"

class OdDbViewTable : public OdDbAbstractViewTable
{
public:
  KIT_RX_DECLARE(OdDbViewTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewTable(OdDbObjectImpl* impl);
  ~OdDbViewTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewTable> OdDbViewTablePtr;
