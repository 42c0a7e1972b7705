// DwfDeflateStream: bytes deflated as they come (raw deflate, as a ZIP member holds them), with
// the count and CRC-32 of what went in, so that a large part of a package never lies in memory
// whole: only its compressed bytes do.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class DwfDeflateStream
{
public:
  // level: 1 (fastest) to 9. Throws std::runtime_error when zlib cannot start.
  explicit DwfDeflateStream(int level = 1);
  ~DwfDeflateStream();
  DwfDeflateStream(const DwfDeflateStream&) = delete;
  DwfDeflateStream& operator=(const DwfDeflateStream&) = delete;

  void write(const char* data, std::size_t size);
  // Ends the stream; nothing may be written after.
  void finish();

  const std::string& deflated() const { return m_out; }
  std::uint64_t size() const { return m_size; }
  std::uint32_t crc() const { return m_crc; }
  int level() const { return m_level; }

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::string m_out;
  std::uint64_t m_size = 0;
  std::uint32_t m_crc = 0;
  int m_level;
  bool m_finished = false;
};
