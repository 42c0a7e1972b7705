// OdArrayBuffer: the header in front of the elements of every OdArray buffer, and
// the untyped buffer operations that all element types share.
#pragma once
#include "platform/PlatformTypes.h"

struct OdArrayBuffer
{
  OdInt32 m_nRefCounter;  // arrays sharing the buffer; changed atomically
  OdInt32 m_nGrowBy;      // > 0: step in elements; <= 0: percentage given as its negation
  OdInt32 m_nAllocated;   // capacity in elements
  OdInt32 m_nLength;      // elements in use

  void* data() { return this + 1; }

  // The shared empty buffer: count 2 (always shared), grow step -200, never freed. Reached
  // through a reference, so that the optimiser's bounds checks do not take paths that never
  // run (writing elements into it) for accesses past a 16-byte object.
  static OdArrayBuffer& g_empty_array_buffer;

  // A buffer of n elements of a size (count 1, length 0); code 9 when the size
  // overflows or the allocation fails.
  static OdArrayBuffer* allocate(OdUInt32 n, OdUInt32 elementSize, OdInt32 growBy);
  // Resizes a private buffer in place to n elements; code 9 on failure (the old
  // buffer then stays valid).
  static OdArrayBuffer* reallocate(OdArrayBuffer* buffer, OdUInt32 n, OdUInt32 elementSize);
  // Frees a buffer block (never the shared empty one).
  static void free(OdArrayBuffer* buffer);
  // Capacity for a requested length by the grow rule, or exactly n.
  OdUInt32 newCapacity(OdUInt32 n, bool exact) const;
  void addRef();
  // True when this release dropped the last reference of a buffer to be freed.
  bool release();
  bool isShared() const;
};
static_assert(sizeof(OdArrayBuffer) == 16, "the array header is four 32-bit fields");

// Thrown by the arrays: OdError_InvalidIndex, OdError code 28, code 5.
[[noreturn]] void odArrayThrowInvalidIndex();
[[noreturn]] void odArrayThrowCode28();
[[noreturn]] void odArrayThrowInvalidInput();
