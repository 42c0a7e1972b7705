// The kit's memory entry points over the C heap.
#include "runtime/OdAlloc.h"
#include <cstdlib>

void* odMemoryAlloc(OdInt32 size) noexcept
{
  if (size < 0) return nullptr;
  return std::malloc(size_t(size == 0 ? 1 : size));
}

void* odMemoryRealloc(void* block, OdInt32 newSize, OdInt32 /*oldSize*/) noexcept
{
  if (newSize < 0) return nullptr;
  return std::realloc(block, size_t(newSize == 0 ? 1 : newSize));
}

void odMemoryFree(void* block) noexcept
{
  std::free(block);
}
