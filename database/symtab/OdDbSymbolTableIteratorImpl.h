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

// A walk that visits two records a table keeps apart from its list first, then the list:
// forward the first slot, the second slot, the list; backward the reverse. The slots are
// visited whatever they hold (erased records and null ids included); skipping erased items
// applies inside the list only. The slot ids are read at each visit.
class OdDbTwoSlotsIteratorImpl : public OdDbSymbolTableIteratorImpl
{
public:
  OdDbTwoSlotsIteratorImpl(const OdDbObject* holder, const OdArray<OdSymbolTableItem>* items,
                           const OdDbObjectId* firstSlot, const OdDbObjectId* secondSlot);

  void start(bool atBeginning, bool skipErased) override;
  bool done() const override;
  OdDbObjectId getRecordId() const override;
  void step(bool forward, bool skipErased) override;
  // The slot ids move to their slot; other ids to the list.
  bool seek(const OdDbObjectId& id) override;
  using OdDbSymbolTableIteratorImpl::seek;

private:
  enum State { kFirstSlot, kSecondSlot, kList, kBeforeFront };
  const OdDbObjectId* m_firstSlot;
  const OdDbObjectId* m_secondSlot;
  State m_state = kFirstSlot;
};

// A counted iterator that owns the walk (one reference, the caller's).
OdSmartPtr<OdDbSymbolTableIterator> odDbNewSymbolTableIterator(OdDbSymbolTableIteratorImpl* impl);
