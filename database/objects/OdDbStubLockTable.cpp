// OdDbStubLockTable: a map from stub to section and use count, over a pool of sections.
#include "database/objects/OdDbStubLockTable.h"
#include "database/objects/OdDbStub.h"
#include "platform/sync/OdMutex.h"

#include <map>
#include <vector>

// Maps each locked stub to one section and its user count, so threads working on the same stub
// meet at the same lock. A guard object acquires the section, enters it for its scope, and gives
// up its use at the end. One short-held mutex covers the map and the pool, while waiting for a
// stub's section happens outside it, so a busy stub does not hold up the others.
struct OdDbStubLockTable::Data
{
  struct Entry { OdMutex* section; OdInt32 users; };
  mutable OdMutex guard;           // held only while the map and pool change
  std::map<OdDbStub*, Entry> entries;
  std::vector<OdMutex*> pool;      // sections not in use, reused from the end
};

OdDbStubLockTable::OdDbStubLockTable() : m_pData(new Data()) {}

OdDbStubLockTable::~OdDbStubLockTable()
{
  for (auto& e : m_pData->entries) delete e.second.section;
  for (OdMutex* section : m_pData->pool) delete section;
  delete m_pData;
}

OdMutex* OdDbStubLockTable::acquire(OdDbStub* stub)
{
  if (!stub) return nullptr;
  OdAutoLock<OdMutex> hold(m_pData->guard);
  auto found = m_pData->entries.find(stub);
  if (found != m_pData->entries.end()) {
    // With two guards on one stub the count is 2; the first release leaves 1 and keeps the entry,
    // the second reaches 0 and pools the section.
    ++found->second.users;
    return found->second.section;
  }
  OdMutex* section = nullptr;
  if (!m_pData->pool.empty()) {
    section = m_pData->pool.back();
    m_pData->pool.pop_back();
  } else {
    section = new OdMutex();
  }
  m_pData->entries[stub] = Data::Entry{section, 1};
  return section;
}

void OdDbStubLockTable::release(OdDbStub* stub)
{
  OdAutoLock<OdMutex> hold(m_pData->guard);
  auto found = m_pData->entries.find(stub);
  if (found == m_pData->entries.end()) return;
  if (--found->second.users == 0) {
    // Pooled before the erase, which invalidates the iterator.
    m_pData->pool.push_back(found->second.section);
    m_pData->entries.erase(found);
  }
}

OdInt32 OdDbStubLockTable::users(OdDbStub* stub) const
{
  OdAutoLock<OdMutex> hold(m_pData->guard);
  auto found = m_pData->entries.find(stub);
  return found == m_pData->entries.end() ? 0 : found->second.users;
}

OdUInt32 OdDbStubLockTable::pooled() const
{
  OdAutoLock<OdMutex> hold(m_pData->guard);
  return OdUInt32(m_pData->pool.size());
}

OdDbStubLockGuard::OdDbStubLockGuard(OdDbStub* stub, OdDbStubLockTable* table)
{
  // Leaves the members null, so locked() is false and the destructor does nothing.
  if (!stub || !table || stub->flagsSet(kOdDbStubNoLock)) return;
  OdMutex* section = table->acquire(stub);
  if (!section) return;
  // The use was counted before this wait, so the section cannot be pooled while a thread waits on
  // it.
  section->lock();
  m_pStub = stub;
  m_pSection = section;
  m_pTable = table;
}

OdDbStubLockGuard::~OdDbStubLockGuard()
{
  if (!m_pSection) return;
  m_pTable->release(m_pStub);
  m_pSection->unlock();
}
