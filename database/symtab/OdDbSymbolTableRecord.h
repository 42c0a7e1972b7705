// OdDbSymbolTableRecord: the base of the named records of the symbol tables.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbSymbolTableRecord : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSymbolTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSymbolTableRecord(OdDbObjectImpl* impl);
  ~OdDbSymbolTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;
