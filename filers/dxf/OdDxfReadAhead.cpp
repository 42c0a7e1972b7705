// OdDxfReadAhead: blocks of a DXF file held ahead of the filer that reads them.
#include "filers/dxf/OdDxfReadAhead.h"
#include <cstring>
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"

namespace {
// Bytes read from the stream at a time.
const size_t kBlock = 32768;
}  // namespace

void OdDxfReadAhead::start(OdStreamBuf* stream)
{
  m_on = true;
  m_stream = stream;
  m_start = stream ? stream->tell() : 0;
  m_pos = m_end = 0;
  if (m_bytes.size() < kBlock) m_bytes.resize(kBlock);
}

void OdDxfReadAhead::stop()
{
  if (m_on && m_stream) {
    try {
      follow(m_stream);
      settle(m_stream);
    } catch (const OdError&) {
    }
  }
  m_on = false;
  m_stream = nullptr;
  m_pos = m_end = 0;
}

void OdDxfReadAhead::follow(OdStreamBuf* stream)
{
  const OdUInt64 at = stream->tell();
  if (stream == m_stream && at == m_start + m_end) return;
  m_stream = stream;
  m_start = at;
  m_pos = m_end = 0;
}

void OdDxfReadAhead::settle(OdStreamBuf* stream)
{
  if (m_pos != m_end) stream->seek(OdInt64(m_start + m_pos), kOdSeekFromStart);
  m_start += m_pos;
  m_pos = m_end = 0;
}

OdUInt64 OdDxfReadAhead::tell(OdStreamBuf* stream)
{
  follow(stream);
  return m_start + m_pos;
}

bool OdDxfReadAhead::atEnd(OdStreamBuf* stream)
{
  follow(stream);
  return m_pos == m_end && stream->isEof();
}

void OdDxfReadAhead::seekTo(OdStreamBuf* stream, OdUInt64 position)
{
  follow(stream);
  if (seekHeld(position)) return;
  stream->seek(OdInt64(position), kOdSeekFromStart);
  m_start = stream->tell();
  m_pos = m_end = 0;
}

bool OdDxfReadAhead::fill(OdStreamBuf* stream)
{
  follow(stream);
  if (m_pos) {
    std::memmove(m_bytes.data(), m_bytes.data() + m_pos, m_end - m_pos);
    m_start += m_pos;
    m_end -= m_pos;
    m_pos = 0;
  }
  if (m_bytes.size() - m_end < kBlock / 2) m_bytes.resize(m_end + kBlock);
  const OdUInt64 length = stream->length();
  const OdUInt64 at = m_start + m_end;
  const OdUInt64 left = length > at ? length - at : 0;
  const size_t room = m_bytes.size() - m_end;
  const size_t take = size_t(left < room ? left : room);
  if (!take) return false;
  stream->getBytes(m_bytes.data() + m_end, OdUInt32(take));
  m_end += take;
  return true;
}

size_t OdDxfReadAhead::ensure(OdStreamBuf* stream, size_t count)
{
  follow(stream);
  while (m_end - m_pos < count && fill(stream)) {
  }
  return m_end - m_pos;
}

void OdDxfReadAhead::getBytesBeyond(OdStreamBuf* stream, void* out, size_t count)
{
  if (ensure(stream, count) < count) {
    // Past the end: the stream, at the reader's position, reads and fails as it would alone.
    settle(stream);
    stream->getBytes(out, OdUInt32(count));
    m_start = stream->tell();
    return;
  }
  std::memcpy(out, data(), count);
  m_pos += count;
}
