// OdDbRegAppTableRecord: a registered application.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbRegAppTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbRegAppTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRegAppTableRecord(OdDbObjectImpl* impl);
  ~OdDbRegAppTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;
