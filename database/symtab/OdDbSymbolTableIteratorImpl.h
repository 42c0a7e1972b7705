// The state of a symbol-table iterator: the table's items by position, a direction and the
// skipping of erased items. Internal to database/.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "runtime/OdRxObjectImpl.h"

class OdDbSymbolTableRecord;
class OdDbSymbolTableIterator;

class OdDbSymbolTableIteratorImpl
{
public:
  // Holds a reference to the table so that the items outlive the walk.
  OdDbSymbolTableIteratorImpl(const OdDbObject* table, const OdArray<OdSymbolTableItem>* items);
  virtual ~OdDbSymbolTableIteratorImpl();

  virtual void start(bool atBeginning, bool skipErased);
  virtual bool done() const;
  virtual OdDbObjectId getRecordId() const;
  virtual OdSmartPtr<OdDbSymbolTableRecord> getRecord(int mode, bool openErased) const;
  virtual void step(bool forward, bool skipErased);
  virtual bool seek(const OdDbObjectId& id);
  virtual bool seek(const OdDbSymbolTableRecord* record);

  OdUInt32 position() const { return m_position; }

protected:
  OdUInt32 count() const;
  // Moves in the direction while the item's id is erased (null ids count as erased).
  void skipErasedItems();

  OdRxObjectPtr m_table;
  const OdArray<OdSymbolTableItem>* m_items;
  OdUInt32 m_position = 0;
  int m_direction = 1;
  bool m_skipErased = true;
};

// A counted iterator that owns the walk (one reference, the caller's).
OdSmartPtr<OdDbSymbolTableIterator> odDbNewSymbolTableIterator(OdDbSymbolTableIteratorImpl* impl);
