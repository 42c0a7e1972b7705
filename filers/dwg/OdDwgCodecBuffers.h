// Bounded reading and writing for the page decoders: every access to the coded input is
// checked against its end and every copy into the output against its capacity; any overrun
// is malformed input (OdError eInvalidInput).
#pragma once
#include <cstring>
#include "platform/PlatformTypes.h"
#include "runtime/OdError.h"

class OdDwgCodecSource
{
public:
  OdDwgCodecSource(const OdUInt8* bytes, OdUInt32 length) : m_bytes(bytes), m_length(length) {}
  bool atEnd() const { return m_position >= m_length; }
  OdUInt8 peek() const { return m_bytes[m_position]; }
  OdUInt8 next()
  {
    if (atEnd()) throw OdError(eInvalidInput);
    return m_bytes[m_position++];
  }
  // The next count bytes, passed over.
  const OdUInt8* take(OdUInt64 count)
  {
    if (count > m_length - m_position) throw OdError(eInvalidInput);
    const OdUInt8* at = m_bytes + m_position;
    m_position += OdUInt32(count);
    return at;
  }

private:
  const OdUInt8* m_bytes;
  OdUInt32 m_length;
  OdUInt32 m_position = 0;
};

class OdDwgCodecSink
{
public:
  OdDwgCodecSink(OdUInt8* bytes, OdUInt32 capacity) : m_bytes(bytes), m_capacity(capacity) {}
  OdUInt32 size() const { return m_size; }
  bool full() const { return m_size >= m_capacity; }
  // Room for count more bytes, which the caller then writes at the returned address.
  OdUInt8* reserve(OdUInt64 count)
  {
    if (count > m_capacity - m_size) throw OdError(eInvalidInput);
    OdUInt8* at = m_bytes + m_size;
    m_size += OdUInt32(count);
    return at;
  }
  void literals(const OdUInt8* from, OdUInt64 count)
  {
    OdUInt8* to = reserve(count);
    if (count) std::memcpy(to, from, size_t(count));
  }
  // Copies length bytes from offset bytes back: as a block when the ranges do not overlap,
  // else byte by byte from the lowest address up, so that a short offset repeats itself.
  void match(OdUInt64 length, OdUInt32 offset)
  {
    if (offset == 0 || offset > m_size) throw OdError(eInvalidInput);
    OdUInt8* to = reserve(length);
    const OdUInt8* from = to - offset;
    if (length < offset) {
      std::memcpy(to, from, size_t(length));
    } else {
      for (OdUInt64 i = 0; i < length; ++i) to[i] = from[i];
    }
  }

private:
  OdUInt8* m_bytes;
  OdUInt32 m_capacity;
  OdUInt32 m_size = 0;
};
