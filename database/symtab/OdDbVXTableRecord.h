// OdDbVXTableRecord: a viewport-entity header record of R2000 and older files: the viewport
// entity it stands for, its on state and the next record of the chain.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbVXTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbVXTableRecord);

  // Record flag 1.
  bool isOn() const;
  void setIsOn(bool on);
  // Null for the table's record without a viewport.
  OdDbObjectId viewportId() const;
  void setViewportId(const OdDbObjectId& id);
  // Null for the last record of the chain.
  OdDbObjectId nextId() const;
  void setNextId(const OdDbObjectId& id);
  // Stores any name as it is: no name check and no rename through the table.
  void setName(const OdString& name) override;

  // The common record fields, then the on state, the viewport (soft) and the next record
  // (hard). Reading a file switches the viewport on or off with the record.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // 290 on state, 338 viewport, 348 next record; reading takes the name and flags only.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // R12 DXF: the name and flags the record base writes.
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVXTableRecord(OdDbObjectImpl* impl);
  ~OdDbVXTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVXTableRecord> OdDbVXTableRecordPtr;
