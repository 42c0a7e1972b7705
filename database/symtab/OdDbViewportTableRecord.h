// OdDbViewportTableRecord: a viewport configuration.
#pragma once
#include "database/symtab/OdDbAbstractViewTableRecord.h"

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord
{
public:
  KIT_RX_DECLARE(OdDbViewportTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewportTableRecord(OdDbObjectImpl* impl);
  ~OdDbViewportTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;
