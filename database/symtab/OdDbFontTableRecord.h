// OdDbFontTableRecord: a record of the font table.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbFontTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbFontTableRecord);

  // The record base writes the name and flags; these read them back.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFontTableRecord(OdDbObjectImpl* impl);
  ~OdDbFontTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFontTableRecord> OdDbFontTableRecordPtr;
