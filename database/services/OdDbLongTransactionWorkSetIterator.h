// OdDbLongTransactionWorkSetIterator: a walk over the work set of a long transaction, in id
// order, over the entries chosen when it was made.
#pragma once
#include <vector>
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxObject.h"

class OdDbLongTransactionWorkSetIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbLongTransactionWorkSetIterator);
  struct Entry
  {
    OdDbObjectId id;
    bool primary;   // a member checked out itself, not an object brought in with one
  };
  void setEntries(std::vector<Entry> entries)
  {
    m_entries = std::move(entries);
    m_at = 0;
  }
  bool done() const { return m_at >= m_entries.size(); }
  void step()
  {
    if (!done()) ++m_at;
  }
  // Null past the end.
  OdDbObjectId objectId() const { return done() ? OdDbObjectId() : m_entries[m_at].id; }
  bool isPrimary() const { return !done() && m_entries[m_at].primary; }

private:
  std::vector<Entry> m_entries;
  size_t m_at = 0;
};
typedef OdSmartPtr<OdDbLongTransactionWorkSetIterator> OdDbLongTransactionWorkSetIteratorPtr;
