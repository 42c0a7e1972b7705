// OdMutex: the kit's critical section, re-entrant for the thread that holds it.
#pragma once
#include <mutex>

class OdMutex
{
public:
  OdMutex() = default;
  OdMutex(const OdMutex&) = delete;
  OdMutex& operator=(const OdMutex&) = delete;
  void lock() { m_mutex.lock(); }
  void unlock() { m_mutex.unlock(); }

private:
  std::recursive_mutex m_mutex;
};

// The policy "no locking" for containers that take a lock type.
class OdMutexDummy
{
public:
  void lock() {}
  void unlock() {}
};

// Holds a lock of type M from construction to destruction (also on exceptions).
template <class M>
class OdAutoLock
{
public:
  explicit OdAutoLock(M& mutex) : m_mutex(mutex) { m_mutex.lock(); }
  ~OdAutoLock() { m_mutex.unlock(); }
  OdAutoLock(const OdAutoLock&) = delete;
  OdAutoLock& operator=(const OdAutoLock&) = delete;

private:
  M& m_mutex;
};

typedef OdAutoLock<OdMutex> OdMutexAutoLock;
