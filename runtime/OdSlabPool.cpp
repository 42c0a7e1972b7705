// OdSlabPool: slabs of one block size, their free lists, and the kit's shared pool.
#include "runtime/OdSlabPool.h"
#include "runtime/OdAlloc.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif
// Under valgrind each block is shown to its tools as a heap block of its own (massif counts it,
// memcheck checks it); outside valgrind the requests cost a few instructions.
#if defined(__has_include)
#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#define OD_SLAB_POOL_VALGRIND 1
#endif
#endif
#if !defined(OD_SLAB_POOL_VALGRIND)
#define VALGRIND_MALLOCLIKE_BLOCK(addr, size, redzone, zeroed) ((void)0)
#define VALGRIND_FREELIKE_BLOCK(addr, redzone) ((void)0)
#define VALGRIND_MAKE_MEM_DEFINED(addr, size) ((void)0)
#define VALGRIND_MAKE_MEM_NOACCESS(addr, size) ((void)0)
#endif

#if defined(__SANITIZE_ADDRESS__)
#define OD_SLAB_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OD_SLAB_POOL_OFF 1
#endif
#endif

// The head of a slab; its blocks follow at kBlocksAt.
struct OdSlabPool::Slab
{
  Slab* next;        // in the size's partial list
  Slab* previous;
  Slab* nextOfAll;   // in the pool's list of every slab
  Slab* previousOfAll;
  void* freeList;    // freed blocks, each holding the next
  std::size_t blockSize;
  std::size_t capacity;
  std::size_t used;  // blocks given out
  std::size_t cut;   // blocks cut from the slab so far (the rest was never used)
  bool listed;       // in the partial list
};

namespace
{
const std::size_t kBlocksAt = 128;  // the head rounded up to two cache lines
static_assert(kBlocksAt >= sizeof(void*) * 10, "the slab head fits before the blocks");

// Slab memory straight from the system where it can be mapped (the C heap's aligned blocks
// leave gaps that it fills poorly); its pages become resident only as blocks are cut.
void* newSlabMemory(std::size_t bytes)
{
#if defined(__unix__) || defined(__APPLE__)
  // Twice the size, then the parts before and after the aligned slab go back.
  void* mapped = mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + bytes - 1) & ~std::uintptr_t(bytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  if (aligned + bytes < start + 2 * bytes) munmap(reinterpret_cast<void*>(aligned + bytes), start + bytes - aligned);
  return reinterpret_cast<void*>(aligned);
#else
  return std::aligned_alloc(bytes, bytes);
#endif
}

// The pages of the kept empty slab past its head go back to the system (they read as zeros
// when used again) once more than this was cut from it: a slab of a short-lived object is not
// worth a call.
const std::size_t kReleaseAbove = 64 * 1024;
const std::size_t kPageBytes = 4096;

void releaseSlabPages(void* slab, std::size_t cutBytes)
{
#if defined(__unix__) || defined(__APPLE__)
  const std::size_t end = (kBlocksAt + cutBytes + kPageBytes - 1) / kPageBytes * kPageBytes;
  unsigned char* first = static_cast<unsigned char*>(slab) + kPageBytes;
  if (end > kPageBytes) madvise(first, end - kPageBytes, MADV_DONTNEED);
#else
  (void)slab;
  (void)cutBytes;
#endif
}

void freeSlabMemory(void* slab, std::size_t bytes)
{
#if defined(__unix__) || defined(__APPLE__)
  munmap(slab, bytes);
#else
  (void)bytes;
  std::free(slab);
#endif
}
}  // namespace

OdSlabPool::~OdSlabPool()
{
  while (m_all) {
    Slab* next = m_all->nextOfAll;
    freeSlabMemory(m_all, kSlabBytes);
    m_all = next;
  }
}

OdSlabPool::Slab* OdSlabPool::slabOf(void* block)
{
  return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(kSlabBytes - 1));
}

void OdSlabPool::unlinkPartial(SizeClass& sizeClass, Slab* slab)
{
  if (slab->previous) slab->previous->next = slab->next;
  else sizeClass.partial = slab->next;
  if (slab->next) slab->next->previous = slab->previous;
  slab->next = slab->previous = nullptr;
  slab->listed = false;
}

void* OdSlabPool::allocate(std::size_t size) noexcept
{
  if (size == 0 || size > kMaxBlock) return nullptr;
  const std::size_t index = (size - 1) / 8;
  SizeClass& sizeClass = m_classes[index];
  std::lock_guard<std::mutex> hold(sizeClass.lock);
  Slab* slab = sizeClass.partial;
  if (!slab) {
    void* memory = newSlabMemory(kSlabBytes);
    if (!memory) return nullptr;
    slab = new (memory) Slab();
    slab->blockSize = (index + 1) * 8;
    slab->capacity = (kSlabBytes - kBlocksAt) / slab->blockSize;
    slab->listed = true;
    sizeClass.partial = slab;
    ++sizeClass.slabs;
    std::lock_guard<std::mutex> holdAll(m_allLock);
    slab->nextOfAll = m_all;
    if (m_all) m_all->previousOfAll = slab;
    m_all = slab;
  }
  void* block;
  if (slab->freeList) {
    block = slab->freeList;
    VALGRIND_MAKE_MEM_DEFINED(block, sizeof(void*));
    slab->freeList = *static_cast<void**>(block);
  } else {
    block = reinterpret_cast<unsigned char*>(slab) + kBlocksAt + slab->cut * slab->blockSize;
    ++slab->cut;
  }
  if (++slab->used == slab->capacity) unlinkPartial(sizeClass, slab);
  VALGRIND_MALLOCLIKE_BLOCK(block, slab->blockSize, 0, 0);
  return block;
}

void OdSlabPool::free(void* block) noexcept
{
  if (!block) return;
  Slab* slab = slabOf(block);
  SizeClass& sizeClass = m_classes[slab->blockSize / 8 - 1];
  std::lock_guard<std::mutex> hold(sizeClass.lock);
  VALGRIND_FREELIKE_BLOCK(block, 0);
  VALGRIND_MAKE_MEM_DEFINED(block, sizeof(void*));
  *static_cast<void**>(block) = slab->freeList;
  VALGRIND_MAKE_MEM_NOACCESS(block, slab->blockSize);
  slab->freeList = block;
  --slab->used;
  if (!slab->listed) {
    slab->next = sizeClass.partial;
    slab->previous = nullptr;
    if (sizeClass.partial) sizeClass.partial->previous = slab;
    sizeClass.partial = slab;
    slab->listed = true;
  }
  if (slab->used != 0) return;
  if (sizeClass.slabs == 1) {
    // The last slab of its size stays for the next block, emptied: cut again from its start.
    const std::size_t cutBytes = slab->cut * slab->blockSize;
    slab->freeList = nullptr;
    slab->cut = 0;
    if (cutBytes > kReleaseAbove) releaseSlabPages(slab, cutBytes);
    return;
  }
  unlinkPartial(sizeClass, slab);
  --sizeClass.slabs;
  {
    std::lock_guard<std::mutex> holdAll(m_allLock);
    if (slab->previousOfAll) slab->previousOfAll->nextOfAll = slab->nextOfAll;
    else m_all = slab->nextOfAll;
    if (slab->nextOfAll) slab->nextOfAll->previousOfAll = slab->previousOfAll;
  }
  freeSlabMemory(slab, kSlabBytes);
}

std::size_t OdSlabPool::slabCount() const
{
  std::size_t count = 0;
  for (SizeClass& sizeClass : m_classes) {
    std::lock_guard<std::mutex> hold(sizeClass.lock);
    count += sizeClass.slabs;
  }
  return count;
}

#if defined(OD_SLAB_POOL_OFF)
void* odPoolAlloc(std::size_t size) noexcept { return size > 0x7FFFFFFF ? nullptr : odMemoryAlloc(OdInt32(size)); }
void odPoolFree(void* block, std::size_t) noexcept { odMemoryFree(block); }
#else
namespace
{
OdSlabPool& sharedPool()
{
  static OdSlabPool* const pool = new OdSlabPool();
  return *pool;
}
}  // namespace

void* odPoolAlloc(std::size_t size) noexcept
{
  if (size == 0 || size > OdSlabPool::kMaxBlock) return size > 0x7FFFFFFF ? nullptr : odMemoryAlloc(OdInt32(size));
  return sharedPool().allocate(size);
}

void odPoolFree(void* block, std::size_t size) noexcept
{
  if (size == 0 || size > OdSlabPool::kMaxBlock) odMemoryFree(block);
  else sharedPool().free(block);
}
#endif
