// Small metafiles written by the tests: an enhanced metafile and a Windows metafile, record by
// record, little-endian.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test_metafiles
{
typedef std::vector<std::uint8_t> Bytes;

inline void put16(Bytes& b, std::uint32_t v)
{
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v)
{
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// An enhanced metafile: its header names a picture frame of width x height hundredths of a
// millimetre on a reference surface of one pixel a millimetre; records follow, then the end.
struct Emf
{
  Bytes bytes;
  std::uint32_t records = 1;
  Emf(std::int32_t width, std::int32_t height, std::uint16_t handles = 4)
  {
    put32(bytes, 1);
    put32(bytes, 88);
    for (std::int32_t v : {0, 0, width / 100 - 1, height / 100 - 1, 0, 0, width, height}) put32(bytes, std::uint32_t(v));
    put32(bytes, 0x464D4520);
    put32(bytes, 0x10000);
    put32(bytes, 0);  // bytes, written by end()
    put32(bytes, 0);  // records, likewise
    put16(bytes, handles);
    put16(bytes, 0);
    for (std::uint32_t v : {0u, 0u, 0u, 100u, 100u, 100u, 100u}) put32(bytes, v);
  }
  // A record of 32-bit words.
  Emf& record(std::uint32_t type, std::initializer_list<std::int32_t> words)
  {
    put32(bytes, type);
    put32(bytes, std::uint32_t(8 + 4 * words.size()));
    for (std::int32_t w : words) put32(bytes, std::uint32_t(w));
    ++records;
    return *this;
  }
  Bytes end()
  {
    record(14, {0, 16, 20});
    Bytes out = bytes;
    for (int i = 0; i < 4; ++i) out[48 + i] = std::uint8_t(out.size() >> (8 * i)), out[52 + i] = std::uint8_t(records >> (8 * i));
    return out;
  }
};

// A Windows metafile with a placeable header whose bounds are (0, 0) to (size, size).
struct Wmf
{
  Bytes bytes;
  explicit Wmf(std::int16_t size, bool placeable = true)
  {
    if (placeable) {
      put32(bytes, 0x9AC6CDD7);
      put16(bytes, 0);
      for (std::int16_t v : {std::int16_t(0), std::int16_t(0), size, size}) put16(bytes, std::uint16_t(v));
      put16(bytes, 1440);
      put32(bytes, 0);
      put16(bytes, 0);  // checksum, not read
    }
    for (std::uint32_t v : {1u, 9u, 0x300u}) put16(bytes, v);
    put32(bytes, 0);
    put16(bytes, 4);  // objects
    put32(bytes, 0);
    put16(bytes, 0);
  }
  // A record of 16-bit words, then raw bytes.
  Wmf& record(std::uint16_t function, std::initializer_list<std::int32_t> words, const Bytes& raw = Bytes())
  {
    put32(bytes, std::uint32_t(3 + words.size() + raw.size() / 2));
    put16(bytes, function);
    for (std::int32_t w : words) put16(bytes, std::uint32_t(w) & 0xFFFF);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
  }
  Bytes end()
  {
    record(0, {});
    return bytes;
  }
};

// A bitmap of one row of 24-bit pixels (colours as 0xBBGGRR), header and rows.
inline Bytes rowBitmap(std::initializer_list<std::uint32_t> colours)
{
  Bytes b;
  for (std::uint32_t v : {40u, std::uint32_t(colours.size()), 1u}) put32(b, v);
  put16(b, 1);
  put16(b, 24);
  for (int i = 0; i < 6; ++i) put32(b, 0);
  for (std::uint32_t c : colours) {
    b.push_back(std::uint8_t(c >> 16));
    b.push_back(std::uint8_t(c >> 8));
    b.push_back(std::uint8_t(c));
  }
  while (b.size() % 4) b.push_back(0);
  return b;
}
}  // namespace test_metafiles
