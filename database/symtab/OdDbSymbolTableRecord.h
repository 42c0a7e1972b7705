// OdDbSymbolTableRecord: the base of the named records of the symbol tables: the name, the
// external-reference state and the filing of the fields every record has.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbSymbolTableRecordImpl;

class OdDbSymbolTableRecord : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSymbolTableRecord);

  // A copy of the name (never null, possibly empty); OdError eNotOpenedForRead unless open for read.
  virtual OdString getName() const;
  // OdError eNotOpenedForWrite unless open for write; eInvalidSymbolTableName for a name that breaks the character rules, eInvalidInput for a
  // name over 65534 units; for a record in a database 106 for an empty name and
  // OdError_DuplicateRecordName (104, with the holder's id) when a live record of the
  // owner table has the name. A change of letter case alone is a rename.
  virtual void setName(const OdString& name);

  // Flag 0x10 (dependent on an external reference) and 0x20 (that reference is resolved).
  bool isDependent() const;
  bool isResolved() const;
  // The block of the external reference the record depends on.
  OdDbObjectId xrefBlockId() const;
  // Stores the id; a non-null id makes the record dependent, the null id independent.
  void setXrefBlockId(const OdDbObjectId& xrefBlockId);

  // Un-erasing a record whose name a live record of its table now holds gives eDuplicateRecordName.
  OdResult subErase(bool erasing) override;
  // The owner table's index no longer matches the swapped ids: it sorts again.
  void swapIdHook(const OdDbObjectId& otherId, bool swapXData, bool swapExtDict) override;
  // A copy put into its new owner. Into a symbol table it is added by name; a name the table
  // holds already is settled by the mapping's duplicate-record mode (2 the copy replaces the
  // record, 4 "$n$" prefixes until the name is free, 5 such a prefix dropped, others map onto
  // the existing record and leave the copy to be discarded). External-reference binds and
  // merges name it XREF$n$NAME or XREF|NAME. Other owners: the object base's behaviour.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;


  // Common record fields: DWG name, flags and external-reference block; DXF subclass
  // markers, name (2) and flags (70, without 0x40); R12 DXF 2 and 70.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

  OdDbSymbolTableRecordImpl* recordImpl() const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSymbolTableRecord(OdDbObjectImpl* impl);
  ~OdDbSymbolTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;
