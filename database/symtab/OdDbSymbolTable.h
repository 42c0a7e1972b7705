// OdDbSymbolTable: the base of the symbol tables, each owning its records: records are found
// by name without regard to letter case, kept in the order of adding, and filed with the table.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbSymbolTableImpl;

class OdDbSymbolTable : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSymbolTable);

  // The id of the record of that name: a live one first, an erased one only when allowed;
  // the null id when there is none. OdError eNotOpenedForRead unless open for read.
  virtual OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const;
  // That record opened in the mode (erased allowed likewise); null when there is none.
  virtual OdDbSymbolTableRecordPtr getAt(const OdString& name, OpenMode mode, bool getErasedRecord = false) const;
  // Whether the id has an entry in the index (erased or not).
  virtual bool has(const OdDbObjectId& id) const;
  // Whether a live record has the name.
  virtual bool has(const OdString& name) const;
  // A new iterator over the records in the order of adding.
  virtual OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  // Makes the record part of the table and returns its id: OdError eNoDatabase when the table is in
  // no database, 63 for a record of another class, 106 for an empty name, 62 unless the
  // table is open for write, OdError_DuplicateRecordName (104, with the holder's id) when a
  // live record has the name. A record not yet in the database is added to it.
  virtual OdDbObjectId add(OdDbSymbolTableRecord* record);

  // The table object, then (file filers) every live record and "ENDTAB"; records that depend on
  // an external reference are left out while VISRETAIN is off.
  void writeDxf(OdDbDxfFiler* filer) const override;
  // The table object, then the records its filer's controller loads up to "ENDTAB". A duplicate
  // or empty name is reported as ignored (a duplicate from R12 and older merges into the
  // existing record); OdError eBadDxfSequence for a group other than 0 between records.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  // DWG: the count and one soft-ownership reference per item. DXF: 2 the record type name, the
  // common object groups, 100 "AcDbSymbolTable", 70 the item count. R12 DXF: 2 and 70 only.
  ODDB_DECLARE_FILING_R12;

  OdDbSymbolTableImpl* tableImpl() const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSymbolTable(OdDbObjectImpl* impl);
  ~OdDbSymbolTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;
