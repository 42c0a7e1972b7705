// OdDbSymbolTableIterator: a walk over the records of a symbol table in the order of adding
// (or of the file), not in name order.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxObject.h"

class OdDbSymbolTableRecord;
class OdDbSymbolTableIteratorImpl;

class OdDbSymbolTableIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbSymbolTableIterator);

  // To the first item (at beginning) or the last, then past erased items when skipping
  // (null placeholders count as erased).
  virtual void start(bool atBeginning = true, bool skipErased = true);
  // True once the position has left the items, at either end.
  virtual bool done() const;
  // The id at the position; OdError_InvalidIndex when done.
  virtual OdDbObjectId getRecordId() const;
  // The record at the position opened in the mode; null when it does not open.
  virtual OdSmartPtr<OdDbSymbolTableRecord> getRecord(OdDbObject::OpenMode mode = OdDbObject::kForRead,
                                                      bool openErased = false) const;
  // One item toward the end (forward) or the start, then past erased items when skipping.
  virtual void step(bool forward = true, bool skipErased = true);
  // Moves to the item of the record or id; false (position kept) when it is not there.
  virtual bool seek(const OdDbSymbolTableRecord* record);
  virtual bool seek(const OdDbObjectId& id);

  ~OdDbSymbolTableIterator() override;

protected:
  explicit OdDbSymbolTableIterator(OdDbSymbolTableIteratorImpl* impl);
  friend class OdDbSymbolTable;
  OdDbSymbolTableIteratorImpl* m_pImpl;
};
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;
