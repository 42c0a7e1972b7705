// OdDbLinetypeTable: the table of linetypes. "ByBlock" and "ByLayer" live in two slots of
// their own, outside the ordinary records, and answer to their names in any letter case.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbLinetypeTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbLinetypeTable);

  // "ByBlock" and "ByLayer" give their slot (null when empty); other names the records.
  OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const override;
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OpenMode mode, bool getErasedRecord = false) const override;
  // A slot id is held; the null id is not.
  bool has(const OdDbObjectId& id) const override;
  // "ByBlock" and "ByLayer" are always held, also with an empty slot.
  bool has(const OdString& name) const override;
  // A "ByBlock" or "ByLayer" record goes into its slot while the slot is empty or erased;
  // a live one there gives OdError_DuplicateRecordName. OdError eNotThatKindOfClass for another class.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;
  // ByBlock, ByLayer (whatever the slots hold), then the ordinary records.
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const override;
  // The table object, then (file filers) every live record in iterator order and "ENDTAB";
  // R12 and older leave "ByBlock" and "ByLayer" out. Dependent records are written whatever
  // VISRETAIN says.
  void writeDxf(OdDbDxfFiler* filer) const override;

  // The two slots after the table part: ByBlock, then ByLayer.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

  OdDbObjectId byBlockId() const;
  OdDbObjectId byLayerId() const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLinetypeTable(OdDbObjectImpl* impl);
  ~OdDbLinetypeTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;

// The iterator of a linetype table: the ByBlock and ByLayer slots, then the ordinary list.
class OdDbLinetypeTableIterator : public OdDbSymbolTableIterator
{
public:
  KIT_RX_DECLARE(OdDbLinetypeTableIterator);

protected:
  explicit OdDbLinetypeTableIterator(OdDbSymbolTableIteratorImpl* impl);
  ~OdDbLinetypeTableIterator() override;
  friend class OdDbLinetypeTable;
};

class OdDbSymbolTableImpl;
// Makes a record the table's (a record with an id only gets the owner; one without joins the
// table's database) without entering it in the list or index; its id. OdError eNoDatabase without a
// database.
OdDbObjectId odDbJoinRecordToTable(OdDbSymbolTableImpl* table, OdDbSymbolTableRecord* record);
