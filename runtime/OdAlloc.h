// The kit's memory entry points: every object, array buffer and string buffer comes
// from odMemoryAlloc and goes back through odMemoryFree.
#pragma once
#include <cstddef>
#include "platform/PlatformTypes.h"

// Allocates a block of the given size on the C heap; null on failure or for a
// negative size. Never throws.
void* odMemoryAlloc(OdInt32 size) noexcept;
// Resizes a block; the old size is accepted and not used. Null on failure (the old
// block then stays valid).
void* odMemoryRealloc(void* block, OdInt32 newSize, OdInt32 oldSize) noexcept;
// Releases a block; null is accepted.
void odMemoryFree(void* block) noexcept;

// odMemoryAlloc for a size_t size: null for a size beyond the 32-bit signed range.
inline void* odMemoryAllocSized(std::size_t size) noexcept
{
  return size > 0x7FFFFFFF ? nullptr : odMemoryAlloc(OdInt32(size));
}

// Class-specific allocation over the entry points. A failed allocation gives a null
// pointer (the constructor does not run), never an exception.
#define KIT_HEAP_OPERATORS()                                                         \
  static void* operator new(std::size_t size) noexcept                               \
  {                                                                                  \
    return ::odMemoryAllocSized(size);                                               \
  }                                                                                  \
  static void operator delete(void* block) noexcept { ::odMemoryFree(block); }       \
  static void* operator new[](std::size_t) noexcept = delete;                        \
  static void operator delete[](void*) noexcept = delete;                            \
  static void* operator new(std::size_t, void* where) noexcept { return where; }     \
  static void operator delete(void*, void*) noexcept {}
