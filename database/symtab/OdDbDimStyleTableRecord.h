// OdDbDimStyleTableRecord: a dimension style.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbDimStyleTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimStyleTableRecord(OdDbObjectImpl* impl);
  ~OdDbDimStyleTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;
