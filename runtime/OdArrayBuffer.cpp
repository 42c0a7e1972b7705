// Untyped buffer operations of OdArray.
#include "runtime/OdArrayBuffer.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "platform/sync/OdAtomicCounter.h"

static OdArrayBuffer s_emptyArrayBuffer = {2, -200, 0, 0};
OdArrayBuffer& OdArrayBuffer::g_empty_array_buffer = s_emptyArrayBuffer;

static OdInt32 blockSize(OdUInt32 n, OdUInt32 elementSize)
{
  // A buffer without elements still gets a byte after its header, so that its data pointer
  // (just past the header) lies inside the block: a leak checker then sees that the array
  // holding only that pointer still references the block.
  OdUInt64 bytes = OdUInt64(sizeof(OdArrayBuffer)) + (n ? OdUInt64(n) * elementSize : 1);
  if (bytes > 0x7FFFFFFF) throw OdError(eOutOfMemory);
  return OdInt32(bytes);
}

OdArrayBuffer* OdArrayBuffer::allocate(OdUInt32 n, OdUInt32 elementSize, OdInt32 growBy)
{
  OdArrayBuffer* b = static_cast<OdArrayBuffer*>(odMemoryAlloc(blockSize(n, elementSize)));
  if (!b) throw OdError(eOutOfMemory);
  b->m_nRefCounter = 1;
  b->m_nGrowBy = growBy;
  b->m_nAllocated = OdInt32(n);
  b->m_nLength = 0;
  return b;
}

OdArrayBuffer* OdArrayBuffer::reallocate(OdArrayBuffer* buffer, OdUInt32 n, OdUInt32 elementSize)
{
  OdInt32 oldSize = blockSize(OdUInt32(buffer->m_nAllocated), elementSize);
  OdArrayBuffer* b = static_cast<OdArrayBuffer*>(odMemoryRealloc(buffer, blockSize(n, elementSize), oldSize));
  if (!b) throw OdError(eOutOfMemory);
  b->m_nAllocated = OdInt32(n);
  if (OdUInt32(b->m_nLength) > n) b->m_nLength = OdInt32(n);
  return b;
}

void OdArrayBuffer::free(OdArrayBuffer* buffer)
{
  if (buffer != &g_empty_array_buffer) odMemoryFree(buffer);
}

OdUInt32 OdArrayBuffer::newCapacity(OdUInt32 n, bool exact) const
{
  if (exact) return n;
  if (m_nGrowBy > 0) {
    OdUInt64 g = OdUInt64(m_nGrowBy);
    OdUInt64 cap = ((OdUInt64(n) + g - 1) / g) * g;
    if (cap > 0x7FFFFFFF) throw OdError(eOutOfMemory);
    return OdUInt32(cap);
  }
  OdUInt64 length = OdUInt64(OdUInt32(m_nLength));
  OdUInt64 cap = length + (length * OdUInt64(-OdInt64(m_nGrowBy))) / 100;
  if (cap < n) cap = n;
  if (cap > 0x7FFFFFFF) cap = n;  // the geometric step would overflow: take what is asked
  return OdUInt32(cap);
}

// The shared empty buffer is not counted: its count stays 2, so it is always shared
// and never freed.
void OdArrayBuffer::addRef()
{
  if (this != &g_empty_array_buffer) OdAtomicCounter::incrementAndGet(&m_nRefCounter);
}

bool OdArrayBuffer::release()
{
  if (this == &g_empty_array_buffer) return false;
  return OdAtomicCounter::decrementAndGet(&m_nRefCounter) == 0;
}

bool OdArrayBuffer::isShared() const
{
  return OdAtomicCounter::valueOf(&m_nRefCounter) > 1;
}

void odArrayThrowInvalidIndex()
{
  throw OdError_InvalidIndex();
}

void odArrayThrowCode28()
{
  throw OdError(eInvalidIndex);
}

void odArrayThrowInvalidInput()
{
  throw OdError(eInvalidInput);
}
