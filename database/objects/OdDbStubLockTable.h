// OdDbStubLockTable: per-stub critical sections of a database opened for multi-threaded
// use, pooled and reused; OdDbStubLockGuard holds one for a scope.
#pragma once
#include "platform/PlatformTypes.h"

class OdDbStub;
class OdMutex;

class OdDbStubLockTable
{
public:
  OdDbStubLockTable();
  // Destroys every section, pooled or in use.
  ~OdDbStubLockTable();
  OdDbStubLockTable(const OdDbStubLockTable&) = delete;
  OdDbStubLockTable& operator=(const OdDbStubLockTable&) = delete;

  // The stub's section after counting one more user; null (no entry) for a null stub.
  OdMutex* acquire(OdDbStub* stub);
  // One user less; the last user returns the section to the pool.
  void release(OdDbStub* stub);
  // Users of the stub's entry (0 without one).
  OdInt32 users(OdDbStub* stub) const;
  // Sections waiting in the pool.
  OdUInt32 pooled() const;

private:
  struct Data;
  Data* m_pData;
};

// Unless the stub has flag 0x200, takes and enters the stub's section; leaves it at the end.
class OdDbStubLockGuard
{
public:
  OdDbStubLockGuard(OdDbStub* stub, OdDbStubLockTable* table);
  ~OdDbStubLockGuard();
  OdDbStubLockGuard(const OdDbStubLockGuard&) = delete;
  OdDbStubLockGuard& operator=(const OdDbStubLockGuard&) = delete;
  bool locked() const { return m_pSection != nullptr; }

private:
  OdDbStub* m_pStub = nullptr;
  OdMutex* m_pSection = nullptr;
  OdDbStubLockTable* m_pTable = nullptr;
};
