// OdDbBlockTableRecord: a block: the owner of an entity list.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbBlockTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockTableRecord(OdDbObjectImpl* impl);
  ~OdDbBlockTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
