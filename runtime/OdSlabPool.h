// OdSlabPool: small blocks of one size each cut from aligned slabs, without the C heap's
// per-block header and rounding. odPoolAlloc/odPoolFree: the kit's shared pool of the sizes
// that objects are made in.
#pragma once
#include <cstddef>
#include <mutex>

class OdSlabPool
{
public:
  // Blocks of up to kMaxBlock bytes in steps of 8 (their alignment); larger ones are not
  // pooled (allocate gives null).
  static const std::size_t kMaxBlock = 512;
  static const std::size_t kSlabBytes = 256 * 1024;

  OdSlabPool() = default;
  // Frees every slab; blocks still out become invalid.
  ~OdSlabPool();
  OdSlabPool(const OdSlabPool&) = delete;
  OdSlabPool& operator=(const OdSlabPool&) = delete;

  // A block of at least size bytes (1 to kMaxBlock); null when memory runs out or the size
  // is outside the pooled range.
  void* allocate(std::size_t size) noexcept;
  // Gives back a block of this pool. A slab whose blocks are all free goes back to the
  // system, unless it is the last slab of its size: that one is kept for the next block of
  // that size, its used pages given back when they were many.
  void free(void* block) noexcept;
  // Slabs held now (for tests and measurements).
  std::size_t slabCount() const;

private:
  struct Slab;
  struct SizeClass
  {
    std::mutex lock;
    Slab* partial = nullptr;  // slabs with free room, the one used first at the head
    std::size_t slabs = 0;    // all slabs of the size, full ones included
  };
  static const std::size_t kClasses = kMaxBlock / 8;
  static Slab* slabOf(void* block);
  void unlinkPartial(SizeClass& sizeClass, Slab* slab);

  mutable SizeClass m_classes[kClasses];
  Slab* m_all = nullptr;  // every slab, for the destructor
  std::mutex m_allLock;
};

// Blocks for objects: from one process-wide pool (never freed: objects may outlive the static
// objects at exit) for the pooled sizes, else from odMemoryAlloc. In a build with the address
// sanitizer every block comes from odMemoryAlloc, so that its checks see each block alone.
// The size given to odPoolFree must be the one given to odPoolAlloc.
void* odPoolAlloc(std::size_t size) noexcept;
void odPoolFree(void* block, std::size_t size) noexcept;
