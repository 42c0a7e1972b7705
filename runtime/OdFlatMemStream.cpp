// OdFlatMemStream: a stream over a caller's memory block.
#include "runtime/OdFlatMemStream.h"

#include <cstring>

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

// Reads and writes a borrowed block through a position kept between 0 and m_end. init must set the
// block, length and first position before the other methods have data to work on. Reads, writes
// and seeks check the range before they touch memory or the position, so a call that fails this
// check changes neither.
OdFlatMemStream::~OdFlatMemStream() = default;

OdFlatMemStreamPtr OdFlatMemStream::createNew(void* block, OdUInt64 size, OdUInt64 start)
{
  OdFlatMemStreamPtr stream = OdRxObjectImpl<OdFlatMemStream>::createObject();
  if (stream.isNull()) throw OdError(eOutOfMemory);
  stream->init(block, size, start);
  return stream;
}

void OdFlatMemStream::init(void* block, OdUInt64 size, OdUInt64 start)
{
  // The first test catches a sum that wrapped: start 16 with size 2^64 - 8 gives 8, which is below
  // 16. Testing before the assignments leaves the fields unchanged on a throw.
  if (start + size < start || (!block && start + size != 0)) throw OdError(eInvalidInput);
  m_pBlock = static_cast<OdUInt8*>(block);
  m_end = start + size;
  m_position = start;
}

bool OdFlatMemStream::isEof()
{
  return m_position == m_end;
}

OdUInt64 OdFlatMemStream::tell()
{
  return m_position;
}

OdUInt64 OdFlatMemStream::length()
{
  return m_end;
}

OdUInt64 OdFlatMemStream::seek(OdInt64 offset, OdInt32 origin)
{
  OdUInt64 target;
  switch (origin) {
    case kOdSeekFromStart: target = OdUInt64(offset); break;
    // A negative offset works through unsigned wrap-around: -4 from position 100 gives 96.
    case kOdSeekFromCurrent: target = m_position + OdUInt64(offset); break;
    case kOdSeekFromEnd: target = m_end + OdUInt64(offset); break;
    default: throw OdError(eInvalidInput);
  }
  // Unsigned: every negative result is past the end too.
  if (target > m_end) throw OdError(eUnexpectedEndOfFile);
  m_position = target;
  return target;
}

OdUInt8 OdFlatMemStream::getByte()
{
  if (m_position >= m_end) throw OdError(eUnexpectedEndOfFile);
  return m_pBlock[m_position++];
}

void OdFlatMemStream::getBytes(void* buffer, OdUInt32 count)
{
  // Returns before memcpy, since an empty stream may have a null block.
  if (count == 0) return;
  // Compares with the bytes left, because m_position + count could wrap.
  if (m_end - m_position < count) throw OdError(eUnexpectedEndOfFile);
  std::memcpy(buffer, m_pBlock + m_position, count);
  m_position += count;
}

void OdFlatMemStream::putByte(OdUInt8 value)
{
  if (m_position >= m_end) throw OdError(eUnexpectedEndOfFile);
  m_pBlock[m_position++] = value;
}

void OdFlatMemStream::putBytes(const void* buffer, OdUInt32 count)
{
  if (count == 0) return;
  if (m_end - m_position < count) throw OdError(eUnexpectedEndOfFile);
  std::memcpy(m_pBlock + m_position, buffer, count);
  m_position += count;
}

void OdFlatMemStream::copyDataTo(OdStreamBuf* destination, OdUInt64 start, OdUInt64 end)
{
  if (!destination) throw OdError(eInvalidInput);
  // Two zeros mean the rest of the stream: at position 40 of 100, bytes 40 to 99 are copied.
  if (start == 0 && end == 0) {
    start = tell();
    end = length();
  }
  if (start > m_end || end > m_end) throw OdError(eUnexpectedEndOfFile);
  if (start >= end) return;
  // One write per 4 GiB step: the count of a single write is 32 bits.
  while (start < end) {
    OdUInt64 chunk = end - start;
    if (chunk > 0xFFFFFFFFu) chunk = 0xFFFFFFFFu;
    destination->putBytes(m_pBlock + start, OdUInt32(chunk));
    start += chunk;
  }
}

void OdFlatMemStream::reopenForWrite()
{
  throw OdError(eNotOpenedForWrite);
}
