// OdDbVXTableRecord: a viewport entity header record.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbVXTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbVXTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVXTableRecord(OdDbObjectImpl* impl);
  ~OdDbVXTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVXTableRecord> OdDbVXTableRecordPtr;
