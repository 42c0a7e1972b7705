// OdGiChunkAllocator: memory for very many small records (geometry metafiles, the graphics
// cache) carved from large chunks one after another. Nothing inside a chunk is reused; a chunk
// goes back to the heap when every unit carved from it has been released. There is no header
// per allocation and no alignment: a caller that needs aligned memory asks for multiples of it.
// Allocators live in a small process-wide registry indexed by a small integer.
#pragma once
#include <cstddef>
#include <list>
#include <new>
#include "platform/PlatformTypes.h"
#include "platform/sync/OdMutex.h"

class OdGiChunkAllocator
{
public:
  virtual void* alloc(OdUInt32 size, OdInt32 units) = 0;
  virtual void* alloc(OdUInt32 size) { return alloc(size, 1); }
  virtual void release(void* pointer, OdInt32 units) = 0;
  virtual void release(void* pointer) { release(pointer, 1); }
  virtual ~OdGiChunkAllocator() = default;
};

class CAllocator : public OdGiChunkAllocator
{
public:
  struct CChunk
  {
    OdUInt8* buffer = nullptr;
    OdUInt32 used = 0;
    OdUInt32 capacity = 0;
    OdInt32 unitsAllocated = 0;
    OdInt32 unitsReleased = 0;
  };

  // No chunk is made before the first allocation.
  explicit CAllocator(OdUInt32 chunkSize);
  // Frees every chunk; units still in use become invalid.
  ~CAllocator() override;
  CAllocator(const CAllocator&) = delete;
  CAllocator& operator=(const CAllocator&) = delete;

  // Only the last chunk grows; a request larger than the chunk size gets a chunk of its own.
  // A request of 0 bytes takes 1, so that no two allocations share an address.
  void* alloc(OdUInt32 size, OdInt32 units) override;
  using OdGiChunkAllocator::alloc;
  // A chunk whose released units balance its allocated ones is freed. Null and pointers found
  // in no chunk are ignored.
  void release(void* pointer, OdInt32 units) override;
  using OdGiChunkAllocator::release;

  // As release; false (nothing done) when the pointer lies in no chunk.
  bool releaseIfOwned(void* pointer, OdInt32 units);
  // Whether the pointer lies in one of the chunks.
  bool owns(const void* pointer) const;
  OdUInt32 numChunks() const;
  // The capacities of the chunks in list order.
  void chunkCapacities(OdUInt32* capacities, OdUInt32 count) const;
  OdUInt32 chunkSize() const { return m_chunkSize; }

  // Registry bookkeeping (locked).
  OdInt32 addRef();
  OdInt32 releaseRef();

private:
  typedef std::list<CChunk*> ChunkList;
  CChunk* newChunk(OdUInt32 capacity);
  bool tryRelease(ChunkList::iterator& position, const OdUInt8* pointer, OdInt32 units);
  bool inChunk(const CChunk* chunk, const OdUInt8* pointer) const;

  mutable OdMutex m_lock;
  ChunkList m_chunks;
  ChunkList::iterator m_lastHit;
  OdUInt32 m_chunkSize;
  OdInt32 m_refCount = 0;
};

// Registry: acquire true answers the allocator of the index (made with chunk size 102400 when
// the slot is empty) with one reference more; acquire false drops a reference, destroys the
// allocator at zero and the registry array with the last allocator, and answers null. A release
// of an index that holds no allocator is ignored. OdError eInvalidIndex for a negative index.
CAllocator* odGiChunkAllocator(OdInt32 index, bool acquire);
// The length of the registry array (0 while no allocator lives).
OdUInt32 odGiChunkAllocatorSlots();
// The allocator of the index when one lives, without taking a reference; else null.
CAllocator* odGiChunkAllocatorPeek(OdInt32 index);

// One registry reference for the holder's life.
class OdGiChunkAllocatorHold
{
public:
  explicit OdGiChunkAllocatorHold(OdInt32 index) : m_index(index), m_pAllocator(odGiChunkAllocator(index, true)) {}
  ~OdGiChunkAllocatorHold() { odGiChunkAllocator(m_index, false); }
  OdGiChunkAllocatorHold(const OdGiChunkAllocatorHold&) = delete;
  OdGiChunkAllocatorHold& operator=(const OdGiChunkAllocatorHold&) = delete;
  CAllocator* get() const { return m_pAllocator; }

private:
  OdInt32 m_index;
  CAllocator* m_pAllocator;
};

// A standard allocator over chunk allocator `Index` while it lives (whoever makes the
// container holds a reference), else the heap; for the arrays of records that live and die
// with their record.
template <class T, OdInt32 Index>
class OdGiChunkStdAllocator
{
public:
  typedef T value_type;
  OdGiChunkStdAllocator() = default;
  template <class U>
  OdGiChunkStdAllocator(const OdGiChunkStdAllocator<U, Index>&) {}
  template <class U>
  struct rebind
  {
    typedef OdGiChunkStdAllocator<U, Index> other;
  };
  T* allocate(std::size_t n)
  {
    if (n > std::size_t(0xFFFFFFF0u) / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = (n * sizeof(T) + 15) & ~std::size_t(15);
    if (CAllocator* allocator = odGiChunkAllocatorPeek(Index)) return static_cast<T*>(allocator->alloc(OdUInt32(bytes)));
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* pointer, std::size_t)
  {
    CAllocator* allocator = odGiChunkAllocatorPeek(Index);
    if (!allocator || !allocator->releaseIfOwned(pointer, 1)) ::operator delete(pointer);
  }
  template <class U>
  bool operator==(const OdGiChunkStdAllocator<U, Index>&) const { return true; }
  template <class U>
  bool operator!=(const OdGiChunkStdAllocator<U, Index>&) const { return false; }
};
