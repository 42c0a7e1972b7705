// OdDbRegAppTableRecord: a registered application: the name that owns extended data.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbRegAppTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbRegAppTableRecord);

  // The common record fields and, in DWG only, one byte of the application's own.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // DXF: the record part (written by the record base); reading takes 2 (the name as it is)
  // and 70 (the flag byte).
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbRegAppTableRecord(OdDbObjectImpl* impl);
  ~OdDbRegAppTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;
