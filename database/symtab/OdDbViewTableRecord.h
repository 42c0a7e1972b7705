// OdDbViewTableRecord: a named view.
#pragma once
#include "database/symtab/OdDbAbstractViewTableRecord.h"

class OdDbViewTableRecord : public OdDbAbstractViewTableRecord
{
public:
  KIT_RX_DECLARE(OdDbViewTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewTableRecord(OdDbObjectImpl* impl);
  ~OdDbViewTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;
