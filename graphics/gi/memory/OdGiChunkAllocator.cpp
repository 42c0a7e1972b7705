// CAllocator: bump allocation in the last chunk, release by range test from the chunk of the
// previous release (units tend to be released in the order they were carved), and the registry.
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include <atomic>
#include <memory>
#include <vector>
#include "runtime/OdError.h"

// m_lastHit can start from m_chunks.end() because the class declares m_chunks before it, and
// members are built in declaration order. The end position means that no chunk is remembered, and
// appending to the list does not invalidate it.
CAllocator::CAllocator(OdUInt32 chunkSize) : m_lastHit(m_chunks.end()), m_chunkSize(chunkSize) {}

CAllocator::~CAllocator()
{
  for (CChunk* chunk : m_chunks) {
    ::operator delete(chunk->buffer);
    delete chunk;
  }
  m_chunks.clear();
}

CAllocator::CChunk* CAllocator::newChunk(OdUInt32 capacity)
{
  // The unique_ptr owns the descriptor until the list has taken the pointer. CChunk has no
  // destructor that frees its buffer, so a failed push_back needs the catch block as well.
  std::unique_ptr<CChunk> chunk(new CChunk);
  chunk->buffer = static_cast<OdUInt8*>(::operator new(capacity));
  chunk->capacity = capacity;
  try {
    m_chunks.push_back(chunk.get());
  } catch (...) {
    ::operator delete(chunk->buffer);
    throw;
  }
  return chunk.release();
}

void* CAllocator::alloc(OdUInt32 size, OdInt32 units)
{
  OdMutexAutoLock lock(m_lock);
  if (size == 0) size = 1;
  CChunk* chunk = nullptr;
  // The chunk made here becomes the last one, so the free tail of the chunk before it is carved
  // again only if every later chunk is freed first. A request of exactly m_chunkSize takes the
  // other branch.
  if (size > m_chunkSize) {
    chunk = newChunk(size);
  } else {
    if (m_chunks.empty()) newChunk(m_chunkSize);
    chunk = m_chunks.back();
    // used never exceeds capacity, so the unsigned subtraction cannot wrap. With capacity 102400
    // and used 102390, a request of 16 finds 10 bytes left and opens a new chunk.
    if (chunk->capacity - chunk->used < size) chunk = newChunk(m_chunkSize);
  }
  void* result = chunk->buffer + chunk->used;
  chunk->unitsAllocated += units;
  chunk->used += size;
  return result;
}

bool CAllocator::inChunk(const CChunk* chunk, const OdUInt8* pointer) const
{
  return pointer >= chunk->buffer && pointer < chunk->buffer + chunk->capacity;
}

// The caller must hold m_lock. The position moves only when the chunk is freed, and then to its
// successor, so the caller's iterator never refers to an erased node. With 3 units allocated and 2
// released, releasing 1 more frees the chunk.
bool CAllocator::tryRelease(ChunkList::iterator& position, const OdUInt8* pointer, OdInt32 units)
{
  if (position == m_chunks.end() || !inChunk(*position, pointer)) return false;
  CChunk* chunk = *position;
  chunk->unitsReleased += units;
  if (chunk->unitsReleased == chunk->unitsAllocated) {
    ::operator delete(chunk->buffer);
    delete chunk;
    position = m_chunks.erase(position);
  }
  return true;
}

void CAllocator::release(void* pointer, OdInt32 units) { releaseIfOwned(pointer, units); }

bool CAllocator::releaseIfOwned(void* pointer, OdInt32 units)
{
  if (!pointer) return false;
  const OdUInt8* p = static_cast<const OdUInt8*>(pointer);
  OdMutexAutoLock lock(m_lock);
  if (m_lastHit != m_chunks.end()) {
    if (tryRelease(m_lastHit, p, units)) return true;
    // The failed attempt erased nothing, so the step is valid. If it reaches the end, tryRelease
    // refuses that position and the search below starts from the first chunk.
    ++m_lastHit;
    if (tryRelease(m_lastHit, p, units)) return true;
  }
  for (ChunkList::iterator it = m_chunks.begin(); it != m_chunks.end(); ++it) {
    ChunkList::iterator at = it;
    if (tryRelease(at, p, units)) {
      m_lastHit = at;
      return true;
    }
  }
  return false;
}

bool CAllocator::owns(const void* pointer) const
{
  const OdUInt8* p = static_cast<const OdUInt8*>(pointer);
  OdMutexAutoLock lock(m_lock);
  for (const CChunk* chunk : m_chunks)
    if (inChunk(chunk, p)) return true;
  return false;
}

OdUInt32 CAllocator::numChunks() const
{
  OdMutexAutoLock lock(m_lock);
  return OdUInt32(m_chunks.size());
}

void CAllocator::chunkCapacities(OdUInt32* capacities, OdUInt32 count) const
{
  OdMutexAutoLock lock(m_lock);
  OdUInt32 i = 0;
  for (const CChunk* chunk : m_chunks) {
    // At most count values are written; with fewer chunks than count, the rest of the array keeps
    // its contents.
    if (i == count) break;
    capacities[i++] = chunk->capacity;
  }
}

OdInt32 CAllocator::addRef()
{
  OdMutexAutoLock lock(m_lock);
  return ++m_refCount;
}

OdInt32 CAllocator::releaseRef()
{
  OdMutexAutoLock lock(m_lock);
  return --m_refCount;
}

namespace
{
const OdUInt32 kRegistryChunkSize = 102400;

struct Registry
{
  OdMutex lock;
  std::vector<CAllocator*> slots;
  OdInt32 live = 0;
};

// The live allocators of the first indices, read without the registry's lock (records are
// allocated often; whoever allocates holds a reference, so the allocator cannot go meanwhile).
const OdInt32 kFastSlots = 8;
std::atomic<CAllocator*> g_fastSlots[kFastSlots];

// Made on first use and kept to the end of the process, so that holders destroyed late still
// find their lock.
Registry& registry()
{
  static Registry* instance = new Registry;
  return *instance;
}
}  // namespace

CAllocator* odGiChunkAllocator(OdInt32 index, bool acquire)
{
  if (index < 0) throw OdError(eInvalidIndex);
  Registry& r = registry();
  // The registry lock is taken before an allocator's own lock, inside addRef and releaseRef.
  // CAllocator's methods do not take the registry lock, so the order is never reversed.
  OdMutexAutoLock lock(r.lock);
  const size_t slot = size_t(index);
  if (acquire) {
    if (slot >= r.slots.size()) r.slots.resize(slot + 1, nullptr);
    if (!r.slots[slot]) {
      r.slots[slot] = new CAllocator(kRegistryChunkSize);
      ++r.live;
      // The release store pairs with the acquire load in odGiChunkAllocatorPeek, so a thread that
      // sees the pointer also sees the constructed allocator.
      if (index < kFastSlots) g_fastSlots[index].store(r.slots[slot], std::memory_order_release);
    }
    r.slots[slot]->addRef();
    return r.slots[slot];
  }
  if (slot >= r.slots.size() || !r.slots[slot]) return nullptr;
  if (r.slots[slot]->releaseRef() <= 0) {
    // The fast slot is cleared before the delete so that a later peek does not pick up the dying
    // allocator.
    if (index < kFastSlots) g_fastSlots[index].store(nullptr, std::memory_order_release);
    delete r.slots[slot];
    r.slots[slot] = nullptr;
    --r.live;
  }
  if (r.live == 0) std::vector<CAllocator*>().swap(r.slots);
  return nullptr;
}

OdUInt32 odGiChunkAllocatorSlots()
{
  Registry& r = registry();
  OdMutexAutoLock lock(r.lock);
  return OdUInt32(r.slots.size());
}

CAllocator* odGiChunkAllocatorPeek(OdInt32 index)
{
  if (index < 0) return nullptr;
  if (index < kFastSlots) return g_fastSlots[index].load(std::memory_order_acquire);
  Registry& r = registry();
  OdMutexAutoLock lock(r.lock);
  return size_t(index) < r.slots.size() ? r.slots[size_t(index)] : nullptr;
}
