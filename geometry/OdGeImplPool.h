// OdGeImplPool: the recycling pool of one implementation class, and the pool registry.
#pragma once
#include <atomic>
#include <cstddef>
#include "platform/PlatformTypes.h"
#include "platform/sync/OdMutex.h"

class OdGeImplPool
{
public:
  OdGeImplPool();
  ~OdGeImplPool();  // frees the free list; blocks in use are left alone
  OdGeImplPool(const OdGeImplPool&) = delete;
  OdGeImplPool& operator=(const OdGeImplPool&) = delete;

  // A block from the free list, or a new heap block of size (plus its header); null for a size
  // of 0 with an empty free list. Throws OdError eOutOfMemory when the heap has no memory.
  void* allocate(std::size_t size);
  // Moves the object's block to the free list; null is ignored.
  void release(void* object);
  // Frees every block on the free list.
  void purge();

  OdInt32 inUseCount() const { return m_inUse; }
  OdInt32 freeCount() const { return m_free; }

private:
  struct Block
  {
    Block* prev;
    Block* next;
  };
  Block* m_inUseHead = nullptr;
  Block* m_freeHead = nullptr;
  OdInt32 m_inUse = 0;
  OdInt32 m_free = 0;
  // Held for a few pointer moves (and the heap block of a new one): a flag another thread waits
  // on, giving its time slice away, where a system mutex cost several times a list's work for
  // every geometry object made and dropped.
  std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
  class Hold
  {
  public:
    explicit Hold(std::atomic_flag& busy);
    ~Hold() { m_busy.clear(std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    std::atomic_flag& m_busy;
  };
};

// Frees the free lists of every registered pool. Only when no geometry is in use.
void odGeImplPoolsPurge();

// The pool of implementation class T, created on first use.
template <class T>
OdGeImplPool& odGeImplPoolOf()
{
  static OdGeImplPool s_pool;
  return s_pool;
}

// Class-specific allocation of a pooled implementation class: every object of the class comes
// from its own pool and its deleting destructor gives the block back.
#define KIT_GE_POOLED(ClassName)                                                     \
  static void* operator new(std::size_t size)                                        \
  {                                                                                  \
    return odGeImplPoolOf<ClassName>().allocate(size);                               \
  }                                                                                  \
  static void operator delete(void* object) noexcept                                 \
  {                                                                                  \
    odGeImplPoolOf<ClassName>().release(object);                                     \
  }                                                                                  \
  static void* operator new(std::size_t, void* where) noexcept { return where; }     \
  static void operator delete(void*, void*) noexcept {}
