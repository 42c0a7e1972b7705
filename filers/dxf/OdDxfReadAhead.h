// OdDxfReadAhead: the bytes of a DXF file read ahead of a filer in large blocks, so that lines
// and groups come out of memory instead of a stream call (and a step back) each. The stream
// stands at the end of the bytes held and the reader somewhere within them. A move of the
// stream by other code is seen (the stream no longer stands at the end of the bytes held) and
// drops them, so the reader goes on from where the stream was put.
#pragma once
#include <cstring>
#include <vector>
#include "platform/PlatformTypes.h"

class OdStreamBuf;

class OdDxfReadAhead
{
public:
  bool isOn() const { return m_on; }
  // On, nothing held, the reader where the stream stands.
  void start(OdStreamBuf* stream);
  // The stream put back where the reader is; off.
  void stop();

  // The reader's position in the file.
  OdUInt64 tell(OdStreamBuf* stream);
  bool atEnd(OdStreamBuf* stream);
  // The reader to that position; the bytes held stay when it lies within them.
  void seekTo(OdStreamBuf* stream, OdUInt64 position);
  // The same without following the stream, for a reader that has just followed it: the
  // position and a move within the bytes held (false, nothing moved, outside them).
  OdUInt64 position() const { return m_start + m_pos; }
  bool seekHeld(OdUInt64 position)
  {
    if (position < m_start || position > m_start + m_end) return false;
    m_pos = size_t(position - m_start);
    return true;
  }
  // The bytes from the reader on: at least count when the file holds them, fewer at its end.
  size_t ensure(OdStreamBuf* stream, size_t count);
  const char* data() const { return m_bytes.data() + m_pos; }
  size_t available() const { return m_end - m_pos; }
  void advance(size_t count) { m_pos += count; }
  // More bytes after those held (what is unread kept); false at the end of the stream.
  bool fill(OdStreamBuf* stream);
  // count bytes, as the stream's getBytes: past the file's end the stream reads (and fails)
  // itself. The bytes held are taken as they are: a reader asks tell, atEnd or ensure first
  // whenever other code may have moved the stream since.
  void getBytes(OdStreamBuf* stream, void* out, size_t count)
  {
    if (m_end - m_pos >= count) {
      std::memcpy(out, m_bytes.data() + m_pos, count);
      m_pos += count;
      return;
    }
    getBytesBeyond(stream, out, count);
  }
  OdUInt8 getByte(OdStreamBuf* stream)
  {
    if (m_pos < m_end) return OdUInt8(m_bytes[m_pos++]);
    OdUInt8 byte = 0;
    getBytesBeyond(stream, &byte, 1);
    return byte;
  }

private:
  // Drops the bytes held unless the stream still stands at their end.
  void follow(OdStreamBuf* stream);
  // The stream set to the reader's position, nothing held.
  void settle(OdStreamBuf* stream);
  // getBytes past the bytes held.
  void getBytesBeyond(OdStreamBuf* stream, void* out, size_t count);

  bool m_on = false;
  OdStreamBuf* m_stream = nullptr;
  std::vector<char> m_bytes;
  OdUInt64 m_start = 0;  // file position of m_bytes[0]
  size_t m_pos = 0;      // the reader, within the bytes held
  size_t m_end = 0;      // the bytes held
};
