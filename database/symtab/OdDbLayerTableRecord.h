// OdDbLayerTableRecord: a layer.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbLayerTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbLayerTableRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLayerTableRecord(OdDbObjectImpl* impl);
  ~OdDbLayerTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
