// OdDbAbstractViewTableRecord: the base of the view and viewport records.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbAbstractViewTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbAbstractViewTableRecord(OdDbObjectImpl* impl);
  ~OdDbAbstractViewTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbAbstractViewTableRecord> OdDbAbstractViewTableRecordPtr;
