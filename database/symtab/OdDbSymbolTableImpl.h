// The implementation of the symbol tables: the record ids in the order of adding or reading,
// with an index in name order that is sorted lazily, joined with the object implementation; and
// the base of the tables whose records are of one class. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdRxClass;
class OdDbObject;
class OdDbSymbolTableRecord;

// One record of a table: its id (its key is the record's current name).
struct OdSymbolTableItem
{
  OdDbObjectId m_id;
};

// Record ids and their index in name order. The name of an item is not stored: it is the
// name of its record, fetched by opening it (erased records included). Names compare
// without regard to letter case.
class OdSymbolTableDictionaryImpl
{
public:
  virtual ~OdSymbolTableDictionaryImpl() = default;
  // Brings the index into name order when the sorted flag is clear.
  virtual void sortIndex();
  // The id at an item position; OdError_InvalidIndex outside.
  virtual OdDbObjectId idAt(OdUInt32 position) const;
  // The item position of the indexed entry holding the id, or -1.
  virtual OdInt32 indexOfId(const OdDbObjectId& id) const;
  // The name of the record at an item position; OdError_InvalidIndex outside.
  virtual OdString nameAt(OdUInt32 position) const;
  // The item position of the live record of that name, or -1.
  virtual OdInt32 indexOfName(const OdString& name);
  // Whether record names must be unique, for a given record or none (null).
  virtual bool requiresUniqueName(const OdDbObject* record) const;
  // Whether records of the class may be added: a class derived from the record base.
  virtual bool isRecordClass(const OdRxClass* recordClass) const;
  // The kind of record the table holds, written as the table's group 2.
  virtual OdString recordTypeName() const;

  // The name of the record an item holds (empty for a null or unopenable id).
  OdString itemName(OdUInt32 position) const;
  // Lower bound of the name in the index (sorted first); true when the entry there has it.
  bool find(const OdString& name, OdUInt32& indexPosition);
  // The index position of the first live record of the name; with erased allowed, failing a
  // live one, the first of the name. When not found, the position after the equal entries.
  bool findLive(const OdString& name, bool erasedAllowed, OdUInt32& indexPosition);
  OdDbObjectId findId(const OdString& name, bool erasedAllowed);
  // 0 when renamed (index moved, name field set), 26 when the old name has no entry of the
  // record, 104 when a live record has the new name (its id in holder).
  OdResult renameRecord(const OdString& oldName, const OdString& newName, const OdDbObjectId& recordId,
                        OdDbObjectId* holder = nullptr);
  // Appends the id and puts its position into the index at indexPosition.
  void appendItem(const OdDbObjectId& id, OdUInt32 indexPosition);
  // Appends the id with its position at the end of the index (reading); the index needs a sort.
  void appendItemUnsorted(const OdDbObjectId& id);
  // The candidate, or while a live record holds it a form with a counter 0, 1, 2 and on
  // appended (written over its last characters when the name would pass 25 characters).
  OdString makeNameUnique(const OdString& candidate);
  // The item holding the id trades places with item 0.
  void moveToFront(const OdDbObjectId& id);
  // The item becomes a null placeholder and loses its index entry.
  void removeId(const OdDbObjectId& id);
  void clearItems();
  void markIndexUnsorted() { m_sorted = false; }
  // The index position whose entry points at the item position, or -1.
  OdInt32 indexEntryOf(OdUInt32 itemPosition) const;

  bool m_sorted = true;
  OdArray<OdSymbolTableItem> m_items;
  OdArray<OdUInt32> m_index;  // positions into m_items, in name order
  OdUInt64 m_nameComparisons = 0;  // names compared by the lookups and sorts: the work they did, for tests
  mutable OdUInt64 m_idComparisons = 0;  // items passed by the look-ups by id, alike
};

class OdDbSymbolTableImpl : public OdSymbolTableDictionaryImpl, public OdDbObjectImpl
{
public:
  // After the object checks: repeated and invalid entries, each record's external-reference and
  // name audits, then duplicate names (the later record is renamed when fixing).
  void audit(OdDbAuditInfo* info) override;
  // Each live record's save preparation and load completion for older releases.
  virtual void prepareForSave(OdDbObject* table, int saveType, int version);
  virtual void completeLoad(OdDbObject* table, int saveType, int version);
  // A record of the name must be the table's first: a missing one is made (newRecord, named
  // here) and added, one at another position changes places with the first record (the
  // missing message may name the record with "%ls"). With an
  // audit object the findings (missing, then the bad index) are reported on the table and
  // repaired only when fixing; without one the repairs are made silently. The number of
  // findings is returned.
  int checkFirstRecord(OdDbAuditInfo* info, const OdString& name, OdResult missing, OdResult badIndex,
                       OdSmartPtr<OdDbSymbolTableRecord> (*newRecord)());
  // Marks and lists the external-reference blocks of dependent names of 32 or more characters.
  void collectLongDependentXrefBlocks(OdArray<OdDbObjectId>& blocks);

  // The implementation of a table object; null for an object that is no table.
  static OdDbSymbolTableImpl* getImpl(const OdDbObject* table);
};
ODDB_IMPL_OF(OdDbSymbolTable, OdDbSymbolTableImpl);

// A table whose records are of one class, named by the class's fixed DWG type number: the
// record class test asks that class's descriptor, and the record type name is the table's.
template <unsigned RecordType>
class OdDbTypedSymbolTableImpl : public OdDbSymbolTableImpl
{
public:
  OdString recordTypeName() const override;
  bool isRecordClass(const OdRxClass* recordClass) const override;
};
