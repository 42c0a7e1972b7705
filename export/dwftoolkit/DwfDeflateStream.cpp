// Raw deflate through zlib, a piece at a time.
#include "export/dwftoolkit/DwfDeflateStream.h"

#include <stdexcept>
#include <zlib.h>

// Keeps the zlib types out of the header.
struct DwfDeflateStream::Impl
{
  // Zeroed, as null allocator fields make zlib use its default ones.
  z_stream z{};
};

// The level is held to 1 to 9, so 0, which zlib takes as storing without compression, becomes 1.
DwfDeflateStream::DwfDeflateStream(int level) : m_impl(new Impl), m_level(level < 1 ? 1 : level > 9 ? 9 : level)
{
  // Negative window bits ask zlib for no header or trailing checksum, which is why the CRC is kept
  // here.
  if (deflateInit2(&m_impl->z, m_level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start deflating");
  m_crc = std::uint32_t(crc32(0L, Z_NULL, 0));
}

DwfDeflateStream::~DwfDeflateStream() { deflateEnd(&m_impl->z); }

namespace {
// Runs deflate over the input until it is taken (and, finishing, until the stream ends).
void pump(z_stream& z, std::string& out, int flush)
{
  char buffer[1 << 16];
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    const int result = deflate(&z, flush);
    // Z_BUF_ERROR is no failure: it says that no progress was possible, for instance when the last
    // call had exactly filled the buffer.
    if (result == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
    out.append(buffer, sizeof buffer - z.avail_out);
    // A full buffer may hide pending output, so without Z_FINISH the loop ends once the input is
    // taken and room is left.
    if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0) return;
  }
}
}  // namespace

void DwfDeflateStream::write(const char* data, std::size_t size)
{
  if (m_finished) throw std::runtime_error("the deflated stream is finished");
  z_stream& z = m_impl->z;
  while (size > 0) {
    // zlib counts input in a uInt, so 3 GiB goes in as three pieces of 1 GiB.
    const uInt piece = uInt(size > (1u << 30) ? (1u << 30) : size);
    m_crc = std::uint32_t(crc32(m_crc, reinterpret_cast<const Bytef*>(data), piece));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = piece;
    pump(z, m_out, Z_NO_FLUSH);
    m_size += piece, data += piece, size -= piece;
  }
}

void DwfDeflateStream::finish()
{
  if (m_finished) return;
  // Set before the last pump, so a stream whose ending threw cannot be written to either.
  m_finished = true;
  m_impl->z.next_in = nullptr;
  m_impl->z.avail_in = 0;
  pump(m_impl->z, m_out, Z_FINISH);
}
