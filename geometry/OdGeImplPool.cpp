// OdGeImplPool: fixed-size block recycling for geometry implementation objects.
#include "geometry/OdGeImplPool.h"
#include "runtime/OdError.h"
#include <cstdlib>
#include <thread>

namespace
{
// Registry of every pool, appended when a pool is created; about forty classes are pooled.
struct PoolRegistry
{
  OdGeImplPool* pools[128];
  int count;
};
}  // namespace

// Being static, this is zeroed before any constructor runs, so pools built during static
// initialisation already find a count of 0.
static PoolRegistry s_registry;

OdGeImplPool::Hold::Hold(std::atomic_flag& busy) : m_busy(busy)
{
  while (m_busy.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

OdGeImplPool::OdGeImplPool()
{
  if (s_registry.count < 128) s_registry.pools[s_registry.count++] = this;
}

OdGeImplPool::~OdGeImplPool()
{
  purge();
  // The slot is emptied but the count stays, so the other pools keep their places and
  // odGeImplPoolsPurge skips the gap.
  for (int i = 0; i < s_registry.count; ++i)
    if (s_registry.pools[i] == this) s_registry.pools[i] = nullptr;
}

// A recycled block is handed out without looking at size, so requests to one pool must all be for
// the same size.
void* OdGeImplPool::allocate(std::size_t size)
{
  Hold hold(m_busy);
  Block* block = m_freeHead;
  if (block) {
    m_freeHead = block->next;
    if (m_freeHead) m_freeHead->prev = nullptr;
    --m_free;
  } else {
    if (size == 0) return nullptr;
    block = static_cast<Block*>(std::malloc(size + sizeof(Block)));
    if (!block) throw OdError(eOutOfMemory);
  }
  block->prev = nullptr;
  block->next = m_inUseHead;
  if (m_inUseHead) m_inUseHead->prev = block;
  m_inUseHead = block;
  ++m_inUse;
  // The caller gets the memory just past the header; release steps back one Block to find the
  // header again.
  return block + 1;
}

void OdGeImplPool::release(void* object)
{
  if (!object) return;
  Hold hold(m_busy);
  Block* block = static_cast<Block*>(object) - 1;
  // A block with no predecessor is the head of the in-use list, so the head itself moves on; the
  // links make a search unnecessary.
  if (block->prev)
    block->prev->next = block->next;
  else
    m_inUseHead = block->next;
  if (block->next) block->next->prev = block->prev;
  block->prev = nullptr;
  block->next = m_freeHead;
  if (m_freeHead) m_freeHead->prev = block;
  m_freeHead = block;
  --m_inUse;
  ++m_free;
}

void OdGeImplPool::purge()
{
  while (m_freeHead) {
    Block* next = m_freeHead->next;
    std::free(m_freeHead);
    m_freeHead = next;
  }
  m_free = 0;
}

void odGeImplPoolsPurge()
{
  for (int i = 0; i < s_registry.count; ++i)
    if (s_registry.pools[i]) s_registry.pools[i]->purge();
}
